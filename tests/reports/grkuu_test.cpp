// The month schedule report "Kuu graafik" over the report fixture (March 2016): its
// definition, the parameters, the day cells in every mode, rows, groups and columns, the
// legend, the whole printed report (live and from a saved plan), special days, weekend
// shading and the extra column, the legend's continuation, the contract captions in a larger
// font, and the bulk reads.
#include "reports/grkuu.h"

#include <gtest/gtest.h>

#include <QFile>

#include "lib/exception.h"
#include "model/bocalcvar.h"
#include "model/boreport.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "pdf/page.h"
#include "rep/defsyntax.h"
#include "rep/param.h"
#include "reports/reportnames.h"
#include "reports/reportparams.h"
#include "schedule/botleplisa.h"
#include "support/expect_throw.h"
#include "support/pdflayout.h"
#include "support/pdfread.h"
#include "support/reportdb.h"
#include "support/reportrun.h"
#include "support/testdb.h"

namespace qor::test::report {
namespace {

using vix::opf::TVariant;
using vix::rep::TPageInfo;

QByteArray GrKuu() { return ReportFolderFile(QStringLiteral("GrKuu.ini")); }

// Both ends are day numbers and belong to the month: 42369 - 42339 + 1 gives 31 days. They lie on
// the same scale as kMar1, which is 42430: 91 days later, for December, January and the 29 days of
// February 2016.
constexpr vix::TIntDate kDec1st2015 = 42339, kDec31st2015 = 42369;

// The cast is to a reference, so a current user of another class throws std::bad_cast instead of
// giving null. The user returned is the session's own: an option set through it holds for the
// reports built afterwards in that session, until it is set back.
TBOSysUser& User(ReportSession& s) { return dynamic_cast<TBOSysUser&>(*s.dm->GetCurrentUser()); }

// The report object of a run, its parameters read (the base's Execute) and, unless `rows`
// is empty, its rows and month columns set.
struct Prepared {
  // The order of the three members matters, as they are initialised in it: the object is made from
  // the run, and r refers into the object. Moving r or object up would use a member before it
  // exists.
  ReportRun run;
  std::unique_ptr<vix::rep::TPDFReport> object;
  TPDFReportKuuGraafik& r;

  // With the default rows Mari is row 0 and Jaan row 1, the numbers the tests pass to Cell. A
  // reference r of the wrong report class cannot arise: the dynamic_cast would throw here.
  Prepared(ReportSession& s, std::function<void(ReportRun&)> setup, std::initializer_list<int> rows = {kMari, kJaan})
      : run(s.dm, GrKuu()), object(Make(s, setup)), r(dynamic_cast<TPDFReportKuuGraafik&>(*object)) {
    // The qualified call picks the base's Execute and not the report's own, so the parameters are
    // read but no pages are laid out. The tests then call the single steps themselves.
    r.TPDFBaseKuuGraafikReport::Execute(run.Data());
    // An empty list is for tests that look at the parameters alone or call SetRows themselves; the
    // month columns are then not set either.
    if (rows.size() == 0) return;
    r.SetRows(AnnexList(*s.dm, rows));
    r.SetMonthColumns(kMar1, kMar31);
  }
  // The name columns are set before the setup is called, so a case may still give TLepVeerud
  // another value. An empty std::function is allowed and changes nothing.
  std::unique_ptr<vix::rep::TPDFReport> Make(ReportSession&, const std::function<void(ReportRun&)>& setup) {
    run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltEesnimi,coltPerenimi"));
    if (setup) setup(run);
    return run.Make();
  }
  // The cell of an annex row on a day of March.
  TGrDayData Cell(int row, int day, TGrDayInfo mode) {
    // The cell is computed afresh into a local, apart from the report's DayCells. The row must be
    // one of an annex: where groups stand as rows, Annexes holds null at their head rows, and this
    // line dereferences the entry.
    TGrDayData cell;
    r.DayCell(*r.Annexes[std::size_t(row)], kMar1, cell, mode, March(day), kMar31);
    return cell;
  }
};

// The whole report: runs it and checks the file with qpdf.
QByteArray Printed(ReportRun& run) {
  // EXPECT and not ASSERT, since an ASSERT can only stand in a function returning void. After a
  // failed run the bytes are still handed on, and the caller's checks report in their turn.
  EXPECT_TRUE(run.Run()) << run.Error.toStdString();
  EXPECT_EQ(QpdfCheckErrors(run.Bytes), QString());
  return run.Bytes;
}

// No run is made here: the definition's bytes are loaded into a report object, and what that
// object reads out of them is compared. A change to GrKuu.ini that alters a parameter, a default
// or the order of either list has to be repeated in this test.
TEST(KuuGraafikDefinition, ReadsAsWritten) {
  ReportSession s;
  auto report = vix::opf::NewBOOf<TBONOXReport>(*s.dm);
  report->SetSetupData(GrKuu());
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QStringLiteral("id")), QStringLiteral("2"));
  EXPECT_EQ(report->Name(), QStringLiteral("Kuu graafik"));
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QStringLiteral("category")), QStringLiteral("Graafikud"));
  EXPECT_EQ(report->Engine(), vix::rep::rePDF);
  EXPECT_EQ(BOKindClassID(report->BOClassName()), 3);
  EXPECT_EQ(report->QueryKind(), vix::rep::TReportQueryKind::Standard);
  EXPECT_EQ(report->FilterDateReq(), vix::rep::TParamReqKind::Required);
  EXPECT_EQ(report->FilterDateKind(), vix::rep::TDateParamKind::Month);
  EXPECT_EQ(report->NoRecordsAction(), vix::rep::TNoRecordsAction::Abort);
  EXPECT_EQ(report->ParamWndClass(), QStringLiteral("FDlgRepPDFGraafik.TFDlgRepPDFGraafikWnd"));
  QStringList order;
  // Each item is joined to one text, caption=value, so a single comparison covers the captions,
  // the sort fields behind them and the order in which they are offered.
  for (const vix::rep::TRepItem& item : vix::rep::ParseRepItems(report->OrderByIetms()))
    order << item.Caption + u'=' + item.Value;
  EXPECT_EQ(order,
            QStringList({"Eesnimi=VIX_BO_Isik.Eesnimi,VIX_BO_Isik.Perenimi",
                         "Perenimi=VIX_BO_Isik.Perenimi,VIX_BO_Isik.Eesnimi", "Isikukood=VIX_BO_Isik.Isikukood",
                         "Töötaja kood=VIX_BO_Isik.Kood", "Allüksus=VIX_BO_Allyksus.Name,VIX_BO_Isik.Perenimi"}));
  // name, type, requirement, default, number of items
  const QStringList expected{
      "Nimetus rptEditList Optional  3",
      "PaevaSisu rptList Required gdiTTooH 7",
      "Allyksus rptBO Checked  0",
      "TLepVeerud rptCheckList Required "
      "coltEesnimi,coltPerenimi,coltIsikExtID,coltKoormus,coltYleHPeriood,coltYleHPerAlgkuu 18",
      "Summad rptBOList Optional VIX_HANDLE_CALC_NormH,VIX_HANDLE_CALC_TooH,VIX_HANDLE_CALC_YleH 0",
      "RowStyle rptList Required 2 3",
      "Grouping rptBO Optional  0",
      "GrByStyle rptList Optional 1 2",
      "GTotal rptBoolean Optional 0 0",
      "Reanumbrid rptBoolean Optional 1 0",
      "Eripaevad rptBoolean Optional 0 0",
      "Lisaveerg rptString Checked  0",
      "Koostas rptString Checked  0",
      "Kontrollis rptString Checked  0",
      "Kinnitas rptString Checked  0",
      "PrintTimestamp rptBoolean Optional 1 0"};
  // Every parameter becomes one line of five parts. An empty default leaves two blanks in a row,
  // as in "Grouping rptBO Optional  0". Comparing whole lists also fails on an added, missing or
  // moved parameter.
  QStringList params;
  for (int i = 0; i < report->ParamCount(); ++i) {
    const vix::rep::TReportParameter& p = report->Params(i);
    // Items are counted for the three list types alone; the others get 0 without their Items being
    // parsed. Summad is of type rptBOList and therefore ends in 0, although its default names
    // three variables.
    const bool listed = p.ParamType == vix::rep::rptList || p.ParamType == vix::rep::rptEditList ||
                        p.ParamType == vix::rep::rptCheckList;
    params << QStringLiteral("%1 %2 %3 %4 %5")
                  .arg(p.Name, vix::rep::RepEnumName(p.ParamType), vix::rep::RepEnumName(p.ReqKind),
                       repparam::Text(p.Value))
                  .arg(listed ? vix::rep::ParseRepItems(p.Items).size() : 0);
  }
  EXPECT_EQ(params, expected);
  // Positions count from 0, in the order of the list above: 14 is Kinnitas and 13 is Kontrollis.
  // The caption of Kontrollis is another word than its name, which is why the printed signature
  // reads "Kooskõlastas".
  EXPECT_EQ(report->Params(14).Caption, QStringLiteral("&Kinnitas"));
  EXPECT_EQ(report->Params(13).Caption, QStringLiteral("&Kooskõlastas"));
  EXPECT_TRUE(report->Params(1).Hint.isEmpty());
}

