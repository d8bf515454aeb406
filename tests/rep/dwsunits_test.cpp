// The script units "VIX.Query" and "VIX.Report" over a data manager in memory: the object
// cache, the database object's look-ups, the report's constants, parameters, query result and
// progress, and the errors of unknown class ids.
#include <gtest/gtest.h>

#include "lib/intdate.h"
#include "opf/progress.h"
#include "rep/dwsquery.h"
#include "rep/dwsreport.h"
#include "rep/paramwindow.h"
#include "rep/querydata.h"
#include "rep/reportbo.h"
#include "rep/script/script.h"
#include "support/memopf.h"
#include "testbos.h"
#include "testreport.h"
#include "testworld.h"

namespace vix::rep {
namespace {

using vix::opf::TVariant;

// The program's query unit in small: script classes for the test classes 9 and 10.
class TestQueryUnit : public TdwsVIXQueryUnit {
 public:
  // Two script classes, TNimi and TKasutaja, stand for the same class id 9, while a look-up by id
  // has to choose one of them; ScriptClassName decides for TNimi.
  explicit TestQueryUnit(std::shared_ptr<vix::opf::IOPF> dm) : TdwsVIXQueryUnit(std::move(dm)) {
    AddBOClass(QStringLiteral("TNimi"), QStringLiteral("TRegisterBO"), 9);
    AddBOClass(QStringLiteral("TKood"), QStringLiteral("TRegisterExBO"), 10);
    AddBOClass(QStringLiteral("TKasutaja"), QStringLiteral("TBOKasutaja"), 9);
  }
  // Ids that get no name here, such as 99 and 11, lead to the unknown class errors tested below.
  QString ScriptClassName(int classID) const override {
    return classID == 9 ? QStringLiteral("TNimi") : classID == 10 ? QStringLiteral("TKood") : QString();
  }
};

// The %1 takes the query kind, which decides whether the script's Report object has
// GetQueryResult. The four parameters cover a date, an object, a list of objects and an object
// left null.
const char* const kDefinition =
    "[report]\nname=Nimekiri\nengine=reDWS\nver=1 ; aruande versiooni number\n"
    "[query]\nkind=%1\nparam=Alates,Isik,Isikud,Tyhi\n"
    "[Alates]\ntype=rptDate\n[Isik]\ntype=rptBO\nBO=Nimi\n[Isikud]\ntype=rptBOList\nBO=Nimi\n"
    "[Tyhi]\ntype=rptBO\nBO=Nimi\n";

// The fixture fills a memory database and the launch data; Run then builds a new report and new
// units for each script, so nothing cached by one script reaches the next.
class DwsUnits : public ::testing::Test {
 protected:
  void SetUp() override {
    dm = vix::opf::test::MakeTestDataManager(db, bom);
    // "Mari" is inserted twice so that a look-up by name can be ambiguous. The ids keep this
    // order: ids[1] is Jüri and ids[2] is Kati.
    for (const char* name : {"Mari", "Jüri", "Kati", "Mari"})
      ids.push_back(
          db.Insert(QStringLiteral("TAB_Named"), {{QStringLiteral("Name"), TVariant(QString::fromUtf8(name))}}));
    window.Start = vix::lib::EncodeDate(2026, 3, 1);
    window.End = vix::lib::EncodeDate(2026, 3, 31);
    window.Size = 11;
    window.Font = QStringLiteral("Verdana");
    // The data holds plain pointers to members of the fixture, so changes a script makes to the
    // progress can be read from the member afterwards.
    data.ParamWindow = &window;
    data.Progress = &progress;
  }

  // The text has to be set first, because FindParam finds the parameters that the text declares.
  std::shared_ptr<TestReport> MakeReport(const char* kind = "Standard") {
    auto report = std::make_shared<TestReport>();
    report->SetSetupData(QString::fromLatin1(kDefinition).arg(QLatin1String(kind)).toUtf8());
    report->BOClassID.Set(9);
    // The class is assigned by hand, as the value is a bare id and needs a class before a script
    // can receive it as an object.
    report->FindParam(QStringLiteral("Isik"))->BOClassGUID = vix::opf::BOClassGUID(9);
    report->FindParam(QStringLiteral("Isik"))->Value = TVariant(std::int32_t(ids[1]));
    report->FindParam(QStringLiteral("Tyhi"))->BOClassGUID = vix::opf::BOClassGUID(9);
    report->FindParam(QStringLiteral("Tyhi"))->Value = TVariant::Null();
    auto& list = *report->FindParam(QStringLiteral("Isikud"));
    list.BOClassGUID = vix::opf::BOClassGUID(9);
    // Kati's id is put before Mari's on purpose: the script later prints Mari first, which shows
    // that the objects follow the query and not this array.
    list.Value =
        TVariant::OfArray(vix::opf::varInteger, {TVariant(std::int32_t(ids[2])), TVariant(std::int32_t(ids[0]))});
    report->FindParam(QStringLiteral("Alates"))->Value = TVariant::OfDate(vix::lib::EncodeDate(2026, 2, 1));
    return report;
  }

