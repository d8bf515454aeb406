// The table-layout report: pages, column and row bands, footers, paper growth, margins, a
// run of tables, row numbers, cell text anchors, cancelling and the sizes a long table
// reaches. A test report with N rows and C columns (width 100 unless given) draws each
// cell's row and column; page contents are read as operator lines, and text widths come
// from the font the writer found.
#include "rep/pdfreport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "opf/progress.h"
#include "pdf/font.h"
#include "rep/engine.h"
#include "rep/paramwindow.h"
#include "rep/pdfengine.h"
#include "rep/querydata.h"
#include "testreport.h"

namespace vix::rep {
namespace {

using vix::pdf::IPDFPage;

// One text shown on a page: where it starts (after the Td of the line) and its string.
struct Shown {
  int x = 0, y = 0;
  QByteArray text;
  bool operator==(const Shown&) const = default;
};
void PrintTo(const Shown& s, std::ostream* os) { *os << s.x << "," << s.y << " " << s.text.toStdString(); }

// The texts of a content stream with their positions, tracking Tm and Td.
std::vector<Shown> TextsOf(const QByteArray& content) {
  std::vector<Shown> texts;
  int x = 0, y = 0;
  for (const QByteArray& line : content.split('\n')) {
    const QList<QByteArray> words = line.trimmed().split(' ');
    for (int k = 0; k < words.size(); ++k) {
      if (words[k] == "Tm" && k >= 2) {
        x = words[k - 2].toInt();
        y = words[k - 1].toInt();
      } else if (words[k] == "Td" && k >= 2) {
        x += words[k - 2].toInt();
        y += words[k - 1].toInt();
      } else if (words[k].endsWith("Tj")) {
        texts.push_back({x, y, words[k].left(words[k].size() - 2)});
      }
    }
  }
  return texts;
}

// N rows and C columns of `Widths` (100 for columns beyond), each cell "row:col"; records
// the pages in the order the page procedure gets them.
class GridReport : public TPDFReport {
 public:
  using TPDFReport::TPDFReport;
  struct Seen {
    std::int32_t colBand, rowBand, firstCol, lastCol, firstRow, lastRow;
    bool operator==(const Seen&) const = default;
  };

  void Execute(TQueryData& data) override {
    TPDFReport::Execute(data);
    RowCount = N;
    SetColumnCount(C);
    RunPages([this](TPageInfo& page) {
      seen.push_back({page.ColBand, page.RowBand, page.FirstCol, page.LastCol, page.FirstRow, page.LastRow});
      lefts.push_back(Columns[size_t(page.FirstCol)].Left);
      if (!drawTexts) return;
      DrawGrid(page);
      for (std::int32_t c = page.FirstCol; c <= page.LastCol; ++c) {
        std::vector<QString> texts;
        texts.resize(size_t(RowCount));
        for (std::int32_t r = page.FirstRow; r <= page.LastRow; ++r)
          texts[size_t(r)] = QString::number(r) + QLatin1Char(':') + QString::number(c);
        DrawColumnTexts(page, c, 0, texts);
      }
    });
  }
  int InitColumnData(std::int32_t column, TPageInfo&) override {
    ++measured;
    if (cancelAfter >= 0 && measured > cancelAfter && Progress) Progress->SetCancelled(true);
    return size_t(column) < Widths.size() ? Widths[size_t(column)] : 100;
  }
  // The report's pages in the document's order.
  std::vector<IPDFPage> DocPages() {
    std::vector<IPDFPage> pages;
    for (int k = 0; k < TPDFDocument::Pages()->Count(); ++k) pages.push_back(TPDFDocument::Pages()->Page(k));
    return pages;
  }
  // The encoded string of a text in the footer's font.
  QByteArray FooterText(const QString& text) { return TrueTypeFont(QStringLiteral("Arial"), 0)->Encode(text).first; }
  int FooterWidth(const QString& text) { return TrueTypeFont(QStringLiteral("Arial"), 0)->TextWidth(text, 8); }

