/*
 * Writes and reads integers and counted strings in a fixed byte order, whatever the host's. All
 * transfers pass through writeRaw and readRaw, which turn a short transfer into EBOError.
 */
#include "opf/binstream.h"

#include <QIODevice>
#include <QtEndian>

#include "opf/errors.h"

namespace vix::opf {

static void writeRaw(QIODevice& s, const char* data, qint64 n) {
  // A length of 0, as for an empty string, is skipped and succeeds.
  if (n > 0 && s.write(data, n) != n) throw EBOError(QStringLiteral("Stream write error"));
}

static void readRaw(QIODevice& s, char* data, qint64 n) {
  if (n > 0 && s.read(data, n) != n) throw EBOError(QStringLiteral("Stream read error"));
}

void writeWord(QIODevice& s, std::uint16_t v) {
  char b[2];
  qToLittleEndian(v, b);
  writeRaw(s, b, 2);
}

void writeInt32(QIODevice& s, std::int32_t v) {
  char b[4];
  qToLittleEndian(v, b);
  writeRaw(s, b, 4);
}

// "abc" takes 10 bytes: the count 3 in four bytes, then three units of two bytes.
void writeUString(QIODevice& s, const QString& v) {
  writeInt32(s, static_cast<std::int32_t>(v.size()));
  QByteArray bytes(v.size() * 2, Qt::Uninitialized);
  qToLittleEndian<char16_t>(v.utf16(), v.size(), bytes.data());
  writeRaw(s, bytes.constData(), bytes.size());
}

std::uint16_t readWord(QIODevice& s) {
  char b[2];
  readRaw(s, b, 2);
  return qFromLittleEndian<std::uint16_t>(b);
}

std::int32_t readInt32(QIODevice& s) {
  char b[4];
  readRaw(s, b, 4);
  return qFromLittleEndian<std::int32_t>(b);
}

QString readUString(QIODevice& s) {
  const std::int32_t n = readInt32(s);
  // Checked before allocating, so a damaged count cannot request a huge buffer. With 7 bytes left,
  // the largest count accepted is 3.
  if (n < 0 || n > s.bytesAvailable() / 2) throw EBOError(QStringLiteral("Stream read error"));
  QByteArray bytes(qsizetype(n) * 2, Qt::Uninitialized);
  readRaw(s, bytes.data(), bytes.size());
  QString out(n, Qt::Uninitialized);
  qFromLittleEndian<char16_t>(bytes.constData(), n, out.data());
  return out;
}

}  // namespace vix::opf
