#include "views/lists/vtcolumnlayout.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include "lib/exception.h"
#include "support/expect_throw.h"

namespace qor {
namespace {

// Five columns by index: tags 0..4; position order 2, 0, 4, 1, 3 with column 4 hidden.
TVTHeaderState header() {
  return {{0, 120, 1, true}, {1, 80, 3, true}, {2, 60, 0, true}, {3, 0, 4, true}, {4, 50, 2, false}};
}

QByteArray written(const TVTHeaderState& h) {
  QBuffer b;
  b.open(QIODevice::WriteOnly);
  WriteColumnLayout(h, b);
  return b.data();
}

void read(TVTHeaderState& h, const QByteArray& bytes) {
  QBuffer b;
  b.setData(bytes);
  b.open(QIODevice::ReadOnly);
  ReadColumnLayout(h, b);
}

// The visible columns by position, the zero-width one left out, as hand-written bytes.
const QByteArray kStream = QByteArray::fromHex(
    "56544344"    // "VTCD"
    "01030000"    // 3 * 256 + 1
    "020001"      // tags by position
    "3c00780050"  // widths 60, 120, 80 ...
    "00");        // ... (little-endian)

TEST(VTCDStream, WritesVisibleColumnsByPositionAndReadsThemBackByteForByte) {
  EXPECT_EQ(written(header()), kStream);

  // Read into a header with the designed layout: the stream's columns come first in its
  // order with its widths; the others are hidden. Written again, the bytes are the same.
  TVTHeaderState h{{0, 10, 0, true}, {1, 10, 1, true}, {2, 10, 2, true}, {3, 10, 3, true}, {4, 10, 4, true}};
  read(h, kStream);
  const std::vector<TVTVisibleColumn> expected{{2, 60}, {0, 120}, {1, 80}};
  EXPECT_EQ(VisibleColumns(h), expected);
  EXPECT_FALSE(h[3].Visible);
  EXPECT_FALSE(h[4].Visible);
  EXPECT_EQ(written(h), kStream);

  // One column or none: no columns written; reading n = 0 leaves the header as it was.
  EXPECT_EQ(written({{0, 100, 0, true}}), QByteArray::fromHex("5654434401000000"));
  EXPECT_EQ(written({}), QByteArray::fromHex("5654434401000000"));
  TVTHeaderState same = header();
  read(same, QByteArray::fromHex("5654434401000000"));
  EXPECT_EQ(VisibleColumns(same), VisibleColumns(header()));
}

TEST(VTCDStream, RefusesForeignNewerAndShortStreamsAndChangesNothing) {
  const struct {
    const char* hex;
    const char* message;
  } cases[] = {
      {"5654434502000000", "Unexpected stream type"},
      {"", "Stream read error"},
      {"5654434402010000", "Dont know how to read stream format 2"},
      {"56544344ff000000", "Dont know how to read stream format 255"},
      {"5654434401020000"
       "0001"
       "3c00",
       "Stream read error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    TVTHeaderState h = header();
    EXPECT_THROW_MSG(read(h, QByteArray::fromHex(c.hex)), vix::Exception, c.message);
    EXPECT_EQ(VisibleColumns(h), VisibleColumns(header()));
  }
}

TEST(VTCDStream, UnknownTagsAreSkipped) {
  TVTHeaderState h = header();
  read(h, QByteArray::fromHex("56544344"
                              "01020000"
                              "0903"
                              "11002200"));
  const std::vector<TVTVisibleColumn> expected{{3, 0x22}};
  EXPECT_EQ(VisibleColumns(h), expected);
  EXPECT_EQ(h[3].Position, 0);
}

}  // namespace
}  // namespace qor
