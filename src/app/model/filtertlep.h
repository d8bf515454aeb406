#pragma once
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "opf/filter.h"
#include "opf/guid.h"

// The vocabulary of employee filter terms: what a term of an employee filter tree names
// (a main object and one of its properties), which value each property holds, which
// operators each property takes and the Estonian captions of all three, as the condition
// editor and the readable sentences show them. Constants only; the node classes are in
// model/filtertlepnode.h.
namespace qor {

// The object a term looks at (stored as one byte).
enum TFilterMainObject : std::uint8_t {
  fmoUnknown,
  fmoIsik,
  fmoTooleping,
  fmoLepLisa,
  fmoGrItem,     // any schedule item
  fmoGrVahetus,  // a shift (an item without parent)
  fmoGrToo,      // an activity inside a shift
  fmoLisatasu,
  fmoPaev,  // the day of a schedule item
};
inline constexpr int MaxFilterMainObject = fmoPaev;

// The property of the main object a term compares (stored as one byte).
enum TFilterObjProperty : std::uint8_t {
  fopUnknown,
  fopIsik,
  fopTooleping,
  fopLepingulisa,
  fopNimi_1,
  fopNimi_2,
  fopIsikukood,
  fopKood,
  fopKuupaev,
  fopAlates,
  fopKuni,
  fopAmet,
  fopAllyksus,
  fopTooHMeetod,
  fopNormHMeetod,
  fopKoormus,
  fopNormPH,
  fopYleHPerLen,
  fopYleHPAlgKuu,
  fopTooliik,
  fopTasuliik,
  fopAnalyytika,
  fopAnnabTooH,
  fopVotabNormH,
  fopYleH,
  fopPlaan,
  fopTooliigiKlass,
  fopNimekiri,
  fopUksekood,
  fopPiirang,
  fopTooH,
  fopCalc,
};
inline constexpr int MaxFilterObjProperty = fopCalc;

// Day types that date properties of schedule-item main objects compare: 1..7 the ISO
// weekday (1 Monday), these two for the calendar's days.
inline constexpr int DayTypePyhaEelne = 8;  // the next day is a shortening public holiday
inline constexpr int DayTypeRiigipyha = 9;  // a public holiday

// Member names ("fmoIsik", "fopKood"); a value outside the enumeration gives its number.
QString FilterMainObjectName(int mo);
QString FilterObjPropertyName(int prop);
// Captions ("Isiku", "eesnimi"); "" outside the enumeration.
QString FilterMainObjectCaption(int mo);
QString FilterObjPropertyCaption(int prop);
// The operator's caption for a property: the property's own where it gives one
// (fopAllyksus ftoContaining "kuulub struktuuri", fopPlaan ftoEq "ei erine graafikust", ...),
// else the standard caption ("on", "ei ole", ...); "" outside the enumeration.
QString FilterOperatorCaption(int prop, int op);
// The standard operator caption.
QString FilterStdOperatorCaption(int op);

// The kind of value a property's term holds (fvkBO, fvkText, fvkNumber, fvkDate or fvkOther).
vix::opf::TFilterValueKind FilterPropertyValueKind(int prop);
// The class whose objects the property's value refers to: class 6 for fopTasuliik (28, the
// extra-pay kinds, with fmoLisatasu), class 0 (saved filters) for fopNimekiri; the empty
// GUID for a property that holds no object. The ordinal is taken modulo 128.
vix::opf::TGUID FilterPropertyBOClassGUID(int mo, int prop);

// Bit sets by ordinal: operators a term of the property takes with the main object, and
// the properties used with a main object.
std::uint32_t FilterPropertyOperators(int mo, int prop);
std::uint32_t FilterMainObjectProperties(int mo);
inline bool FilterOperatorAllowed(int mo, int prop, int op) {
  return op >= 0 && op <= vix::opf::MaxFilterTermOperator && (FilterPropertyOperators(mo, prop) >> op & 1u);
}

// The lists of the condition editor: caption and ordinal, appended for every member whose
// bit is set in `mask` (main objects 1..8; properties 0..31; operators 0..20, with the
// property's own captions).
using TFilterStrings = std::vector<std::pair<QString, int>>;
void FillFilterMainObjectStrings(TFilterStrings& strings, std::uint16_t mask);
void FillFilterPropertyStrings(TFilterStrings& strings, std::uint32_t mask);
void FillFilterOperatorStrings(TFilterStrings& strings, int prop, std::uint32_t mask);

// The caption of an activity kind (TTegevuseLiik) as the sentences of fopTooliigiKlass
// show it; "" outside the enumeration.
QString FilterTegevuseLiikCaption(int kind);

}  // namespace qor
