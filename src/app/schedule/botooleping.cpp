/*
 * Implements a contract as the owner of a list of annexes and as the way in to the schedule they
 * hold. Questions about a day, range or month are passed to the annexes valid then, and their
 * answers are picked or joined here. SaveGraafik writes item changes through the data manager and
 * then resets the touched months, which again reaches the annexes. The methods share lisad_, which
 * GetLisad creates on first use and ClearData drops.
 */
#include "schedule/botooleping.h"

#include <set>

#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "model/bodecl.h"
#include "model/boisik.h"
#include "model/botnhmeetod.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/basefilter.h"
#include "opf/childlist.h"
#include "opf/dm.h"
#include "opf/errors.h"
#include "opf/validity.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/grsavelist.h"
#include "schedule/kehtivus.h"
#include "schedule/scheduleinternal.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOTooleping::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOTooleping>(QStringLiteral("TBOTooleping"),
                                                            &vix::opf::TBasePersistentBO::StaticClass(), BOClassGUID(2))
                                  .Declares(IID_IOwnedBO)
                                  .Declares(IID_IOwnerBO)
                                  .Creatable()
                                  .Lists()
                                  .Reference(QStringLiteral("Isik"), BOClassGUID(1), &TBOTooleping::Isik)
                                  .Property(TPropType::IntDate, QStringLiteral("Alates"), &TBOTooleping::Alates)
                                  .Property(TPropType::IntDate, QStringLiteral("Kuni"), &TBOTooleping::Kuni)
                                  .Property(TPropType::String, QStringLiteral("Kood"), &TBOTooleping::Kood)
                                  .Property(TPropType::String, QStringLiteral("Uksekood"), &TBOTooleping::Uksekood)
                                  .Build();
  return cls;
}

// The person is held by a weak pointer, so this gives null once that object is gone.
IBaseBO TBOTooleping::GetOwner() { return Isik.Raw().lock(); }

// An owner that is not a TBOIsik casts to null and so clears the reference.
void TBOTooleping::SetOwner(const IBaseBO& owner) { Isik.Raw() = std::dynamic_pointer_cast<TBOIsik>(owner); }

IBaseBO TBOTooleping::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

namespace {
QString dLong(TIntDate d) { return vix::lib::FormatDateTime(QStringLiteral("d. mmmm yyyy"), d); }
}  // namespace

// Null until GetLisad has run: asking for the child list does not create it.
std::shared_ptr<IChildsBOList> TBOTooleping::GetChildList() { return lisad_; }

IBOList<TBOToolepinguLisa> TBOTooleping::GetLisad() {
  EnsureLoaded();
  if (!lisad_)
    lisad_ = TChildsBOList<TBOToolepinguLisa>::Create(SharedThis(), 0, QStringLiteral("Alates"),
                                                      GetID() != 0 ? QStringLiteral("Tooleping") : QString());
  return lisad_;
}

IBOToolepinguLisa TBOTooleping::GetLisa(int index) { return GetLisad()->GetItem(index); }

int TBOTooleping::LisadeArv() { return GetLisad()->GetCount(); }

// Searches from the end, so if several annexes are valid on the day the last one in the list wins.
// Null when none is.
IBOToolepinguLisa TBOTooleping::GetLisaKuupaeval(TIntDate kuupaev) {
  const auto lisad = GetLisad();
  for (int i = lisad->GetCount() - 1; i >= 0; --i)
    if (IBOToolepinguLisa l = lisad->GetItem(i); l->IsValidOn(kuupaev)) return l;
  return nullptr;
}

QString TBOTooleping::GetCaption() {
  QString text = Kood() + QStringLiteral(" kehtib alates ") + vix::lib::DayText(Alates());
  if (Kuni() != NoDate) text += QStringLiteral(" kuni ") + vix::lib::DayText(Kuni());
  return text;
}

