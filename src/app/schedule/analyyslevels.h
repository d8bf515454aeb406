#pragma once
#include <QString>
#include <cstdint>

#include "schedule/graafikugaobjekt.h"

// The order of analytics grouping levels packed into one 32-bit number (level i in bits
// 4i..4i+3), as the user's options store it.
namespace qor {

// Raises vix::Exception "Cant pack more than 8 levels to 32 bits!" for more than 8 levels;
// an empty order gives 0.
std::uint32_t PackAnalyticsLevels(const TOrderOfGrAnalyysLevels& levels);

// The order packed in `value`. The level count follows from the value's range ($1..$9: 1,
// $12..$98: 2, ... $12345678..$98765432: 8); another value raises vix::Exception "Cant
// decode analyysiLevels handle $" + 8 hex digits. A digit 0 or above 9 raises "Unknown
// analyysi level[<i>]: $<digit>"; a level met twice raises "Korduv analyysi level $<digit>
// tasemetel <i> ja <j> : $" + the rest of the value (after that digit) as 8 hex digits.
TOrderOfGrAnalyysLevels UnpackAnalyticsLevels(std::uint32_t value);

// The display name of a grouping level: "Sisestatud allüksus", "Allüksus", "Tasuliik",
// "Tegevus", "Nädalapäev", "Analüütika klassid", "Analüütika klass", "Analüütika",
// "Analüütika kood"; "?" for gaiNone and a value outside the enumeration.
QString AnalyysLevelCaption(TGrAnalyytikaItem level);
// The level names of `levels` joined by `separator`.
QString AnalyysLevelsCaption(const TOrderOfGrAnalyysLevels& levels, const QString& separator);

// The pattern of a level value: only the code "%0:s", only the name "%1:s", both
// "(%0:s) %1:s"; empty with neither.
QString LevelValueFormat(bool nimi, bool kood);

class IBaseAnalyytikaKombinatsiooniElement;
// The value of a combination element through `pattern` ("%0:s" the code, "%1:s" the name):
// a register without a code (an analytics class) formats with an empty code, a set joins its
// members' texts with " ; ", an element without a value and a weekday format themselves.
QString LevelValueText(IBaseAnalyytikaKombinatsiooniElement& node, const QString& pattern);

}  // namespace qor
