#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/bolist.h"
#include "schedule/tootajamatcher.h"
#include "views/base/guitypes.h"

// One row of the month grid's shift view: the root schedule items of a month that share a
// work type, a start and a duration, by day, with their hours, counts and properties.
namespace qor {

// The schedule-item matcher of a work type's hours in the shift view: for a work type that
// gives work hours the items that give work hours and whose shift (root) has this work
// type; for the absence kinds (tlPuhkus, tlHaigus, tlPeatatud, tlPuudumine) nothing; for
// any other work type the items whose shift has this work type. nullptr gives the
// matcher of nothing.
ITootajaFilterMatcherPtr CreateTooliikFilter(const IBOTooliik& tooliik);

// A shift row (IGraafikuVahetus). Days are days of the month, 1..31; a day outside has no
// items and the value 0. Day values and sums are computed once and kept: the day values
// for the row's mode (SetDayInfo clears them), the sums until the row goes.
class TGraafikuVahetus {
 public:
  // A row of `tooliik` from `algMinut` for `kestus` minutes; the day of an item is its
  // Kuupaev minus `dayBefore`; `mode` is the mode the day values are kept for.
  TGraafikuVahetus(vix::TIntDate dayBefore, IBOTooliik tooliik, std::int32_t algMinut, std::int32_t kestus,
                   TGrDayInfo mode);

  // Adds `item` to its day when it has the row's work type (the same object), start and
  // duration; false (nothing added) otherwise.
  bool AddIfSame(const IBOGraafikuItem& item);
  // Adds `item` to its day without comparing (the caller found the row by those three).
  void Add(const IBOGraafikuItem& item);
  // The row's items of `day`; nullptr when none.
  vix::opf::IBOList<TBOGraafikuItem> GetDayItems(int day) const;

  // gdiATooH and gdiTTooH: over the distinct contracts of the day's items, the minutes of
  // the contract on the date counted under flags 14 (kgfPaevaItemid) in the schedule of
  // the contract's annex valid on the date, counting only the minutes of the row's own
  // shift (the work type's matcher, CreateTooliikFilter, narrowed to shifts of the row's
  // start and duration); two items of one contract on one day count that day's minutes
  // once. gdiCount the number of items; 0 for a day without items; -1 for the other modes.
  int GetDayValue(int day, TGrDayInfo mode);
  // Clears the kept day values and keeps `mode`; the sums stay.
  void SetDayInfo(TGrDayInfo mode);
  // vrsTooH the gdiATooH values of days 1..31 added; vrsCount the items; vrsUniqueItems the
  // number of distinct contracts among the items.
  int GetRowSum(TVahetuseReaSumma sum);
  // vcolTahis the work type's Kood, vcolNimi its name, vcolAlgKell, vcolLopKell ((start +
  // duration) mod 1440) and vcolKestus as tfTime texts, vcolTooH and vcolNormH "Jah" or
  // "Ei" by AnnabTooH and VahendabNormH, vcolLiik the caption of the work type's kind.
  QString GetPropertyText(TVahetuseProperty property);

  std::int32_t GetAlgMinut() const { return algMinut_; }
  std::int32_t GetKestus() const { return kestus_; }
  const IBOTooliik& GetTooliik() const { return tooliik_; }
  // The row's colour (TColor): the work type's colour unless it is 0x1FFFFFFF (none).
  std::optional<std::int32_t> GetStyle();

 private:
  ITootajaFilterMatcher& Matcher();
  int ComputeDayValue(int day, TGrDayInfo mode);
  // The hour modes' values of days 1..31, computed together on first use: each annex's
  // month found once, each (annex, day) counted once.
  const std::array<int, 32>& DayMinutes();

  vix::TIntDate dayBefore_;
  IBOTooliik tooliik_;
  std::int32_t algMinut_;
  std::int32_t kestus_;
  std::optional<std::optional<std::int32_t>> style_;
  ITootajaFilterMatcherPtr matcher_;
  TGrDayInfo mode_;
  std::array<vix::opf::IBOList<TBOGraafikuItem>, 32> dayItems_;
  std::array<int, 32> dayCache_;
  std::optional<std::array<int, 32>> dayMinutes_;
  std::array<int, 3> sumCache_;
};
using IGraafikuVahetus = std::shared_ptr<TGraafikuVahetus>;

}  // namespace qor