// Gathers errors instead of stopping at the first one. A missing start date alone ends the check
// early, because the later comparisons need it. The result depends on the list's count, so errors
// added by the inherited check fail it too.
bool TBOTooleping::IsValid(IBOValidityInfoList& errors) {
  vix::opf::TBasePersistentBO::IsValid(errors);
  if (!Isik())
    errors->Add(ekRequired, QStringLiteral("Isik peab olema määratud"), QStringLiteral("Isik"), SharedThis());
  const TIntDate alates = Alates(), kuni = Kuni();
  if (alates == NoDate) {
    errors->Add(ekRequired, QStringLiteral("Lepingu alguskuupäev peab olema määratud"), QStringLiteral("Alates"),
                SharedThis());
    return false;
  }
  const auto lisad = GetLisad();
  for (int i = 0; i < lisad->GetCount(); ++i) {
    const IBOToolepinguLisa l = lisad->GetItem(i);
    // With a contract start of 10 March, an annex from 10 March passes and one from 9 March is
    // reported.
    if (l->Alates() >= alates) continue;
    errors->Add(ekInvalid,
                QStringLiteral("Ei saa panna lepingu alguskuupäevaks ") + dLong(alates) +
                    QStringLiteral(" sest on olemas lepingulisa varasema alguskuupäevaga (") + dLong(l->Alates()) +
                    u')',
                QStringLiteral("Alates"), SharedThis());
    // One offending annex is enough; further ones would repeat the same message.
    break;
  }
  if (GetID() != 0) {  // a new contract has no schedule yet
    const TGUID item = BOClassGUID(8);
    IFilterPtr filter = GetDataManager()->CreateFilterFor(item);
    filter->GetRoot()->AddTermAND(item, QStringLiteral("Tooleping"), ftoEq, TVariant(IBaseBO(SharedThis())));
    filter->GetRoot()->AddTermAND(item, QStringLiteral("Kuupaev"), ftoLT, TVariant(std::int32_t{alates}));
    // It only matters whether such an item exists, so one row will do.
    filter->SetRows(1);
    if (filter->Execute()->GetCount() > 0)
      errors->Add(ekInvalid, QStringLiteral("Olemas graafik enne alguskuupäeva"), QStringLiteral("Alates"),
                  SharedThis());
  }
  if (kuni != NoDate) {
    if (kuni < alates)
      errors->Add(ekRequired, QStringLiteral("Lõppkuupäev peab olema hilisem kui alguskuupäev"), QStringLiteral("Kuni"),
                  SharedThis());
    for (int i = 0; i < lisad->GetCount(); ++i) {
      const IBOToolepinguLisa l = lisad->GetItem(i);
      // An annex without an end counts as outlasting the contract. With a contract end of 31 May,
      // an annex ending that day passes, while one ending 1 June or open-ended is reported.
      if (l->Kuni() != NoDate && l->Kuni() <= kuni) continue;
      errors->Add(ekInvalid,
                  QStringLiteral("Ei saa panna lepingu lõppkuupäevaks ") + dLong(kuni) +
                      QStringLiteral(" sest on olemas lepingulisa hilisema/puuduva lõppkuupäevaga"),
                  QStringLiteral("Kuni"), SharedThis());
      break;
    }
  }
  return errors->GetCount() == 0;
}

void TBOTooleping::Save() {
  // Read before saving, since the save can change the state.
  const bool wasNew = GetState() == boNew;
  vix::opf::TBasePersistentBO::Save();
  if (!wasNew) return;
  // Uses the person object already held, if there is one, and refreshes it only in state boData; a
  // person in another state, such as boNew, is left untouched.
  if (const IBOIsik isik = Isik.Raw().lock(); isik && isik->GetState() == boData) isik->Refresh();
}

TToolepinguAndmevaljad TBOTooleping::GetErinevused(const IBOTooleping& other) {
  TToolepinguAndmevaljad set;
  // A missing counterpart gives the same empty set as an identical one, so callers that care must
  // check for null themselves.
  if (!other) return set;
  if (Alates() != other->Alates()) set.insert(coltLepAlates);
  if (Kuni() != other->Kuni()) set.insert(coltLepKuni);
  if (Kood() != other->Kood()) set.insert(coltLepKood);
  if (Uksekood() != other->Uksekood()) set.insert(coltUksekood);
  return set;
}