// The value rules every PDF report reads its parameters by.
TEST(ReportParams, ValueRules) {
  const TVariant null = TVariant::Null();
  const auto text = [](const char* t) { return TVariant(QString::fromUtf8(t)); };
  // The two results are kept apart because they differ on null: isTrue judges the value alone,
  // while flag also takes the parameter's name into account.
  struct Flag {
    const char* name;
    TVariant value;
    bool isTrue, flag;
  };
  // Null is false for GTotal but true for PrintTimestamp and tableperpage, so the name decides
  // what a missing value means. A value that is given wins over the name: PagePerTable with false
  // stays false. Any of true, the number 2, "1" and "True" counts as set.
  const Flag flags[] = {
      {"GTotal", null, false, false},
      {"GTotal", TVariant(true), true, true},
      {"GTotal", TVariant(false), false, false},
      {"GTotal", TVariant(std::int32_t{2}), true, true},
      {"GTotal", text("1"), true, true},
      {"GTotal", text("0"), false, false},
      {"GTotal", text("True"), true, true},
      {"PrintTimestamp", null, false, true},
      {"tableperpage", null, false, true},
      {"PagePerTable", TVariant(false), false, false},
  };
  for (const Flag& f : flags) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(repparam::IsTrue(f.value), f.isTrue);
    EXPECT_EQ(repparam::Flag(QString::fromUtf8(f.name), f.value), f.flag);
  }
  // The text is taken as a set of digits: "1,3" holds 3 and not 2. Null holds none, not even 0.
  EXPECT_TRUE(repparam::HasDigit(text("1,3"), 3));
  EXPECT_FALSE(repparam::HasDigit(text("1,3"), 2));
  EXPECT_FALSE(repparam::HasDigit(null, 0));
  // Blanks around an entry are ignored, "x" and the empty entry are dropped, and the second 3 is
  // dropped as a repeat. What remains keeps the order of first appearance: 3, 1, 2, not sorted.
  EXPECT_EQ(repparam::IntList(text(" 3,x,1, 3,,2 ")), std::vector<int>({3, 1, 2}));
  // A variant array is accepted as well as a text, and its order is kept too.
  EXPECT_EQ(repparam::IntList(
                TVariant::OfArray(vix::opf::varInteger, {TVariant(std::int32_t{2}), TVariant(std::int32_t{1})})),
            std::vector<int>({2, 1}));
  EXPECT_EQ(repparam::IntList(null), std::vector<int>());
  // The name is matched without regard to case. An unknown name and null both give the second
  // argument, so the caller's fallback decides and no error is raised.
  EXPECT_EQ(repparam::Enum(text("gditime4"), gdiATooH), gdiTime4);
  EXPECT_EQ(repparam::Enum(text("xyz"), gdiATooH), gdiATooH);
  EXPECT_EQ(repparam::Enum(null, gdiTTooH), gdiTTooH);
  EXPECT_EQ(repparam::Int(text(" 3 "), 1), 3);
  EXPECT_EQ(repparam::Int(text("kolm"), 1), 1);
  EXPECT_EQ(repparam::Int(null, 7), 7);
  EXPECT_EQ(repparam::Int(TVariant(std::int32_t{5}), 1), 5);
  // The time of day is cut off: 0.75 of a day after the start of 1 March is still 1 March. A whole
  // number and a text of digits are taken as day numbers, while a text that is no number and null
  // give the fallback, here 1.
  EXPECT_EQ(repparam::Date(TVariant::OfDate(kMar1 + 0.75), 1), kMar1);
  EXPECT_EQ(repparam::Date(TVariant(std::int32_t{kMar31}), 1), kMar31);
  EXPECT_EQ(repparam::Date(text(" 42430 "), 1), kMar1);
  EXPECT_EQ(repparam::Date(text("märts"), 1), 1);
  EXPECT_EQ(repparam::Date(null, 1), 1);
  // The brackets are stripped, the names trimmed and the empty entry between the commas dropped.
  // Empty brackets give an empty list and not a list with one empty name.
  EXPECT_EQ(repparam::SetNames(text(" [ a, ,b ] ")), QStringList({"a", "b"}));
  EXPECT_EQ(repparam::SetNames(text("[]")), QStringList());
}

