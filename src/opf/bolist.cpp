/*
 * Keeps an ordered list of shared references and answers membership in one of two ways. While all
 * elements are persistent objects, it compares addresses, with an index built on demand for larger
 * lists; as soon as one is not, it asks the elements one by one through IsSameBO. The element
 * vector, the count of non-persistent elements and the index describe the same contents, so code
 * that adds or removes elements must update them together and raise the change count.
 */
#include "opf/bolist.h"

#include <algorithm>

#include "opf/errors.h"
#include "opf/persistentbo.h"

namespace vix::opf {

namespace {
// Below this size membership scans the few elements instead of building the index.
constexpr size_t kIndexFrom = 16;

// False for nullptr too.
bool isPersistent(const TBaseBO* bo) { return dynamic_cast<const TBasePersistentBO*>(bo) != nullptr; }
}  // namespace

TBOList::TBOList(const TGUID& elementGUID, int capacity) : elementGUID_(elementGUID) {
  if (elementGUID.isNull()) throw EBOListError(QStringLiteral("BO Interface type must have TypeData and GUID"));
  // A negative capacity is ignored; cast to size_t it would ask for an enormous reservation.
  if (capacity > 0) items_.reserve(static_cast<size_t>(capacity));
}

const IBaseBO& TBOList::GetItem(int index) const {
  if (index < 0 || index >= GetCount()) throw EBOListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return items_[static_cast<size_t>(index)];
}

bool TBOList::IndexUsable() const { return foreign_ == 0; }

// The index counts occurrences because AddBO lets duplicates in: A, B, A gives A 2 and B 1. Once
// built, it is kept up to date by Append and Remove until Clear drops it.
void TBOList::EnsureIndex() const {
  if (indexed_) return;
  index_.clear();
  index_.reserve(items_.size());
  for (const IBaseBO& bo : items_) ++index_[bo.get()];
  indexed_ = true;
}

// Names the class of the last element, not of the argument. The list must not be empty, which the
// callers check first.
void TBOList::RaiseNotPersistent() const {
  throw EBOError(items_.back()->ClassName() + QStringLiteral(".IsSameBO() is not implemented"));
}

// Compares addresses without touching the object, so nullptr and non-persistent objects can be
// asked for as well. An index that exists is used even if the list has shrunk below the threshold.
bool TBOList::ContainsObject(const TBaseBO* bo) const {
  if (!indexed_ && items_.size() < kIndexFrom) {
    return std::any_of(items_.begin(), items_.end(), [bo](const IBaseBO& e) { return e.get() == bo; });
  }
  EnsureIndex();
  return index_.count(bo) > 0;
}

bool TBOList::Contains(const IBaseBO& bo) const {
  if (items_.empty()) return false;
  if (!IndexUsable()) {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
      if ((*it)->IsSameBO(bo)) return true;
    return false;
  }
  if (!bo) return false;
  if (!isPersistent(bo.get())) RaiseNotPersistent();
  return ContainsObject(bo.get());
}

int TBOList::IndexOf(const IBaseBO& bo) const {
  if (items_.empty()) return -1;
  if (!IndexUsable()) {
    for (int i = GetCount() - 1; i >= 0; --i)
      if (items_[static_cast<size_t>(i)]->IsSameBO(bo)) return i;
    return -1;
  }
  if (!bo) return -1;
  if (!isPersistent(bo.get())) RaiseNotPersistent();
  // The index holds counts, not positions: it can rule an object out at once, but finding its
  // place still takes the scan.
  if (indexed_ && index_.count(bo.get()) == 0) return -1;
  for (int i = GetCount() - 1; i >= 0; --i)
    if (items_[static_cast<size_t>(i)].get() == bo.get()) return i;
  return -1;
}

void TBOList::Append(const IBaseBO& bo) {
  items_.push_back(bo);
  ++changes_;
  if (!isPersistent(bo.get())) ++foreign_;
  if (indexed_) ++index_[bo.get()];
}

void TBOList::AddBO(const IBaseBO& bo) {
  if (!bo) throw EBOListError(QStringLiteral("BO peab olema määratud!"));
  if (filterResult_ && !loadMode_) throw EBOListError(QStringLiteral("List is not in a load mode"));
  if (!Accepts(*bo)) throw EBOListError(QStringLiteral("BO doesnt support ") + GUIDToString(elementGUID_));
  Append(bo);
}

void TBOList::AddList(const IAnyBOList& list) {
  if (!list) return;
  // Fixed before the loop, so adding a list to itself does not chase its own growth.
  const size_t n = list->items_.size();
  // Built ahead when the result may reach 16 elements, say 10 plus 6, so that the membership test
  // for each element is a lookup and not a scan.
  if (items_.size() + n >= kIndexFrom && IndexUsable()) EnsureIndex();
  for (size_t i = 0; i < n; ++i) {
    const IBaseBO bo = list->items_[i];  // a copy: appending to this very list moves its items
    if (!Contains(bo)) Append(bo);
  }
}

bool TBOList::Remove(const IBaseBO& bo) {
  if (items_.empty()) return false;
  if (IndexUsable()) {
    if (!bo) return false;
    if (!isPersistent(bo.get())) RaiseNotPersistent();
    if (!ContainsObject(bo.get())) return false;
    // Taken before erasing, as `bo` may refer to an element of this very list, and erasing shifts
    // what it refers to. Afterwards the address serves just as a key. The count of non-persistent
    // elements is 0 on this path and needs no update.
    const TBaseBO* p = bo.get();
    std::erase_if(items_, [p](const IBaseBO& e) { return e.get() == p; });
    if (indexed_) index_.erase(p);
    ++changes_;
    return true;
  }
  bool removed = false;
  // From the back, so an erased element does not shift those still to be visited.
  for (int i = GetCount() - 1; i >= 0; --i) {
    // A copy keeps the object alive after the erase, since the lines below still use it.
    const IBaseBO e = items_[static_cast<size_t>(i)];
    if (!e->IsSameBO(bo)) continue;
    items_.erase(items_.begin() + i);
    if (!isPersistent(e.get())) --foreign_;
    // An entry that falls to 0 must go, because lookups test whether the address is present, not
    // its count.
    if (indexed_ && --index_[e.get()] == 0) index_.erase(e.get());
    removed = true;
  }
  if (removed) ++changes_;
  return removed;
}

void TBOList::Sort(const TBOComparison& comparison) {
  // A bottom-up merge sort: it compares only elements of the two runs it merges, so a
  // comparison that is no strict weak order yields some order but never reads outside
  // the list. It works on a copy, so a comparison that raises leaves the list as it was.
  std::vector<IBaseBO> work = items_;
  std::vector<IBaseBO> merged(work.size());
  const size_t n = work.size();
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      // Clamped for a short tail: with 5 elements and width 2, the run at 4 has mid and hi both 5,
      // so its single element is just carried over.
      const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      // The right run wins only when strictly smaller, so equal elements keep their order.
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) merged[k++] = std::move(comparison(work[j], work[i]) < 0 ? work[j++] : work[i++]);
      while (i < mid) merged[k++] = std::move(work[i++]);
      while (j < hi) merged[k++] = std::move(work[j++]);
    }
    work.swap(merged);
  }
  // Reached once all comparisons have succeeded. The index stays valid, as it does not record
  // positions.
  items_.swap(work);
  ++changes_;
}

