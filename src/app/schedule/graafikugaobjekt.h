#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bolist.h"
#include "schedule/lisatasudesumma.h"
#include "schedule/normtunnid.h"
#include "schedule/puhkusesaldo.h"
#include "schedule/tootunnid.h"

// What an object with a schedule (a contract annex, a contract, or either over a saved
// plan) answers about it.
namespace qor {

class ITootajaFilterMatcher;
// The root of an analytics or extra-pay combination tree.
class IAnalyytikaKombinatsioonid;
using IAnalyytikaKombinatsioonidPtr = std::shared_ptr<IAnalyytikaKombinatsioonid>;
// Grouping levels of a combination tree, the top level first.
using TOrderOfGrAnalyysLevels = std::vector<TGrAnalyytikaItem>;

class TGraafikuSummad;
using IPerioodiSummad = std::shared_ptr<TGraafikuSummad>;

// The questions about a schedule. Ranges are alates..kuni, inclusive days; a matcher
// pointer may be nullptr for the operation's default (worked hours; for extra pays, all).
// A nullptr result is an empty answer. Answers are new objects the caller owns.
class IGraafikugaObjekt {
 public:
  virtual ~IGraafikugaObjekt() = default;

  virtual INormtunnid GetNormtooaeg(vix::TIntDate alates, vix::TIntDate kuni) = 0;
  // Minutes of downtime by hour kind.
  virtual ITootunnid GetTooluusiTunnid(vix::TIntDate alates, vix::TIntDate kuni) = 0;
  virtual ITootunnid GetTootunnid(vix::TIntDate alates, vix::TIntDate kuni, ITootajaFilterMatcher* matcher) = 0;
  // Minutes worked on public holidays by hour kind.
  virtual ITootunnid GetPyhadeTunnid(vix::TIntDate alates, vix::TIntDate kuni, ITootajaFilterMatcher* matcher) = 0;
  // The overtime of the overtime period that contains aasta/kuu.
  virtual IPerioodiYletunnid GetPerioodiYletunnid(int aasta, int kuu) = 0;
  virtual IYletunnid GetYletunnid(vix::TIntDate alates, vix::TIntDate kuni, const INormtunnid& norm) = 0;
  // Kind 0 counts items with their nested activities, 1 root items, 2 days with a root
  // item; other kinds count nothing.
  virtual int CountGrItems(int kind, vix::TIntDate alates, vix::TIntDate kuni, ITootajaFilterMatcher* matcher) = 0;
  virtual ILisatasudeSumma GetLisatatasudeSumma(vix::TIntDate alates, vix::TIntDate kuni,
                                                ITootajaFilterMatcher* matcher) = 0;
  // Minutes by hour kind in the current plan.
  virtual ITootunnid GetPlaneeritudTunnid(vix::TIntDate alates, vix::TIntDate kuni, ITootajaFilterMatcher* matcher) = 0;
  // The schedule items / the extra pays of the range added into `root` (nullptr: a new
  // root with `levels`).
  virtual IAnalyytikaKombinatsioonidPtr GetAnalyytikaKombinatsioonid(vix::TIntDate alates, vix::TIntDate kuni,
                                                                     const TOrderOfGrAnalyysLevels& levels,
                                                                     const IAnalyytikaKombinatsioonidPtr& root) = 0;
  virtual IAnalyytikaKombinatsioonidPtr GetLisatasuKombinatsioonid(vix::TIntDate alates, vix::TIntDate kuni,
                                                                   const TOrderOfGrAnalyysLevels& levels,
                                                                   const IAnalyytikaKombinatsioonidPtr& root) = 0;
  virtual IPuhkuseSaldo GetPuhkuseSaldo(vix::TIntDate kuupaev) = 0;
  // The same questions over a saved plan in alates..kuni; nullptr and the plan of
  // identity 2 (the live schedule) answer the object itself.
  virtual std::shared_ptr<IGraafikugaObjekt> GetGraafikugaObjekt(const IBOSnapshotName& plan, vix::TIntDate alates,
                                                                 vix::TIntDate kuni) = 0;
  // The sums of alates..kuni that the grid's sum columns ask for repeatedly.
  virtual IPerioodiSummad GetPerioodiSummad(vix::TIntDate alates, vix::TIntDate kuni) = 0;
  virtual vix::opf::IBOList<TBOGraafikuItem> GetGraafik(vix::TIntDate alates, vix::TIntDate kuni,
                                                        ITootajaFilterMatcher* matcher) = 0;
  // The first and last day of the overtime period that contains aasta/kuu.
  virtual void GetYleHPerioodiPiirid(int aasta, int kuu, vix::TIntDate& alates, vix::TIntDate& kuni) = 0;
  // Drops the cached schedule data of the day.
  virtual void ResetPaev(vix::TIntDate kuupaev) = 0;
};
using IGraafikugaObjektPtr = std::shared_ptr<IGraafikugaObjekt>;

// In the body of a class that answers every question of IGraafikugaObjekt but
// GetPerioodiSummad (which a base answers over the object itself), declares each of them as
// an override; the class's comment says how it answers them.
#define QOR_GRAAFIKUGAOBJEKT_ANSWERS                                                                                  \
  INormtunnid GetNormtooaeg(vix::TIntDate alates, vix::TIntDate kuni) override;                                       \
  ITootunnid GetTooluusiTunnid(vix::TIntDate alates, vix::TIntDate kuni) override;                                    \
  ITootunnid GetTootunnid(vix::TIntDate alates, vix::TIntDate kuni, ITootajaFilterMatcher* matcher) override;         \
  ITootunnid GetPyhadeTunnid(vix::TIntDate alates, vix::TIntDate kuni, ITootajaFilterMatcher* matcher) override;      \
  IPerioodiYletunnid GetPerioodiYletunnid(int aasta, int kuu) override;                                               \
  IYletunnid GetYletunnid(vix::TIntDate alates, vix::TIntDate kuni, const INormtunnid& norm) override;                \
  int CountGrItems(int kind, vix::TIntDate alates, vix::TIntDate kuni, ITootajaFilterMatcher* matcher) override;      \
  ILisatasudeSumma GetLisatatasudeSumma(vix::TIntDate alates, vix::TIntDate kuni, ITootajaFilterMatcher* matcher)     \
      override;                                                                                                       \
  ITootunnid GetPlaneeritudTunnid(vix::TIntDate alates, vix::TIntDate kuni, ITootajaFilterMatcher* matcher) override; \
  IAnalyytikaKombinatsioonidPtr GetAnalyytikaKombinatsioonid(vix::TIntDate alates, vix::TIntDate kuni,                \
                                                             const TOrderOfGrAnalyysLevels& levels,                   \
                                                             const IAnalyytikaKombinatsioonidPtr& root) override;     \
  IAnalyytikaKombinatsioonidPtr GetLisatasuKombinatsioonid(vix::TIntDate alates, vix::TIntDate kuni,                  \
                                                           const TOrderOfGrAnalyysLevels& levels,                     \
                                                           const IAnalyytikaKombinatsioonidPtr& root) override;       \
  IPuhkuseSaldo GetPuhkuseSaldo(vix::TIntDate kuupaev) override;                                                      \
  IGraafikugaObjektPtr GetGraafikugaObjekt(const IBOSnapshotName& plan, vix::TIntDate alates, vix::TIntDate kuni)     \
      override;                                                                                                       \
  vix::opf::IBOList<TBOGraafikuItem> GetGraafik(vix::TIntDate alates, vix::TIntDate kuni,                             \
                                                ITootajaFilterMatcher* matcher) override;                             \
  void GetYleHPerioodiPiirid(int aasta, int kuu, vix::TIntDate& alates, vix::TIntDate& kuni) override;                \
  void ResetPaev(vix::TIntDate kuupaev) override

// The sums of one range of a schedule-bearing object. The norm, the downtime and the
// overtime are computed on first request and kept until Reset; the other answers are
// asked from the owner on every call. Each forwards to the owner's operation of the same
// name with the stored range.
class TGraafikuSummad {
 public:
  TGraafikuSummad(IGraafikugaObjektPtr owner, vix::TIntDate alates, vix::TIntDate kuni);

  vix::TIntDate GetAlates() const { return alates_; }
  vix::TIntDate GetKuni() const { return kuni_; }
  const IGraafikugaObjektPtr& GetObjekt() const { return owner_; }
  // Drops the kept norm, downtime and overtime.
  void Reset();
  int CountGrItems(int kind, ITootajaFilterMatcher* matcher);
  INormtunnid GetNormtooaeg();
  ITootunnid GetTooluusiTunnid();
  ITootunnid GetTootunnid(ITootajaFilterMatcher* matcher);
  ITootunnid GetPyhadeTunnid(ITootajaFilterMatcher* matcher);
  // Against the kept norm; nullptr when the owner gives no norm.
  IYletunnid GetYletunnid();
  ITootunnid GetPlaneeritudTunnid(ITootajaFilterMatcher* matcher);
  ILisatasudeSumma GetLisatatasudeSumma(ITootajaFilterMatcher* matcher);

 private:
  IGraafikugaObjektPtr owner_;
  vix::TIntDate alates_;
  vix::TIntDate kuni_;
  std::optional<INormtunnid> norm_;
  std::optional<ITootunnid> tooluus_;
  std::optional<IYletunnid> yletunnid_;
};

}  // namespace qor
