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

namespace {

constexpr long double kScale = 10000.0L;

std::int64_t roundL(long double v) { return vix::lib::Round(static_cast<double>(v)); }

IBOSnapshotName currentPlan(TBOToolepinguLisa& lisa) {
  return GetBOOf<TBOSnapshotName>(*lisa.GetDataManager(), StatePlanId);
}

// The state of the current plan of a month: 1 not confirmed, 2 confirmed, 3 confirmed and
// saved (0 when the annex does not cover the month).
int kuuPlaaniOlek(TBOToolepinguLisa& lisa, int aasta, int kuu) { return lisa.GetKuuPlaaniOlek(aasta, kuu, nullptr); }

TTegevuseLiik klassOf(TBOGraafikuItem& item) {
  const IBOTooliik t = item.Tooliik();
  return t ? t->Liik() : tlToo;
}

bool isPuudumine(TTegevuseLiik k) { return k == tlPuhkus || k == tlHaigus || k == tlPeatatud; }

// The class of the last item touching `day` in the list, or tlToo without one.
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

// The shortening of the days before the holidays in a..b (step of GetNormtooaeg).
std::int32_t pyhadeVahendus(TBOToolepinguLisa& lisa, TBONormtundideMeetod& meetod, TNormHMeetod m, TIntDate a,
                            TIntDate b) {
  const IBOKalender kalender = meetod.Kalender();
  if (!kalender) return 0;
  ITootajaFilterMatcher* vaikimisi = SharedTootunnidFilter().get();
  const bool maxTooH = meetod.PyhaLyhMaxTooH();
  std::int32_t sum = 0;
  for (const TPyhaPaev& p : kalender->GetLyhendavadPyhad(a + 1, b + 1)) {
    const TIntDate e = p.Kuupaev, h = e - 1;
    const std::int32_t lyhendus = p.Pyha->Lyhendus();
    if (m == nhmEkuniR) {
      if (TBOKalender::IsNadalavahetus(h)) continue;
      if (lastIsOneOf(lisa.GetGraafikuPaev(h, nullptr), {tlPuhkus, tlHaigus, tlPeatatud})) continue;
      sum += maxTooH ? std::min(lisa.GetPaevaMinutid(h, 63, vaikimisi, nullptr), lyhendus) : lyhendus;
      continue;
    }
    const int k = lisa.GetPaevaMinutid(h, 63, vaikimisi, nullptr);
    if (k > 0) {
      std::int32_t s = 0;
      if (meetod.PyhaEelLyhendaAlati()) {
        s = lyhendus;
      } else if (const IBOList<TBOGraafikuItem> items = lisa.GetGraafikuPaev(h, nullptr)) {
        for (int i = 0; i < items->GetCount(); ++i) {
          const IBOGraafikuItem x = items->GetItem(i);
          const TIntDate d = x->Kuupaev();
          if ((d == h && !x->LoppebJargminePaev()) || (d < h && x->LopHetk() < static_cast<vix::TDateTime>(e))) {
            s = lyhendus;
            break;
          }
        }
      }
      sum += maxTooH ? std::min(k, s) : s;
      continue;
    }
    const int y = vix::lib::YearOf(h), mo = vix::lib::MonthOf(h);
    if (kuuPlaaniOlek(lisa, y, mo) != 3) continue;
    if (!lastIsOneOf(lisa.GetGraafikuPaev(h, nullptr), {tlPuhkus, tlHaigus})) continue;
    const ILepingulisaKuuGraafik q = lisa.GetPlaaniKuuGraafik(y, mo, currentPlan(lisa));
    if (q && q->CountDayMinutes(h, 63, vaikimisi) != 0)
      sum += q->CountDayMinutes(h, 15, SharedLyhendatudPaevFilter().get());
  }
  return sum;
}

}  // namespace

