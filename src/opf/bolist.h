#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "opf/bo.h"

// Business-object lists.
//
// TBOList is the untyped list that does all the work: it holds counted references to
// its elements (std::shared_ptr<TBaseBO>) and compares them by IsSameBO, which for
// persistent objects is object identity, so two references to one cached object count
// as one element. Membership (Contains, AddList, Remove) uses an index by object
// address once the list is not tiny, so AddList of n elements into m costs O(n + m).
//
// TBaseBOList<T> is a typed facade over it (no data of its own), TFiltersBOList<T> the
// result of a filter, TChildsBOList<T> (childlist.h) the child list of an owner.
// IBOList<T> and IEditableBOList<T> are handles of TBaseBOList<T>; IAnyBOList is the
// untyped handle (what the data manager and filters answer; cast it to the typed handle
// with BOListCast<T>).
namespace vix::opf {

class TBOList;
using IAnyBOList = std::shared_ptr<TBOList>;
using TBOComparison = std::function<int(const IBaseBO&, const IBaseBO&)>;
using TBOMatcherAny = std::function<bool(const IBaseBO&)>;

class TBOList : public std::enable_shared_from_this<TBOList> {
 public:
  // An empty list of elements implementing `elementGUID`, with room for `capacity`.
  // Raises EBOListError "BO Interface type must have TypeData and GUID" for a null GUID.
  explicit TBOList(const TGUID& elementGUID, int capacity = 0);
  TBOList(const TBOList&) = delete;
  TBOList& operator=(const TBOList&) = delete;
  virtual ~TBOList() = default;

  int GetCount() const { return static_cast<int>(items_.size()); }
  // Counts the changes of the elements or their order (adds, removals, sorts, clears):
  // what was worked out from the list before holds while the count stays.
  std::uint64_t ChangeCount() const { return changes_; }
  // The element at `index` (0-based); raises EBOListError "List index out of bounds (<index>)".
  const IBaseBO& GetItem(int index) const;
  const std::vector<IBaseBO>& Items() const { return items_; }
  TGUID GetElementGUID() const { return elementGUID_; }
  // True when `bo` implements the element interface.
  bool Accepts(const TBaseBO& bo) const { return bo.Implements(elementGUID_); }

  // True when some element IsSameBO(bo). nullptr: False. A `bo` that is not a persistent
  // object raises the elements' EBOError "<class>.IsSameBO() is not implemented" (a
  // non-empty list only).
  bool Contains(const IBaseBO& bo) const;
  // The highest index whose element IsSameBO(bo), -1 when none.
  int IndexOf(const IBaseBO& bo) const;
  // True when this very object (address) is an element.
  bool ContainsObject(const TBaseBO* bo) const;

  // Appends `bo` without a membership check. nullptr raises EBOListError
  // "BO peab olema määratud!"; an object not implementing the element interface raises
  // EBOListError "BO doesnt support {GUID}". Filter results refuse it outside load mode.
  virtual void AddBO(const IBaseBO& bo);
  // Appends, in order, every element of `list` that this list does not contain yet
  // (bypasses AddBO; nullptr adds nothing).
  void AddList(const IAnyBOList& list);
  // Removes every element that IsSameBO(bo); True when one was removed.
  bool Remove(const IBaseBO& bo);
  // Stable sort by a three-way comparison (negative: a before b). A comparison that is
  // no strict weak order gives some order of the same elements; one that raises leaves
  // the list as it was.
  void Sort(const TBOComparison& comparison);
  virtual void Clear();

  // New lists of the same list class (TBaseBOList<T> for a typed list).
  IAnyBOList NewEmpty() const { return NewEmptyList(0); }
  IAnyBOList Copy() const;  // elements that are the same object as an earlier one are left out
  IAnyBOList SortedCopy(const TBOComparison& comparison) const;
  IAnyBOList Select(const TBOMatcherAny& matcher) const;

  // For each element: Separator when the text so far is not empty, then
  // Prefix + GetPropertyText(propName) + Suffix.
  QString GetPropertyTexts(const QString& propName, const QString& separator, const QString& prefix = {},
                           const QString& suffix = {}) const;
  // The same with each element's GetCaption.
  QString GetCaptions(const QString& separator, const QString& prefix = {}, const QString& suffix = {}) const;
  void AddCaptionsTo(QStringList& strings) const;

  // Filter results: the filter switches load mode on while the data manager hands it
  // the found objects. Meaningless for other lists.
  bool IsFilterResult() const { return filterResult_; }
  bool GetLoadMode() const { return loadMode_; }
  void SetLoadMode(bool value) { loadMode_ = value; }

