#pragma once
#include <QDateTime>
#include <functional>
#include <memory>
#include <vector>

#include "lib/types.h"
#include "pdf/doc.h"
#include "rep/pdfpageinfo.h"

namespace vix::opf {
class IProgressIndicator;
}

// The table-layout PDF report: a PDF document that lays one big table, or a run of tables,
// over a grid of physical pages. Columns that do not fit across a page continue on pages to
// the right (column bands), rows that do not fit down a page on pages below (row bands),
// and every page gets a footer with the print time and "Leht r (c)". A report class says how
// many rows and columns it has, how wide each column is (InitColumnData) and what to draw on
// each page; the base fits columns and rows onto pages, applies the paper, margins,
// non-printable area, font and growth options of the PDF parameter window, and draws grid,
// cell texts, row numbers and footers.
namespace vix::rep {

class TBOReport;
class IReportParamWindow;
struct TQueryData;

// What the PDF engine holds of a report: it builds the document, then writes it.
class IPDFReport {
 public:
  virtual ~IPDFReport() = default;
  // Builds the document from the launch's query data (not kept beyond the report's life).
  virtual void Execute(TQueryData& queryData) = 0;
  // Writes the finished document; vix::pdf::EPDFError when the file cannot be written.
  virtual void SaveToFile(const QString& fileName) = 0;
  // The pages the document holds after Execute (0: the report found nothing to draw).
  virtual int PageCount() const = 0;
};

class TPDFReport : public vix::pdf::TPDFDocument, public IPDFReport {
 public:
  // Column bands, each a list of row bands; an empty cell (nullptr) has no page.
  using TPageArray = std::vector<std::unique_ptr<TPageInfo>>;
  using TBigPaper = std::vector<TPageArray>;
  struct TColumnPos {
    std::int32_t Left = 0;
    int Width = 0;
  };
  using TPageProc = std::function<void(TPageInfo& page)>;
  using TTablePageProc = std::function<void(int table, TPageInfo& page)>;

  // A document without a file, A4 portrait, keeping the definition.
  explicit TPDFReport(std::shared_ptr<TBOReport> definition);
  ~TPDFReport() override;

  // The clock of the footer's print time and of the document's dates (default: the
  // system's local time).
  void SetClock(std::function<QDateTime()> clock);

  // Centred texts 1..RowCount with their widths in the report font; answers the widest + 3.
  virtual int RowNumberColumn(TColumnSetup& setup);
  // The width of a column, called while a page's columns are fitted.
  virtual int InitColumnData(std::int32_t column, TPageInfo& page) = 0;
  // Decides a page's columns (pages of row band 0 measure them, pages below take them from
  // the page above), grows the paper when asked, and decides the rows (pages of column band
  // 0; pages to the right take them from the page to their left). Returns at once, the
  // page half fitted, when the progress reports a cancel before a column.
  virtual void FitPage(TPageInfo& page);
  // Header height 0 and footer height 8, which holds the footer's 8-point line standing a
  // point above the band's bottom clear of the last row; reports reserve room for their
  // captions.
  virtual void InitPageBands(TPageInfo& page);
  // The print time "dd.mm.yyyy h:nn" (with PrintTimestamp) and "Leht r" / "Leht r (c)".
  virtual void DrawPageFooter(TPageInfo& page);
  // RowHeight, Spacing 15 and zeros; ColCount left as found.
  virtual void GetSubreportDimensions(int table, TTableLayout& layout);
  // The fitting of RunTables (see there).
  virtual void FitTablePage(int table, TPageInfo& page);
  // 1. Progress; 2. RowNumbers = "Reanumbrid" is true, PrintTimestamp = "PrintTimestamp"
  // is Null or true; 3. RowCount from the query's rows; 4. with a PDF parameter window its
  // period, growth, font, size, page mode, layout, orientation, paper, non-printable area
  // and margins in points; 5. without one margins and non-printable 0, "Arial" 8, A4;
  // 6. RowHeight = FontSize + 1; 7. producer "Plenno", author the current user's UserName,
  // title and first keyword the report's name. Lays nothing out.
  void Execute(TQueryData& queryData) override;
  void SaveToFile(const QString& fileName) override;
  int PageCount() const override;

