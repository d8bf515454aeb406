#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "pdf/page.h"

// The records of the table-layout report (pdfreport.h): where a page of the page grid
// shows its header band, table and footer band and which columns and rows it shows; one
// column's texts; one table's dimensions in a run of tables.
namespace vix::rep {

// One physical page of the page grid. Coordinates are whole points, y growing upward (a
// rectangle's Top is above its Bottom). The three rectangles share Left and Right; the
// header band hangs from Header.Top, the footer band stands on Footer.Bottom, and the table
// lies between them, one point away from a band that is not empty:
//   Header.Bottom = Header.Top - header height; Table.Top = Header.Bottom (- 1 with a header);
//   Footer.Top = Footer.Bottom + footer height; Table.Bottom = Footer.Top (+ 1 with a footer).
// Column and row indexes are inclusive and 32-bit, so tables of any length fit; a cleared
// record holds NoIndex in all six.
struct TPageInfo {
  static constexpr std::int32_t NoIndex = -1;

  vix::pdf::IPDFPage Page;
  vix::pdf::TPDFRect Header, Footer, Table;
  std::int32_t FirstCol = 0, LastCol = 0, FirstRow = 0, LastRow = 0;
  std::int32_t ColBand = 0, RowBand = 0;

  // Keeps Header.Top.
  void SetHeaderHeight(int height);
  // Keeps Footer.Bottom.
  void SetFooterHeight(int height);
  int HeaderHeight() const { return Header.Top - Header.Bottom; }
  int FooterHeight() const { return Footer.Top - Footer.Bottom; }
  // The Left (Right) of all three rectangles.
  void SetLeft(int x);
  void SetRight(int x);
  // Header.Top = the page's height - margin, keeping the header height.
  void SetTopEdge(int margin);
  // Takes the page: Header.Top = its height, both bands empty, Footer.Bottom = 0.
  void AttachPage(vix::pdf::IPDFPage page);
  // Drops the page; the six indexes become NoIndex.
  void Clear();
  // Rows shown (0 for a page without rows).
  std::int32_t RowsShown() const { return LastRow >= FirstRow ? LastRow - FirstRow + 1 : 0; }
};

// One cell's text and its width in the report's font.
struct TCellData {
  QString Text;
  int Width = 0;
};
using TColumnData = std::vector<TCellData>;

// Texts of one column for all rows, with their alignment: 0 left, 1 right, 2 centre.
struct TColumnSetup {
  std::uint8_t Align = 0;
  TColumnData Cells;
};

// One table of a run of tables. Bands.Top is the table's header height and Bands.Bottom its
// footer height (the other two are unused); Height the height of its rows; Spacing the gap
// left after it. Heights and counts are 32-bit.
struct TTableLayout {
  vix::pdf::TPDFRect Bands;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t RowHeight = 0;
  std::int32_t Spacing = 0;
  std::int32_t RowCount = 0;
  std::int32_t ColCount = 0;
  // Header, rows and footer.
  std::int32_t Total() const { return Bands.Top + Height + Bands.Bottom; }
};

}  // namespace vix::rep