  // The element at `index` as T (nullptr when it is no T).
  template <class T>
  std::shared_ptr<T> ItemAs(int index) const {
    return std::dynamic_pointer_cast<T>(GetItem(index));
  }

 protected:
  // A new empty list of this list's class; TBaseBOList<T> makes a TBaseBOList<T>.
  virtual IAnyBOList NewEmptyList(int capacity) const;
  // Makes this list a filter result (TFiltersBOList).
  void MarkFilterResult() { filterResult_ = true; }
  // Appends without any check.
  void Append(const IBaseBO& bo);

 private:
  bool IndexUsable() const;
  void EnsureIndex() const;
  [[noreturn]] void RaiseNotPersistent() const;

  TGUID elementGUID_;
  std::vector<IBaseBO> items_;
  // Elements that are not persistent objects; while there are any, membership calls
  // IsSameBO element by element.
  int foreign_ = 0;
  bool filterResult_ = false;
  bool loadMode_ = false;
  std::uint64_t changes_ = 0;
  mutable std::unordered_map<const TBaseBO*, int> index_;  // address -> occurrences
  mutable bool indexed_ = false;
};

template <class T>
using TComparison = std::function<int(const std::shared_ptr<T>&, const std::shared_ptr<T>&)>;
template <class T>
using TBOMatcher = std::function<bool(const std::shared_ptr<T>&)>;

template <class T>
class IComparer {
 public:
  virtual ~IComparer() = default;
  virtual int Compare(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) const = 0;
};

namespace detail {
template <class T>
std::shared_ptr<T> elementCast(const IBaseBO& bo) {
  if constexpr (std::is_base_of_v<TBaseBO, T>)
    return std::static_pointer_cast<T>(bo);
  else
    return std::dynamic_pointer_cast<T>(bo);
}
}  // namespace detail

// A list of elements of T (a business-object class, a named base or a mix-in); the
// element GUID is T::StaticClass().GUID(). Every element implements it.
template <class T>
class TBaseBOList : public TBOList {
 public:
  explicit TBaseBOList(int capacity = 0) : TBOList(T::StaticClass().GUID(), capacity) {}

  std::shared_ptr<T> GetItem(int index) const { return detail::elementCast<T>(TBOList::GetItem(index)); }
  void Add(const std::shared_ptr<T>& bo) { AddBO(bo); }
  void Sort(const TComparison<T>& comparison) {
    TBOList::Sort([&](const IBaseBO& a, const IBaseBO& b) {
      return comparison(detail::elementCast<T>(a), detail::elementCast<T>(b));
    });
  }
  void Sort(const IComparer<T>& comparer) {
    TBOList::Sort([&](const IBaseBO& a, const IBaseBO& b) {
      return comparer.Compare(detail::elementCast<T>(a), detail::elementCast<T>(b));
    });
  }
  std::shared_ptr<TBaseBOList<T>> NewEmpty() const { return cast(TBOList::NewEmpty()); }
  std::shared_ptr<TBaseBOList<T>> Copy() const { return cast(TBOList::Copy()); }
  std::shared_ptr<TBaseBOList<T>> SortedCopy(const TComparison<T>& comparison) const {
    auto copy = Copy();
    copy->Sort(comparison);
    return copy;
  }
  std::shared_ptr<TBaseBOList<T>> Select(const TBOMatcher<T>& matcher) const {
    return cast(TBOList::Select([&](const IBaseBO& bo) { return matcher(detail::elementCast<T>(bo)); }));
  }

 protected:
  IAnyBOList NewEmptyList(int capacity) const override { return std::make_shared<TBaseBOList<T>>(capacity); }

 private:
  static std::shared_ptr<TBaseBOList<T>> cast(const IAnyBOList& list) {
    return std::static_pointer_cast<TBaseBOList<T>>(list);
  }
};

template <class T>
using IBOList = std::shared_ptr<TBaseBOList<T>>;
template <class T>
using IEditableBOList = std::shared_ptr<TBaseBOList<T>>;

// The typed handle of an untyped list, nullptr when the list is not a list of T.
template <class T>
IBOList<T> BOListCast(const IAnyBOList& list) {
  return std::dynamic_pointer_cast<TBaseBOList<T>>(list);
}

// The result of a filter: only the filter adds to it, in load mode (AddBO raises
// EBOListError "List is not in a load mode" otherwise); AddList works at any time.
template <class T>
class TFiltersBOList : public TBaseBOList<T> {
 public:
  explicit TFiltersBOList(int capacity = 0) : TBaseBOList<T>(capacity) { this->MarkFilterResult(); }
};

}  // namespace vix::opf
