/*
 * Two wizards that fill contracts' schedules from schedule types, plus the check that decides
 * whether a generated list can be saved. The first wizard generates one list per contract while
 * the item rows are built, hides the rows whose list fails the check, and later saves those same
 * lists without generating again. Its confirmation page shows a separate preview made for the
 * first ticked contract. The second wizard continues the regime each contract already has through
 * the chosen month and generates only during the run. Both work through the ticked annexes but
 * handle a contract once, even with several annexes ticked.
 */
#include "views/wizards/wiztyypgr.h"

#include <algorithm>
#include <set>

#include "dm/dm.h"
#include "lib/formatdatetime.h"
#include "lib/formatsettings.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "model/boisik.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/questions.h"
#include "opf/validity.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botlreziim.h"
#include "schedule/botoodefault.h"
#include "schedule/botooleping.h"
#include "schedule/botyypgr.h"
#include "schedule/userrights.h"

namespace qor {

using vix::TIntDate;

namespace {

// 0 stands for no annex or an annex without a contract.
vix::TBOID IdOf(const IBOToolepinguLisa& lisa) {
  const IBOTooleping leping = lisa ? lisa->Tooleping() : nullptr;
  return leping ? leping->GetID() : 0;
}

QString FullNameOf(const IBOToolepinguLisa& lisa) {
  const IBOTooleping leping = lisa ? lisa->Tooleping() : nullptr;
  const IBOIsik isik = leping ? leping->Isik() : nullptr;
  return isik ? isik->Taisnimi() : QString();
}

// The months of first..last as month numbers with the day before (the checks of the first
// day meet a night shift begun the day before); a month after the range is read only by the
// contracts whose last day's items run past midnight.
std::vector<int> MonthsAround(TIntDate first, TIntDate last) {
  std::vector<int> months;
  if (first == vix::NoDate || last == vix::NoDate || last < first) return months;
  // Starting from the day before adds a month only when the range begins on the first: 1 to 31
  // March reads February and March, while 15 March to 10 April reads March and April.
  for (int m = vix::lib::MonthNumber(first - 1); m <= vix::lib::MonthNumber(last); ++m) months.push_back(m);
  return months;
}

// Reads the live months of the listed annexes' contracts (every annex of theirs that meets
// the range) together.
void ReadMonths(const std::vector<IBOToolepinguLisa>& annexes, TIntDate first, TIntDate last) {
  // An unset or reversed range gives no months, and the read is then skipped altogether.
  const std::vector<int> months = MonthsAround(first, last);
  if (annexes.empty() || months.empty()) return;
  std::vector<IBOToolepinguLisa> all;
  std::set<vix::TBOID> contracts, seen;
  for (const IBOToolepinguLisa& lisa : annexes) {
    const IBOTooleping leping = lisa->Tooleping();
    // Rows can name the same contract through several annexes; it is expanded once, into the
    // annexes that meet the range widened by one day. The second set keeps an annex from entering
    // the list twice.
    if (!leping || !contracts.insert(leping->GetID()).second) continue;
    leping->ForEachLisa(first - 1, last, [&](const IBOToolepinguLisa& l, TIntDate, TIntDate) {
      if (seen.insert(l->GetID()).second) all.push_back(l);
    });
  }
  if (!all.empty()) TBOToolepinguLisa::LoadMonthsTogether(all, months, nullptr, false);
}

}  // namespace

// Tells whether a list can be saved as it stands. A null list has nothing to refuse and passes. An
// invalid item is tolerated only when each reported error is an overlap with something in the
// list's own delete list and the person's other contracts are free at that time.
bool GeneratedListValid(const IGenereeritudGraafik& list) {
  if (!list) return true;
  const vix::opf::IBOList<TBOGraafikuItem> deleted = list->GetDeleteList();
  const auto isDeleted = [&](const vix::opf::IBaseBO& bo) {
    // An error without a source object matches nothing here and therefore counts as a real
    // conflict.
    for (int i = 0; bo && deleted && i < deleted->GetCount(); ++i)
      if (deleted->GetItem(i)->IsSameBO(bo)) return true;
    return false;
  };
  for (int i = 0; i < list->GetCount(); ++i) {
    const IBOGraafikuItem item = list->GetItem(i);
    vix::opf::IBOValidityInfoList errors;
    if (item->IsValid(errors)) continue;
    // An overlap with an existing item that this save deletes is no conflict: the save
    // deletes it first (and the database refuses any overlap still left).
    for (int e = 0; errors && e < errors->GetCount(); ++e) {
      // One entry of another kind, or one whose source stays, rejects the whole list; there is no
      // partial acceptance of the remaining items.
      const vix::opf::IOPFBOErrorInfo entry = errors->GetItem(e);
      if (entry->GetKind() != vix::opf::ekAdded || !isDeleted(entry->GetSource())) return false;
    }
    // The person's check stopped at that item of this contract: the person's other
    // contracts are asked on their own.
    const IBOTooleping leping = item->Tooleping();
    const IBOIsik isik = leping ? leping->Isik() : nullptr;
    const vix::opf::IBOList<TBOTooleping> lepingud = isik ? isik->GetLepingud() : nullptr;
    for (int c = 0; lepingud && c < lepingud->GetCount(); ++c) {
      const IBOTooleping other = lepingud->GetItem(c);
      IBOGraafikuItem conflicting;
      // The item's own contract is left out, because its overlap was just accepted. Without this
      // loop a clash with a second contract of the same person could hide behind the deleted item.
      if (!other->IsSameBO(leping) && !other->IsItemVaba(item, nullptr, conflicting)) return false;
    }
  }
  return true;
}

// -- "Graafiku loomine" ------------------------------------------------------------------------

TTyypGrWizardModel::TTyypGrWizardModel(TWizardEnv env, IBOFilter filter, TIntDate alates, TIntDate kuni)
    : TDateRngWizardModel(std::move(env), std::move(filter), alates, kuni) {}

TTyypGrWizardModel::~TTyypGrWizardModel() = default;

// Translates this wizard's page numbers to those of the base class, which has no parameter page.
// The callers have to test for -1 before passing the result on; to them such a page is complete
// and free to leave.
int TTyypGrWizardModel::BasePage(int page) {
  switch (page) {
    case tgpSetup:
      return wpSetup;
    case tgpItems:
      return wpItems;
    case tgpConfirm:
      return wpConfirm;
    default:
      return -1;
  }
}

QString TTyypGrWizardModel::PageHelp(int page, const QString& okCaption, const QString& cancelCaption) const {
  switch (page) {
    case tgpSetup:
      return QStringLiteral("Palun vali kuupäevade vahemik ja tüüpgraafik mille alusel graafik luua.");
    case tgpParams:
      return QStringLiteral("Palun sisesta tüüpgraafiku parameetrid.");
    case tgpItems:
      return QStringLiteral("Palun vali töölepingud millele soovid graafikut luua.");
    default:
      return TDateRngWizardModel::PageHelp(BasePage(page), okCaption, cancelCaption);
  }
}

bool TTyypGrWizardModel::PageIsComplete(int page) const {
  // A start day is required as well as a type: dayItem_ is -1 after choosing a type of several
  // days, so the user must say on which of them the range begins.
  if (page == tgpSetup) return tyypgraafik_ && dayItem_ >= 0 && RangeIsSet();
  const int base = BasePage(page);
  return base < 0 || TDateRngWizardModel::PageIsComplete(base);
}

bool TTyypGrWizardModel::PageLeaving(int page, bool forward) {
  // Asked on the way forward only, so a user without the right can still go back.
  if (page == tgpSetup && forward && !env_.Rights.GraafikuSisestamine()) {
    env_.UI.Questions().Error(NoScheduleRightRefusal());
    return false;
  }
  const int base = BasePage(page);
  return base < 0 || TDateRngWizardModel::PageLeaving(base, forward);
}

void TTyypGrWizardModel::PageShown(int page, bool forward) {
  if (page == tgpParams) {
    // Coming back from the item page keeps what the user entered; the defaults are filled in only
    // on the way forward.
    if (!forward) return;
    // The TooDefaults callback, when set, takes precedence over the current user's stored
    // defaults.
    const IBOTooDefaultSetup defaults =
        TooDefaults ? TooDefaults() : env_.Dm.ScheduleManager()->GetUserTooDefaults(env_.Dm.CurrentUser());
    if (!defaults) return;
    const TGrGenerParamFlag flag = defaults->YksusFlag();
    if (flag == ggpfIgnore)
      SetYksusItem(0);
    else if (flag == ggpfDefault)
      SetYksusItem(2);
    else if (flag == ggpfReplace)
      SetYksusItem(1);
    // Has to follow SetYksusItem, which clears the unit when the chosen item does not use one.
    if (flag != ggpfIgnore) allyksus_ = defaults->Allyksus();
    return;
  }
  // Stepping back drops only the preview. The lists in kept_ belong to the rows still on the page
  // and are needed for the save, and the early return leaves those rows as they are.
  if (page == tgpItems && !forward) {
    preview_.reset();
    paevad_.clear();
    return;
  }
  if (page == tgpConfirm) {
    // The ticks must be stored first, because the preview is built for the first of them.
    ticked_ = GetCheckedLepingulisad();
    BuildPreview();
    return;
  }
  const int base = BasePage(page);
  if (base >= 0) TDateRngWizardModel::PageShown(base, forward);
}

// Another type makes the old start day meaningless, so the texts and the choice are reset
// together. A type of one day leaves nothing to choose and gets index 0 at once.
void TTyypGrWizardModel::SetTyypgraafik(const IBOTyypgraafik& tyypgraafik) {
  tyypgraafik_ = tyypgraafik;
  dayTexts_.clear();
  dayItem_ = -1;
  if (!tyypgraafik_) return;
  const int paevi = tyypgraafik_->Paevi();
  // Days count from 1 in the type but from 0 in dayTexts_ and dayItem_; the generator calls
  // therefore pass dayItem_ + 1.
  for (int paev = 1; paev <= paevi; ++paev) dayTexts_ << tyypgraafik_->GetPaevaText(paev);
  if (paevi == 1) dayItem_ = 0;
}

void TTyypGrWizardModel::PickTyypgraafik() {
  const auto all = env_.Dm.GetAllBOsOrdered(TBOTyypgraafik::StaticClass().GUID(), {QStringLiteral("Name")});
  if (auto picked = std::dynamic_pointer_cast<TBOTyypgraafik>(env_.UI.PickFromList(all))) SetTyypgraafik(picked);
}

// The order is fixed by FlagOfItem and by the numbers PageShown sets: 0 ignores the chosen unit, 1
// replaces with it, 2 uses it where the type has none. Moving a text changes what gets generated.
const QStringList& TTyypGrWizardModel::YksusItems() {
  static const QStringList items{
      QStringLiteral("Kasuta tüüpgraafiku definitsioonis määratud allüksust"),
      QStringLiteral("Genereeri graafik valitud allüksuses"),
      QStringLiteral("Kui tüüpgraafikus on allüksus määramata siis kasuta allüksust"),
  };
  return items;
}

TGrGenerParamFlag TTyypGrWizardModel::FlagOfItem(int item) {
  return item == 1 ? ggpfReplace : item == 2 ? ggpfDefault : ggpfIgnore;
}

void TTyypGrWizardModel::SetYksusItem(int item) {
  // An index outside 0..2 falls back to 0, the type's own unit.
  yksusItem_ = item >= 0 && item <= 2 ? item : 0;
  if (!YksusEnabled()) allyksus_.reset();
}

// A user with units assigned is offered just those; without a user or with an empty list, all
// units are offered by name.
vix::opf::IAnyBOList TTyypGrWizardModel::GetAllyksusteList() const {
  if (const auto user = env_.Dm.CurrentUser())
    if (vix::opf::IAnyBOList allowed = user->GetAllyksused(); allowed && allowed->GetCount() > 0) return allowed;
  return env_.Dm.GetAllBOsOrdered(TBOAllyksus::StaticClass().GUID(), {QStringLiteral("Name")});
}

void TTyypGrWizardModel::PickAllyksus() {
  if (auto picked = std::dynamic_pointer_cast<TBOAllyksus>(env_.UI.PickFromList(GetAllyksusteList())))
    allyksus_ = picked;
}

// -- The rows -----------------------------------------------------------------------------

TGrGenereerimiseParams TTyypGrWizardModel::RowParams() const {
  TGrGenereerimiseParams params;
  params.Allyksus = allyksus_;
  params.YksusFlag = FlagOfItem(yksusItem_);
  // The same mode applies to all rows; this wizard's setup offers no choice of it.
  params.MergeMode = gmmAsendaPuudumisteta;
  return params;
}

void TTyypGrWizardModel::PrepareRows(const std::vector<IBOToolepinguLisa>& annexes) {
  // Lists kept from an earlier visit were made for the former range, type or unit. Without
  // clearing, InitRow would find their entries and reuse them.
  kept_.clear();
  // Loads the months jointly before the rows are made, so that the generation and checks in
  // InitRow do not have to fetch them contract by contract.
  ReadMonths(annexes, PeriodStart(), PeriodEnd());
}

void TTyypGrWizardModel::InitRow(TWizardRow& row) {
  TDateRngWizardModel::InitRow(row);
  const IBOTooleping leping = row.Lisa->Tooleping();
  if (!leping || !tyypgraafik_) return;
  // A contract with two annexes in the range is generated once; its rows share the list.
  auto [at, made] = kept_.try_emplace(leping->GetID());
  // True only for the contract's first row. A second annex finds the entry and takes over its
  // verdict, so both rows are shown or both hidden.
  if (made) {
    at->second.List =
        tyypgraafik_->GenerateGraafik(PeriodStart(), PeriodEnd(), leping, RowParams(), dayItem_ + 1, PeriodStart());
    at->second.Valid = GeneratedListValid(at->second.List);
    // The list is released but the entry stays with Valid false, which spares the next row of this
    // contract a second attempt.
    if (!at->second.Valid) at->second.List.reset();
  }
  row.Hidden = !at->second.Valid;
}

IGenereeritudGraafik TTyypGrWizardModel::KeptList(vix::TBOID leping) const {
  const auto at = kept_.find(leping);
  return at == kept_.end() ? nullptr : at->second.List;
}

// -- The confirmation -----------------------------------------------------------------------

QString TTyypGrWizardModel::ItemText(const IBOGraafikuItem& item) {
  // Builds a text such as "08:00..16:30" followed by a space and the name of the item's Tooliik;
  // the name stays empty if there is none.
  if (!item) return {};
  const IBOTooliik tooliik = item->Tooliik();
  return vix::lib::FormatDateTime(QStringLiteral("hh:nn"), item->AlgHetk()) + QStringLiteral("..") +
         vix::lib::FormatDateTime(QStringLiteral("hh:nn"), item->LopHetk()) + QLatin1Char(' ') +
         (tooliik ? tooliik->Name() : QString());
}

// Shows what the type produces, using the first ticked contract as the sample. It ignores the
// chosen unit and replaces everything existing, unlike the rows' lists, so it is for display and
// is not what gets saved.
void TTyypGrWizardModel::BuildPreview() {
  preview_.reset();
  paevad_.clear();
  if (ticked_.empty() || !tyypgraafik_) return;
  TGrGenereerimiseParams params;
  params.YksusFlag = ggpfIgnore;
  params.MergeMode = gmmAsendaKoik;
  preview_ = tyypgraafik_->GenerateGraafik(PeriodStart(), PeriodEnd(), ticked_.front()->Tooleping(), params,
                                           dayItem_ + 1, PeriodStart());
  // A cursor into the preview that moves forward only, which relies on the items being in date
  // order. Items dated before the first day are passed over on the first round.
  int next = 0;
  const int count = preview_ ? preview_->GetCount() : 0;
  for (TIntDate day = PeriodStart(); day <= PeriodEnd(); ++day) {
    TTyypGrPaev paev{day, vix::lib::FormatIntDate(QStringLiteral("ddd d mmm"), day), {}};
    QStringList items;
    while (next < count && preview_->GetItem(next)->Kuupaev() < day) ++next;
    // Leaves the cursor at the day's first item; the next day's skip moves it on. Two items on 3
    // March join into one text with "; ", and a day without items still gets its line, with an
    // empty text.
    for (int i = next; i < count && preview_->GetItem(i)->Kuupaev() == day; ++i)
      items << ItemText(preview_->GetItem(i));
    paev.Vahetus = items.join(QStringLiteral("; "));
    paevad_.push_back(std::move(paev));
  }
}

void TTyypGrWizardModel::Close() {
  preview_.reset();
  paevad_.clear();
  kept_.clear();
}

// Saves the lists that InitRow generated and checked, so what is written is what decided the
// visibility of the rows.
bool TTyypGrWizardModel::DoFinalProccessing(vix::opf::IProgressIndicator& indicator) {
  const int count = int(ticked_.size());
  indicator.SetText(QStringLiteral("Valitud ") + QString::number(count) + QStringLiteral(" töölepingut."));
  indicator.SetStepCount(2 * count);
  std::set<vix::TBOID> saved;
  for (const IBOToolepinguLisa& lisa : ticked_) {
    if (indicator.IsCancelled()) return false;
    indicator.SetText(FullNameOf(lisa) + QLatin1Char(' ') + lisa->GetCaption());
    const IBOTooleping leping = lisa->Tooleping();
    // The end iterator covers both an annex without a contract and a contract for which no list
    // was kept; such an annex only advances the progress.
    const auto at = leping ? kept_.find(leping->GetID()) : kept_.end();
    // Each contract once, whatever number of its annexes is ticked.
    if (at != kept_.end() && saved.insert(at->first).second && at->second.List && at->second.List->GetCount() > 0)
      SaveGraafikuMuudatused(*leping, at->second.List);
    indicator.Step();
    // Frees each list as soon as it is dealt with, so a long run does not hold all of them to the
    // end.
    if (at != kept_.end()) at->second.List.reset();
    indicator.Step();
  }
  return true;
}

// -- "Jätka tüüpgraafikuid" ---------------------------------------------------------------------

TTyypGrJatkaWizardModel::TTyypGrJatkaWizardModel(TWizardEnv env, IBOFilter filter, TIntDate alates)
    : TKuuWizardModel(std::move(env), std::move(filter), alates) {}

QString TTyypGrJatkaWizardModel::PageHelp(int page, const QString& okCaption, const QString& cancelCaption) const {
  if (page == wpSetup)
    return QStringLiteral(
        "Palun vali mis kuu graafik luua ja mida teha kui töölepingul juba on selles kuus graafik olemas.");
  if (page == wpItems) return QStringLiteral("Palun vali töölepingud millele soovid graafikut luua.");
  return TKuuWizardModel::PageHelp(page, okCaption, cancelCaption);
}

bool TTyypGrJatkaWizardModel::PageLeaving(int page, bool forward) {
  if (page == wpSetup && forward && !env_.Rights.GraafikuSisestamine()) {
    env_.UI.Questions().Error(NoScheduleRightRefusal());
    return false;
  }
  return TKuuWizardModel::PageLeaving(page, forward);
}

// Only the keep mode looks at the month's existing items in InitRow, so the other modes do without
// the joint read.
void TTyypGrJatkaWizardModel::PrepareRows(const std::vector<IBOToolepinguLisa>& annexes) {
  if (mergeMode_ == gmmSailitaOlemasolev && !annexes.empty() && PeriodStart() != vix::NoDate)
    TBOToolepinguLisa::LoadMonthsTogether(annexes, {vix::lib::MonthNumber(PeriodStart())}, nullptr, false);
}

void TTyypGrJatkaWizardModel::InitRow(TWizardRow& row) {
  TKuuWizardModel::InitRow(row);
  const IBOTooleping leping = row.Lisa->Tooleping();
  // Without a regime on the first day of the month there is nothing to continue, whatever the
  // merge mode.
  if (!leping || !leping->GetReziim(PeriodStart())) {
    row.Hidden = true;
    return;
  }
  if (mergeMode_ != gmmSailitaOlemasolev) return;
  const vix::opf::IBOList<TBOGraafikuItem> items = row.Lisa->GetKuuItemid(Aasta(), Kuu());
  // In the keep mode a row is offered only if its annex has no items in the month; a null list
  // counts as none.
  row.Hidden = items && items->GetCount() > 0;
}

void TTyypGrJatkaWizardModel::PageShown(int page, bool forward) {
  TKuuWizardModel::PageShown(page, forward);
  if (page != wpConfirm) return;
  ticked_ = GetCheckedLepingulisad();
  // The month names are indexed from 0, so March, month 3, is entry 2.
  kuuText_ =
      vix::lib::FormatSettings().LongMonthNames[std::size_t(Kuu() - 1)] + QLatin1Char(' ') + QString::number(Aasta());
  // Contracts, not annexes: a contract listed twice is continued once.
  const std::size_t lepingud = GetCheckedLepingud().size();
  // One contract is shown by the person's name, even with two of its annexes ticked; several are
  // shown as a number.
  lepText_ = lepingud == 1 ? FullNameOf(ticked_.front()) : QString::number(lepingud) + QStringLiteral(" töölepingut");
}

QString TTyypGrJatkaWizardModel::TingimusText() const { return MergeModeCaptions().value(mergeMode_); }

bool TTyypGrJatkaWizardModel::DoFinalProccessing(vix::opf::IProgressIndicator& indicator) {
  const int count = int(ticked_.size());
  indicator.SetText(QStringLiteral("Valitud ") + QString::number(count) + QStringLiteral(" töölepingut."));
  indicator.SetStepCount(2 * count);
  std::set<vix::TBOID> done;
  for (const IBOToolepinguLisa& lisa : ticked_) {
    if (indicator.IsCancelled()) return false;
    const IBOTooleping leping = lisa->Tooleping();
    // Each contract once: its regime moves on with the first save.
    const IBOToolepinguReziim reziim =
        leping && done.insert(IdOf(lisa)).second ? leping->GetReziim(PeriodStart()) : nullptr;
    indicator.SetText(FullNameOf(lisa) + QLatin1Char(' ') + lisa->GetCaption());
    IGenereeritudGraafik list;
    if (reziim && reziim->Reziim()) {
      TGrGenereerimiseParams params;
      params.Allyksus = reziim->Allyksus();
      params.YksusFlag = reziim->YksusFlag();
      params.MergeMode = static_cast<std::uint8_t>(mergeMode_);
      // Generation starts from the regime's own date with the day index that belongs to it, not
      // from the first of the month; pairing that index with another date would shift the sequence
      // of days. The month's first day is passed separately, as the last argument.
      list = reziim->Reziim()->GenerateGraafik(reziim->Kuupaev(), PeriodEnd(), leping, params, reziim->DayIndex(),
                                               PeriodStart());
    }
    indicator.Step();
    if (list) {
      SaveGraafikuMuudatused(*leping, list);
      list.reset();
    }
    indicator.Step();
  }
  return true;
}

QString TTyypGrWizardModel::TyypgraafikName() const { return tyypgraafik_ ? tyypgraafik_->GetCaption() : QString(); }

}  // namespace qor
