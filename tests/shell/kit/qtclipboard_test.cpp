// The system clipboard behind the shell routines: a framed stream written and read back.
#include "shell/kit/qtclipboard.h"

#include <QBuffer>

#include "lib/exception.h"
#include "opf/boexport.h"
#include "shell/shellfixture.h"
#include "support/expect_throw.h"

namespace qor {
namespace {

class TBytesExporter : public vix::opf::IExporter {
 public:
  void ExportToFile(const QString&) override {}
  void ExportToStream(QIODevice& stream) override { stream.write(QByteArray::fromHex("0a0b0c")); }
  int GetCount() const override { return 1; }
};

class QtClipboardTest : public test::WindowTest {};

TEST_F(QtClipboardTest, StreamRoundTripAndText) {
  TQtClipboard clipboard;
  clipboard.SetText(QStringLiteral("muu"));
  EXPECT_THROW_MSG(ReadClipboardStream(clipboard, kClipboardMonthFormat, [](QIODevice&) {}), vix::Exception,
                   "No data on clipboard in expected format");
  TBytesExporter exporter;
  WriteClipboardStream(exporter, clipboard, kClipboardMonthFormat);
  EXPECT_EQ(clipboard.Data(kClipboardMonthFormat), QByteArray::fromHex("070000000a0b0c"));
  QByteArray read;
  ReadClipboardStream(clipboard, kClipboardMonthFormat, [&](QIODevice& s) { read = s.readAll(); });
  EXPECT_EQ(read, QByteArray::fromHex("0a0b0c"));
  EXPECT_FALSE(clipboard.HasFormat(kClipboardDayFormat));
}

}  // namespace
}  // namespace qor
