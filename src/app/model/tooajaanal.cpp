/*
 * Keeps the analytics codes of one owner and reports real changes of the content to it. The
 * editing methods first find out whether anything changes, by membership or by count, and then go
 * through notifyOwner; AddLoaded leaves that step out, so loading does not mark the owner as
 * changed. The queries and comparisons only read the list.
 */
#include "model/tooajaanal.h"

#include "model/registers.h"

namespace qor {

using namespace vix::opf;

// Does nothing when the owner is already gone or does not implement IOwnerBO.
void TTooHItemAnalyytika::notifyOwner() {
  if (auto owner = std::dynamic_pointer_cast<IOwnerBO>(owner_.lock())) owner->ChildChanged();
}

void TTooHItemAnalyytika::Clear() {
  // Taken before the base call, because afterwards the count no longer tells whether there was
  // anything to remove.
  const bool had = GetCount() > 0;
  TBaseBOList<TBOAnalyytikaKood>::Clear();
  if (had) notifyOwner();
}

void TTooHItemAnalyytika::Add(const IBOAnalyytikaKood& code) {
  if (!code || Contains(code)) return;
  AddBO(code);
  notifyOwner();
}

void TTooHItemAnalyytika::AddList(const IAnyBOList& other) {
  if (!other) return;
  const int before = GetCount();
  TBOList::AddList(other);
  if (GetCount() != before) notifyOwner();
}

bool TTooHItemAnalyytika::Remove(const IBOAnalyytikaKood& code) {
  if (!code || !TBOList::Remove(code)) return false;
  notifyOwner();
  return true;
}

void TTooHItemAnalyytika::AddLoaded(const IBOAnalyytikaKood& code) {
  if (code && !Contains(code)) AddBO(code);
}

IBOList<TBOAnalyytikaKlass> TTooHItemAnalyytika::GetKlassid() const {
  auto result = std::make_shared<TBaseBOList<TBOAnalyytikaKlass>>();
  for (int i = 0; i < GetCount(); ++i) {
    IBOAnalyytikaKlass klass = GetItem(i)->Category();
    // Codes without a class are passed over.
    if (klass && !result->Contains(klass)) result->Add(klass);
  }
  return result;
}

IBOList<TBOAnalyytikaKood> TTooHItemAnalyytika::GetKlassiKoodid(const IBOAnalyytikaKlass& klass) const {
  auto result = std::make_shared<TBaseBOList<TBOAnalyytikaKood>>();
  for (int i = 0; i < GetCount(); ++i) {
    IBOAnalyytikaKood code = GetItem(i);
    IBOAnalyytikaKlass own = code->Category();
    if (own && own->IsSameBO(klass)) result->Add(code);
  }
  return result;
}

// Order does not matter. As no code occurs twice in a list, equal counts and containment in one
// direction are enough: A, B equals B, A, but not A, C.
bool TTooHItemAnalyytika::SameCodes(const std::shared_ptr<TTooHItemAnalyytika>& other) const {
  const int count = other ? other->GetCount() : 0;
  if (count != GetCount()) return false;
  for (int i = 0; i < count; ++i)
    if (!Contains(other->TBOList::GetItem(i))) return false;
  return true;
}

bool SameAnalyytika(const ITooajaItemAnalyytika& a, const ITooajaItemAnalyytika& b) {
  if (a) return a->SameCodes(b);
  return !b || b->GetCount() == 0;
}

}  // namespace qor
