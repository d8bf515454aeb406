// The report parameter windows without their widgets over a real database: the first
// opening's values, the period by `dateFilter`, the parameters' controls and OK's checks,
// the filter's parameters, and the settings kept per report and user.
#include <gtest/gtest.h>

#include <set>

#include "lib/intdate.h"
#include "model/bocalcvar.h"
#include "model/boreport.h"
#include "reports/noxreportmanager.h"
#include "support/expect_throw.h"
#include "support/mainwndseed.h"
#include "support/reportdefs.h"
#include "support/testdb.h"
#include "views/filters/filterparams.h"
#include "views/reports/repparamspdf.h"

namespace qor::test {
namespace {

using vix::opf::TVariant;
using Kind = TRepParamControlKind;

// Built at the first call and then shared by the tests of this file, so rows one test writes are
// still there for the next. Tests therefore create reports of their own and count settings by
// report.
vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db(MainWndSeeds());
  return db;
}
using Session = SessionOn<Db>;

std::shared_ptr<TBONOXReport> NewReport(Session& s, const QStringList& lines) { return NewReportOf(*s.dm, lines); }

// The report `id` as a new session reads it.
std::shared_ptr<TBONOXReport> ReportOf(Session& s, int id) { return vix::opf::GetBOOf<TBONOXReport>(*s.dm, id); }

// Year, month and the filter the window is opened with. The month decides the first period shown;
// a null filter means that none is handed over.
TRepParamsEnvironment March2016(const IBOFilter& filter = nullptr) { return {2016, 3, filter}; }

template <class M>
std::unique_ptr<M> Opened(Session& s, std::shared_ptr<TBONOXReport> report, TRepParamsEnvironment env = March2016()) {
  // The two calls follow a window's life and keep this order: InitWindow first, then
  // AfterFirstShow, which creates the parameter controls and throws for a type that has none.
  // Tests receive the model as the user would first see it.
  auto m = std::make_unique<M>(std::move(report), std::move(env), *s.dm);
  m->InitWindow();
  m->AfterFirstShow();
  return m;
}

int SettingsRows(int report) {
  // Counts the rows of the report for whichever user, so a result of 1 also says that no second
  // row was added beside the first.
  return Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM SYS_REP_Params WHERE Report = %1").arg(report));
}

TEST(RepParams, FirstOpeningOfAPdfWindow) {
  Session s;
  auto m = Opened<TRepParamsPDFModel>(s, NewReport(s, {"[query]", "kind=Custom", "dateFilter=None.Date"}));
  EXPECT_EQ(m->FontName(), "Arial");
  EXPECT_EQ(m->FontSize(), 8);
  EXPECT_EQ(m->CBPageSize.Items[std::size_t(m->CBPageSize.Index)].Caption, "A4");
  // The page size is not the combo's index. Without the custom entry A4 stands at index 3 here,
  // yet PageSize() gives 4, the same number as in the generic window, where the custom entry takes
  // index 0.
  EXPECT_EQ(m->PageSize(), 4);
  EXPECT_EQ(m->PageOrientation(), 0);
  EXPECT_EQ(m->CBPageSize.Items.size(), 6u);  // "Custom" is not offered
  EXPECT_EQ(m->Margins(), (vix::rep::TPageSides{0, 0, 0, 0}));
  EXPECT_EQ(m->NonPrintable(), (vix::rep::TPageSides{2, 2, 2, 2}));
  EXPECT_TRUE(m->NoMarginsInside());
  EXPECT_EQ(m->CBPageLayout.Index, 0);
  EXPECT_EQ(m->CBPageMode.Index, 0);
  EXPECT_TRUE(m->IsPDFWindow());
  // This window has no schedule plan to choose; TRepParamsGraafikModel overrides that with the
  // live one, as the last test shows.
  EXPECT_EQ(m->GetSnapshotName(), nullptr);
  EXPECT_FALSE(m->TabSFilterVisible);
}

// The paper page as a fresh window of either kind shows it: Estonian texts beside the paper
// names (A4 ... Letter), the generic window on the base's first size, the PDF window on A4,
// both upright, no margins.
TEST(RepParams, FirstOpeningShowsThePaperPageInEstonian) {
  Session s;
  const auto captions = [](const TRepCombo& combo) {
    QStringList out;
    for (const auto& item : combo.Items) out << item.Caption;
    return out;
  };
  const QStringList orientations{QStringLiteral("Püstpaigutus"), QStringLiteral("Rõhtpaigutus")};
  auto generic = Opened<TRepParamsGenericModel>(s, NewReport(s, {"[query]", "kind=Custom", "dateFilter=None.Date"}));
  EXPECT_EQ(captions(generic->CBPageSize), (QStringList{"Kohandatud", "A7", "A6", "A5", "A4", "A3", "Letter"}));
  // Size 0 is the first entry, "Kohandatud"; the A4 start belongs to the PDF window alone.
  EXPECT_EQ(generic->PageSize(), 0);
  EXPECT_EQ(captions(generic->CBPageOrient), orientations);
  EXPECT_EQ(generic->CBPageOrient.Index, 0);
  EXPECT_EQ(generic->FontName(), "Arial");
  EXPECT_EQ(generic->FontSize(), 8);
  EXPECT_EQ(generic->Margins(), (vix::rep::TPageSides{0, 0, 0, 0}));
  auto pdf = Opened<TRepParamsPDFModel>(s, NewReport(s, {"[query]", "kind=Custom", "dateFilter=None.Date"}));
  EXPECT_EQ(captions(pdf->CBPageSize), (QStringList{"A7", "A6", "A5", "A4", "A3", "Letter"}));
  EXPECT_EQ(pdf->PageSize(), 4);
  EXPECT_EQ(captions(pdf->CBPageOrient), orientations);
  EXPECT_EQ(pdf->PageOrientation(), 0);
}

TEST(RepParams, PeriodAndFilterByTheDefinition) {
  Session s;
  // The filter is made for annexes, and the window takes it only for a report over the same class.
  // The first block below expects it to be accepted, the contracts block expects it to be left
  // out.
  IBOFilter annexes = AnnexFilter(s, QStringLiteral("Kokad"), {{fopAmet, TVariant(BOOf(s, 4, 801)), {}}});
  {
    SCOPED_TRACE("annexes, Required.MonthRange");
    auto m = Opened<TRepParamsGenericModel>(
        s, NewReport(s, {"[query]", "BO=VIX_BO_LepinguLisa", "dateFilter=Required.MonthRange"}), March2016(annexes));
    EXPECT_TRUE(m->PnlMonth && m->PnlMonthEnd && !m->PnlDates);
    EXPECT_EQ(m->LabKuu, "&Algkuu");
    // The combo counts months from 0, hence the + 1. Opened for March 2016, the range covers the
    // twelve months ending there: it starts in the following month of the year before, April 2015,
    // and ends in March 2016.
    EXPECT_EQ(m->CBKuu.Index + 1, 4);
    EXPECT_EQ(m->EAasta, 2015);
    EXPECT_EQ(m->CBLopKuu.Index + 1, 3);
    EXPECT_EQ(m->SELopAasta, 2016);
    // Whole months are covered: 42095 is 1 April 2015, the first day of the start month, and 42460
    // is 31 March 2016, the last day of the end month.
    EXPECT_EQ(m->PeriodStart(), 42095);
    EXPECT_EQ(m->PeriodEnd(), 42460);
    EXPECT_TRUE(m->PeriodFilterActive());
    EXPECT_EQ(m->FilterText(), "Kokad");
    EXPECT_NE(m->Filter(), nullptr);
    EXPECT_FALSE(m->PnlParams);
  }
  {
    SCOPED_TRACE("December moves to January of the same year");
    // The month after December wraps to January, and the year then stays 2016 instead of going
    // back one. The range is again twelve months, 1 January to 31 December.
    auto m = Opened<TRepParamsGenericModel>(s, NewReport(s, {"[query]", "dateFilter=Required.MonthRange"}),
                                            {2016, 12, nullptr});
    EXPECT_EQ(m->PeriodStart(), vix::lib::EncodeDate(2016, 1, 1));
    EXPECT_EQ(m->PeriodEnd(), vix::lib::EncodeDate(2016, 12, 31));
  }
  {
    SCOPED_TRACE("contracts: not the annexes' filter");
    auto m = Opened<TRepParamsGenericModel>(s, NewReport(s, {"[query]", "BO=VIX_BO_Tooleping"}), March2016(annexes));
    EXPECT_EQ(m->SavedFilter(), nullptr);
    EXPECT_EQ(m->Filter(), nullptr);
  }
  {
    SCOPED_TRACE("Optional.Range unticked");
    auto m = Opened<TRepParamsGenericModel>(s, NewReport(s, {"[query]", "dateFilter=Optional.Range"}));
    // An optional period adds the check box, and it starts ticked, so the month's first and last
    // day apply until the user unticks it.
    EXPECT_TRUE(m->PnlDates && m->HasPeriodCheck && m->PeriodChecked && m->KuniVisible);
    EXPECT_EQ(m->PeriodStart(), vix::lib::EncodeDate(2016, 3, 1));
    EXPECT_EQ(m->PeriodEnd(), vix::lib::EncodeDate(2016, 3, 31));
    m->PeriodChecked = false;
    // Unticked, both ends read as NoDate whatever the date fields hold, and the period no longer
    // filters.
    EXPECT_EQ(m->PeriodStart(), vix::NoDate);
    EXPECT_EQ(m->PeriodEnd(), vix::NoDate);
    EXPECT_FALSE(m->PeriodFilterActive());
  }
  {
    SCOPED_TRACE("None.Date");
    auto m = Opened<TRepParamsGenericModel>(s, NewReport(s, {"[query]", "dateFilter=None.Date"}));
    EXPECT_FALSE(m->PnlDates || m->PnlMonth || m->PnlMonthEnd || m->HasPeriodCheck);
    EXPECT_EQ(m->PeriodStart(), vix::NoDate);
    EXPECT_EQ(m->PeriodEnd(), vix::NoDate);
    EXPECT_FALSE(m->PeriodFilterActive());
  }
  {
    SCOPED_TRACE("Required.Date");
    auto m = Opened<TRepParamsGenericModel>(s, NewReport(s, {"[query]", "dateFilter=Required.Date"}));
    EXPECT_EQ(m->LabAlates, "&Kuupäev");
    EXPECT_FALSE(m->KuniVisible);
    m->DEAlates = 42450;
    // One day only: the end field is hidden and PeriodEnd repeats the start, so a caller can treat
    // the day as a range of length one.
    EXPECT_EQ(m->PeriodStart(), 42450);
    EXPECT_EQ(m->PeriodEnd(), 42450);
  }
}

// A definition with a parameter of each type that gets a control, and one hidden parameter. It is
// shared, so a change to it affects the control test and the analysis level test alike.
const QStringList kAllTypes = AllParamTypes(QStringLiteral("None.Date"));

// A control knows its parameter only by index, so the name is looked up through the report. A
// missing control throws its name, which fails the test with a readable message. The result refers
// into m.Controls; tests cast its const away to type into the control as a user would.
const TRepParamControl& ControlOf(const TRepParamsGenericModel& m, TBOReport& report, const char* name) {
  for (const TRepParamControl& c : m.Controls)
    if (report.Params(c.ParamIndex).Name == QString::fromUtf8(name)) return c;
  throw std::runtime_error(name);
}

TEST(RepParams, ParameterControlsStartFromTheDefinitionAndOkStoresTheirValues) {
  Session s;
  auto report = NewReport(s, kAllTypes);
  auto m = Opened<TRepParamsGenericModel>(s, report);
  EXPECT_EQ(m->Caption, "Kõik tüübid");
  // The hidden parameter is skipped, so a position in Controls need not equal the parameter's
  // index in the report. That is why each control carries ParamIndex.
  ASSERT_EQ(m->Controls.size(), 15u);  // "Peidus" gets none

  struct Row {
    const char* name;
    Kind kind;
    QString text;
  };
  // Text is filled for the kinds that are typed into. Check boxes, object lists, combos and check
  // lists keep their start values in Ticked, Objects, ItemIndex and ItemTicked, so their text is
  // empty here and they are checked separately below.
  const Row rows[] = {
      {"Tekst", Kind::Edit, "abc"},    {"Mask", Kind::MaskEdit, "12"},     {"Arv", Kind::Spin, "5"},
      {"ArvTyhi", Kind::Spin, ""},     {"Lipp", Kind::CheckBox, ""},       {"Objekt", Kind::BOEdit, ""},
      {"Objektid", Kind::ListBox, ""}, {"Paev", Kind::DateEdit, ""},       {"Kuu", Kind::MonthEdit, ""},
      {"Valik", Kind::Combo, ""},      {"Muudetav", Kind::EditCombo, "B"}, {"Mitu", Kind::CheckList, ""},
      {"Fail", Kind::FileEdit, ""},    {"Tase", Kind::CustomEdit, ""},     {"Linnuke", Kind::Spin, "7"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TRepParamControl& c = ControlOf(*m, *report, row.name);
    EXPECT_EQ(c.Kind, row.kind);
    EXPECT_EQ(c.Text, row.text);
  }
  EXPECT_EQ(ControlOf(*m, *report, "Tekst").MaxLength, 10);
  EXPECT_TRUE(ControlOf(*m, *report, "Lipp").Ticked);
  EXPECT_EQ(ControlOf(*m, *report, "Objektid").Objects.size(), 2u);
  EXPECT_EQ(ControlOf(*m, *report, "Valik").ItemIndex, 1);
  EXPECT_EQ(ControlOf(*m, *report, "Mitu").ItemTicked, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(ControlOf(*m, *report, "Tase").CustomKindValid);
  // An optional number may have a check box of its own: it holds 7 from the start but is not
  // applied while Checked is false.
  EXPECT_TRUE(ControlOf(*m, *report, "Linnuke").HasCheck);
  EXPECT_FALSE(ControlOf(*m, *report, "Linnuke").Checked);

  // A required date left empty: the message, "&Seaded", and the values before it read.
  auto& date = const_cast<TRepParamControl&>(ControlOf(*m, *report, "Paev"));
  date.Date = vix::NoDate;
  // Ok() returns nothing when it succeeds and a refusal when a check fails, so the
  // EXPECT_FALSE(m->Ok()) lines in this file mean success.
  const auto refusal = m->Ok();
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->Message, "Parameetri \"Päev\" väärtus peab olema määratud!");
  EXPECT_EQ(refusal->Tab, TRepParamsTab::Seaded);
  // FocusParam is a position in Controls, not in the report's parameters, so it has to go through
  // the control's ParamIndex to reach the name.
  EXPECT_EQ(report->Params(m->Controls[std::size_t(refusal->FocusParam)].ParamIndex).Name, "Paev");
  // Ok() hands the values to the report one by one and stops at the first failing one. "Arv" was
  // already passed on when "Paev" was refused, but the settings are saved only after the last
  // check.
  EXPECT_EQ(report->ParamValue("Arv").ToInt32(), 5);
  EXPECT_TRUE(report->ParamValue("ArvTyhi").IsNull());  // optional and empty: no message
  EXPECT_EQ(SettingsRows(report->GetID()), 0);          // nothing saved

  // A second OK reads them anew.
  auto& arv = const_cast<TRepParamControl&>(ControlOf(*m, *report, "Arv"));
  arv.Text = QStringLiteral("6");
  date.Date = 42450;
  auto& linnuke = const_cast<TRepParamControl&>(ControlOf(*m, *report, "Linnuke"));
  EXPECT_FALSE(m->Ok());
  EXPECT_EQ(report->ParamValue("Arv").ToInt32(), 6);
  EXPECT_EQ(report->ParamValue("Paev").ToInt32(), 42450);
  EXPECT_TRUE(report->ParamValue("Linnuke").IsNull());  // unticked though it holds 7
  // The unticked number keeps its text in the control even though the report receives null.
  EXPECT_EQ(linnuke.Text, "7");
  EXPECT_EQ(report->ParamValue("Tekst").ToString(), "abc");
  EXPECT_TRUE(report->ParamValue("Lipp").ToBool());
  EXPECT_EQ(report->ParamValue("Objektid").ToString(), "801,803");
  // The parameter receives the chosen item's value, "2", while the settings below keep its index,
  // 1.
  EXPECT_EQ(report->ParamValue("Valik").ToString(), "2");
  EXPECT_EQ(report->ParamValue("Mitu").ToString(), "0,2");
  EXPECT_EQ(report->ParamValue("Fail").IsNull(), true);
  EXPECT_EQ(SettingsRows(report->GetID()), 1);

  // What was stored comes back; rptList by its index.
  Session s2;
  // The report is read again by identity in a second session, so what follows comes from the
  // database and not from objects the first session still holds.
  auto again = ReportOf(s2, report->GetID());
  auto store = again->UserSetup();
  // Each fallback differs from the expected value, -1 against 1 and 6, and true against false, so
  // a setting that was never stored cannot pass.
  EXPECT_EQ(store->GetInteger(QStringLiteral("Valik"), -1), 1);
  EXPECT_EQ(store->GetInteger(QStringLiteral("Arv"), -1), 6);
  EXPECT_EQ(store->GetBoolean(QStringLiteral("Linnuke.Checked"), true), false);
  auto m2 = Opened<TRepParamsGenericModel>(s2, again);
  EXPECT_EQ(ControlOf(*m2, *again, "Arv").Text, "6");
  EXPECT_EQ(ControlOf(*m2, *again, "Paev").Date, 42450);
}

// The launch turns a list's default of handles into an array of identities before the window
// opens; the list box starts with their objects and OK keeps them.
TEST(RepParams, AListOfHandlesStartsWithTheirObjects) {
  Session s;
  auto report =
      NewReport(s, {"[query]", "kind=Custom", "param=Summad", "[Summad]", "type=rptBOList", "BO=VIX_BO_Calculate",
                    "required=Required", "default=VIX_HANDLE_CALC_NormH,VIX_HANDLE_CALC_TooH"});
  // Must come before the window opens: until then the default is a text of handle names, and the
  // list box needs identities to find its objects.
  TVIXNOXReportManager(s.dm).PrepareParamValues(*report);
  auto m = Opened<TRepParamsGenericModel>(s, report);
  QStringList shown;
  for (const auto& bo : ControlOf(*m, *report, "Summad").Objects) shown << bo->GetCaption();
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Normtunnid"), QStringLiteral("Töötunnid")}));
  EXPECT_FALSE(m->Ok());
  // The order of the definition is kept, not sorted: NormH is 2 and comes first, TooH is 1.
  EXPECT_EQ(report->ParamValue("Summad").ToString(), "2,1");
}

TEST(RepParams, AnalysisLevelsArePackedFourBitsALevel) {
  EXPECT_EQ(PackAnalyticsLevels({}), 0);
  // The first level takes the lowest four bits: 4 + 1 * 16 + 5 * 256 = 0x514. Read as hexadecimal
  // digits the levels therefore run from right to left.
  EXPECT_EQ(PackAnalyticsLevels({4, 1, 5}), 0x514);
  // The ninth level is dropped. The eighth sets the top bit, so the packed number is negative as a
  // signed 32-bit value, hence the cast.
  EXPECT_EQ(PackAnalyticsLevels({1, 2, 3, 4, 5, 6, 7, 8, 9}), std::int32_t(0x87654321u));  // at most eight
  Session s;
  auto report = NewReport(s, kAllTypes);
  auto m = Opened<TRepParamsGenericModel>(s, report);
  auto& tase = const_cast<TRepParamControl&>(ControlOf(*m, *report, "Tase"));
  // Choosing levels writes the control's text and the report's value at once, without waiting for
  // OK: {4, 1} becomes 4 + 16 = 0x14.
  ChooseRepParamLevels(tase, *report, {4, 1});
  EXPECT_EQ(tase.Text, "Tegevus » Sisestatud allüksus");
  EXPECT_EQ(report->ParamValue("Tase").ToInt32(), 0x14);
}

TEST(RepParams, StoredValuesTheWindowCannotReadGiveTheDefault) {
  Session s;
  auto report = NewReport(s, {"[query]", "kind=Custom", "param=Objektid,Mitu,Arv", "[Objektid]", "type=rptBOList",
                              "BO=VIX_BO_Amet", "default=802", "[Mitu]", "type=rptCheckList",
                              "items=0@0}{1@1}{2@2}{3@3}{4@4}{5@5}{6@6}{7@7}{8@8}{9@9}{10@10}{11@11}{12@12", "[Arv]",
                              "type=rptInteger", "default=4"});
  auto store = report->UserSetup();
  // One unreadable entry discards the whole stored list; the 1 is not kept, and the default object
  // 802 is shown instead.
  store->SetString(QStringLiteral("Objektid"), QStringLiteral("1,x"));
  // This value is readable and must be taken as it is: items 1 to 12 ticked and item 0 not,
  // two-digit numbers included.
  store->SetString(QStringLiteral("Mitu"), QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12"));
  store->SetString(QStringLiteral("Arv"), QStringLiteral("neli"));
  auto m = Opened<TRepParamsGenericModel>(s, report);
  const auto& objects = ControlOf(*m, *report, "Objektid").Objects;
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0]->GetCaption(), "Abikokk");
  std::vector<bool> ticked(13, true);
  ticked[0] = false;
  EXPECT_EQ(ControlOf(*m, *report, "Mitu").ItemTicked, ticked);
  EXPECT_EQ(ControlOf(*m, *report, "Arv").Text, "4");
}

TEST(RepParams, ParameterTypesWithoutAControlAreRefused) {
  Session s;
  for (const char* type : {"rptConst", "rptTriBool", "rptFilter"}) {
    SCOPED_TRACE(type);
    auto report =
        NewReport(s, {"[query]", "kind=Custom", "param=X", "[X]", QStringLiteral("type=") + type, "required=Required"});
    // Built by hand and not through Opened, so that InitWindow runs outside the expectation and
    // the exception is pinned to AfterFirstShow, where the controls are created.
    TRepParamsGenericModel m(report, March2016(), *s.dm);
    m.InitWindow();
    EXPECT_THROW_MSG(m.AfterFirstShow(), vix::Exception, QStringLiteral("Tundmatu parameetri tyyp: ") + type);
  }
}

// A calculated-variable parameter with a kind mask offers the schedule's variables of the
// named kinds only; without a mask the class's own picker chooses.
TEST(RepParams, CalculatedVariablesAreLimitedByTheKindMask) {
  // Two rows should be offered and two should fail for one reason each: 9103 has a fitting type
  // but another source, 9104 the right source but another type. They stay in the shared database
  // for later tests.
  Db().execute(QStringLiteral(
      "INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) SELECT 9101, 'Minutid', 0, 0, 'cvsGraafik' "
      "FROM RDB$DATABASE UNION ALL SELECT 9102, 'Kordi', 1, 0, 'cvsGraafik' FROM RDB$DATABASE UNION ALL "
      "SELECT 9103, 'Plaani minutid', 0, 0, 'cvsPlaan' FROM RDB$DATABASE UNION ALL "
      "SELECT 9104, 'Norm', 4, 0, 'cvsGraafik' FROM RDB$DATABASE"));
  Session s;
  auto report =
      NewReport(s, {"[query]", "kind=Custom", "param=Masked,Plain", "[Masked]", "type=rptBO", "BO=VIX_BO_Calculate",
                    "mask=cvkMinutes, eiOleLiik,cvkItemCount", "[Plain]", "type=rptBO", "BO=VIX_BO_Calculate"});
  auto m = Opened<TRepParamsGenericModel>(s, report);
  // The mask also names "eiOleLiik", which is no kind, and has a space before it; the two valid
  // names must still take effect.
  const vix::opf::IAnyBOList offered = m->LimitedChoices(ControlOf(*m, *report, "Masked"));
  ASSERT_NE(offered, nullptr);
  std::set<int> ids;
  for (int i = 0; i < offered->GetCount(); ++i)
    ids.insert(int(std::dynamic_pointer_cast<TBOCalcVar>(offered->GetItem(i))->GetID()));
  EXPECT_TRUE(ids.count(9101) && ids.count(9102)) << testing::PrintToString(ids);
  EXPECT_FALSE(ids.count(9103) || ids.count(9104)) << testing::PrintToString(ids);
  // The count is compared with the table itself, because the seeded data may hold fitting
  // variables besides the two inserted here.
  EXPECT_EQ(int(ids.size()),
            Db().queryInt(
                QStringLiteral("SELECT COUNT(*) FROM TAB_CalcVar WHERE VarType IN (0, 1) AND Source = 'cvsGraafik'")));
  // Null means that no limit applies and differs from an empty list, which would offer nothing.
  EXPECT_EQ(m->LimitedChoices(ControlOf(*m, *report, "Plain")), nullptr);
}

TEST(RepParams, FilterParametersAreEditedAndWrittenOnOk) {
  Session s;
  IBOFilter plain = AnnexFilter(s, QStringLiteral("Kõik"), {{fopAmet, TVariant(BOOf(s, 4, 801)), {}}});
  // The third member of a condition names it as a parameter to be asked for. It is empty in the
  // filter above, so that one shows no parameter panel, while this one asks for two values.
  IBOFilter withParams = AnnexFilter(s, QStringLiteral("Küsib"),
                                     {{fopKood, TVariant(QStringLiteral("L")), QStringLiteral("Kood")},
                                      {fopAlates, TVariant::OfDate(45292), QStringLiteral("Alates")}});
  // Order entries are separated by "}{" and each reads caption@field, so choosing index 1 below
  // gives the field "ExtID".
  auto report = NewReport(s, {"[query]", "BO=VIX_BO_LepinguLisa", "order=Nimi@Perenimi}{Kood@ExtID"});
  auto m = Opened<TRepParamsGenericModel>(s, report, March2016(plain));
  EXPECT_FALSE(m->PnlParams);
  EXPECT_EQ(m->FilterParams(), nullptr);
  EXPECT_TRUE(m->PnlOrder);
  EXPECT_EQ(m->CBOrderBy.Index, -1);
  EXPECT_EQ(m->OrderBy(), "");

  m->SetFilter(withParams);
  ASSERT_TRUE(m->PnlParams);
  // Taken only after SetFilter, since FilterParams() is null while the chosen filter asks for
  // nothing. Edits are held in these values, and Ok() writes them into the filter.
  TFilterParamsValues& values = *m->FilterParams();
  ASSERT_EQ(values.Count(), 2);
  EXPECT_EQ(values.Kind(0), vix::opf::fvkText);
  EXPECT_EQ(values.Kind(1), vix::opf::fvkDate);
  values.SetValue(0, TVariant(QStringLiteral("L2")));
  values.SetValue(1, TVariant::OfDate(45300));
  EXPECT_EQ(withParams->GetParameters()[0]->GetValue().ToString(), "L");  // not before OK
  m->CBOrderBy.Select(1);
  EXPECT_FALSE(m->Ok());
  EXPECT_EQ(withParams->GetParameters()[0]->GetValue().ToString(), "L2");
  EXPECT_EQ(withParams->GetParameters()[1]->GetValue().ToDouble(), 45300);
  EXPECT_EQ(m->OrderBy(), "ExtID");
  EXPECT_EQ(report->UserSetup()->GetInteger(QStringLiteral("_OrderBy"), -1), 1);
}

TEST(RepParams, StandardReportWithoutAFilterIsRefused) {
  Session s;
  // Without kind=Custom the report works on records picked by a filter, so the filter tab is shown
  // and OK refuses until one is chosen.
  auto m = Opened<TRepParamsGenericModel>(s, NewReport(s, {"[query]", "BO=VIX_BO_LepinguLisa"}));
  EXPECT_TRUE(m->TabSFilterVisible);
  EXPECT_FALSE(m->PnlOrder);  // no order entries
  const auto refusal = m->Ok();
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->Message, "Palun vali filter millele vastavad kirjed aruandesse kaasata.");
  EXPECT_EQ(refusal->Tab, TRepParamsTab::Filter);
  EXPECT_EQ(refusal->FocusControl, "CEFilter");
}

