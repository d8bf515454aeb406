/*
 * Checks finished PDF files by searching their bytes instead of parsing them, so it relies on the
 * exact layout of the writer, such as its line breaks and "/Length" opening a stream dictionary.
 * CheckStructure goes from the end of the file to the cross-reference table, then through the
 * objects and streams, and answers the first problem it meets. The readers look up single objects
 * by number and unpack their streams. Tests run the structure check first, since the lookup by
 * marker depends on numbers without gaps. Two more helpers find and run outside programs.
 */
#include "pdfcheck.h"

#include <zlib.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

namespace vix::pdf::test {

namespace {

// Finds the header at the start of a line. "1 0 obj" is also the tail of "11 0 obj", so a hit
// counts only at offset 0 or after a line feed. Answers -1 when there is none.
qsizetype objectStart(const QByteArray& pdf, int number) {
  const QByteArray head = QByteArray::number(number) + " 0 obj";
  qsizetype at = 0;
  while ((at = pdf.indexOf(head, at)) >= 0) {
    if (at == 0 || pdf[at - 1] == '\n') return at;
    at += head.size();
  }
  return -1;
}

// Unpacks a whole zlib stream. Data that is damaged or cut short gives an empty result, not the
// part read so far, because the loop then ends with a code other than Z_STREAM_END.
QByteArray inflate(const QByteArray& data) {
  QByteArray out;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return {};
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  z.avail_in = uInt(data.size());
  char buf[65536];
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    // This is the function of zlib: the call has two arguments, and the type of z brings the
    // global name into the lookup.
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(buf, qsizetype(sizeof buf - z.avail_out));
  }
  inflateEnd(&z);
  return rc == Z_STREAM_END ? out : QByteArray();
}

}  // namespace

QString CheckStructure(const QByteArray& pdf) {
  if (!pdf.startsWith("%PDF-1.5\r%\x80\xA9\xF7\r\n")) return QStringLiteral("bad header");
  if (!pdf.endsWith("%%EOF")) return QStringLiteral("no %%EOF at the end");
  const qsizetype sx = pdf.lastIndexOf("startxref\r\n");
  if (sx < 0) return QStringLiteral("no startxref");
  // Skips the 11 bytes of "startxref" with its line break and leaves out the last 7, a line break
  // and "%%EOF", so the number remains.
  const qsizetype xref = pdf.mid(sx + 11, pdf.size() - sx - 11 - 7).trimmed().toLongLong();
  if (pdf.mid(xref, 6) != "xref\r\n") return QStringLiteral("startxref does not point at xref");
  const QList<QByteArray> head = pdf.mid(xref + 6, 40).split('\r').first().split(' ');
  if (head.size() != 2 || head[0] != "0") return QStringLiteral("bad subsection header");
  const int count = head[1].toInt();
  qsizetype entries = pdf.indexOf('\n', xref + 6) + 1;
  if (pdf.mid(entries, 20) != "0000000000 65535 f\r\n") return QStringLiteral("bad free entry");
  for (int n = 1; n < count; ++n) {
    // Entries are exactly 20 bytes long, line break included, so entry n starts n * 20 bytes after
    // the free entry 0.
    const QByteArray entry = pdf.mid(entries + qsizetype(n) * 20, 20);
    if (entry.size() != 20 || !entry.endsWith(" 00000 n\r\n")) return QStringLiteral("bad entry %1").arg(n);
    const qsizetype offset = entry.left(10).toLongLong();
    const QByteArray expect = QByteArray::number(n) + " 0 obj";
    // The line feed before the header rules out an offset that points into a longer number, such
    // as the second digit of "11 0 obj".
    if (pdf.mid(offset, expect.size()) != expect || (offset > 0 && pdf[offset - 1] != '\n'))
      return QStringLiteral("entry %1 points at offset %2, not at its object").arg(n).arg(offset);
  }
  const qsizetype trailer = entries + qsizetype(count) * 20;
  if (pdf.mid(trailer, 9) != "trailer\r\n") return QStringLiteral("no trailer after the entries");
  if (!pdf.mid(trailer).contains("/Size " + QByteArray::number(count) + "\r\n")) return QStringLiteral("bad /Size");
  // Every object in the file is in the table, and every stream has its length.
  static const QRegularExpression objLine(QStringLiteral("(?:^|\\n)(\\d+) 0 obj"));
  // Latin-1 turns each byte into one character, so binary stream data passes through without loss.
  const QString latin = QString::fromLatin1(pdf);
  int objects = 0;
  for (auto it = objLine.globalMatch(latin); it.hasNext();) {
    const int n = it.next().captured(1).toInt();
    if (n <= 0 || n >= count) return QStringLiteral("object %1 is outside the table").arg(n);
    ++objects;
  }
  // Each entry has been shown to point at its own object, so an equal count means no object is
  // missing from the table or written twice.
  if (objects != count - 1) return QStringLiteral("%1 objects for %2 entries").arg(objects).arg(count - 1);
  qsizetype at = 0;
  while ((at = pdf.indexOf(">>\r\nstream\r\n", at)) >= 0) {
    const qsizetype dict = pdf.lastIndexOf("<< /Length ", at);
    const qsizetype length = pdf.mid(dict + 11, 12).split(' ').first().split('\r').first().toLongLong();
    // 12 is the length of the marker searched for, so data is the first byte of the stream.
    const qsizetype data = at + 12;
    if (pdf.mid(data + length, 11) != "endstream\r\n")
      return QStringLiteral("stream at %1: /Length %2 does not end at endstream").arg(data).arg(length);
    // Goes on behind the data, so bytes inside a stream are not taken for the start of another
    // one.
    at = data + length;
  }
  return {};
}

// Ends at the first "endobj" after the header; the 6 keeps that word in the result. A number that
// isn't in the file gives an empty text.
QByteArray ObjectText(const QByteArray& pdf, int number) {
  const qsizetype at = objectStart(pdf, number);
  if (at < 0) return {};
  const qsizetype end = pdf.indexOf("endobj", at);
  return pdf.mid(at, end + 6 - at);
}

QByteArray StreamData(const QByteArray& pdf, int number) {
  const QByteArray text = ObjectText(pdf, number);
  const qsizetype start = text.indexOf(">>\r\nstream\r\n");
  if (start < 0) return {};
  const qsizetype length =
      text.mid(text.indexOf("/Length ") + 8, 12).split(' ').first().split('\r').first().toLongLong();
  const QByteArray raw = text.mid(start + 12, length);
  return text.contains("/FlateDecode") ? inflate(raw) : raw;
}

// Counts up from 1 and stops at the first number without an object, so an object behind a gap
// would not be found. The marker may span the header line, as in "obj\r\n[".
int FindObject(const QByteArray& pdf, const QByteArray& marker) {
  for (int n = 1;; ++n) {
    const QByteArray text = ObjectText(pdf, n);
    if (text.isEmpty()) return 0;
    if (text.contains(marker)) return n;
  }
}

bool HaveTool(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

// Error output is merged into the normal output. The answer is also -1 when the program crashes or
// runs longer than 60 seconds, and in the second case output is left untouched.
int RunTool(const QString& program, const QStringList& args, QByteArray* output) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  if (!p.waitForFinished(60000)) return -1;
  if (output) *output = p.readAll();
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace vix::pdf::test
