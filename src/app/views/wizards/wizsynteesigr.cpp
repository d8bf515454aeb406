/*
 * Synthesizes schedules for the ticked contracts over a date range and merges them into the
 * destination plan. The setup page collects destination, source plan, log, rule set and merge
 * mode; entering the confirmation page freezes the ticked annexes, which the run then uses. The
 * run first reads the months of a short range for all contracts together, then takes the contracts
 * one by one: existing items, synthesis, merge, save. A missing plan and the reserved plan name
 * both stand for the schedule itself, and that choice decides whether the schedule-entry right is
 * needed and which form of the existing items the merge may delete.
 */
#include "views/wizards/wizsynteesigr.h"

#include <algorithm>

#include "dm/dm.h"
#include "lib/exception.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "lib/timefmt.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/questions.h"
#include "schedule/bogritem.h"
#include "schedule/bogrmerge.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/grgenereerimine.h"
#include "schedule/grslice.h"
#include "schedule/listconvert.h"
#include "schedule/userrights.h"

namespace qor {

using vix::TIntDate;
using vix::opf::IBOList;

namespace {

// Gives 0 for no plan, so a missing plan can be compared by identity like the others.
vix::TBOID IdOf(const IBOSnapshotName& plan) { return plan ? plan->GetID() : 0; }
// No plan and the reserved name mean the same here; testing only one of the two would treat the
// schedule as a saved plan.
bool IsSchedule(const IBOSnapshotName& plan) { return !plan || plan->GetID() == ReservedPlanName2Id; }
// A null list counts as empty, which lets the run compare counts without a null check at each
// place.
int CountOf(const IBOList<TBOGraafikuItem>& list) { return list ? list->GetCount() : 0; }
QString NameOf(const std::shared_ptr<vix::opf::TBaseNamedBO>& bo) { return bo ? bo->Name() : QString(); }

// The longest range whose months the run reads for all contracts together: an annex keeps
// only a few months, so the months of a longer one would drop each other again.
constexpr int kMonthsReadTogether = 3;

}  // namespace

TSynteesiGrWizardModel::TSynteesiGrWizardModel(TWizardEnv env, IBOFilter filter, TIntDate alates, TIntDate kuni)
    : TDateRngWizardModel(std::move(env), std::move(filter), alates, kuni) {
  // Passing nullptr resolves to the reserved plan name, so the page opens with the schedule itself
  // as destination.
  SetDestSnapshotName(nullptr);
}

QString TSynteesiGrWizardModel::PageHelp(int page, const QString& okCaption, const QString& cancelCaption) const {
  if (page == wpSetup)
    return QStringLiteral("Palun vali milliste planeeringute ja reeglite põhjal graafik sünteesida.");
  if (page == wpItems) return QStringLiteral("Palun vali töölepingud millele soovid graafikut luua.");
  return TDateRngWizardModel::PageHelp(page, okCaption, cancelCaption);
}

bool TSynteesiGrWizardModel::PageIsComplete(int page) const {
  // The merge mode has no default: onConflict_ stays -1 until the user chooses, and that alone
  // keeps the page incomplete.
  if (page == wpSetup) return dest_ && srcPlan_ && srcLogi_ && synRule_ && onConflict_ >= 0 && RangeIsSet();
  return TDateRngWizardModel::PageIsComplete(page);
}

// The answer follows the current destination, so it changes whenever another plan is picked on the
// setup page.
bool TSynteesiGrWizardModel::WritesLiveSchedule() const { return IsSchedule(dest_); }

bool TSynteesiGrWizardModel::PageLeaving(int page, bool forward) {
  // The menu item has no right of its own: writing the schedule itself needs the
  // schedule-entry right, after the lock check and before the role's day limit.
  if (page == wpSetup && forward && WritesLiveSchedule() && !env_.Rights.GraafikuSisestamine() &&
      LockRefusal().isEmpty()) {
    env_.UI.Questions().Error(NoScheduleRightRefusal());
    return false;
  }
  // With a lock refusal pending the rights test above is passed over, so the user gets the base
  // class's answer about the lock and not the message about the right.
  return TDateRngWizardModel::PageLeaving(page, forward);
}

void TSynteesiGrWizardModel::PageShown(int page, bool forward) {
  TDateRngWizardModel::PageShown(page, forward);
  if (page != wpConfirm) return;
  // The list is taken once here, so the number in the text and the annexes of the run come from
  // the same selection.
  annexes_ = GetCheckedLepingulisad();
  confirmText_ = MakeConfirmText(int(annexes_.size()));
}

vix::opf::IAnyBOList TSynteesiGrWizardModel::GetSShotNameList() const {
  // A picker also leaves out its own current choice. With destination 2, source plan 5 and no log,
  // all three pickers leave out 2 and 5, so picking cannot put one plan in two roles.
  std::vector<vix::TBOID> except;
  for (const IBOSnapshotName& plan : {dest_, srcPlan_, srcLogi_})
    if (plan) except.push_back(plan->GetID());
  return PlanNames(except);
}

void TSynteesiGrWizardModel::SetDestSnapshotName(const IBOSnapshotName& plan) {
  dest_ = plan ? plan : vix::opf::GetBOOf<TBOSnapshotName>(env_.Dm, ReservedPlanName2Id);
}

void TSynteesiGrWizardModel::PickDestSnapshotName() {
  // A cancelled pick makes the cast yield null and is ignored; handing it on would reset the
  // destination to the reserved name.
  if (auto chosen = std::dynamic_pointer_cast<TBOSnapshotName>(env_.UI.PickFromList(GetSShotNameList())))
    SetDestSnapshotName(chosen);
}

void TSynteesiGrWizardModel::PickSrcPlan() {
  if (auto chosen = std::dynamic_pointer_cast<TBOSnapshotName>(env_.UI.PickFromList(GetSShotNameList())))
    SetSrcPlan(chosen);
}

void TSynteesiGrWizardModel::PickSrcLogi() {
  if (auto chosen = std::dynamic_pointer_cast<TBOSnapshotName>(env_.UI.PickFromList(GetSShotNameList())))
    SetSrcLogi(chosen);
}

void TSynteesiGrWizardModel::PickSynRule() {
  if (auto chosen = std::dynamic_pointer_cast<TBOGrSynthesisRule>(
          env_.UI.PickBO(TBOGrSynthesisRule::StaticClass().GUID(), QString())))
    SetSynRule(chosen);
}

QString TSynteesiGrWizardModel::SynRuleCaption() const { return synRule_ ? synRule_->GetCaption() : QString(); }

const QStringList& TSynteesiGrWizardModel::OnConflictItems() { return MergeModeCaptions(); }

QString TSynteesiGrWizardModel::MakeConfirmText(int count) const {
  // The guard keeps -1 from being used as a list index; the text then shows an empty mode.
  const QString mode = onConflict_ >= 0 ? OnConflictItems()[onConflict_] : QString();
  return QStringLiteral("Sünteesi graafik \"") + NameOf(dest_) + QStringLiteral("\" kasutades graafikuid \"") +
         NameOf(srcPlan_) + QStringLiteral("\" ja \"") + NameOf(srcLogi_) + QStringLiteral("\" perioodil ") +
         vix::lib::DateRangeToText(PeriodStart(), PeriodEnd()) + QStringLiteral(".\r\n\r\nGraafik sünteesitakse \"") +
         NameOf(synRule_) + QStringLiteral("\" reeglite järgi ") + QString::number(count) +
         QStringLiteral(
             " töölepingule.\r\n\r\nKui töötajal on juba sünteesitava planeeringu graafik siis kasutatakse "
             "reeglit \"") +
         mode + QStringLiteral("\".");
}

bool TSynteesiGrWizardModel::DoFinalProccessing(vix::opf::IProgressIndicator& indicator) {
  // Falls back to the current ticks when the confirmation page has stored none.
  const std::vector<IBOToolepinguLisa> annexes = annexes_.empty() ? GetCheckedLepingulisad() : annexes_;
  const int count = int(annexes.size());
  indicator.SetText(QStringLiteral("Valitud ") + QString::number(count) + QStringLiteral(" töölepingut."));
  // Two steps per annex, not per contract: 3 annexes give 6. Each path through the loop has to
  // advance by two, including those that skip, or the bar stops short.
  indicator.SetStepCount(2 * count);
  // The setup page is not left without them.
  if (!synRule_ || onConflict_ < 0)
    throw vix::Exception(QStringLiteral("Sünteesi reeglid ja olemasoleva graafiku reegel peavad olema valitud"));
  ReadMonthsTogether(annexes);
  std::vector<TBOTooleping*> done;
  for (const IBOToolepinguLisa& lisa : annexes) {
    // Cancelling takes effect between contracts, so a contract is not left half done; those
    // finished earlier stay saved.
    if (indicator.IsCancelled()) return false;
    const IBOTooleping leping = lisa->Tooleping();
    const auto isik = leping ? leping->Isik() : nullptr;
    indicator.SetText((isik ? isik->Taisnimi() : QString()) + QLatin1Char(' ') + lisa->GetCaption());
    // A contract is synthesized over the whole range once, however many of its annexes
    // are ticked: a second time would merge the synthesis with its own first result.
    if (!leping || std::find(done.begin(), done.end(), leping.get()) != done.end()) {
      indicator.StepBy(2);
      continue;
    }
    done.push_back(leping.get());
    SynthesizeContract(*leping, indicator);
  }
  return true;
}

// Existing items are read before the synthesis so that the keep mode can leave early. The
// synthesized list itself stays unmerged, because it may be merged twice and is walked again at
// the end.
void TSynteesiGrWizardModel::SynthesizeContract(TBOTooleping& leping, vix::opf::IProgressIndicator& indicator) {
  const TIntDate alates = PeriodStart(), kuni = PeriodEnd();
  const std::uint8_t mode = std::uint8_t(onConflict_);
  IBOList<TBOGraafikuItem> existing;
  if (const IGraafikugaObjektPtr view = leping.GetGraafikugaObjekt(dest_, alates, kuni))
    existing = view->GetGraafik(alates, kuni, nullptr);
  const int existingCount = CountOf(existing);
  // A single item dated before the range is a shift reaching in from the day before and does not
  // block. For a range from 1 March, one item of 28 February lets the synthesis go on, while one
  // of 1 March skips the contract.
  if (mode == gmmSailitaOlemasolev &&
      (existingCount > 1 || (existingCount == 1 && existing->GetItem(0)->Kuupaev() >= alates))) {
    indicator.StepBy(2);
    return;
  }
  const IBOTooleping self = std::static_pointer_cast<TBOTooleping>(leping.SharedThis());
  const IGraafikuMuutusteList synthesized = synRule_->Synthesize(self, srcPlan_, srcLogi_, alates, kuni);
  indicator.Step();
  if (CountOf(synthesized) > 0) {
    // The merge works on a list of its own: it drops items from the list it merges.
    const auto merged = [&](const IBOList<TBOGraafikuItem>& with) {
      auto list = std::make_shared<TGraafikuMuutusteList>();
      for (int i = 0; i < synthesized->GetCount(); ++i) list->Add(synthesized->GetItem(i));
      list->Merge(with, alates, mode);
      return list;
    };
    IGraafikuMuutusteList changes = merged(existing);
    // Only these modes replace existing items, and only a saved plan has a view that can differ
    // from its own rows; in other cases the first merge stands.
    if ((mode == gmmAsendaKoik || mode == gmmAsendaPuudumisteta || mode == gmmEelistaUut) && existingCount > 0 &&
        !IsSchedule(dest_)) {
      // What a plan view shows need not be the plan's own rows (a confirmed month shows
      // the schedule's or a later plan's): the items to delete are taken in the plan's
      // stored form, when new items overlap existing ones and whenever the merge deletes.
      const IBOList<TBOGraafikuItem> overlap = CollectOverlappingItems(synthesized, existing);
      const IBOList<TBOGraafikuItem> deleted = changes->GetDeleteList();
      if (CountOf(overlap) > 0 || CountOf(deleted) > 0) {
        existing = leping.GetMaterialiseeritudGraafik(dest_, alates, kuni);
        // Merged anew from the synthesized items, since the first result refers to items of the
        // view that must not be deleted.
        changes = merged(existing);
      }
    }
    // A merge can leave no new items and still have deletions to store, so either one is enough to
    // save.
    if (changes->GetCount() > 0 || CountOf(changes->GetDeleteList()) > 0) leping.SavePlaaniGraafik(changes, dest_);
    // Walks the synthesized list and not the merged one, so items dropped by the merge are
    // refreshed too.
    for (int i = 0; i < synthesized->GetCount(); ++i) synthesized->GetItem(i)->Refresh();
  }
  indicator.Step();
}

void TSynteesiGrWizardModel::ReadMonthsTogether(const std::vector<IBOToolepinguLisa>& annexes) const {
  const TIntDate alates = PeriodStart(), kuni = PeriodEnd();
  // One annex gains nothing from a joint read. January to March differs by 2 and is read together;
  // January to April differs by 3 and is left to the run.
  if (annexes.size() < 2 || vix::lib::MonthNumber(kuni) - vix::lib::MonthNumber(alates) >= kMonthsReadTogether) return;
  // The synthesis reads each contract's annexes over the range, not only the ticked ones.
  vix::opf::IAnyBOList contracts = env_.Dm.CreateListFor(TBOTooleping::StaticClass().GUID());
  for (const IBOToolepinguLisa& lisa : annexes)
    if (IBOTooleping leping = lisa->Tooleping(); leping && !contracts->Contains(leping)) contracts->AddBO(leping);
  vix::opf::IAnyBOList converted;
  ConvertList(contracts, TBOToolepinguLisa::StaticClass().GUID(), alates, converted, nullptr, kuni);
  std::vector<IBOToolepinguLisa> all;
  for (int i = 0; converted && i < converted->GetCount(); ++i)
    if (auto lisa = std::dynamic_pointer_cast<TBOToolepinguLisa>(converted->GetItem(i))) all.push_back(lisa);
  if (all.empty()) return;
  std::vector<IBOSnapshotName> plans;
  for (const IBOSnapshotName& plan : {srcPlan_, srcLogi_, dest_}) {
    // The schedule is requested as nullptr, so the reserved name and a missing plan fall together
    // under identity 0. Source plan 7, log 8 and the schedule as destination give three reads per
    // month; a plan used twice is read once.
    const IBOSnapshotName read = IsSchedule(plan) ? nullptr : plan;
    if (std::none_of(plans.begin(), plans.end(), [&](const IBOSnapshotName& p) { return IdOf(p) == IdOf(read); }))
      plans.push_back(read);
  }
  vix::lib::ForEachYearMonth(alates, kuni, [&](int aasta, int kuu) {
    for (const IBOSnapshotName& plan : plans) TBOToolepinguLisa::GetKuuGraafikud(all, aasta, kuu, plan);
  });
}

}  // namespace qor
