#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;
namespace vix::opf {
class IExporter;
class TRootBOImporter;
}  // namespace vix::opf

// Business-object streams on the clipboard. A private clipboard format holds one block:
// a 32-bit little-endian total size (these four bytes included) followed by the exporter's
// binary stream; a reader takes exactly the total size from the block's start.
namespace qor {

// The two private formats as fixed MIME types (the same in every running copy).
inline const QString kClipboardDayFormat = QStringLiteral("application/x-plenno-paeva-graafik");  // one day's items
inline const QString kClipboardMonthFormat = QStringLiteral("application/x-plenno-kuu-graafik");  // one row's month

// The clipboard as the shell routines use it; the window library adapts the system
// clipboard (shell/qtclipboard.h), tests hand in a memory one.
class IClipboard {
 public:
  virtual ~IClipboard() = default;
  virtual bool HasFormat(const QString& mime) = 0;
  // The format's bytes; empty when it has none.
  virtual QByteArray Data(const QString& mime) = 0;
  // Replaces the clipboard's content with the bytes under the format.
  virtual void SetData(const QString& mime, const QByteArray& data) = 0;
  virtual void SetText(const QString& text) = 0;
};

// The framed block of what `exporter` writes (size word first); empty when the exporter
// wrote nothing.
QByteArray FrameExporterStream(vix::opf::IExporter& exporter);

// Puts the exporter's framed stream on the clipboard under `format`; an exporter that
// writes nothing leaves the clipboard as it was. The exporter's errors pass on.
void WriteClipboardStream(vix::opf::IExporter& exporter, IClipboard& clipboard, const QString& format);

// Hands the stream of the format's block (positioned after the size word) to `read`.
// Raises vix::Exception "No data on clipboard in expected format" when the clipboard has
// no data in the format, and "Clipboard block of <n> bytes holds a size of <s>" when the
// size word is below 4 or above the block's length. `read`'s errors pass on.
void ReadClipboardStream(IClipboard& clipboard, const QString& format, const std::function<void(QIODevice&)>& read);
// The same with an import manager, which reads the whole stream (TRootBOImporter::Import);
// the caller then takes the imported objects from it.
void ReadClipboardStream(vix::opf::TRootBOImporter& importer, IClipboard& clipboard, const QString& format);

// "x'" + each byte of `stream` from its start as two upper-case hex digits + "'".
QString SqlHexLiteral(QIODevice& stream);
// Puts SqlHexLiteral of the stream on the clipboard as text.
void CopyStreamAsSqlHexLiteral(QIODevice& stream, IClipboard& clipboard);

}  // namespace qor
