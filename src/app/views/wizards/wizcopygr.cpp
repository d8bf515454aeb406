/*
 * Copies a stretch of one contract's schedule onto another contract, or onto other days of the
 * same one, as the window-free logic behind a three-page wizard. The setup page's dates, contracts
 * and plan feed BuildRows, which lays copied and existing shifts side by side in rows_. A strategy
 * or single clicks then set the Keep and Add flags, leaving the conflicts page forward turns those
 * flags into changes_, and Finish saves that list. rows_ reflects the setup as it was when built,
 * so going back to the setup page clears it and going forward builds it anew.
 */
#include "views/wizards/wizcopygr.h"

#include <algorithm>

#include "dm/dm.h"
#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "model/boisik.h"
#include "model/bokalender.h"
#include "model/botnhmeetod.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "opf/questions.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/graafikugaobjekt.h"
#include "schedule/grplaan.h"
#include "schedule/userrights.h"

namespace qor {

using vix::TIntDate;

namespace {

// Shifts count as half-open intervals, so one that ends exactly when the other begins does not
// conflict: 480-960 against 960-1200 fails on 960 < 960. A null item overlaps nothing, which lets
// callers pass a row's empty slot.
bool Overlap(const IBOGraafikuItem& a, const IBOGraafikuItem& b) {
  return a && b && a->AlgMinutAbs() < b->LopMinutAbs() && b->AlgMinutAbs() < a->LopMinutAbs();
}

// Puts `item` into the first row of `day` whose slot is free, or into a new row after the
// day's last row.
void Place(std::vector<TCopyDayRow>& rows, TIntDate day, const IBOGraafikuItem& item,
           IBOGraafikuItem TCopyDayRow::*slot) {
  // Remembers the latest row of the day, so that an extra row goes right behind it and the day's
  // rows stay consecutive.
  auto last = rows.end();
  for (auto it = rows.begin(); it != rows.end(); ++it) {
    if (it->Day != day) continue;
    if (!((*it).*slot)) {
      (*it).*slot = item;
      return;
    }
    last = it;
  }
  if (last == rows.end()) return;  // a day outside the rows
  TCopyDayRow row;
  row.Day = day;
  row.*slot = item;
  // Inserting can move the whole vector, so iterators and references to rows taken before a call
  // to Place must not be used after it.
  rows.insert(last + 1, std::move(row));
}

// The roots of `items` dated first..last (a one-day read also answers the day before's
// items running into the day).
std::vector<IBOGraafikuItem> Dated(const vix::opf::IBOList<TBOGraafikuItem>& items, TIntDate first, TIntDate last) {
  std::vector<IBOGraafikuItem> dated;
  for (int i = 0; items && i < items->GetCount(); ++i) {
    IBOGraafikuItem item = items->GetItem(i);
    // Tests the item's own date, so a shift that began the day before the range is neither copied
    // nor offered for deletion.
    if (item && item->Kuupaev() >= first && item->Kuupaev() <= last) dated.push_back(std::move(item));
  }
  return dated;
}

// A missing plan counts as the live schedule, so callers need no null check of their own.
bool IsLive(const IBOSnapshotName& plan) { return !plan || plan->GetID() == LiveSchedulePlanId; }

}  // namespace

// The three dates start out equal, which makes the source range one day long. With the same
// contract on both sides and the live plan, the setup page stays incomplete until the user changes
// something.
TCopyGrWizardModel::TCopyGrWizardModel(TWizardEnv env, TIntDate kuupaev, const IBOToolepinguLisa& annex)
    : env_(std::move(env)), algLoodav_(kuupaev), algSrc_(kuupaev), lopSrc_(kuupaev) {
  const IBOTooleping leping = annex ? annex->Tooleping() : nullptr;
  SetGraafikuSaaja(leping);
  SetGrSourceTL(leping);
  SetSnapshotName(nullptr);
}

const QStringList& TCopyGrWizardModel::StrategyCaptions() {
  // The position of a text is its strategy number, so the order here has to follow
  // TCopyGrStrategy.
  static const QStringList captions{
      QStringLiteral("kustuta olemasolev graafik ja lisa uued vahetused"),
      QStringLiteral("lisa uued vahetused graafikusse eelistades olemasolevat graafikut"),
      QStringLiteral("lisa uued vahetused graafikusse eelistades uut graafikut"),
      QStringLiteral("tühista kõik valikud"),
  };
  return captions;
}

// -- The setup page -----------------------------------------------------------------------

void TCopyGrWizardModel::SetGraafikuSaaja(const vix::opf::IBaseBO& saaja) {
  // The cast yields null for an object of another class, and PageIsComplete then holds the user on
  // the setup page.
  saaja_ = std::dynamic_pointer_cast<TBOTooleping>(saaja);
}

void TCopyGrWizardModel::SetGrSourceTL(const vix::opf::IBaseBO& tleping) {
  source_ = std::dynamic_pointer_cast<TBOTooleping>(tleping);
}

QString TCopyGrWizardModel::ContractText(const IBOTooleping& leping) {
  if (!leping) return {};
  const IBOIsik isik = leping->Isik();
  // A contract without a person still gets the separator, giving ", " followed by the caption.
  return (isik ? isik->Taisnimi() : QString()) + QStringLiteral(", ") + leping->GetCaption();
}

void TCopyGrWizardModel::SetSnapshotName(const IBOSnapshotName& plan) {
  // The live schedule is kept as a real plan object instead of null, so SnapshotText has a name to
  // show.
  plan_ = plan ? plan : vix::opf::GetBOOf<TBOSnapshotName>(env_.Dm, LiveSchedulePlanId);
}

QString TCopyGrWizardModel::SnapshotText() const { return plan_ ? plan_->Name() : QString(); }

vix::opf::IAnyBOList TCopyGrWizardModel::GetSShotNameList() {
  auto list = std::make_shared<vix::opf::TBaseBOList<TBOSnapshotName>>();
  // Compares object pointers, so a plan that several snapshots share is listed once.
  const auto holds = [&](const IBOSnapshotName& plan) {
    for (int i = 0; i < list->GetCount(); ++i)
      if (list->GetItem(i) == plan) return true;
    return false;
  };
  if (source_ && algLoodav_ != vix::NoDate) {
    const vix::opf::IBOList<TBOGraafikuSnapshot> saved =
        source_->GetKuuPlaanid(vix::lib::YearOf(algLoodav_), vix::lib::MonthOf(algLoodav_));
    for (int i = 0; saved && i < saved->GetCount(); ++i)
      if (const IBOSnapshotName plan = saved->GetItem(i)->Nimi(); plan && !IsLive(plan) && !holds(plan))
        list->Add(plan);
  }
  // Asking for the list can change plan_. The check runs before the live plan is appended and so
  // looks at the saved plans alone; without a source contract there are none, and a kept saved
  // plan is dropped.
  if (!IsLive(plan_) && !holds(plan_)) SetSnapshotName(nullptr);
  list->Add(vix::opf::GetBOOf<TBOSnapshotName>(env_.Dm, LiveSchedulePlanId));
  return list;
}

// -- Pages --------------------------------------------------------------------------------

QString TCopyGrWizardModel::PageHelp(int page, const QString& okCaption, const QString& backCaption,
                                     const QString& cancelCaption) const {
  switch (page) {
    case cgpSetup:
      return QStringLiteral(
          "Palun vali kellele ja mis kuupäevast alates graafik luua ning kelle graafik ja mis kuupäevade vahemikus "
          "aluseks võtta.");
    case cgpConflicts:
      return QStringLiteral(
          "Palun vali olemasoleva ja uue graafiku vahetustest need mida soovid graafikusse alles jätta või lisada "
          "(olemasoleva graafiku vahetused mis ei ole valitud kustutatakse).");
    case cgpConfirm:
      return QStringLiteral("Kui alltoodud graafik on see mida soovid luua siis vajuta nupule \"") + okCaption +
             QStringLiteral("\", graafiku muutmiseks vajuta nupule \"") + backCaption +
             QStringLiteral("\", kui aga soovid olemasoleva graafiku muutmisest loobuda siis vajuta nupule \"") +
             cancelCaption + QStringLiteral("\".");
    default:
      return {};
  }
}

bool TCopyGrWizardModel::PageIsComplete(int page) const {
  // Later pages count as complete whatever their rows hold; a choice that changes nothing is
  // stopped in LeaveConflicts instead.
  if (page != cgpSetup) return true;
  if (!saaja_ || !source_) return false;
  // Copying within one contract is allowed once the first day differs or a saved plan is the
  // source; only the live schedule onto its own first day is ruled out.
  return !(saaja_ == source_ && algLoodav_ == algSrc_ && IsLive(plan_));
}

bool TCopyGrWizardModel::PageLeaving(int page, bool forward) {
  if (page == cgpSetup) return !forward || LeaveSetup();
  if (page != cgpConflicts) return true;
  if (forward) return LeaveConflicts();
  // Going back may lead to other dates or contracts, so rows built from the old setup are dropped.
  ClearRows();
  return true;
}

QString TCopyGrWizardModel::TargetRefusal() const {
  if (!env_.Rights.GraafikuSisestamine()) return NoScheduleRightRefusal();
  // The target range is as long as the source range: source days 10 to 14 copied to day 20 end on
  // day 24.
  const TIntDate last = algLoodav_ + (lopSrc_ - algSrc_);
  QString refusal = RangeLockRefusal(algLoodav_, last, env_.LockDate());
  if (refusal.isEmpty()) refusal = RoleDayRefusal(env_.Rights, algLoodav_, vix::lib::FromQDate(env_.Today()));
  return refusal;
}

bool TCopyGrWizardModel::LeaveSetup() {
  // Has to come before TargetRefusal, which derives the target's last day from the range length
  // and would get a day before the first one.
  if (lopSrc_ < algSrc_) {
    env_.UI.Questions().Error(QStringLiteral("Alguskuupäev peab olema varasem kui lõppkuupäev."));
    if (FocusSourceStart) FocusSourceStart();
    return false;
  }
  const QString refusal = TargetRefusal();
  if (refusal.isEmpty()) return true;
  env_.UI.Questions().Error(refusal);
  return false;
}

bool TCopyGrWizardModel::LeaveConflicts() {
  auto changes = std::make_shared<TGraafikuMuutusteList>();
  for (const TCopyDayRow& row : rows_) {
    // An existing shift whose Keep is off is deleted even when no copy replaces it, while a copy
    // whose Add is off is simply left out.
    if (row.Existing && !row.Keep) changes->AddToDelete(row.Existing);
    if (row.Copy && row.Add) changes->Add(row.Copy);
  }
  const auto deletions = changes->GetDeleteList();
  if (changes->GetCount() == 0 && (!deletions || deletions->GetCount() == 0)) {
    env_.UI.Questions().Message(
        QStringLiteral("Antud valikute korral graafik ei muutu (ühtegi vahetust ei lisata ega kustutata)."));
    return false;
  }
  changes_ = std::move(changes);
  return true;
}

void TCopyGrWizardModel::PageShown(int page, bool forward) {
  // Coming back from the confirmation has forward false, so the user's choices survive. Entering
  // forward needs the rows first, because SetStrategy computes flags from the shifts in them.
  if (page == cgpConflicts && forward) {
    BuildRows();
    SetStrategy(cgsReplace);
  } else if (page == cgpConfirm) {
    confirmTab_ = cctGraafik;
  }
}

bool TCopyGrWizardModel::Finish() {
  // The local pointers keep the contract and the list alive for the whole run, even if the members
  // are reassigned meanwhile.
  const IBOTooleping saaja = saaja_;
  const IGraafikuMuutusteList changes = changes_;
  if (saaja && changes && env_.UI.RunWithProgress([&](vix::opf::IProgressIndicator& indicator) {
        indicator.SetText(QStringLiteral("Salvestan..."));
        SaveGraafikuMuudatused(*saaja, changes);
      }))
    return true;
  // Reached when the progress run reports failure, and also when there is no contract or no change
  // list.
  env_.UI.Questions().Message(QStringLiteral("Operatsioon katkestati!"));
  return false;
}

// -- The conflicts page -------------------------------------------------------------------

void TCopyGrWizardModel::BuildRows() {
  rows_.clear();
  changes_.reset();
  if (saaja_ && source_ && lopSrc_ >= algSrc_) {
    // Starts with one empty row per target day, so days without shifts stay visible. Place adds
    // rows later, giving a day as many as the larger of its two counts: three copies and one
    // existing shift make three rows.
    for (TIntDate day = algLoodav_; day <= algLoodav_ + (lopSrc_ - algSrc_); ++day)
      rows_.push_back(TCopyDayRow{day, false, false, nullptr, nullptr});
    PlaceCopies();
    PlaceExisting();
  }
  Notify();
}

void TCopyGrWizardModel::PlaceCopies() {
  const IGraafikugaObjektPtr schedule = source_->GetGraafikugaObjekt(plan_, algSrc_, lopSrc_);
  const auto items = schedule ? schedule->GetGraafik(algSrc_, lopSrc_, nullptr) : nullptr;
  for (const IBOGraafikuItem& item : Dated(items, algSrc_, lopSrc_)) {
    // A new live item: the source's values and children, never its identity or class.
    const auto copy = vix::opf::NewBOOf<TBOGraafikuItem>(env_.Dm);
    // The contract and date are set after AssignFrom, since it brings over the source's values and
    // would undo them.
    copy->AssignFrom(item);
    copy->SetTooleping(saaja_);
    // Each shift keeps its distance from the first day: with a source from day 10 and a target
    // from day 20, a shift of day 12 lands on day 22.
    const TIntDate day = item->Kuupaev() + (algLoodav_ - algSrc_);
    copy->SetKuupaev(day);
    Place(rows_, day, copy, &TCopyDayRow::Copy);
  }
}

// These are the receiving contract's own items, not copies, because LeaveConflicts passes them on
// for deletion.
void TCopyGrWizardModel::PlaceExisting() {
  const TIntDate last = algLoodav_ + (lopSrc_ - algSrc_);
  for (const IBOGraafikuItem& item : Dated(saaja_->GetGraafik(algLoodav_, last, nullptr), algLoodav_, last))
    Place(rows_, item->Kuupaev(), item, &TCopyDayRow::Existing);
}

void TCopyGrWizardModel::ClearRows() {
  rows_.clear();
  strategy_ = -1;
  changes_.reset();
  Notify();
}

void TCopyGrWizardModel::SetStrategy(int strategy) {
  // An unknown number becomes -1, which leaves the flags as they are but still notifies.
  strategy_ = strategy >= cgsReplace && strategy <= cgsClear ? strategy : -1;
  // Searches every row, not just the shift's own, because a row pairs shifts by position and not
  // by time, and a shift running past midnight can meet one on the next day's row.
  const auto overlapsAny = [&](const IBOGraafikuItem& item, IBOGraafikuItem TCopyDayRow::*slot) {
    return std::any_of(rows_.begin(), rows_.end(), [&](const TCopyDayRow& r) { return Overlap(item, r.*slot); });
  };
  for (TCopyDayRow& row : rows_) {
    switch (strategy_) {
      case cgsReplace:
        row.Keep = false;
        row.Add = row.Copy != nullptr;
        break;
      case cgsPreferExisting:
        row.Keep = row.Existing != nullptr;
        row.Add = row.Copy && !overlapsAny(row.Copy, &TCopyDayRow::Existing);
        break;
      case cgsPreferNew:
        row.Add = row.Copy != nullptr;
        row.Keep = row.Existing && !overlapsAny(row.Existing, &TCopyDayRow::Copy);
        break;
      case cgsClear:
        row.Keep = row.Add = false;
        break;
      default:
        break;
    }
  }
  Notify();
}

void TCopyGrWizardModel::ToggleKeep(int index) {
  if (index < 0 || index >= int(rows_.size())) return;
  TCopyDayRow& row = rows_[std::size_t(index)];
  if (!row.Existing) return;
  row.Keep = !row.Keep;
  // Conflicts are cleared in one direction only: switching Keep on drops overlapping copies, but
  // switching it off does not bring them back. strategy_ keeps its value even though the flags may
  // no longer match it.
  if (row.Keep)
    for (TCopyDayRow& other : rows_)
      if (other.Add && Overlap(other.Copy, row.Existing)) other.Add = false;
  if (ChecksChanged) ChecksChanged();
}

void TCopyGrWizardModel::ToggleAdd(int index) {
  if (index < 0 || index >= int(rows_.size())) return;
  TCopyDayRow& row = rows_[std::size_t(index)];
  if (!row.Copy) return;
  row.Add = !row.Add;
  // Mirrors ToggleKeep, so a click never leaves the chosen copy added together with an existing
  // shift it overlaps.
  if (row.Add)
    for (TCopyDayRow& other : rows_)
      if (other.Keep && Overlap(other.Existing, row.Copy)) other.Keep = false;
  if (ChecksChanged) ChecksChanged();
}

QString TCopyGrWizardModel::ShiftText(const IBOGraafikuItem& item) {
  if (!item) return {};
  const IBOTooliik tooliik = item->Tooliik();
  // Gives "08:00 .. 16:00 " plus the work type's name; without a work type the trailing space
  // remains.
  return vix::lib::FormatDateTime(QStringLiteral("hh:nn .. "), item->AlgHetk()) +
         vix::lib::FormatDateTime(QStringLiteral("hh:nn "), item->LopHetk()) + (tooliik ? tooliik->Name() : QString());
}

QString TCopyGrWizardModel::DayText(TIntDate day) { return vix::lib::FormatIntDate(QStringLiteral("ddd d"), day); }

QString TCopyGrWizardModel::ConfirmDayText(TIntDate day) {
  return vix::lib::FormatIntDate(QStringLiteral("ddd d. mmm"), day);
}

TPaevaTyyp TCopyGrWizardModel::DayType(TIntDate day) {
  TPaevaTyyp type = ptToopaev;
  if (!saaja_) return type;
  bool found = false;
  saaja_->ForEachLisa(day, day, [&](const IBOToolepinguLisa& annex, TIntDate, TIntDate) {
    // The first annex that passes decides the day. If it has no method or calendar the type stays
    // ptToopaev, and later annexes are not consulted.
    if (found || !annex || annex->IsPeatatud()) return;
    found = true;
    if (const auto method = annex->NormHMeetod())
      if (const auto calendar = method->Kalender()) type = calendar->GetPaevaTyyp(day);
  });
  return type;
}

TGridColors TCopyGrWizardModel::DayColors(TIntDate day) {
  const auto user = env_.Dm.CurrentUser();
  if (!user) return {};
  TUserOptions& o = user->Options();
  const auto colors = [](std::int32_t text, std::int32_t back) {
    // A colour the user left at its default is turned into no colour, separately for text and
    // background.
    return TGridColors{text == kColorDefault ? kColorNone : text, back == kColorDefault ? kColorNone : back};
  };
  switch (DayType(day)) {
    case ptNadalavahetus:
      return colors(o.clNV(), o.clNVB());
    case ptLyhendatud:
      return colors(o.clPE(), o.clPEB());
    case ptRiigipyha:
      return colors(o.clPy(), o.clPyB());
    default:
      return {};
  }
}

// -- The confirmation ---------------------------------------------------------------------

std::vector<TCopyConfirmLine> TCopyGrWizardModel::ConfirmLines(int tab) const {
  std::vector<TCopyConfirmLine> lines;
  for (const TCopyDayRow& row : rows_) {
    const bool add = row.Copy && row.Add;
    const bool keep = row.Existing && row.Keep;
    switch (tab) {
      case cctGraafik:
        if (add) lines.push_back({row.Day, row.Copy});
        if (keep) lines.push_back({row.Day, row.Existing});
        // A row whose existing shift is being deleted with nothing added also ends up here, so its
        // day still appears in the resulting schedule.
        if (!add && !keep) lines.push_back({row.Day, nullptr});
        break;
      case cctLisatavad:
        if (add) lines.push_back({row.Day, row.Copy});
        break;
      case cctKustutatavad:
        // Uses the same condition as LeaveConflicts, so this tab matches the deletions in
        // changes_.
        if (row.Existing && !row.Keep) lines.push_back({row.Day, row.Existing});
        break;
      default:
        break;
    }
  }
  return lines;
}

void TCopyGrWizardModel::Notify() const {
  // The callback is optional, and calling an empty std::function would throw.
  if (RowsChanged) RowsChanged();
}

}  // namespace qor
