#pragma once
#include "model/bofwd.h"
#include "opf/bolist.h"
#include "opf/persistentbo.h"

// The analytics codes of a time item, a work type or an extra pay.
namespace qor {

// A list of analytics codes owned by one business object. A code occurs at most once.
// Every change of the content is told to the owner (IOwnerBO::ChildChanged, so the owner
// becomes boChanged): Clear only when the list was not empty, Add only for a code not yet
// in the list, AddList once when at least one code was added, Remove only when the code
// was in the list. The owner is held without a count (it holds the list).
class TTooHItemAnalyytika : public vix::opf::TBaseBOList<TBOAnalyytikaKood> {
 public:
  explicit TTooHItemAnalyytika(const vix::opf::IPersistentBO& owner) : owner_(owner) {}

  void Clear() override;
  // Appends `code` when it is not in the list yet; nullptr does nothing.
  void Add(const IBOAnalyytikaKood& code);
  // Appends each code of `other` (a list of analytics codes) not in the list yet, in
  // order; nullptr does nothing.
  void AddList(const vix::opf::IAnyBOList& other);
  // Removes `code` when it is in the list; true when it was.
  bool Remove(const IBOAnalyytikaKood& code);
  // Appends a code while the owner loads, without telling it (a code already in the list
  // is skipped).
  void AddLoaded(const IBOAnalyytikaKood& code);

  // The distinct analytics classes of the codes, in order of first occurrence (a new list).
  vix::opf::IBOList<TBOAnalyytikaKlass> GetKlassid() const;
  // The codes whose class is `klass` (IsSameBO), in list order (a new list).
  vix::opf::IBOList<TBOAnalyytikaKood> GetKlassiKoodid(const IBOAnalyytikaKlass& klass) const;
  // True when `other` holds as many codes as this list and each of them is in this list.
  // nullptr counts as an empty list.
  bool SameCodes(const std::shared_ptr<TTooHItemAnalyytika>& other) const;

 private:
  void notifyOwner();

  std::weak_ptr<vix::opf::TBasePersistentBO> owner_;
};
using ITooajaItemAnalyytika = std::shared_ptr<TTooHItemAnalyytika>;

// True when both lists hold the same codes; a list never created counts as empty.
bool SameAnalyytika(const ITooajaItemAnalyytika& a, const ITooajaItemAnalyytika& b);

}  // namespace qor
