/*
 * Walks a list of contract annexes, collects the asked values for one employee at a time and
 * places an activity for each. ShowEmployee takes a new item from the wizard and loads the model's
 * values from it; the setters change those values, and Ok writes them into the item and passes it
 * to EnterActivity, whose answer decides between the same employee and the next. Analytics codes
 * go straight into the item, so they must be carried over when it is replaced. The wizard is held
 * by reference and must outlive the model.
 */
#include "views/wizards/gettegevusdata.h"

#include <algorithm>

#include "dm/dm.h"
#include "model/boisik.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/questions.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"

namespace qor {

TGetTegevusDataModel::TGetTegevusDataModel(TAddTooWizardModel& wizard)
    : wizard_(wizard), annexes_(wizard.GetInputList()) {
  // With an empty input list the model is done at once and item_ stays null.
  if (!Done()) ShowEmployee(false);
}

IWizardUI& TGetTegevusDataModel::UI() const { return wizard_.env_.UI; }

QString TGetTegevusDataModel::CounterText() const {
  // The cap matters after the last employee: with 3 employees and index_ 3 the text stays "3 / 3".
  // An empty list gives "0 / 0".
  return QStringLiteral("%1 / %2").arg(std::min(index_ + 1, Count())).arg(Count());
}

QString TGetTegevusDataModel::Taisnimi() const {
  if (Done()) return {};
  const IBOTooleping leping = annexes_[std::size_t(index_)]->Tooleping();
  const auto isik = leping ? leping->Isik() : nullptr;
  return isik ? isik->Taisnimi() : QString();
}

QString TGetTegevusDataModel::LepingText() const {
  if (Done()) return {};
  const IBOToolepinguLisa& annex = annexes_[std::size_t(index_)];
  const IBOTooleping leping = annex->Tooleping();
  // Without a contract the brackets stay, empty.
  QString text = QStringLiteral("[") + (leping ? leping->Kood() : QString()) + QStringLiteral("]");
  if (const IBOAmet amet = annex->Amet()) text += u' ' + amet->Name();
  return text;
}

bool TGetTegevusDataModel::Asks(TTegevusDataField field) const {
  const TAddTooAsked& a = wizard_.Asked();
  switch (field) {
    case tdfAlgKell:
      return a.AlgKell;
    case tdfLopKell:
      return a.LopKell;
    case tdfKestus:
      return a.Kestus;
    case tdfTooliik:
      return a.Tooliik;
    case tdfYksus:
      return a.Yksus;
    case tdfTasuliik:
      return a.Tasuliik;
    case tdfAnal:
      // Codes are asked by number, not by a flag, so 0 means not asked.
      return a.AnalCount > 0;
    default:
      return false;
  }
}

bool TGetTegevusDataModel::KestusBesideEnd() const { return Asks(tdfAlgKell) && Asks(tdfLopKell) && Asks(tdfKestus); }

TTegevusDataField TGetTegevusDataModel::FirstField() const {
  // Relies on the enum values running without gaps from tdfAlgKell up to tdfNone.
  for (int f = tdfAlgKell; f < tdfNone; ++f)
    if (Asks(TTegevusDataField(f))) return TTegevusDataField(f);
  return tdfNone;
}

// Must not be called once Done() is true, because index_ would then lie outside annexes_.
void TGetTegevusDataModel::ShowEmployee(bool keepValues) {
  // Held because item_ is replaced on the next line and the chosen codes exist only in the old
  // item.
  const IBOGraafikuItem previous = item_;
  item_ = wizard_.NewActivity(annexes_[std::size_t(index_)]);
  if (keepValues && previous) {
    // The same employee again: the values typed stay, the codes chosen too.
    if (auto codes = item_->GetItemAnalyytika()) {
      // The new item may bring codes of its own, which would otherwise mix with the chosen ones.
      codes->Clear();
      codes->AddList(previous->GetItemAnalyytika());
    }
    // Leaving here keeps codesToAsk_ as well, so codes already asked are not asked again.
    return;
  }
  tooliik_ = item_->Tooliik();
  yksus_ = item_->Allyksus();
  tasuliik_ = item_->Tasuliik();
  // A negative start counts as 0, the start of the day.
  times_.Set(std::max(item_->AlgMinut(), 0), item_->Kestus());
  codesToAsk_ = wizard_.Asked().AnalCount;
}

void TGetTegevusDataModel::SetAlgKell(int minutes) { times_.SetAlg(minutes); }
void TGetTegevusDataModel::SetLopKell(int minutes) { times_.SetLop(minutes); }
void TGetTegevusDataModel::SetKestus(int minutes) { times_.SetKestus(minutes); }

void TGetTegevusDataModel::KestusLeft(const QString& text) {
  // A negative result means the text holds no time, and the duration stays.
  if (const int minutes = TAddTooWizardModel::KestusMinutes(text); minutes >= 0) SetKestus(minutes);
}

void TGetTegevusDataModel::SetTooliik(const IBOTooliik& tooliik) {
  tooliik_ = tooliik;
  // Without a work type the times, subunit, pay type and codes stay as they are.
  if (!tooliik) return;
  times_.TakeFrom(tooliik);
  if (TAddTooWizardModel::IsWholeDayKind(tooliik)) {
    yksus_.reset();
    tasuliik_.reset();
    if (auto codes = Codes()) codes->Clear();
    // Without this, entering the code list would still open the picker for a whole-day kind.
    codesToAsk_ = 0;
  }
}

void TGetTegevusDataModel::PickTooliik() {
  if (auto picked = UI().PickFromList(wizard_.DataEntryWorkTypes()))
    SetTooliik(std::dynamic_pointer_cast<TBOTooliik>(picked));
}

void TGetTegevusDataModel::PickYksus() {
  if (auto picked = UI().PickFromList(wizard_.AllyksusteList()))
    yksus_ = std::dynamic_pointer_cast<TBOAllyksus>(picked);
}

void TGetTegevusDataModel::PickTasuliik() {
  if (auto picked = UI().PickFromList(wizard_.env_.Dm.GetPayTypes()))
    tasuliik_ = std::dynamic_pointer_cast<TBOTasuliik>(picked);
}

std::shared_ptr<TTooHItemAnalyytika> TGetTegevusDataModel::Codes() const {
  return item_ ? item_->GetItemAnalyytika() : nullptr;
}

void TGetTegevusDataModel::AskCodes() {
  while (codesToAsk_ > 0) {
    // Counted down before the picker opens, so a cancel uses up its turn. With 2 codes to ask the
    // picker opens twice, and a second call opens none.
    --codesToAsk_;
    AddCode();
  }
}

void TGetTegevusDataModel::AddCode() {
  if (!item_) return;
  if (auto code = std::dynamic_pointer_cast<TBOAnalyytikaKood>(UI().PickAnalyticsCode(item_->Kuupaev())))
    if (auto codes = Codes()) codes->Add(code);
}

void TGetTegevusDataModel::RemoveCode(int index) {
  const auto codes = Codes();
  if (codes && index >= 0 && index < codes->GetCount()) codes->Remove(codes->GetItem(index));
}

bool TGetTegevusDataModel::Ok() {
  if (Done()) return true;
  const IBOGraafikuItem item = item_;
  // The asked and unasked values are written alike; an unasked one still holds what ShowEmployee
  // loaded or the work type changed.
  item->Tooliik.Set(tooliik_);
  item->Allyksus.Set(yksus_);
  item->Tasuliik.Set(tasuliik_);
  const TAddTooAsked& a = wizard_.Asked();
  const IBOGraafikuItem too = wizard_.Too();
  int start = 0, duration = 0;
  bool dayBefore = false;
  if (a.AlgKell || a.LopKell || a.Kestus) {
    // The flags tell which of the typed times count; the template's start, end and duration are
    // passed along for the others. The last three arguments are results.
    TAddTooWizardModel::StartAndDuration(a.AlgKell, a.LopKell, a.Kestus, times_.Alg, times_.Lop, times_.Kestus,
                                         std::max(too->AlgMinut(), 0), wizard_.LopKell(), too->Kestus(), start,
                                         duration, dayBefore);
  } else {
    // Nothing of the time asked: the template's, or what the chosen work type brought.
    start = times_.Alg;
    duration = times_.Kestus;
  }
  item->AlgMinut.Set(start);
  item->Kestus.Set(duration);
  // Counted from the template's date, so the activity is moved exactly one day back.
  if (dayBefore) item->SetKuupaev(too->Kuupaev() - 1);
  switch (wizard_.EnterActivity(item)) {
    case TAddTooWizardModel::erAgain:
      // The same employee gets a new item, while the typed values and chosen codes remain for
      // correction.
      ShowEmployee(true);
      return false;
    case TAddTooWizardModel::erNext:
    case TAddTooWizardModel::erSkipped:
      break;
  }
  // Raised before the test, since Done() compares it with Count(). With 2 employees, 0 becomes 1
  // and the second is shown; 1 becomes 2 and the dialog closes.
  ++index_;
  if (Done()) return true;
  ShowEmployee(false);
  return false;
}

bool TGetTegevusDataModel::Cancel() {
  return UI().Questions().Confirm(QStringLiteral("Kas soovid tegevuste sisestamise katkestada?"));
}

}  // namespace qor