  std::int32_t N = 0, C = 1;
  std::vector<int> Widths;
  bool drawTexts = true;
  int measured = 0, cancelAfter = -1;
  std::vector<Seen> seen;
  std::vector<int> lefts;
};

std::shared_ptr<TestReport> Definition(const QByteArray& params = {}) {
  auto r = std::make_shared<TestReport>();
  r->SetSetupData("[report]\nname=Tabel\nengine=rePDF\n" + params);
  return r;
}

const QByteArray kNoTimestamp = "[query]\nparam=PrintTimestamp\n[PrintTimestamp]\ntype=rptBoolean\ndefault=0\n";
const QByteArray kRowNumbers = "[query]\nparam=Reanumbrid\n[Reanumbrid]\ntype=rptBoolean\ndefault=1\n";

class PDFReportLayout : public ::testing::Test {
 protected:
  std::unique_ptr<GridReport> Make(std::int32_t n, std::int32_t c, const QByteArray& params = {}) {
    auto report = std::make_unique<GridReport>(Definition(params));
    report->SetClock([] { return QDateTime(QDate(2016, 5, 8), QTime(9, 5, 30)); });
    report->N = n;
    report->C = c;
    return report;
  }
  // With the PDF window's values (window) or without a window.
  void Run(GridReport& report, bool window) {
    data.ParamWindow = window ? &values : nullptr;
    data.Progress = &progress;
    report.Execute(data);
  }

  TReportParamValues values;
  vix::opf::TLogProgress progress;
  TQueryData data;
};

TEST_F(PDFReportLayout, WithoutAWindowRowsFillA4PagesWithFooters) {
  auto report = Make(200, 1);
  Run(*report, false);
  using S = GridReport::Seen;
  EXPECT_EQ(report->seen, (std::vector<S>{{0, 0, 0, 0, 0, 91}, {0, 1, 0, 0, 92, 183}, {0, 2, 0, 0, 184, 199}}));
  EXPECT_EQ(report->RowHeight, 9);
  const TPageInfo& first = *report->Pages[0][0];
  EXPECT_EQ(first.Table, (vix::pdf::TPDFRect{0, 842, 595, 9}));
  const auto pages = report->DocPages();
  ASSERT_EQ(pages.size(), 3u);
  const QByteArray stamp = report->FooterText(QStringLiteral("08.05.2016 9:05"));
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const QString leht = QStringLiteral("Leht %1").arg(k + 1);
    const auto texts = TextsOf(pages[size_t(k)]->ContentBytes());
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], (Shown{3, 1, stamp}));
    EXPECT_EQ(texts.back(), (Shown{590 - report->FooterWidth(leht), 1, report->FooterText(leht)}));
  }
  // The first page's cells: row 0 at the top, row 91 at the bottom, texts centred vertically.
  const auto texts = TextsOf(pages[0]->ContentBytes());
  EXPECT_EQ(texts[0].y, 842 - 9 / 2 - 4);  // the middle of row 0, less half the font size
  EXPECT_EQ(texts[0].x, 0 + 1 + 1);
  EXPECT_EQ(texts[91].y, 842 - 91 * 9 - 4 - 4);

  auto plain = Make(200, 1, kNoTimestamp);
  Run(*plain, false);
  for (const auto& page : plain->DocPages()) {
    const auto shown = TextsOf(page->ContentBytes());
    EXPECT_NE(shown[shown.size() - 2].y, 1) << "no timestamp before the page number";
  }
}

TEST_F(PDFReportLayout, ColumnBandsWithTheWindowsDefaults) {
  auto report = Make(200, 10);
  Run(*report, true);
  // Non-printable 2 mm = 6 points on every side: 583 points of table width.
  using S = GridReport::Seen;
  // 836 down to 15: 91 rows a page.
  EXPECT_EQ(report->seen, (std::vector<S>{{0, 0, 0, 4, 0, 90},
                                          {0, 1, 0, 4, 91, 181},
                                          {0, 2, 0, 4, 182, 199},
                                          {1, 0, 5, 9, 0, 90},
                                          {1, 1, 5, 9, 91, 181},
                                          {1, 2, 5, 9, 182, 199}}));
  EXPECT_EQ(report->lefts, (std::vector<int>{6, 6, 6, 6, 6, 6}));
  // Band 0's columns as its pages were fitted.
  auto band0 = Make(200, 10);
  band0->cancelAfter = 5;
  std::vector<int> lefts;
  Run(*band0, true);
  for (int c = 0; c < 5; ++c) lefts.push_back(band0->Columns[size_t(c)].Left);
  EXPECT_EQ(lefts, (std::vector<int>{6, 107, 208, 309, 410}));

  const auto pages = report->DocPages();
  ASSERT_EQ(pages.size(), 6u);
  const QStringList numbers{"Leht 1", "Leht 2", "Leht 3", "Leht 1 (2)", "Leht 2 (2)", "Leht 3 (2)"};
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const auto texts = TextsOf(pages[size_t(k)]->ContentBytes());
    // Right-anchored at 595 - 6 - 6 - 5; the footer band stands on the bottom edge, 6.
    EXPECT_EQ(texts.back(), (Shown{578 - report->FooterWidth(numbers[k]), 7, report->FooterText(numbers[k])}));
  }
  EXPECT_EQ(pages[3]->CropBox(), (vix::pdf::TPDFRect{6, 836, 589, 6}));
}