  // The page at a grid position: made and initialised on first request (appended to the
  // document in the order of creation).
  TPageInfo& GetPage(std::int32_t colBand, std::int32_t rowBand);
  // Sets ColumnCount and Columns; column 0's Left = the left edge of the printable area.
  void SetColumnCount(std::int32_t count);
  // Drops every record of the grid (the pages stay in the document).
  void ClearPages();
  // The name of the window's employee filter; empty without a window or filter.
  QString FilterName() const;

  // One text in the cell whose left edge is x and top edge y: horizontal 0 left at x + 1,
  // 1 right at x + width, 2 centred; vertical 0 top at y + 1, 1 baseline at y - height + 1,
  // 2 middle at y - height div 2. A text object must be open.
  void DrawCellText(TPageInfo& page, int x, int y, int width, int height, const QString& text, std::uint8_t horizontal,
                    std::uint8_t vertical);
  void DrawGrid(TPageInfo& page);
  // The grid of columns from..to (clipped to the page's) over the page's rows, stroked.
  void DrawGridColumns(TPageInfo& page, std::int32_t from, std::int32_t to);
  // The texts of a column, indexed by the absolute row; empty texts are skipped.
  void DrawColumnTexts(TPageInfo& page, std::int32_t column, std::uint8_t horizontal,
                       const std::vector<QString>& texts);
  void DrawRowNumbers(TPageInfo& page, const TColumnSetup& setup);

  // Lays out one table: column band by column band, each from the top down: GetPage,
  // FitPage, the page procedure; then the footers of every page. A cancel (tested after each
  // page) stops at once without footers. With no rows or no columns one page carrying only
  // its footer is made and the procedure is not called.
  void RunPages(const TPageProc& pageProc);
  // Lays out `count` tables one under another on the pages of column band 0 (continuing on
  // pages below and, for wide tables, on pages to the right), then the footers of every
  // page. A cancel (tested before each table) stops without footers. The procedure gets the
  // table's part of each page as a copy of the page's record. A part holds the whole rows its
  // page has room for, never a row more.
  void RunTables(int count, bool newPagePerTable, const TTablePageProc& tableProc);

  std::shared_ptr<TBOReport> Definition;
  TQueryData* QueryData = nullptr;
  vix::opf::IProgressIndicator* Progress = nullptr;
  TBigPaper Pages;
  std::int32_t RowCount = 0;
  std::int32_t ColumnCount() const { return columnCount_; }
  std::vector<TColumnPos> Columns;
  std::int32_t RowHeight = 0;
  bool EnlargeWidth = false;
  bool EnlargeHeight = false;
  vix::TIntDate PeriodStart = vix::NoDate;
  vix::TIntDate PeriodEnd = vix::NoDate;
  bool RowNumbers = false;
  vix::pdf::IPDFFontHandle Font;
  std::int32_t FontSize = 0;
  vix::pdf::TPDFRect Margins;
  vix::pdf::TPDFRect NonPrintable;
  bool PrintTimestamp = true;

 protected:
  // The PDF parameter window of the run; nullptr without one.
  const IReportParamWindow* Window() const;
  bool Cancelled() const;
  // The printable area's edges where margin and non-printable area meet, in points.
  int LeftEdge() const { return std::max(Margins.Left, NonPrintable.Left); }
  int TopEdge() const { return std::max(Margins.Top, NonPrintable.Top); }
  int RightEdge() const { return std::max(Margins.Right, NonPrintable.Right); }
  int BottomEdge() const { return std::max(Margins.Bottom, NonPrintable.Bottom); }
  void DrawAllFooters();

 private:
  void InitPage(TPageInfo& page);
  bool FitColumns(TPageInfo& page, bool withCancel);
  QDateTime now() const;

  std::int32_t columnCount_ = 0;
  std::function<QDateTime()> clock_;
};

}  // namespace vix::rep
