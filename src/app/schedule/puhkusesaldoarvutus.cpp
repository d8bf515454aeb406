// The vacation balance of a contract on a date: the starting balance (the person's
// recorded balance of this year, or the contract's own balance on 31 December of the
// year before) plus the days each annex accrues since then, minus the vacation days taken.
#include "schedule/puhkusesaldoarvutus.h"

#include <algorithm>
#include <cmath>

#include "lib/exception.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "model/bocalcvar.h"
#include "model/boisik.h"
#include "model/botnhmeetod.h"
#include "model/puudumised.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/calcvarfilter.h"
#include "schedule/matchers.h"

namespace qor {

using vix::TIntDate;

namespace {

constexpr const char* kCaller = "TBOTooleping.GetPuhkuseSaldo";

// The item matcher of calculated variable 102, fetched on every computation. A missing
// variable fails in the data manager's load; a variable without a condition would take
// every item as a vacation day and is refused.
ITootajaFilterMatcherPtr puhkusteFilter(TBOTooleping& leping) {
  const IBOCalcVariable muutuja = vix::opf::GetBOOf<TBOCalcVar>(*leping.GetDataManager(), PuhkusteCalcVarId);
  if (!muutuja)
    throw vix::Exception(QString::fromUtf8(kCaller) +
                         QStringLiteral(": calculated variable %1 is not available").arg(PuhkusteCalcVarId));
  muutuja->EnsureLoaded();
  ITootajaFilterMatcherPtr filter = CalcVarFilter(*muutuja, kCaller);
  if (!filter)
    throw vix::Exception(
        QString::fromUtf8(kCaller) +
        QStringLiteral(": calculated variable %1 has no condition for the vacation items").arg(PuhkusteCalcVarId));
  return filter;
}

// The days accrued by `paevi` days a year over `e` of the year's `d` days, in units of
// 1/10000 day, rounded to the nearest with halves to the even neighbour.
std::int64_t accrual(int paevi, int e, int d) {
  const long double value = static_cast<long double>(paevi) * (static_cast<long double>(e) / d) * 10000.0L;
  return static_cast<std::int64_t>(std::nearbyintl(value));
}

}  // namespace

IPuhkuseSaldo ArvutaPuhkuseSaldo(TBOTooleping& leping, TIntDate kuupaev, IBOPuhkuseSaldo algSaldo,
                                 const TPuhkuseSaldoAllikas& allikas) {
  const int aasta = vix::lib::YearOf(kuupaev);
  const TIntDate y1 = vix::lib::MonthFirstDay(aasta, 1);
  IPuhkuseSaldo eelmine;
  TIntDate start = leping.Alates();
  if (algSaldo && algSaldo->Kuupaev() >= y1) {
    start = algSaldo->Kuupaev();
  } else {
    // A balance recorded in an earlier year is not used: the year starts from the
    // contract's own balance on 31 December.
    algSaldo.reset();
    if (leping.Alates() < y1) {
      eelmine = allikas.Eelmine(y1 - 1);
      start = y1;
    }
  }

  const IPuhkuseSaldo result = TPuhkuseSaldo::CreateForDate(eelmine, algSaldo, start, kuupaev);
  const int paevaAastas = vix::lib::IsLeapYear(aasta) ? 366 : 365;
  const ITootajaFilterMatcherPtr puhkused = puhkusteFilter(leping);
  leping.ForEachLisa(start, kuupaev, [&](const IBOToolepinguLisa& l, TIntDate, TIntDate) {
    if (l->IsPeatatud()) return;
    const TIntDate b = std::max(l->Alates(), start);
    const TIntDate d = l->Kuni() != vix::NoDate ? std::min(l->Kuni(), kuupaev) : kuupaev;
    const IBONormtundideMeetod meetod = l->NormHMeetod();
    // Without a method nothing accrues and no day is left out; vacation days still count.
    const ITootajaFilterMatcherPtr vahendajad = meetod ? meetod->GetNormiVahendajad() : nullptr;
    // One pass over the annex's items of b..d for both matchers: the month cache holds a
    // few months only, so a second pass would read the months again.
    const vix::opf::IBOList<TBOGraafikuItem> items = allikas.Items(l, b, d);
    int vahendavad = 0;
    const auto v = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>();
    for (int i = 0; items && i < items->GetCount(); ++i) {
      const IBOGraafikuItem item = items->GetItem(i);
      if (vahendajad && vahendajad->MatchesGrItem(item)) ++vahendavad;
      if (puhkused->MatchesGrItem(item)) v->Add(item);
    }
    const int e = d - b + 1 - vahendavad;
    std::int64_t g = meetod ? accrual(meetod->PuhkusePaevi(), e, paevaAastas) : 0;
    g -= static_cast<std::int64_t>(v->GetCount()) * 10000;
    result->AddPeriood(e, v, vix::Currency::fromRaw(g));
  });
  return result;
}

void TBOTooleping::ResetPuhkuseSaldod() {
  puhkuseSaldoCache_.reset();
  puhkuseSaldoAlus_ = {};
  aastaLopuSaldod_.clear();
}

IPuhkuseSaldo TBOTooleping::GetPuhkuseSaldo(TIntDate kuupaev) {
  if (!IsValidOn(kuupaev)) return nullptr;
  const IBOIsik isik = Isik();
  IBOPuhkuseSaldo algSaldo = isik ? isik->GetViimaneSaldo(kuupaev) : nullptr;
  TSaldoAlus alus;
  if (algSaldo) alus = {algSaldo->GetID(), algSaldo->Kuupaev(), algSaldo->Saldo()};
  // The kept balance, or one of 31 December kept on an earlier way back, while the
  // person's records still give the same start.
  if (puhkuseSaldoCache_ && puhkuseSaldoCache_->GetKuupaev() == kuupaev && puhkuseSaldoAlus_ == alus)
    return puhkuseSaldoCache_;
  if (const auto it = aastaLopuSaldod_.find(kuupaev); it != aastaLopuSaldod_.end() && it->second.second == alus) {
    puhkuseSaldoCache_ = it->second.first;
    puhkuseSaldoAlus_ = alus;
    return puhkuseSaldoCache_;
  }

  TPuhkuseSaldoAllikas allikas;
  allikas.Eelmine = [this](TIntDate d) { return GetPuhkuseSaldo(d); };
  allikas.Items = [](const IBOToolepinguLisa& l, TIntDate b, TIntDate d) { return l->GetGraafik(b, d, nullptr); };
  const IPuhkuseSaldo result = ArvutaPuhkuseSaldo(*this, kuupaev, algSaldo, allikas);
  puhkuseSaldoCache_ = result;
  puhkuseSaldoAlus_ = alus;
  if (vix::lib::MonthOf(kuupaev) == 12 && vix::lib::DayOf(kuupaev) == 31) aastaLopuSaldod_[kuupaev] = {result, alus};
  return result;
}

}  // namespace qor