TEST_F(PDFReportLayout, AColumnWiderThanThePageStaysAloneOnItsPage) {
  auto report = Make(10, 4);
  report->Widths = {100, 700, 100, 100};
  Run(*report, true);
  using S = GridReport::Seen;
  EXPECT_EQ(report->seen, (std::vector<S>{{0, 0, 0, 0, 0, 9}, {1, 0, 1, 1, 0, 9}, {2, 0, 2, 3, 0, 9}}));
  EXPECT_EQ(report->lefts, (std::vector<int>{6, 6, 6}));
}

TEST_F(PDFReportLayout, PaperGrowthAndMarginsInside) {
  values.GrowHeight = true;
  auto tall = Make(200, 1);
  Run(*tall, true);
  ASSERT_EQ(tall->DocPages().size(), 1u);
  EXPECT_NE(tall->SaveToBytes().indexOf("/MediaBox [0 0 595 1822]"), -1);
  EXPECT_EQ(tall->seen.front().lastRow, 199);

  values.GrowHeight = false;
  values.GrowWidth = true;
  auto wide = Make(20, 10);
  Run(*wide, true);
  ASSERT_EQ(wide->DocPages().size(), 1u);
  EXPECT_EQ(wide->DocPages()[0]->Width(), 1021);
  EXPECT_EQ(wide->seen.front().lastCol, 9);

  // 20 mm margins (57 points) outside, only the non-printable area inside.
  values.GrowWidth = false;
  values.PageMargins = {20, 20, 20, 20};
  auto inside = Make(200, 10);
  Run(*inside, true);
  const TPageInfo& topLeft = *inside->Pages[0][0];
  EXPECT_EQ(topLeft.Table.Left, 57);
  EXPECT_EQ(topLeft.Header.Top, 842 - 57);
  EXPECT_EQ(inside->Pages[1][0]->Table.Left, 6);
  EXPECT_EQ(inside->Pages[0][1]->Header.Top, 842 - 6);
  EXPECT_EQ(inside->Pages[0][1]->Table.Left, 57);

  values.MarginsOutsideOnly = false;
  auto everywhere = Make(200, 10);
  Run(*everywhere, true);
  EXPECT_EQ(everywhere->Pages[1][0]->Table.Left, 57);
  EXPECT_EQ(everywhere->Pages[0][1]->Header.Top, 842 - 57);
}

TEST_F(PDFReportLayout, NoRowsOrNoColumnsGiveOnePageWithItsFooter) {
  for (auto [n, c] : {std::pair{0, 3}, std::pair{5, 0}}) {
    auto report = Make(n, c);
    Run(*report, false);
    EXPECT_TRUE(report->seen.empty());
    ASSERT_EQ(report->DocPages().size(), 1u);
    const auto texts = TextsOf(report->DocPages()[0]->ContentBytes());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts.back().text, report->FooterText(QStringLiteral("Leht 1")));
  }
}

TEST_F(PDFReportLayout, CancelWhileFittingDrawsNoFooter) {
  auto report = Make(200, 10);
  report->cancelAfter = 7;  // during the second column band
  Run(*report, true);
  EXPECT_EQ(report->seen.size(), 3u);
  const QByteArray leht = report->FooterText(QStringLiteral("Leht 1"));
  for (const auto& page : report->DocPages())
    for (const Shown& s : TextsOf(page->ContentBytes())) EXPECT_NE(s.text, leht);
}

TEST_F(PDFReportLayout, SeventyThousandRowsEachOnExactlyOnePage) {
  auto report = Make(70000, 1);
  report->drawTexts = false;
  Run(*report, false);
  const std::int32_t perPage = (842 - 7) / 9;
  ASSERT_EQ(report->seen.size(), size_t((70000 + perPage - 1) / perPage));
  std::int32_t next = 0;
  for (const auto& s : report->seen) {
    ASSERT_EQ(s.firstRow, next);
    next = s.lastRow + 1;
  }
  EXPECT_EQ(next, 70000);
  EXPECT_EQ(report->DocPages().size(), report->seen.size());
  const QString last = QStringLiteral("Leht %1").arg(report->seen.size());
  EXPECT_EQ(TextsOf(report->DocPages().back()->ContentBytes()).back().text, report->FooterText(last));
}

