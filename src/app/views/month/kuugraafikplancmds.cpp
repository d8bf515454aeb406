/*
 * Carries out the month window's commands on the focused row and the shown month. Confirming,
 * restoring and deleting come in pairs: one method works out the menu item's state, and the
 * handler asks it again before acting, so a command whose rule no longer holds does nothing. The
 * handlers then change the contract or call the data manager, and afterwards have the window
 * redraw the row or read its data again. Reloading, copying and the plan view have no item method
 * here and check what they need themselves.
 */
#include "views/month/kuugraafikplancmds.h"

#include <QDate>
#include <algorithm>

#include "dm/dm.h"
#include "lib/exception.h"
#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/puudumised.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/persistentbo.h"
#include "opf/questions.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/grplaan.h"
#include "schedule/userrights.h"
#include "views/base/qorutils.h"
#include "views/month/kuugraafikwndmodel.h"
#include "views/monthgrid/dsbase.h"

namespace qor {

using vix::TIntDate;

namespace {

// An absence without an end gives an empty text, so the question in DeleteMonth then shows the
// start date and ".." with nothing after it.
QString DayText(TIntDate day) {
  return day == vix::NoDate || day == 0 ? QString() : vix::lib::FormatDateTime(QStringLiteral("dd.mm.yyyy"), day);
}

// DeleteMonth sorts the month's items with these two tests. A kind that passes neither is left
// alone, whatever the user ticked.
bool IsShiftKind(TTegevuseLiik kind) { return kind == tlToo || kind == tlKellTagasi || kind == tlVahetus; }
bool IsAbsenceKind(TTegevuseLiik kind) { return kind == tlPuhkus || kind == tlHaigus || kind == tlPuudumine; }

}  // namespace

TKuuGraafikPlanCommands::TKuuGraafikPlanCommands(TKuuGraafikWndModel& wnd, vix::opf::IOPF& dm,
                                                 vix::opf::IUserQuestions& questions)
    : wnd_(wnd), dm_(dm), questions_(questions) {
  // Rights() dereferences rights_ without a test, so a missing user has to raise here.
  auto user = std::dynamic_pointer_cast<TBOSysUser>(dm.GetCurrentUser());
  if (!user) throw vix::Exception(QStringLiteral("No current user"));
  rights_ = std::make_unique<TUserRights>(RightsOf(*user));
}

// Defined here because the header only forward-declares TUserRights, and unique_ptr needs the
// complete type to delete it.
TKuuGraafikPlanCommands::~TKuuGraafikPlanCommands() = default;

const TUserRights& TKuuGraafikPlanCommands::Rights() const { return *rights_; }

// Null without a focused row and also when the row's object is of another class, so callers test
// the result or first rule that case out.
IBOToolepinguLisa TKuuGraafikPlanCommands::FocusedAnnex() {
  return std::dynamic_pointer_cast<TBOToolepinguLisa>(wnd_.GetFocusedRow());
}

bool TKuuGraafikPlanCommands::MonthOpen() { return !wnd_.IsMonthLocked(); }

// The whole month is judged by its first day: with April 2024 shown, CanEditDate is asked about
// 01.04.2024, whichever day is focused.
bool TKuuGraafikPlanCommands::MayWriteSchedules() {
  if (!Rights().GraafikuSisestamine() || !MonthOpen()) return false;
  const auto [year, month] = wnd_.GetShownMonth();
  const TIntDate today = Today ? Today() : vix::lib::FromQDate(QDate::currentDate());
  return Rights().CanEditDate(vix::lib::EncodeDate(year, month, 1), today);
}

QString TKuuGraafikPlanCommands::MonthName() const {
  const auto [year, month] = wnd_.GetShownMonth();
  return vix::lib::FormatDateTime(QStringLiteral("mmmm"), vix::lib::EncodeDate(year, month, 1));
}

TCommandItem TKuuGraafikPlanCommands::PlanItem() {
  TCommandItem item;
  item.Visible = false;
  const IBOToolepinguLisa annex = FocusedAnnex();
  if (wnd_.GetViewKind() != gvVahetus || !annex || !Rights().PlaaniKinnitamine()) return item;
  const auto [year, month] = wnd_.GetShownMonth();
  const TKuuPlaaniOlek state = annex->GetKuuPlaaniOlek(year, month, nullptr);
  // Without a plan state there is nothing to confirm or cancel, so the item stays hidden.
  if (state == kpoPuudub) return item;
  item.Visible = true;
  // SetPlaan reads the state back from Tag to choose between confirming and cancelling.
  item.Tag = state;
  item.Caption = state == kpoKinnitamata ? QStringLiteral("Kinnita graafiku planeering")
                                         : QStringLiteral("Tühista graafiku planeering");
  item.Enabled = MonthOpen();
  return item;
}

void TKuuGraafikPlanCommands::SetPlaan() {
  const TCommandItem item = PlanItem();
  if (!item.Visible || !item.Enabled) return;
  const IBOToolepinguLisa annex = FocusedAnnex();
  const IBOTooleping contract = annex->Tooleping();
  const auto [year, month] = wnd_.GetShownMonth();
  // This pair works on the plan with the fixed id StatePlanId; RestoreSS and DelKG take the plan
  // from the focused snapshot instead.
  const auto plan = vix::opf::GetBOOf<TBOSnapshotName>(dm_, StatePlanId);
  if (item.Tag == kpoKinnitamata) {
    contract->SetKuuPlaaniOlek(kpmKinnita, year, month, plan);
  } else {
    const IBOIsik person = contract->Isik();
    // A contract without a person still gets its question, only with an empty name in it.
    const QString name = person ? person->Eesnimi() + QStringLiteral(" ") + person->Perenimi() : QString();
    if (!questions_.Confirm(QStringLiteral("Kas soovid ") + name + QStringLiteral(" ") + QString::number(year) +
                            QStringLiteral(" ") + MonthName() + QStringLiteral(" graafiku planeeringu tühistada?")))
      return;
    contract->SetKuuPlaaniOlek(kpmTyhista, year, month, plan);
  }
  wnd_.RefreshRow();
}

TCommandItem TKuuGraafikPlanCommands::RestoreItem() {
  TCommandItem item{wnd_.GetViewKind() == gvSnapshots, false, QStringLiteral("Taasta planeeringu graafik"), 0};
  // Testing the snapshot here is what lets RestoreSS use it, and the focused annex, without null
  // checks of its own.
  item.Enabled = item.Visible && wnd_.GetFocusedSnapshot() != nullptr && MayWriteSchedules();
  return item;
}

void TKuuGraafikPlanCommands::RestoreSS() {
  if (!RestoreItem().Enabled) return;
  const IBOGraafikuSnapshot snapshot = wnd_.GetFocusedSnapshot();
  const IBOSnapshotName plan = snapshot->Nimi();
  if (!questions_.Confirm(QStringLiteral("Kas soovid planeeringu \"") + plan->Name() +
                          QStringLiteral("\" graafiku taastada?")))
    return;
  const IBOTooleping contract = FocusedAnnex()->Tooleping();
  const auto [year, month] = wnd_.GetShownMonth();
  contract->SetKuuPlaaniOlek(kpmTaasta, year, month, plan);
  // The contract's cached month still holds the schedule from before the restore. It has to go
  // before ReloadData, or the old items could be shown again.
  contract->ResetKuu(year, month);
  wnd_.ReloadData();  // the versions read again, the place kept
}

TCommandItem TKuuGraafikPlanCommands::DeleteItem() {
  const IBOToolepinguLisa annex = FocusedAnnex();
  // With no row focused the caption is that of the live schedule, but the item is disabled below.
  const bool live = !annex || wnd_.GetFocusedSnapshot() == nullptr;
  TCommandItem item{true, false, live ? QStringLiteral("Kustuta kuu graafik") : QStringLiteral("Kustuta planeering"),
                    0};
  item.Enabled = annex && MayWriteSchedules();
  return item;
}

void TKuuGraafikPlanCommands::DelKG() {
  if (!DeleteItem().Enabled) return;
  const IBOToolepinguLisa annex = FocusedAnnex();
  const IBOGraafikuSnapshot snapshot = wnd_.GetFocusedSnapshot();
  // No snapshot means that the row shows the live schedule, so its items are deleted; otherwise
  // only the saved plan is cancelled.
  if (!snapshot) {
    DeleteMonth(annex);
    return;
  }
  const IBOSnapshotName plan = snapshot->Nimi();
  if (!questions_.Confirm(QStringLiteral("Kas soovid graafiku planeeringu \"") + plan->Name() +
                          QStringLiteral("\" tühistada?")))
    return;
  const IBOTooleping contract = annex->Tooleping();
  const auto [year, month] = wnd_.GetShownMonth();
  contract->SetKuuPlaaniOlek(kpmTyhista, year, month, plan);
  contract->ResetKuu(year, month);
  wnd_.ReloadData();  // the versions read again, the place kept
}

// The month's live items of the contract; without any nothing is asked. With the shifts
// chosen the items of kinds tlToo, tlKellTagasi and tlVahetus go; with the absences chosen,
// for the items of kinds tlPuhkus, tlHaigus and tlPuudumine, the vacation or sick leave
// covering each (once), or the item itself without one. Business trips, downtime and
// suspensions stay. A vacation or sick leave reaching outside the month is deleted whole
// only when the user agrees, else it stays with its items. One transaction deletes all.
void TKuuGraafikPlanCommands::DeleteMonth(const IBOToolepinguLisa& annex) {
  const IBOTooleping contract = annex->Tooleping();
  const auto [year, month] = wnd_.GetShownMonth();
  const TIntDate first = vix::lib::EncodeDate(year, month, 1);
  // For April 2024 this is 01.04 + 30 - 1 = 30.04, so both ends belong to the month.
  const TIntDate last = first + vix::lib::DaysInMonth(year, month) - 1;
  const vix::opf::IBOList<TBOGraafikuItem> monthItems = contract->GetGraafik(first, last, nullptr);
  if (!monthItems || monthItems->GetCount() == 0) return;
  // Tested only after the items were found, so an empty month returns quietly even when the hook
  // is unset.
  if (!AskDeleteMonthSchedule)
    throw vix::Exception(QStringLiteral("Kustuta graafikust: waits on the delete confirmation dialog"));
  const std::optional<TDeleteMonthChoice> choice = AskDeleteMonthSchedule(contract, first, TDeleteMonthChoice{});
  if (!choice) return;
  auto items = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>();
  std::vector<IPuudumine> absences;
  for (int i = 0; i < monthItems->GetCount(); ++i) {
    const IBOGraafikuItem item = monthItems->GetItem(i);
    const IBOTooliik workType = item->Tooliik();
    // An item without a work type counts as tlToo and goes with the shifts.
    const TTegevuseLiik kind = workType ? workType->Liik() : tlToo;
    if (IsShiftKind(kind) && choice->Shifts) items->Add(item);
    if (!IsAbsenceKind(kind) || !choice->Absences) continue;
    if (const IPuudumine absence = contract->GetPuudumine(item)) {
      // Several day items can belong to one absence: a vacation covering five days of the month is
      // met five times but listed once.
      if (std::find(absences.begin(), absences.end(), absence) == absences.end()) absences.push_back(absence);
    } else {
      items->Add(item);
    }
  }
  // For April, an absence of 28.03 to 03.04 is outside, and so is one without an end. NoDate needs
  // its own test because it sorts before real dates, so "> last" would miss it.
  const auto outside = [&](const IPuudumine& a) {
    return a->Alates() < first || a->Kuni() == vix::NoDate || a->Kuni() > last;
  };
  if (std::any_of(absences.begin(), absences.end(), outside)) {
    QString text = QStringLiteral("Järgmised puudumised ulatuvad väljapoole kuud ") + MonthName() +
                   QStringLiteral(" ") + QString::number(year) + QStringLiteral(":");
    for (const IPuudumine& a : absences)
      if (outside(a))
        text += QStringLiteral("\r\n\t") + a->GetCaption() + QStringLiteral(" ") + DayText(a->Alates()) +
                QStringLiteral(" .. ") + DayText(a->Kuni());
    text += QStringLiteral("\r\nKas kustutada need tervikuna?");
    // A refusal drops only the absences that reach outside; the chosen shifts and the absences
    // within the month are still deleted.
    if (!questions_.Confirm(text))
      absences.erase(std::remove_if(absences.begin(), absences.end(), outside), absences.end());
  }
  // Reached when the ticked kinds have no items or the user refused all that was left.
  if (items->GetCount() == 0 && absences.empty()) return;
  auto* dm = dynamic_cast<TDataMngrFireBirdUIB*>(&dm_);
  if (!dm) throw vix::Exception(QStringLiteral("Kustuta kuu graafik: the data manager deletes no schedules"));
  auto absenceList = std::make_shared<vix::opf::TBOList>(vix::opf::IID_IPersistentBO);
  for (const IPuudumine& a : absences) absenceList->AddBO(a);
  dm->DeleteItemsAndAbsences(items, absenceList, nullptr);
  // Only after the delete has succeeded: if it raises, the cached month and the row stay as they
  // were.
  contract->ResetKuu(year, month);
  wnd_.RefreshRow();
}

void TKuuGraafikPlanCommands::ReloadRow() {
  const IBOToolepinguLisa annex = FocusedAnnex();
  if (!annex) return;
  // The row's annex, contract and person too: what the database holds now.
  if (!ReloadAnnexes(dm_, {annex}).empty()) {
    wnd_.ReloadData();  // another user deleted the annex: its row goes
    return;
  }
  const auto [year, month] = wnd_.GetShownMonth();
  // The cached month is dropped first, so that the call after it has to load the items anew. Its
  // result is not used; it is called for the loading.
  annex->ResetKuu(year, month);
  annex->GetKuuItemid(year, month);
  wnd_.RefreshRow();
}

void TKuuGraafikPlanCommands::CopySchedule() {
  if (!ShowCopyWizard) throw vix::Exception(QStringLiteral("Kopeeri graafik: waits on the copy wizard"));
  // Without a focused day or row the wizard gets NoDate or a null annex. The data is read again
  // only when it reports a saved change.
  if (ShowCopyWizard(wnd_.GetFocusedDate(), FocusedAnnex())) wnd_.ReloadData();
}

void TKuuGraafikPlanCommands::ShowPlaan() {
  const IBOToolepinguLisa annex = FocusedAnnex();
  if (!annex) return;
  // The annex and its filter are taken while the old view still has its focus. The filter is set
  // after ApplyView because SetFilter goes to the current view's source; set earlier, it would
  // change the view being left.
  const IBOFilter filter = FilterForContract(dm_, annex);
  wnd_.ApplyView(gvPlaan, wnd_.GetDayInfo());
  wnd_.SetFilter(filter);
}

}  // namespace qor
