#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "model/bofwd.h"
#include "opf/bolist.h"
#include "schedule/graafikugaobjekt.h"
#include "schedule/tootajamatcher.h"

// What the schedule-bearing objects feed into a combination tree: the root that groups
// schedule items or extra pays by an ordered list of levels (subunit, pay type, work
// type, weekday, analytics). The tree holds the distinct combinations the added items
// show, not the items. The classes are in analkombinatsioonielemendid.h.
namespace qor {

class IBaseAnalyytikaKombinatsiooniElement;
using IBaseAnalyytikaKombinatsiooniElementPtr = std::shared_ptr<IBaseAnalyytikaKombinatsiooniElement>;
// The ForEach callback: one call per visited element.
using TAnalKomboCallback = std::function<void(const IBaseAnalyytikaKombinatsiooniElementPtr&)>;

// ForEach modes: every element, a parent before its children; or the leaves only.
enum : std::uint8_t { akfAll = 0, akfLeaves = 1 };

// The root of a combination tree, as the annexes and contracts use it: the items are
// added one by one (an item with its activities), then NormalizeItems runs once.
class IAnalyytikaKombinatsioonid {
 public:
  virtual ~IAnalyytikaKombinatsioonid() = default;
  // The number of all elements below the root; the number of top-level elements; the
  // top-level element at `index` (0-based; the caller keeps it in range).
  virtual int GetTotalCount() const = 0;
  virtual int GetCount() const = 0;
  virtual IBaseAnalyytikaKombinatsiooniElementPtr GetItem(int index) const = 0;
  // Adds a schedule item and its activities (each grouped by its own values from the top).
  // Raises the level errors of the tree (analkombinatsioonielemendid.h); an item that
  // raised may have left the elements made before the error in the tree.
  virtual void AddGrItem(const IBOGraafikuItem& item) = 0;
  // Adds an extra pay.
  virtual void AddLisatasu(const IBOLisatasu& lisatasu) = 0;
  // AddGrItem for each item of the list, in order; nullptr adds nothing.
  virtual void AddGrItems(const vix::opf::IBOList<TBOGraafikuItem>& items) = 0;
  // Walks the tree: akfAll calls `callback` for every element (a parent before its
  // children), akfLeaves for the elements of the last level only; any other mode calls
  // nothing.
  virtual void ForEach(std::uint8_t mode, const TAnalKomboCallback& callback) = 0;
  // Splits the list levels into single values and sorts the tree; once after the last add.
  virtual void NormalizeItems() = 0;
};

// One node below the root: one value of its level under the values of its ancestors. As
// an employee-filter matcher it tests its own value alone (MatchesGrItem, MatchesLisatasu;
// the person, contract and annex tests raise vix::Exception "Abstract Error"); GetMatcher
// tests the whole combination. An element holds its parent without a count: once the
// caller has let the root go, GetParent answers nullptr, and what needs the parent
// (GetMatcher of a deeper element, adding) raises vix::Exception "The combination tree of
// this element is released".
class IBaseAnalyytikaKombinatsiooniElement : public ITootajaFilterMatcher {
 public:
  virtual int GetTotalCount() const = 0;
  virtual int GetCount() const = 0;
  virtual TGrAnalyytikaItem GetLevel() const = 0;
  virtual IBaseAnalyytikaKombinatsiooniElementPtr GetItem(int index) const = 0;
  // The level of the children; gaiNone for an element of the last level.
  virtual TGrAnalyytikaItem GetNextLevel() const = 0;
  // The parent element; nullptr for a top-level element.
  virtual IBaseAnalyytikaKombinatsiooniElementPtr GetParent() const = 0;
  // Negative, 0 or positive as this element's text sorts before, with or after `other`'s.
  virtual int Compare(const IBaseAnalyytikaKombinatsiooniElementPtr& other) = 0;
  // The value's caption; "<määramata>" for no value.
  virtual QString GetText() = 0;
  // The value formatted by a Format pattern with the code and the name (weekdays: the
  // short and the long day name) as arguments, e.g. "%1:s (%0:s)".
  virtual QString GetFormattedText(const QString& pattern) = 0;
  // The test of the whole combination: this element and every ancestor element.
  virtual ITootajaFilterMatcherPtr GetMatcher() = 0;
  // True when `other` is an element of the same kind with the same value.
  virtual bool IsSame(const IBaseAnalyytikaKombinatsiooniElementPtr& other) = 0;
  // True when the element stands for no value.
  virtual bool IsEmpty() = 0;
  virtual void AddGrItem(const IBOGraafikuItem& item) = 0;
  virtual void AddLisatasu(const IBOLisatasu& lisatasu) = 0;
};

// A new empty root grouping by `levels` (TRootAnalyytikaKombinatsioon::CreateWithLevels).
// An empty order raises vix::Exception "<caller>: no analytics levels given".
IAnalyytikaKombinatsioonidPtr CreateRootAnalyytikaKombinatsioon(const TOrderOfGrAnalyysLevels& levels,
                                                                const char* caller);

}  // namespace qor
