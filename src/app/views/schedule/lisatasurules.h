#pragma once
#include <QString>
#include <cstdint>

#include "lib/types.h"
#include "model/bofwd.h"

// The texts of an extra pay's edits and list cells (the extra-pay dialogs and the typical
// day's extra-pay tab), without a window. The decimal separator is that of the program's
// format settings (lib::FormatSettings).
namespace qor {

// The sum as the edit shows it: two decimals when it has no more ("12,50"), all four
// otherwise ("1,2345"), so that a stored value is shown, and saved again, unchanged.
QString LisatasuSummaText(vix::Currency summa);
// The sum typed into the edit: a signed decimal with at most four decimals ("12,5" is
// 125000, "-3" is -30000); an empty (or blank) text is 0. Anything else throws
// lib::EConvertError "'<text>' is not a valid floating point value".
vix::Currency LisatasuSummaValue(const QString& text);
// The regular-expression mask of the sum edit: an optional "-", digits, and up to four
// decimals after the decimal separator.
QString LisatasuSummaMask();

// Minutes as the hours edit shows them, "h:mm" ("7:30"; "0:00" for 0).
QString LisatasuTunnidText(std::int32_t minutes);
// The hours typed ("7:30" is 450, "8" is 480); an empty (or blank) text is 0. A malformed
// text throws ParseTimeToMinutes' EConvertError.
std::int32_t LisatasuTunnidValue(const QString& text);

// The cells of an extra pay in a list: column 0 the kind's name, 1 the sum with two
// decimals, 2 the minutes in `timeText` (the user's time format), empty for 0.
QString LisatasuCellText(TBaseLisatasuBO& lisatasu, int column, QString (*timeText)(int minutes));

}  // namespace qor
