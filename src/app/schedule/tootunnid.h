#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "model/bofwd.h"

// Worked minutes by hour kind: the answer of the counts that split minutes by the day
// parts of a work-hours method.
namespace qor {

// Hour kinds in an order (TTooHLiikDynArray).
using TTooHLiikDynArray = std::vector<IBOTootundideLiik>;

// Entries (hour kind, minutes) held in the order of the kinds' names (ordinal,
// case-sensitive comparison; equal names keep the older entry first). A kind occurs once.
// A computation fills the object; afterwards it is read only, except where a caller adds
// months or annexes into it.
class TTootundideSumma {
 public:
  struct TTooHRec {
    IBOTootundideLiik Liik;
    std::int32_t Minutid = 0;
  };
  // Answers whether `a` goes before `b`.
  using TLiikCompare = std::function<bool(const IBOTootundideLiik& a, const IBOTootundideLiik& b)>;
  using TForEachProc = std::function<void(const IBOTootundideLiik& liik, std::int32_t minutid)>;

  // One entry; stays empty when `minutes` is 0 or `liik` is nullptr.
  static std::shared_ptr<TTootundideSumma> CreateSingle(std::int32_t minutes, const IBOTootundideLiik& liik);
  // A copy of `other`'s entries (empty for nullptr).
  static std::shared_ptr<TTootundideSumma> CreateCopy(const std::shared_ptr<TTootundideSumma>& other);

  int Count() const { return static_cast<int>(kirjed_.size()); }
  const std::vector<TTooHRec>& Kirjed() const { return kirjed_; }
  IBOTootundideLiik GetLiik(int index) const { return kirjed_.at(static_cast<size_t>(index)).Liik; }
  std::int32_t GetKokku() const;
  // The minutes of a kind (0 when not held); nullptr answers GetKokku.
  std::int32_t GetMinutid(const IBOTootundideLiik& liik) const;
  // Whether the kind is held; `minutes` gets its minutes (0 when not held).
  bool TryGetMinutid(const IBOTootundideLiik& liik, std::int32_t& minutes) const;
  // The kinds in the held order, or sorted by `compare` when one is given.
  TTooHLiikDynArray GetLiigid(const TLiikCompare& compare = nullptr) const;
  // The kinds sorted by the day parts of `meetod`: a kind without a day part first (in no
  // particular order among themselves), the others by their first day part's AlgMinut.
  // Without a method the held order.
  TTooHLiikDynArray GetTooHLiigid(const IBOTootundideMeetod& meetod) const;

  // Adds `minutes` to the kind's entry, or makes one in name order. 0 changes nothing.
  void AddMinutid(std::int32_t minutes, const IBOTootundideLiik& liik);
  // Takes `minutes` from the kind's entry (it may become negative). 0 changes nothing; a
  // kind that is not held raises EBOError "Seda liiki tootunde ei ole".
  void SubtractMinutid(std::int32_t minutes, const IBOTootundideLiik& liik);
  // Every entry of `other` added with AddMinutid (nothing for nullptr).
  void Add(const TTootundideSumma& other);
  void Add(const std::shared_ptr<TTootundideSumma>& other) {
    if (other) Add(*other);
  }
  // Calls `proc` with every entry in the held order.
  void ForEach(const TForEachProc& proc) const;

 private:
  std::vector<TTooHRec> kirjed_;
};
using ITootunnid = std::shared_ptr<TTootundideSumma>;

// Adds a further answer into the first one; `total` takes `part` itself while it has none
// (nothing for nullptr).
inline void AddInto(ITootunnid& total, const ITootunnid& part) {
  if (!part) return;
  if (!total)
    total = part;
  else
    total->Add(*part);
}

}  // namespace qor