bool TBOTooleping::IsValidOn(TIntDate kuupaev) { return ValidOnDay(Alates(), Kuni(), kuupaev); }

bool TBOTooleping::CoversMonth(int aasta, int kuu) { return ValidityCoversMonth(Alates(), Kuni(), aasta, kuu); }

bool TBOTooleping::OverlapsRange(TIntDate alates, TIntDate kuni) {
  return ValidityOverlaps(Alates(), Kuni(), alates, kuni);
}

// Finds the annex that decides the period for the month and asks it for the bounds. The search
// runs from the last annex backwards; the first one found that is not suspended and covers the
// month leads to the answer. If there is none, the last annex visited is tried as a fallback. Both
// outputs stay NoDate when nothing fits.
void TBOTooleping::GetYleHPerioodiPiirid(int aasta, int kuu, TIntDate& alates, TIntDate& kuni) {
  alates = NoDate;
  kuni = NoDate;
  const TIntDate first = vix::lib::MonthFirstDay(aasta, kuu);
  const auto lisad = GetLisad();
  IBOToolepinguLisa visited;
  for (int i = lisad->GetCount() - 1; i >= 0; --i) {
    IBOToolepinguLisa l = lisad->GetItem(i);
    if (l->IsPeatatud()) {
      // A suspension in force from the month's first day or earlier ends the search, so annexes
      // before it are not considered. One that starts later in the month is merely skipped.
      if (l->Alates() <= first) break;
      continue;
    }
    // Overwritten on each pass, so after the loop it holds the unsuspended annex nearest the front
    // of the list among those reached.
    visited = l;
    if (!l->CoversMonth(aasta, kuu)) continue;
    IBOToolepinguLisa keep = l;
    // Steps back while the annex starts after the month's first day, keeping the earliest
    // unsuspended one. For March, with B from 11 March and its predecessor A from 1 January, B
    // leads to A; A starts before 1 March, so the walk stops and A gives the bounds.
    for (IBOToolepinguLisa cur = l; cur && cur->Alates() > first;) {
      cur = cur->GetEelmineLisa();
      if (cur && !cur->IsPeatatud()) keep = cur;
    }
    keep->GetYleHPerioodiPiirid(aasta, kuu, alates, kuni);
    return;
  }
  if (!visited) return;
  TIntDate a = NoDate, b = NoDate;
  visited->GetYleHPerioodiPiirid(aasta, kuu, a, b);
  // The annex does not cover the month, so its bounds count only if it is valid somewhere within
  // them. For March, bounds of 1 February to 30 April would accept an annex starting 1 April.
  if (a != NoDate && visited->OverlapsRange(a, b)) {
    alates = a;
    kuni = b;
  }
}

// Unlike the month variant, this asks just the annex valid on the day, with no walk back to
// earlier ones. Without such an annex both outputs are NoDate.
void TBOTooleping::GetYleHPerioodiPiiridKuupaeval(TIntDate kuupaev, TIntDate& alates, TIntDate& kuni) {
  alates = NoDate;
  kuni = NoDate;
  if (const IBOToolepinguLisa l = GetLisaKuupaeval(kuupaev))
    l->GetYleHPerioodiPiirid(vix::lib::YearOf(kuupaev), vix::lib::MonthOf(kuupaev), alates, kuni);
}

void TBOTooleping::ResetKuu(int aasta, int kuu) {
  ResetPuhkuseSaldod();
  // A contract without an id whose list was never created has no annexes to reset, and going on
  // would create the list.
  if (!lisad_ && GetID() == 0) return;
  const auto lisad = GetLisad();
  for (int i = 0; i < lisad->GetCount(); ++i)
    if (IBOToolepinguLisa l = lisad->GetItem(i); l->CoversMonth(aasta, kuu)) l->ResetKuu(aasta, kuu);
  RefreshKuuPlaanid(aasta, kuu);
}

