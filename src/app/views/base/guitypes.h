#pragma once
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "exchange/importkinds.h"
#include "lib/timefmt.h"
#include "model/enums.h"
#include "model/strconstee.h"

// What the windows share below the level of a window: the month window's view kinds and day
// cell modes, the shift list's columns and sums with their captions, the kinds of importable
// objects (exchange/importkinds.h), the column record of register tables and the routines that
// read times typed into edits. No state beyond constant tables; Qt Core only.
//
// The member names of the enumerations are stored in user settings (window keys, arrays of
// members): never rename or reorder a member.
namespace qor {

// TGraafikuVaade and TGrDayInfo are the model's (model/strconstee.h, with their captions).
enum TVahetuseProperty : std::uint8_t {
  vcolTahis,
  vcolNimi,
  vcolAlgKell,
  vcolLopKell,
  vcolKestus,
  vcolTooH,
  vcolNormH,
  vcolLiik
};
enum TVahetuseReaSumma : std::uint8_t { vrsTooH, vrsCount, vrsUniqueItems };
using TVahetuseProperties = EnumSet<TVahetuseProperty, std::uint8_t>;
using TVahetuseReaSummad = EnumSet<TVahetuseReaSumma, std::uint8_t>;
using TOrderOfVahetuseProperty = std::vector<TVahetuseProperty>;  // a column order

template <>
const EnumNames& enumNames<TGraafikuVaade>();
template <>
const EnumNames& enumNames<TVahetuseProperty>();
template <>
const EnumNames& enumNames<TVahetuseReaSumma>();

// Captions by ordinal: "Tähis", "Nimi", "Algkell", "Lõppkell", "Kestus", "Töövahetus",
// "Vähendab normtunde", "Liik".
std::span<const QStringView> VahetusePropertyCaptions();
// "Tunnid", "Vahetusi", "Töötajaid".
std::span<const QStringView> VahetuseReaSummaCaptions();
// The activity kinds by TTegevuseLiik ordinal ("Tegevus", "Puhkus", ... "Puudumine").
std::span<const QStringView> TegevuseLiikCaptions();

// One column of a register list table: caption, the business object's dotted property
// path whose text the cells show, and the width in pixels (-1: the column that takes the
// remaining width, counted as 80 in a list window's width).
struct TColDefRec {
  QString Caption;
  QString PropPath;
  std::int32_t Width = 0;
};

// A column of a fixed-length value starts wide enough for a text of that length: its sample,
// each digit standing for any digit. A day as the lists show it (dd.mm.yyyy).
QString DayWidthSample();

// A typed time as minutes: "h:m" is h x 60 + m, a text without ":" whole hours; a text
// beginning with "-" is negative as a whole ("-0:45" is -45, "-2:15" is -135). Each part is
// read by lib::StrToInt, so a part that is no integer (an empty text too) throws EConvertError
// "'<part>' is not a valid integer value".
std::int32_t ParseTimeToMinutes(const QString& text);

// Completes a time typed into a clock edit when it is left: "8" -> "08:00", ":" -> "00:00",
// ":5" -> "00:50", "8:" -> "08:00", "8:3" -> "08:30", "12:3" -> "12:30", "123" -> "123:00".
// The text is trimmed first; an empty (or blank) text comes back as it was given.
QString CompleteTimeText(const QString& text);

// One day in minutes, and the longest duration the duration edit takes (36 hours).
inline constexpr std::int32_t MinutesPerDay = 1440;
inline constexpr std::int32_t MaxKestus = 2160;

// "%d:%.2d" of minutes: 480 "8:00", 1440 "24:00", 2160 "36:00".
QString KestusText(std::int32_t minutes);
// The minutes of a duration text; an empty or blank text, or one that is no time, is 0
// (so the item's own validation names a missing duration).
std::int32_t KestusMinutes(const QString& text);
// The duration between two clock times (minutes of the day): end - start, a day added
// when the start is not earlier than the end (equal clocks: a whole day).
std::int32_t KestusOfClocks(std::int32_t start, std::int32_t end);

// Clock edits of a day part or a shift: a time of day "h:nn" of minutes (taken mod 1440).
QString ClockText(std::int32_t minutes);

// A time of day as typed into a clock edit, in minutes: digits alone are hours ("8",
// "17"), or with three or four digits hours and minutes ("800", "1730", "0800"); with a
// colon the hours before it and the minutes after it, a lone minute digit counting tens as
// CompleteTimeText completes ("8:3" is 8:30, "8:" 8:00, ":5" 0:50); "24:00" is midnight.
// -1 for an empty or blank text; nullopt for a text that is no time of day (an hour above
// 23, minutes above 59, anything but digits and one colon).
std::optional<std::int32_t> TypedClockMinutes(const QString& text);

// What a value kind of a masked edit is.
enum TTimeInputKind : std::uint8_t {
  tikDuration = 0,   // a duration (hours may pass 24)
  tikClockTime = 1,  // a time of day
  tikDecimal = 2,    // a signed number with up to two decimals (money)
};

// The regular-expression mask of an edit for `kind` shown in `format`; the decimal separator
// is that of the program's format settings (lib::FormatSettings). An empty text for a
// combination that has no mask (tfShortTime, tfShortHours; a value kind above 2).
QString TimeInputMask(std::uint8_t kind, vix::lib::TTimeFormatKind format);

}  // namespace qor
