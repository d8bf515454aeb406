#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"

// Extra pays summed by kind.
namespace qor {

// Entries (extra-pay kind, money, minutes), one per kind, in the order the kinds first
// appeared. Money adds as Currency, minutes as 32-bit numbers.
class TLisatasudeSumma {
 public:
  struct TLTRec {
    IBOLisatasuLiik Liik;
    vix::Currency Summa;
    std::int32_t Minutid = 0;
  };

  vix::Currency GetSummaKokku() const;
  std::int32_t GetMinutidKokku() const;
  IBOLisatasuLiik GetLiik(int index) const { return kirjed_.at(static_cast<size_t>(index)).Liik; }
  int Count() const { return static_cast<int>(kirjed_.size()); }
  const std::vector<TLTRec>& Kirjed() const { return kirjed_; }
  // Whether the kind is held; `summa` and `minutid` get its entry (0 when not held).
  bool GetLiigiSumma(const IBOLisatasuLiik& liik, vix::Currency& summa, std::int32_t& minutid) const;

  // AddKirje with the extra pay's Tasuliik, Tunnid and Summa.
  void AddLisatasu(const IBOLisatasu& lisatasu);
  // Every entry of `other` with AddKirje (nothing for nullptr).
  void AddSummad(const std::shared_ptr<TLisatasudeSumma>& other);
  // Adds to the kind's entry, or appends one.
  void AddKirje(const IBOLisatasuLiik& liik, std::int32_t minutid, vix::Currency summa);

 private:
  std::vector<TLTRec> kirjed_;
};
using ILisatasudeSumma = std::shared_ptr<TLisatasudeSumma>;

}  // namespace qor
