#pragma once
#include <QString>
#include <cstdint>

// The time texts of the restriction dialog. A limit of 0 is "not defined" for the
// restriction checks, so it shows as an empty text, and an empty text stores 0.
namespace qor {

// The mask of the weekly rest and the average working time: hours of any length.
inline constexpr const char* PiirangLongTimeMask = "\\d+:[0-5]\\d";

// "%d:%.2d" of the minutes (2100 "35:00"); empty for 0.
QString PiirangTimeText(std::int32_t minutes);
// The minutes of a time text: 0 for an empty or blank text, else ParseTimeToMinutes (which
// raises EConvertError for a text that is no time).
std::int32_t PiirangTimeMinutes(const QString& text);

// What a new restriction set shows: a period of 4 months and an average over 7 days.
inline constexpr int PiirangNewKuid = 4;
inline constexpr int PiirangNewDays = 7;

}  // namespace qor
