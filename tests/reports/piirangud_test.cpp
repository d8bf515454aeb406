// The restriction reports over the report fixture: "Graafiku vastavus piirangutele" (id 16),
// the violations of each contract's schedule per restriction, and "Perioodi keskmine tööaeg"
// (id 15), the average working time of each annex's contract over the reference period of
// its restriction.
#include <gtest/gtest.h>

#include "opf/dm.h"
#include "reports/pkperavth.h"
#include "support/pdflayout.h"
#include "support/pdfread.h"
#include "support/reportdb.h"
#include "support/reportrun.h"

namespace qor::test::report {
namespace {

using vix::opf::TVariant;

const QString kPkPerAvTH = QStringLiteral("pkPerAvTH.ini");
const QString kPkPiirang = QStringLiteral("pkPiirang.ini");
constexpr vix::TIntDate kJan1 = 42370, kJan31 = 42400;

std::string Text(const QStringList& lines) { return lines.join(u'\n').toStdString(); }
TVariant Id(int id) { return TVariant(std::int32_t{id}); }

// A run of the period average over January 2016 from January, Kati's "3a" and Mari.
struct AverageRun : ReportRun {
  AverageRun(ReportSession& s) : ReportRun(s.dm, ReportFolderFile(kPkPerAvTH)) {
    Window.Start = kJan1;
    Window.End = kJan31;
    Rows = AnnexList(*s.dm, {kKati, kMari});
    Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltEesnimi,coltPerenimi"));
    Param(QStringLiteral("PerAlgus"), TVariant(std::int32_t{kJan1}));
    Param(QStringLiteral("Veerud"), QStringLiteral("1,2,3"));
  }
  QByteArray Printed() {
    EXPECT_TRUE(ReportRun::Run()) << Error.toStdString();
    EXPECT_EQ(QpdfCheckErrors(Bytes), QString());
    return Bytes;
  }
  QStringList Lines() { return PdfTextLines(Printed()); }
};

TEST(PerioodiKeskmine, EachAnnexByItsOwnRestriction) {
  ReportSession s;
  AverageRun run(s);
  const QStringList lines = run.Lines();
  EXPECT_TRUE(InOrder(lines, {"Perioodi keskmised töötunnid", "Perioodi algus jaanuar 2016"})) << Text(lines);
  EXPECT_TRUE(HasLineWith(lines, {"Per.lõpp", "Piirang", "Kesk Th", "Sum Th"})) << Text(lines);
  // Piirang C: a month, 2 700 minutes x 7 / 31 days.
  EXPECT_TRUE(lines.contains(QStringLiteral("Kati Kask 31.01.2016 1 k/ 7 p/ 10 h 10:10 45"))) << Text(lines);
  // Mari's annex has no restriction: empty cells.
  EXPECT_TRUE(lines.contains(QStringLiteral("Mari Maasikas"))) << Text(lines);
  // The count announced is the extra column's place + 3, whether it is shown or not; two
  // steps, one per column and the engine's after the file are taken.
  EXPECT_EQ(run.Progress.StepCount, 5 + 3);
  EXPECT_EQ(run.Progress.Steps, 2 + 5 + 1);
  // Without a choice of columns: the end and the restriction, no worked hours.
  AverageRun plain(s);
  plain.Param(QStringLiteral("Veerud"), QString());
  EXPECT_TRUE(plain.Lines().contains(QStringLiteral("Kati Kask 31.01.2016 1 k/ 7 p/ 10 h 10:10")));
}

TEST(PerioodiKeskmine, AGivenRestrictionForEveryRow) {
  ReportSession s;
  AverageRun run(s);
  run.Param(QStringLiteral("Piirang"), Id(kPiirangA));
  const QStringList lines = run.Lines();
  EXPECT_TRUE(
      InOrder(lines, {"Perioodi keskmised töötunnid", "Piirang A (4 k / 7 p / 40 h)", "Perioodi algus jaanuar 2016"}))
      << Text(lines);
  EXPECT_FALSE(HasLineWith(lines, {"Per.lõpp"})) << Text(lines);
  EXPECT_FALSE(HasLineWith(lines, {"Piirang Kesk"})) << Text(lines);
  // January to April: 121 days; Kati 5 880 minutes, Mari 1 830.
  EXPECT_TRUE(lines.contains(QStringLiteral("Kati Kask 5:40 98"))) << Text(lines);
  EXPECT_TRUE(lines.contains(QStringLiteral("Mari Maasikas 1:46 30:30"))) << Text(lines);
}

// The months read together before the averages are those of the longest reference period
// that applies from "PerAlgus", up to its last month and no further (also across a year's end).
TEST(PerioodiKeskmine, TheMonthsReadAreTheReferencePeriods) {
  ReportSession s;
  constexpr vix::TIntDate kDec1 = 42339, kDec31 = 42369, kMar31 = 42460, kApr30 = 42490;
  const struct {
    const char* name;
    vix::TIntDate start;
    int piirang;  // 0: each annex's own
    vix::TIntDate end;
  } cases[] = {{"Piirang A from January", kJan1, kPiirangA, kApr30},
               {"Piirang C from December", kDec1, kPiirangC, kDec31},
               {"the longest of all from December", kDec1, 0, kMar31}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AverageRun run(s);
    run.Param(QStringLiteral("PerAlgus"), TVariant(std::int32_t{c.start}));
    if (c.piirang) run.Param(QStringLiteral("Piirang"), Id(c.piirang));
    std::unique_ptr<vix::rep::TPDFReport> object = run.Make();
    auto& r = dynamic_cast<TPDFReportPerioodiKeskmineTooHPiirang&>(*object);
    r.Execute(run.Data());
    EXPECT_EQ(r.MonthsStart, c.start);
    EXPECT_EQ(r.MonthsEnd, c.end);
  }
}

TEST(PerioodiKeskmine, TheExtraColumn) {
  ReportSession s;
  const struct {
    const char* name;
    std::optional<QString> text;
    bool grow;
    int width;  // -1: no column; 0: the rest of the page
  } cases[] = {{"null", std::nullopt, true, -1},
               {"empty, growing page", QString(), true, 113},
               {"captioned, fixed page", QStringLiteral("Allkiri"), false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AverageRun run(s);
    if (c.text) run.Param(QStringLiteral("Lisaveerg"), *c.text);
    run.Window.GrowWidth = c.grow;
    std::unique_ptr<vix::rep::TPDFReport> object = run.Make();
    auto& r = dynamic_cast<TPDFReportPerioodiKeskmineTooHPiirang&>(*object);
    r.Execute(run.Data());
    if (c.width < 0) {
      EXPECT_EQ(r.ExtraColumn, -1);
      EXPECT_EQ(r.ColumnCount(), r.WorkedColumn + 1);
      continue;
    }
    ASSERT_EQ(r.ExtraColumn, r.ColumnCount() - 1);
    const auto& column = r.Columns[std::size_t(r.ExtraColumn)];
    const vix::rep::TPageInfo& page = *r.Pages[0][0];
    EXPECT_EQ(column.Width, c.width ? c.width : page.Table.Right - column.Left - 4);
    EXPECT_EQ(PdfTextLines(AverageRun(s).Printed()).isEmpty(), false);
  }
  AverageRun captioned(s);
  captioned.Param(QStringLiteral("Lisaveerg"), QStringLiteral("Allkiri"));
  EXPECT_TRUE(HasLineWith(captioned.Lines(), {"Sum Th", "Allkiri"}));
  // A caption wider than the rest of the page is shrunk into the column, never cut.
  QStringList words;
  for (int k = 1; k <= 60; ++k) words << QStringLiteral("märkus%1").arg(k);
  AverageRun wide(s);
  wide.Param(QStringLiteral("Lisaveerg"), words.join(u' '));
  const PdfFile file(wide.Printed());
  const QStringList clashes = PageClashes(file, 0);
  EXPECT_TRUE(clashes.isEmpty()) << clashes.join(u'\n').toStdString();
}

TEST(PerioodiKeskmine, NoRowsGiveAPageWithItsFooter) {
  ReportSession s;
  AverageRun run(s);
  run.Rows = AnnexList(*s.dm, std::vector<int>{});
  const QByteArray pdf = run.Printed();
  EXPECT_EQ(PdfFile(pdf).PageCount(), 1);
  EXPECT_EQ(PdfTextLines(pdf), QStringList({"01.04.2016 10:00 Leht 1"}));
}

// A run of the restriction check over March 2016 for some contracts, every table printed.
struct CheckRun : ReportRun {
  CheckRun(ReportSession& s, const std::vector<int>& contracts, const char* checks)
      : ReportRun(s.dm, ReportFolderFile(kPkPiirang)) {
    Rows = ContractList(*s.dm, contracts);
    Param(QStringLiteral("Kontrollid"), QString::fromLatin1(checks));
    Param(QStringLiteral("AinultRikkujad"), TVariant(false));
  }
  QByteArray Printed() {
    EXPECT_TRUE(ReportRun::Run()) << Error.toStdString();
    EXPECT_EQ(QpdfCheckErrors(Bytes), QString());
    return Bytes;
  }
};

// The strings the pages show, in order.
QStringList Shown(const QByteArray& pdf) { return PdfFile(pdf).AllTexts(); }

TEST(PiiranguteKontroll, BreaksAndDailyRestOfTheAnnexInForce) {
  ReportSession s;
  CheckRun run(s, {kPeeterContract}, "1,2");
  const QByteArray pdf = run.Printed();
  // Only the March annex's Piirang A: the April annex's Piirang C judges nothing of March.
  EXPECT_EQ(PdfFile(pdf).OutlineTitles(), QStringList({"Peeter Puu"}));
  const QStringList texts = Shown(pdf);
  EXPECT_EQ(
      texts.mid(0, 6),
      QStringList({"E10 Peeter Puu; koormus 1; Üle.h.per. 1",
                   "Vahetused millel puudub iga 6 h kohta puhkepaus 0:30 h:", "T 01.03.2016 Päev", "K 02.03.2016 Õhtu",
                   "Vahetused millel puudub 24h sees nõutud pikkusega (11 h) puhkepaus:", "K 02.03.2016 Õhtu"}))
      << texts.join(u'\n').toStdString();
  EXPECT_FALSE(texts.contains(QStringLiteral("Rikkumised puuduvad")));
  // Headings stand left of their lines.
  const PdfFile file(pdf);
  const std::vector<PdfShown> strings = file.Strings(0);
  ASSERT_GE(strings.size(), 3u);
  EXPECT_LT(strings[1].X(), strings[2].X());
  EXPECT_GT(strings[1].Y(), strings[2].Y());
}

TEST(PiiranguteKontroll, WeeklyRestAndTheAverage) {
  ReportSession s;
  {
    SCOPED_TRACE("weekly rest of one day's windows and the week's margins");
    CheckRun run(s, {904}, "3");
    run.Window.Start = run.Window.End = 42371;  // 02.01.2016
    const QStringList texts = Shown(run.Printed());
    const int heading =
        int(texts.indexOf(QStringLiteral("7-päevased perioodid millal puudub nõutud pikkusega (36 h) puhkepaus:")));
    ASSERT_GE(heading, 0) << texts.join(u'\n').toStdString();
    // A window without its rest moves the next one a week on: Saturdays a week apart.
    EXPECT_EQ(texts.mid(heading + 1, 2),
              QStringList({"L 26.12.2015  kuni 02.01.2016", "L 02.01.2016  kuni 09.01.2016"}));
    EXPECT_EQ(texts.filter(QStringLiteral(" kuni ")).size(), 2);
  }
  {
    SCOPED_TRACE("the average of January by Piirang C");
    CheckRun run(s, {kKatiContract}, "4");
    run.Window.Start = kJan1;
    run.Window.End = kJan31;
    run.Param(QStringLiteral("PerAlgus"), TVariant(std::int32_t{kJan1}));
    const QByteArray pdf = run.Printed();
    EXPECT_TRUE(
        Shown(pdf).contains(QStringLiteral("Perioodi (jaanuar 2016) keskmine tööaeg 10:10 ületab lubatut (10).")));
    EXPECT_EQ(PdfFile(pdf).OutlineTitles().size(), 1);  // "3b" lies after January
  }
}

TEST(PiiranguteKontroll, TablesPerRestrictionAndTheChoices) {
  ReportSession s;
  {
    SCOPED_TRACE("two annexes, two restrictions, each over its own days");
    CheckRun run(s, {kKatiContract}, "1,2");
    run.Param(QStringLiteral("ValiPiirang"), TVariant(std::int32_t{1}));
    const QByteArray pdf = run.Printed();
    EXPECT_EQ(PdfFile(pdf).OutlineTitles(), QStringList({"Kati Kask", "Kati Kask"}));
    const QStringList texts = Shown(pdf);
    EXPECT_TRUE(InOrder(
        texts, {"Vahetused millel puudub iga 6 h kohta puhkepaus 0:30 h:", "T 22.03.2016 Öö", "Rikkumised puuduvad"}))
        << texts.join(u'\n').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("T 01.03.2016 Päev")));
    EXPECT_EQ(texts.filter(QStringLiteral("Vahetused millel")).size(), 1);
    // A table per page when the switch is Null, or one under the other.
    EXPECT_EQ(PdfFile(pdf).PageCount(), 1);
    CheckRun apart(s, {kKatiContract}, "1,2");
    apart.Param(QStringLiteral("ValiPiirang"), TVariant(std::int32_t{1}));
    apart.Param(QStringLiteral("TablePerPage"), TVariant::Null());
    EXPECT_EQ(PdfFile(apart.Printed()).PageCount(), 2);
    // Only the tables with findings.
    CheckRun violations(s, {kKatiContract}, "1,2");
    violations.Param(QStringLiteral("ValiPiirang"), TVariant(std::int32_t{1}));
    violations.Param(QStringLiteral("AinultRikkujad"), TVariant(true));
    const QByteArray only = violations.Printed();
    EXPECT_EQ(PdfFile(only).OutlineTitles(), QStringList({"Kati Kask"}));
    EXPECT_FALSE(Shown(only).contains(QStringLiteral("Rikkumised puuduvad")));
  }
  {
    SCOPED_TRACE("the given restriction without one: no tables");
    CheckRun run(s, {kKatiContract}, "1,2");
    run.Param(QStringLiteral("ValiPiirang"), TVariant(std::int32_t{2}));
    const QByteArray pdf = run.Printed();
    EXPECT_TRUE(PdfFile(pdf).OutlineTitles().isEmpty());
    EXPECT_FALSE(HasLineWith(PdfTextLines(pdf), {"Kati"}));
  }
  {
    SCOPED_TRACE("continuous work without a limit: check 1 passed over");
    CheckRun run(s, {kPeeterContract}, "1");
    run.Param(QStringLiteral("ValiPiirang"), TVariant(std::int32_t{2}));
    run.Param(QStringLiteral("Piirang"), Id(kPiirang0));
    const QStringList texts = Shown(run.Printed());
    EXPECT_TRUE(texts.contains(QStringLiteral("Rikkumised puuduvad"))) << texts.join(u'\n').toStdString();
    EXPECT_TRUE(texts.filter(QStringLiteral("Vahetused millel")).isEmpty());
  }
  {
    SCOPED_TRACE("only violators, none found: no tables");
    CheckRun run(s, {kJaanContract}, "1,2,3");
    run.Param(QStringLiteral("ValiPiirang"), TVariant(std::int32_t{2}));
    run.Param(QStringLiteral("Piirang"), Id(kPiirangC));
    run.Param(QStringLiteral("AinultRikkujad"), TVariant(true));
    const QByteArray pdf = run.Printed();
    EXPECT_TRUE(PdfFile(pdf).OutlineTitles().isEmpty());
    EXPECT_FALSE(Shown(pdf).contains(QStringLiteral("Rikkumised puuduvad")));
  }
  {
    SCOPED_TRACE("a role hiding the names");
    CheckRun run(s, {kPeeterContract}, "1,2");
    run.Role = NewRole(*s.dm, true, {coltEesnimi, coltPerenimi});
    const QByteArray pdf = run.Printed();
    const QStringList titles = PdfFile(pdf).OutlineTitles();
    ASSERT_EQ(titles.size(), 1);
    EXPECT_FALSE(titles[0].contains(QStringLiteral("Peeter")) || titles[0].contains(QStringLiteral("Puu")))
        << titles[0].toStdString();
    EXPECT_FALSE(HasLineWith(PdfTextLines(pdf), {"Puu"}));
  }
}

TEST(Piirangud, RenderForReview) {
  const QString folder = qEnvironmentVariable("QOR_RENDER_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "QOR_RENDER_DIR is not set";
  ReportSession s;
  AverageRun run(s);
  run.Param(QStringLiteral("Lisaveerg"), QStringLiteral("Märkused"));
  run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltEesnimi,coltPerenimi,coltIsikExtID,coltLisaKood"));
  run.Param(QStringLiteral("Reanumbrid"), TVariant(true));
  run.Rows = AnnexList(*s.dm, {kKati, kMari, kPeeter, kLiis, kJaan});
  ASSERT_TRUE(run.ReportRun::Run()) << run.Error.toStdString();
  ASSERT_TRUE(SaveForReview(run.Bytes, QStringLiteral("report-pkperavth.pdf")));
  // Peeter's March and Liis's new year, one under the other.
  CheckRun checks(s, {kPeeterContract, 904}, "1,2,3");
  checks.Window.Start = 42369;  // 31.12.2015
  checks.Window.End = kMar31;
  checks.Param(QStringLiteral("TablePerPage"), TVariant(false));
  ASSERT_TRUE(checks.ReportRun::Run()) << checks.Error.toStdString();
  ASSERT_TRUE(SaveForReview(checks.Bytes, QStringLiteral("report-pkpiirang.pdf")));
}

}  // namespace
}  // namespace qor::test::report
