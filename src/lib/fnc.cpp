#include "lib/fnc.h"

#include <QIODevice>
#include <bit>
#include <cstring>

#include "lib/embedded.h"
#include "lib/errors.h"

namespace vix::lib {

int CountSetBits(const void* data, std::size_t byteCount) {
  const auto* p = static_cast<const unsigned char*>(data);
  int n = 0;
  std::size_t i = 0;
  for (; i + 8 <= byteCount; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    n += std::popcount(w);
  }
  for (; i < byteCount; ++i) n += std::popcount(static_cast<unsigned>(p[i]));
  return n;
}

qsizetype LoneSurrogateAt(QStringView text) {
  if (text.isValidUtf16()) return -1;
  qsizetype at = 0;
  while (at < text.size()) {
    if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
      at += 2;
    else if (text[at].isSurrogate())
      return at;
    else
      ++at;
  }
  return -1;
}

QString LoneSurrogatesReplaced(QString text) {
  if (text.isValidUtf16()) return text;
  for (qsizetype at = 0; at < text.size(); ++at) {
    if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
      ++at;
    else if (text[at].isSurrogate())
      text[at] = QChar::ReplacementCharacter;
  }
  return text;
}

QStringList SplitCommaText(const QString& text) {
  QStringList items;
  const int n = text.size();
  // Every control character (U+0000 included) and the space separate items, as the item scan
  // below stops on them; a blank that the skip did not pass would start an empty item forever.
  auto blank = [&](int i) { return i < n && text[i].unicode() <= 32; };
  int i = 0;
  while (blank(i)) ++i;
  while (i < n) {
    QString item;
    if (text[i] == QLatin1Char('"')) {
      ++i;
      while (i < n) {
        if (text[i] == QLatin1Char('"')) {
          if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
            item += QLatin1Char('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      const int from = i;
      while (i < n && text[i].unicode() > 32 && text[i] != QLatin1Char(',')) ++i;
      item = text.mid(from, i - from);
    }
    items << item;
    while (blank(i)) ++i;
    if (i < n && text[i] == QLatin1Char(',')) {
      if (i + 1 == n) items << QString();
      do ++i;
      while (blank(i));
    }
  }
  return items;
}

std::int32_t StrToInt(const QString& text) {
  const QString t = text.trimmed();
  bool ok = false;
  qlonglong v = 0;
  QString body = t;
  bool negative = false;
  if (body.startsWith(QLatin1Char('-')) || body.startsWith(QLatin1Char('+'))) {
    negative = body[0] == QLatin1Char('-');
    body = body.mid(1);
  }
  if (body.startsWith(QLatin1Char('$'))) {
    v = body.mid(1).toLongLong(&ok, 16);
  } else if (body.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    v = body.mid(2).toLongLong(&ok, 16);
  } else if (!body.isEmpty() && body[0].isDigit()) {
    v = body.toLongLong(&ok, 10);
  }
  if (ok && negative) v = -v;
  if (!ok || v < INT32_MIN || v > INT32_MAX) {
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  }
  return static_cast<std::int32_t>(v);
}

VarValue CommaTextToVarArray(const QString& text) {
  const QStringList items = SplitCommaText(text);
  if (items.isEmpty()) return VarValue::Null();
  std::vector<VarValue> values;
  values.reserve(items.size());
  for (const QString& item : items) values.push_back(VarValue::Int(StrToInt(item)));
  return VarValue::Array(varInteger, std::move(values));
}

void ResourceToStream(const res::EmbeddedText* table, const char* name, QIODevice& stream) {
  const res::EmbeddedText* e = res::findEmbedded(table, name);
  if (!e) throw vix::Exception(QStringLiteral("Resource %1 not found").arg(QString::fromUtf8(name)));
  if (stream.write(e->data, static_cast<qint64>(e->size)) != static_cast<qint64>(e->size)) {
    throw vix::Exception(
        QStringLiteral("Cannot write resource %1: %2").arg(QString::fromUtf8(name), stream.errorString()));
  }
}

}  // namespace vix::lib
