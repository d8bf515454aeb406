/*
 * Moves the typical day's name and category between the business object and a plain struct, and
 * hands out its two lists. Each entry point takes an IBaseBO and casts it down first, so an object
 * of another class, or nullptr, gives an empty answer or no change.
 */
#include "views/schedule/tyyppaevfields.h"

#include "schedule/botyyppaev.h"

namespace qor {

namespace {

std::shared_ptr<TBOTyyppaev> dayOf(const vix::opf::IBaseBO& bo) { return std::dynamic_pointer_cast<TBOTyyppaev>(bo); }

}  // namespace

std::optional<TTyyppaevFields> TyyppaevFieldsOf(const vix::opf::IBaseBO& bo) {
  const auto day = dayOf(bo);
  if (!day) return std::nullopt;
  return TTyyppaevFields{day->Name(), day->Category()};
}

void SetTyyppaevFields(const vix::opf::IBaseBO& bo, const TTyyppaevFields& values) {
  const auto day = dayOf(bo);
  if (!day) return;
  day->Name.Set(values.Name);
  // The cast turns a category of another class into nullptr, so the old category is replaced even
  // then.
  day->Category.Set(std::dynamic_pointer_cast<TBOTyypaevaKategooria>(values.Category));
}

vix::opf::IBaseBO TyyppaevCategory(const vix::opf::IBaseBO& bo) {
  return std::dynamic_pointer_cast<TBOTyypaevaKategooria>(bo);
}

TFieldMapAttribute TyyppaevCategoryField(QString fieldName, std::function<vix::opf::IBaseBO()> get,
                                         std::function<void(vix::opf::IBaseBO)> set) {
  // The field map entry works with the category's own type, so the lambdas cast on reading and
  // pass the pointer up to the base on writing.
  return TFieldMapAttribute::Of<TBOTyypaevaKategooria>(
      std::move(fieldName), [get = std::move(get)] { return std::dynamic_pointer_cast<TBOTyypaevaKategooria>(get()); },
      [set = std::move(set)](IBOTyypaevaKategooria category) { set(std::move(category)); });
}

vix::opf::IAnyBOList TyyppaevList(const vix::opf::IBaseBO& bo, bool lisatasud) {
  const auto day = dayOf(bo);
  if (!day) return nullptr;
  if (lisatasud) return day->Lisatasud();
  return day->Vahetused();
}

}  // namespace qor
