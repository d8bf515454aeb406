#pragma once
#include <QString>

#include "lib/formatsettings.h"
#include "lib/types.h"

class QTimeZone;

// Minute counts, day ranges and time stamps as text.
namespace vix::lib {

enum TTimeFormatKind { tfTime, tfHours, tfMinutes, tfShortTime, tfShortHours };

// Minutes as text, a negative count with "-" in front:
//   tfTime       hours, TimeSeparator, two-digit minutes: 485 -> "8:05"
//   tfHours      hours, DecimalSeparator, two-digit hundredths of an hour (rounded): 510 -> "8,50"
//   tfMinutes    the minutes: 485 -> "485"
//   tfShortTime  as tfTime, whole hours alone: 480 -> "8"
//   tfShortHours as tfHours, whole hundredths of 0 alone: 120 -> "2"
QString MinutesToText(int minutes, TTimeFormatKind kind, const TFormatSettings& fs = FormatSettings());

// Caption of a day range: one day "d. mmm yyyy" ("5. jaan 2024"); a whole month "mmmm yyyy"
// ("jaanuar 2024"); else both days "dd.mm.yyyy" joined by " .. ".
QString DateRangeToText(TIntDate a, TIntDate b, const TFormatSettings& fs = FormatSettings());

// `value`, a local time of `zone`, as "yyyy-mm-ddThh:nn:ss" followed by the UTC offset that
// zone has at that moment ("Z", "+02:00", "-05:30"); without the offset when the zone is not
// valid. The colons and the "T" are written as they are whatever the format settings say.
QString LocalDateTimeToIsoText(TDateTime value, const QTimeZone& zone);
// The same in the system's time zone.
QString LocalDateTimeToIsoText(TDateTime value);

}  // namespace vix::lib
