// The restriction reports over the report fixture: "Perioodi keskmine tööaeg" (id 15), the
// average working time of each annex's contract over the reference period of its
// restriction.
#include <gtest/gtest.h>

#include <QFile>

#include "opf/dm.h"
#include "reports/pkperavth.h"
#include "support/pdfread.h"
#include "support/reportdb.h"
#include "support/reportrun.h"

namespace qor::test::report {
namespace {

using vix::opf::TVariant;

const QString kPkPerAvTH = QStringLiteral("pkPerAvTH.ini");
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
  EXPECT_TRUE(InOrder(lines, {"Perioodi keskmised töötunnid", "Piirang A (4 k / 7 p / 40 h)",
                              "Perioodi algus jaanuar 2016"}))
      << Text(lines);
  EXPECT_FALSE(HasLineWith(lines, {"Per.lõpp"})) << Text(lines);
  EXPECT_FALSE(HasLineWith(lines, {"Piirang Kesk"})) << Text(lines);
  // January to April: 121 days; Kati 5 880 minutes, Mari 1 830.
  EXPECT_TRUE(lines.contains(QStringLiteral("Kati Kask 5:40 98"))) << Text(lines);
  EXPECT_TRUE(lines.contains(QStringLiteral("Mari Maasikas 1:46 30:30"))) << Text(lines);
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
}

TEST(PerioodiKeskmine, NoRowsGiveAPageWithItsFooter) {
  ReportSession s;
  AverageRun run(s);
  run.Rows = AnnexList(*s.dm, std::vector<int>{});
  const QByteArray pdf = run.Printed();
  EXPECT_EQ(PdfFile(pdf).PageCount(), 1);
  EXPECT_EQ(PdfTextLines(pdf), QStringList({"01.04.2016 10:00 Leht 1"}));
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
  QFile f(folder + QStringLiteral("/report-pkperavth.pdf"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(run.Bytes);
}

}  // namespace
}  // namespace qor::test::report