  // Compiles and runs `script` with both units; the output, then the messages.
  QString Run(const QByteArray& script, const char* kind = "Standard", bool withData = true) {
    // The report unit refers to the query unit, so the query unit is created first and outlives
    // it.
    TestQueryUnit query(dm);
    TdwsReportUnit report(MakeReport(kind), query, withData ? &data : nullptr);
    vix::script::CompileOptions options;
    options.units = {query.Unit(), report.Unit()};
    const auto compiled = vix::script::Compile(
        {QStringLiteral("main"), "uses VIX.Query, VIX.Report;\n" + script, vix::script::SourceKind::Code}, options);
    QString text;
    for (const auto& m : compiled.messages) text += m.toString() + QLatin1Char('\n');
    // Compile messages each end with a line break and are returned without running anything. Run
    // messages are appended to the output without one, which is why the expected texts differ in
    // their endings.
    if (!compiled.ok()) return text;
    vix::script::OutputBuffer out;
    const auto run = vix::script::Run(*compiled.program, out);
    // The output replaces the text gathered so far, so messages from a successful compile do not
    // show up in the result.
    text = QString::fromUtf8(out.bytes());
    for (const auto& m : run.messages) text += m.toString();
    return text;
  }

  vix::opf::test::TMemDatabase db;
  std::shared_ptr<vix::opf::test::TMemBOManager> bom = std::make_shared<vix::opf::test::TMemBOManager>(db);
  std::shared_ptr<vix::opf::test::TMemDataManager> dm;
  std::vector<vix::TBOID> ids;
  TReportParamValues window;
  vix::opf::TLogProgress progress;
  TQueryData data;
};

// Scripts compare objects by identity, so True means the very same object. Two look-ups of Jüri
// agree, but constructing him again gives a separate object, as his identity is already cached.
// Kati is constructed before being looked up, and the look-up then returns that object.
TEST_F(DwsUnits, DatabaseObjectAndObjectCache) {
  // A constructor call makes a new object and enters it only for an identity not cached yet.
  const QString id = QString::number(ids[1]);
  // Each arg call fills the lowest numbered placeholder still left, so the first id replaces every
  // %1 and the second one %2. Handle 0 gives nil, as does a name held by two rows or by none.
  // TKasutaja reads the same row as TNimi, since both have class id 9.
  const QString out = Run(QStringLiteral("PrintLn(TVIXDatabase.UnassignedDate); PrintLn(vixDatabase.UnassignedBOID);\n"
                                         "PrintLn(vixDatabase.GetBObyHandle(9, 0) = nil);\n"
                                         "var a := vixDatabase.GetBObyHandle(9, %1);\n"
                                         "PrintLn(a = vixDatabase.GetBObyHandle(9, %1));\n"
                                         "PrintLn(a.ClassName + ' ' + IntToStr(a.Handle) + ' ' + a.GetDescription);\n"
                                         "PrintLn(a = TNimi.Create(%1));\n"
                                         "var k := TNimi.Create(%2); PrintLn(k = vixDatabase.GetBObyHandle(9, %2));\n"
                                         "PrintLn(a = vixDatabase.GetBObyName(9, 'Jüri'));\n"
                                         "PrintLn(vixDatabase.GetBObyName(9, 'Mari') = nil);\n"
                                         "PrintLn(vixDatabase.GetBObyName(9, 'Puudub') = nil);\n"
                                         "PrintLn((a as TNimi).GetNimi);\n"
                                         "PrintLn(a.GetBOClassID);\n"
                                         "PrintLn(TKasutaja.Create(%1).GetNimi);\n")
                              .arg(id)
                              .arg(ids[2])
                              .toUtf8());
  EXPECT_EQ(out.toStdString(),
            QStringLiteral("-693594\n0\nTrue\nTrue\nTNimi %1 Jüri\nFalse\nTrue\nTrue\nTrue\nTrue\nJüri\n9\nJüri\n")
                .arg(id)
                .toStdString());
}

// An unknown class id is a run error that gives the id and the method. The column is that of the
// method name: "vixDatabase." has 12 characters, so the name starts at 13, and after "TBaseBO." it
// starts at 9.
TEST_F(DwsUnits, UnknownClassIdsNameTheEvaluatedMethod) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"vixDatabase.GetBObyHandle(99, 1);",
       "main:2:13: runtime error: Tundmatu BO class ID (99) TVIXDatabase.GetBObyHandle"},
      {"vixDatabase.GetBObyName(11, 'x');",
       "main:2:13: runtime error: Tundmatu BO class ID (11) TVIXDatabase.GetBObyName"},
      {"TBaseBO.Create(1);", "main:2:9: runtime error: abstract method TBaseBO.GetBOClassID called"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.script).toStdString(), c.message);
}