TEST(KuuGraafik, ReadsItsParameters) {
  ReportSession s;
  // A parameter setting and what the report must make of it: text lines per employee, the Mustand
  // flag and the mode of the day cells.
  struct Case {
    const char* name;
    std::function<void(ReportRun&)> setup;
    int lines;
    bool mustand;
    TGrDayInfo mode;
  };
  // The list is copied into a vector held by the returned lambda. The array behind an
  // initializer_list ends with the expression that made it, long before Prepared calls the setup,
  // so capturing the list itself would leave it dangling.
  const auto set = [](std::initializer_list<std::pair<const char*, TVariant>> list) {
    return [values = std::vector<std::pair<const char*, TVariant>>(list)](ReportRun& run) {
      for (const auto& [name, value] : values) run.Param(QString::fromUtf8(name), value);
    };
  };
  const TVariant null = TVariant::Null();
  const auto text = [](const char* t) { return TVariant(QString::fromUtf8(t)); };
  // An explicit null does not bring back the definition's default: RowStyle null gives one line
  // where the default 2 gives two, and PaevaSisu null gives gdiATooH where the default is
  // gdiTTooH. RowStyle 3 sets Mustand with hours but not with times. gdiTH_Time takes two lines
  // even when RowStyle asks for one, as it puts hours over times.
  const Case cases[] = {
      {"RowStyle null", set({{"RowStyle", null}}), 1, false, gdiTTooH},
      {"RowStyle 1", set({{"RowStyle", text("1")}}), 1, false, gdiTTooH},
      {"RowStyle 2", set({{"RowStyle", text("2")}}), 2, false, gdiTTooH},
      {"RowStyle 3, hours", set({{"RowStyle", text("3")}}), 2, true, gdiTTooH},
      {"RowStyle 3, times", set({{"RowStyle", text("3")}, {"PaevaSisu", text("gdiTime")}}), 2, false, gdiTime},
      {"RowStyle 0", set({{"RowStyle", text("0")}}), 2, false, gdiTTooH},
      {"gdiTH_Time, RowStyle 1", set({{"RowStyle", text("1")}, {"PaevaSisu", text("gdiTH_Time")}}), 2, false,
       gdiTH_Time},
      {"PaevaSisu xyz", set({{"PaevaSisu", text("xyz")}}), 2, false, gdiATooH},
      {"PaevaSisu null", set({{"PaevaSisu", null}}), 2, false, gdiATooH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepared p(s, c.setup, {});
    EXPECT_EQ(p.r.RowsPerEmployee, c.lines);
    // The height follows the lines, 9 for each: one line gives 9 and two give 18.
    EXPECT_EQ(p.r.RowHeight, 9 * c.lines);
    EXPECT_EQ(p.r.Mustand, c.mustand);
    EXPECT_EQ(p.r.DayInfo, c.mode);
  }
  {
    // No subunit has the identity 999. Both the subunit and its matcher stay null and the report
    // goes on without them, instead of failing on the parameter.
    Prepared p(s, set({{"GrByStyle", text("2")}, {"Allyksus", TVariant(std::int32_t{999})}}), {});
    EXPECT_TRUE(p.r.GroupsAsRows);
    EXPECT_EQ(p.r.Subunit, nullptr);
    EXPECT_EQ(p.r.SubunitMatcher, nullptr);
  }
  {
    // The definition's default names the built-in sums by their handles: norm, worked hours
    // and the month's overtime.
    Prepared p(s, {}, {});
    // The identities are compared in order, as the sum columns follow the order of the parameter:
    // the default lists NormH, TooH, YleH and gives 2, 1, 3.
    std::vector<int> ids;
    for (const IBOCalcVariable& v : p.r.SumVars) ids.push_back(v->GetID());
    EXPECT_EQ(ids, std::vector<int>({2, 1, 3}));
  }
  {
    // Identities that are no variables are dropped.
    Prepared p(s, set({{"Summad", text("1002,999,1")}, {"Allyksus", TVariant(std::int32_t{kKassa})}}), {});
    // Of "1002,999,1" the middle one drops out, and the other two close up in the order given.
    std::vector<int> ids;
    for (const IBOCalcVariable& v : p.r.SumVars) ids.push_back(v->GetID());
    EXPECT_EQ(ids, std::vector<int>({kNormH, kTooH}));
    ASSERT_NE(p.r.Subunit, nullptr);
    EXPECT_EQ(p.r.Subunit->Name(), QStringLiteral("Kassa"));
    EXPECT_NE(p.r.SubunitMatcher, nullptr);
  }
}

// Mari's cells with one text line (two for gdiTH_Time): text, flags and alignment.
TEST(KuuGraafik, DayCellsOfMari) {
  ReportSession s;
  // A null text stands for a cell with no item at all. That differs from "", an item without text,
  // which is how a day of absence comes out.
  struct Case {
    TGrDayInfo mode;
    int day;
    const char* text;
    int flags;
    int halign;
  };
  // Mari's night shift from 22 on the 10th to 6 on the 11th shows the modes apart. gdiTTooH splits
  // it by day, 2 hours and 6; gdiATooH gives all 8 to the 10th and leaves the 11th empty; gdiTime
  // writes the halves "22." with flag 4 and ".6" with flag 1, each aligned its own way. Whole
  // entries have flag 2. Her vacation has 8 on its first day, the 14th, and 16 on the days after.
  const Case cases[] = {
      {gdiTTooH, 7, "8:30", 2, 2},        {gdiTTooH, 8, "8", 2, 2},      {gdiTTooH, 10, "2", 2, 2},
      {gdiTTooH, 11, "6", 2, 2},          {gdiTTooH, 21, "6", 2, 2},     {gdiTTooH, 24, "K#1", 2, 2},
      {gdiTTooH, 14, "", 8, 0},           {gdiTTooH, 15, "", 16, 2},     {gdiTTooH, 18, "", 16, 2},
      {gdiATooH, 10, "8", 2, 2},          {gdiATooH, 11, nullptr, 0, 0}, {gdiCount, 21, "2", 2, 2},
      {gdiCount, 24, "1", 2, 2},          {gdiCount, 14, "", 8, 0},      {gdiTime, 7, "8..17", 2, 2},
      {gdiTime, 10, "22.", 4, 1},         {gdiTime, 11, ".6", 1, 0},     {gdiTime, 21, "9..15", 2, 2},
      {gdiTime4, 7, "8:00..17:00", 2, 2}, {gdiTime4, 11, ".6:00", 1, 0}, {gdiName, 7, "P#1", 2, 2},
      {gdiName, 8, "P#2", 2, 2},          {gdiName, 10, "Ö", 2, 2},      {gdiName, 21, "#1; #2", 2, 2},
      {gdiName, 24, "K", 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.day);
    Prepared p(s, [&](ReportRun& run) {
      // The mode is passed as the enumerator's own name, the form in which the definition stores
      // it, so the reading of the parameter is exercised along with the cell.
      run.Param(QStringLiteral("PaevaSisu"), enumName(c.mode).toString());
      run.Param(QStringLiteral("RowStyle"), QStringLiteral("1"));
    });
    // In gdiName the cell shows marks such as "P#1", whose numbers depend on the other entries in
    // the month. The legend data must therefore be gathered before a cell is asked for.
    if (c.mode == gdiName) p.r.InitLegendData();
    const TGrDayData cell = p.Cell(0, c.day, c.mode);
    if (!c.text) {
      EXPECT_TRUE(cell.Items.empty());
      continue;
    }
    // ASSERT, because the lines below index the first item and must not run on an empty list.
    ASSERT_EQ(cell.Items.size(), 1u);
    EXPECT_EQ(cell.Items[0].Text, QString::fromUtf8(c.text));
    EXPECT_EQ(cell.Items[0].Flags, c.flags);
    EXPECT_EQ(cell.Items[0].HAlign, c.halign);
    // 24 is 8 + 16, the two absence flags, so this holds for the first day of the vacation and the
    // later ones. Such an item has no text in these modes, but it must still name the kind of
    // absence it belongs to.
    if (c.flags & 24) {
      EXPECT_EQ(cell.Items[0].Tooliik->GetID(), kPuhkus);
    }
  }
  // "GISD": a night shift's times on its own day.
  User(s).Options().SetGISD(true);
  {
    // The option has to be set before this object is built, as its effect is already visible in
    // HideContinuations once the parameters are read. The whole shift "22..6" then stands on the
    // 10th, and the 11th has no item where it had ".6" before.
    Prepared p(s, [](ReportRun& run) {
      run.Param(QStringLiteral("PaevaSisu"), QStringLiteral("gdiTime"));
      run.Param(QStringLiteral("RowStyle"), QStringLiteral("1"));
    });
    EXPECT_TRUE(p.r.HideContinuations);
    ASSERT_EQ(p.Cell(0, 10, gdiTime).Items.size(), 1u);
    EXPECT_EQ(p.Cell(0, 10, gdiTime).Items[0].Text, QStringLiteral("22..6"));
    EXPECT_TRUE(p.Cell(0, 11, gdiTime).Items.empty());
  }
  // The user belongs to the session, which the rest of the test goes on using; left on, the option
  // would take away the ".6" expected on the 11th below.
  User(s).Options().SetGISD(false);
  // Hours over times.
  Prepared p(s, [](ReportRun& run) { run.Param(QStringLiteral("PaevaSisu"), QStringLiteral("gdiTH_Time")); });
  // Item 0 is the hours and item 1 the times. On the 11th the hours item is present with an empty
  // text, so the times keep their place at index 1 and at the bottom of the cell.
  const TGrDayData d7 = p.Cell(0, 7, gdiTH_Time), d11 = p.Cell(0, 11, gdiTH_Time);
  ASSERT_EQ(d7.Items.size(), 2u);
  EXPECT_EQ(d7.Items[0].Text, QStringLiteral("8:30"));
  EXPECT_EQ(d7.Items[0].HAlign, TGrDayItem::Centre);
  EXPECT_EQ(d7.Items[0].VAlign, TGrDayItem::Top);
  EXPECT_EQ(d7.Items[1].Text, QStringLiteral("8..17"));
  EXPECT_EQ(d7.Items[1].VAlign, TGrDayItem::Bottom);
  ASSERT_EQ(d11.Items.size(), 2u);
  EXPECT_EQ(d11.Items[0].Text, QString());
  EXPECT_EQ(d11.Items[1].Text, QStringLiteral(".6"));
  EXPECT_EQ(d11.Items[1].HAlign, TGrDayItem::Left);
  EXPECT_EQ(d11.Items[1].VAlign, TGrDayItem::Bottom);
}

// Two text lines in gdiTime: the page's cells after FitPageCells; Jaan before his annex.
TEST(KuuGraafik, CellsFittedToThePage) {
  ReportSession s;
  Prepared p(s, [](ReportRun& run) { run.Param(QStringLiteral("PaevaSisu"), QStringLiteral("gdiTime")); });
  // The widths returned are of no interest here. The loop runs over the day columns for the cells
  // this call leaves in DayCells, which the checks below and FitPageCells work on.
  for (std::int32_t c = p.r.FirstDayColumn; c <= p.r.LastDayColumn; ++c) p.r.DayColumnWidth(c, kMar1, kMar31);
  const auto cell = [&](int row, int day) -> TGrDayData& {
    // DayCells is indexed by column first and row second, with day 1 at index 0. A reference is
    // returned because the test also changes a cell through it.
    return p.r.DayCells[std::size_t(day - 1)][std::size_t(row)];
  };
  // A day outside the annex is marked on the cell itself, by flag and grey colour, and has no
  // items. The 15th is Jaan's first day with the annex: one item and no colour of its own.
  for (int day = 1; day <= 14; ++day) {
    EXPECT_TRUE(cell(1, day).Items.empty());
    EXPECT_EQ(cell(1, day).Flags, 8);
    EXPECT_EQ(cell(1, day).Colour, 0x808080);
  }
  EXPECT_TRUE(cell(1, 15).Items.size() == 1 && cell(1, 15).Colour == TGrDayData::kNoColour);
  // The morning half stands where the evening half stands.
  cell(0, 11).Items[0].VAlign = TGrDayItem::Bottom;
  // The page record is filled by hand with what the fitting needs: the range of columns and of
  // rows, both ends included. Rows 0 and 1 are Mari and Jaan.
  TPageInfo page;
  page.FirstCol = p.r.FirstDayColumn;
  page.LastCol = p.r.LastDayColumn;
  page.FirstRow = 0;
  page.LastRow = 1;
  // The two halves of a night shift are to stand on one text line. The test has just moved the
  // half on the 11th to the bottom, and the half on the 10th must have followed it after this
  // call.
  p.r.FitPageCells(page);
  EXPECT_EQ(cell(0, 10).Items[0].VAlign, TGrDayItem::Bottom);
  // A page beginning on the 16th starts the vacation's band there.
  EXPECT_EQ(cell(0, 16).Items[0].Flags, TGrDayItem::AbsenceGoesOn);
  // Day 1 is FirstDayColumn + 0, so + 15 is the 16th. The second fitting works on the same shared
  // cells: it turns the first visible day of the vacation into its start, aligned left for the
  // name, and leaves the 17th as a continuation. Cells are thus fitted for one page at a time.
  page.FirstCol = p.r.FirstDayColumn + 15;
  p.r.FitPageCells(page);
  EXPECT_EQ(cell(0, 16).Items[0].Flags, TGrDayItem::AbsenceStarts);
  EXPECT_EQ(cell(0, 16).Items[0].HAlign, TGrDayItem::Left);
  EXPECT_EQ(cell(0, 17).Items[0].Flags, TGrDayItem::AbsenceGoesOn);
}

// Covers both ways of showing groups, as rows of their own and as a column, and the numbering of
// the columns that follows from the parameters chosen.
TEST(KuuGraafik, RowsGroupsAndColumns) {
  ReportSession s;
  {
    Prepared p(s,
               [](ReportRun& run) {
                 run.Param(QStringLiteral("Grouping"), TVariant(std::int32_t{kGrouping}));
                 run.Param(QStringLiteral("GrByStyle"), QStringLiteral("2"));
               },
               {});
    // Five annexes and three group heads make 8 rows. SetRows also reorders: Mari and Kati come
    // together under the first head although Jaan was given between them.
    EXPECT_EQ(p.r.SetRows(AnnexList(*s.dm, {kMari, kJaan, kKati, kPeeter, kLiis})), 8);
    std::vector<int> rows;
    // A head row has no annex; its null entry is written as 0 here, so heads can be seen among the
    // identities.
    for (const IBOToolepinguLisa& annex : p.r.Annexes) rows.push_back(annex ? annex->GetID() : 0);
    EXPECT_EQ(rows, std::vector<int>({0, kMari, kKati, 0, kJaan, 0, kPeeter, kLiis}));
    std::vector<int> heads;
    for (const TGrupeering& g : p.r.Groups) heads.push_back(g.HeadRow);
    // HeadRow is an index into the same rows: 0, 3 and 5 are the places of the three nulls above.
    EXPECT_EQ(heads, std::vector<int>({0, 3, 5}));
    // Peeter and Liis belong to none of the sub-groups. They are gathered in a last group whose
    // SubGroup is null, so code that prints a group's name must allow for that.
    EXPECT_EQ(p.r.Groups.back().SubGroup, nullptr);
    vix::rep::TColumnSetup numbers;
    // Numbers are given to annexes and not to rows: the head rows stay empty and the count runs on
    // across the groups, to 5 and not 8.
    p.r.RowNumberColumn(numbers);
    QStringList texts;
    for (const vix::rep::TCellData& c : numbers.Cells) texts << c.Text;
    EXPECT_EQ(texts, QStringList({"", "1", "2", "", "3", "", "4", "5"}));
  }
  {
    // A grouping that yields no groups for these annexes leaves a plain list: two rows and no
    // heads.
    Prepared p(s,
               [](ReportRun& run) { run.Param(QStringLiteral("Grouping"), TVariant(std::int32_t{kOtherGrouping})); });
    EXPECT_TRUE(p.r.Groups.empty());
    EXPECT_EQ(p.r.RowCount, 2);
  }
  Prepared p(s, [](ReportRun& run) {
    run.Param(QStringLiteral("Grouping"), TVariant(std::int32_t{kGrouping}));
    run.Param(QStringLiteral("Summad"), QStringLiteral("1002,1,1003"));
    run.Param(QStringLiteral("Lisaveerg"), QStringLiteral("Märkused"));
  });
  // Counting from 0, three columns come first, for row numbers, groups and contract data. The 31
  // days take 3 to 33, the three sums 34 to 36 and the extra column 37, which makes 38. Leaving
  // out any of the optional ones shifts those after it, so code should use these fields and not
  // fixed numbers.
  EXPECT_EQ(std::vector<int>(
                {p.r.FirstDayColumn, p.r.LastDayColumn, p.r.FirstSumColumn, p.r.LastSumColumn, p.r.ColumnCount()}),
            std::vector<int>({3, 33, 34, 36, 38}));
  // Column 34 is the first one past the days, here a sum. Asking for its width as a day is an
  // error of the caller and throws.
  EXPECT_THROW_MSG(p.r.DayColumnWidth(34, kMar1, kMar31), vix::Exception, "Veerg 34 ei ole kuupaeva veerg");
  // In column style the sub-groups' names stand upright in the group column.
  ReportRun run(s.dm, GrKuu());
  run.Rows = AnnexList(*s.dm, {kMari, kJaan, kKati, kPeeter, kLiis});
  run.Param(QStringLiteral("Grouping"), TVariant(std::int32_t{kGrouping}));
  QStringList rotated;
  // Upright means turned by 90 degrees, with half a degree allowed for rounding in the file. The
  // group without a sub-group adds no upright text, so A and B are the whole list.
  for (const PdfShown& shown : PdfFile(Printed(run)).Strings(0))
    if (std::abs(shown.Angle() - 90) < 0.5) rotated << shown.Text;
  EXPECT_EQ(rotated, QStringList({"A", "B"}));
}

// The report object of a run, executed whole (pages laid out, not written).
struct Executed {
  // As in Prepared, the members must stay in this order, since each is made from the one before
  // it.
  ReportRun run;
  std::unique_ptr<vix::rep::TPDFReport> object;
  TPDFReportKuuGraafik& r;

  Executed(ReportSession& s, const std::function<void(ReportRun&)>& setup)
      : run(s.dm, GrKuu()), object(Make(s, setup)), r(dynamic_cast<TPDFReportKuuGraafik&>(*object)) {
    // Here the report's own Execute runs, so the layout is finished when the constructor returns.
    // User options and names must be set before an Executed is built; changes after that do not
    // reach the pages already laid out.
    r.Execute(run.Data());
  }
  // The annexes go in through the run's Rows before the object is made, and Execute takes them
  // from there; Prepared passes them to SetRows instead.
  std::unique_ptr<vix::rep::TPDFReport> Make(ReportSession& s, const std::function<void(ReportRun&)>& setup) {
    run.Rows = AnnexList(*s.dm, {kMari, kJaan});
    run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltEesnimi,coltPerenimi"));
    if (setup) setup(run);
    return run.Make();
  }
  // Writes the document as it stands at the call, so pages a test adds must be drawn first. The
  // bytes are read into memory before the temporary folder goes out of scope.
  QByteArray Bytes() {
    vix::test::TempDir dir;
    r.SaveToFile(dir.file(QStringLiteral("r.pdf")));
    QFile f(dir.file(QStringLiteral("r.pdf")));
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    EXPECT_EQ(QpdfCheckErrors(bytes), QString());
    return bytes;
  }
  // The document page index of a page record.
  int PageIndex(const TPageInfo& page) {
    // The qualified name is needed because the report has a member Pages of its own, the page
    // records by row and column of pages. The lookup compares page pointers; -1 means the record's
    // page is not in the document.
    for (int i = 0; i < r.TPDFDocument::Pages()->Count(); ++i)
      if (r.TPDFDocument::Pages()->Page(i) == page.Page) return i;
    return -1;
  }
};

// The whole report over Mari and Jaan: one text line, the title, plan 2, the sums with their
// total, two signatures.
void WholeReport(ReportRun& run) {
  // The tests call this first and then set single parameters again, such as a null Nimetus; the
  // later value counts.
  run.Param(QStringLiteral("Nimetus"), QStringLiteral("Tööajakava"));
  run.Param(QStringLiteral("PaevaSisu"), QStringLiteral("gdiTTooH"));
  run.Param(QStringLiteral("RowStyle"), QStringLiteral("1"));
  run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltEesnimi,coltPerenimi"));
  run.Param(QStringLiteral("Summad"), QStringLiteral("1002,1,1003"));
  run.Param(QStringLiteral("GTotal"), TVariant(true));
  run.Param(QStringLiteral("Koostas"), QStringLiteral("Mari Mets"));
  run.Param(QStringLiteral("Kontrollis"), QStringLiteral("Jaan Tamm"));
}

// The marks are the ones the day cells of Mari show in gdiName. A letter used for more than one
// entry is numbered, as P#1 and P#2; one used once stays bare, as K and Ö.
TEST(KuuGraafik, LegendOfMarks) {
  ReportSession s;
  ReportRun run(s.dm, GrKuu());
  run.Rows = AnnexList(*s.dm, {kMari, kJaan});
  run.Param(QStringLiteral("PaevaSisu"), QStringLiteral("gdiName"));
  run.Param(QStringLiteral("RowStyle"), QStringLiteral("1"));
  const QStringList lines = PdfTextLines(Printed(run));
  EXPECT_TRUE(InOrder(lines, {"#1 Koolitus 9:00 13:00", "#2 Koolitus 13:00 15:00", "K Koosolek 10:00 11:00",
                              "P#1 Päev 8:00 17:00", "P#2 Õhtu 14:00 22:00", "Ö Öö 22:00 6:00"}))
      << lines.join(u'\n').toStdString();
}

// Peeter's Päev dated 06.03 starts at 01:00 the next morning: the legend and the day cells
// print clock times, as they do for its end.
TEST(KuuGraafik, StartPastMidnightIsAClockTime) {
  ReportSession s;
  ReportRun run(s.dm, GrKuu());
  run.Rows = AnnexList(*s.dm, {kPeeter});
  run.Param(QStringLiteral("PaevaSisu"), QStringLiteral("gdiName"));
  run.Param(QStringLiteral("RowStyle"), QStringLiteral("1"));
  const QStringList lines = PdfTextLines(Printed(run));
  EXPECT_TRUE(HasLineWith(lines, {"P#4 Päev 1:00 3:00"})) << lines.join(u'\n').toStdString();
  EXPECT_FALSE(lines.join(u' ').contains(QStringLiteral("25:00"))) << lines.join(u'\n').toStdString();
  // The first two modes have a single item; gdiTH_Time has the hours in one and the times in
  // another. The items' texts are therefore joined before the range is looked for. 25 would be 1
  // o'clock counted on from midnight of the 6th.
  for (const auto& [mode, range] : {std::pair{gdiTime, "1..3"}, {gdiTime4, "1:00..3:00"}, {gdiTH_Time, "1..3"}}) {
    Prepared p(s,
               [&](ReportRun& r) {
                 r.Param(QStringLiteral("PaevaSisu"), enumName(mode).toString());
                 r.Param(QStringLiteral("RowStyle"), QStringLiteral("1"));
               },
               {kPeeter});
    QStringList texts;
    for (const TGrDayItem& item : p.Cell(0, 6, mode).Items) texts << item.Text;
    EXPECT_TRUE(texts.join(u' ').contains(QString::fromUtf8(range)))
        << int(mode) << " " << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.join(u' ').contains(QStringLiteral("25"))) << int(mode) << " " << texts.join(u'|').toStdString();
  }
}

