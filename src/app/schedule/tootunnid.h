#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "model/bofwd.h"

// Worked minutes by hour kind: the answer of the counts that split minutes by the day
// parts of a work-hours method.
namespace qor {

// Entries (hour kind, minutes) held in the order of the kinds' names (ordinal,
// case-sensitive comparison; equal names keep the older entry first). A kind occurs once.
class TTootundideSumma {
 public:
  struct TTooHRec {
    IBOTootundideLiik Liik;
    std::int32_t Minutid = 0;
  };

  // One entry; stays empty when `minutes` is 0 or `liik` is nullptr.
  static std::shared_ptr<TTootundideSumma> CreateSingle(std::int32_t minutes, const IBOTootundideLiik& liik);

  int Count() const { return static_cast<int>(kirjed_.size()); }
  const std::vector<TTooHRec>& Kirjed() const { return kirjed_; }
  IBOTootundideLiik GetLiik(int index) const { return kirjed_.at(static_cast<size_t>(index)).Liik; }
  std::int32_t GetKokku() const;
  // The minutes of a kind (0 when not held); nullptr answers GetKokku.
  std::int32_t GetMinutid(const IBOTootundideLiik& liik) const;
  // Adds `minutes` to the kind's entry, or makes one in name order. 0 changes nothing.
  void AddMinutid(std::int32_t minutes, const IBOTootundideLiik& liik);
  // Every entry of `other` added with AddMinutid.
  void Add(const TTootundideSumma& other);

 private:
  std::vector<TTooHRec> kirjed_;
};
using ITootunnid = std::shared_ptr<TTootundideSumma>;

}  // namespace qor