INormtunnid ArvutaNormtooaeg(TBOToolepinguLisa& lisa, TIntDate alates, TIntDate kuni) {
  auto result = std::make_shared<TNormtundideInfo>();
  TIntDate a = alates, b = kuni;
  if (!ClipToValidity(lisa.Alates(), lisa.Kuni(), a, b)) return result;
  const IBONormtundideMeetod meetod = lisa.NormHMeetod();
  if (!meetod) return result;
  const TNormHMeetod m = meetod->Meetod();
  std::int64_t baasNorm = 0;
  switch (m) {
    case nhmPeatatud:
      return result;
    case nhmGraafik:
    case nhmEkuniR:
      baasNorm = static_cast<std::int64_t>(meetod->GetTooPaevi(a, b)) * lisa.NormpaevaH();
      break;
    case nhmFix:
      result->Normtunnid = lisa.GetNormHMaarangud()->GetNormH(a, b);
      return result;
    case nhmTooH:
      if (const ITootunnid t = lisa.GetTootunnid(a, b, nullptr)) result->Normtunnid = t->GetKokku();
      return result;
    case nhmPlaanH: {
      TIntDate c1 = a, c2 = b;
      std::uint8_t flags = 0;
      lisa.ClipPeriod(c1, c2, flags);
      if (c2 < c1) return result;
      vix::lib::ForEachMonth(c1, c2, [&](TIntDate p1, TIntDate p2, int y, int mo) {
        const ITootunnid t = kuuPlaaniOlek(lisa, y, mo) == 3
                                 ? lisa.GetPlaneeritudTunnid(p1, p2, SharedTootunnidFilter().get())
                                 : lisa.GetTootunnid(p1, p2, nullptr);
        if (t) result->Normtunnid += t->GetKokku();
      });
      return result;
    }
    case nhmFixGraafik:
      baasNorm = lisa.GetNormHMaarangud()->GetNormH(a, b);
      break;
    default:
      throw vix::Exception(QStringLiteral("Tundmatu normtundide meetod: ") + enumName(m).toString());
  }

  result->PyhadeVahendus = pyhadeVahendus(lisa, *meetod, m, a, b);

  const IBOKalender kalender = meetod->Kalender();
  const std::int64_t koormus = lisa.Koormus().raw;
  std::int64_t d = static_cast<std::int64_t>(lisa.NormpaevaH()) * 10000;
  std::int64_t puhkus10k = 0, haigus10k = 0, peatatud10k = 0;
  vix::lib::ForEachMonth(a, b, [&](TIntDate p1, TIntDate p2, int y, int mo) {
    ILepingulisaKuuGraafik q;
    if (m != nhmEkuniR && kuuPlaaniOlek(lisa, y, mo) == 3) q = lisa.GetPlaaniKuuGraafik(y, mo, currentPlan(lisa));
    if (m == nhmFixGraafik) {
      // The norm of the month shared over its working days; a month without working days
      // in the calendar has no day norm.
      const int paevi = meetod->GetTooPaevi(vix::lib::MonthFirstDay(y, mo), vix::lib::MonthLastDay(y, mo));
      d = paevi == 0 ? 0 : roundL(static_cast<long double>(lisa.NormpaevaH()) / paevi * kScale);
    }
    const ILepingulisaKuuGraafik g = lisa.GetKuuGraafik(y, mo);
    if (!g) return;
    for (int i = 0; i < g->GetCount(); ++i) {
      const IBOGraafikuItem x = g->GetItem(i);
      if (!x->Tooliik()) continue;
      const TTegevuseLiik k = klassOf(*x);
      const TIntDate t = x->Kuupaev();
      if (!isPuudumine(k) || t < p1 || t > p2) continue;
      const std::int64_t paevaVaartus =
          k == tlPeatatud ? d : roundL(static_cast<long double>(d) * koormus / 100000000.0L) * 10000;
      std::int64_t l = 0;
      if (q) {
        l = static_cast<std::int64_t>(q->CountDayMinutes(t, 30, SharedTootunnidFilter().get())) * 10000;
        if (l == 0 && lastIsOneOf(q->GetItemsReachingDay(t), {tlPuhkus, tlHaigus, tlPeatatud}) &&
            isToopaev(kalender.get(), t))
          l = paevaVaartus;
      } else if (isToopaev(kalender.get(), t)) {
        l = paevaVaartus;
      }
      (k == tlPuhkus ? puhkus10k : k == tlHaigus ? haigus10k : peatatud10k) += l;
    }
  });
  result->Puhkus = static_cast<std::int32_t>(roundL(puhkus10k / kScale));
  result->Haigus = static_cast<std::int32_t>(roundL(haigus10k / kScale));
  result->BaasNorm = static_cast<std::int32_t>(roundL((baasNorm * 10000 - peatatud10k) / kScale));

  if (const ITootunnid v = lisa.GetTootunnid(a, b, SharedNormtundeVahendavadFilter().get()))
    result->NormiVahendavad = v->GetKokku();

  const std::int64_t norm = roundL(static_cast<long double>(result->BaasNorm) * koormus / kScale) - result->Puhkus -
                            result->Haigus - result->PyhadeVahendus - result->NormiVahendavad;
  result->Normtunnid = static_cast<std::int32_t>(std::max<std::int64_t>(norm, 0));
  return result;
}

namespace {

// The flags of one day of a run's edge: with T (exact holiday hours) bits 16 and 32 too.
std::uint8_t withT(std::uint8_t f, bool tapsed) { return tapsed ? static_cast<std::uint8_t>(f | 48) : f; }

}  // namespace

ITootunnid ArvutaPyhadeTunnid(TBOToolepinguLisa& lisa, TIntDate alates, TIntDate kuni, ITootajaFilterMatcher* matcher) {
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
    std::uint8_t g;
    if (d == a) {
      g = kuuluvus == thkAlgus ? 30 : kuuluvus == thkTapne ? (e == b ? 63 : 31) : (e == b ? 39 : 15);
    } else if (e == b) {
      g = kuuluvus == thkAlgus ? 15 : kuuluvus == thkTapne ? 47 : 39;
    } else {
      g = 15;
    }
    g = withT(g, tapsed);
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
      if (const ILepingulisaKuuGraafik s = lisa.GetKuuGraafik(y, mo)) addAnswer(s->GetRangeTootunnid(p1, p2, f, mt));
    });
  }

  auto dayCount = [&](TIntDate day, std::uint8_t flags) {
    if (const ILepingulisaKuuGraafik s = lisa.GetKuuGraafik(vix::lib::YearOf(day), vix::lib::MonthOf(day)))
      addAnswer(s->GetDayTootunnid(day, flags, mt));
  };
  if (kalender->IsPyha(a - 1) && !kalender->IsPyha(a)) {
    if (kuuluvus == thkTapne && !tapsed)
      dayCount(a, 29);
    else if (kuuluvus == thkLopp)
      dayCount(a - 1, withT(26, tapsed));
  }
  if (kalender->IsPyha(b + 1) && !kalender->IsPyha(b)) {
    if (kuuluvus == thkAlgus)
      dayCount(b + 1, withT(13, tapsed));
    else if (kuuluvus == thkTapne && !tapsed)
      dayCount(b, 42);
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
