/*
 * Keeps template schedules, which are cycles of numbered days, together with the shifts and
 * activities placed on those days. A template holds one day list, built on first request; the
 * per-day views are filtered copies of it, and the editing operations change the day numbers or
 * the membership of the list itself. Items point back to their template through a weak link and
 * report changes to it, except while it is loading, saving or deleted. Saving or deleting a
 * template then makes its category drop its member list.
 */
#include "schedule/botyypgr.h"

#include <QStringList>
#include <functional>

#include "model/bodecl.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/validity.h"
#include "schedule/botyyppaev.h"
#include "schedule/tooajaitem.h"

namespace qor {

using namespace vix::opf;

namespace {

// Captions of the options in member order.
const QStringList& optionCaptions() {
  // GetOptionsText uses the bit number as the index here, so a new option needs its caption at the
  // same position as its bit; at() requires an index inside the list.
  static const QStringList captions{QStringLiteral("E"),       QStringLiteral("T"),        QStringLiteral("K"),
                                    QStringLiteral("N"),       QStringLiteral("R"),        QStringLiteral("L"),
                                    QStringLiteral("P"),       QStringLiteral("Püha eel"), QStringLiteral("Pühadel"),
                                    QStringLiteral("Skip day")};
  return captions;
}

// Bits 0 to 6, captioned E to P above. IsValid masks with it: a word of 0x1F leaves 0x1F and
// passes, while 0x80 (bit 7 alone) leaves 0 and is reported as having no weekday.
constexpr std::uint16_t kWeekdayBits = 0x7F;

// Works on its own copy, so the caller's set keeps its skip option. That option belongs to the
// template; the words handed to items go through here first.
TTyypGrOptions withoutSkip(TTyypGrOptions value) {
  value.erase(tgoSkipPyha);
  return value;
}

}  // namespace

// -- Templates ------------------------------------------------------------------------------

const TBOClass& TBOTyypgraafik::StaticClass() {
  // Flags passes SetFlags both as loader and as setter, so writing the column stores the bare word
  // and does not strip the items as SetOptions does.
  static const TBOClass cls = TBOClassBuilder<TBOTyypgraafik>(QStringLiteral("TBOTyypgraafik"),
                                                              &vix::opf::TBaseNamedBO::StaticClass(), BOClassGUID(26))
                                  .Declares(IID_IOwnerBO)
                                  .Creatable()
                                  .Lists()
                                  .Reference(QStringLiteral("Category"), BOClassGUID(32), &TBOTyypgraafik::Category)
                                  .Property(TPropType::Integer, QStringLiteral("Paevi"), &TBOTyypgraafik::Paevi)
                                  .TypeName(QStringLiteral("Word"))
                                  .Property(TPropType::Integer, QStringLiteral("Flags"), &TBOTyypgraafik::Flags,
                                            &TBOTyypgraafik::SetFlags, &TBOTyypgraafik::SetFlags)
                                  .TypeName(QStringLiteral("Word"))
                                  .Build();
  return cls;
}

// Narrows the items and does not widen them. With R taken away (0x1F to 0x0F), an item on 0x1F
// drops to 0x0F and an item on R alone (0x10) ends up empty and leaves the day list. A weekday
// added to the template is not passed on to existing items.
void TBOTyypgraafik::SetOptions(TTyypGrOptions value) {
  EnsureLoaded();
  if (value == options_) return;
  CheckChangeable();
  options_ = value;
  TTyypGrOptions mask = withoutSkip(value);
  // Kept in the mask whatever the template holds, so an item that has this option retains it and
  // is not emptied here.
  mask.insert(tgoLyhendatud);
  for (int d = 1; d <= Paevi(); ++d) {
    const auto items = GetPaevaItems(d);
    if (!items) continue;
    // GetPaevaItems returned a separate list, so the RemoveChild call below on the day list does
    // not shift the indexes of this loop.
    for (int i = items->GetCount() - 1; i >= 0; --i) {
      const IBOTyypgraafikuItem item = items->GetItem(i);
      const TTyypGrOptions kept(static_cast<std::uint16_t>(item->Options().bits() & mask.bits()));
      item->SetOptions(kept);
      if (kept.empty()) Paevad()->RemoveChild(item);
    }
  }
  MarkChanged();
}

// A template with ID 0 has no stored rows, so the link property is named for a stored one alone.
// The member is assigned last: if reading or sorting out fails, nothing is held and the next call
// starts afresh. ClearData drops the list.
std::shared_ptr<TTyypgraafikuPaevad> TBOTyypgraafik::Paevad() {
  EnsureLoaded();
  if (paevad_) return paevad_;
  const bool stored = GetID() != 0;
  auto list = TTyypgraafikuPaevad::Create(SharedThis(), 0, QStringLiteral("AlgMinut"),
                                          stored ? QStringLiteral("Tyypgraafik") : QString());
  // Walks backwards because Remove shortens the list. An activity is recognised by having a
  // Parent; it stays reachable through the child list of that shift.
  for (int i = list->GetCount() - 1; i >= 0; --i)
    if (const IBOTyypgraafikuItem item = list->GetItem(i); item->Parent()) list->Remove(item);
  paevad_ = list;
  return paevad_;
}

// The word 0x83 has bits 0, 1 and 7 and gives "E, T, Püha eel".
QString TBOTyypgraafik::GetOptionsText(TTyypGrOptions options) {
  QStringList parts;
  for (int bit = 0; bit <= tgoSkipPyha; ++bit)
    if (options.contains(static_cast<TTyypGrOption>(bit))) parts << optionCaptions().at(bit);
  return parts.join(QStringLiteral(", "));
}

QString TBOTyypgraafik::GetPaevaText(int paev) {
  const auto items = GetPaevaItems(paev);
  if (!items) return QStringLiteral("Vaba päev");
  if (items->GetCount() == 1) return items->GetItem(0)->GetCaption();
  QStringList parts;
  for (int i = 0; i < items->GetCount(); ++i) {
    const IBOTyypgraafikuItem item = items->GetItem(i);
    parts << GetOptionsText(item->Options()) + QStringLiteral(": ") + item->GetCaption();
  }
  return parts.join(QStringLiteral("; "));
}

// Looks at the days in use and not at the cycle length: with Paevi 7 and the last shift on day 5
// the result is 5. Starting from 0 makes the first item of an empty template land on day 1 in
// NewPaevaItem.
int TBOTyypgraafik::GetViimanePaev() {
  const auto list = Paevad();
  int last = 0;
  for (int i = 0; i < list->GetCount(); ++i) last = std::max(last, list->GetItem(i)->Paev());
  return last;
}

IBOTyypgraafikuItem TBOTyypgraafik::NewPaevaItem() {
  auto item = NewBOOf<TBOTyypgraafikuItem>(*GetDataManager());
  if (!item) throw EBOError(QStringLiteral("OPF doesn't support BO class: TBOTyypgraafikuItem"));
  // Linked before the day and options are set, so those setters already report to this template:
  // making an item can mark the template changed even if the item is never added to the day list.
  item->Tyypgraafik.Raw() = std::static_pointer_cast<TBOTyypgraafik>(SharedThis());
  item->SetPaev(GetViimanePaev() + 1);
  TTyypGrOptions options = withoutSkip(Options());
  options.insert(tgoLyhendatud);
  item->SetOptions(options);
  return item;
}

// The clones do not keep the source day. Each comes from NewPaevaItem, and since none joins the
// day list meanwhile, they share one day: with the last day 5, clones of day 2 have day 6.
// SetPaevaItems gives them their final day.
IBOList<TBOTyypgraafikuItem> TBOTyypgraafik::ClonePaevaItems(int paev) {
  const auto items = GetPaevaItems(paev);
  if (!items) return nullptr;
  auto clones = std::make_shared<TBaseBOList<TBOTyypgraafikuItem>>();
  for (int i = 0; i < items->GetCount(); ++i)
    clones->Add(std::static_pointer_cast<TBOTyypgraafikuItem>(items->GetItem(i)->Clone()));
  return clones;
}

// The result is a snapshot that callers can walk while they change days or remove shifts. It is
// created at the first match, so an empty day shows as nullptr and not as a list with count 0.
IBOList<TBOTyypgraafikuItem> TBOTyypgraafik::GetPaevaItems(int paev) {
  const auto list = Paevad();
  IBOList<TBOTyypgraafikuItem> items;
  for (int i = 0; i < list->GetCount(); ++i) {
    const IBOTyypgraafikuItem item = list->GetItem(i);
    if (item->Paev() != paev) continue;
    if (!items) items = std::make_shared<TBaseBOList<TBOTyypgraafikuItem>>();
    items->Add(item);
  }
  return items;
}

// A null list clears the day. Shifts found both on the day and in the new list stay in place as
// the same objects, so they are not removed and added again.
void TBOTyypgraafik::SetPaevaItems(int paev, const IBOList<TBOTyypgraafikuItem>& items) {
  EnsureLoaded();
  CheckChangeable();
  if (Paevi() < paev) Paevi.Raw() = paev;
  const auto list = Paevad();
  if (const auto current = GetPaevaItems(paev))
    for (int i = current->GetCount() - 1; i >= 0; --i)
      if (!items || !items->Contains(current->GetItem(i))) list->RemoveChild(current->GetItem(i));
  for (int i = 0; items && i < items->GetCount(); ++i) {
    const IBOTyypgraafikuItem item = items->GetItem(i);
    // Also moves a shift that sits on another day of this template: it takes the new day, and the
    // Contains test below keeps it from being added twice.
    item->SetPaev(paev);
    if (!item->Tyypgraafik()) item->Tyypgraafik.Raw() = std::static_pointer_cast<TBOTyypgraafik>(SharedThis());
    if (!list->Contains(item)) list->AddChild(item);
  }
  // Marked in every case, because the cycle length was written through Raw() and a cleared day has
  // no item left to report the change.
  Modified();
}

// The target day must be vacated first, otherwise its own shifts and the arriving ones end up on
// one day and can no longer be told apart.
bool TBOTyypgraafik::renumber(int paev, int to) {
  const auto items = GetPaevaItems(paev);
  if (!items) return false;
  for (int i = 0; i < items->GetCount(); ++i) items->GetItem(i)->SetPaev(to);
  return true;
}

void TBOTyypgraafik::MovePaev(int from, int to) {
  if (from == 0 || to == 0) throw EBOError(QStringLiteral("Paeva number ei saa olla 0"));
  if (from == to) return;
  EnsureLoaded();
  CheckChangeable();
  bool changed = false;
  // Collected before the shifting starts, since afterwards the neighbour's shifts carry the number
  // `from` too. Moving day 2 to 5 turns days 3, 4, 5 into 2, 3, 4, and the shifts held here then
  // become day 5.
  const auto moving = GetPaevaItems(from);
  if (from < to) {
    if (Paevi() < to) {
      Paevi.Raw() = to;
      changed = true;
    }
    // Starts next to `from`, so each step fills a number the step before has vacated. renumber
    // stands left of the || because it has to run for each day; the other way round it would be
    // skipped once changed is true.
    for (int d = from + 1; d <= to; ++d) changed = renumber(d, d - 1) || changed;
  } else {
    // The mirror case: moving day 5 to 2 turns 4, 3, 2 into 5, 4, 3, in that order.
    for (int d = from - 1; d >= to; --d) changed = renumber(d, d + 1) || changed;
  }
  for (int i = 0; moving && i < moving->GetCount(); ++i) {
    moving->GetItem(i)->SetPaev(to);
    changed = true;
  }
  // The items' days and the cycle length are the template's rows: the next save writes them.
  if (changed) Modified();
}

void TBOTyypgraafik::DeletePaev(int paev) {
  if (paev == 0 || paev > Paevi()) return;
  CheckChangeable();
  const auto list = Paevad();
  // One backward pass is enough, as each item is either removed or moved down once. Deleting day 3
  // of 5 turns day 4 into 3 and day 5 into 4, and Paevi becomes 4.
  for (int i = list->GetCount() - 1; i >= 0; --i) {
    const IBOTyypgraafikuItem item = list->GetItem(i);
    if (item->Paev() == paev)
      list->RemoveChild(item);
    else if (item->Paev() > paev)
      item->SetPaev(item->Paev() - 1);
  }
  // For a positive day the check at the top ensures that Paevi is at least 1, so the subtraction
  // does not wrap.
  Paevi.Raw() = static_cast<std::uint16_t>(Paevi() - 1);
  Modified();
}

// The verdict is the count of the list passed in, so entries already there, from the base class or
// the caller, make it false as well.
bool TBOTyypgraafik::IsValid(IBOValidityInfoList& errors) {
  TBaseNamedBO::IsValid(errors);
  if (!Category())
    errors->Add(ekRequired, QStringLiteral("Kategooria peab olema määratud"), QStringLiteral("Category"));
  const TTyypGrOptions options = Options();
  if ((options.bits() & kWeekdayBits) == 0)
    errors->Add(ekRequired, QStringLiteral("Tööpäevad peavad olema määratud"), QStringLiteral("Options"));
  if (options.contains(tgoPyhadel) && options.contains(tgoSkipPyha))
    errors->Add(ekRequired, QStringLiteral("Vigased pühade seaded"), QStringLiteral("Options"));
  if (!paevad_ || paevad_->GetCount() == 0)
    errors->Add(ekRequired, QStringLiteral("Ühtegi tööpäeva ei ole defineeritud"), QStringLiteral("Paevad"));
  return errors->GetCount() == 0;
}

IBaseBO TBOTyypgraafik::Clone() { return vix::opf::TBaseNamedBO::Clone(); }

void TBOTyypgraafik::Refresh() {
  // Every item held in the day list and below it, so no child list keeps removed items that
  // a save deleted already.
  const std::function<void(TBOTyypgraafikuItem&)> refresh = [&](TBOTyypgraafikuItem& item) {
    // Goes down to the lowest activities before refreshing the item itself. A child list that was
    // never made stays unmade, so no query runs just to refresh it.
    if (const IAnyBOList children = item.HeldChildren())
      for (int i = children->GetCount() - 1; i >= 0; --i)
        refresh(*std::static_pointer_cast<TBOTyypgraafikuItem>(children->GetItem(i)));
    item.Refresh();
  };
  if (paevad_)
    for (int i = paevad_->GetCount() - 1; i >= 0; --i) refresh(*paevad_->GetItem(i));
  TBaseNamedBO::Refresh();
}

void TBOTyypgraafik::Save() {
  const IBOTyypgraafikuCategory category = Category();
  TBaseNamedBO::Save();
  // Reached only when the base save returned normally; after an exception the category keeps the
  // list it has. The category was fetched beforehand, so the base call cannot change which one is
  // told.
  if (category) category->DropItems();
}

void TBOTyypgraafik::Delete() {
  const IBOTyypgraafikuCategory category = Category();
  TBaseNamedBO::Delete();
  if (category) category->DropItems();
}

void TBOTyypgraafik::ClearData() {
  vix::opf::TBaseNamedBO::ClearData();
  options_ = {};
  paevad_.reset();
}

// -- Items ----------------------------------------------------------------------------------

const TBOClass& TBOTyypgraafikuItem::StaticClass() {
  // The loaders of Paev and Parent differ from their setters: loading writes the day straight into
  // paev_, without the change mark and the pass over the activities that SetPaev makes.
  static const TBOClass cls =
      TBOClassBuilder<TBOTyypgraafikuItem>(QStringLiteral("TBOTyypgraafikuItem"), &TBaseTooajaItemBO::StaticClass(),
                                           BOClassGUID(27))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Tyypgraafik"), BOClassGUID(26), &TBOTyypgraafikuItem::Tyypgraafik)
          .Property(TPropType::Integer, QStringLiteral("Paev"), &TBOTyypgraafikuItem::Paev,
                    bo::LoadTo(&TBOTyypgraafikuItem::paev_), &TBOTyypgraafikuItem::SetPaev)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::Integer, QStringLiteral("Flags"), &TBOTyypgraafikuItem::Flags,
                    &TBOTyypgraafikuItem::SetFlags, &TBOTyypgraafikuItem::SetFlags)
          .TypeName(QStringLiteral("Word"))
          .Reference(QStringLiteral("Parent"), BOClassGUID(27), &TBOTyypgraafikuItem::Parent,
                     &TBOTyypgraafikuItem::LoadParent, &TBOTyypgraafikuItem::SetParent)
          .Build();
  return cls;
}

