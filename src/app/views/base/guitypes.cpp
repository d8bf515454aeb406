/*
 * Supplies names and captions for the schedule views' enumerations and converts clock times and
 * durations between text and whole minutes. The readers differ in how they treat bad input:
 * ParseTimeToMinutes lets the conversion error out, KestusMinutes turns it into 0, and
 * TypedClockMinutes answers nullopt. CompleteTimeText and TimeInputMask deal with the text alone
 * and compute no minutes.
 */
#include "views/base/guitypes.h"

#include <QRegularExpression>
#include <cstdlib>

#include "lib/exception.h"
#include "lib/fnc.h"
#include "lib/formatsettings.h"

namespace qor {

namespace {

constexpr QStringView kTGraafikuVaade[] = {u"gvNone",    u"gvVahetus", u"gvTootaja",
                                           u"gvKuupaev", u"gvPlaan",   u"gvSnapshots"};
constexpr QStringView kTVahetuseProperty[] = {u"vcolTahis",  u"vcolNimi", u"vcolAlgKell", u"vcolLopKell",
                                              u"vcolKestus", u"vcolTooH", u"vcolNormH",   u"vcolLiik"};
constexpr QStringView kTVahetuseReaSumma[] = {u"vrsTooH", u"vrsCount", u"vrsUniqueItems"};

constexpr QStringView kVahetusePropertyCaptions[] = {
    u"Tähis", u"Nimi", u"Algkell", u"Lõppkell", u"Kestus", u"Töövahetus", u"Vähendab normtunde", u"Liik"};
constexpr QStringView kVahetuseReaSummaCaptions[] = {u"Tunnid", u"Vahetusi", u"Töötajaid"};
constexpr QStringView kTegevuseLiikCaptions[] = {
    u"Tegevus", u"Puhkus",   u"Haigusleht", u"Lähetus", u"Tööluus", u"Tööleping peatatud", u"Kellakeeramine tagasi",
    u"Vahetus", u"Puudumine"};
// Stops the build when the captions do not run exactly up to tlPuudumine, so that each kind's
// number stays a valid index into them.
static_assert(std::size(kTegevuseLiikCaptions) == tlPuudumine + 1);

}  // namespace

template <>
const EnumNames& enumNames<TGraafikuVaade>() {
  static constexpr EnumNames table(u"TGraafikuVaade", kTGraafikuVaade);
  return table;
}
template <>
const EnumNames& enumNames<TVahetuseProperty>() {
  static constexpr EnumNames table(u"TVahetuseProperty", kTVahetuseProperty);
  return table;
}
template <>
const EnumNames& enumNames<TVahetuseReaSumma>() {
  static constexpr EnumNames table(u"TVahetuseReaSumma", kTVahetuseReaSumma);
  return table;
}

std::span<const QStringView> VahetusePropertyCaptions() { return kVahetusePropertyCaptions; }
std::span<const QStringView> VahetuseReaSummaCaptions() { return kVahetuseReaSummaCaptions; }
std::span<const QStringView> TegevuseLiikCaptions() { return kTegevuseLiikCaptions; }

std::int32_t ParseTimeToMinutes(const QString& text) {
  const qsizetype colon = text.indexOf(u':');
  // Without a colon the text is whole hours: "8" gives 480.
  if (colon < 0) return vix::lib::StrToInt(text) * 60;
  const std::int32_t hours = vix::lib::StrToInt(text.left(colon));
  const std::int32_t minutes = vix::lib::StrToInt(text.mid(colon + 1));
  // The sign is read from the text because the hours of "-0:30" parse to 0 and lose it. It covers
  // the minutes too: "-1:30" is -(60 + 30) = -90, not -60 + 30.
  if (text.startsWith(u'-')) return -(std::abs(hours) * 60 + minutes);
  return hours * 60 + minutes;
}

QString CompleteTimeText(const QString& text) {
  const QString t = text.trimmed();
  const qsizetype len = t.size();
  const qsizetype p = t.indexOf(u':') + 1;  // 1-based, 0 without a colon
  if (len == 0) return text;
  // Digits alone are hours: "8" becomes "08:00" and "12" becomes "12:00".
  if (p == 0) return len == 1 ? QStringLiteral("0") + t + QStringLiteral(":00") : t + QStringLiteral(":00");
  switch (len) {
    case 1:
      return QStringLiteral("00:00");
    case 2:
      // ":5" becomes "00:50", as a single minute digit counts as tens, and "8:" becomes "08:00".
      return p == 1 ? QStringLiteral("00") + t + u'0' : u'0' + t + QStringLiteral("00");
    case 3:
      // By the place of the colon, ":30" becomes "00:30", "8:3" becomes "08:30" and "12:" becomes
      // "12:00".
      if (p == 1) return QStringLiteral("00") + t;
      if (p == 2) return u'0' + t + u'0';
      return t + QStringLiteral("00");
    case 4:
      // ":123" has no valid completion and stays as typed; "8:30" becomes "08:30", "12:3" becomes
      // "12:30" and "100:" becomes "100:00".
      if (p == 1) return t;
      if (p == 2) return u'0' + t;
      if (p == 3) return t + u'0';
      return t + QStringLiteral("00");
    default:
      return t;
  }
}

QString TimeInputMask(std::uint8_t kind, vix::lib::TTimeFormatKind format) {
  using namespace vix::lib;
  const QString sep = FormatSettings().DecimalSeparator;
  // The backslash ahead of the separator makes a point match only itself instead of any character.
  if (kind == tikDecimal) return QStringLiteral("\\-?\\d{1,14}(\\") + sep + QStringLiteral("\\d(\\d)?)?");
  if (kind > tikDecimal) return {};
  switch (format) {
    case tfTime:
      // A duration may have any number of hours, such as "100:30", while a clock time ends at hour
      // 23.
      return kind == tikDuration ? QStringLiteral("0?(0|[1-9]+\\d*)(:[0-5]\\d)?")
                                 : QStringLiteral("(0?[0-9]{1}|1[0-9]?|2[0-3]?)(:[0-5]\\d)?");
    case tfHours:
      return QStringLiteral("(0|[1-9]+\\d*)(\\") + sep + QStringLiteral("\\d+)?");
    case tfMinutes:
      return QStringLiteral("\\d*");
    default:
      return {};
  }
}

QString DayWidthSample() { return QStringLiteral("00.00.0000"); }

QString KestusText(std::int32_t minutes) {
  // Only the minutes are padded: 485 gives "8:05".
  return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

std::int32_t KestusMinutes(const QString& text) {
  if (text.trimmed().isEmpty()) return 0;
  try {
    return ParseTimeToMinutes(text);
  } catch (const vix::Exception&) {
    return 0;
  }
}

std::int32_t KestusOfClocks(std::int32_t start, std::int32_t end) {
  // An end not later than the start falls on the next day: 22:00 to 6:00 is 360 - 1320 + 1440 =
  // 480. Equal clocks give a full day of 1440, not 0.
  return start >= end ? end - start + MinutesPerDay : end - start;
}

QString ClockText(std::int32_t minutes) {
  // The remainder of a negative number is negative in C++, hence the added day and second
  // remainder: -30 becomes 1410, shown as "23:30".
  const std::int32_t m = ((minutes % MinutesPerDay) + MinutesPerDay) % MinutesPerDay;
  return KestusText(m);
}

std::optional<std::int32_t> TypedClockMinutes(const QString& text) {
  const QString t = text.trimmed();
  // -1 stands for no time typed, apart from midnight (0) and from unreadable text (nullopt).
  if (t.isEmpty()) return -1;
  static const QRegularExpression digits(QStringLiteral("^\\d{1,4}$")),
      colon(QStringLiteral("^(\\d{0,2}):(\\d{0,2})$"));
  int hours = 0, minutes = 0;
  if (digits.match(t).hasMatch()) {
    // One or two digits are hours; of three or four the last two are minutes, so "830" is 8:30, or
    // 510.
    hours = t.size() <= 2 ? t.toInt() : t.left(t.size() - 2).toInt();
    minutes = t.size() <= 2 ? 0 : t.right(2).toInt();
  } else if (const QRegularExpressionMatch m = colon.match(t); m.hasMatch()) {
    hours = m.captured(1).toInt();
    const QString mm = m.captured(2);
    // A single digit after the colon is tens of minutes, so "8:3" is 8:30. Missing hours read as
    // 0, so ":30" is 30.
    minutes = mm.isEmpty() ? 0 : mm.size() == 1 ? mm.toInt() * 10 : mm.toInt();
  } else {
    return std::nullopt;
  }
  // "24:00" is accepted as midnight and must be handled before the range check, which refuses any
  // other time with hour 24.
  if (hours == 24 && minutes == 0) return 0;
  if (hours > 23 || minutes > 59) return std::nullopt;
  return hours * 60 + minutes;
}

}  // namespace qor
