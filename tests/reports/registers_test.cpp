// The registers over the report fixture: "Vahetused ja tööliigid" (id 11), the work types in
// blocks, grouped under coloured headers, codes on their colours, pages grown to hold them;
// "Kehtivad töölepingud" (id 17), the contracts valid in a period with the fields the role
// shows, kept by their annexes and ordered as chosen.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "model/boreport.h"
#include "opf/dm.h"
#include "rep/defsyntax.h"
#include "rep/param.h"
#include "reports/reportnames.h"
#include "reports/reportparams.h"
#include "support/pdflayout.h"
#include "support/pdfread.h"
#include "support/reportdb.h"
#include "support/reportrun.h"

namespace qor::test::report {
namespace {

using vix::opf::TVariant;

const QString kRegToolep = QStringLiteral("regToolep.ini");
const QString kRegTooliik = QStringLiteral("regTooliik.ini");

std::string Text(const QStringList& lines) { return lines.join(u'\n').toStdString(); }

// A run of a register over March 2016.
struct RegisterRun : ReportRun {
  RegisterRun(ReportSession& s, const QString& file) : ReportRun(s.dm, ReportFolderFile(file)) {
    Param(QStringLiteral("Alates"), TVariant(std::int32_t{kMar1}));
    Param(QStringLiteral("Kuni"), TVariant(std::int32_t{kMar31}));
  }
  // The whole report; the file passes qpdf's check.
  QByteArray Printed() {
    EXPECT_TRUE(ReportRun::Run()) << Error.toStdString();
    EXPECT_EQ(QpdfCheckErrors(Bytes), QString());
    return Bytes;
  }
  QStringList Lines() { return PdfTextLines(Printed()); }
};

// The contract codes "L-n" of the lines, in order.
QStringList ContractCodes(const QStringList& lines) {
  static const QRegularExpression code(QStringLiteral("\\bL-\\d+\\b"));
  QStringList codes;
  for (const QString& line : lines)
    for (const QRegularExpressionMatch& m : code.globalMatch(line)) codes << m.captured();
  return codes;
}

// The four definitions of the restriction reports and the registers as the program reads
// them, the typos of the work type register's texts included.
TEST(RegisterDefinitions, ReadAsWritten) {
  ReportSession s;
  const QString order = QStringLiteral(
      "Eesnimi@VIX_BO_Isik.Eesnimi,VIX_BO_Isik.Perenimi}{Perenimi@VIX_BO_Isik.Perenimi,VIX_BO_Isik.Eesnimi}{"
      "Isikukood@VIX_BO_Isik.Isikukood}{Töötaja kood@VIX_BO_Isik.Kood}{Allüksus@VIX_BO_Allyksus.Name,VIX_BO_Isik."
      "Perenimi");
  const QString piirang = QStringLiteral(
      "Piirang rptBO Optional  0 3 &Piirang |Kui on valitud siis kasutatakse graafiku kontrollimiseks seda piirangut "
      "töölepingus määratud piirangu asemel");
  const QString perAlgus = QStringLiteral("PerAlgus rptMonth Required %1 0 0 Perioodi &algus |");
  using vix::rep::TDateParamKind;
  using vix::rep::TNoRecordsAction;
  using vix::rep::TParamReqKind;
  using vix::rep::TReportQueryKind;
  const struct {
    const char* file;
    int id;
    const char* name;
    const char* category;
    QStringList version;  // ver, dbv, exe
    std::optional<int> boClass;
    TReportQueryKind kind;
    TParamReqKind dateReq;
    TDateParamKind dateKind;
    TNoRecordsAction noRecords;
    QString order;
    QStringList params;  // name, type, requirement, default, items, min, label |hint
  } definitions[] = {
      {"pkPiirang.ini",
       16,
       "Graafiku vastavus piirangutele",
       "Analüüs",
       {"1", "45", "m.m.b"},
       2,
       TReportQueryKind::Standard,
       TParamReqKind::Required,
       TDateParamKind::Range,
       TNoRecordsAction::Abort,
       order,
       {piirang,
        "ValiPiirang rptList Required 3 3 8 &Kasuta |kuidas valida piirang mille suhtes töölepingu graafikut "
        "kontrollida",
        "TLepVeerud rptCheckList Optional coltIsikExtID,coltKoormus,coltYleHPeriood,coltYleHPerAlgkuu 16 10 "
        "&Tööleping |Millised andmeveerud iga töölepingulisa kohta trükkida",
        "Kontrollid rptCheckList Required 1,2,3 4 5 &Kontrollid |Millised kontrollid iga töölepingulisa kohta teha",
        perAlgus + "Mis kuust algab keskmise arvutamise periood (kui on valitud \"Perioodi keskmine tööaeg\" "
                   "kontroll)",
        "AinultRikkujad rptBoolean Optional 1 0 0 Trüki ainult need kellel on rikkumine |Kas kaasata aruandesse "
        "ainult need töölepingud millel on piirangu rikkumine",
        "TablePerPage rptBoolean Optional 0 0 0 &Iga tööleping eraldi lehel |Kas trükkida iga töölepingu aruanne "
        "eraldi paberile"}},
      {"pkPerAvTH.ini",
       15,
       "Perioodi keskmine tööaeg",
       "Analüüs",
       {"1", "44", "m.m.b"},
       3,
       TReportQueryKind::Standard,
       TParamReqKind::Required,
       TDateParamKind::Month,
       TNoRecordsAction::Continue,
       order,
       {piirang, perAlgus + "Mis kuust algab keskmise arvutamise periood",
        "TLepVeerud rptCheckList Required "
        "coltEesnimi,coltPerenimi,coltIsikExtID,coltKoormus,coltYleHPeriood,coltYleHPerAlgkuu 18 10 &Tööleping "
        "|Millised andmeveerud iga töölepingulisa kohta trükkida",
        "Veerud rptCheckList Optional 2 3 5 &Veerud |Millised muud andmeveerud iga töölepingulisa kohta trükkida",
        "Reanumbrid rptBoolean Optional 0 0 0 &Reanumbrid |Kas trükkida reanumbrid",
        "Lisaveerg rptString Checked  0 0 &Lisaveerg |Kas teha aruande lõppu lisaveerg etteantud pealkirjaga"}},
      {"regTooliik.ini",
       11,
       "Vahetused ja tööliigid",
       "Registrid",
       {"", "", ""},
       std::nullopt,
       TReportQueryKind::None,
       TParamReqKind::None,
       TDateParamKind::Date,
       TNoRecordsAction::Confirm,  // not given
       {},
       {"Liigid rptCheckList Required tlToo,tlPuhkus,tlHaigus,tlVahetus 8 8 &Liigid |Millised tööliigid trükkida",
        "Info rptCheckList Required tlcNimi,tlcTahis 5 7 &Veerud |Millised andmeveerud iga tööliigi kohta trükkida",
        "Taustavarv rptBoolean Optional 1 0 0 Tähised taustavärviga |Kas trükkida iga tööliigi tähis tööliigile "
        "määratud taustavärviga",
        "Grupeeri rptBoolean Optional 1 0 0 Grupeeri liikide kaupa |Kas trükkida iga tööliigi grupp eraldi veergu",
        "Jarjesta rptList Optional tlcNimi 4 8 Järjesta |"}},
      {"regToolep.ini",
       17,
       "Kehtivad töölepingud",
       "Registrid",
       {"1", "1", "m.m.b"},
       2,
       TReportQueryKind::Custom,
       TParamReqKind::Required,
       TDateParamKind::Range,
       TNoRecordsAction::Continue,
       {},
       {"Alates rptDate Required 42430 0 0 &Alates |", "Kuni rptDate Required 42460 0 0 &Kuni |",
        "Kaasa rptCheckList Required 0,1,2,3 4 4 &Filter |Millised töölepingud aruandesse kaasata",
        "TLepVeerud rptCheckList Required coltEesnimi,coltPerenimi,coltIsikExtID,coltLepKood,coltLepAlates,"
        "coltLepKuni 8 8 Andme&veerud |Millised andmeveerud iga töölepingulisa kohta trükkida",
        "Reanumbrid rptBoolean Optional 1 0 0 &Reanumbrid |Kas trükkida reanumbrid",
        "OrderBy rptList Required 1 5 8 &Järjesta |kuidas töölepingud järjestada"}},
  };
  for (const auto& d : definitions) {
    SCOPED_TRACE(d.file);
    const QByteArray bytes = ReportFolderFile(QString::fromLatin1(d.file));
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    auto report = vix::opf::NewBOOf<TBONOXReport>(*s.dm);
    report->SetToday([] { return kMar1 + 9; });
    report->SetSetupData(bytes);
    const auto setup = [&](const char* section, const char* key) {
      return report->ReadSetupString(QString::fromLatin1(section), QString::fromLatin1(key));
    };
    EXPECT_EQ(setup("report", "id"), QString::number(d.id));
    EXPECT_EQ(report->Name(), QString::fromUtf8(d.name));
    EXPECT_EQ(setup("report", "category"), QString::fromUtf8(d.category));
    EXPECT_EQ(QStringList({setup("report", "ver"), setup("report", "dbv"), setup("report", "exe")}), d.version);
    EXPECT_EQ(report->Engine(), vix::rep::rePDF);
    if (d.boClass) {
      EXPECT_EQ(BOKindClassID(report->BOClassName()), d.boClass);
    }
    EXPECT_EQ(report->QueryKind(), d.kind);
    EXPECT_EQ(report->FilterDateReq(), d.dateReq);
    EXPECT_EQ(report->FilterDateKind(), d.dateKind);
    EXPECT_EQ(report->NoRecordsAction(), d.noRecords);
    EXPECT_EQ(report->OrderByIetms(), d.order);
    QStringList params;
    for (int i = 0; i < report->ParamCount(); ++i) {
      const vix::rep::TReportParameter& p = report->Params(i);
      const bool listed = p.ParamType == vix::rep::rptList || p.ParamType == vix::rep::rptCheckList;
      const bool dated = p.ParamType == vix::rep::rptDate || p.ParamType == vix::rep::rptMonth;
      params << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 |%8")
                    .arg(p.Name, vix::rep::RepEnumName(p.ParamType), vix::rep::RepEnumName(p.ReqKind),
                         dated ? QString::number(std::int64_t(p.Value.ToDouble())) : repparam::Text(p.Value))
                    .arg(listed ? vix::rep::ParseRepItems(p.Items).size() : 0)
                    .arg(p.MinValue)
                    .arg(p.Caption, p.Hint);
      if (p.Name == QStringLiteral("Piirang")) {
        EXPECT_EQ(BOKindClassID(p.Items), 49);
      }
    }
    // The month parameters' default (-3) is three months back from the day of reading.
    for (QString& param : params)
      param.replace(QStringLiteral("PerAlgus rptMonth Required 42339"),
                    QStringLiteral("PerAlgus rptMonth Required %1"));
    EXPECT_EQ(params, d.params);
  }
  // Sections the reports never ask: "Reanumbrid" of id 16, "RikkumineFont" of id 15 (a type
  // the reader does not know, read by nobody), "Varvid" of id 11.
  EXPECT_TRUE(ReportFolderFile(QStringLiteral("pkPiirang.ini")).contains("[Reanumbrid]"));
  EXPECT_TRUE(ReportFolderFile(QStringLiteral("pkPerAvTH.ini")).contains("[RikkumineFont]\ntype=rptFont"));
  EXPECT_TRUE(ReportFolderFile(QStringLiteral("regTooliik.ini")).contains("[Varvid]"));
}

TEST(KehtivadToolepingud, MarchWithTheDefaults) {
  ReportSession s;
  RegisterRun run(s, kRegToolep);
  const QByteArray pdf = run.Printed();
  const QStringList lines = PdfTextLines(pdf);
  EXPECT_EQ(lines.value(0), QStringLiteral("Kehtivad töölepingud märts 2016")) << Text(lines);
  EXPECT_TRUE(HasLineWith(lines, {"Eesnimi Perenimi Kood Lepingu nr Leping alates Leping kuni"})) << Text(lines);
  // By last name; an open end prints nothing, a closed one its date; every contract valid
  // in March, the 200 of the crowd among them.
  EXPECT_TRUE(InOrder(lines, {"Kati Kask E9 L-3 01.01.2015", "Liis Lepp E11 L-5 01.01.2015",
                              "Mari Maasikas E7 L-1 01.01.2015", "Peeter Puu E10 L-4 01.01.2016", "R1 Rida R1",
                              "Jaan Tamm E8 L-2 15.03.2016", "Tiit Tuisk E16 L-16 01.01.2016",
                              "Toomas Tuul E17 L-9 01.02.2016 30.04.2016", "Urve Uus E18 L-8 01.01.2016 31.12.2016"}))
      << Text(lines);
  EXPECT_TRUE(lines.contains(QStringLiteral("3 Mari Maasikas E7 L-1 01.01.2015"))) << Text(lines);
  EXPECT_EQ(ContractCodes(lines).size(), 8);
  EXPECT_EQ(lines.filter(QStringLiteral(" Rida ")).size(), 200);
  // Every step announced was taken (208 contracts, 7 columns), and the engine's after the
  // file was written.
  EXPECT_EQ(run.Progress.StepCount, 208 + 7 * 2 + 2);
  EXPECT_EQ(run.Progress.Steps, run.Progress.StepCount + 1);
  EXPECT_EQ(run.Progress.Texts.mid(0, 2),
            QStringList({QStringLiteral("Töölepingute kontroll..."), QStringLiteral("Veergude väljastamine...")}));
}

TEST(KehtivadToolepingud, AnnexChoicesFieldsAndOrder) {
  ReportSession s;
  const struct {
    const char* kaasa;
    QStringList codes;
  } choices[] = {
      // Without an annex in March: L-8's annex starts in June; L-9 and L-16 have none.
      {"2", {"L-16", "L-9", "L-8"}},
      {"0", {"L-16", "L-9"}},
      {"1,3", {"L-3", "L-5", "L-1", "L-4", "L-2", "L-8"}},
  };
  for (const auto& c : choices) {
    SCOPED_TRACE(c.kaasa);
    RegisterRun run(s, kRegToolep);
    run.Param(QStringLiteral("Kaasa"), QString::fromLatin1(c.kaasa));
    run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltPerenimi,coltLepKood"));
    const QStringList lines = run.Lines();
    EXPECT_EQ(ContractCodes(lines), c.codes) << Text(lines);
  }
  {
    SCOPED_TRACE("nothing ticked: no page, so no file but the message");
    RegisterRun run(s, kRegToolep);
    run.Param(QStringLiteral("Kaasa"), QString());
    ASSERT_TRUE(run.Run()) << run.Error.toStdString();
    EXPECT_TRUE(run.Bytes.isEmpty());
    EXPECT_EQ(run.Messages, QStringList({NoDataMessage()}));
  }
  {
    SCOPED_TRACE("a field the role hides");
    RegisterRun run(s, kRegToolep);
    run.Role = NewRole(*s.dm, true, {coltUksekood});
    run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltUksekood,coltPerenimi,coltLepKood"));
    const QStringList lines = run.Lines();
    EXPECT_FALSE(HasLineWith(lines, {"Uksekood"})) << Text(lines);
    EXPECT_TRUE(HasLineWith(lines, {"Perenimi Lepingu nr"})) << Text(lines);
  }
  {
    SCOPED_TRACE("by the contract's code, then by last name");
    RegisterRun run(s, kRegToolep);
    run.Param(QStringLiteral("OrderBy"), TVariant(std::int32_t{3}));
    run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltPerenimi,coltLepKood"));
    const QStringList lines = run.Lines();
    EXPECT_EQ(ContractCodes(lines), QStringList({"L-1", "L-16", "L-2", "L-3", "L-4", "L-5", "L-8", "L-9"}))
        << Text(lines);
    // The crowd's contracts have no code: they come first.
    EXPECT_TRUE(InOrder(lines, {"Rida", "Maasikas L-1"})) << Text(lines);
  }
  {
    SCOPED_TRACE("by the contract's end, then its start: open ends first");
    RegisterRun run(s, kRegToolep);
    run.Param(QStringLiteral("OrderBy"), TVariant(std::int32_t{5}));
    run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltPerenimi,coltLepKood"));
    const QStringList codes = ContractCodes(run.Lines());
    ASSERT_EQ(codes.size(), 8);
    EXPECT_EQ(codes.mid(6), QStringList({"L-9", "L-8"}));
    EXPECT_EQ(codes.mid(0, 2), QStringList({"L-3", "L-5"}));  // 2015 before 2016
  }
}

// A run of the work type register with its kinds and fields.
struct WorkTypeRun : RegisterRun {
  WorkTypeRun(ReportSession& s, const char* kinds, const char* fields) : RegisterRun(s, kRegTooliik) {
    Param(QStringLiteral("Liigid"), QString::fromLatin1(kinds));
    Param(QStringLiteral("Info"), QString::fromLatin1(fields));
  }
};

const char* kAllFields = "tlcNimi,tlcTahis,tlcAlgKell,tlcLopKell,tlcKestus";

TEST(TooliikideRegister, ShiftsWithTheirTimes) {
  ReportSession s;
  WorkTypeRun run(s, "tlVahetus", kAllFields);
  const QByteArray pdf = run.Printed();
  const QStringList lines = PdfTextLines(pdf);
  // The code first, whatever the order of the check list; a night shift's end past midnight.
  EXPECT_EQ(lines, QStringList({"P Päev 08:00 17:00 9:00", "P Õhtu 14:00 22:00 8:00", "Ö Öö 22:00 06:00 8:00",
                                "ÖP Öö pikk 22:00 08:00 10:00"}))
      << Text(lines);
  EXPECT_EQ(PdfFile(pdf).PageCount(), 1);
  EXPECT_EQ(run.Progress.StepCount, 5);
  EXPECT_EQ(run.Progress.Steps, 5 + 1);  // and the engine's after the file
  EXPECT_EQ(run.Progress.Texts.mid(0, 3),
            QStringList({"Ettevalmistused", "Tausta valjastamine", "Tekstide valjastamine"}));
  const struct {
    const char* order;
    QStringList names;
  } orders[] = {
      {"tlcKestus", {"Õhtu", "Öö", "Päev", "Öö pikk"}},
      {"tlcAlgKell", {"Päev", "Õhtu", "Öö", "Öö pikk"}},
      {"tundmatu", {"Päev", "Õhtu", "Öö", "Öö pikk"}},
  };
  for (const auto& o : orders) {
    SCOPED_TRACE(o.order);
    WorkTypeRun ordered(s, "tlVahetus", "tlcNimi");
    ordered.Param(QStringLiteral("Jarjesta"), QString::fromLatin1(o.order));
    EXPECT_EQ(ordered.Lines(), o.names);
  }
  // By code: an activity without code first, then K before KKE.
  WorkTypeRun byCode(s, "tlToo", "tlcNimi");
  byCode.Param(QStringLiteral("Jarjesta"), QStringLiteral("tlcTahis"));
  EXPECT_EQ(byCode.Lines().mid(0, 3), QStringList({"Koolitus", "Koosolek", "Kellakeeramine edasi"}));
}

TEST(TooliikideRegister, GroupsUnderColouredHeaders) {
  ReportSession s;
  WorkTypeRun run(s, "tlVahetus,tlPuhkus,tlToo", kAllFields);
  const QByteArray pdf = run.Printed();
  const QStringList lines = PdfTextLines(pdf);
  EXPECT_TRUE(InOrder(lines, {"Vahetus", "P Päev 08:00 17:00 9:00", "Tegevus", "L Lõuna", "Puhkus", "PH Puhkus 24 h"}))
      << Text(lines);
  // An activity has no duration.
  EXPECT_TRUE(lines.contains(QStringLiteral("L Lõuna"))) << Text(lines);
  EXPECT_FALSE(HasLineWith(lines, {"Leht"})) << Text(lines);
  const PdfFile file(pdf);
  int headers = 0;
  for (const PdfRectangle& r : file.Rectangles(0))
    if (r.Filled && r.Fill == PdfRgb{255, 255, 127}) {
      ++headers;
      EXPECT_TRUE(r.Stroked);
      EXPECT_EQ(r.Stroke, (PdfRgb{255, 255, 0}));
    }
  EXPECT_EQ(headers, 3);
  // A header stands 1 point right of its block's left edge; the work types' codes too.
  const std::vector<PdfShown> strings = file.Strings(0);
  const auto at = [&](const QString& text) {
    for (const PdfShown& shown : strings)
      if (shown.Text == text) return shown;
    return PdfShown{};
  };
  EXPECT_EQ(at(QStringLiteral("Vahetus")).X(), at(QStringLiteral("PH")).X());
  // The vacation's code cell on its colour, with "Taustavarv" only.
  EXPECT_TRUE(file.FillColours(0).contains(PdfRgb{153, 204, 255}));
  run.Param(QStringLiteral("Taustavarv"), TVariant(false));
  EXPECT_FALSE(PdfFile(run.Printed()).FillColours(0).contains(PdfRgb{153, 204, 255}));
  {
    SCOPED_TRACE("one kind: no header");
    WorkTypeRun one(s, "tlPuhkus", "tlcNimi");
    EXPECT_EQ(one.Lines(), QStringList({"Hoolduspuhkus", "Normi vähendav puhkus", "Puhkus"}));
    EXPECT_EQ(PdfFile(one.Bytes).Rectangles(0).size(), 0u);
  }
}

// Rules above the 4th, 7th and 10th work type of a block: groups of three.
TEST(TooliikideRegister, RulesEveryThreeWorkTypes) {
  ReportSession s;
  WorkTypeRun run(s, "tlToo,tlPuhkus", "tlcNimi");
  run.Param(QStringLiteral("Grupeeri"), TVariant(false));
  const QByteArray pdf = run.Printed();
  const PdfFile file(pdf);
  const QStringList lines = PdfTextLines(pdf);
  ASSERT_EQ(lines.size(), 10) << Text(lines);
  static const QRegularExpression line(QStringLiteral("(-?\\d+) (-?\\d+) m (-?\\d+) (-?\\d+) l"));
  std::vector<double> ys;
  for (const QRegularExpressionMatch& m : line.globalMatch(QString::fromLatin1(file.Content(0)))) {
    EXPECT_EQ(m.captured(2), m.captured(4));
    ys.push_back(m.captured(2).toDouble());
  }
  ASSERT_EQ(ys.size(), 3u);
  std::vector<double> baselines;
  for (const PdfShown& shown : file.Strings(0)) baselines.push_back(shown.Y());
  ASSERT_EQ(baselines.size(), 10u);
  const double pitch = baselines[0] - baselines[1];
  // The rule above the 4th stands between the 3rd and the 4th baseline, the 7th's likewise.
  EXPECT_GT(ys[0], baselines[3]);
  EXPECT_LT(ys[0], baselines[2]);
  EXPECT_EQ(ys[0] - ys[1], 3 * pitch);
  EXPECT_EQ(ys[1] - ys[2], 3 * pitch);
}

// Paper growth: a large font that needs several pages gets one page with both growth
// options, with either one alone too; its fields keep apart.
TEST(TooliikideRegister, GrowingPaperHoldsTheWholeRegister) {
  ReportSession s;
  const struct {
    bool width, height;
    int pages;
  } cases[] = {{false, false, 0}, {true, true, 1}, {true, false, 1}, {false, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << c.height);
    WorkTypeRun run(s, "", kAllFields);
    run.Window.Size = 40;
    run.Window.GrowWidth = c.width;
    run.Window.GrowHeight = c.height;
    const PdfFile file(run.Printed());
    if (c.pages == 0)
      EXPECT_GT(file.PageCount(), 1);
    else
      EXPECT_EQ(file.PageCount(), c.pages);
    // Every work type is printed once, whatever the paper; the fields of the large font
    // stand apart.
    int names = 0;
    for (int page = 0; page < file.PageCount(); ++page) {
      for (const PdfShown& shown : file.Strings(page)) names += shown.Text == QStringLiteral("Öö pikk");
      const QStringList clashes = PageClashes(file, page);
      EXPECT_TRUE(clashes.isEmpty()) << clashes.join(u'\n').toStdString();
    }
    EXPECT_EQ(names, 1);
  }
}

TEST(Registers, RenderForReview) {
  const QString folder = qEnvironmentVariable("QOR_RENDER_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "QOR_RENDER_DIR is not set";
  ReportSession s;
  RegisterRun run(s, kRegToolep);
  ASSERT_TRUE(run.ReportRun::Run()) << run.Error.toStdString();
  ASSERT_TRUE(SaveForReview(run.Bytes, QStringLiteral("report-regtoolep.pdf")));
  WorkTypeRun types(s, "tlVahetus,tlToo,tlPuhkus,tlHaigus,tlTooluus,tlKellTagasi", "tlcNimi,tlcTahis");
  types.Window.Size = 24;
  ASSERT_TRUE(types.ReportRun::Run()) << types.Error.toStdString();
  ASSERT_TRUE(SaveForReview(types.Bytes, QStringLiteral("report-regtooliik.pdf")));
}

}  // namespace
}  // namespace qor::test::report
