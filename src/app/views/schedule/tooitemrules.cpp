/*
 * Extends the dialog values with the placing of the item in its tree when they are written. Fill
 * remembers the item's parent, Write lets the base store the values and then hands item and
 * remembered parent to PlaceTyypItem or NestGrItem, so Fill has to run before Write. For schedule
 * items, choosing a first work type also runs the auto-completer on the item and reloads the
 * values from it.
 */
#include "views/schedule/tooitemrules.h"

#include "lib/exception.h"
#include "schedule/bogritem.h"
#include "schedule/botyyppaev.h"
#include "views/schedule/autocompletegr.h"
#include "views/schedule/toohitemplace.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

TTyypTooRules::TTyypTooRules(IBaseBO bo, std::function<IAnyBOList()> roots)
    : TTooHItemRules(std::move(bo)), roots_(std::move(roots)) {}

// A typical-day item ignores `roots_`; without a typical day, or without a callback for other
// items, the answer is null and the placing finds no parent.
IAnyBOList TTyypTooRules::Roots() const {
  if (auto day = std::dynamic_pointer_cast<TBOTyyppaevaItem>(BO())) {
    const IBOTyyppaev tyyppaev = day->Tyyppaev();
    return tyyppaev ? IAnyBOList(tyyppaev->Vahetused()) : nullptr;
  }
  return roots_ ? roots_() : nullptr;
}

void TTyypTooRules::Fill() {
  TTooHItemRules::Fill();
  if (const ITooajaItem item = Item()) oldParent_ = item->ParentItem();
}

void TTyypTooRules::Write() {
  TTooHItemRules::Write();
  const ITooajaItem item = Item();
  // Without a start clock the item stays where it is: its own check names the missing start.
  if (!item || StartMinutes() < 0) return;
  // Replaces the midnight-based AlgMinut the base has just written with one relative to the
  // parent, if there is one.
  PlaceTyypItem(item, Roots(), oldParent_, StartMinutes(), KestusMinutes(Kestus()));
  // Read back so that a second Write compares with the parent the item has now.
  oldParent_ = item->ParentItem();
}

TGrTooRules::TGrTooRules(IBaseBO bo, IAutoCompleteGraafik* autoComplete)
    : TTooHItemRules(std::move(bo)), autoComplete_(autoComplete) {}

IBOGraafikuItem TGrTooRules::GrItem() const { return std::dynamic_pointer_cast<TBOGraafikuItem>(BO()); }

vix::TIntDate TGrTooRules::Kuupaev() const {
  const IBOGraafikuItem item = GrItem();
  return item ? item->Kuupaev() : vix::NoDate;
}

std::vector<TColDefRec> TGrTooRules::TooliikPickerColumns() {
  return {{QStringLiteral("Nimi"), QStringLiteral("Name"), -1},
          {QStringLiteral("Tähis"), QStringLiteral("Kood"), 50},
          {QStringLiteral("Töö h"), QStringLiteral("AnnabTooH"), 50},
          {QStringLiteral("– Norm h"), QStringLiteral("VahendabNormH"), 60}};
}

// Sets the changed flag even when the text is the same as before.
void TGrTooRules::SetMarkused(const QString& text) {
  markused_ = text.left(MaxMarkused);
  markusedChanged_ = true;
}

void TGrTooRules::Clear() {
  TTooHItemRules::Clear();
  markused_.clear();
  markusedChanged_ = false;
}

void TGrTooRules::Fill() {
  TTooHItemRules::Fill();
  if (const IBOGraafikuItem item = GrItem()) {
    markused_ = item->Markused();
    markusedChanged_ = false;
    oldParent_ = item->Parent();
  }
}

void TGrTooRules::Write() {
  TTooHItemRules::Write();
  const IBOGraafikuItem item = GrItem();
  if (!item) return;
  // Without a start clock the item stays where it is: its own check names the missing start.
  if (StartMinutes() >= 0) {
    // Needs the base Write first: it reads the start from the item's AlgMinut, counted from
    // midnight.
    NestGrItem(item, oldParent_);
    oldParent_ = item->Parent();
  }
  if (markusedChanged_) item->SetMarkused(markused_);
}

void TGrTooRules::SetTooliik(const IBaseBO& tooliik) {
  refilled_ = false;
  // Taken before the base replaces the work type; afterwards the first choice could not be told
  // from a later one.
  const bool hadNone = !Tooliik();
  TTooHItemRules::SetTooliik(tooliik);
  // A call that arrives while the auto-completer runs stops here with only the base's work done,
  // which prevents endless recursion.
  if (inSetTooliik_ || !hadNone || !Tooliik() || !autoComplete_) return;
  const IBOGraafikuItem item = GrItem();
  if (!item) return;
  inSetTooliik_ = true;
  try {
    autoComplete_->ApplyTooliik(item, Tooliik());
    // Fill overwrites the remarks and resets their changed flag, so typed but unwritten remarks
    // are kept here and put back afterwards.
    const QString markused = markused_;
    const bool changed = markusedChanged_;
    const IBOTooliik chosen = Tooliik();
    Fill();
    if (!Tooliik()) TTooHItemRules::SetTooliik(chosen);  // an auto-completer that set no kind
    if (changed) SetMarkused(markused);
  } catch (...) {
    // Without this reset, one failure would keep the auto-completer from being asked again.
    // `refilled_` stays false in this case.
    inSetTooliik_ = false;
    throw;
  }
  inSetTooliik_ = false;
  refilled_ = true;
}

}  // namespace qor
