#pragma once
#include <QColor>
#include <cstdint>

// Colours as the database and the user's options keep them: Windows TColor values
// 0x00BBGGRR, with two sentinels. Window code converts them here and nowhere else.
namespace qor {

using TColor = std::int32_t;
inline constexpr TColor clNone = 0x1FFFFFFF;     // no colour: the control's default
inline constexpr TColor clDefault = 0x20000000;  // the control's default colour

// The colour of `c`; an invalid QColor for the sentinels (the caller uses its default).
QColor ToQColor(TColor c);
// The TColor of `c` (alpha dropped); clNone for an invalid colour.
TColor FromQColor(const QColor& c);

}  // namespace qor