// Row numbers in column 0, centred, as wide as the widest number + 3.
class NumberedReport : public GridReport {
 public:
  using GridReport::GridReport;
  void Execute(TQueryData& data) override {
    TPDFReport::Execute(data);
    RowCount = N;
    numberWidth = RowNumberColumn(setup);
    SetColumnCount(RowNumbers ? 2 : 1);
    RunPages([this](TPageInfo& page) {
      if (RowNumbers) DrawRowNumbers(page, setup);
    });
  }
  int InitColumnData(std::int32_t column, TPageInfo&) override { return column == 0 && RowNumbers ? numberWidth : 100; }
  TColumnSetup setup;
  int numberWidth = 0;
};

TEST_F(PDFReportLayout, RowNumbersInTheirOwnCentredColumn) {
  NumberedReport report(Definition(kRowNumbers));
  report.N = 120;
  Run(report, false);
  ASSERT_TRUE(report.RowNumbers);
  const int widest = report.Font->TextWidth(QStringLiteral("120"), 8);
  EXPECT_EQ(report.numberWidth, widest + 3);
  EXPECT_EQ(report.setup.Align, 2);
  ASSERT_EQ(report.setup.Cells.size(), 120u);
  EXPECT_EQ(report.setup.Cells[119].Text, QStringLiteral("120"));
  EXPECT_EQ(report.Columns[0].Width, widest + 3);
  const auto texts = TextsOf(report.DocPages()[0]->ContentBytes());
  const int centre = int(vix::pdf::RoundEven((widest + 3) / 2.0));
  const int w1 = report.Font->TextWidth(QStringLiteral("1"), 8);
  EXPECT_EQ(texts[0].x, centre - w1 / 2);

  NumberedReport plain(Definition());
  plain.N = 5;
  Run(plain, false);
  EXPECT_FALSE(plain.RowNumbers);
  EXPECT_TRUE(plain.PrintTimestamp);
}

// Each anchor pair against the point TextOut gets.
class AnchorReport : public GridReport {
 public:
  using GridReport::GridReport;
};

TEST_F(PDFReportLayout, CellTextAnchors) {
  struct Case {
    std::uint8_t h, v;
    int x, y;  // where the text starts: left end and baseline
  };
  AnchorReport report(Definition());
  Run(report, false);
  const int w = report.Font->TextWidth(QStringLiteral("Abc"), 8);
  // A cell at x 100, top 500, 41 wide and 9 high; font size 8.
  const Case cases[] = {
      {0, 0, 101, 501 - 8}, {1, 0, 141 - w, 501 - 8}, {2, 0, 120 - w / 2, 501 - 8}, {0, 1, 101, 492},
      {1, 1, 141 - w, 492}, {2, 1, 120 - w / 2, 492}, {0, 2, 101, 496 - 4},         {2, 2, 120 - w / 2, 496 - 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.h) << "/" << int(c.v));
    auto page = report.TPDFDocument::Pages()->AddPage();
    TPageInfo info;
    info.AttachPage(page);
    page->BeginText();
    page->SetFont(report.Font, 8);
    report.DrawCellText(info, 100, 500, 41, 9, QStringLiteral("Abc"), c.h, c.v);
    const auto texts = TextsOf(page->ContentBytes());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].x, c.x);
    EXPECT_EQ(texts[0].y, c.y);
  }
  // x + width / 2 halves to even: 100 + 41 / 2 = 120.5 -> 120; 101 + 41 / 2 = 121.5 -> 122.
  auto page = report.TPDFDocument::Pages()->AddPage();
  TPageInfo info;
  info.AttachPage(page);
  page->BeginText();
  page->SetFont(report.Font, 8);
  report.DrawCellText(info, 101, 500, 41, 9, QStringLiteral("Abc"), 2, 1);
  EXPECT_EQ(TextsOf(page->ContentBytes())[0].x, 122 - w / 2);
}

