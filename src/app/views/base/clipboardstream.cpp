/*
 * Wraps an exporter's output in a size-prefixed block for the clipboard, unwraps it for a reader,
 * and turns a stream into an SQL hex literal. Writer and reader must agree on the frame, whose
 * size word counts itself.
 */
#include "views/base/clipboardstream.h"

#include <QBuffer>
#include <QtEndian>

#include "lib/exception.h"
#include "opf/boexport.h"
#include "opf/boimport.h"

namespace qor {

QByteArray FrameExporterStream(vix::opf::IExporter& exporter) {
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  // Keeps room for the size, known only after the export: 10 exported bytes make a block of 14,
  // which starts 0E 00 00 00.
  buffer.write(QByteArray(4, '\0'));
  exporter.ExportToStream(buffer);
  QByteArray block = buffer.data();
  if (block.size() <= 4) return {};
  qToLittleEndian<quint32>(static_cast<quint32>(block.size()), block.data());
  return block;
}

void WriteClipboardStream(vix::opf::IExporter& exporter, IClipboard& clipboard, const QString& format) {
  const QByteArray block = FrameExporterStream(exporter);
  if (!block.isEmpty()) clipboard.SetData(format, block);
}

void ReadClipboardStream(IClipboard& clipboard, const QString& format, const std::function<void(QIODevice&)>& read) {
  if (!clipboard.HasFormat(format)) throw vix::Exception(QStringLiteral("No data on clipboard in expected format"));
  const QByteArray block = clipboard.Data(format);
  // A block too short for the size word counts as size 0, so the check below refuses it.
  const quint32 size = block.size() >= 4 ? qFromLittleEndian<quint32>(block.constData()) : 0;
  if (size < 4 || size > static_cast<quint32>(block.size()))
    throw vix::Exception(QStringLiteral("Clipboard block of %1 bytes holds a size of %2").arg(block.size()).arg(size));
  // Bytes beyond the stated size are cut off, so the reader meets the end where the exporter
  // stopped.
  QByteArray stream = block.left(static_cast<qsizetype>(size));
  QBuffer buffer(&stream);
  buffer.open(QIODevice::ReadOnly);
  buffer.seek(4);
  read(buffer);
}

void ReadClipboardStream(vix::opf::TRootBOImporter& importer, IClipboard& clipboard, const QString& format) {
  ReadClipboardStream(clipboard, format, [&](QIODevice& stream) { importer.Import(stream); });
}

QString SqlHexLiteral(QIODevice& stream) {
  stream.seek(0);
  return QStringLiteral("x'") + QString::fromLatin1(stream.readAll().toHex().toUpper()) + QLatin1Char('\'');
}

void CopyStreamAsSqlHexLiteral(QIODevice& stream, IClipboard& clipboard) { clipboard.SetText(SqlHexLiteral(stream)); }

}  // namespace qor
