/*
 * Adds, opens, recolours and deletes schedule items, absences and extra pay for the month window's
 * focused row and day, and builds the menus that offer this. States() collects the Can... checks
 * for the enabled states, and the writing commands ask the same checks again on entry, since focus
 * or date may have moved meanwhile. Saves mostly go through SaveShowingRefusal, which shows a
 * refusal and returns false, and Redraw then brings the contract's rows up to date. The last
 * typical day or absence activity added is remembered as the quick pick, which RunQuickPick
 * repeats on the day then in focus.
 */
#include "views/month/kuugraafikitemcmds.h"

#include <QDate>

#include "dm/dm.h"
#include "dm/errors.h"
#include "lib/exception.h"
#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/puudumised.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/errors.h"
#include "opf/guid.h"
#include "opf/persistentbo.h"
#include "opf/questions.h"
#include "opf/rowgone.h"
#include "schedule/bogritem.h"
#include "schedule/bolisatasu.h"
#include "schedule/borutiin.h"
#include "schedule/botleplisa.h"
#include "schedule/botoodefault.h"
#include "schedule/botooleping.h"
#include "schedule/botyypgr.h"
#include "schedule/botyyppaev.h"
#include "schedule/grgenereerimine.h"
#include "schedule/grslice.h"
#include "schedule/userrights.h"
#include "views/base/absencereplace.h"
#include "views/base/dberrortext.h"
#include "views/base/editrunner.h"
#include "views/base/goneitems.h"
#include "views/base/registertables.h"
#include "views/month/grshiftcmds.h"
#include "views/month/kuugraafikwndmodel.h"
#include "views/schedule/autocompletegr.h"