TEST(KuuGraafik, WholeReport) {
  ReportSession s;
  // Plan 2 is the one named "Graafik" in the titles and keywords below.
  const IBOSnapshotName schedule = vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, 2);
  {
    ReportRun run(s.dm, GrKuu());
    run.Rows = AnnexList(*s.dm, {kMari, kJaan});
    run.Window.SnapshotName = schedule;
    WholeReport(run);
    const QByteArray pdf = Printed(run);
    const QStringList lines = PdfTextLines(pdf);
    const std::string text = lines.join(u'\n').toStdString();
    EXPECT_TRUE(HasLineStarting(lines, QStringLiteral("Tööajakava (Graafik; töötajad «Kõik»)"))) << text;
    EXPECT_TRUE(HasLineWith(lines, {"märts 2016"})) << text;
    // The hours add up: 8:30 + 8 + 2 + 6 + 6 is 30:30, and the K#1 of the 24th adds none. Against
    // the norm of 40 that leaves -9:30. Empty days and the 31 columns in between are not listed.
    EXPECT_TRUE(
        HasLineWith(lines, {"1", "Mari Maasikas", "8:30", "8", "2", "6", "Puhkus", "6", "K#1", "40", "30:30", "-9:30"}))
        << text;
    EXPECT_TRUE(HasLineWith(lines, {"Jaan Tamm", "20", "9", "-11"})) << text;
    // The totals are those of the two rows: 40 + 20 is 60, 30:30 + 9 is 39:30, and -9:30 - 11 is
    // -20:30. The middle one is looked for by itself, so it may stand on a line of its own.
    EXPECT_TRUE(HasLineWith(lines, {"60", "-20:30"}) && HasLineWith(lines, {"39:30"})) << text;
    EXPECT_TRUE(HasLineWith(lines, {"Koostas: Mari Mets", "Kooskõlastas: Jaan Tamm"})) << text;
    // Two signatures were given, so the date caption appears twice on a line; Kinnitas was not set
    // and must leave no trace.
    EXPECT_TRUE(HasLineWith(lines, {"Kuupäev", "Kuupäev"})) << text;
    EXPECT_FALSE(HasLineWith(lines, {"Kinnitas"})) << text;
    EXPECT_TRUE(HasLineWith(lines, {"01.04.2016 10:00", "Leht 1"})) << text;
    const PdfFile file(pdf);
    EXPECT_EQ(file.Info(QStringLiteral("/Keywords")), QStringLiteral("Kuu graafik; Graafik; märts 2016"));
    EXPECT_EQ(file.Info(QStringLiteral("/Title")), QStringLiteral("Kuu graafik"));
    EXPECT_EQ(file.PageCount(), 1);
    // Row numbers, contract data, 31 days and 3 sums: a step per column, three more.
    EXPECT_EQ(run.Progress.StepCount, 36 + 3);
    EXPECT_EQ(run.Progress.Steps, 36 + 3);
  }
  // With a title, the plan's name moves into the brackets; without one, the plan's name becomes
  // the title. A chosen subunit is named after the employees.
  const struct {
    const char* name;
    std::function<void(ReportRun&)> setup;
    const char* title;
  } titles[] = {
      {"no title", [](ReportRun& run) { run.Param(QStringLiteral("Nimetus"), TVariant::Null()); },
       "Graafik (töötajad «Kõik»)"},
      {"subunit", [](ReportRun& run) { run.Param(QStringLiteral("Allyksus"), TVariant(std::int32_t{kKassa})); },
       "Tööajakava (Graafik; töötajad «Kõik» allüksuses «Kassa»)"},
  };
  for (const auto& t : titles) {
    SCOPED_TRACE(t.name);
    ReportRun run(s.dm, GrKuu());
    run.Rows = AnnexList(*s.dm, {kMari, kJaan});
    run.Window.SnapshotName = schedule;
    WholeReport(run);
    // Must follow WholeReport, which sets Nimetus itself and would overwrite the case's value.
    t.setup(run);
    EXPECT_TRUE(HasLineStarting(PdfTextLines(Printed(run)), QString::fromUtf8(t.title)));
  }
  // A cancel during the layout writes nothing.
  ReportRun run(s.dm, GrKuu());
  run.Rows = AnnexList(*s.dm, {kMari, kJaan});
  WholeReport(run);
  // Step 5 falls well before the end of the layout, which takes 39 steps with these parameters. A
  // cancelled run still returns true: it is no error, and the empty bytes are how the caller can
  // tell.
  run.Progress.CancelAtStep = 5;
  EXPECT_TRUE(run.Run()) << run.Error.toStdString();
  EXPECT_TRUE(run.Bytes.isEmpty());
}

