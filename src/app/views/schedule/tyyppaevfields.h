#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "opf/bo.h"
#include "opf/bolist.h"
#include "views/base/fieldmap.h"

// The typical day's dialog (class 11) reading and writing the day: its name and category,
// and the lists of its two tabs.
namespace qor {

struct TTyyppaevFields {
  QString Name;
  vix::opf::IBaseBO Category;  // a typical-day category or nullptr
};
// The values of `bo`; nullopt when it is not a typical day.
std::optional<TTyyppaevFields> TyyppaevFieldsOf(const vix::opf::IBaseBO& bo);
// Writes `values` into `bo` (a category that is not a typical-day category clears it);
// nothing when `bo` is not a typical day.
void SetTyyppaevFields(const vix::opf::IBaseBO& bo, const TTyyppaevFields& values);
// `bo` when it is a typical-day category, else nullptr.
vix::opf::IBaseBO TyyppaevCategory(const vix::opf::IBaseBO& bo);
// The category edit's field map entry: typical-day categories, `get` and `set` the
// dialog's field (`set` gets a category or nullptr).
TFieldMapAttribute TyyppaevCategoryField(QString fieldName, std::function<vix::opf::IBaseBO()> get,
                                         std::function<void(vix::opf::IBaseBO)> set);
// The day's extra pays (`lisatasud`) or its activities; nullptr when `bo` is not a typical day.
vix::opf::IAnyBOList TyyppaevList(const vix::opf::IBaseBO& bo, bool lisatasud);

}  // namespace qor