// Stores the low 16 bits: 70000 becomes 4464 and -1 becomes 65535. The template is told only when
// the day differs, but the item is marked changed in both cases.
void TBOTyypgraafikuItem::SetPaev(std::int32_t value) {
  EnsureLoaded();
  CheckChangeable();
  const auto day = static_cast<std::int32_t>(static_cast<std::uint16_t>(value));
  const bool changed = day != paev_;
  paev_ = day;
  // Runs even if this item already had the day, which brings the activities back in step with it.
  // Each call goes on to the levels below.
  for (int i = 0; i < ChildCount(); ++i) GetChild(i)->SetPaev(day);
  MarkChanged();
  if (changed) tellOwner();
}

void TBOTyypgraafikuItem::SetOptions(TTyypGrOptions value) {
  EnsureLoaded();
  // Writing back the same word returns before CheckChangeable and leaves the template untold.
  if (value == options_) return;
  CheckChangeable();
  tellOwner();
  options_ = withoutSkip(value);
  MarkChanged();
}

IBOTyypgraafikuItem TBOTyypgraafikuItem::Parent() {
  return std::static_pointer_cast<TBOTyypgraafikuItem>(ParentItem());
}

IBOTyypgraafikuItem TBOTyypgraafikuItem::GetChild(int index) {
  return std::static_pointer_cast<TBOTyypgraafikuItem>(GetChildItem(index));
}

