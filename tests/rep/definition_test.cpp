// Report definitions as the report object reads them: settings with their defaults and
// unknown names, the parameter sections by type, date default codes, item lists and the
// life of the parameter list.
#include <gtest/gtest.h>

#include <QDate>

#include "lib/intdate.h"
#include "opf/guid.h"
#include "rep/defsyntax.h"
#include "rep/reportbo.h"
#include "support/expect_throw.h"
#include "testreport.h"

namespace vix::rep {
namespace {

using vix::opf::TVariant;

// The byte-order mark makes the report read the text as UTF-8; without one the bytes are taken as
// code page 1252. Today is fixed at 17.03.2016 so that date defaults give the same result on
// whatever day the tests run.
std::shared_ptr<TestReport> ReportOf(const QString& text) {
  auto report = std::make_shared<TestReport>();
  report->SetSetupData(text.toUtf8().prepend("\xEF\xBB\xBF"));
  report->SetToday([] { return vix::lib::EncodeDate(2016, 3, 17); });
  return report;
}

// The cast drops any fraction of the number, leaving the whole day.
QString Day(const TVariant& v) {
  return vix::lib::ToQDate(static_cast<vix::TIntDate>(v.ToDouble())).toString("dd.MM.yyyy");
}

// Section names, keys and values match without regard to case. An unknown engine, query kind or
// no-records action gives the same result as a missing one, but the date filter tells the two
// apart: missing means Required, while an unknown requirement word means None.
TEST(ReportDefinition, SettingsWithDefaultsAndUnknownNames) {
  struct Case {
    const char* text;
    TReportEngine engine;
    TReportQueryKind kind;
    TNoRecordsAction onNoRecords;
    TParamReqKind dateReq;
    TDateParamKind dateKind;
  };
  using R = TParamReqKind;
  using D = TDateParamKind;
  using Q = TReportQueryKind;
  using N = TNoRecordsAction;
  // The date filter splits at its first dot. "Optional.MonthRange.x" leaves "MonthRange.x", which
  // is no known kind, so the kind falls back to Month. The lone word "Range" is no requirement,
  // which gives None, yet it still counts as the kind; the lone word "Required" sets the
  // requirement and leaves Month.
  const Case cases[] = {
      {"", reUnknown, Q::Standard, N::Confirm, R::Required, D::Month},
      {"[report]\nengine=rePDF\n[query]\nkind=custom\nOnNoRecords=Abort\ndateFilter=None.Date", rePDF, Q::Custom,
       N::Abort, R::None, D::Date},
      {"[REPORT]\nENGINE=REPDF\n[Query]\nKIND=none\nonnorecords=continue\nDATEFILTER=Required", rePDF, Q::None,
       N::Continue, R::Required, D::Month},
      {"[report]\nengine=xx\n[query]\nkind=xx\nOnNoRecords=xx\ndateFilter=bogus.Range", reUnknown, Q::Standard,
       N::Confirm, R::None, D::Range},
      {"[report]\nengine=reDWS\n[query]\ndateFilter=Optional.MonthRange.x", reDWS, Q::Standard, N::Confirm, R::Optional,
       D::Month},
      {"[query]\ndateFilter=Checked.monthrange ; period", reUnknown, Q::Standard, N::Confirm, R::Checked,
       D::MonthRange},
      {"[query]\ndateFilter=Range", reUnknown, Q::Standard, N::Confirm, R::None, D::Range},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto report = ReportOf(QString::fromUtf8(c.text));
    EXPECT_EQ(report->Engine(), c.engine);
    EXPECT_EQ(report->QueryKind(), c.kind);
    EXPECT_EQ(report->NoRecordsAction(), c.onNoRecords);
    EXPECT_EQ(report->FilterDateReq(), c.dateReq);
    EXPECT_EQ(report->FilterDateKind(), c.dateKind);
  }
  // A semicolon starts a comment, so ver reads as "1", but inside quotes it belongs to the value,
  // as in "a;b". The surrounding quotes are removed, single or double.
  const auto report =
      ReportOf(QStringLiteral("[report]\nver=1 ; aruande versiooni number\nid=0x15\nname='Kuu'\n"
                              "[query]\nBO=VIX_BO_Isik\npwc=FDlgX.TFDlgXWnd\n"
                              "order=Eesnimi@VIX_BO_Isik.Eesnimi,VIX_BO_Isik.Perenimi ; ascending\n"
                              "[DWS]\nx=\"a;b\"\n"));
  EXPECT_EQ(report->ReadSetupString("report", "ver"), "1");
  EXPECT_EQ(report->ReadSetupString("REPORT", "ID"), "0x15");
  // Reading as an integer accepts hexadecimal: 0x15 is 16 + 5 = 21, while the text reading above
  // returns it unconverted.
  EXPECT_EQ(report->Definition().ReadInteger("report", "id", 0), 21);
  EXPECT_EQ(report->ReadSetupString("dws", "x"), "a;b");
  EXPECT_EQ(report->ReadSetupString("dws", "y", "d"), "d");
  EXPECT_EQ(report->BOClassName(), "VIX_BO_Isik");
  EXPECT_EQ(report->ParamWndClass(), "FDlgX.TFDlgXWnd");
  EXPECT_EQ(report->OrderByIetms(), "Eesnimi@VIX_BO_Isik.Eesnimi,VIX_BO_Isik.Perenimi");
  EXPECT_EQ(report->Name(), "Kuu");
  // The BO setting supplies a class name but is not resolved to an id here, so BOClassID stays at
  // 65535.
  EXPECT_EQ(report->BOClassID(), 65535);
}

// Setting the text also takes the name from it, if it has one, and puts a loaded report into the
// changed state. Reading a name must not alter the text itself.
TEST(ReportDefinition, SetupDataRenamesAndMarksChanged) {
  auto report = std::make_shared<TestReport>();
  report->InitWithID(7);
  report->SetLoaded();
  report->Name.Load(QStringLiteral("Vana"));
  report->SetSetupData("[report]\nid=7");  // no name: the name stays
  EXPECT_EQ(report->Name(), "Vana");
  EXPECT_EQ(report->GetState(), vix::opf::boChanged);
  // Code page 1252 without a byte-order mark.
  report->SetSetupData("[report]\nname = \"T\xF6\xF6tunnid\" ; nimi");
  EXPECT_EQ(report->Name(), QStringLiteral("Töötunnid"));
  // The bytes come back as they were given, with 0xF6 still a single byte and the trailing comment
  // kept, although the name was decoded from them.
  EXPECT_EQ(report->SetupData(), QByteArray("[report]\nname = \"T\xF6\xF6tunnid\" ; nimi"));
}

// One parameter section and what the report should make of it. Settings that the section leaves
// out are expected at their defaults for that type.
struct ParamCase {
  const char* name;
  const char* section;  // lines of the section [P]
  TReportParamType type;
  const char* caption;
  TParamReqKind req;
  const char* value;  // the Value as text, "null", "true"/"false" or a day "dd.MM.yyyy"
  const char* items;
  int min, max;
};

// Null is tested before the type, so an empty value of whichever type shows as "null" and not as
// false or as a day. A month is held as a day too and is formatted like a date.
QString ValueText(const TVariant& v, TReportParamType type) {
  if (v.IsNull()) return QStringLiteral("null");
  if (type == rptBoolean) return v.ToBool() ? QStringLiteral("true") : QStringLiteral("false");
  if (type == rptDate || type == rptMonth) return Day(v);
  return v.ToString();
}

// Each row's lines follow a fixed header that declares the single parameter P. Without a label the
// caption is the name. A missing "required" means Optional, but an unknown word such as "zzz"
// means None.
TEST(ReportDefinition, ParameterSectionsByType) {
  using R = TParamReqKind;
  // MinValue depends on the type. When min is missing it is 3 for rptBO and rptCheckList and 8 for
  // rptList; for rptFileName it comes from default, so default=2 gives 2 and no default gives -1;
  // for rptTriBool min=9 is ignored and it stays 0. Limits may be hexadecimal: max=0x10 is 16. A
  // date's default is a code, where -2 from March 2016 gives 01.01.2016, and no default gives
  // today.
  const ParamCase cases[] = {
      {"defaults", "", rptString, "P", R::Optional, "", "", 0, 0},
      {"string", "type=rptString\nlabel=&Nimi\nrequired=required\nmax=40\nmin=2\ndefault= x ", rptString, "&Nimi",
       R::Required, "x", "", 2, 40},
      {"integer", "type=RPTINTEGER\nmax=0x10\nmin=-1\nrequired=zzz", rptInteger, "P", R::None, "", "", -1, 16},
      {"boolean 1", "type=rptBoolean\ndefault=1", rptBoolean, "P", R::Optional, "true", "", 0, 0},
      {"boolean text", "type=rptBoolean\ndefault=jah", rptBoolean, "P", R::Optional, "false", "", 0, 0},
      {"object", "type=rptBO\nBO=VIX_BO_Isik\ndefault=VIX_HANDLE_CALC_TooH\nrequired=Checked", rptBO, "P", R::Checked,
       "VIX_HANDLE_CALC_TooH", "VIX_BO_Isik", 3, 0},
      {"object list", "type=rptBOList\nBO=VIX_BO_Calculate\nmin=5", rptBOList, "P", R::Optional, "", "VIX_BO_Calculate",
       5, 0},
      {"date", "type=rptDate\ndefault=-2", rptDate, "P", R::Optional, "01.01.2016", "", 0, 0},
      {"month", "type=rptMonth", rptMonth, "P", R::Optional, "17.03.2016", "", 0, 0},
      {"list", "type=rptList\nitems=Veerg@1}{Vaherida@2", rptList, "P", R::Optional, "", "Veerg@1}{Vaherida@2", 8, 0},
      {"edit list", "type=rptEditList\nmin=2", rptEditList, "P", R::Optional, "", "", 2, 0},
      {"check list", "type=rptCheckList\nitems=a}{b", rptCheckList, "P", R::Optional, "", "a}{b", 3, 0},
      {"file name", "type=rptFileName\nitems=PDF|*.pdf\ndefault=2", rptFileName, "P", R::Optional, "2", "PDF|*.pdf", 2,
       0},
      {"file name without default", "type=rptFileName", rptFileName, "P", R::Optional, "", "", -1, 0},
      {"custom", "type=rptCustom\nitems=crpkHStruct\ndefault=x", rptCustom, "P", R::Optional, "null", "crpkHStruct", 0,
       0},
      {"other", "type=rptTriBool\ndefault=2\nmin=9", rptTriBool, "P", R::Optional, "2", "", 0, 0},
  };
  for (const ParamCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto report = ReportOf(QStringLiteral("[query]\nparam=P\n[P]\n") + QString::fromUtf8(c.section));
    ASSERT_EQ(report->ParamCount(), 1);
    const TReportParameter& p = report->Params(0);
    EXPECT_EQ(p.Name, "P");
    EXPECT_EQ(p.ParamType, c.type);
    EXPECT_EQ(p.Caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(p.ReqKind, c.req);
    EXPECT_EQ(ValueText(p.Value, p.ParamType), QString::fromUtf8(c.value));
    EXPECT_EQ(p.Items, QString::fromUtf8(c.items));
    EXPECT_EQ(p.MinValue, c.min);
    EXPECT_EQ(p.MaxValue, c.max);
    const bool objects = c.type == rptBO || c.type == rptBOList;
    // For the two object types the class name finds no class in this test, which gives the GUID of
    // id -1. Parameters of other types keep the empty GUID.
    EXPECT_EQ(p.BOClassGUID, objects ? vix::opf::BOClassGUID(-1) : vix::opf::TGUID());
  }

  // A missing max counts as 0, so rptInteger with min=5 alone is refused, whereas rptBOList with
  // min=5 passes above. The message ends with the caption, which is the name P when there is no
  // label. Quotes preserve the trailing space, so "rptString " is not a known type.
  const struct {
    const char* section;
    const char* message;
  } refused[] = {
      {"type=rptWhatever\nlabel=X", "Tundmatu parameetri tüüp: \"rptWhatever\""},
      {"type=\"rptString \"", "Tundmatu parameetri tüüp: \"rptString \""},
      {"type=rptInteger\nmin=5\nlabel=Vanus", "Maksimaalne väärtus ei saa olla väiksm kui minimaalne! Vanus"},
      {"type=rptString\nmax=3\nmin=4", "Maksimaalne väärtus ei saa olla väiksm kui minimaalne! P"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.section);
    // A comes before the faulty P and is valid itself, so finding A would succeed if a half-built
    // list survived the first exception.
    const auto report = ReportOf(QStringLiteral("[query]\nparam=A,P\n[P]\n") + QString::fromUtf8(r.section));
    EXPECT_THROW_MSG(report->ParamCount(), vix::Exception, r.message);
    EXPECT_THROW_MSG(report->FindParam("A"), vix::Exception, r.message);  // nothing kept: tried again
  }
}

// Codes 1 to 8 go in pairs, the first and last day of this month, this year, the previous month
// and the next month. Zero and the unknown 9 give today. A negative code counts months back and
// gives the first day: 15 months before March 2016 is December 2014.
TEST(ReportDefinition, DateDefaultCodes) {
  const vix::TIntDate today = vix::lib::EncodeDate(2016, 3, 17);
  const std::pair<int, const char*> cases[] = {
      {0, "17.03.2016"}, {1, "01.03.2016"},  {2, "31.03.2016"}, {3, "01.01.2016"},
      {4, "31.12.2016"}, {5, "01.02.2016"},  {6, "29.02.2016"}, {7, "01.04.2016"},
      {8, "30.04.2016"}, {-2, "01.01.2016"}, {9, "17.03.2016"}, {-15, "01.12.2014"},
  };
  for (const auto& [code, day] : cases) {
    SCOPED_TRACE(code);
    EXPECT_EQ(vix::lib::ToQDate(DateByDefaultCode(code, today)).toString("dd.MM.yyyy"), day);
  }
  // The month steps cross the year boundary, and the last day is that of the target month: from 31
  // January back to 31 December, and below from 5 December on to 31 January.
  EXPECT_EQ(vix::lib::ToQDate(DateByDefaultCode(6, vix::lib::EncodeDate(2016, 1, 31))).toString("dd.MM.yyyy"),
            "31.12.2015");
  EXPECT_EQ(vix::lib::ToQDate(DateByDefaultCode(8, vix::lib::EncodeDate(2016, 12, 5))).toString("dd.MM.yyyy"),
            "31.01.2017");
  // The smallest int, written as a difference because 2147483648 does not fit an int as a literal.
  // Going back that many months leaves the range of dates, which must raise an error instead of
  // wrapping round.
  EXPECT_THROW_MSG(DateByDefaultCode(-2147483647 - 1, today), vix::Exception, "Invalid argument to date encode");
}

// Items are separated by "}{" and empty ones are dropped. The first "@" parts the caption from the
// value, so "x@y@z" gives "x" and "y@z"; without one the value is empty.
TEST(ReportDefinition, ItemsAndParameterNames) {
  using Items = std::vector<TRepItem>;
  EXPECT_EQ(ParseRepItems("Veerg@1}{Vaherida@2"), (Items{{"Veerg", "1"}, {"Vaherida", "2"}}));
  EXPECT_EQ(ParseRepItems("Graafik"), (Items{{"Graafik", ""}}));
  EXPECT_EQ(ParseRepItems("}{a@1}{"), (Items{{"a", "1"}}));
  EXPECT_EQ(ParseRepItems("Eesnimi@VIX_BO_Isik.Eesnimi,VIX_BO_Isik.Perenimi}{x@y@z"),
            (Items{{"Eesnimi", "VIX_BO_Isik.Eesnimi,VIX_BO_Isik.Perenimi"}, {"x", "y@z"}}));
  EXPECT_TRUE(ParseRepItems("").empty());

  // Both commas and spaces separate parameter names, and quotes keep a name with a space whole: "A
  // B" is one name, A B without quotes is two.
  const std::pair<const char*, QStringList> names[] = {
      {"param=Alates, Kuni", {"Alates", "Kuni"}},
      {"param=\"A B\",C", {"A B", "C"}},
      {"param=A B", {"A", "B"}},
      {"param=", {}},
      {"", {}},
  };
  for (const auto& [line, expected] : names) {
    SCOPED_TRACE(line);
    const auto report = ReportOf(QStringLiteral("[query]\n") + QString::fromUtf8(line));
    QStringList got;
    EXPECT_EQ(report->ParamNames(got), !expected.isEmpty());
    EXPECT_EQ(got, expected);
    // None of these names has a section of its own, yet each still yields a parameter.
    EXPECT_EQ(report->ParamCount(), expected.size());
  }
}

// The list is built from the text on first use and then kept, so that values entered for a launch
// are not lost. Only dropping the report's data removes it.
TEST(ReportDefinition, ParametersLiveUntilTheDataIsCleared) {
  const auto report =
      ReportOf(QStringLiteral("[query]\nparam=Alates,Nimi\n[alates]\ntype=rptDate\nlabel=Alates\n"
                              "[Nimi]\ndefault=x"));
  ASSERT_EQ(report->ParamCount(), 2);
  TReportParameter* name = report->FindParam("NIMI");
  ASSERT_NE(name, nullptr);
  // Both calls return the address of the same stored element, so a value written through this
  // pointer is what ParamValue reads later.
  EXPECT_EQ(name, &report->Params(1));
  EXPECT_EQ(report->FindParam("puudub"), nullptr);
  // An unknown name gives a null value here and a null pointer from FindParam, while an index
  // beyond the end raises an exception.
  EXPECT_TRUE(report->ParamValue("puudub").IsNull());
  EXPECT_EQ(Day(report->ParamValue("alates")), "17.03.2016");
  EXPECT_THROW_MSG(report->Params(2), vix::opf::EBOListError, "List index out of bounds (2)");

  // A launch's value stays, and a new text does not rebuild the list ...
  name->Value = TVariant(QStringLiteral("y"));
  report->SetSetupData("[query]\nparam=Muu");
  EXPECT_EQ(report->ParamValue("Nimi").ToString(), "y");
  // ... until the data is dropped (a reload).
  report->Unload();
  // The text went with the list, so not even the parameter Muu is found. The pointer taken earlier
  // must not be used from here on.
  EXPECT_EQ(report->ParamCount(), 0);
}

}  // namespace
}  // namespace vix::rep