// Tables of given heights (rows of 9 points, header 20, footer 10 unless zero).
class TablesReport : public GridReport {
 public:
  using GridReport::GridReport;
  struct Table {
    std::int32_t rows;
    int header = 20, footer = 10;
  };
  void Execute(TQueryData& data) override {
    TPDFReport::Execute(data);
    RunTables(int(tables.size()), newPage, [this](int t, TPageInfo& page) {
      parts.push_back(
          {t, page.RowBand, page.FirstRow, page.LastRow, page.Header.Top, page.Table.Top, page.Table.Bottom});
      bandOf.push_back(lastRowBand(t, page));
    });
  }
  void GetSubreportDimensions(int t, TTableLayout& layout) override {
    TPDFReport::GetSubreportDimensions(t, layout);
    const Table& table = tables[size_t(t)];
    layout.Bands.Top = table.header;
    layout.Bands.Bottom = table.footer;
    layout.RowCount = table.rows;
    layout.Height = table.rows * layout.RowHeight;
    layout.ColCount = 2;
    layout.Width = 201;
  }
  // The report page (row band of column band 0) on which the part lies.
  std::int32_t lastRowBand(int, TPageInfo& page) {
    for (size_t r = 0; r < Pages[0].size(); ++r)
      if (Pages[0][r] && Pages[0][r]->Page == page.Page) return std::int32_t(r);
    return -1;
  }
  struct Part {
    int table;
    std::int32_t rowBand, firstRow, lastRow;
    int headerTop, tableTop, tableBottom;
    bool operator==(const Part&) const = default;
  };
  std::vector<Table> tables;
  bool newPage = false;
  std::vector<Part> parts;
  std::vector<std::int32_t> bandOf;
};