// The contract fields' captions stand in the report font, here larger than the caption
// font of other reports, and their fields are measured against them in it: no caption
// loses letters (the definition's fields).
TEST(KuuGraafik, ContractCaptionsInTheReportFont) {
  ReportSession s;
  ReportRun run(s.dm, GrKuu());
  run.Rows = AnnexList(*s.dm, {kMari, kJaan});
  run.Window.Size = 11;
  const PdfFile file(Printed(run));
  // PageClashes lists the texts of a page that get in each other's way or are cut. The list itself
  // is printed on failure, so it shows which caption was too wide.
  const QStringList clashes = PageClashes(file, 0);
  EXPECT_TRUE(clashes.isEmpty()) << clashes.join(u'\n').toStdString();
}

// A saved plan: its items in the cells, its sums and their total, its marks; the title falls
// back to its name.
TEST(KuuGraafik, FromASavedPlan) {
  ReportSession s;
  const IBOSnapshotName suvi = vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, kSuvi);
  ReportRun run(s.dm, GrKuu());
  run.Rows = AnnexList(*s.dm, {kMari, kJaan});
  run.Window.SnapshotName = suvi;
  WholeReport(run);
  // Set after WholeReport, so that the title is missing and the plan's name has to take its place.
  run.Param(QStringLiteral("Nimetus"), TVariant::Null());
  const QByteArray pdf = Printed(run);
  const QStringList lines = PdfTextLines(pdf);
  const std::string text = lines.join(u'\n').toStdString();
  EXPECT_TRUE(HasLineStarting(lines, QStringLiteral("Suvi (töötajad «Kõik»)"))) << text;
  // The plan has 9 hours on the 8th where the live schedule has 8. Mari's sum is therefore 31:30
  // and not 30:30, and the total 31:30 + 9 is 40:30. The live total 39:30 must not be found, which
  // shows that the sums come from the plan too.
  EXPECT_TRUE(HasLineWith(lines, {"Mari Maasikas", "8:30", "9", "2", "6", "31:30"})) << text;
  EXPECT_TRUE(HasLineWith(lines, {"40:30"})) << text;
  EXPECT_FALSE(HasLineWith(lines, {"39:30"})) << text;
  EXPECT_TRUE(PdfFile(pdf).Info(QStringLiteral("/Keywords")).contains(QStringLiteral("Suvi")));
  // The marks are the plan's: Päev on the 8th, no Õhtu.
  Prepared p(s, [&](ReportRun& r) {
    r.Window.SnapshotName = suvi;
    r.Param(QStringLiteral("PaevaSisu"), QStringLiteral("gdiName"));
    r.Param(QStringLiteral("RowStyle"), QStringLiteral("1"));
  });
  // The marks are gathered from the plan chosen in the window. With no Õhtu among them Päev is
  // alone under its letter, and its mark is "P" without a number.
  p.r.InitLegendData();
  EXPECT_EQ(p.Cell(0, 8, gdiName).Items[0].Text, QStringLiteral("P"));
  EXPECT_FALSE(std::any_of(p.r.Marks.begin(), p.r.Marks.end(),
                           [](const TTegevuseVahetus& m) { return m.Tooliik->GetID() == kOhtu; }));
}

