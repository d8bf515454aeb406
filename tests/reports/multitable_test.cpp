// The multi-table test report (id 9): five synthetic tables laid out one under another,
// down and across A4 portrait pages, with and without a new page per table.
#include <gtest/gtest.h>

#include "reports/pdfmultitabletest.h"
#include "support/pdfread.h"
#include "support/reportdb.h"
#include "support/reportrun.h"

namespace qor::test::report {
namespace {

// A definition with id 9, with or without the parameter "RepStartNewPage".
QByteArray Definition(bool withParam) {
  QByteArray text = "[report]\nid=9\nname=Mitme tabeli test\ncategory=Debug\nengine=rePDF\n\n[query]\nkind=None\n";
  if (withParam) text += "param=RepStartNewPage\n\n[RepStartNewPage]\ntype=rptBoolean\nlabel=Uus leht\ndefault=0\n";
  return text;
}

struct TestRun : ReportRun {
  TestRun(ReportSession& s, bool withParam) : ReportRun(s.dm, Definition(withParam)) { Window.Orientation = 0; }
  PdfFile Printed() {
    EXPECT_TRUE(Run()) << Error.toStdString();
    EXPECT_EQ(QpdfCheckErrors(Bytes), QString());
    return PdfFile(Bytes);
  }
};

// The footer's page name of each page.
QStringList PageNames(const PdfFile& file) {
  QStringList names;
  for (int page = 0; page < file.PageCount(); ++page)
    for (const QString& text : file.Texts(page))
      if (text.startsWith(QStringLiteral("Leht "))) names << text;
  return names;
}

TEST(MultiTableTest, TablesFollowOneAnother) {
  ReportSession s;
  TestRun run(s, false);
  const PdfFile file = run.Printed();
  EXPECT_EQ(PageNames(file), (QStringList{QStringLiteral("Leht 1"), QStringLiteral("Leht 1 (2)")}));
  const QStringList first = file.Texts(0), second = file.Texts(1);
  EXPECT_TRUE(first.contains(QStringLiteral("Cols[0 .. 2] rows[0 .. 0]")));
  EXPECT_TRUE(first.contains(QStringLiteral("Cols[0 .. 9] rows[0 .. 4]")));
  EXPECT_TRUE(second.contains(QStringLiteral("Cols[10 .. 11] rows[0 .. 3]")));
  EXPECT_TRUE(second.contains(QStringLiteral("Cols[10 .. 14] rows[0 .. 4]")));
  // The labels of the five tables go down the page in table order.
  std::vector<double> ys;
  for (const PdfShown& shown : file.Strings(0))
    if (shown.Text.startsWith(QStringLiteral("Cols[0 .."))) ys.push_back(shown.Y());
  ASSERT_EQ(ys.size(), 5u);
  EXPECT_TRUE(std::is_sorted(ys.rbegin(), ys.rend()));
}

TEST(MultiTableTest, ANewPagePerTableAndTheBandsOutlined) {
  ReportSession s;
  TestRun run(s, true);
  run.Param(QStringLiteral("RepStartNewPage"), vix::opf::TVariant(true));
  const PdfFile file = run.Printed();
  EXPECT_EQ(PageNames(file), (QStringList{QStringLiteral("Leht 1"), QStringLiteral("Leht 2"), QStringLiteral("Leht 3"),
                                          QStringLiteral("Leht 4"), QStringLiteral("Leht 4 (2)"),
                                          QStringLiteral("Leht 5"), QStringLiteral("Leht 5 (2)")}));
  // The bands' geometry from the report's own page records.
  TestRun geometry(s, true);
  geometry.Param(QStringLiteral("RepStartNewPage"), vix::opf::TVariant(true));
  std::unique_ptr<vix::rep::TPDFReport> object = geometry.Make();
  object->Execute(geometry.Data());
  const vix::rep::TPageInfo& page = *object->Pages[0][0];
  const double width = page.Table.Right - page.Table.Left - 4;
  // Each table part: three stroked rectangles, header green, table red, footer blue, 2
  // points inside the band on either side.
  const PdfRgb green{0, 128, 0}, red{255, 0, 0}, blue{0, 0, 255};
  for (int p = 0; p < file.PageCount(); ++p) {
    std::vector<PdfRgb> colours;
    for (const PdfRectangle& r : file.Rectangles(p)) {
      if (!r.Stroked || r.Filled || (r.Stroke != green && r.Stroke != red && r.Stroke != blue)) continue;
      colours.push_back(r.Stroke);
      EXPECT_EQ(r.X, page.Table.Left + 2) << p;
      EXPECT_EQ(r.W, width) << p;
    }
    EXPECT_EQ(colours, (std::vector<PdfRgb>{green, red, blue})) << p;
  }
}

TEST(MultiTableTest, RenderForReview) {
  const QString folder = qEnvironmentVariable("QOR_RENDER_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "QOR_RENDER_DIR is not set";
  ReportSession s;
  TestRun run(s, false);
  ASSERT_TRUE(run.Run()) << run.Error.toStdString();
  ASSERT_TRUE(SaveForReview(run.Bytes, QStringLiteral("report-multitable.pdf")));
}

}  // namespace
}  // namespace qor::test::report
