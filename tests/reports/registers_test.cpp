// The registers over the report fixture: "Vahetused ja tööliigid" (id 11), the work types in
// blocks, grouped under coloured headers, codes on their colours, pages grown to hold them;
// "Kehtivad töölepingud" (id 17), the contracts valid in a period with the fields the role
// shows, kept by their annexes and ordered as chosen.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "model/boreport.h"
#include "opf/dm.h"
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
    SCOPED_TRACE("nothing ticked: an empty document");
    RegisterRun run(s, kRegToolep);
    run.Param(QStringLiteral("Kaasa"), QString());
    ASSERT_TRUE(run.Run()) << run.Error.toStdString();
    EXPECT_EQ(PdfFile(run.Bytes).PageCount(), 0);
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
  EXPECT_EQ(run.Progress.Texts.mid(0, 3), QStringList({"Ettevalmistused", "Tausta valjastamine", "Tekstide valjastamine"}));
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
// options, with either one alone too.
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
    // Every work type is printed once, whatever the paper.
    int names = 0;
    for (int page = 0; page < file.PageCount(); ++page)
      for (const PdfShown& shown : file.Strings(page)) names += shown.Text == QStringLiteral("Öö pikk");
    EXPECT_EQ(names, 1);
  }
}

TEST(Registers, RenderForReview) {
  const QString folder = qEnvironmentVariable("QOR_RENDER_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "QOR_RENDER_DIR is not set";
  ReportSession s;
  RegisterRun run(s, kRegToolep);
  ASSERT_TRUE(run.ReportRun::Run()) << run.Error.toStdString();
  QFile f(folder + QStringLiteral("/report-regtoolep.pdf"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(run.Bytes);
  WorkTypeRun types(s, "tlVahetus,tlToo,tlPuhkus,tlHaigus,tlTooluus,tlKellTagasi", "tlcNimi,tlcTahis");
  types.Window.Size = 24;
  ASSERT_TRUE(types.ReportRun::Run()) << types.Error.toStdString();
  QFile t(folder + QStringLiteral("/report-regtooliik.pdf"));
  ASSERT_TRUE(t.open(QIODevice::WriteOnly));
  t.write(types.Bytes);
}

}  // namespace
}  // namespace qor::test::report
