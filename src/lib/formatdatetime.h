#pragma once
#include <QString>

#include "lib/formatsettings.h"
#include "lib/types.h"

namespace vix::lib {

// Writes a date-time by a picture, letters case-insensitive:
//   d dd ddd dddd    day, two-digit day, short day name, long day name
//   ddddd dddddd     ShortDateFormat, LongDateFormat
//   m mm mmm mmmm    month, two-digit month, short and long month name; right after an h or hh
//                    (separators between allowed) m and mm are minutes
//   yy yyyy          two- and four-digit year (one or two letters give two digits)
//   h hh n nn s ss   hour, minute, second (one or two digits); hours 1..12 when the picture has
//                    am/pm, a/p or ampm
//   z zzz            milliseconds
//   t tt             ShortTimeFormat, LongTimeFormat; c = ShortDateFormat, and LongTimeFormat
//                    when the time is not midnight
//   am/pm a/p ampm   "am"/"pm", "a"/"p" (the picture's case), TimeAMString/TimePMString
//   /  :             DateSeparator, TimeSeparator
//   '...' "..."      literal text; any other character is written as it is
QString FormatDateTime(const QString& picture, TDateTime value, const TFormatSettings& fs = FormatSettings());

// The same for a day (time 00:00).
QString FormatIntDate(const QString& picture, TIntDate day, const TFormatSettings& fs = FormatSettings());
// A day as the captions and messages write it: "dd.mm.yyyy".
QString DayText(TIntDate day, const TFormatSettings& fs = FormatSettings());

}  // namespace vix::lib