void TBOTooleping::ResetPaev(TIntDate kuupaev) {
  ResetPuhkuseSaldod();
  const auto lisad = GetLisad();
  for (int i = 0; i < lisad->GetCount(); ++i)
    if (IBOToolepinguLisa l = lisad->GetItem(i); l->IsValidOn(kuupaev)) l->ResetPaev(kuupaev);
  // The annexes drop a single day, but the plans are refreshed for the whole month containing it.
  RefreshKuuPlaanid(vix::lib::YearOf(kuupaev), vix::lib::MonthOf(kuupaev));
}

// Narrower than ResetPaev: the leave balances and month plans are left as they are.
void TBOTooleping::ResetPaevaLisatasud(TIntDate kuupaev) {
  const auto lisad = GetLisad();
  for (int i = 0; i < lisad->GetCount(); ++i)
    if (IBOToolepinguLisa l = lisad->GetItem(i); l->IsValidOn(kuupaev)) l->ResetPaevaLisatasud(kuupaev);
}

namespace {

// The list the month-schedule save takes: the items to write, the stored items to delete
// in the same transaction, and the continuation point of the list given (a generated
// schedule keeps its regime), if it has one.
class TMuutusteList final : public TBaseBOList<TBOGraafikuItem>, public IGraafikuMuudatused {
 public:
  // The items to write are added afterwards with Add; the given list is kept just to answer
  // GetJatkuPunkt.
  TMuutusteList(IBOList<TBOGraafikuItem> kustutatud, IBOList<TBOGraafikuItem> given)
      : kustutatud_(std::move(kustutatud)), given_(std::move(given)) {}
  IBOList<TBOGraafikuItem> GetKustutatavad() override { return kustutatud_; }
  bool GetJatkuPunkt(TJatkuPunkt& point) override {
    // A null or ordinary list casts to null, and the answer is then false, meaning no continuation
    // point.
    auto* changes = dynamic_cast<IGraafikuMuudatused*>(given_.get());
    return changes && changes->GetJatkuPunkt(point);
  }

 private:
  IBOList<TBOGraafikuItem> kustutatud_;
  IBOList<TBOGraafikuItem> given_;
};

bool isWork(TBOGraafikuItem& item) {
  const IBOTooliik t = item.Tooliik();
  return t && (t->Liik() == tlToo || t->Liik() == tlVahetus);
}

bool isAbsence(TBOGraafikuItem& item) {
  const IBOTooliik t = item.Tooliik();
  return t && (t->Liik() == tlPuhkus || t->Liik() == tlHaigus || t->Liik() == tlPeatatud);
}

// The day of the item's end (an end at midnight belongs to the day before).
TIntDate endDay(TBOGraafikuItem& item) {
  // For a start at minute 145320 (day 100, 22:00) and an end at 145440, one minute is taken off
  // and 145439 / 1440 gives day 100. An end at 145800 gives day 101. An item of zero length loses
  // no minute, so at 145440 it stays on day 101.
  const std::int64_t lop = item.LopMinutAbs();
  return static_cast<TIntDate>((lop > item.AlgMinutAbs() ? lop - 1 : lop) / 1440);
}

// A night shift of the day before ending on the absence's day.
bool allowedOverlap(TBOGraafikuItem& a, TBOGraafikuItem& b) {
  // Work on day 10 that ends at 06:00 on day 11 may overlap an absence dated day 11. Both argument
  // orders are tried, so callers need not know which item is the absence.
  const auto workBefore = [](TBOGraafikuItem& work, TBOGraafikuItem& absence) {
    return isWork(work) && isAbsence(absence) && work.Kuupaev() == absence.Kuupaev() - 1 &&
           endDay(work) == absence.Kuupaev();
  };
  return workBefore(a, b) || workBefore(b, a);
}

}  // namespace