TEST_F(PDFReportLayout, RunTablesStartsContinuesAndSpacesTables) {
  // A page without a window: rows area 842 - 9 + 1 = 834 points.
  {
    SCOPED_TRACE("the second table fits a fresh page but not the rest");
    TablesReport report(Definition());
    report.tables = {{50}, {60}};  // 480 points, then 570 points
    Run(report, false);
    ASSERT_EQ(report.parts.size(), 2u);
    EXPECT_EQ(report.bandOf, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(report.parts[1].headerTop, 842);
    EXPECT_EQ(report.parts[1].lastRow, 59);
  }
  {
    SCOPED_TRACE("the next table starts 15 below the previous footer band");
    TablesReport report(Definition());
    report.tables = {{10}, {10}};
    Run(report, false);
    ASSERT_EQ(report.parts.size(), 2u);
    EXPECT_EQ(report.bandOf, (std::vector<std::int32_t>{0, 0}));
    // Table 0: header 842..822, rows from 821 (+1 row for the ending page), footer below.
    const int footerBottom = 842 - (20 + 90 + 10) - 1;
    EXPECT_EQ(report.parts[1].headerTop, footerBottom - 15);
    EXPECT_EQ(report.parts[1].tableTop, footerBottom - 15 - 21);
  }
  {
    SCOPED_TRACE("a table taller than a page continues on the current page");
    TablesReport report(Definition());
    // 100 points used, then 150 rows (1380 points): two pages either way.
    report.tables = {{8}, {150}};
    Run(report, false);
    std::vector<std::int32_t> bands(report.bandOf);
    EXPECT_EQ(bands, (std::vector<std::int32_t>{0, 0, 1}));
    std::int32_t next = 0;
    for (size_t k = 1; k < report.parts.size(); ++k) {
      EXPECT_EQ(report.parts[k].firstRow, next);
      next = report.parts[k].lastRow + 1;
    }
    EXPECT_EQ(next, 150);
    EXPECT_EQ(report.parts[2].headerTop, 842) << "no header band on a continuation page";
  }
  {
    SCOPED_TRACE("a table over several pages keeps every row, each part within its page");
    // 834 points of rows a page hold 92 rows, 6 points to spare; the first page's header
    // leaves room for 90.
    TablesReport report(Definition());
    report.tables = {{400}};
    Run(report, false);
    std::int32_t next = 0;
    for (const auto& part : report.parts) {
      EXPECT_EQ(part.firstRow, next);
      EXPECT_LE((part.lastRow - part.firstRow + 1) * 9, part.tableTop - part.tableBottom + 1) << part.firstRow;
      next = part.lastRow + 1;
    }
    EXPECT_EQ(next, 400);
    EXPECT_EQ(report.parts.size(), 5u);
  }
  {
    SCOPED_TRACE("each table on a page of its own");
    TablesReport report(Definition());
    report.tables = {{3}, {3}, {0}, {3}};
    report.newPage = true;
    Run(report, false);
    EXPECT_EQ(report.bandOf, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(report.DocPages().size(), 3u);
    for (const auto& page : report.DocPages())
      EXPECT_EQ(TextsOf(page->ContentBytes()).size(), 2u) << "a footer on every page";
  }
  {
    SCOPED_TRACE("EnlargeHeight with one table: one tall page");
    values.GrowHeight = true;
    TablesReport report(Definition());
    report.tables = {{200}};
    Run(report, true);
    EXPECT_EQ(report.DocPages().size(), 1u);
    EXPECT_EQ(report.parts.size(), 1u);
    EXPECT_EQ(report.parts[0].lastRow, 199);
    EXPECT_GE(report.DocPages()[0]->Height(), 200 * 9 + 30);
  }
  {
    SCOPED_TRACE("EnlargeHeight is dropped for several tables on shared pages");
    TablesReport report(Definition());
    report.tables = {{100}, {100}};
    Run(report, true);
    EXPECT_FALSE(report.EnlargeHeight);
    EXPECT_GT(report.DocPages().size(), 1u);
  }
}

TEST_F(PDFReportLayout, RunTablesCancelledBeforeATableDrawsNoFooter) {
  TablesReport report(Definition());
  report.tables = {{10}, {10}};
  progress.SetCancelled(true);
  Run(report, false);
  EXPECT_TRUE(report.parts.empty());
  for (const auto& page : report.DocPages()) EXPECT_TRUE(TextsOf(page->ContentBytes()).empty());
}

// The generic engine over the grid report: a cancelled layout writes and opens nothing; a
// report that lays out nothing (no page, as one that finds no table to print) tells so and
// writes and opens nothing.
struct Output : IReportOutput {
  QString folder;
  QStringList opened, messages;
  QString OutputFileName(const QString& e) override { return QDir(folder).filePath("r." + e); }
  void AddTempFile(const QString&) override {}
  QString ViewerPath(const QString&) override { return {}; }
  void OpenReportFile(const QString& f, const QString&) override { opened << f; }
  void ShowMessage(const QString& text) override { messages << text; }
};

class BlankReport : public TPDFReport {
 public:
  using TPDFReport::TPDFReport;
  int InitColumnData(std::int32_t, TPageInfo&) override { return 0; }
};

class GridEngine : public TGenericPDFReportEngine {
 public:
  GridEngine() : TGenericPDFReportEngine(nullptr, nullptr) {}
  std::unique_ptr<IPDFReport> CreateReport(const std::shared_ptr<TBOReport>& report) override {
    if (blank) return std::make_unique<BlankReport>(report);
    auto grid = std::make_unique<GridReport>(report);
    grid->N = 200;
    grid->C = 10;
    grid->cancelAfter = cancelAfter;
    return grid;
  }
  int cancelAfter = -1;
  bool blank = false;
};

TEST_F(PDFReportLayout, TheEngineSavesAndOpensOnlyAnUncancelledRunWithPages) {
  QTemporaryDir dir;
  const QString file = QDir(dir.path()).filePath("r.pdf");
  const struct {
    const char* name;
    int cancelAfter;
    bool blank, written;
    QStringList messages;
  } cases[] = {
      {"a whole run", -1, false, true, {}},
      {"a cancelled run", 7, false, false, {}},
      {"a run without a page",
       -1,
       true,
       false,
       {QStringLiteral("Aruandes ei ole andmeid: valitud parameetritele vastavaid ridu ei leitud.")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(file);
    Output output;
    output.folder = dir.path();
    GridEngine engine;
    engine.cancelAfter = c.cancelAfter;
    engine.blank = c.blank;
    engine.SetOutput(&output);
    vix::opf::TLogProgress log;
    data.Progress = &log;
    engine.Run(Definition(), data);
    EXPECT_EQ(QFile::exists(file), c.written);
    EXPECT_EQ(output.opened, c.written ? QStringList({file}) : QStringList());
    EXPECT_EQ(output.messages, c.messages);
    EXPECT_EQ(log.Steps(), 1);
  }
  EXPECT_EQ(GridEngine().DefaultParamWndClass(), QStringLiteral("FBaseDlgRepPDF.TFBaseDlgRepPDFWnd"));
}

// Review only: with QOR_RENDER_DIR set, a table of 200 rows and 10 columns over two column
// bands with the PDF window's defaults is written there as report-table.pdf
// (scripts/render-report).
TEST_F(PDFReportLayout, RenderForReview) {
  const QString folder = qEnvironmentVariable("QOR_RENDER_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "QOR_RENDER_DIR is not set";
  auto report = Make(200, 10);
  Run(*report, true);
  report->SaveToFile(QDir(folder).filePath(QStringLiteral("report-table.pdf")));
}

}  // namespace
}  // namespace vix::rep
