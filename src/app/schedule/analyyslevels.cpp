/*
 * Converts an order of grouping levels to and from a number with one hex digit per level, and
 * turns levels and their values into display text. Unpacking tests the range, each digit and
 * repeats, so a number that gets through holds one to eight distinct levels. LevelValueText looks
 * at the kind of tree node and at the object behind it to choose what fills the pattern.
 */
#include "schedule/analyyslevels.h"

#include <QStringList>

#include "lib/exception.h"
#include "lib/format.h"
#include "model/strconstee.h"
#include "opf/namedbo.h"
#include "schedule/analkombinatsioonielemendid.h"

namespace qor {

namespace {
QString hex8(std::uint32_t v) { return QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0')).toUpper(); }
}  // namespace

std::uint32_t PackAnalyticsLevels(const TOrderOfGrAnalyysLevels& levels) {
  if (levels.size() > 8) throw vix::Exception(QStringLiteral("Cant pack more than 8 levels to 32 bits!"));
  std::uint32_t value = 0;
  // The first level takes the lowest digit, so the hex text reads backwards: levels 3, 1 give 3 +
  // (1 << 4) = 0x13.
  for (size_t i = 0; i < levels.size(); ++i) value += static_cast<std::uint32_t>(levels[i]) << (4 * i);
  return value;
}

TOrderOfGrAnalyysLevels UnpackAnalyticsLevels(std::uint32_t value) {
  struct Range {
    std::uint32_t low, high;
  };
  // The smallest and largest numbers made of n distinct digits 1..9. The ranges do not overlap, so
  // at most one fits. 0x10 lies between two ranges and is refused here; 0x20 passes and fails
  // below on its zero digit.
  static constexpr Range kRanges[] = {
      {0x1, 0x9},         {0x12, 0x98},         {0x123, 0x987},         {0x1234, 0x9876},
      {0x12345, 0x98765}, {0x123456, 0x987654}, {0x1234567, 0x9876543}, {0x12345678, 0x98765432}};
  int n = 0;
  for (int i = 0; i < 8 && n == 0; ++i)
    if (value >= kRanges[i].low && value <= kRanges[i].high) n = i + 1;
  if (n == 0) throw vix::Exception(QStringLiteral("Cant decode analyysiLevels handle $") + hex8(value));
  TOrderOfGrAnalyysLevels levels;
  for (int i = 0; i < n; ++i) {
    const std::uint32_t digit = value & 0xF;
    if (digit == 0 || digit > 9)
      throw vix::Exception(
          QStringLiteral("Unknown analyysi level[%1]: $%2").arg(i).arg(QString::number(digit, 16).toUpper()));
    value >>= 4;
    // The shift above has already dropped this digit: $2331 fails at i = 2, j = 1 and the message
    // ends in 00000002.
    for (int j = i - 1; j >= 0; --j)
      if (levels[j] == digit)
        throw vix::Exception(QStringLiteral("Korduv analyysi level $%1 tasemetel %2 ja %3 : $")
                                 .arg(QString::number(digit, 16).toUpper())
                                 .arg(i)
                                 .arg(j) +
                             hex8(value));
    levels.push_back(static_cast<TGrAnalyytikaItem>(digit));
  }
  return levels;
}

QString AnalyysLevelCaption(TGrAnalyytikaItem level) {
  const auto index = std::size_t(level);
  return index < strGrAnalyytikaItem.size() ? strGrAnalyytikaItem[index].toString() : QStringLiteral("?");
}

QString AnalyysLevelsCaption(const TOrderOfGrAnalyysLevels& levels, const QString& separator) {
  QStringList names;
  for (TGrAnalyytikaItem level : levels) names << AnalyysLevelCaption(level);
  return names.join(separator);
}

QString LevelValueFormat(bool nimi, bool kood) {
  if (nimi && kood) return QStringLiteral("(%0:s) %1:s");
  if (kood) return QStringLiteral("%0:s");
  if (nimi) return QStringLiteral("%1:s");
  return {};
}

QString LevelValueText(IBaseAnalyytikaKombinatsiooniElement& node, const QString& pattern) {
  const auto format = [&](const vix::opf::IBaseBO& value) -> QString {
    // The coded kind is tried first, so an object that passes both casts keeps its code.
    if (auto* coded = dynamic_cast<vix::opf::TBaseNamedExBO*>(value.get()))
      return vix::lib::Format(pattern, coded->Kood(), coded->Name());
    if (auto* named = dynamic_cast<vix::opf::TBaseNamedBO*>(value.get()))
      return vix::lib::Format(pattern, QString(), named->Name());
    return value->GetCaption();
  };
  if (auto* single = dynamic_cast<TAnalyytikaKombinatsioonBOElement*>(&node); single && single->GetValue())
    return format(single->GetValue());
  if (auto* list = dynamic_cast<TAnalyytikaKombinatsioonBOL*>(&node); list && !list->IsEmpty()) {
    QStringList parts;
    for (const vix::opf::IBaseBO& value : list->GetValue()->Items()) parts << format(value);
    return parts.join(QStringLiteral(" ; "));
  }
  // Reached by the other element kinds, and by single or list elements that hold nothing.
  return node.GetFormattedText(pattern);
}

}  // namespace qor