TEST(KuuGraafik, SpecialDaysShadingAndTheExtraColumn) {
  ReportSession s;
  // The result points into the vector passed in, so that vector has to outlive it; this is why the
  // strings of both files are kept in variables below.
  const auto stringAt = [](const std::vector<PdfShown>& strings, const QString& text) -> const PdfShown* {
    for (const PdfShown& shown : strings)
      if (shown.Text == text) return &shown;
    return nullptr;
  };
  // Without sums, whose names may need a higher header of their own.
  User(s).Options().SetGrNVBC(0x00E0E0E0);
  // The layout is done inside this constructor, while the grey is in force. The colour can then be
  // changed for the second report without touching this one.
  Executed with(s, [](ReportRun& run) {
    run.Param(QStringLiteral("Eripaevad"), TVariant(true));
    run.Param(QStringLiteral("Summad"), QString());
  });
  User(s).Options().SetGrNVBC(0x1FFFFFFF);
  Executed without(s, [](ReportRun& run) { run.Param(QStringLiteral("Summad"), QString()); });
  const PdfFile a(with.Bytes()), b(without.Bytes());
  const std::vector<PdfShown> withStrings = a.Strings(0), withoutStrings = b.Strings(0);
  const PdfShown* name = stringAt(withStrings, QStringLiteral("Naistepäev"));
  ASSERT_NE(name, nullptr);
  EXPECT_NEAR(name->Angle(), 32, 0.5);
  const PdfShown* month = stringAt(withStrings, QStringLiteral("märts 2016"));
  const PdfShown* monthBefore = stringAt(withoutStrings, QStringLiteral("märts 2016"));
  ASSERT_TRUE(month && monthBefore);
  // The slanted names of special days need room above the days, 56 points. Y grows upwards in a
  // PDF, so the month's name stands lower by that much when they are shown.
  EXPECT_EQ(monthBefore->Y() - month->Y(), 56);
  EXPECT_EQ(stringAt(withoutStrings, QStringLiteral("Naistepäev")), nullptr);
  // Weekends shaded in the user's colour, Saturday and Sunday together.
  EXPECT_TRUE(a.FillColours(0).contains(PdfRgb{224, 224, 224}));
  EXPECT_FALSE(b.FillColours(0).contains(PdfRgb{224, 224, 224}));
  const TPageInfo& page = *with.r.Pages[0][0];
  const QByteArray content = a.Content(0);
  // The grey 0xE0 is 224, and 224 / 256 is written as .875; "g" is the PDF operator that sets a
  // grey fill. The search for the shading starts at that point in the page's content.
  const qsizetype grey = content.indexOf(".875 g");
  ASSERT_GE(grey, 0);
  std::vector<int> shaded;
  // A rectangle is written as "x y width height re", five words, and its x is collected. The first
  // "B" or "f" paints the path and ends it, so rectangles drawn later for other purposes are not
  // picked up.
  for (const QByteArray& line : content.mid(grey).split('\n')) {
    const QList<QByteArray> w = line.trimmed().split(' ');
    if (w.size() == 5 && w[4] == "re") shaded.push_back(w[0].toInt());
    if (line.trimmed() == "B" || line.trimmed() == "f") break;
  }
  std::vector<int> weekends;
  // These are the Saturdays of March 2016. One rectangle starts at each and covers the Sunday as
  // well, so a Sunday's left edge in the list would be a failure.
  for (int day : {5, 12, 19, 26}) weekends.push_back(with.r.Columns[std::size_t(with.r.FirstDayColumn + day - 1)].Left);
  EXPECT_EQ(shaded, weekends);
  EXPECT_GT(page.Table.Top, 0);
  // The extra column: 113 points on a growing paper, else to 4 points before the right edge.
  for (bool grow : {true, false}) {
    SCOPED_TRACE(grow);
    Executed e(s, [&](ReportRun& run) {
      run.Param(QStringLiteral("Lisaveerg"), QStringLiteral("Märkused"));
      run.Window.GrowWidth = grow;
    });
    const TPageInfo& p = *e.r.Pages[0][0];
    const auto& last = e.r.Columns.back();
    // The extra column is the last one. On growing paper its own width is checked, otherwise the
    // gap it leaves to the table's right edge, which means it takes up the room that is left.
    EXPECT_EQ(grow ? last.Width : p.Table.Right - (last.Left + last.Width), grow ? 113 : 4);
    EXPECT_NE(stringAt(PdfFile(e.Bytes()).Strings(0), QStringLiteral("Märkused")), nullptr);
  }
}

