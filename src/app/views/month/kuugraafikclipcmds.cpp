#include "views/month/kuugraafikclipcmds.h"

#include <QDate>

#include "dm/dm.h"
#include "dm/errors.h"
#include "dm/grbinexport.h"
#include "dm/grbinimport.h"
#include "lib/exception.h"
#include "lib/intdate.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/tooajaanal.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/graafikugaobjekt.h"
#include "schedule/userrights.h"
#include "views/base/clipboardstream.h"
#include "views/base/dberrortext.h"
#include "views/month/kuugraafikwndmodel.h"

namespace qor {

using vix::TIntDate;

namespace {

bool ValidDate(TIntDate date) { return date != vix::NoDate && date != 0; }

// Raises when a pasted item names a register object that was made for the paste: the
// stream came from another database that holds objects this one does not.
void CheckStored(const vix::opf::IBaseBO& bo, vix::opf::IOPF& dm) {
  auto persistent = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(bo);
  if (!persistent || persistent->GetID() != 0) return;
  auto named = std::dynamic_pointer_cast<vix::opf::TBaseNamedBO>(bo);
  throw vix::Exception(
      QStringLiteral("Kleebitav graafik viitab objektile, mida andmebaasis ei ole: %1 \"%2\"")
          .arg(dm.GetClassCaption(persistent->GetBOClass().GUID()), named ? named->Name() : QString()));
}

void CheckReferences(TBOGraafikuItem& item, vix::opf::IOPF& dm) {
  CheckStored(item.Tooliik(), dm);
  CheckStored(item.Tasuliik(), dm);
  CheckStored(item.Allyksus(), dm);
  const auto codes = item.GetItemAnalyytika();
  for (int i = 0; i < codes->GetCount(); ++i) CheckStored(codes->GetItem(i), dm);
  for (int i = 0; i < item.ChildCount(); ++i) CheckReferences(*item.GetChild(i), dm);
}

}  // namespace

void WriteScheduleClipboard(const vix::opf::IBOList<TBOGraafikuItem>& items, IClipboard& clipboard,
                            const QString& format) {
  TExporterBinGraafikBO exporter;
  for (int i = 0; items && i < items->GetCount(); ++i) exporter.AddBO(items->GetItem(i));
  WriteClipboardStream(exporter, clipboard, format);
}

TKuuGraafikClipCommands::TKuuGraafikClipCommands(TKuuGraafikWndModel& wnd, vix::opf::IOPF& dm, IClipboard& clipboard,
                                                 vix::opf::IUserQuestions& questions)
    : wnd_(wnd), dm_(dm), clipboard_(clipboard), questions_(questions) {
  auto user = std::dynamic_pointer_cast<TBOSysUser>(dm.GetCurrentUser());
  if (!user) throw vix::Exception(QStringLiteral("No current user"));
  rights_ = std::make_unique<TUserRights>(RightsOf(*user));
}

TKuuGraafikClipCommands::TKuuGraafikClipCommands(TKuuGraafikWndModel& wnd, vix::opf::IOPF& dm, IClipboard& clipboard,
                                                 vix::opf::IUserQuestions& questions, const TUserRights& rights)
    : wnd_(wnd),
      dm_(dm),
      clipboard_(clipboard),
      questions_(questions),
      rights_(std::make_unique<TUserRights>(rights)) {}

TKuuGraafikClipCommands::~TKuuGraafikClipCommands() = default;

IBOToolepinguLisa TKuuGraafikClipCommands::FocusedAnnex() {
  return std::dynamic_pointer_cast<TBOToolepinguLisa>(wnd_.GetFocusedRow());
}

TIntDate TKuuGraafikClipCommands::TodayDate() const {
  return Today ? Today() : vix::lib::FromQDate(QDate::currentDate());
}

// A valid date in gvVahetus after the lock date that the user may enter schedules of.
bool TKuuGraafikClipCommands::MayEditDate(TIntDate date) {
  if (wnd_.GetViewKind() != gvVahetus || !ValidDate(date) || !rights_->GraafikuSisestamine()) return false;
  auto setup = std::dynamic_pointer_cast<TBOSysSetup>(dm_.GetSystemSetup());
  if (setup && date <= setup->GetLockDate()) return false;
  return rights_->CanEditDate(date, TodayDate());
}

std::shared_ptr<vix::opf::IOPF> TKuuGraafikClipCommands::DataManager() {
  // The importer holds the data manager without owning it: the commands' owner keeps it.
  return std::shared_ptr<vix::opf::IOPF>(std::shared_ptr<vix::opf::IOPF>(), &dm_);
}

TCommandItem TKuuGraafikClipCommands::CopyItem() const { return {true, true, QStringLiteral("Kopeeri"), 0}; }

bool TKuuGraafikClipCommands::DefaultCutRule() {
  const TIntDate date = wnd_.GetFocusedDate();
  const IBOToolepinguLisa annex = FocusedAnnex();
  if (!annex || !MayEditDate(date)) return false;
  const auto items = annex->GetPaevaItemid(date, nullptr);
  return items && items->GetCount() > 0;
}

TCommandItem TKuuGraafikClipCommands::CutItem() {
  return {true, CutRule ? CutRule() : DefaultCutRule(), QStringLiteral("Lõika"), 0};
}

TCommandItem TKuuGraafikClipCommands::PasteItem() {
  const bool enabled = MayEditDate(wnd_.GetFocusedDate()) && clipboard_.HasFormat(kClipboardDayFormat);
  return {true, enabled, QStringLiteral("Kleebi"), 0};
}

TCommandItem TKuuGraafikClipCommands::CopyMonthItem() const {
  return {true, true, QStringLiteral("Kopeeri kuu graafik"), 0};
}

bool TKuuGraafikClipCommands::MayPasteMonth() {
  if (wnd_.GetViewKind() != gvVahetus || !FocusedAnnex() || !rights_->GraafikuSisestamine() || wnd_.IsMonthLocked())
    return false;
  const auto [year, month] = wnd_.GetShownMonth();
  return rights_->CanEditDate(vix::lib::EncodeDate(year, month, 1), TodayDate());
}

TCommandItem TKuuGraafikClipCommands::PasteMonthItem() {
  return {true, MayPasteMonth() && clipboard_.HasFormat(kClipboardMonthFormat), QStringLiteral("Kleebi kuu graafik"),
          0};
}

vix::opf::IBOList<TBOGraafikuItem> TKuuGraafikClipCommands::CopyDaySchedule() {
  const IBOToolepinguLisa annex = FocusedAnnex();
  const TIntDate date = wnd_.GetFocusedDate();
  if (!annex || !ValidDate(date)) return nullptr;
  auto items = annex->GetPaevaItemid(date, nullptr);
  if (!items || items->GetCount() == 0) return nullptr;
  WriteScheduleClipboard(items, clipboard_, kClipboardDayFormat);
  return items;
}

void TKuuGraafikClipCommands::CutDaySchedule() {
  if (!CutItem().Enabled) return;
  const auto items = CopyDaySchedule();
  if (!items) return;
  auto* dm = dynamic_cast<TDataMngrFireBirdUIB*>(&dm_);
  if (!dm) throw vix::Exception(QStringLiteral("Lõika: the data manager deletes no schedules"));
  try {
    dm->DeleteItemsAndAbsences(items, nullptr, nullptr);
  } catch (const EQORDMError& e) {
    if (!ReportDatabaseError(e, dm_, questions_)) throw;
  }
  wnd_.RefreshRow();
}

std::vector<IBOGraafikuItem> TKuuGraafikClipCommands::ReadItems(const QString& format) {
  TQORBinImportManager manager(DataManager());
  ReadClipboardStream(manager, clipboard_, format);
  std::vector<IBOGraafikuItem> items = manager.ImportedItems();
  for (const IBOGraafikuItem& item : items) CheckReferences(*item, dm_);
  return items;
}

void TKuuGraafikClipCommands::Save(const IBOTooleping& contract, const std::vector<IBOGraafikuItem>& items) {
  auto list = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>(static_cast<int>(items.size()));
  for (const IBOGraafikuItem& item : items) list->Add(item);
  try {
    contract->SaveGraafik(list);
  } catch (const EQORDMError& e) {
    if (!ReportDatabaseError(e, dm_, questions_)) throw;
  }
}

void TKuuGraafikClipCommands::PasteDaySchedule() {
  const IBOToolepinguLisa annex = FocusedAnnex();
  const TIntDate date = wnd_.GetFocusedDate();
  if (!MayEditDate(date)) return;
  const std::vector<IBOGraafikuItem> items = ReadItems(kClipboardDayFormat);
  if (items.empty() || !annex) return;
  const IBOTooleping contract = annex->Tooleping();
  for (const IBOGraafikuItem& item : items) {
    item->SetTooleping(contract);
    item->SetKuupaev(date);
  }
  Save(contract, items);
  wnd_.RefreshRow();
}

void TKuuGraafikClipCommands::CopyMonthSchedule() {
  const IGraafikugaObjektPtr owner = wnd_.GetFocusedGraafikugaObjekt();
  if (!owner) return;
  const auto [year, month] = wnd_.GetShownMonth();
  const TIntDate first = vix::lib::EncodeDate(year, month, 1);
  const TIntDate last = vix::lib::EncodeDate(year, month, QDate(year, month, 1).daysInMonth());
  const auto items = owner->GetGraafik(first, last, nullptr);
  if (!items || items->GetCount() == 0) return;
  WriteScheduleClipboard(items, clipboard_, kClipboardMonthFormat);
}

void TKuuGraafikClipCommands::PasteMonthSchedule() {
  if (!MayPasteMonth()) return;
  const IBOToolepinguLisa annex = FocusedAnnex();
  const std::vector<IBOGraafikuItem> items = ReadItems(kClipboardMonthFormat);
  const auto [year, month] = wnd_.GetShownMonth();
  const TIntDate first = vix::lib::EncodeDate(year, month, 1);
  const int days = QDate(year, month, 1).daysInMonth();
  const IBOTooleping contract = annex->Tooleping();
  std::vector<IBOGraafikuItem> kept;
  for (const IBOGraafikuItem& item : items) {
    const int day = vix::lib::ToQDate(item->Kuupaev()).day();
    if (day < 1 || day > days) continue;  // days 29 to 31 fall off a shorter month; no date falls off any
    item->SetTooleping(contract);
    item->SetKuupaev(first - 1 + day);
    kept.push_back(item);
  }
  if (kept.empty()) return;
  Save(contract, kept);
  annex->ResetKuu(year, month);
  wnd_.RefreshRow();
}

}  // namespace qor
