/*
 * Holds what the day pane shows: the texts of the current schedule item, its analytics codes, and
 * the extra pays of the day with their editing and deletion. Refresh takes the item from the
 * callbacks, or only the focused date when there is none, and loads the extra pays for the
 * resulting date. The extra pays come from the focused annex and not from the item, so a day
 * without an item can have them too. Editing and deleting both reload that list and then notify
 * through OnExtraPaysChanged.
 */
#include "views/monthdetails/subdpaev.h"

#include "lib/exception.h"
#include "lib/format.h"
#include "lib/formatdatetime.h"
#include "model/boisik.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/questions.h"
#include "schedule/bogritem.h"
#include "schedule/bolisatasu.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/userrights.h"

namespace qor {

using vix::lib::FormatDateTime;
using vix::lib::FormatIntDate;

// An item without a work type is treated as work. Holiday, sickness and suspension show the date
// alone; other kinds show start and end, with the end's date only when it falls on the next day:
// 22:00 to 06:00 repeats the date before 06:00, 08:00 to 16:00 does not.
QString DayItemTimeText(TBOGraafikuItem& item) {
  const IBOTooliik type = item.Tooliik();
  const TTegevuseLiik kind = type ? type->Liik() : tlToo;
  if (kind == tlPuhkus || kind == tlHaigus || kind == tlPeatatud)
    return FormatIntDate(QStringLiteral("ddd d. mmmm"), item.Kuupaev());
  return FormatDateTime(QStringLiteral("ddd d. mmm, hh:nn .. "), item.AlgHetk()) +
         FormatDateTime(item.LoppebJargminePaev() ? QStringLiteral("d. mmm hh:nn") : QStringLiteral("hh:nn"),
                        item.LopHetk());
}

// The rights are read once, here; later changes to them do not reach this model. Editing needs the
// right to see extra pays as well as the right to enter them.
TSubDPaevModel::TSubDPaevModel(const TSubDetailsCallbacks& callbacks, const TUserRights& rights,
                               vix::opf::IUserQuestions& questions, vix::lib::TTimeFormatKind timeFormat)
    : callbacks_(callbacks),
      questions_(questions),
      timeFormat_(timeFormat),
      showsExtraPays_(rights.LisatasudeNagemine()),
      editsExtraPays_(rights.LisatasudeNagemine() && rights.LisatasudeSisestamine()) {}

TSubDPaevModel::TSubDPaevModel(const TSubDetailsCallbacks& callbacks, TBOSysUser& user,
                               vix::opf::IUserQuestions& questions, vix::lib::TTimeFormatKind timeFormat)
    : TSubDPaevModel(callbacks, RightsOf(user), questions, timeFormat) {}

// Adapts an editor that knows only the base object type to the typed callback EditPay uses.
void TSubDPaevModel::SetExtraPayEditor(std::function<bool(const vix::opf::IBaseBO& pay)> edit) {
  EditExtraPay = [edit = std::move(edit)](const IBOLisatasu& pay) { return edit(pay); };
}

// Everything is cleared first because the fields below are set only when the item has the matching
// object; a missing subunit would otherwise keep the last item's name.
void TSubDPaevModel::Refresh() {
  TimeText.clear();
  TimeBold = false;
  WorkType.clear();
  WorkTypeHint.clear();
  Subunit.clear();
  SubunitHint.clear();
  PayType.clear();
  PayTypeHint.clear();
  Remarks.clear();
  RemarksBold = false;
  analytics_.clear();
  // Kept as a member so that SetGroupAnal can rebuild the analytics without asking the callbacks
  // again.
  item_ = callbacks_.CurrentItem();
  vix::TIntDate date = vix::NoDate;
  if (item_) {
    TimeText = DayItemTimeText(*item_);
    TimeBold = true;
    if (const IBOTooliik type = item_->Tooliik()) {
      WorkType = type->Name();
      WorkTypeHint = QStringLiteral("Tööliik: ") + WorkType;
    }
    if (const IBOAllyksus subunit = item_->Allyksus()) {
      Subunit = subunit->Name();
      SubunitHint = QStringLiteral("Allüksus: ") + Subunit;
    }
    if (const IBOTasuliik payType = item_->Tasuliik()) {
      PayType = payType->Name();
      PayTypeHint = QStringLiteral("Tasuliik: ") + PayType;
    }
    ReloadAnalytics();
    Remarks = item_->Markused();
    RemarksBold = !Remarks.isEmpty();
    date = item_->Kuupaev();
  } else {
    date = callbacks_.FocusedDate();
    if (date != vix::NoDate) TimeText = FormatIntDate(QStringLiteral("ddd d. mmmm yyyy"), date);
  }
  // Called with NoDate too, which empties the extra pays.
  ReloadExtraPays(date);
}

void TSubDPaevModel::SetGroupAnal(bool on) {
  groupAnal_ = on;
  analytics_.clear();
  if (item_) ReloadAnalytics();
}

// Appends to analytics_, so callers clear it first, and needs item_ to be set. Three codes in two
// classes give three roots ungrouped, or two class roots with the codes as children when grouped.
void TSubDPaevModel::ReloadAnalytics() {
  const ITooajaItemAnalyytika codes = item_->GetItemAnalyytika();
  const auto node = [](const vix::opf::IBaseBO& bo) { return TDayAnalNode{bo->GetCaption(), bo, {}}; };
  if (!groupAnal_) {
    for (const vix::opf::IBaseBO& code : codes->Items()) analytics_.push_back(node(code));
    return;
  }
  const auto classes = codes->GetKlassid();
  for (int i = 0; i < classes->GetCount(); ++i) {
    const IBOAnalyytikaKlass klass = classes->GetItem(i);
    TDayAnalNode root = node(klass);
    const auto members = codes->GetKlassiKoodid(klass);
    for (const vix::opf::IBaseBO& code : members->Items()) root.Children.push_back(node(code));
    analytics_.push_back(std::move(root));
  }
}

void TSubDPaevModel::ReloadExtraPays(vix::TIntDate date) {
  // Remembered even when the list stays empty for lack of rights, an annex or pays.
  date_ = date;
  extraPays_.clear();
  if (!showsExtraPays_ || date == vix::NoDate) return;
  const auto annex = std::dynamic_pointer_cast<TBOToolepinguLisa>(callbacks_.FocusedRow());
  if (!annex) return;
  const auto pays = annex->GetPaevaLisatasud(date);
  if (!pays) return;
  for (int i = 0; i < pays->GetCount(); ++i) {
    const IBOLisatasu pay = pays->GetItem(i);
    const IBOLisatasuLiik kind = pay->Tasuliik();
    const int minutes = pay->Tunnid();
    extraPays_.push_back({pay, kind ? kind->Name() : QString(), vix::lib::Format(QStringLiteral("%f"), pay->Summa()),
                          minutes == 0 ? QString() : vix::lib::MinutesToText(minutes, timeFormat_)});
  }
}

// The count appears only while the section is collapsed: three pays give "Lisatasud (3)".
QString TSubDPaevModel::ExtraPayTitle(bool expanded) const {
  const QString title = QStringLiteral("Lisatasud");
  return expanded ? title : title + QStringLiteral(" (") + QString::number(extraPays_.size()) + QStringLiteral(")");
}

// One gate for both actions: null without the editing right or for a row out of range. The pointer
// goes into extraPays_ and is valid only until the next ReloadExtraPays.
const TDayExtraPayRow* TSubDPaevModel::RowAt(int row) const {
  if (!editsExtraPays_ || row < 0 || row >= static_cast<int>(extraPays_.size())) return nullptr;
  return &extraPays_[static_cast<size_t>(row)];
}

void TSubDPaevModel::EditPay(int row) {
  const TDayExtraPayRow* shown = RowAt(row);
  if (!shown) return;
  if (!EditExtraPay) throw vix::Exception(QStringLiteral("Muuda lisatasu: waits on the extra-pay editor"));
  // Copied out of the row, because ReloadExtraPays below clears the list that `shown` points into.
  const IBOLisatasu pay = shown->Pay;
  if (!EditExtraPay(pay)) pay->Refresh();
  // The date is read from the pay after the editor has run, so the list follows the pay if its
  // date was changed.
  ReloadExtraPays(pay->Kuupaev());
  if (OnExtraPaysChanged) OnExtraPaysChanged();
}

// The person is reached through the contract; if either is missing, the question is asked with an
// empty name.
QString TSubDPaevModel::DeleteQuestion(TBOLisatasu& pay) {
  const IBOTooleping contract = pay.Tooleping();
  const IBOIsik person = contract ? contract->Isik() : nullptr;
  return QStringLiteral("Kas soovid töötaja ") + (person ? person->Taisnimi() : QString()) +
         QStringLiteral(" lisatasu \"") + pay.GetCaption() + QStringLiteral("\" kustutada?");
}

void TSubDPaevModel::DeletePay(int row) {
  const TDayExtraPayRow* shown = RowAt(row);
  if (!shown) return;
  const IBOLisatasu pay = shown->Pay;
  if (!questions_.ConfirmDefaultNo(DeleteQuestion(*pay))) return;
  // The date is read before Delete, so the reload does not depend on the deleted object.
  const vix::TIntDate date = pay->Kuupaev();
  pay->Delete();
  ReloadExtraPays(date);
  if (OnExtraPaysChanged) OnExtraPaysChanged();
}

}  // namespace qor