// The month over the days a page shows: its name, shrunk a little over days a bit too
// narrow for it, its short name over fewer; never cut.
TEST(KuuGraafik, MonthCaptionOverThePagesDays) {
  ReportSession s;
  Executed e(s, [](ReportRun& run) {
    run.Window.Start = kDec1st2015;
    run.Window.End = kDec31st2015;
  });
  // Three days are still wide enough for the full name, with some shrinking; at two the short name
  // takes over.
  const struct {
    int days;  // the month's last days on a page of their own
    const char* caption;
  } cases[] = {{31, "detsember 2015"}, {3, "detsember 2015"}, {2, "dets 2015"}, {1, "dets 2015"}};
  std::vector<TPageInfo*> pages;
  for (const auto& c : cases) {
    // The row of pages one past those present is asked for, which adds a page of its own. The
    // records are held by pointer, so the addresses kept in pages stay valid while further ones
    // are added.
    TPageInfo& page = e.r.GetPage(std::int32_t(e.r.Pages.size()), 0);
    // Both ends count, hence the + 1: for 3 days the page starts at the 29th and ends at the 31st.
    page.FirstCol = e.r.LastDayColumn - c.days + 1;
    e.r.FitPage(page);
    ASSERT_GE(page.LastCol, e.r.LastDayColumn);
    // FitPage takes in as many columns as fit, which may go on into the sums. The page is cut back
    // to the last day, so that the caption has just the days of the case to stand over.
    page.LastCol = e.r.LastDayColumn;
    e.r.DrawMonthHeader(page, kDec1st2015, false);
    pages.push_back(&page);
  }
  const PdfFile file(e.Bytes());
  for (std::size_t k = 0; k < pages.size(); ++k) {
    SCOPED_TRACE(cases[k].days);
    const int index = e.PageIndex(*pages[k]);
    QStringList months;
    // Both forms of the name begin with "dets", so a caption printed twice, or both forms
    // together, would show up as a second entry.
    for (const PdfShown& shown : file.Strings(index))
      if (shown.Text.startsWith(QStringLiteral("dets"))) months << shown.Text;
    EXPECT_EQ(months, QStringList{QString::fromUtf8(cases[k].caption)});
    const QStringList clashes = PageClashes(file, index);
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join(u'\n').toStdString();
  }
}

// Mari's vacation (14 to 18 March) on a page beginning inside it: its name repeated over the
// band and cut at its end, or, in a band narrower than one name, the name whole, shrunk into
// it.
TEST(KuuGraafik, AbsenceBandOnAPageBeginningInIt) {
  ReportSession s;
  Executed e(s, {});
  std::vector<TPageInfo*> pages;
  // From the 16th three days of the vacation are left, from the 18th one; these are the two cases
  // of a band wider and narrower than the name.
  for (int day : {16, 18}) {
    TPageInfo& page = e.r.GetPage(std::int32_t(e.r.Pages.size()), 0);
    page.FirstCol = e.r.FirstDayColumn + day - 1;
    // FitPage comes before DrawColumns because it settles which columns the page has, and the
    // drawing of the band depends on where the page begins.
    e.r.FitPage(page);
    e.r.DrawColumns(page);
    pages.push_back(&page);
  }
  const PdfFile file(e.Bytes());
  for (TPageInfo* page : pages) {
    SCOPED_TRACE(page->FirstCol - e.r.FirstDayColumn + 1);
    const int index = e.PageIndex(*page);
    const QStringList texts = file.Texts(index);
    // Only the beginning is compared, as the band may hold the name several times in one string or
    // cut at its end.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.startsWith(u"Puhkus"); }))
        << texts.join(u'|').toStdString();
    const QStringList clashes = PageClashes(file, index);
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join(u'\n').toStdString();
  }
}

