// Change lists, their merge with an existing schedule, and generation from a template.
#include "schedule/grgenereerimine.h"

#include <set>
#include <utility>

#include "lib/intdate.h"
#include "model/bokalender.h"
#include "model/botnhmeetod.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/botyypgr.h"
#include "schedule/scheduleinternal.h"

namespace qor {

using namespace vix::opf;
using vix::NoDate;
using vix::TIntDate;

namespace {

bool isAbsence(TBOGraafikuItem& item) {
  const IBOTooliik t = item.Tooliik();
  if (!t) return false;
  const TTegevuseLiik liik = t->Liik();
  return liik == tlPuhkus || liik == tlHaigus || liik == tlPeatatud || liik == tlPuudumine;
}

// The two exceptions of modes 0 and 1: no existing item, or one dated before `kuupaev`.
bool keepsExisting(const IBOList<TBOGraafikuItem>& existing, TIntDate kuupaev) {
  const int count = existing ? existing->GetCount() : 0;
  return count == 0 || (count == 1 && existing->GetItem(0)->Kuupaev() < kuupaev);
}

IBOKalender kalenderOf(TBOToolepinguLisa& lisa) {
  const IBONormtundideMeetod meetod = lisa.NormHMeetod();
  return meetod ? meetod->Kalender() : nullptr;
}

bool isPeatatud(TBOToolepinguLisa& lisa) {
  const IBONormtundideMeetod meetod = lisa.NormHMeetod();
  return meetod && meetod->Meetod() == nhmPeatatud;
}

// The day kind of an item's Options on a date: a weekday (tgoEsmaspaev..tgoPyhapaev),
// tgoLyhendatud or tgoPyhadel; tgoSkipPyha for a holiday the template does not work on.
TTyypGrOption dayKind(const IBOKalender& kalender, TIntDate day, int weekday, TTyypGrOptions options) {
  if (kalender && kalender->IsPyha(day)) return options.contains(tgoPyhadel) ? tgoPyhadel : tgoSkipPyha;
  if (kalender && kalender->IsPyhaEelne(day)) return tgoLyhendatud;
  return static_cast<TTyypGrOption>(weekday);
}

}  // namespace

const QStringList& MergeModeCaptions() {
  static const QStringList captions{QStringLiteral("ignoreeri uut graafikut, säilita olemasolev"),
                                    QStringLiteral("kustuta olemasolev graafik ja asenda see uuega"),
                                    QStringLiteral("kustuta olemasolev graafik, välja arvatud puudumised"),
                                    QStringLiteral("kui uus ja olemasolev graafik kattuvad, siis eelista olemasolevat"),
                                    QStringLiteral("kui uus ja olemasolev graafik kattuvad, siis eelista uut")};
  return captions;
}

// -- Change lists ---------------------------------------------------------------------------

void TGraafikuMuutusteList::AddToDelete(const IBOGraafikuItem& item) {
  if (!delete_) delete_ = std::make_shared<TBaseBOList<TBOGraafikuItem>>();
  delete_->Add(item);
}

void TGraafikuMuutusteList::AddListToDelete(const IBOList<TBOGraafikuItem>& list) {
  for (int i = 0; list && i < list->GetCount(); ++i)
    if (const IBOGraafikuItem item = list->GetItem(i); !delete_ || !delete_->Contains(item)) AddToDelete(item);
}

void TGraafikuMuutusteList::dropOverlapping(TBOGraafikuItem& item) {
  for (int i = GetCount() - 1; i >= 0; --i)
    if (const IBOGraafikuItem own = GetItem(i);
        own->OverlapsItem(std::static_pointer_cast<TBaseTooajaItemBO>(item.SharedThis())))
      Remove(own);
}

void TGraafikuMuutusteList::MergeOverlaps(const IBOList<TBOGraafikuItem>& existing, TIntDate kuupaev,
                                          std::uint8_t mode) {
  for (int e = 0; existing && e < existing->GetCount(); ++e) {
    const IBOGraafikuItem item = existing->GetItem(e);
    if (mode == gmmEelistaOlemasolevat || isAbsence(*item)) {
      dropOverlapping(*item);
    } else if (mode == gmmAsendaPuudumisteta) {
      if (item->Kuupaev() >= kuupaev) AddToDelete(item);
    } else {
      // An existing item in the way of several new ones is deleted once.
      for (int i = GetCount() - 1; i >= 0; --i)
        if (GetItem(i)->OverlapsItem(item)) {
          if (!delete_ || !delete_->Contains(item)) AddToDelete(item);
          break;
        }
    }
  }
}

void TGraafikuMuutusteList::Merge(const IBOList<TBOGraafikuItem>& existing, TIntDate kuupaev, std::uint8_t mode) {
  switch (mode) {
    case gmmSailitaOlemasolev:
      if (!keepsExisting(existing, kuupaev)) Clear();
      break;
    case gmmAsendaKoik:
      if (!keepsExisting(existing, kuupaev)) AddListToDelete(existing);
      break;
    case gmmAsendaPuudumisteta:
    case gmmEelistaOlemasolevat:
    case gmmEelistaUut:
      MergeOverlaps(existing, kuupaev, mode);
      break;
    default:
      break;
  }
}

// -- Generated schedules --------------------------------------------------------------------

void TGenereeritudGraafik::SetJatk(TIntDate kuupaev, int dayIndex, const IBOAllyksus& allyksus,
                                   TGrGenerParamFlag flag) {
  kuupaev_ = kuupaev;
  dayIndex_ = static_cast<std::uint16_t>(dayIndex);
  allyksus_ = allyksus;
  yksusFlag_ = flag;
}

bool TGenereeritudGraafik::GetJatkuPunkt(TJatkuPunkt& point) {
  if (!tyypgraafik_ || kuupaev_ == NoDate) return false;
  point.Reziim = tyypgraafik_;
  point.NextDay = kuupaev_;
  point.DayIdx = dayIndex_;
  point.Allyksus = allyksus_;
  point.YksusFlag = yksusFlag_;
  return true;
}

std::shared_ptr<TGenereeritudGraafik> TBOTyypgraafik::GenerateGraafik(TIntDate alates, TIntDate kuni,
                                                                      const IBOTooleping& leping,
                                                                      const TGrGenereerimiseParams& params,
                                                                      int dayIndex, TIntDate fillFrom) {
  if (!leping) return nullptr;
  const TIntDate first = fillFrom == NoDate ? alates : fillFrom;
  if (params.MergeMode == gmmSailitaOlemasolev) {
    const IBOList<TBOGraafikuItem> existing = leping->GetGraafik(first, kuni, nullptr);
    if (existing && existing->GetCount() > 0) return nullptr;
  }
  EnsureLoaded();
  IBOToolepinguLisa lisa;
  for (int i = 0; i < leping->LisadeArv() && !lisa; ++i)
    if (const IBOToolepinguLisa l = leping->GetLisa(i); l->IsValidOn(alates) || l->OverlapsRange(alates, kuni))
      lisa = l;
  if (!lisa) return nullptr;

  IBOKalender kalender = kalenderOf(*lisa);
  auto result = std::make_shared<TGenereeritudGraafik>(std::static_pointer_cast<TBOTyypgraafik>(SharedThis()));
  const TTyypGrOptions options = Options();
  const int paevi = Paevi();
  auto dm = GetDataManager();
  int weekday = vix::lib::DayOfTheWeek(alates) - 1;
  TIntDate day = alates;
  int d = dayIndex;
  while (day <= kuni) {
    if (options.contains(static_cast<TTyypGrOption>(weekday))) {
      if (const IBOList<TBOTyypgraafikuItem> items = GetPaevaItems(d)) {
        const TTyypGrOption kind = dayKind(kalender, day, weekday, options);
        if (kind == tgoSkipPyha) {
          // The holiday is not worked; with tgoSkipPyha it does not use up a cycle day.
          if (options.contains(tgoSkipPyha)) --d;
        } else if (day >= lisa->Alates() && day >= first && !isPeatatud(*lisa)) {
          for (int i = 0; i < items->GetCount(); ++i) {
            const IBOTyypgraafikuItem source = items->GetItem(i);
            if (!source->Options().contains(kind)) continue;
            auto item = NewBOOf<TBOGraafikuItem>(*dm);
            if (!item) throw EBOError(QStringLiteral("OPF doesn't support BO class: TBOGraafikuItem"));
            result->Add(item);
            item->SetTooleping(leping);
            item->SetKuupaev(day);
            item->AssignFrom(source);
            item->ApplyAllyksus(params.Allyksus, params.YksusFlag);
          }
        }
      }
      if (++d > paevi) d = 1;
    }
    ++day;
    weekday = (weekday + 1) % 7;
    if (lisa->Kuni() != NoDate && day > lisa->Kuni()) {
      lisa = lisa->GetJargmineLisa();
      if (!lisa) break;
      // A suspended annex to the end of the range ends generation; one that ends sooner is
      // passed through without items.
      if (isPeatatud(*lisa) && (lisa->Kuni() == NoDate || lisa->Kuni() >= kuni)) break;
      kalender = kalenderOf(*lisa);
    }
  }

  const IBOList<TBOGraafikuItem> existing = leping->GetGraafik(first, kuni, nullptr);
  if (existing && existing->GetCount() > 0) {
    if (params.MergeMode == gmmAsendaKoik)
      result->AddListToDelete(existing);
    else if (params.MergeMode >= gmmAsendaPuudumisteta && params.MergeMode <= gmmEelistaUut)
      result->MergeOverlaps(existing, first, params.MergeMode);
  }
  result->SetJatk(day, d, params.Allyksus, params.YksusFlag);
  return result;
}

// -- Saving a change list -------------------------------------------------------------------

void SaveGraafikuMuudatused(TBOTooleping& leping, const IGraafikuMuutusteList& list) {
  if (!list) return;
  const IBOList<TBOGraafikuItem> deleted = list->GetDeleteList();
  const int n = list->GetCount(), d = deleted ? deleted->GetCount() : 0;
  if (n == 0 && d == 0) return;
  IOPFScheduleInternal& dm = ScheduleDM(leping, QStringLiteral("Graafikut ei saa salvestada"));
  const IBOTooleping self = std::static_pointer_cast<TBOTooleping>(leping.SharedThis());
  // The places before the save: a deleted item may be refreshed by it.
  std::set<std::pair<int, int>> months;
  const auto remember = [&](TBOGraafikuItem& item) {
    for (TIntDate day : {item.Kuupaev(), item.LoppebJargminePaev() ? item.Kuupaev() + 1 : item.Kuupaev()})
      months.emplace(vix::lib::YearOf(day), vix::lib::MonthOf(day));
  };
  for (int i = 0; i < n; ++i) {
    const IBOGraafikuItem item = list->GetItem(i);
    if (!self->IsSameBO(item->Tooleping())) item->SetTooleping(self);
    remember(*item);
  }
  for (int i = 0; i < d; ++i) remember(*deleted->GetItem(i));
  dm.SaveMonthSchedule(list, nullptr);
  for (const auto& [aasta, kuu] : months) leping.ResetKuu(aasta, kuu);
}

}  // namespace qor