void TBOList::Clear() {
  items_.clear();
  ++changes_;
  index_.clear();
  indexed_ = false;
  foreign_ = 0;
}

IAnyBOList TBOList::NewEmptyList(int capacity) const { return std::make_shared<TBOList>(elementGUID_, capacity); }

IAnyBOList TBOList::Copy() const {
  IAnyBOList copy = NewEmptyList(GetCount());
  // shared_from_this requires that a shared_ptr owns this list. The const is cast away just to fit
  // the parameter; AddList does not change its source.
  copy->AddList(std::const_pointer_cast<TBOList>(shared_from_this()));
  return copy;
}

IAnyBOList TBOList::SortedCopy(const TBOComparison& comparison) const {
  IAnyBOList copy = Copy();
  copy->Sort(comparison);
  return copy;
}

// Appends directly, so unlike Copy it keeps repeated elements.
IAnyBOList TBOList::Select(const TBOMatcherAny& matcher) const {
  IAnyBOList out = NewEmptyList(0);
  for (const IBaseBO& bo : items_)
    if (matcher(bo)) out->Append(bo);
  return out;
}

QString TBOList::GetPropertyTexts(const QString& propName, const QString& separator, const QString& prefix,
                                  const QString& suffix) const {
  QString text;
  for (const IBaseBO& bo : items_) {
    // Depends on the text so far, not on the index: with ", " and no prefix or suffix, the texts
    // "", "a", "b" give "a, b", while "a", "", "b" give "a, , b".
    if (!text.isEmpty()) text += separator;
    text += prefix + bo->GetPropertyText(propName, QString()) + suffix;
  }
  return text;
}

QString TBOList::GetCaptions(const QString& separator, const QString& prefix, const QString& suffix) const {
  QString text;
  for (const IBaseBO& bo : items_) {
    if (!text.isEmpty()) text += separator;
    text += prefix + bo->GetCaption() + suffix;
  }
  return text;
}

// Adds one entry per element, empty captions included, after what `strings` already holds.
void TBOList::AddCaptionsTo(QStringList& strings) const {
  for (const IBaseBO& bo : items_) strings.append(bo->GetCaption());
}

}  // namespace vix::opf