// The legend is never lost: past a page's footer it goes on on a further page; a name wider
// than the table is cut to it.
TEST(KuuGraafik, LegendNeverLost) {
  ReportSession s;
  {
    Executed e(s, {});
    const IBOTooliik koosolek = vix::opf::GetBOOf<TBOTooliik>(*s.dm, kKoosolek);
    // The report's own marks are replaced by 45 made ones, enough to overflow the page. The
    // numbers have two digits so that each text is unique: "M1" would also be found in "M10".
    e.r.Marks.clear();
    for (int k = 0; k < 45; ++k)
      e.r.Marks.push_back({koosolek, 10 * k, 60, QStringLiteral("M%1").arg(k + 1, 2, 10, QLatin1Char('0'))});
    TPageInfo& last = *e.r.Pages[0].back();
    // Starting 30 points above the footer leaves room for very little, so the legend has to
    // continue on a new page at once.
    e.r.DrawLegend(last.Footer.Top + 30);
    const QByteArray pdf = e.Bytes();
    const QString text = PdfTextLines(pdf).join(u'\n');
    for (int k = 1; k <= 45; ++k)
      EXPECT_TRUE(text.contains(QStringLiteral("M%1").arg(k, 2, 10, QLatin1Char('0')))) << k;
    const PdfFile file(pdf);
    ASSERT_GE(e.r.Pages[0].size(), 2u);
    for (const auto& page : e.r.Pages[0]) {
      const int index = e.PageIndex(*page);
      // Y is the text's baseline, and 2 points are taken off for what hangs below it. The test
      // takes any text beginning with M, so employees' names such as Mari's are held to it as
      // well.
      for (const PdfShown& shown : file.Strings(index))
        EXPECT_TRUE(!shown.Text.startsWith(u'M') || shown.Y() - 2 > page->Footer.Top) << shown.Text.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Leht 2")));
  }
  // A name of 150 letters on A4 portrait: cut to the table's width.
  const IBOTooliik koolitus = vix::opf::GetBOOf<TBOTooliik>(*s.dm, kKoolitus);
  // The long name is put into the session's own object, where the report finds it. It is put back
  // once the layout in Executed's constructor is done, which is late enough, as the pages already
  // hold the text.
  const QString name = koolitus->Name();
  koolitus->Name.Load(QString(150, u'x'));
  Executed e(s, [](ReportRun& run) {
    run.Param(QStringLiteral("PaevaSisu"), QStringLiteral("gdiName"));
    run.Window.Orientation = 0;
  });
  koolitus->Name.Load(name);
  const QByteArray pdf = e.Bytes();
  const TPageInfo& page = *e.r.Pages[0].back();
  const QByteArray content = PdfFile(pdf).Content(e.PageIndex(page));
  int clips = 0;
  QList<QByteArray> lines = content.split('\n');
  // In a PDF a rectangle followed by "W n" becomes the clip area without being painted. The loop
  // stops one line early because it reads the next line too.
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    const QList<QByteArray> w = lines[i].trimmed().split(' ');
    if (w.size() != 5 || w[4] != "re" || lines[i + 1].trimmed() != "W n") continue;
    ++clips;
    EXPECT_GE(w[0].toInt(), page.Table.Left);
    EXPECT_LE(w[0].toInt() + w[2].toInt(), page.Table.Right);
  }
  // Without this the loop would pass on a page with no clip at all, and the cutting of the name
  // would go unproved.
  EXPECT_GT(clips, 0);
  // The start and end times of the long name's entry stay on the table too.
  for (const PdfShown& shown : PdfFile(pdf).Strings(e.PageIndex(page))) EXPECT_LT(shown.X(), page.Table.Right);
}

// The rows' months, their extra pays and the registers their items use are read together:
// the transactions of a run do not grow with the number of annexes.
TEST(KuuGraafik, ReadsTogether) {
  // Firebird's monitoring table gives the number of the next transaction; the difference of two
  // readings is how many were started in between.
  const QString next = QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE");
  std::vector<int> transactions;
  for (int count : {20, kCrowdCount}) {
    // A new session for each count, so objects read for the first run cannot spare the second one
    // its reads.
    ReportSession s;
    std::vector<int> ids;
    for (int k = 0; k < count; ++k) ids.push_back(kCrowdFirst + k);
    ReportRun run(s.dm, GrKuu());
    run.Rows = AnnexList(*s.dm, ids);
    run.Param(QStringLiteral("Summad"), QStringLiteral("1002,1,1003,1030"));
    run.Param(QStringLiteral("GTotal"), TVariant(true));
    const int before = ReportDb().queryInt(next);
    ASSERT_TRUE(run.Run()) << run.Error.toStdString();
    // The measuring query may itself use up a number, but equally often in both runs, so the
    // comparison below is not affected. It does count towards the limit of 30.
    transactions.push_back(ReportDb().queryInt(next) - before);
    const QStringList lines = PdfTextLines(run.Bytes);
    // The run must have printed the extra pay, or the equal counts would say nothing about how it
    // is read.
    EXPECT_TRUE(HasLineWith(lines, {"10,00"})) << count;
  }
  EXPECT_EQ(transactions[0], transactions[1]);
  EXPECT_LT(transactions[1], 30);
}

}  // namespace
}  // namespace qor::test::report

namespace qor::test::report {
namespace {

// Review only: with QOR_RENDER_DIR set, the pictures' runs are written there as
// report-kuugraafik.pdf (hours on two lines, groups as rows, special days, sums,
// signatures), report-kuugraafik-nimi.pdf (marks and their legend) and
// report-kuugraafik-aeg.pdf (times: the night shift and the vacation band)
// (scripts/render-report).
TEST(KuuGraafik, RenderForReview) {
  const QString folder = qEnvironmentVariable("QOR_RENDER_DIR");
  // Skips in an ordinary test run, before a session is opened, since the pictures are for looking
  // at and nothing in them is compared.
  if (folder.isEmpty()) GTEST_SKIP() << "QOR_RENDER_DIR is not set";
  ReportSession s;
  User(s).Options().SetGrNVBC(0x00E0E0E0);
  const struct {
    const char* name;
    std::function<void(ReportRun&)> setup;
  } pictures[] = {
      {"kuugraafik",
       [](ReportRun& run) {
         run.Param(QStringLiteral("Nimetus"), QStringLiteral("Tööajakava"));
         run.Param(QStringLiteral("Grouping"), TVariant(std::int32_t{kGrouping}));
         run.Param(QStringLiteral("GrByStyle"), QStringLiteral("2"));
         run.Param(QStringLiteral("Eripaevad"), TVariant(true));
         run.Param(QStringLiteral("GTotal"), TVariant(true));
         run.Param(QStringLiteral("Koostas"), QStringLiteral("Mari Mets"));
         run.Param(QStringLiteral("Kontrollis"), QStringLiteral("Jaan Tamm"));
       }},
      {"kuugraafik-nimi", [](ReportRun& run) { run.Param(QStringLiteral("PaevaSisu"), QStringLiteral("gdiName")); }},
      {"kuugraafik-aeg",
       [](ReportRun& run) {
         run.Param(QStringLiteral("PaevaSisu"), QStringLiteral("gdiTime"));
         run.Param(QStringLiteral("Grouping"), TVariant(std::int32_t{kGrouping}));
       }},
  };
  for (const auto& picture : pictures) {
    ReportRun run(s.dm, GrKuu());
    run.Rows = AnnexList(*s.dm, {kMari, kJaan, kKati, kPeeter, kLiis});
    run.Window.SnapshotName = vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, 2);
    run.Param(QStringLiteral("Summad"), QStringLiteral("1002,1,1003"));
    // Called after the common settings, so that a picture can add to them or replace them.
    picture.setup(run);
    ASSERT_TRUE(run.Run()) << run.Error.toStdString();
    ASSERT_TRUE(SaveForReview(run.Bytes,
                              QStringLiteral("report-") + QString::fromLatin1(picture.name) + QStringLiteral(".pdf")));
  }
  // Liis's December 2015 with the definition's contract fields on upright paper, without row
  // numbers and non-printable edges at the sides: the month's last three days on a second
  // page under its name.
  ReportRun december(s.dm, GrKuu());
  december.Rows = AnnexList(*s.dm, {kLiis, kLiisLadu});
  december.Window.Start = kDec1st2015;
  december.Window.End = kDec31st2015;
  december.Window.Orientation = 0;
  december.Window.NonPrintableWidths = {0, 2, 0, 2};
  december.Param(QStringLiteral("Reanumbrid"), TVariant(false));
  ASSERT_TRUE(december.Run()) << december.Error.toStdString();
  ASSERT_TRUE(SaveForReview(december.Bytes, QStringLiteral("report-kuugraafik-detsember.pdf")));
  // A small file beside the PDF holds the number 2: the page with the month's last three days is
  // the one of interest here, not the first.
  ASSERT_TRUE(SaveForReview("2\n", QStringLiteral("report-kuugraafik-detsember.page")));
  User(s).Options().SetGrNVBC(0x1FFFFFFF);
}

}  // namespace
}  // namespace qor::test::report
