#pragma once
#include <vector>

#include "lib/bits.h"
#include "model/bokalender.h"

// One year of one calendar: its holidays with their dates and a bitmap of holiday days.
namespace qor {

class TKalendriaasta {
 public:
  // The year `aasta` from `rules` (the calendar's rules of the days off; one that does not
  // hold in the year has no date in it). A rule adds a holiday when its date in the year can
  // be computed and lies in the year; a rule of an algorithm without dates (calUnknown, calMonthly) or without a date
  // that year is left out. `kalender` is not owned and may be nullptr.
  TKalendriaasta(const TBOKalender* kalender, int aasta, const std::vector<IBOPyha>& rules);

  const TBOKalender* Kalender() const { return kalender_; }
  int Aasta() const { return aasta_; }
  vix::TIntDate Algus() const { return algus_; }  // 1 January
  int Paevi() const { return paevi_; }            // 365 or 366
  // The holidays sorted by date (a stable sort: pairs of one date keep the rules' order).
  const TPyhadeList& Pyhad() const { return pyhad_; }
  // Days + 2 bits: bit n set when day n of the year (1 = 1 January) is a holiday; the last
  // bit (days + 1) when 1 January of the next year is one; bit 0 never.
  const vix::lib::TBits& PyhaBitid() const { return bitid_; }
  // Sets the last bit (1 January of the next year is a holiday).
  void SetJargmiseAastaAlgus(bool pyha) { bitid_.Set(static_cast<std::uint32_t>(paevi_ + 1), pyha); }

  // True when one of `rules` (taken as by the constructor) has its holiday on 1 January
  // of `aasta`.
  static bool AlgabPyhaga(int aasta, const std::vector<IBOPyha>& rules);

  // D must lie in the year (no check beyond the bitmap's own).
  bool IsPyha(vix::TIntDate d) const { return bitid_.Get(static_cast<std::uint32_t>(d - algus_ + 1)); }
  // True when a holiday of the year dated D shortens the day before.
  bool HasLyhendav(vix::TIntDate d) const;
  // The first pair dated D or later; Pyhad().end() when none.
  TPyhadeList::const_iterator LowerBound(vix::TIntDate d) const;

 private:
  const TBOKalender* kalender_;
  int aasta_;
  vix::TIntDate algus_;
  int paevi_;
  TPyhadeList pyhad_;
  vix::lib::TBits bitid_;
};

}  // namespace qor