// Clips the range to the contract's validity, not to each annex's, so f gets the same dates for
// every overlapping annex and must leave it to the annex to limit them. For a contract from 10
// March, a request for 1 to 31 March passes 10 to 31 March. If nothing is left after clipping, f
// is not called.
void TBOTooleping::ForEachLisa(TIntDate alates, TIntDate kuni,
                               const std::function<void(const IBOToolepinguLisa&, TIntDate, TIntDate)>& f) {
  TIntDate c1 = alates, c2 = kuni;
  if (!ClipToValidity(Alates(), Kuni(), c1, c2)) return;
  const auto lisad = GetLisad();
  for (int i = 0; i < lisad->GetCount(); ++i)
    if (const IBOToolepinguLisa l = lisad->GetItem(i); l->OverlapsRange(c1, c2)) f(l, c1, c2);
}

// Takes the first annex in list order that is valid on the day. Null means no annex was valid, so
// callers must check before using the list.
IBOList<TBOGraafikuItem> TBOTooleping::GetPaevaGraafik(TIntDate kuupaev, const IBOSnapshotName& plan) {
  const auto lisad = GetLisad();
  for (int i = 0; i < lisad->GetCount(); ++i)
    if (const IBOToolepinguLisa l = lisad->GetItem(i); l->IsValidOn(kuupaev)) return l->GetGraafikuPaev(kuupaev, plan);
  return nullptr;
}

IBOList<TBOGraafikuItem> TBOTooleping::GetPaevaItems(TIntDate kuupaev, const IBOSnapshotName& plan) {
  const auto lisad = GetLisad();
  for (int i = 0; i < lisad->GetCount(); ++i)
    if (const IBOToolepinguLisa l = lisad->GetItem(i); l->IsValidOn(kuupaev)) return l->GetPaevaItemid(kuupaev, plan);
  return nullptr;
}

IBOList<TBOGraafikuItem> TBOTooleping::JoinLisadeItems(
    TIntDate alates, TIntDate kuni,
    const std::function<IBOList<TBOGraafikuItem>(const IBOToolepinguLisa&, TIntDate, TIntDate)>& ask) {
  IBOList<TBOGraafikuItem> result;
  ForEachLisa(alates, kuni, [&](const IBOToolepinguLisa& l, TIntDate c1, TIntDate c2) {
    const IBOList<TBOGraafikuItem> part = ask(l, c1, c2);
    if (!part) return;
    // The first list received becomes the result itself and later ones are appended to it. The
    // callback must therefore return a list that may be changed. With no lists at all the result
    // is null.
    if (!result)
      result = part;
    else
      result->AddList(part);
  });
  return result;
}

IBOList<TBOGraafikuItem> TBOTooleping::GetGraafik(TIntDate alates, TIntDate kuni, ITootajaFilterMatcher* matcher) {
  return JoinLisadeItems(alates, kuni, [&](const IBOToolepinguLisa& l, TIntDate c1, TIntDate c2) {
    return l->GetGraafik(c1, c2, matcher);
  });
}

// A start at minute 1320 lasting 480 gives 1799 / 1440 = 1, so the next day is checked too.
// Lasting 120 it gives 1439 / 1440 = 0, so a time ending exactly at midnight stays within its day.
// The lower limit of 0 covers a zero length at minute 0.
bool TBOTooleping::IsAegVaba(TIntDate kuupaev, std::int32_t algMinut, std::int32_t kestus) {
  // Every day the time reaches: a time running past midnight meets the next day's items.
  const TIntDate last = kuupaev + std::max(algMinut + kestus - 1, 0) / 1440;
  for (TIntDate day = kuupaev; day <= last; ++day) {
    const IBOList<TBOGraafikuItem> items = GetPaevaGraafik(day, nullptr);
    for (int i = 0; items && i < items->GetCount(); ++i)
      if (items->GetItem(i)->OverlapsSpan(kuupaev, algMinut, kestus)) return false;
  }
  return true;
}

