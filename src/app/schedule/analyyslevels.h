#pragma once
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

}  // namespace qor
