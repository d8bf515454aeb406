// The schedule items and extra pays an annex or a contract feeds into a combination tree.
#include "lib/exception.h"
#include "lib/months.h"
#include "schedule/analyytikakombinatsioonid.h"
#include "schedule/bogritem.h"
#include "schedule/bolisatasu.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/kuugraafik.h"

namespace qor {

using vix::TIntDate;

// -- The annex ------------------------------------------------------------------------------

IAnalyytikaKombinatsioonidPtr TBOToolepinguLisa::GetAnalyytikaKombinatsioonid(
    TIntDate alates, TIntDate kuni, const TOrderOfGrAnalyysLevels& levels, const IAnalyytikaKombinatsioonidPtr& root) {
  // The copies are narrowed by ClipPeriod, while alates and kuni stay as asked for the comparison
  // after it.
  TIntDate a = alates, b = kuni;
  std::uint8_t flags = 0;
  ClipPeriod(a, b, flags);
  // No day is left when the clipped period lies outside the asked one or runs backwards. The test
  // comes before a root is made, and even a given root is answered with nullptr, which joinAnnexes
  // takes as "nothing added".
  if (kuni < a || b < alates || b < a) return nullptr;
  IAnalyytikaKombinatsioonidPtr result =
      root ? root : CreateRootAnalyytikaKombinatsioon(levels, "TBOToolepinguLisa.GetAnalyytikaKombinatsioonid");
  vix::lib::ForEachMonth(a, b, [&](TIntDate p1, TIntDate p2, int aasta, int kuu) {
    const ILepingulisaKuuGraafik g = GetKuuGraafik(aasta, kuu);
    // Starts as an empty range, so the loop runs only over indexes that GetIndexRange has set.
    int first = 0, last = -1;
    // This return leaves only the lambda: a month without a schedule or without matching items is
    // skipped and the walk goes on.
    if (!g || !g->GetIndexRange(p1, p2, flags, first, last)) return;
    for (int i = first; i <= last; ++i) result->AddGrItem(g->GetItem(i));
  });
  return result;
}

IAnalyytikaKombinatsioonidPtr TBOToolepinguLisa::GetLisatasuKombinatsioonid(TIntDate alates, TIntDate kuni,
                                                                            const TOrderOfGrAnalyysLevels& levels,
                                                                            const IAnalyytikaKombinatsioonidPtr& root) {
  TIntDate a = alates, b = kuni;
  std::uint8_t flags = 0;
  ClipPeriod(a, b, flags);
  IAnalyytikaKombinatsioonidPtr result =
      root ? root : CreateRootAnalyytikaKombinatsioon(levels, "TBOToolepinguLisa.GetLisatasuKombinatsioonid");
  // The root exists before this test, so an empty period answers with the given root unchanged or
  // a new empty one, where GetAnalyytikaKombinatsioonid answers nullptr.
  if (kuni < a || b < alates || b < a) return result;
  vix::lib::ForEachMonth(a, b, [&](TIntDate p1, TIntDate p2, int aasta, int kuu) {
    const vix::opf::IBOList<TBOLisatasu> list = GetKuuLisatasud(aasta, kuu);
    for (int i = 0; list && i < list->GetCount(); ++i) {
      const IBOLisatasu l = list->GetItem(i);
      // The list is asked for by month, so the days must be tested here. Both ends count: for the
      // 10th to the 20th, a pay dated the 20th is added and one dated the 21st is not.
      if (l->Kuupaev() >= p1 && l->Kuupaev() <= p2) result->AddLisatasu(l);
    }
  });
  return result;
}

// -- The contract ---------------------------------------------------------------------------

namespace {

using TLisaKombinatsioonid = IAnalyytikaKombinatsioonidPtr (TBOToolepinguLisa::*)(TIntDate, TIntDate,
                                                                                  const TOrderOfGrAnalyysLevels&,
                                                                                  const IAnalyytikaKombinatsioonidPtr&);

// Every overlapping annex adds into one root through `ask` (the first one making it when
// none is given); the root is normalised once after the last annex.
IAnalyytikaKombinatsioonidPtr joinAnnexes(TBOTooleping& leping, TIntDate alates, TIntDate kuni,
                                          const TOrderOfGrAnalyysLevels& levels,
                                          const IAnalyytikaKombinatsioonidPtr& root, TLisaKombinatsioonid ask) {
  // Without a given root this stays null until an annex answers with one, so the final result can
  // be null as well.
  IAnalyytikaKombinatsioonidPtr result = root;
  leping.ForEachLisa(alates, kuni, [&](const IBOToolepinguLisa& l, TIntDate c1, TIntDate c2) {
    // The result so far goes in as the root of the next annex, which makes all of them add to the
    // same tree. A null answer must not overwrite it: the items gathered so far would be lost and
    // the next annex would start a new root.
    if (IAnalyytikaKombinatsioonidPtr r = ((*l).*ask)(c1, c2, levels, result)) result = std::move(r);
  });
  // Neither annex method normalises, so a caller that asks an annex directly gets the root without
  // this step. A given root is normalised here even when no annex added anything.
  if (result) result->NormalizeItems();
  return result;
}

}  // namespace

IAnalyytikaKombinatsioonidPtr TBOTooleping::GetAnalyytikaKombinatsioonid(TIntDate alates, TIntDate kuni,
                                                                         const TOrderOfGrAnalyysLevels& levels,
                                                                         const IAnalyytikaKombinatsioonidPtr& root) {
  // With no root given, the answer is nullptr when no annex has days left in the period, so
  // callers must test it.
  return joinAnnexes(*this, alates, kuni, levels, root, &TBOToolepinguLisa::GetAnalyytikaKombinatsioonid);
}

IAnalyytikaKombinatsioonidPtr TBOTooleping::GetLisatasuKombinatsioonid(TIntDate alates, TIntDate kuni,
                                                                       const TOrderOfGrAnalyysLevels& levels,
                                                                       const IAnalyytikaKombinatsioonidPtr& root) {
  // Here one visited annex is enough for a root, even if it holds no extra pays, because the annex
  // method makes the root before looking at its period.
  return joinAnnexes(*this, alates, kuni, levels, root, &TBOToolepinguLisa::GetLisatasuKombinatsioonid);
}

}  // namespace qor