// The template holds its items through the day list, so the way back must be weak to avoid an
// ownership cycle. The result is null when no template was set or it is gone.
IBaseBO TBOTyypgraafikuItem::GetOwner() { return Tyypgraafik.Raw().lock(); }

void TBOTyypgraafikuItem::SetOwner(const IBaseBO& owner) {
  Tyypgraafik.Raw() = std::dynamic_pointer_cast<TBOTyypgraafik>(owner);
}

IAnyBOList TBOTyypgraafikuItem::CreateChildList() {
  return TChildsBOList<TBOTyypgraafikuItem>::Create(SharedThis(), 0, QStringLiteral("AlgMinut"),
                                                    GetID() != 0 ? QStringLiteral("Parent") : QString());
}

// The day goes directly into paev_, past the checks and the change mark of SetPaev. An activity
// that already has a template keeps it.
void TBOTyypgraafikuItem::AddChild(const ITooajaItem& child) {
  TBaseTooajaItemBO::AddChild(child);
  if (auto activity = std::dynamic_pointer_cast<TBOTyypgraafikuItem>(child)) {
    if (!activity->Tyypgraafik()) activity->Tyypgraafik.Raw() = Tyypgraafik.Raw();
    activity->paev_ = paev_;
  }
}

// What is copied depends on the source: a template item gives its options and activities, a
// typical-day item gives its activities while the options here stay as they are, and other items
// give just what the base class copies.
void TBOTyypgraafikuItem::AssignFrom(const ITooajaItem& source) {
  TBaseTooajaItemBO::AssignFrom(source);
  auto item = std::dynamic_pointer_cast<TBOTyypgraafikuItem>(source);
  if (item) options_ = item->Options();
  if (!item && !std::dynamic_pointer_cast<TBOTyyppaevaItem>(source)) return;
  for (int i = 0; i < source->ChildCount(); ++i) {
    auto copy = NewBOOf<TBOTyypgraafikuItem>(*GetDataManager());
    if (!copy) throw EBOError(QStringLiteral("OPF doesn't support BO class: TBOTyypgraafikuItem"));
    // Set before the recursive call, because the copies made one level deeper take their template
    // from this one.
    copy->Tyypgraafik.Raw() = Tyypgraafik.Raw();
    copy->AssignFrom(source->GetChildItem(i));
    AddChild(copy);
  }
}