// Go by the return value, not by conflicting: a permitted overlap also sets it while the result
// can still be true. On false it holds the item that blocked.
bool TBOTooleping::IsItemVaba(const IBOGraafikuItem& item, const IBOSnapshotName& plan, IBOGraafikuItem& conflicting) {
  conflicting.reset();
  const TIntDate kuupaev = item->Kuupaev();
  const auto planItems = [&](const IBOToolepinguLisa& l, TIntDate c1, TIntDate c2) {
    return l->GetPlaaniGraafik(plan, c1, c2, nullptr);
  };
  // An item within one day needs that day's list alone. One running into the next day needs a
  // range, joined over the annexes because the next day may belong to another annex; the live plan
  // and a named plan are read by different calls.
  const IBOList<TBOGraafikuItem> items = !item->LoppebJargminePaev() ? GetPaevaGraafik(kuupaev, plan)
                                         : IsLivePlan(plan)          ? GetGraafik(kuupaev, endDay(*item), nullptr)
                                                            : JoinLisadeItems(kuupaev, endDay(*item), planItems);
  for (int i = 0; items && i < items->GetCount(); ++i) {
    const IBOGraafikuItem other = items->GetItem(i);
    // An item already in the schedule would otherwise collide with itself.
    if (other->IsSameBO(item) || !item->OverlapsItem(other)) continue;
    conflicting = other;
    if (!allowedOverlap(*item, *other)) return false;
  }
  return true;
}

// Writes and deletes go out in one call, and the cached months are reset afterwards. Items of
// another contract are moved to this one, so the caller's objects can change.
void TBOTooleping::SaveGraafik(const IBOList<TBOGraafikuItem>& items, const IBOList<TBOGraafikuItem>& kustutatud) {
  const int n = items ? items->GetCount() : 0, d = kustutatud ? kustutatud->GetCount() : 0;
  if (n == 0 && d == 0) return;
  // Obtained before any item is touched, so if this throws, no item has been reassigned.
  IOPFScheduleInternal& dm = ScheduleDM(*this, QStringLiteral("Graafikut ei saa salvestada"));
  const IBOTooleping self = std::static_pointer_cast<TBOTooleping>(SharedThis());
  auto list = std::make_shared<TMuutusteList>(kustutatud, items);
  for (int i = 0; i < n; ++i) {
    const IBOGraafikuItem item = items->GetItem(i);
    if (!self->IsSameBO(item->Tooleping())) item->SetTooleping(self);
    list->Add(item);
  }
  // The places before the save: a deleted item may be refreshed by it.
  std::set<std::pair<int, int>> months;
  // A set, so a month is reset once however many items fall in it. A night shift from 31 March to
  // 1 April enters both March and April.
  const auto insert = [&](TIntDate day) { months.emplace(vix::lib::YearOf(day), vix::lib::MonthOf(day)); };
  const auto remember = [&](const IBOList<TBOGraafikuItem>& from, int count) {
    for (int i = 0; i < count; ++i) {
      TBOGraafikuItem& item = *from->GetItem(i);
      insert(item.Kuupaev());
      if (item.LoppebJargminePaev()) insert(endDay(item));
    }
  };
  // A null list has count 0, so remember does not dereference it.
  remember(items, n);
  remember(kustutatud, d);
  dm.SaveMonthSchedule(list, nullptr);
  // Runs after the save so that what is read next reflects the stored schedule. If the save
  // throws, no month is reset.
  for (const auto& [aasta, kuu] : months) ResetKuu(aasta, kuu);
}

// Works on lisad_ directly, because GetLisad would call EnsureLoaded and create a list in the
// middle of the reset.
void TBOTooleping::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  // The annexes' cached months hold items that hold this contract: drop them with the list.
  if (lisad_)
    for (int i = 0; i < lisad_->GetCount(); ++i) lisad_->GetItem(i)->ResetCache(0, 0);
  ResetPuhkuseSaldod();
  lisad_.reset();
}

}  // namespace qor
