#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "lib/types.h"
#include "model/bopiirangud.h"
#include "opf/bolist.h"
#include "schedule/graafikugaobjekt.h"

// The checks of a schedule against working-time restrictions (TBOPiirangud) that the
// restriction-check report runs, and the reference-period average.
//
// The three schedule checks read the root items of the range (GetGraafik with
// SharedPiiranguteFilter: work, business trips, clock-back and shift items as roots; their
// children whatever their class) and paint them into a minute map: one bit per minute
// from midnight of a base day, set where the item's work type gives hours
// (SharedTootunnidFilter), children over their parent. A map grows when an item or a chain
// of adjacent items reaches past its end, so no schedule makes a check fail with the bit
// array's range error. A limit of 0 is not defined: its check reports nothing and reads no
// schedule. Schedule read errors pass on unchanged; no partial result is returned.
namespace qor {

class ITootajaFilterMatcher;

// Work types of classes tlToo, tlLahetus, tlKellTagasi and tlVahetus (set value 201), one
// object shared by the program, made on first use.
const std::shared_ptr<ITootajaFilterMatcher>& SharedPiiranguteFilter();

// Continuous work: each chain of adjacent root items (the next starting the minute the
// previous ended, also across midnight) is checked as one span from its first worked
// minute to the end of its last worked run; the span requires (length div
// MaxPidevToovahetus) breaks, and each gap inside it of g minutes gives (g div
// MaxPidevTooVahPaus). The first item of each chain that lacks breaks is listed. nullptr
// when the range holds no item or either value is 0; otherwise a list, maybe empty.
vix::opf::IBOList<TBOGraafikuItem> CheckPidevToo(TBOPiirangud& piirangud, IGraafikugaObjekt& leping,
                                                 vix::TIntDate alates, vix::TIntDate kuni);

// Daily rest: for each day's first worked minute s (items of alates - 1 .. kuni + 1), the
// 24 hours from s must hold a gap of at least NoutavPaus24h minutes (a longer gap counts
// with its part inside the window). Lists the first item written for a failing window
// (the item whose minutes carried into the window when no item of the window's day was
// written), each item once. nullptr when the range holds no item or NoutavPaus24h is 0.
vix::opf::IBOList<TBOGraafikuItem> CheckPaus24h(TBOPiirangud& piirangud, IGraafikugaObjekt& leping,
                                                vix::TIntDate alates, vix::TIntDate kuni);

// Weekly rest: for each window of 10080 minutes from a first worked minute lying in the
// window's base day (items of alates - 7 .. kuni + 7), a gap of at least NoutavPaus7d
// minutes must end inside it. Answers the base days of the failing windows in order; they
// may lie outside alates..kuni. Empty when the range holds no item or NoutavPaus7d is 0.
std::vector<vix::TIntDate> CheckPaus7d(TBOPiirangud& piirangud, IGraafikugaObjekt& leping, vix::TIntDate alates,
                                       vix::TIntDate kuni);

// The average working time of a reference period from Alates; lives while held, never
// stored. The restriction values are read at every call; Kuni and the worked minutes are
// computed at their first use and kept.
class TPerioodiKeskmineTooH {
 public:
  TPerioodiKeskmineTooH(IBOPiirangud piirangud, IGraafikugaObjektPtr objekt, vix::TIntDate alates)
      : piirangud_(std::move(piirangud)), objekt_(std::move(objekt)), alates_(alates) {}

  const IBOPiirangud& GetPiirangud() const { return piirangud_; }
  vix::TIntDate GetAlates() const { return alates_; }
  // Alates moved by MaxPerLKTHPerLen months, the day before: 1 March and 4 months give
  // 30 June; a day the target month lacks gives its last day (31 January and 1 month:
  // the end of February). With 0 months: the day before Alates.
  vix::TIntDate GetKuni();
  // The object's worked minutes of Alates..Kuni (default matcher), asked once; nullptr
  // when the period has no days.
  ITootunnid GetTootunnid();
  // Worked minutes * MaxPerLKTHPerDays (as an unsigned 32-bit product) / the period's
  // days, rounded half to even; 0 without worked minutes or without days.
  std::uint32_t GetKeskmine();
  // MaxPerLubatudKeskmineTooH < GetKeskmine().
  bool IsYletatud();

 private:
  IBOPiirangud piirangud_;
  IGraafikugaObjektPtr objekt_;
  vix::TIntDate alates_;
  vix::TIntDate kuni_ = vix::NoDate;
  ITootunnid tootunnid_;
  bool tootunnidAsked_ = false;
};
using IPerioodiKeskmineTooH = std::shared_ptr<TPerioodiKeskmineTooH>;

// A new average over `objekt` from `alates` by these restrictions. Raises vix::Exception
// "GetPerioodiKeskmine: objekt puudub" without an object.
IPerioodiKeskmineTooH GetPerioodiKeskmine(const IBOPiirangud& piirangud, const IGraafikugaObjektPtr& objekt,
                                          vix::TIntDate alates);

}  // namespace qor
