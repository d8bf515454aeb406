#pragma once
#include <QString>
#include <cstdint>
#include <vector>

class QIODevice;

// The column layout of a tree list's header without the header: each column's tag, width,
// position and visibility. The column managers convert their header to and from it, store
// it in their settings ("VTVC", "VTCW") and in the "VTCD" stream (docs/vtcd-stream.md).
namespace qor {

struct TVTColumnState {
  int Tag = 0;       // 0..127 for the managers' columns
  int Width = 0;     // pixels
  int Position = 0;  // 0-based place from the left; the positions of a header are a permutation
  bool Visible = true;
};

// Columns by index (logical order). Positions are kept a permutation of 0..size-1.
using TVTHeaderState = std::vector<TVTColumnState>;

// Tag and width of a visible column, in position order.
struct TVTVisibleColumn {
  int Tag = 0;
  int Width = 0;
  friend bool operator==(const TVTVisibleColumn&, const TVTVisibleColumn&) = default;
};

// The visible columns by position (positions without a visible column are skipped).
std::vector<TVTVisibleColumn> VisibleColumns(const TVTHeaderState& header);

// Hides every column, then for each i the first column whose tag equals columns[i].Tag gets
// that width, is moved to position i (the columns between shift by one) and is shown. Tags
// that no column has are skipped; columns not named stay hidden.
void ApplyVisibleColumns(TVTHeaderState& header, const std::vector<TVTVisibleColumn>& columns);

// Moves column `index` to `position`, shifting the columns between (as a header's move does).
void MoveColumn(TVTHeaderState& header, int index, int position);

// The "VTCD" stream: "VTCD", a 32-bit little-endian word n * 256 + 1 (format 1, n columns),
// n tags of one byte, n widths of 16 bits, all in position order.
//
// Write: with more than one column, the visible columns with a width other than 0 (tags and
// widths truncated to a byte and 16 bits); otherwise n = 0.
void WriteColumnLayout(const TVTHeaderState& header, QIODevice& stream);
// Read: a stream not beginning with "VTCD" throws vix::Exception "Unexpected stream type";
// another format than 1 throws "Dont know how to read stream format <n>"; a stream that
// ends before n tags and widths throws "Stream read error". Nothing changes on an error or
// with n = 0; otherwise ApplyVisibleColumns with the stream's columns.
void ReadColumnLayout(TVTHeaderState& header, QIODevice& stream);

}  // namespace qor