// Within a template the new item starts with the default options of NewPaevaItem, which AssignFrom
// then replaces with those of this item. Without a template the copy is a bare new item.
IBaseBO TBOTyypgraafikuItem::Clone() {
  const IBOTyypgraafik owner = Tyypgraafik();
  IBOTyypgraafikuItem copy;
  if (owner) {
    copy = owner->NewPaevaItem();
  } else {
    copy = NewBOOf<TBOTyypgraafikuItem>(*GetDataManager());
    if (!copy) throw EBOError(QStringLiteral("OPF doesn't support BO class: TBOTyypgraafikuItem"));
  }
  copy->AssignFrom(std::static_pointer_cast<TBaseTooajaItemBO>(SharedThis()));
  return copy;
}

// The state test keeps values set during a load or save from marking the template changed again.
void TBOTyypgraafikuItem::tellOwner() {
  if (auto owner = Tyypgraafik.Raw().lock();
      owner && owner->GetState() != boLoading && owner->GetState() != boSaving && owner->GetState() != boDeleted)
    owner->ChildChanged();
}

void TBOTyypgraafikuItem::BeforeChange() { tellOwner(); }

void TBOTyypgraafikuItem::ClearData() {
  TBaseTooajaItemBO::ClearData();
  paev_ = 0;
  options_ = {};
}

}  // namespace qor
