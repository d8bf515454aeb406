/*
 * Converts a header's state to and from the list of its visible columns, and that list to and from
 * bytes. Writing goes through VisibleColumns; reading parses the whole layout before
 * ApplyVisibleColumns touches the header, so a short stream leaves the header as it was. Positions
 * stay a permutation because they change only in MoveColumn.
 */
#include "views/lists/vtcolumnlayout.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>

#include "lib/exception.h"

namespace qor {

namespace {

constexpr std::uint32_t kMagic = 0x44435456;  // "VTCD" read as a little-endian word
constexpr std::uint32_t kFormat = 1;

void writeBytes(QIODevice& stream, const QByteArray& bytes) {
  if (stream.write(bytes) != bytes.size()) throw vix::Exception(QStringLiteral("Stream write error"));
}

QByteArray readBytes(QIODevice& stream, qint64 size) {
  const QByteArray bytes = stream.read(size);
  if (bytes.size() != size) throw vix::Exception(QStringLiteral("Stream read error"));
  return bytes;
}

std::uint32_t word(const QByteArray& bytes) { return qFromLittleEndian<std::uint32_t>(bytes.constData()); }

}  // namespace

std::vector<TVTVisibleColumn> VisibleColumns(const TVTHeaderState& header) {
  // Placing each column at its position sorts them in one pass; a position outside the header is
  // ignored.
  std::vector<const TVTColumnState*> byPosition(header.size(), nullptr);
  for (const TVTColumnState& c : header)
    if (c.Position >= 0 && c.Position < static_cast<int>(header.size())) byPosition[c.Position] = &c;
  std::vector<TVTVisibleColumn> out;
  for (const TVTColumnState* c : byPosition)
    if (c && c->Visible) out.push_back({c->Tag, c->Width});
  return out;
}

void MoveColumn(TVTHeaderState& header, int index, int position) {
  // Moving the column at 0 to 2 among four: those at 1 and 2 step down to 0 and 1, the one at 3
  // stays, and the moved one takes 2.
  const int from = header[index].Position;
  for (TVTColumnState& c : header) {
    if (from < position && c.Position > from && c.Position <= position) --c.Position;
    if (position < from && c.Position >= position && c.Position < from) ++c.Position;
  }
  header[index].Position = position;
}

void ApplyVisibleColumns(TVTHeaderState& header, const std::vector<TVTVisibleColumn>& columns) {
  for (TVTColumnState& c : header) c.Visible = false;
  int position = 0;
  for (const TVTVisibleColumn& v : columns) {
    const auto it = std::find_if(header.begin(), header.end(), [&](const TVTColumnState& c) { return c.Tag == v.Tag; });
    // A skipped tag uses up no position, so the columns after it close the gap.
    if (it == header.end()) continue;
    it->Width = v.Width;
    it->Visible = true;
    // The cap takes effect only when repeated tags push `position` past the last column.
    MoveColumn(header, static_cast<int>(it - header.begin()), std::min(position, static_cast<int>(header.size()) - 1));
    ++position;
  }
}

void WriteColumnLayout(const TVTHeaderState& header, QIODevice& stream) {
  std::vector<TVTVisibleColumn> columns;
  if (header.size() > 1)
    for (const TVTVisibleColumn& c : VisibleColumns(header))
      if (c.Width != 0) columns.push_back(c);
  const auto n = static_cast<std::uint32_t>(columns.size());
  // For two columns: the magic at 0, 2 * 256 + 1 = 513 at 4, tags at 8 and 9, widths at 10 and 12,
  // 14 bytes in all.
  QByteArray bytes(static_cast<qsizetype>(8 + 3 * n), Qt::Uninitialized);
  qToLittleEndian(kMagic, bytes.data());
  qToLittleEndian<std::uint32_t>(n * 256 + kFormat, bytes.data() + 4);
  for (std::uint32_t i = 0; i < n; ++i) {
    bytes[8 + i] = static_cast<char>(static_cast<std::uint8_t>(columns[i].Tag));
    qToLittleEndian(static_cast<std::uint16_t>(columns[i].Width), bytes.data() + 8 + n + 2 * i);
  }
  writeBytes(stream, bytes);
}

void ReadColumnLayout(TVTHeaderState& header, QIODevice& stream) {
  if (word(readBytes(stream, 4)) != kMagic) throw vix::Exception(QStringLiteral("Unexpected stream type"));
  const std::uint32_t head = word(readBytes(stream, 4));
  if ((head & 0xFF) != kFormat)
    throw vix::Exception(QStringLiteral("Dont know how to read stream format ") + QString::number(head & 0xFF));
  const std::uint32_t n = head >> 8;
  // Applying an empty list would hide every column, so an empty layout has to return here.
  if (n == 0) return;
  const QByteArray tags = readBytes(stream, n);
  const QByteArray widths = readBytes(stream, 2 * qint64(n));
  std::vector<TVTVisibleColumn> columns(n);
  // Tags are read as signed and widths as unsigned: a byte of 0xFF is tag -1, two of them are
  // width 65535.
  for (std::uint32_t i = 0; i < n; ++i)
    columns[i] = {static_cast<std::int8_t>(tags[i]), qFromLittleEndian<std::uint16_t>(widths.constData() + 2 * i)};
  ApplyVisibleColumns(header, columns);
}

}  // namespace qor
