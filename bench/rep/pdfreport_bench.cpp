// The table-layout report's own cost: a 10 000-row x 8-column table (about 110 A4 pages, one
// font subset) laid out by TPDFReport::RunPages with grid and texts, against the same cells,
// lines and footers drawn straight onto the writer's pages; and 500 tables of 10 rows
// through RunTables against the same tables stacked by hand. Each document is written to
// memory. Counters: pages.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <map>

#include "opf/guid.h"
#include "pdf/page.h"
#include "rep/pdfreport.h"
#include "rep/querydata.h"
#include "rep/reportbo.h"
#include "support/size.h"

namespace {

using namespace vix::pdf;
using vix::rep::TPageInfo;
using vix::rep::TPDFReport;

const int kRows = qor::bench::Sized(10000, 200);
const int kTables = qor::bench::Sized(500, 10);
constexpr int kCols = 8, kColWidth = 64, kTableRows = 10;
constexpr int kFontSize = 8, kRowHeight = kFontSize + 1;

// The cells' texts by column and row, shared by both sides.
const std::vector<std::vector<QString>>& Cells(int rows) {
  static std::map<int, std::vector<std::vector<QString>>> cache;
  auto& cells = cache[rows];
  if (cells.empty()) {
    cells.assign(kCols, std::vector<QString>(size_t(rows)));
    for (int c = 0; c < kCols; ++c)
      for (int r = 0; r < rows; ++r) cells[size_t(c)][size_t(r)] = QStringLiteral("%1:%2").arg(r + 1).arg(7 + c);
  }
  return cells;
}

QDateTime Fixed() { return QDateTime(QDate(2024, 3, 1), QTime(12, 0)); }

// A definition of no program (settings class 36).
class Report : public vix::rep::TBOReport {
 protected:
  vix::opf::TGUID ReportSetupClassGUID() const override { return vix::opf::BOClassGUID(36); }
};

std::shared_ptr<vix::rep::TBOReport> Definition() {
  auto r = std::make_shared<Report>();
  r->SetSetupData("[report]\nname=Tabel\nengine=rePDF\n");
  return r;
}

// Grid and texts of each page, as a report draws them.
class TableReport : public TPDFReport {
 public:
  using TPDFReport::TPDFReport;
  int InitColumnData(std::int32_t, TPageInfo&) override { return kColWidth; }
  void Draw(TPageInfo& page, const std::vector<std::vector<QString>>& cells) {
    DrawGrid(page);
    for (std::int32_t c = page.FirstCol; c <= page.LastCol; ++c) DrawColumnTexts(page, c, 0, cells[size_t(c)]);
  }
};

// Runs a report of class R `run` lays out, writes it to memory and counts its pages.
template <class R, class Run>
void BenchReport(benchmark::State& state, Run run) {
  int pages = 0;
  for (auto _ : state) {
    R report(Definition());
    report.SetClock(Fixed);
    vix::rep::TQueryData data;
    report.Execute(data);
    run(report);
    benchmark::DoNotOptimize(report.SaveToBytes());
    pages = report.TPDFDocument::Pages()->Count();
  }
  state.counters["pages"] = pages;
}

void BM_RunPagesTable(benchmark::State& state) {
  const auto& cells = Cells(kRows);
  BenchReport<TableReport>(state, [&](TableReport& report) {
    report.RowCount = kRows;
    report.SetColumnCount(kCols);
    report.RunPages([&](TPageInfo& page) { report.Draw(page, cells); });
  });
}
BENCHMARK(BM_RunPagesTable)->Unit(benchmark::kMillisecond);

// The footer of a page as the report draws it.
void Footer(TPDFPageObject& page, int number) {
  page.BeginText();
  page.SetFont(QStringLiteral("Arial"), 0, 8);
  page.SetTextPosition(0, 0, -1);
  page.TextOut(Fixed().toString(QStringLiteral("dd.MM.yyyy H:mm")), 3, 1, haLeft, vaBaseline);
  page.TextOut(QStringLiteral("Leht %1").arg(number), 590, 1, haRight, vaBaseline);
  page.EndText();
}

// Rows first..last of a table at `top` on a page: grid, then each column's texts.
void DrawRows(TPDFPageObject& page, const IPDFFontHandle& font, const std::vector<std::vector<QString>>& cells, int top,
              int first, int last) {
  const int rows = last - first + 1, bottom = top - rows * kRowHeight, right = kCols * (kColWidth + 1) - 1;
  page.SetLineWidth(1);
  for (int c = 0; c < kCols; ++c) page.Line(c * (kColWidth + 1), top, c * (kColWidth + 1), bottom);
  page.Line(right, top, right, bottom);
  for (int k = 0; k <= rows; ++k) page.Line(0, top - k * kRowHeight, right, top - k * kRowHeight);
  page.PaintPath(ppStroke, frNonZero);
  page.BeginText();
  page.SetFont(font, kFontSize);
  for (int c = 0; c < kCols; ++c)
    for (int r = first; r <= last; ++r)
      page.TextOut(cells[size_t(c)][size_t(r)], c * (kColWidth + 1) + 2, top - (r - first) * kRowHeight - 4, haLeft,
                   vaCenter);
  page.EndText();
}

// Draws a document with `draw` (which adds its pages), the footers, writes it to memory and
// counts its pages.
template <class Draw>
void BenchDirect(benchmark::State& state, Draw draw) {
  int pages = 0;
  for (auto _ : state) {
    TPDFDocument doc;
    const IPDFFontHandle font = doc.TrueTypeFont(QStringLiteral("Arial"), 0);
    std::vector<IPDFPage> made;
    draw(doc, font, made);
    for (size_t k = 0; k < made.size(); ++k) Footer(*made[k], int(k) + 1);
    benchmark::DoNotOptimize(doc.SaveToBytes());
    pages = doc.Pages()->Count();
  }
  state.counters["pages"] = pages;
}

void BM_DirectTable(benchmark::State& state) {
  const auto& cells = Cells(kRows);
  BenchDirect(state, [&](TPDFDocument& doc, const IPDFFontHandle& font, std::vector<IPDFPage>& made) {
    const int perPage = (842 - 7) / kRowHeight;
    for (int first = 0; first < kRows; first += perPage) {
      made.push_back(doc.Pages()->AddPage());
      DrawRows(*made.back(), font, cells, 842, first, std::min(first + perPage, kRows) - 1);
    }
  });
}
BENCHMARK(BM_DirectTable)->Unit(benchmark::kMillisecond);

// kTables tables of 10 rows, one under another.
class TablesReport : public TableReport {
 public:
  using TableReport::TableReport;
  void GetSubreportDimensions(int table, vix::rep::TTableLayout& layout) override {
    TPDFReport::GetSubreportDimensions(table, layout);
    layout.RowCount = kTableRows;
    layout.ColCount = kCols;
    layout.Height = kTableRows * layout.RowHeight;
    layout.Width = kCols * (kColWidth + 1);
  }
};

void BM_RunTablesSmall(benchmark::State& state) {
  const auto& cells = Cells(kTableRows);
  BenchReport<TablesReport>(state, [&](TablesReport& report) {
    report.RunTables(kTables, false, [&](int, TPageInfo& page) { report.Draw(page, cells); });
  });
}
BENCHMARK(BM_RunTablesSmall)->Unit(benchmark::kMillisecond);

void BM_DirectTablesSmall(benchmark::State& state) {
  const auto& cells = Cells(kTableRows);
  BenchDirect(state, [&](TPDFDocument& doc, const IPDFFontHandle& font, std::vector<IPDFPage>& made) {
    int top = 0;
    for (int t = 0; t < kTables; ++t) {
      if (made.empty() || top - kTableRows * kRowHeight < 7) {
        made.push_back(doc.Pages()->AddPage());
        top = 842;
      }
      DrawRows(*made.back(), font, cells, top, 0, kTableRows - 1);
      top -= kTableRows * kRowHeight + 1 + 15;
    }
  });
}
BENCHMARK(BM_DirectTablesSmall)->Unit(benchmark::kMillisecond);

}  // namespace