namespace qor {

using vix::NoDate;
using vix::TIntDate;

namespace {

// The work type whose absence is written as whole-day schedule items, not as a record.
constexpr vix::TBOID kHaigusperioodiReserveering = 20;

// Callers test the result for null before they use it, and several Can... checks count a missing
// editor as a disabled command.
const TBOEditorClass* EditorOf(int classID) { return EditorClassForBO(vix::opf::BOClassGUID(classID)); }

// Just the kinds tlPuhkus and tlHaigus count. An item of kind tlPuudumine, such as
// AddAbsenceActivity writes, is opened, coloured and deleted as a plain item.
bool IsAbsenceItem(const IBOGraafikuItem& item) {
  const IBOTooliik type = item ? item->Tooliik() : nullptr;
  return type && (type->Liik() == tlPuhkus || type->Liik() == tlHaigus);
}

QString LongDate(TIntDate day) { return vix::lib::FormatDateTime(QStringLiteral("d mmmm yyyy"), day); }

// The list's members of class T, in their order. Members of another class are skipped and a null
// list gives an empty result.
template <class T>
std::vector<std::shared_ptr<T>> Members(const vix::opf::IAnyBOList& list) {
  std::vector<std::shared_ptr<T>> out;
  for (int i = 0; list && i < list->GetCount(); ++i)
    if (auto bo = std::dynamic_pointer_cast<T>(list->GetItem(i))) out.push_back(std::move(bo));
  return out;
}

}  // namespace

// Rights that are passed in are copied and used as they are. Without them the current user's
// rights are taken, and having no current user raises, so rights_ is set once construction
// succeeds. A null setup is allowed and means no lock date.
TKuuGraafikItemCommands::TKuuGraafikItemCommands(TKuuGraafikWndModel& wnd, vix::opf::IOPF& dm,
                                                 vix::opf::IUserQuestions& questions,
                                                 std::shared_ptr<TBOSysSetup> setup, std::optional<TUserRights> rights)
    : wnd_(wnd), dm_(dm), questions_(questions), setup_(std::move(setup)) {
  if (rights) {
    rights_ = std::make_unique<TUserRights>(*rights);
    return;
  }
  auto user = std::dynamic_pointer_cast<TBOSysUser>(dm.GetCurrentUser());
  if (!user) throw vix::Exception(QStringLiteral("No current user"));
  rights_ = std::make_unique<TUserRights>(RightsOf(*user));
}

TKuuGraafikItemCommands::~TKuuGraafikItemCommands() = default;

// The day held by States() comes first, then the Today hook, then the system clock.
TIntDate TKuuGraafikItemCommands::TodayDate() const {
  if (passToday_) return *passToday_;
  return Today ? Today() : vix::lib::FromQDate(QDate::currentDate());
}

TIntDate TKuuGraafikItemCommands::LockDate() const { return setup_ ? setup_->GetLockDate() : NoDate; }

// Null when no row is focused or the row is not an annex. The checks below build on this, so they
// answer false for such a row.
IBOToolepinguLisa TKuuGraafikItemCommands::FocusedAnnex() {
  return std::dynamic_pointer_cast<TBOToolepinguLisa>(wnd_.GetFocusedRow());
}

IBOTooleping TKuuGraafikItemCommands::FocusedContract() {
  const IBOToolepinguLisa annex = FocusedAnnex();
  return annex ? annex->Tooleping() : nullptr;
}

TIntDate TKuuGraafikItemCommands::FocusedDate() { return wnd_.GetFocusedDate(); }

// Null for an empty day and also for a day with two or more items, because the commands for one
// item could not tell which is meant.
IBOGraafikuItem TKuuGraafikItemCommands::SingleItem() {
  if (!FocusedAnnex()) return nullptr;
  const vix::opf::IBOList<TBOGraafikuItem> items = wnd_.GetFocusedDayItems();
  return items && items->GetCount() == 1 ? items->GetItem(0) : nullptr;
}

IAutoCompleteGraafik* TKuuGraafikItemCommands::Completer() { return AutoComplete ? AutoComplete() : nullptr; }

// A row of gvSnapshots counts as live when no snapshot is focused on it; rows that show a snapshot
// cannot be written through this class.
bool TKuuGraafikItemCommands::ShowsLiveSchedule() {
  if (!FocusedAnnex()) return false;
  const TGraafikuVaade view = wnd_.GetViewKind();
  return view == gvVahetus || (view == gvSnapshots && wnd_.GetFocusedSnapshot() == nullptr);
}

// The one test of whether a day's schedule may be written: the row must show the live schedule,
// and the user's rights must allow the date given the lock date and today.
bool TKuuGraafikItemCommands::MayWriteDate(TIntDate date) {
  return ShowsLiveSchedule() && Rights().MayWriteDate(date, LockDate(), TodayDate());
}

// The completer and the editor are part of the check because AddToo dereferences the completer
// without testing it again.
bool TKuuGraafikItemCommands::CanAddItem() {
  return MayWriteDate(FocusedDate()) && EditorOf(cid::IBOGraafikuItem) && Completer();
}

bool TKuuGraafikItemCommands::CanAddSchedule() { return MayWriteDate(FocusedDate()); }

bool TKuuGraafikItemCommands::CanDeleteItems() {
  const TGraafikuVaade view = wnd_.GetViewKind();
  if (view != gvVahetus && view != gvSnapshots) return false;
  const IBOGraafikuItem item = SingleItem();
  // The date tested is the item's own, not the focused one.
  return item && MayWriteDate(item->Kuupaev());
}

bool TKuuGraafikItemCommands::CanExtend() {
  if (wnd_.GetViewKind() != gvVahetus || !EditorOf(cid::IBOGraafikuItem)) return false;
  const IBOGraafikuItem item = SingleItem();
  // CanExtendShift is asked about the whole shift the item belongs to, as Pikenda extends the
  // shift.
  return item && MayWriteDate(item->Kuupaev()) && CanExtendShift(item->Vahetus());
}

bool TKuuGraafikItemCommands::CanAddLisatasu() {
  const TIntDate date = FocusedDate();
  if (!Rights().LisatasudeSisestamine() || date == NoDate || !ShowsLiveSchedule()) return false;
  // The role's days back limit extra pay too (CanEditDate itself asks for the schedule
  // right, which extra pay does not need).
  const TIntDate lock = LockDate(), first = Rights().FirstEditableDate(TodayDate());
  // The lock day itself is closed, while the first editable day is open. With a lock on day 100
  // and a first editable day of 95, day 100 fails and day 101 passes; with no lock, day 95 passes.
  // NoDate switches the limit in question off.
  return (lock == NoDate || date > lock) && (first == NoDate || date >= first) && EditorOf(cid::IBOLisatasu) &&
         Completer();
}

bool TKuuGraafikItemCommands::CanSetColor() {
  const IBOGraafikuItem item = SingleItem();
  return item && MayWriteDate(item->Kuupaev());
}

// The command recolours all the day's shifts, so one shift on a date that may not be written
// disables it. An empty day disables it too.
bool TKuuGraafikItemCommands::CanResetColor() {
  if (!FocusedAnnex()) return false;
  const vix::opf::IBOList<TBOGraafikuItem> items = wnd_.GetFocusedDayItems();
  if (!items || items->GetCount() == 0) return false;
  for (int i = 0; i < items->GetCount(); ++i)
    if (!MayWriteDate(items->GetItem(i)->Vahetus()->Kuupaev())) return false;
  return true;
}

bool TKuuGraafikItemCommands::CanRunRoutine(bool gridFocused) {
  return gridFocused && wnd_.GetViewKind() == gvVahetus && wnd_.GetFocusedBandKind() == gbDays &&
         MayWriteDate(FocusedDate()) && Completer();
}

TKuuGraafikItemCommands::TStates TKuuGraafikItemCommands::States(bool gridFocused) {
  // One day is held for the whole pass, so that the checks cannot disagree when midnight falls
  // between them.
  passToday_ = TodayDate();
  // The destructor lets the held day go even when a check throws; a day left behind would be used
  // as today from then on.
  struct TPassEnd {
    std::optional<TIntDate>& today;
    ~TPassEnd() { today.reset(); }
  } passEnd{passToday_};
  TStates s;
  s.AddItem = CanAddItem();
  s.AddSchedule = CanAddSchedule();
  s.Extend = CanExtend();
  s.AddLisatasu = CanAddLisatasu();
  s.SetColor = CanSetColor();
  s.ResetColor = CanResetColor();
  s.DeleteItems = CanDeleteItems();
  s.RunRoutine = CanRunRoutine(gridFocused);
  return s;
}

// True means saved, false means the refusal has been shown to the user. An error that is neither a
// reported database error nor a changed row goes on to the caller, so a false result needs no
// further message.
bool TKuuGraafikItemCommands::SaveShowingRefusal(const std::function<void()>& save) {
  try {
    save();
    return true;
  } catch (const EQORDMError& e) {
    if (!ReportDatabaseError(e, dm_, questions_)) throw;
  } catch (const vix::opf::EOPFRowChangedError& e) {  // another user saved the row since it was read
    // After the message the month is read again, so that the next attempt starts from the rows as
    // the other user left them.
    questions_.Error(e.message());
    ReadShownMonthAgain();
  }
  return false;
}

namespace {

// An item the refused save changed (or one below it) reads its row again, unless an editor
// shows it.
void RefreshUnsaved(const IBOGraafikuItem& item) {
  // Just items in state boChanged are read again. The walk goes on to the children either way,
  // since a child can be changed under an unchanged parent.
  if (item->GetState() == vix::opf::boChanged && !item->IsHeldForEdit()) item->Refresh();
  if (const vix::opf::IAnyBOList& children = item->OwnChildren())
    for (const vix::opf::IBaseBO& child : children->Items())
      RefreshUnsaved(std::static_pointer_cast<TBOGraafikuItem>(child));
}

}  // namespace

void TKuuGraafikItemCommands::ReadShownMonthAgain() {
  const IBOTooleping contract = FocusedContract();
  if (!contract) return;
  const auto [year, month] = wnd_.GetShownMonth();
  // Covers the whole shown month, for a month of 30 days the 1st to the 30th. The items are
  // refreshed before ResetKuu, while the contract still hands out the objects that the failed save
  // changed.
  if (const vix::opf::IBOList<TBOGraafikuItem> items =
          contract->GetGraafik(vix::lib::EncodeDate(year, month, 1),
                               vix::lib::EncodeDate(year, month, vix::lib::DaysInMonth(year, month)), nullptr))
    for (int i = 0; i < items->GetCount(); ++i) RefreshUnsaved(items->GetItem(i));
  contract->ResetKuu(year, month);
}

// The loss of an item or an absence touches just the focused contract's month, which is cheap to
// read again. Another kind of object can change the rows themselves, so all data is reloaded; null
// does nothing.
void TKuuGraafikItemCommands::DropGone(const vix::opf::IBaseBO& bo) {
  if (std::dynamic_pointer_cast<TBOGraafikuItem>(bo) || std::dynamic_pointer_cast<TBasePuudumineBO>(bo)) {
    ReadShownMonthAgain();
    Redraw();
  } else if (bo) {
    wnd_.ReloadData();
  }
}

void TKuuGraafikItemCommands::RaiseIfFocusedRowGone() {
  const IBOToolepinguLisa annex = FocusedAnnex();
  // An annex with ID 0 has no row yet and so cannot have lost it.
  if (!annex || annex->GetID() == 0 || !vix::opf::IsRowGone(*annex)) return;
  // A contract deleted takes its annexes along: the user knew the row by the contract then.
  IBOTooleping contract;
  try {
    contract = annex->Tooleping();
  } catch (const vix::Exception&) {  // the annex was left unloaded: it names itself
  }
  if (contract && vix::opf::IsRowGone(*contract))
    throw vix::opf::EOPFRowGoneError(contract, vix::opf::NameForMessage(*contract));
  throw vix::opf::EOPFRowGoneError(annex, vix::opf::NameForMessage(*annex));
}

// Runs a command on the focused row and makes sure that a deleted row is reported as such. The row
// is tested before the run, and again after a failure, because it can be deleted while the command
// works.
void TKuuGraafikItemCommands::RunOnFocusedRow(const std::function<void()>& run) {
  RaiseIfFocusedRowGone();
  try {
    run();
  } catch (const vix::Exception& e) {
    // An error that already names a gone object is passed on unchanged. For others the row is
    // tested, and if it is gone that error replaces the first one, which would be just its
    // consequence.
    if (!vix::opf::GoneObjectOf(e)) RaiseIfFocusedRowGone();
    throw;
  }
}

void TKuuGraafikItemCommands::Redraw() { wnd_.RefreshContractRows(FocusedContract()); }

void TKuuGraafikItemCommands::SetQuickPick(TQuickPick pick) {
  // Stored before the hook is called, so that the hook finds the new pick.
  quickPick_ = std::move(pick);
  if (OnQuickPickChanged) OnQuickPickChanged();
}

// -- Opening

void TKuuGraafikItemCommands::OpenDayItem() {
  // Needs a live row but not the right to write: on a date that may not be written the editor
  // still opens, read-only.
  if (!ShowsLiveSchedule()) return;
  const IBOGraafikuItem item = SingleItem();
  if (!item) return;
  const TEditContext context{dm_, questions_};
  const bool readOnly = !MayWriteDate(item->Kuupaev());
  if (IsAbsenceItem(item))
    if (const IPuudumine absence = item->Tooleping()->GetPuudumine(item)) {
      if (const TBOEditorClass* editor = EditorClassForBO(absence->GetBOClass().GUID())) {
        EditBO(*editor, absence, readOnly, context);
        Redraw();
      }
      return;
    }
  if (const TBOEditorClass* editor = EditorOf(cid::IBOGraafikuItem)) {
    EditBO(*editor, item, readOnly, context);
    Redraw();
  }
}

void TKuuGraafikItemCommands::EmployeeCard() {
  const IBOTooleping contract = FocusedContract();
  const IBOIsik person = contract ? contract->Isik() : nullptr;
  const TBOEditorClass* editor = EditorOf(cid::IBOIsik);
  // A row without a contract or person, or a missing editor, ends the command quietly.
  if (!person || !editor) return;
  EditBO(*editor, person, false, TEditContext{dm_, questions_});
  // What the card changed (the person's texts, contracts and annexes added or deleted, the
  // absences' items) shows at once, the place kept.
  wnd_.RefreshGrid();
}

// -- Adding

void TKuuGraafikItemCommands::AddToo() {
  if (!CanAddItem()) return;
  bool ok = false;
  // The redraw is passed in as a callback, so the grid can follow while the entry is still
  // running.
  AddGrItem(
      *Completer(), FocusedContract(), FocusedDate(), TEditContext{dm_, questions_}, [this](TIntDate) { Redraw(); },
      ok);
  // The quick pick is emptied whether or not an item was added.
  SetQuickPick({});
}

// A new vacation or sick leave of the row's person for the focused date, edited with its
// editor's "OK" that checks without saving. Work type 20 is written as one whole-day item
// a day over the range, the contract's items of the range deleted in the same save (after
// the replace question when it has any) and no absence stored. Any other work type saves
// the absence over the schedule (SaveAbsenceOverSchedule): when the person's contracts hold
// work on its days the replace question decides, and Yes deletes that work in the same
// transaction as the absence and its items are written. A cancelled, declined or refused
// absence is dropped.
void TKuuGraafikItemCommands::AddAbsencePeriod(bool vacation) {
  if (!CanAddSchedule()) return;
  const int classID = vacation ? cid::IBOPuhkus : cid::IBOHaigusleht;
  const TBOEditorClass* editor = EditorOf(classID);
  if (!editor) return;
  const IBOTooleping contract = FocusedContract();
  const IBOIsik person = contract->Isik();
  vix::opf::IBaseBO bo;
  if (!dm_.NewBO(vix::opf::BOClassGUID(classID), bo)) return;
  const auto absence = std::dynamic_pointer_cast<TBasePuudumineBO>(bo);
  if (!absence) return;
  const TIntDate date = FocusedDate();
  // The absence starts as the focused day alone; the user widens the range in the editor.
  absence->Alates.Set(date);
  absence->Kuni.Set(date);
  absence->Isik.Set(person);
  if (!EditBOEx(*editor, absence, true, nullptr)) return;
  const TIntDate from = absence->Alates(), till = absence->Kuni();
  // The dates are tested after the editor closes, because the user may have changed them. An open
  // or reversed range, or a first day that may not be written, ends the command with nothing
  // saved.
  if (from == NoDate || till == NoDate || till < from || !MayWriteDate(from)) return;
  const IBOTooliik type = absence->Tooliik();
  if (type && type->GetID() == kHaigusperioodiReserveering) {
    const vix::opf::IBOList<TBOGraafikuItem> existing = contract->GetGraafik(from, till, nullptr);
    // Asked just when the range holds items; with none to replace the new ones are saved at once.
    if (existing && existing->GetCount() > 0 && !questions_.Confirm(AsendaGraafikQuestion(*absence))) return;
    auto changes = std::make_shared<TGraafikuMuutusteList>();
    // For the 10th to the 12th this makes three items, for the 12th, 11th and 10th, each starting
    // at minute 0 and lasting 1440 minutes, a full day. Nothing is saved inside the loop, so
    // leaving it early writes nothing.
    for (TIntDate day = till; day >= from; --day) {
      const auto item = vix::opf::NewBOOf<TBOGraafikuItem>(dm_);
      if (!item) return;
      item->SetTooleping(contract);
      item->SetKuupaev(day);
      item->Tooliik.Set(type);
      item->AlgMinut.Set(0);
      item->Kestus.Set(1440);
      changes->Add(item);
    }
    changes->AddListToDelete(existing);
    SaveShowingRefusal([&] { SaveGraafikuMuudatused(*contract, changes); });
  } else {
    // Set by the user's No alone. When the save is refused the assignment is not reached, declined
    // stays false and the rows are still redrawn.
    bool declined = false;
    SaveShowingRefusal([&] { declined = !SaveAbsenceOverSchedule(*absence, questions_); });
    if (declined) return;
  }
  Redraw();
}

// Writes one whole-day item of the given work type on the focused day, without an absence record
// and without asking about items already there. An unknown work type does nothing.
void TKuuGraafikItemCommands::AddAbsenceActivity(vix::TBOID workTypeID) {
  if (!CanAddSchedule()) return;
  const IBOTooliik type = vix::opf::FindBOOf<TBOTooliik>(dm_, workTypeID);
  if (!type) return;
  const auto item = vix::opf::NewBOOf<TBOGraafikuItem>(dm_);
  if (!item) return;
  item->SetTooleping(FocusedContract());
  item->SetKuupaev(FocusedDate());
  item->Tooliik.Set(type);
  item->AlgMinut.Set(0);
  item->Kestus.Set(1440);
  if (!SaveShowingRefusal([&] { item->Save(); })) return;
  Redraw();
  // Remembered after a successful save, so a refused activity does not become the quick pick.
  SetQuickPick({TQuickPick::qpPuudumine, static_cast<int>(workTypeID),
                QStringLiteral("Lisa \"") + type->Name() + QStringLiteral("\"")});
}

void TKuuGraafikItemCommands::ChooseTyyppaev() {
  if (!CanAddSchedule()) return;
  if (!PickTyyppaev) throw vix::Exception(QStringLiteral("Vali tüüppäev...: waits on the typical day picker"));
  // A cancelled picker gives null, and nothing is added.
  if (const IBOTyyppaev day = std::dynamic_pointer_cast<TBOTyyppaev>(PickTyyppaev())) AddTyyppaev(day);
}

void TKuuGraafikItemCommands::AddTyyppaevByID(vix::TBOID id) {
  // The ID can come from a menu or quick pick older than the typical day's deletion; a day that is
  // not found adds nothing.
  if (const IBOTyyppaev day = vix::opf::FindBOOf<TBOTyyppaev>(dm_, id)) AddTyyppaev(day);
}

// The typical day's items for the focused date; the day's existing items that overlap them
// are listed in the question and, on Yes, deleted in the same save. A refused save leaves
// nothing new, its extra pays included.
void TKuuGraafikItemCommands::AddTyyppaev(const IBOTyyppaev& tyyppaev) {
  IAutoCompleteGraafik* completer = Completer();
  if (!tyyppaev || !CanAddSchedule() || !completer) return;
  const IBOTooleping contract = FocusedContract();
  const TIntDate date = FocusedDate();
  const std::shared_ptr<TGenereeritudGraafik> added = completer->GenerateFromTyyppaev(tyyppaev, date);
  if (!added) return;
  const vix::opf::IBOList<TBOGraafikuItem> existing = contract->GetPaevaGraafik(date, nullptr);
  if (existing && existing->GetCount() > 0) {
    // Just the items that overlap the new ones are put up for deletion; the day's other items stay
    // beside them.
    const vix::opf::IBOList<TBOGraafikuItem> overlapping = CollectOverlappingItems(existing, added);
    if (overlapping && overlapping->GetCount() > 0) {
      const IBOIsik person = contract->Isik();
      QString text = QStringLiteral("Töötajal ") + (person ? person->Taisnimi() : QString()) +
                     QStringLiteral(" on juba kuupäeval ") +
                     vix::lib::FormatDateTime(QStringLiteral("dd.mm.yyyy"), date) +
                     QStringLiteral(" olemas graafik mis kattub lisatavaga. Kas soovid kustutada vahetuse");
      // Makes the plural of the question's last word: one overlapping item gives "vahetuse", two
      // give "vahetused". The captions follow, one to a line.
      if (overlapping->GetCount() > 1) text += QStringLiteral("d");
      for (int i = 0; i < overlapping->GetCount(); ++i)
        text += QStringLiteral("\r\n\t") + overlapping->GetItem(i)->GetCaption();
      if (!questions_.Confirm(text)) return;
      added->AddListToDelete(overlapping);
    }
  }
  if (!SaveShowingRefusal([&] { SaveGraafikuMuudatused(*contract, added); })) return;
  // Extra pays are made after the items are saved, each with a save of its own, and just for a
  // user who may enter extra pay. The typical day is added without them otherwise.
  if (Rights().LisatasudeSisestamine())
    if (const vix::opf::IBOList<TBOLisatasu> pays = completer->LisatasudFromTyyppaev(tyyppaev, contract, date))
      for (int i = 0; i < pays->GetCount(); ++i) pays->GetItem(i)->Save();
  Redraw();
  SetQuickPick({TQuickPick::qpTyyppaev, static_cast<int>(tyyppaev->GetID()),
                QStringLiteral("Lisa \"") + tyyppaev->Name() + QStringLiteral("\"")});
}

// The template's items from the focused date to the month's last day, from cycle day
// `day`, with the subunit mode of the entry defaults (and their subunit unless ggpfIgnore)
// and the merge that replaces everything but absences; one save.
void TKuuGraafikItemCommands::CreateFromTemplate(vix::TBOID templateID, int day) {
  if (!CanAddSchedule()) return;
  const IBOTyypgraafik tyypgraafik = vix::opf::FindBOOf<TBOTyypgraafik>(dm_, templateID);
  if (!tyypgraafik) return;
  TGrGenereerimiseParams params;
  params.MergeMode = gmmAsendaPuudumisteta;
  // Without a completer or entry defaults, params keeps the subunit settings it was constructed
  // with.
  if (IAutoCompleteGraafik* completer = Completer())
    if (const IBOTooDefaultSetup defaults = completer->GetTooDefaults()) {
      params.YksusFlag = defaults->YksusFlag();
      if (params.YksusFlag != ggpfIgnore) params.Allyksus = defaults->Allyksus();
    }
  const IBOTooleping contract = FocusedContract();
  const TIntDate date = FocusedDate();
  const auto [year, month] = wnd_.GetShownMonth();
  // From the 10th of a 30-day month the template fills 21 days, the 10th to the 30th. Days before
  // the focused one are not generated.
  const TIntDate last = vix::lib::EncodeDate(year, month, vix::lib::DaysInMonth(year, month));
  // A cycle day of 0 or less is taken as 1, the first day of the template's cycle.
  const auto generated = tyypgraafik->GenerateGraafik(date, last, contract, params, std::max(1, day), NoDate);
  if (!generated) return;
  // The result is not needed: the rows are redrawn after a refusal as well, since the month may
  // have been read again.
  SaveShowingRefusal([&] { SaveGraafikuMuudatused(*contract, generated); });
  Redraw();
}

void TKuuGraafikItemCommands::RunRoutine(vix::TBOID routineID, bool gridFocused) {
  if (!CanRunRoutine(gridFocused)) return;
  // The routine is looked up among the user's own, so an ID kept from a routine since deleted, or
  // belonging to someone else, runs nothing.
  const auto routines = Members<TBOSisestusRutiin>(TUserRights::OwnRoutines(dm_, wnd_.User()->GetID()));
  const auto found = std::find_if(routines.begin(), routines.end(),
                                  [&](const IBOSisestusRutiin& r) { return r->GetID() == routineID; });
  if (found == routines.end()) return;
  const IBOTooleping contract = FocusedContract();
  const TIntDate date = FocusedDate();
  std::shared_ptr<TGenereeritudGraafik> created;
  // Runs after success and failure alike, because a routine that throws may already have written
  // some items. The contract's day is reset before the redraw, so the rows show what is stored;
  // after a failure created is still null and the loop is skipped.
  const auto after = [&] {
    contract->ResetPaev(date);
    Redraw();
    for (int i = 0; created && i < created->GetCount(); ++i) created->GetItem(i)->Refresh();
  };
  try {
    created = Completer()->ExecRutiin(*found, contract, date);
  } catch (...) {
    after();
    throw;
  }
  after();
}

void TKuuGraafikItemCommands::Pikenda() {
  if (!CanExtend()) return;
  // Held for the whole command, so that the clean-up refreshes the same object even if the focused
  // day's items change during the extension.
  const IBOGraafikuItem item = SingleItem();
  // Also run when the extension throws: the item is read again before the redraw, so a change that
  // was not stored does not stay on screen.
  const auto after = [&] {
    item->Refresh();
    Redraw();
  };
  try {
    PikendaVahetust(item->Vahetus(), dm_);
  } catch (...) {
    after();
    throw;
  }
  after();
}

// The single item, or for a vacation or sick-leave item the absence covering it, deleted
// after the question whose default button is No.
void TKuuGraafikItemCommands::DelToo() {
  if (!CanDeleteItems()) return;
  const IBOGraafikuItem item = SingleItem();
  ReadItemForCommand(item);  // one another user deleted meanwhile is not asked about
  const IBOTooleping contract = item->Tooleping();
  const IBOIsik person = contract ? contract->Isik() : nullptr;
  const QString who = QStringLiteral("Kas tõesti soovid töötajalt ") + (person ? person->GetCaption() : QString());
  const QString what = QStringLiteral("\"") + item->GetCaption() + QStringLiteral("\"?");
  // For an absence item the whole absence is deleted, not just this day; without a contract or a
  // matching absence the single item is deleted.
  const IPuudumine absence = IsAbsenceItem(item) && contract ? contract->GetPuudumine(item) : nullptr;
  if (absence) {
    // Read again first, so that the question names the dates as they are now stored.
    vix::opf::ReadForCommand(absence);
    // The absence can begin before the clicked day. For an item on the 12th of an absence from the
    // 5th, both days must be writable, as the deletion reaches back to the 5th.
    if (!MayWriteDate(absence->Alates())) return;
    if (!questions_.ConfirmDefaultNo(who + QStringLiteral(" kustutada kuupäevadelt ") + LongDate(absence->Alates()) +
                                     QStringLiteral(" kuni ") + LongDate(absence->Kuni()) +
                                     QStringLiteral(" puudumise ") + what))
      return;
    SaveShowingRefusal([&] { absence->Delete(); });
  } else {
    if (!questions_.ConfirmDefaultNo(who + QStringLiteral(" kustutada kuupäevalt ") + LongDate(item->Kuupaev()) +
                                     QStringLiteral(" vahetuse ") + what))
      return;
    SaveShowingRefusal([&] { item->Delete(); });
  }
  Redraw();
}

void TKuuGraafikItemCommands::AddLisatasu() {
  if (!CanAddLisatasu()) return;
  const IBOLisatasu pay = Completer()->NewLisatasu(FocusedContract(), FocusedDate());
  if (!pay) return;
  // CanAddLisatasu has already found the editor and the completer, which is why both are
  // dereferenced without a test. The rows are redrawn just when the editor reports true.
  if (EditBO(*EditorOf(cid::IBOLisatasu), pay, false, TEditContext{dm_, questions_})) Redraw();
}

void TKuuGraafikItemCommands::SetItemColour() {
  if (!CanSetColor()) return;
  if (!ChooseColor) throw vix::Exception(QStringLiteral("Määra taustavärv: waits on the colour dialog"));
  // The colour belongs to the shift, so an item that is part of one passes it on to the whole.
  const IBOGraafikuItem shift = SingleItem()->Vahetus();
  const std::optional<std::int32_t> color = ChooseColor(shift->BkColor());
  if (!color) return;
  const IPuudumine absence = IsAbsenceItem(shift) ? shift->Tooleping()->GetPuudumine(shift) : nullptr;
  // There are three outcomes. An absence with a writable first day takes the colour itself; one
  // that starts on a day that may not be written leaves everything as it is; with no absence the
  // shift is coloured and saved.
  if (absence && MayWriteDate(absence->Alates())) {
    SaveShowingRefusal([&] { absence->SetBkColor(*color); });
  } else if (!absence) {
    shift->SetBkColor(*color);
    SaveShowingRefusal([&] { shift->Save(); });
  }
  Redraw();
}

void TKuuGraafikItemCommands::ResetItemColour() {
  if (!CanResetColor()) return;
  const vix::opf::IBOList<TBOGraafikuItem> items = wnd_.GetFocusedDayItems();
  // CanResetColor has made sure that the list exists. The shifts are saved one at a time: when the
  // second of three is refused, the first stays reset and the third is not tried.
  for (int i = 0; i < items->GetCount(); ++i) {
    const IBOGraafikuItem shift = items->GetItem(i)->Vahetus();
    shift->SetBkColor(kColorNone);
    if (!SaveShowingRefusal([&] { shift->Save(); })) break;
  }
  Redraw();
}

// -- Menus

void TKuuGraafikItemCommands::RunQuickPick() {
  // Copied, because the command run below sets quickPick_ anew while the pick is still in use.
  const TQuickPick pick = quickPick_;
  if (pick.Kind == TQuickPick::qpTyyppaev) AddTyyppaevByID(pick.Tag);
  if (pick.Kind == TQuickPick::qpPuudumine) AddAbsenceActivity(pick.Tag);
}

std::vector<TMenuNode> TKuuGraafikItemCommands::TyyppaevMenu() {
  // A user without the right to enter schedules gets an empty menu rather than entries that would
  // do nothing; the other menus here follow the same rule.
  if (!Rights().GraafikuSisestamine()) return {};
  TUserOptions& options = wnd_.User()->Options();
  return BuildTyyppaevMenuItems(Members<TBOTyyppaev>(options.MenuTypicalDays()), options.cmlTPGC());
}

std::vector<TMenuNode> TKuuGraafikItemCommands::TemplateMenu() {
  if (!Rights().GraafikuSisestamine()) return {};
  return BuildTemplateMenuItems(Members<TBOTyypgraafik>(wnd_.User()->Options().MenuTemplateSchedules()));
}

std::vector<TMenuNode> TKuuGraafikItemCommands::AbsenceActivityItems() {
  std::vector<TMenuNode> items;
  // GetWorkTypes belongs to this data manager class and not to IOPF, so with another
  // implementation the list stays empty.
  auto* dm = dynamic_cast<TDataMngrFireBirdUIB*>(&dm_);
  if (!Rights().GraafikuSisestamine() || !dm) return items;
  // The first argument is a set of bits, one for each kind of work type; here it holds the single
  // bit of tlPuudumine.
  const vix::opf::IAnyBOList list = dm->GetWorkTypes(1U << tlPuudumine, 2, 2, 2);
  // Loads the listed work types together, before the loop asks each for its name.
  LoadUnloadedItems(dm_, list);
  for (const IBOTooliik& type : Members<TBOTooliik>(list))
    items.push_back(TMenuNode{type->Name(), static_cast<int>(type->GetID()), false, {}, {}});
  return items;
}

std::vector<TKuuGraafikItemCommands::TRoutineAction> TKuuGraafikItemCommands::RoutineActions() {
  std::vector<TRoutineAction> actions;
  if (!Rights().GraafikuSisestamine()) return actions;
  for (const IBOSisestusRutiin& r : Members<TBOSisestusRutiin>(TUserRights::OwnRoutines(dm_, wnd_.User()->GetID())))
    actions.push_back(TRoutineAction{r->Name(), static_cast<std::uint16_t>(r->HotKey()), r->GetID()});
  return actions;
}

}  // namespace qor
