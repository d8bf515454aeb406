/*
 * Keeps a list of analytics codes without duplicates and passes content changes on to the owning
 * object. Duplicates are judged by object identity, not by the code's text or ID. The editing
 * methods change the list first and call Notify afterwards, so the owner sees the new content when
 * it is told.
 */
#include "model/analyytika.h"

#include "model/registers.h"

namespace qor {

using namespace vix::opf;

TTooHItemAnalyytika::TTooHItemAnalyytika(const IPersistentBO& owner) : owner_(owner) {}

// The owner is reached through a weak pointer: when it is gone, or does not implement IOwnerBO,
// nobody is told.
void TTooHItemAnalyytika::Notify() const {
  if (auto o = std::dynamic_pointer_cast<IOwnerBO>(owner_.lock())) o->ChildChanged();
}

void TTooHItemAnalyytika::Clear() {
  // Read before the base class empties the list, because afterwards the count is always 0.
  const bool had = GetCount() > 0;
  TBaseBOList<TBOAnalyytikaKood>::Clear();
  if (had) Notify();
}

void TTooHItemAnalyytika::Add(const IBOAnalyytikaKood& code) {
  if (!code || ContainsObject(code.get())) return;
  AddBO(code);
  Notify();
}

void TTooHItemAnalyytika::AddList(const IAnyBOList& other) {
  if (!other) return;
  bool added = false;
  for (const IBaseBO& bo : other->Items()) {
    auto code = std::dynamic_pointer_cast<TBOAnalyytikaKood>(bo);
    if (!code || ContainsObject(code.get())) continue;
    AddBO(code);
    added = true;
  }
  if (added) Notify();
}

bool TTooHItemAnalyytika::Remove(const IBOAnalyytikaKood& code) {
  if (!code || !TBOList::Remove(code)) return false;
  Notify();
  return true;
}

void TTooHItemAnalyytika::AddLoaded(const IBOAnalyytikaKood& code) {
  if (code && !ContainsObject(code.get())) AddBO(code);
}

IBOList<TBOAnalyytikaKlass> TTooHItemAnalyytika::GetKlassid() const {
  auto list = std::make_shared<TBaseBOList<TBOAnalyytikaKlass>>();
  for (int i = 0; i < GetCount(); ++i)
    if (IBOAnalyytikaKlass klass = GetItem(i)->Category(); klass && !list->ContainsObject(klass.get()))
      list->Add(klass);
  return list;
}

IBOList<TBOAnalyytikaKood> TTooHItemAnalyytika::GetKlassiKoodid(const IBOAnalyytikaKlass& klass) const {
  auto list = std::make_shared<TBaseBOList<TBOAnalyytikaKood>>();
  for (int i = 0; i < GetCount(); ++i) {
    IBOAnalyytikaKood code = GetItem(i);
    // Codes without a class never match, so a null `klass` gives an empty list.
    if (IBOAnalyytikaKlass own = code->Category(); own && klass && own.get() == klass.get()) list->Add(code);
  }
  return list;
}

// Order plays no part: A, B equals B, A. Comparing counts and then membership relies on `other`
// holding no code twice.
bool TTooHItemAnalyytika::SameCodes(const IAnyBOList& other) const {
  const int n = other ? other->GetCount() : 0;
  if (n != GetCount()) return false;
  for (int i = 0; i < n; ++i)
    if (!ContainsObject(other->GetItem(i).get())) return false;
  return true;
}

}  // namespace qor
