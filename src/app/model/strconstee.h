#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>

#include "model/enums.h"

// The Estonian captions that screens, reports and activity texts show for the employee
// data fields, the month grid's cell modes and view kinds, the analytics grouping levels
// and the synthesis moments and durations; and the two routines that read and write a
// field packed under a bit mask. The tables are constants, indexed by the ordinal of
// their enumeration, one caption per member in member order.
namespace qor {

// What a day cell of the month grid shows.
enum TGrDayInfo : std::uint8_t { gdiATooH, gdiTTooH, gdiCount, gdiTime, gdiName, gdiTime4, gdiTH_Time };
// The view kind of the month grid.
enum TGraafikuVaade : std::uint8_t { gvNone, gvVahetus, gvTootaja, gvKuupaev, gvPlaan, gvSnapshots };

// The member names of TGrDayInfo ("gdiATooH" .. "gdiTH_Time"), which the month window stores
// and the report definitions name.
template <>
const EnumNames& enumNames<TGrDayInfo>();

extern const std::array<QStringView, 21> strToolepinguAndmevali;  // by TToolepinguAndmevali
extern const std::array<QStringView, 7> strGrDayInfo;             // by TGrDayInfo
extern const std::array<QStringView, 6> strGraafikuVaade;         // by TGraafikuVaade
extern const std::array<QStringView, 10> strGrAnalyytikaItem;     // by TGrAnalyytikaItem
extern const std::array<QStringView, 14> strAjavahemikuPunkt;     // by TAjavahemikuPunkt
extern const std::array<QStringView, 9> strSynteesitavKesus;      // by TSynteesitavKesus

// The column caption of an employee data field; empty for a value outside the enumeration.
QString GetToolepinguAndmevaliNimi(TToolepinguAndmevali field);
// The captions of every employee data field, coltNimi..coltPiirang, in field order.
QStringList ToolepinguAndmevaljadeNimed();

// The field under `mask` of `value`, shifted down by the mask's trailing zero bits
// (GetMaskBits(0xF0, 0x1234) is 3). A mask of 0 gives 0.
std::uint32_t GetMaskBits(std::uint32_t mask, std::uint32_t value);
// Writes `value` into the field under `mask` of `target`, leaving every other bit as it
// was. Bits of `value` that do not fit the field are dropped, so an oversized value can
// never spill into a neighbouring field; with a mask of 0 nothing changes.
void SetMaskBits(std::uint32_t& target, std::uint32_t mask, std::uint32_t value);

}  // namespace qor
