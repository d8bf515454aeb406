// The commands of the details panel's lists and their enabling rules.
#include <QDate>

#include "lib/exception.h"
#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "model/boisik.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "opf/questions.h"
#include "opf/rowgone.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/grslice.h"
#include "schedule/userrights.h"
#include "views/base/goneitems.h"
#include "views/monthdetails/grdetails.h"

namespace qor {

using vix::TIntDate;
using vix::opf::IBaseBO;

namespace {

// Raised by a command whose callback is unset. Since it never returns, callers go straight on to
// invoke the callback without a second test.
[[noreturn]] void Waits(const char* caption, const char* what) {
  throw vix::Exception(QString::fromUtf8(caption) + QStringLiteral(": waits on ") + QString::fromUtf8(what));
}

// Runs `step`, then `after`, also when `step` raises.
template <class Step, class After>
void ThenAlways(Step step, After after) {
  // If `after` itself throws inside the handler, its exception replaces the one from `step`.
  try {
    step();
  } catch (...) {
    after();
    throw;
  }
  // Kept outside the try block, so an exception from `after` on the normal path does not run it a
  // second time.
  after();
}

}  // namespace

TIntDate TGrDetailsModel::TodayDate() const { return Today ? Today() : vix::lib::FromQDate(QDate::currentDate()); }

// The date rule and the plan rule must both hold. Without system settings the lock date passed on
// is NoDate, and the nullptr plan stands for the live schedule.
bool TGrDetailsModel::MayWrite(TIntDate date) const {
  return rights_->MayWriteDate(date, setup_ ? setup_->GetLockDate() : vix::NoDate, TodayDate()) &&
         cb_.IsEditablePlan(nullptr);
}

// A null item or an item without a contract gives nullptr, so callers may pass on a row that is
// null.
IBaseBO TGrDetailsModel::AnnexOf(const IBOGraafikuItem& item) const {
  const IBOTooleping contract = item ? item->Tooleping() : nullptr;
  return contract ? IBaseBO(contract->GetLisaKuupaeval(item->Kuupaev())) : nullptr;
}

TDetailsActions TGrDetailsModel::Actions() const {
  TDetailsActions a;
  const bool writer = rights_->GraafikuSisestamine();
  const IBOGraafikuItem item = GetCurrentItem();
  // An item without a parent is the shift itself; copying and the two colour commands need one,
  // while the other item commands also accept nested activities.
  const bool shift = item && !item->Parent();
  const bool itemWritable = item && MayWrite(item->Kuupaev());
  const TIntDate date = cb_.FocusedDate();
  // Each pair is Visible, then Enabled. The guarded commands below test Enabled alone, so a
  // condition that must stop a command belongs in the second value.
  a.AddToo = {OnPaevTab() && writer, cb_.FocusedRow() && MayWrite(date)};
  a.EdiToo = {true, item != nullptr};
  a.DelItem = {writer, itemWritable && (view_ == gvVahetus || view_ == gvSnapshots) && OnPaevTab()};
  a.SetVahColor = {writer, shift && itemWritable};
  a.SetDefColor = a.SetVahColor;
  a.Copy = {true, shift};
  a.Pikenda = {writer, itemWritable};
  a.Teisenda = {writer, itemWritable};
  a.ValiSummad = {true, true};
  return a;
}

void TGrDetailsModel::AddToo() {
  if (!Actions().AddToo.Enabled) return;
  if (!AddActivity) Waits("Lisa tegevus", "the month grid's item commands");
  const IBaseBO row = cb_.FocusedRow();
  const TIntDate date = cb_.FocusedDate();
  // Row and date were read before the call, so the cell that was focused at the start is refreshed
  // even if the focus moves meanwhile.
  ThenAlways([&] { AddActivity(row, date); }, [&] { RowChanged(row, date); });
}

void TGrDetailsModel::EdiToo() {
  const IBOGraafikuItem item = GetCurrentItem();
  if (!item) return;
  if (!EditItem) Waits("Muuda", "the schedule item editor");
  // Date, annex and the read-only flag are taken before the editor opens, because an edit may
  // change the item's date; the refresh goes to the day it was opened from.
  const TIntDate date = item->Kuupaev();
  const IBaseBO annex = AnnexOf(item);
  const bool readOnly = !MayWrite(date);
  ThenAlways([&] { EditItem(item, readOnly); },
             [&] {
               // Re-read first, so that RowChanged rebuilds from the stored values. The editor's
               // result is not looked at: cancelling takes the same path.
               item->Refresh();
               RowChanged(annex, date);
             });
}

void TGrDetailsModel::DelItem() {
  if (!Actions().DelItem.Enabled) return;
  const IBOGraafikuItem item = GetCurrentItem();
  {
    // Taken before the re-read, because the handler needs the row and day once the item can no
    // longer be read.
    const TIntDate shown = item->Kuupaev();
    const IBaseBO row = AnnexOf(item);
    try {
      ReadItemForCommand(item);  // one another user deleted meanwhile is not asked about
    } catch (const vix::opf::EOPFRowGoneError&) {
      RowChanged(row, shown);  // its day read again
      throw;
    }
  }
  // Read after the item was read again, so the question shows its current data. A missing
  // contract, person or work type leaves its part of the text empty.
  const IBOTooleping contract = item->Tooleping();
  const IBOIsik person = contract ? contract->Isik() : nullptr;
  const IBOTooliik type = item->Tooliik();
  const QString name = person ? person->Eesnimi() + QStringLiteral(" ") + person->Perenimi() : QString();
  const QString text =
      QStringLiteral("Kas soovid töötajalt ") + name + QStringLiteral(" kustutada tegevuse \"") +
      (type ? type->Name() : QString()) + QStringLiteral(" ") +
      vix::lib::FormatDateTime(QStringLiteral("hh:nn"), item->AlgHetk()) + QStringLiteral(" .. ") +
      vix::lib::FormatDateTime(QStringLiteral("hh:nn"), item->LopHetk()) + QStringLiteral("\" kuupäevalt ") +
      vix::lib::FormatDateTime(QStringLiteral("dddd, d mmmm yyyy"), item->Kuupaev()) + QStringLiteral("?");
  if (!questions_.ConfirmDefaultNo(text)) return;
  // Fetched before Delete, so the row and day to refresh do not depend on a deleted item.
  const TIntDate date = item->Kuupaev();
  const IBaseBO annex = AnnexOf(item);
  item->Delete();
  RowChanged(annex, date);
}

void TGrDetailsModel::Copy() {
  if (!Actions().Copy.Enabled) return;
  if (!CopyDay) Waits("Kopeeri", "the day clipboard format");
  CopyDay(GetCurrentItem());
}

void TGrDetailsModel::SetVahColor() {
  if (!Actions().SetVahColor.Enabled) return;
  if (!PickColour) Waits("Määra vahetuse taustavärv", "the colour dialog");
  const IBOGraafikuItem shift = GetCurrentItem();
  // The dialog starts from the current colour and writes the choice back through the reference;
  // when it returns false the shift is neither changed nor saved.
  std::int32_t colour = shift->BkColor();
  if (!PickColour(colour)) return;
  shift->SetBkColor(colour);
  shift->Save();
  RowChanged(AnnexOf(shift), shift->Kuupaev());
}

void TGrDetailsModel::SetDefColor() {
  if (!Actions().SetDefColor.Enabled) return;
  const IBOGraafikuItem shift = GetCurrentItem();
  shift->SetBkColor(kColorNone);
  shift->Save();
  RowChanged(AnnexOf(shift), shift->Kuupaev());
}

void TGrDetailsModel::Pikenda() {
  if (!Actions().Pikenda.Enabled) return;
  // The current item may be an activity inside the shift, so the shift is looked up from it. The
  // enabling rule tested the item's date, whereas the kind test below looks at the shift's work
  // type.
  const IBOGraafikuItem shift = GetCurrentItem()->Vahetus();
  const IBOTooliik type = shift ? shift->Tooliik() : nullptr;
  // Any other kind of shift ends the command silently, before the callback is even asked for.
  if (!type || (type->Liik() != tlToo && type->Liik() != tlVahetus)) return;
  if (!ExtendShift) Waits("Pikenda vahetust", "the month grid's item commands");
  const TIntDate date = shift->Kuupaev();
  const IBaseBO annex = AnnexOf(shift);
  ThenAlways([&] { ExtendShift(shift); },
             [&] {
               shift->Refresh();
               RowChanged(annex, date);
             });
}

void TGrDetailsModel::Teisenda(int workTypeId) {
  if (!Actions().Teisenda.Enabled) return;
  const IBOGraafikuItem item = GetCurrentItem();
  // Fetched once and shared by all the new children.
  const auto target = vix::opf::GetBOOf<TBOTooliik>(dm_, workTypeId);
  for (const TTooInfo& piece : FlattenShift(item)) {
    // The item the piece was cut from, which can be nested below the current item; the new child
    // is attached there and not to the top item.
    const IBOGraafikuItem& parent = piece.item;
    const IBOTooliik type = parent->Tooliik();
    // Pieces whose work type is missing or gives no hours are left as they are.
    if (!type || !type->AnnabTooH()) continue;
    auto child = vix::opf::NewBOOf<TBOGraafikuItem>(dm_);
    child->SetTooleping(item->Tooleping());
    // Makes the start relative to the parent: a piece at minute 600 in a parent beginning at 540
    // gets 60. For the date below, a parent AlgMinut of 1320 with start 120 gives 1439 / 1440 = 0,
    // the parent's day, while start 121 gives 1, the next day.
    const std::int32_t start = piece.start - parent->AlgMinutVahetusest();
    // The day the piece falls on: the parent's day plus the whole days before the minute
    // ahead of its start (the division truncates toward zero), so a piece that begins at
    // midnight still belongs to the day before.
    child->SetKuupaev(parent->Kuupaev() + (parent->AlgMinut() + start - 1) / 1440);
    child->AlgMinut.Set(start);
    child->Kestus.Set(piece.length);
    child->Tooliik.Set(target);
    parent->AddChild(child);
  }
  // Saved once, after every piece has been handled; the loop itself saves nothing.
  item->Save();
  RowChanged(AnnexOf(item), item->Kuupaev());
}

void TGrDetailsModel::ValiSummad() {
  if (!EditOrder) Waits("Vali Summad", "the order dialog");
  // The second argument limits the choice to the variables the user's rights allow. A null result
  // keeps the present list and option.
  const vix::opf::IAnyBOList chosen = EditOrder(sumList_, rights_->AllowedCalcVariables(dm_));
  if (!chosen) return;
  // Replaced before the refresh, since FillSummadRoots reads sumList_.
  sumList_ = chosen;
  user_->Options().SetSumList(chosen);
  RefreshDetails();
}

}  // namespace qor
