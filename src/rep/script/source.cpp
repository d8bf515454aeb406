#include "rep/script/source.h"

#include <QStringDecoder>

namespace vix::script {

namespace {

// Code page 1252 at 0x80..0x9F; the five unassigned bytes keep their C1 code.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString FromCp1252(const QByteArray& bytes) {
  QString s(bytes.size(), Qt::Uninitialized);
  QChar* out = s.data();
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    *out++ = QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
  }
  return s;
}

QString Decode(QStringDecoder::Encoding e, QByteArrayView bytes) {
  QStringDecoder d(e, QStringDecoder::Flag::Stateless);
  return d(bytes);
}

}  // namespace

QString DecodeItem(const QByteArray& bytes) {
  const QByteArrayView v(bytes);
  if (v.startsWith("\xEF\xBB\xBF")) return Decode(QStringDecoder::Utf8, v.sliced(3));
  if (v.startsWith("\xFF\xFE")) return Decode(QStringDecoder::Utf16LE, v.sliced(2));
  if (v.startsWith("\xFE\xFF")) return Decode(QStringDecoder::Utf16BE, v.sliced(2));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(v);
  if (!utf8.hasError()) return text;
  return FromCp1252(bytes);
}

QString Message::toString() const {
  QString s = QStringLiteral("%1:%2:%3: %4: %5")
                  .arg(item)
                  .arg(line)
                  .arg(column)
                  .arg(kind == Kind::Error ? QStringLiteral("error") : QStringLiteral("runtime error"), text);
  for (const QString& c : calledFrom) s += QStringLiteral("\n  ") + c;
  return s;
}

QString MessagesText(const QList<Message>& messages) {
  QString s;
  for (const Message& m : messages) s += m.toString() + QLatin1Char('\n');
  return s;
}

}  // namespace vix::script
