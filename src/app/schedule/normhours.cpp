// Norm hours of an annex by its norm-hours method, and the annex's hours on public
// holidays and in the current plan.
#include "schedule/normhours.h"

#include <algorithm>
#include <cmath>

#include "lib/exception.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "lib/numeric.h"
#include "model/bokalender.h"
#include "model/botnhmeetod.h"
#include "model/enums.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/kehtivus.h"
#include "schedule/kuugraafik.h"
#include "schedule/matchers.h"
#include "schedule/normhmaarang.h"

namespace qor {

using namespace vix::opf;
using vix::TIntDate;

IBOSnapshotName TGraafikuAllikas::PlanOn(TIntDate day) const {
  return Plan && day >= Alates && day <= Kuni ? Plan : nullptr;
}

void TGraafikuAllikas::ForEachPiece(TIntDate a, TIntDate b,
                                    const std::function<void(TIntDate, TIntDate, const IBOSnapshotName&)>& f) const {
  if (b < a) return;
  if (!Plan || Kuni < Alates || b < Alates || Kuni < a) {
    f(a, b, nullptr);
    return;
  }
  if (a < Alates) f(a, Alates - 1, nullptr);
  f(std::max(a, Alates), std::min(b, Kuni), Plan);
  if (Kuni < b) f(Kuni + 1, b, nullptr);
}

namespace {

constexpr long double kScale = 10000.0L;

std::int64_t roundL(long double v) { return vix::lib::Round(static_cast<double>(v)); }

IBOSnapshotName currentPlan(TBOToolepinguLisa& lisa) {
  return GetBOOf<TBOSnapshotName>(*lisa.GetDataManager(), StatePlanId);
}

// The state of the current plan of a month (kpoPuudub when the annex does not cover it).
TKuuPlaaniOlek kuuPlaaniOlek(TBOToolepinguLisa& lisa, int aasta, int kuu) {
  return lisa.GetKuuPlaaniOlek(aasta, kuu, nullptr);
}

TTegevuseLiik klassOf(TBOGraafikuItem& item) {
  const IBOTooliik t = item.Tooliik();
  return t ? t->Liik() : tlToo;
}

bool isPuudumine(TTegevuseLiik k) { return k == tlPuhkus || k == tlHaigus || k == tlPeatatud; }

// Whether the last item of the list has a work type of one of the classes (false for an
// empty list or a last item without a work type).
bool lastIsOneOf(const IBOList<TBOGraafikuItem>& items, std::initializer_list<TTegevuseLiik> klassid) {
  if (!items || items->GetCount() == 0) return false;
  const IBOGraafikuItem last = items->GetItem(items->GetCount() - 1);
  if (!last->Tooliik()) return false;
  const TTegevuseLiik k = klassOf(*last);
  return std::find(klassid.begin(), klassid.end(), k) != klassid.end();
}

bool isToopaev(TBOKalender* kalender, TIntDate d) {
  if (!kalender) return !TBOKalender::IsNadalavahetus(d);
  const TPaevaTyyp t = kalender->GetNormPaevaTyyp(d);
  return t == ptToopaev || t == ptLyhendatud;
}

// -- Norms of one figure (nhmFix, nhmTooH, nhmPlaanH): Normtunnid alone.

std::int32_t fikseeritudNorm(TBOToolepinguLisa& lisa, TIntDate a, TIntDate b) {
  return lisa.GetNormHMaarangud()->GetNormH(a, b);
}

ITootunnid tootunnid(TBOToolepinguLisa& lisa, const TGraafikuAllikas& allikas, TIntDate a, TIntDate b,
                     ITootajaFilterMatcher* matcher) {
  return allikas.Tootunnid ? allikas.Tootunnid(a, b, matcher) : lisa.GetTootunnid(a, b, matcher);
}

std::int32_t tootundideNorm(TBOToolepinguLisa& lisa, const TGraafikuAllikas& allikas, TIntDate a, TIntDate b) {
  const ITootunnid t = tootunnid(lisa, allikas, a, b, nullptr);
  return t ? t->GetKokku() : 0;
}

// Month by month over the range clipped to the annex: the current plan's hours where its
// month is kpoMuudetud, the worked hours elsewhere.
std::int32_t plaanitundideNorm(TBOToolepinguLisa& lisa, const TGraafikuAllikas& allikas, TIntDate a, TIntDate b) {
  std::uint8_t flags = 0;
  lisa.ClipPeriod(a, b, flags);
  std::int32_t sum = 0;
  if (b < a) return sum;
  vix::lib::ForEachMonth(a, b, [&](TIntDate p1, TIntDate p2, int y, int mo) {
    const ITootunnid t = kuuPlaaniOlek(lisa, y, mo) == kpoMuudetud
                             ? lisa.GetPlaneeritudTunnid(p1, p2, SharedTootunnidFilter().get())
                             : tootunnid(lisa, allikas, p1, p2, nullptr);
    if (t) sum += t->GetKokku();
  });
  return sum;
}

// -- The parts of the norms counted from working days (nhmGraafik, nhmEkuniR,
// nhmFixGraafik).

// The base norm before the stopped days are taken off: the working days times the norm day,
// or for nhmFixGraafik the kept norms of the range.
std::int64_t baasNormEnnePeatamist(TBOToolepinguLisa& lisa, TBONormtundideMeetod& meetod, TNormHMeetod m, TIntDate a,
                                   TIntDate b) {
  if (m == nhmFixGraafik) return lisa.GetNormHMaarangud()->GetNormH(a, b);
  return static_cast<std::int64_t>(meetod.GetTooPaevi(a, b)) * lisa.NormpaevaH();
}

// The shortening of the day before one holiday, h, under nhmEkuniR: none on a weekend or
// after an absence, else the holiday's Lyhendus (at most the day's worked minutes with
// PyhaLyhMaxTooH).
std::int32_t ekuniRPyhaEelneVahendus(TBOToolepinguLisa& lisa, const TGraafikuAllikas& allikas,
                                     TBONormtundideMeetod& meetod, TIntDate h, std::int32_t lyhendus) {
  if (TBOKalender::IsNadalavahetus(h)) return 0;
  if (lastIsOneOf(lisa.GetGraafikuPaev(h, allikas.PlanOn(h)), {tlPuhkus, tlHaigus, tlPeatatud})) return 0;
  if (!meetod.PyhaLyhMaxTooH()) return lyhendus;
  return std::min(lisa.GetPaevaMinutid(h, kgfThkTapne, SharedTootunnidFilter().get(), allikas.PlanOn(h)), lyhendus);
}

// The shortening of a day without worked minutes before a holiday, h: where the month's
// current plan is kpoMuudetud, the live day ends in a vacation or sickness and the plan
// has worked minutes on h, the plan's minutes on h of the shortened-day work type (whole
// shifts).
std::int32_t planeeritudPyhaEelneVahendus(TBOToolepinguLisa& lisa, const TGraafikuAllikas& allikas, TIntDate h) {
  const int y = vix::lib::YearOf(h), mo = vix::lib::MonthOf(h);
  if (kuuPlaaniOlek(lisa, y, mo) != kpoMuudetud) return 0;
  if (!lastIsOneOf(lisa.GetGraafikuPaev(h, allikas.PlanOn(h)), {tlPuhkus, tlHaigus})) return 0;
  const ILepingulisaKuuGraafik q = lisa.GetPlaaniKuuGraafik(y, mo, currentPlan(lisa));
  if (!q || q->CountDayMinutes(h, kgfThkTapne, SharedTootunnidFilter().get()) == 0) return 0;
  return q->CountDayMinutes(h, kgfTerved, SharedLyhendatudPaevFilter().get());
}

// The shortening of the day before one holiday, h (the holiday on e = h + 1), under
// nhmGraafik and nhmFixGraafik: with worked minutes on h, the holiday's Lyhendus when the
// method always shortens or an item of h ends before e (at most the worked minutes with
// PyhaLyhMaxTooH); without them, planeeritudPyhaEelneVahendus.
std::int32_t graafikuPyhaEelneVahendus(TBOToolepinguLisa& lisa, const TGraafikuAllikas& allikas,
                                       TBONormtundideMeetod& meetod, TIntDate h, std::int32_t lyhendus) {
  const TIntDate e = h + 1;
  const int k = lisa.GetPaevaMinutid(h, kgfThkTapne, SharedTootunnidFilter().get(), allikas.PlanOn(h));
  if (k <= 0) return planeeritudPyhaEelneVahendus(lisa, allikas, h);
  std::int32_t s = 0;
  if (meetod.PyhaEelLyhendaAlati()) {
    s = lyhendus;
  } else if (const IBOList<TBOGraafikuItem> items = lisa.GetGraafikuPaev(h, allikas.PlanOn(h))) {
    for (int i = 0; i < items->GetCount(); ++i) {
      const IBOGraafikuItem x = items->GetItem(i);
      const TIntDate d = x->Kuupaev();
      if ((d == h && !x->LoppebJargminePaev()) || (d < h && x->LopHetk() < static_cast<vix::TDateTime>(e))) {
        s = lyhendus;
        break;
      }
    }
  }
  return meetod.PyhaLyhMaxTooH() ? std::min(k, s) : s;
}

// PyhadeVahendus: the shortening of the days before the holidays in a..b.
std::int32_t pyhadeVahendus(TBOToolepinguLisa& lisa, const TGraafikuAllikas& allikas, TBONormtundideMeetod& meetod,
                            TNormHMeetod m, TIntDate a, TIntDate b) {
  const IBOKalender kalender = meetod.Kalender();
  if (!kalender) return 0;
  std::int32_t sum = 0;
  for (const TPyhaPaev& p : kalender->GetLyhendavadPyhad(a + 1, b + 1)) {
    const TIntDate h = p.Kuupaev - 1;
    const std::int32_t lyhendus = p.Pyha->Lyhendus();
    sum += m == nhmEkuniR ? ekuniRPyhaEelneVahendus(lisa, allikas, meetod, h, lyhendus)
                          : graafikuPyhaEelneVahendus(lisa, allikas, meetod, h, lyhendus);
  }
  return sum;
}

// The absences of a range, in minutes x 10000, by the class of their work type.
struct TPuudumised {
  std::int64_t Puhkus = 0;
  std::int64_t Haigus = 0;
  std::int64_t Peatatud = 0;
};

// The norm of a day of the month (minutes x 10000): the norm day, or for nhmFixGraafik the
// month's norm shared over its working days (0 for a month without working days).
std::int64_t paevaNorm10k(TBOToolepinguLisa& lisa, TBONormtundideMeetod& meetod, TNormHMeetod m, int y, int mo) {
  if (m != nhmFixGraafik) return static_cast<std::int64_t>(lisa.NormpaevaH()) * 10000;
  const int paevi = meetod.GetTooPaevi(vix::lib::MonthFirstDay(y, mo), vix::lib::MonthLastDay(y, mo));
  return paevi == 0 ? 0 : roundL(static_cast<long double>(lisa.NormpaevaH()) / paevi * kScale);
}

// What one absence item on day t takes off (minutes x 10000). With the month's current
// plan q (kpoMuudetud): the worked minutes of the plan's shifts of day t, or, when there
// are none and the plan's day ends in an absence, the day's value on a working day.
// Without q: the day's value on a working day. `paevaVaartus` is the day norm, for
// vacation and sickness by the load.
std::int64_t puudumiseVahendus10k(const ILepingulisaKuuGraafik& q, TBOKalender* kalender, TIntDate t,
                                  std::int64_t paevaVaartus) {
  if (!q) return isToopaev(kalender, t) ? paevaVaartus : 0;
  const std::int64_t l =
      static_cast<std::int64_t>(q->CountDayMinutes(t, kgfThkAlgus, SharedTootunnidFilter().get())) * 10000;
  if (l == 0 && lastIsOneOf(q->GetItemsReachingDay(t), {tlPuhkus, tlHaigus, tlPeatatud}) && isToopaev(kalender, t))
    return paevaVaartus;
  return l;
}

// The absence items dated in a..b, month by month, each piece of a month (cut at the
// source's plan range) from its own month schedule.
TPuudumised puudumised(TBOToolepinguLisa& lisa, const TGraafikuAllikas& allikas, TBONormtundideMeetod& meetod,
                       TNormHMeetod m, TIntDate a, TIntDate b) {
  const IBOKalender kalender = meetod.Kalender();
  const std::int64_t koormus = lisa.Koormus().raw;
  TPuudumised sum;
  vix::lib::ForEachMonth(a, b, [&](TIntDate p1, TIntDate p2, int y, int mo) {
    ILepingulisaKuuGraafik q;
    if (m != nhmEkuniR && kuuPlaaniOlek(lisa, y, mo) == kpoMuudetud)
      q = lisa.GetPlaaniKuuGraafik(y, mo, currentPlan(lisa));
    const std::int64_t d = paevaNorm10k(lisa, meetod, m, y, mo);
    allikas.ForEachPiece(p1, p2, [&](TIntDate t1, TIntDate t2, const IBOSnapshotName& plan) {
      const ILepingulisaKuuGraafik g = lisa.GetPlaaniKuuGraafik(y, mo, plan);
      if (!g) return;
      for (int i = 0; i < g->GetCount(); ++i) {
        const IBOGraafikuItem x = g->GetItem(i);
        if (!x->Tooliik()) continue;
        const TTegevuseLiik k = klassOf(*x);
        const TIntDate t = x->Kuupaev();
        if (!isPuudumine(k) || t < t1 || t > t2) continue;
        const std::int64_t paevaVaartus =
            k == tlPeatatud ? d : roundL(static_cast<long double>(d) * koormus / 100000000.0L) * 10000;
        const std::int64_t l = puudumiseVahendus10k(q, kalender.get(), t, paevaVaartus);
        (k == tlPuhkus ? sum.Puhkus : k == tlHaigus ? sum.Haigus : sum.Peatatud) += l;
      }
    });
  });
  return sum;
}

// The live months of a..b and, where the method asks them, their current-plan states read
// together before the norm asks them month by month (a plan view reads its own months).
void readAhead(TBOToolepinguLisa& lisa, const TGraafikuAllikas& allikas, TNormHMeetod m, TIntDate a, TIntDate b) {
  if (allikas.Plan || allikas.Tootunnid) return;
  lisa.ReadAheadRange(a, b, m == nhmPlaanH || m == nhmGraafik || m == nhmFixGraafik);
}

// Minutes x 10000 rounded (half to even) to minutes.
std::int32_t minutid(std::int64_t minutid10k) { return static_cast<std::int32_t>(roundL(minutid10k / kScale)); }

// BaasNorm: the base norm less the stopped days.
std::int32_t baasNorm(std::int64_t ennePeatamist, std::int64_t peatatud10k) {
  return static_cast<std::int32_t>(roundL((ennePeatamist * 10000 - peatatud10k) / kScale));
}

// NormiVahendavad: the minutes of the norm-reducing work.
std::int32_t normiVahendavad(TBOToolepinguLisa& lisa, const TGraafikuAllikas& allikas, TIntDate a, TIntDate b) {
  const ITootunnid v = tootunnid(lisa, allikas, a, b, SharedNormtundeVahendavadFilter().get());
  return v ? v->GetKokku() : 0;
}

// Normtunnid: the base norm by the load, less the other parts; never below 0.
std::int32_t normtunnid(const TNormtundideInfo& osad, std::int64_t koormus) {
  const std::int64_t norm = roundL(static_cast<long double>(osad.BaasNorm) * koormus / kScale) - osad.Puhkus -
                            osad.Haigus - osad.PyhadeVahendus - osad.NormiVahendavad;
  return static_cast<std::int32_t>(std::max<std::int64_t>(norm, 0));
}

}  // namespace

INormtunnid ArvutaNormtooaeg(TBOToolepinguLisa& lisa, TIntDate alates, TIntDate kuni, const TGraafikuAllikas& allikas) {
  auto result = std::make_shared<TNormtundideInfo>();
  TIntDate a = alates, b = kuni;
  if (!ClipToValidity(lisa.Alates(), lisa.Kuni(), a, b)) return result;
  const IBONormtundideMeetod meetod = lisa.NormHMeetod();
  if (!meetod) return result;
  const TNormHMeetod m = meetod->Meetod();
  switch (m) {
    case nhmPeatatud:
      return result;
    case nhmFix:
      result->Normtunnid = fikseeritudNorm(lisa, a, b);
      return result;
    case nhmTooH:
      readAhead(lisa, allikas, m, a, b);
      result->Normtunnid = tootundideNorm(lisa, allikas, a, b);
      return result;
    case nhmPlaanH:
      readAhead(lisa, allikas, m, a, b);
      result->Normtunnid = plaanitundideNorm(lisa, allikas, a, b);
      return result;
    case nhmGraafik:
    case nhmEkuniR:
    case nhmFixGraafik:
      break;
    default:
      throw vix::Exception(QStringLiteral("Tundmatu normtundide meetod: ") + enumName(m).toString());
  }
  readAhead(lisa, allikas, m, a, b);

  const std::int64_t ennePeatamist = baasNormEnnePeatamist(lisa, *meetod, m, a, b);
  result->PyhadeVahendus = pyhadeVahendus(lisa, allikas, *meetod, m, a, b);
  const TPuudumised p = puudumised(lisa, allikas, *meetod, m, a, b);
  result->Puhkus = minutid(p.Puhkus);
  result->Haigus = minutid(p.Haigus);
  result->BaasNorm = baasNorm(ennePeatamist, p.Peatatud);
  result->NormiVahendavad = normiVahendavad(lisa, allikas, a, b);
  result->Normtunnid = normtunnid(*result, lisa.Koormus().raw);
  return result;
}

namespace {

// Day counts at a range's edge next to a holiday: the roots of earlier days running into
// the day, and the day's own roots running past its midnight (both whole).
constexpr std::uint8_t kSisseJooksvad = kgfTerved & ~kgfPaeva;
constexpr std::uint8_t kValjaJooksvad = kgfPaeva | kgfYleKeskoo;

// The flags f, with exact holiday hours (TapsedPyhaTunnid) also cut at the bounds of the
// counted days.
std::uint8_t withT(std::uint8_t f, bool tapsed) { return tapsed ? static_cast<std::uint8_t>(f | kgfPaevaPiirid) : f; }

// The flags of a run of holidays d..e counted as one range inside a..b: its own days'
// roots, and at an end that is the range's end the rule of the work-hours method
// (KuuluvuseFlags), whole shifts at the other ends.
std::uint8_t runFlags(TTooajaKuuluvus kuuluvus, bool rangeStart, bool rangeEnd) {
  const std::uint8_t reegel = KuuluvuseFlags(kuuluvus), terved = kgfTerved;
  return static_cast<std::uint8_t>(kgfPaeva | kgfPaevaSees | ((rangeStart ? reegel : terved) & kgfAlguseServ) |
                                   ((rangeEnd ? reegel : terved) & kgfLopuServ));
}

}  // namespace

ITootunnid ArvutaPyhadeTunnid(TBOToolepinguLisa& lisa, TIntDate alates, TIntDate kuni, ITootajaFilterMatcher* matcher,
                              const TGraafikuAllikas& allikas) {
  TIntDate a = alates, b = kuni;
  if (!ClipToValidity(lisa.Alates(), lisa.Kuni(), a, b)) return nullptr;
  const IBONormtundideMeetod nMeetod = lisa.NormHMeetod();
  const IBOKalender kalender = nMeetod ? nMeetod->Kalender() : nullptr;
  if (!kalender) return nullptr;
  ITootajaFilterMatcher* mt = matcher ? matcher : SharedTootunnidFilter().get();
  const IBOTootundideMeetod tMeetod = lisa.TooHMeetod();
  const TTooajaKuuluvus kuuluvus = tMeetod ? tMeetod->TooajaKuuluvus() : thkTapne;
  const bool tapsed = tMeetod && tMeetod->TapsedPyhaTunnid();

  std::vector<TIntDate> paevad;
  for (const TPyhaPaev& p : kalender->GetPyhad(a, b)) paevad.push_back(p.Kuupaev);
  std::sort(paevad.begin(), paevad.end());
  paevad.erase(std::unique(paevad.begin(), paevad.end()), paevad.end());

  ITootunnid result;
  auto addAnswer = [&](const ITootunnid& t) {
    if (t && t->GetKokku() != 0) AddInto(result, t);
  };
  for (size_t i = 0; i < paevad.size();) {
    size_t j = i;
    while (j + 1 < paevad.size() && paevad[j + 1] == paevad[j] + 1) ++j;
    const TIntDate d = paevad[i], e = paevad[j];
    i = j + 1;
    const std::uint8_t g = withT(runFlags(kuuluvus, d == a, e == b), tapsed);
    // Each month's part of the run on its own month's schedule, so that the parts add up
    // to the run counted as one range. Whole shifts: a part the run goes on past takes
    // its roots running past its end, whole; the next part takes no root of the day
    // before and counts its own roots from their start. Exact holiday hours: the part
    // the run goes on past counts up to the end of its last day, the next part takes
    // the rest of a root running into it from 00:00.
    vix::lib::ForEachMonth(d, e, [&](TIntDate p1, TIntDate p2, int y, int mo) {
      std::uint8_t f = g;
      if (p1 != d) f = static_cast<std::uint8_t>(tapsed ? (f | kgfEelnev) : (f & ~(kgfEelnev | kgfAlgusest)));
      if (p2 != e) f = static_cast<std::uint8_t>(tapsed ? (f | kgfYleKeskoo) : ((f | kgfYleKeskoo) & ~kgfLopuni));
      if (const ILepingulisaKuuGraafik s = lisa.GetPlaaniKuuGraafik(y, mo, allikas.PlanOn(d)))
        addAnswer(s->GetRangeTootunnid(p1, p2, f, mt));
    });
  }

  auto dayCount = [&](TIntDate day, std::uint8_t flags) {
    if (const ILepingulisaKuuGraafik s =
            lisa.GetPlaaniKuuGraafik(vix::lib::YearOf(day), vix::lib::MonthOf(day), allikas.PlanOn(day)))
      addAnswer(s->GetDayTootunnid(day, flags, mt));
  };
  // A holiday right outside the range: a shift crossing the midnight between it and the
  // range counts when the rule gives it to the range's day (thkLopp before the range,
  // thkAlgus after it: whole, or with exact holiday hours its part on the holiday), and
  // under thkTapne without exact holiday hours its part on the range's side.
  if (kalender->IsPyha(a - 1) && !kalender->IsPyha(a)) {
    if (kuuluvus == thkTapne && !tapsed)
      dayCount(a, kSisseJooksvad | kgfAlgusest);
    else if (kuuluvus == thkLopp)
      dayCount(a - 1, withT(kValjaJooksvad | kgfAlgusest, tapsed));
  }
  if (kalender->IsPyha(b + 1) && !kalender->IsPyha(b)) {
    if (kuuluvus == thkAlgus)
      dayCount(b + 1, withT(kSisseJooksvad, tapsed));
    else if (kuuluvus == thkTapne && !tapsed)
      dayCount(b, kValjaJooksvad | kgfLopuni);
  }
  return result;
}

ITootunnid ArvutaPlaneeritudTunnid(TBOToolepinguLisa& lisa, TIntDate alates, TIntDate kuni,
                                   ITootajaFilterMatcher* matcher) {
  TIntDate a = alates, b = kuni;
  std::uint8_t flags = 0;
  lisa.ClipPeriod(a, b, flags);
  if (kuni < a || b < alates || b < a) return nullptr;
  ITootajaFilterMatcher* mt = matcher ? matcher : SharedTootunnidFilter().get();
  const IBOSnapshotName plan = currentPlan(lisa);
  ITootunnid result;
  vix::lib::ForEachMonth(a, b, [&](TIntDate p1, TIntDate p2, int y, int mo) {
    if (const ILepingulisaKuuGraafik g = lisa.GetPlaaniKuuGraafik(y, mo, plan))
      AddInto(result, g->GetRangeTootunnid(p1, p2, flags, mt));
  });
  return result;
}

}  // namespace qor