// GetParamValue takes a setting such as '[report].ver', a parameter name in any case, or a
// constant, written with or without its type name or as a number, where 0 is the start date. A
// missing setting gives an empty text, an unknown parameter or number gives null.
TEST_F(DwsUnits, ReportConstantsAndParameters) {
  const QString out =
      Run("PrintLn(TVIXReport.EngineVersion); PrintLn(Report.ReportName); PrintLn(Report.BOClass);\n"
          "PrintLn(Report.GetParamValue('[report].ver'));\n"
          "PrintLn(Report.GetParamValue('[report].puudub') = '');\n"
          "PrintLn(Report.GetParamValue(repParam.defaultFontSize) + 1);\n"
          "PrintLn(Report.GetParamValue(defaultFontFace));\n"
          "PrintLn(Report.GetParamValue(0)); PrintLn(Report.GetParamValue(filterEndDate));\n"
          "PrintLn(VarIsNull(Report.GetParamValue(repParam.appVersion)));\n"
          "PrintLn(Report.GetParamValue('ALATES') + 1);\n"
          "PrintLn(VarIsNull(Report.GetParamValue('Puudub')));\n"
          "PrintLn(VarIsNull(Report.GetParamValue(7)));\n"
          "PrintLn(Report.GetParamValueAsBO('isik').Handle);\n"
          "PrintLn(Report.GetParamValueAsBO('Tyhi') = nil);\n"
          "PrintLn(Report.GetParamValueAsBO('Puudub') = nil);\n"
          "for var b in Report.GetParamValueAsBOArray('Isikud') do PrintLn(b.GetDescription);\n"
          "PrintLn(Length(Report.GetParamValueAsBOArray('Isik')));\n"
          "Report.SetProgressSteps(10); Report.SetProgressMsg('Üks'); Report.SetProgressMsg('Kaks', 3);\n");
  // The 12 is the window's font size 11 plus 1. The date parameter also takes part in arithmetic
  // as a day number, so %3 is 1 February plus one day.
  const QString lines =
      QStringLiteral("1\nNimekiri\n9\n1\nTrue\n12\nVerdana\n%1\n%2\nTrue\n%3\nTrue\nTrue\n%4\nTrue\nTrue\n")
          .arg(window.Start)
          .arg(window.End)
          .arg(vix::lib::EncodeDate(2026, 2, 1) + 1)
          .arg(ids[1]);
  // The list's objects in the query's order (by identity here), a BO parameter is no list.
  EXPECT_EQ(out.toStdString(), (lines + QStringLiteral("Mari\nKati\n0\n")).toStdString());
  EXPECT_EQ(progress.Lines(), QStringList({QStringLiteral("Üks"), QStringLiteral("Kaks")}));
  EXPECT_EQ(progress.StepCount(), 10);
  // Only the second message passes a step count. The first moves the progress by nothing, so the
  // total is 3 of the 10 steps announced.
  EXPECT_EQ(progress.Steps(), 3);
}

// The unit gets a null data pointer here. Values from the parameter window and the current user
// then read as null, and a progress message is accepted without effect; an error would show as
// extra text after the three lines.
TEST_F(DwsUnits, WithoutParameterWindowTheWindowValuesAreNull) {
  EXPECT_EQ(Run("PrintLn(VarIsNull(Report.GetParamValue(filterStartDate)));\n"
                "PrintLn(VarIsNull(Report.GetParamValue(defaultFontFace)));\n"
                "PrintLn(VarIsNull(Report.GetParamValue(currentUser)));\n"
                "Report.SetProgressMsg('x', 1);\n",
                "Standard", false),
            QStringLiteral("True\nTrue\nTrue\n"));
}

// The result is typed by the report's class, so with class 9 it can be assigned to an array of
// TNimi without a cast.
TEST_F(DwsUnits, QueryResultOnlyForStandardReports) {
  auto rows = dm->GetAllBOs(vix::opf::BOClassGUID(9));
  data.Rows = rows;
  QString expected;
  for (vix::TBOID id : ids) expected += QString::number(id) + QLatin1Char(' ');
  EXPECT_EQ(Run("var r: TArrayOfTNimi := Report.GetQueryResult;\n"
                "for var k := 0 to High(r) do Print(IntToStr(r[k].Handle) + ' ');\n"),
            expected);
  // For a custom query the method is not declared at all, so the script already fails to compile
  // and does not merely get an empty result. Column 8 follows the seven characters of "Report.".
  EXPECT_EQ(Run("Report.GetQueryResult;", "Custom"),
            QStringLiteral("main:2:8: error: TVIXReport has no member \"GetQueryResult\"\n"));
}

}  // namespace
}  // namespace vix::rep
