#pragma once
#include <memory>

#include "lib/types.h"
#include "model/bofwd.h"
#include "schedule/graafikugaobjekt.h"
#include "schedule/normhours.h"

// Plan views: the schedule questions of an annex or a contract answered as if a saved plan
// were the schedule inside a plan range, and from the live schedule outside it.
namespace qor {

// The plan and the plan range Alates..Kuni (TIntDate, inclusive) of a plan view. A range
// asked of a view is split at the plan range: the days before Alates and after Kuni are
// answered live, the days inside from the plan's month schedules (an annex's
// GetPlaaniKuuGraafik); a month without a plan month schedule adds nothing. A view keeps
// no copy of a schedule and is not told about changes: everything comes through the
// annexes' month caches. Views are made anew for each GetGraafikugaObjekt call.
class TBaseSnapshotGraafikugaObject : public IGraafikugaObjekt,
                                      public std::enable_shared_from_this<TBaseSnapshotGraafikugaObject> {
 public:
  const IBOSnapshotName& GetSnapshotName() const { return plan_; }
  vix::TIntDate GetAlates() const { return alates_; }
  vix::TIntDate GetKuni() const { return kuni_; }
  // A TGraafikuSummad over the view itself (the view must be held by a shared_ptr).
  IPerioodiSummad GetPerioodiSummad(vix::TIntDate alates, vix::TIntDate kuni) override;

 protected:
  TBaseSnapshotGraafikugaObject(IBOSnapshotName plan, vix::TIntDate alates, vix::TIntDate kuni);
  // The plan and its range as the norm and holiday computations take them.
  TGraafikuAllikas Allikas() const;

 private:
  IBOSnapshotName plan_;
  vix::TIntDate alates_;
  vix::TIntDate kuni_;
};

// The plan view of one contract annex. It holds the annex and the annex's contract with a
// count, so that neither leaves the identity cache while the view lives. A range that
// misses the annex answers 0, nullptr or an all-zero norm as the annex does.
//
// The answers: the norm is the annex's method's over the split schedule (holiday
// shortening, absences and the norm-reducing work read from the piece's schedule; the
// current plan's states and months as the live norm reads them). Worked hours: the pieces
// before and after the plan range by the annex's GetTootunnid (with the matcher), the plan
// piece month by month with the flags of the whole range's ClipPeriod; the first
// non-nullptr answer with the others added. Holiday hours: each run of holidays on the
// schedule of its first day (the days next to the range on that of the day counted). Extra
// pays, planned hours (always the current plan's), the extra-pay combinations, the overtime
// period and ResetPaev: the annex's own answers. GetGraafikugaObjekt: the annex's own view
// of the plan asked. GetGraafik: a new list of the live items before the plan range, the
// plan's items inside it (GetPlaaniGraafik) and the live items after it; nullptr when the
// range misses the annex.
class TLepingulisaGraafikuSnapshot : public TBaseSnapshotGraafikugaObject {
 public:
  // The view of `annex` (not nullptr) over `plan` in alates..kuni.
  static std::shared_ptr<TLepingulisaGraafikuSnapshot> CreateForAnnex(const IBOSnapshotName& plan,
                                                                      const IBOToolepinguLisa& annex,
                                                                      vix::TIntDate alates, vix::TIntDate kuni);
  const IBOToolepinguLisa& GetToolepinguLisa() const { return annex_; }

  QOR_GRAAFIKUGAOBJEKT_ANSWERS;

  TLepingulisaGraafikuSnapshot(IBOSnapshotName plan, IBOToolepinguLisa annex, vix::TIntDate alates, vix::TIntDate kuni);

 private:
  IBOToolepinguLisa annex_;
  IBOTooleping leping_;  // the annex's contract, kept alive with it
};

// The plan view of a contract: each question is asked of the plan views of the annexes
// overlapping the range clipped to the contract, with that clipped range, and their
// answers combined as the contract combines its annexes' answers. Holds the contract with
// a count.
//
// The norm is the first annex view's, then the sum with each further one's (nullptr:
// none). The combination trees' root passes through the annex views in order (each gets
// the root the one before answered). The vacation balance is the contract's with the
// plan's items inside the plan's range (the year before from this view too); the last
// answer is kept for the view's life (PuhkuseSaldoCache). GetGraafikugaObjekt: the
// contract's own view of the plan asked. GetGraafik: a new list of the annex views' items
// merged (AddList); empty, never nullptr.
class TToolepinguGraafikuSnapshot : public TBaseSnapshotGraafikugaObject {
 public:
  // The view of `contract` (not nullptr) over `plan` in alates..kuni.
  static std::shared_ptr<TToolepinguGraafikuSnapshot> CreateForContract(const IBOSnapshotName& plan,
                                                                        const IBOTooleping& contract,
                                                                        vix::TIntDate alates, vix::TIntDate kuni);
  const IBOTooleping& GetTooleping() const { return leping_; }
  const IPuhkuseSaldo& PuhkuseSaldoCache() const { return puhkuseSaldoCache_; }

  QOR_GRAAFIKUGAOBJEKT_ANSWERS;

  TToolepinguGraafikuSnapshot(IBOSnapshotName plan, IBOTooleping contract, vix::TIntDate alates, vix::TIntDate kuni);

 private:
  // Calls f(view, c1, c2) for the plan view of each annex overlapping the range clipped
  // to the contract (c1..c2), in the contract's order.
  template <class F>
  void ForEachLisaView(vix::TIntDate alates, vix::TIntDate kuni, F&& f);
  // The first non-nullptr answer of ask(view, c1, c2) over ForEachLisaView, the further
  // ones added into it.
  template <class Ask>
  ITootunnid SumViews(vix::TIntDate alates, vix::TIntDate kuni, Ask&& ask);

  IBOTooleping leping_;
  IPuhkuseSaldo puhkuseSaldoCache_;
};

}  // namespace qor
