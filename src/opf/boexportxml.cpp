/*
 * Writes XML elements as UTF-8 text to a device, with WriteText as the one place where bytes go
 * out and a short write raises EOPFError. The typed element writers turn a value into text and
 * hand it to WriteTextElement, which escapes it and leaves out empty text. Tag names are written
 * as given, so callers must pass valid XML names.
 */
#include "opf/boexportxml.h"

#include <QIODevice>

#include "lib/intdate.h"

namespace vix::opf {

void TXMLSectionWriter::WriteText(QIODevice& stream, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  if (stream.write(bytes) != bytes.size())
    throw EOPFError(QStringLiteral("XML export cannot be written: %1").arg(stream.errorString()));
}

void TXMLSectionWriter::WriteOpenTag(QIODevice& stream, const QString& tag) { WriteText(stream, u'<' + tag + u'>'); }

void TXMLSectionWriter::WriteCloseTag(QIODevice& stream, const QString& tag) {
  WriteText(stream, QStringLiteral("</") + tag + u'>');
}

QString TXMLSectionWriter::Escape(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const char16_t u = c.unicode();
    // Characters XML 1.0 does not allow are left out: control characters other than tab,
    // line feed and carriage return, U+FFFE, U+FFFF and surrogates without their pair.
    if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF) continue;
    // A valid pair is copied whole and the index moves past its low half, so a low surrogate met
    // further down is one without a partner.
    if (c.isHighSurrogate()) {
      if (i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        out += c;
        out += text[++i];
      }
      continue;
    }
    if (c.isLowSurrogate()) continue;
    switch (u) {
      case u'"':
        out += QStringLiteral("&quot;");
        break;
      case u'&':
        out += QStringLiteral("&amp;");
        break;
      case u'\'':
        out += QStringLiteral("&apos;");
        break;
      case u'<':
        out += QStringLiteral("&lt;");
        break;
      case u'>':
        out += QStringLiteral("&gt;");
        break;
      default:
        out += c;
    }
  }
  return out;
}

void TXMLSectionWriter::WriteTextElement(QIODevice& stream, const QString& tag, const QString& text) {
  if (text.isEmpty()) return;
  WriteText(stream, u'<' + tag + u'>' + Escape(text) + QStringLiteral("</") + tag + u'>');
}

// Zero is treated as no value and writes no element.
void TXMLSectionWriter::WriteIntElement(QIODevice& stream, const QString& tag, std::int32_t value) {
  if (value != 0) WriteTextElement(stream, tag, QString::number(value));
}

// Zero is written too, unlike in WriteIntElement: 0 gives 0.00 and 12.5 gives 12.50, with a point
// as separator whatever the locale.
void TXMLSectionWriter::WriteFloatElement(QIODevice& stream, const QString& tag, double value) {
  WriteTextElement(stream, tag, QString::number(value, 'f', 2));
}

void TXMLSectionWriter::WriteDateElement(QIODevice& stream, const QString& tag, TIntDate date) {
  if (date == NoDate) return;
  const lib::TYearMonthDay d = lib::DecodeDate(date);
  // Padding with zeros keeps the width fixed: year 2024, month 3, day 5 gives 2024-03-05.
  WriteTextElement(stream, tag,
                   QStringLiteral("%1-%2-%3")
                       .arg(d.Year, 4, 10, QLatin1Char('0'))
                       .arg(d.Month, 2, 10, QLatin1Char('0'))
                       .arg(d.Day, 2, 10, QLatin1Char('0')));
}

}  // namespace vix::opf