TEST(RepParams, CancelStoresNothingAndOkKeepsOneRowPerReportAndUser) {
  int id = 0;
  {
    Session s;
    auto report = NewReport(s, {"[query]", "kind=Custom"});
    id = report->GetID();
    auto m = Opened<TRepParamsPDFModel>(s, report);
    m->CBMainFont = QStringLiteral("Courier");
    m->SEFntSize = 12;  // then Cancel: the model is dropped
  }
  // The first round proves that the cancelled change was not stored, as it still opens with Arial,
  // and its OK creates the settings row. The second reads Courier back and saves over the same
  // row.
  for (int round = 0; round < 2; ++round) {
    Session s;
    auto m = Opened<TRepParamsPDFModel>(s, ReportOf(s, id));
    EXPECT_EQ(m->FontName(), round == 0 ? "Arial" : "Courier");
    m->CBMainFont = QStringLiteral("Courier");
    m->NP = {1, 2, 3, 4};
    m->CBPageOrient.Select(1);
    EXPECT_FALSE(m->Ok());
  }
  Session s;
  auto m = Opened<TRepParamsPDFModel>(s, ReportOf(s, id));
  EXPECT_EQ(m->NonPrintable(), (vix::rep::TPageSides{1, 2, 3, 4}));
  EXPECT_EQ(m->PageOrientation(), 1);
  EXPECT_EQ(SettingsRows(id), 1);
}

TEST(RepParams, ScheduleWindowStartsWithTheLiveSchedulePlan) {
  Session s;
  auto m = Opened<TRepParamsGraafikModel>(s, NewReport(s, {"[query]", "kind=Custom"}));
  ASSERT_NE(m->GetSnapshotName(), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(m->GetSnapshotName())->GetID(), 2);
  EXPECT_EQ(m->CEGraafik(), "Graafik");
  // An object of another class is not accepted as a plan: the choice becomes empty and the earlier
  // plan is not kept. The plan set next, of class 50, is accepted again.
  m->SetSnapshotName(BOOf(s, 4, 801));
  EXPECT_EQ(m->GetSnapshotName(), nullptr);
  EXPECT_EQ(m->CEGraafik(), "");
  m->SetSnapshotName(BOOf(s, 50, 1));
  EXPECT_EQ(m->CEGraafik(), "Plaan");
}

}  // namespace
}  // namespace qor::test
