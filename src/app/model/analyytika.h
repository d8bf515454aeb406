#pragma once
#include "model/bofwd.h"
#include "opf/bolist.h"
#include "opf/persistentbo.h"

// The analytics codes that a time item or a work type carries.
namespace qor {

// A list of analytics codes owned by a business object (a time item or a work type). A
// code occurs at most once. Every change of the content tells the owner (IOwnerBO::
// ChildChanged), so the owner becomes changed: Clear only when the list was not empty,
// Add only for a code not yet in it, AddList once when at least one code was added,
// Remove only when the code was in it. The owner is held without a count (it holds the list).
class TTooHItemAnalyytika : public vix::opf::TBaseBOList<TBOAnalyytikaKood> {
 public:
  explicit TTooHItemAnalyytika(const vix::opf::IPersistentBO& owner);

  void Clear() override;
  void Add(const IBOAnalyytikaKood& code);
  // Adds every code of `other` (a list of analytics codes) that is not in the list yet.
  void AddList(const vix::opf::IAnyBOList& other);
  bool Remove(const IBOAnalyytikaKood& code);
  // Appends a code while the owner loads, without telling it (a code already in the list
  // is skipped).
  void AddLoaded(const IBOAnalyytikaKood& code);

  // A new list of the distinct analytics classes of the codes, in order of first occurrence.
  vix::opf::IBOList<TBOAnalyytikaKlass> GetKlassid() const;
  // A new list of the codes whose class is `klass` (the same object).
  vix::opf::IBOList<TBOAnalyytikaKood> GetKlassiKoodid(const IBOAnalyytikaKlass& klass) const;
  // True when `other` has as many codes as this list and each of them is in this list;
  // nullptr counts as no codes.
  bool SameCodes(const vix::opf::IAnyBOList& other) const;

 private:
  void Notify() const;
  std::weak_ptr<vix::opf::TBasePersistentBO> owner_;
};

}  // namespace qor
