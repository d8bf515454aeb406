/*
 * Keeps typical days: each belongs to a category and holds shifts, activities nested under the
 * shifts, and extra pays. Both lists of a day are made on first request, and activities are taken
 * out of the shift list because they are reached through their parents. Items link weakly to their
 * day and report changes to it, except while it is loading, saving or deleted. Copying a day
 * rebuilds the shift trees and pays and points them at the new day. Saving drops the member lists
 * of the category the day was loaded with and of its present one.
 */
#include "schedule/botyyppaev.h"

#include <functional>

#include "model/bodecl.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/dm.h"
#include "opf/text.h"
#include "opf/validity.h"
#include "schedule/bolisatasu.h"
#include "schedule/tooajaitem.h"

namespace qor {

using namespace vix::opf;

namespace {

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

}  // namespace

// -- Categories ------------------------------------------------------------------------------

const TBOClass& TBOTyypaevaKategooria::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOTyypaevaKategooria>(QStringLiteral("TBOTyypaevaKategooria"),
                                                                     &TBaseCategoryBO::StaticClass(), BOClassGUID(9))
                                  .Creatable()
                                  .Lists()
                                  .Build();
  return cls;
}

// Class 11 is the one TBOTyyppaev registers below. GetTyyppaevad casts the members to that type,
// so the two have to agree.
TGUID TBOTyypaevaKategooria::GetItemClassGUID() const { return BOClassGUID(11); }

IBOList<TBOTyyppaev> TBOTyypaevaKategooria::GetTyyppaevad() { return BOListCast<TBOTyyppaev>(GetItems()); }

// -- The shift list -------------------------------------------------------------------------

void TTyyppaevaItems::RemoveChild(const IBaseBO& bo) {
  // Takes shifts and activities alike. A null object or one of another class fails the cast and
  // raises the error; an activity is sent to the list of its parent, and a shift goes through the
  // inherited removal.
  auto item = std::dynamic_pointer_cast<TBOTyyppaevaItem>(bo);
  if (!item) throw EBOListError(QStringLiteral("Object doesn't support child interface"));
  if (const IBOTyyppaevaItem parent = item->Parent()) {
    // The parent's list keeps a stored activity for deletion; the day's save walks it.
    if (auto list = parent->GetChildList()) list->RemoveChild(item);
    // The activity is not a member of this list and the inherited removal is bypassed, so the day
    // is told here.
    if (auto owner = std::dynamic_pointer_cast<TBOTyyppaev>(GetOwner())) owner->ChildChanged();
    return;
  }
  TChildsBOList::RemoveChild(bo);
}

// -- Typical days ---------------------------------------------------------------------------

const TBOClass& TBOTyyppaev::StaticClass() {
  // Tooaeg has neither loader nor setter: it is worked out from the shifts at each read. Category
  // loads through LoadCategory, which also notes the value for Save.
  static const TBOClass cls =
      TBOClassBuilder<TBOTyyppaev>(QStringLiteral("TBOTyyppaev"), &vix::opf::TBaseNamedBO::StaticClass(),
                                   BOClassGUID(11))
          .Declares(IID_IOwnerBO)
          .Creatable()
          .Lists()
          .Reference(
              QStringLiteral("Category"), BOClassGUID(9), [](TBOTyyppaev& o) { return o.Category(); },
              &TBOTyyppaev::LoadCategory, [](TBOTyyppaev& o, const IBOTyypaevaKategooria& v) { o.Category.Set(v); })
          .Property(
              TPropType::Int64, QStringLiteral("Tooaeg"),
              [](TBOTyyppaev& o) { return static_cast<std::int64_t>(o.Tooaeg()); }, nullptr, nullptr)
          .TypeName(QStringLiteral("Cardinal"))
          .Build();
  return cls;
}

// Category can be set to something else later, so the loaded value is kept apart; Save needs it to
// reach the category the day is leaving.
void TBOTyyppaev::LoadCategory(TBOTyyppaev& o, const IBOTyypaevaKategooria& v) {
  o.Category.Load(v);
  o.loadedCategory_ = v;
}

// Built as the derived list type, whose RemoveChild knows about activities, and therefore read by
// an explicit LoadChildList. It is held only after reading and sorting out have succeeded, so a
// failure leaves the next call to start over.
std::shared_ptr<TTyyppaevaItems> TBOTyyppaev::Vahetused() {
  EnsureLoaded();
  if (vahetused_) return vahetused_;
  const bool stored = GetID() != 0;
  auto list = std::make_shared<TTyyppaevaItems>(SharedThis(), 0, QStringLiteral("AlgMinut"),
                                                stored ? QStringLiteral("Tyyppaev") : QString());
  if (stored) {
    GetDataManager()->LoadChildList(*list);
    // The rows of the day hold its activities too: they hang under their shifts.
    for (int i = list->GetCount() - 1; i >= 0; --i)
      if (const IBOTyyppaevaItem item = list->GetItem(i); item->Parent()) list->Remove(item);
  }
  vahetused_ = list;
  return vahetused_;
}

// Made once and then held until ClearData. The link is named only for a stored day, as one with ID
// 0 has no rows to read.
std::shared_ptr<TTyyppaevaLisatasud> TBOTyyppaev::Lisatasud() {
  EnsureLoaded();
  if (!lisatasud_)
    lisatasud_ =
        TTyyppaevaLisatasud::Create(SharedThis(), 0, QString(), GetID() != 0 ? QStringLiteral("Tyyppaev") : QString());
  return lisatasud_;
}

// Reads the shift list of a stored day if it is not held yet. Shifts are added one by one, so time
// that two of them share counts twice; IsValid reports such an overlap.
std::uint32_t TBOTyyppaev::Tooaeg() {
  const auto shifts = Vahetused();
  std::uint32_t minutes = 0;
  for (int i = 0; i < shifts->GetCount(); ++i)
    minutes += static_cast<std::uint32_t>(shifts->GetItem(i)->WorkedMinutes());
  return minutes;
}

std::shared_ptr<IChildsBOList> TBOTyyppaev::GetChildList() { return Vahetused(); }

QString TBOTyyppaev::GetPropertyText(const QString& propName, const QString& format) {
  if (propName.compare(QStringLiteral("Tooaeg"), Qt::CaseInsensitive) != 0)
    return TBaseNamedBO::GetPropertyText(propName, format);
  const std::uint32_t minutes = Tooaeg();
  // 485 minutes give "8:05": 485 / 60 is 8 and the remainder 5 is padded to two digits. Hours do
  // not wrap at a day's end, so 1500 minutes give "25:00". The format argument has no effect on
  // this property.
  return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

bool TBOTyyppaev::IsValid(IBOValidityInfoList& errors) {
  TBaseNamedBO::IsValid(errors);
  if (!Category())
    errors->Add(ekRequired, QStringLiteral("Kategooria peab olema määratud"), QStringLiteral("Category"));
  // The list held in memory: a stored day whose shifts were never read is not loaded here.
  const int count = vahetused_ ? vahetused_->GetCount() : 0;
  if (count == 0)
    errors->Add(ekRequired, QStringLiteral("Vähemalt üks tegevus peab olema määratud"), QStringLiteral("Vahetused"));
  for (int i = 0; i < count; ++i) {
    const IBOTyyppaevaItem a = vahetused_->GetItem(i);
    // Starting at i + 1 compares each pair once and no shift with itself: three shifts give the
    // pairs 0-1, 0-2 and 1-2.
    for (int j = i + 1; j < count; ++j) {
      const IBOTyyppaevaItem b = vahetused_->GetItem(j);
      if (a->OverlapsItem(b))
        errors->Add(ekRequired,
                    QStringLiteral("Vahetused ") + quoted(a->GetCaption()) + QStringLiteral(" ja ") +
                        quoted(b->GetCaption()) + QStringLiteral(" langevad osaliselt samale ajale"),
                    QStringLiteral("Vahetused"));
    }
    // A shift judges itself by the count of the list it is given. With the shared list, a single
    // earlier error would make each later shift look invalid, so it gets its own, merged only on
    // failure.
    IBOValidityInfoList own;
    if (!a->IsValid(own)) errors->AddList(own.get());
  }
  return errors->GetCount() == 0;
}

// The base copy is extended by hand with the category, the shift trees and the pays. Reading the
// two lists loads them for a stored day, so the copy is complete even if nothing was held in
// memory.
IBaseBO TBOTyyppaev::Clone() {
  auto copy = std::static_pointer_cast<TBOTyyppaev>(TBaseNamedBO::Clone());
  copy->Category.Set(Category());
  const auto shifts = Vahetused();
  for (int i = 0; i < shifts->GetCount(); ++i) {
    auto shift = std::static_pointer_cast<TBOTyyppaevaItem>(shifts->GetItem(i)->Clone());
    // A cloned shift and its activities still point at the source day. The tree is gathered and
    // relinked before the shift joins the new day; otherwise later edits of the copy would report
    // to the old day.
    TBOList tree(BOClassGUID(10));
    shift->CollectItems(tree);
    for (const IBaseBO& item : tree.Items()) std::static_pointer_cast<TBOTyyppaevaItem>(item)->Tyyppaev.Raw() = copy;
    copy->Vahetused()->AddChild(shift);
  }
  const auto pays = Lisatasud();
  for (int i = 0; i < pays->GetCount(); ++i) {
    const IBOTyyppaevaLisatasu pay = pays->GetItem(i);
    // NewBOOf gives null when it cannot make the class, which is raised as an error instead of
    // leaving a pay out unnoticed. AssignFrom runs first and the link to the new day is set after
    // it.
    auto made = NewBOOf<TBOTyyppaevaLisatasu>(*GetDataManager());
    if (!made) throw EBOError(QStringLiteral("OPF doesn't support BO class: TBOTyyppaevaLisatasu"));
    made->AssignFrom(pay);
    made->Tyyppaev.Set(copy);
    copy->Lisatasud()->AddChild(made);
  }
  return copy;
}

void TBOTyyppaev::Refresh() {
  // Every item held below the shifts too, so no child list keeps removed items that a
  // save deleted already.
  const std::function<void(TBOTyyppaevaItem&)> refresh = [&](TBOTyyppaevaItem& item) {
    // Descends before refreshing the item itself, and passes over items whose child list was never
    // made, so no list is read just for this. std::function is needed because the lambda calls
    // itself.
    if (const IAnyBOList children = item.HeldChildren())
      for (int i = children->GetCount() - 1; i >= 0; --i)
        refresh(*std::static_pointer_cast<TBOTyyppaevaItem>(children->GetItem(i)));
    item.Refresh();
  };
  if (vahetused_)
    for (int i = vahetused_->GetCount() - 1; i >= 0; --i) refresh(*vahetused_->GetItem(i));
  TBaseNamedBO::Refresh();
}

// Accepts null, as a day that was never loaded has no loaded category and a new one may have none
// set.
void TBOTyyppaev::DropMembers(const IBOTyypaevaKategooria& category) {
  if (category) category->DropItems();
}

// A day loaded in category A and moved to B changes the members of both, so both lists are
// dropped. The two are copied to locals first, so nothing the base save does to the fields alters
// the choice. With an unchanged category the same one is told twice.
void TBOTyyppaev::Save() {
  const IBOTyypaevaKategooria current = Category();
  const IBOTyypaevaKategooria loaded = loadedCategory_;
  TBaseNamedBO::Save();
  DropMembers(loaded);
  DropMembers(current);
}

// The category is fetched while the day still has its fields, and told only when the delete has
// returned normally.
void TBOTyyppaev::Delete() {
  const IBOTyypaevaKategooria current = Category();
  TBaseNamedBO::Delete();
  DropMembers(current);
}

// The lists and the loaded category describe the row read before. If they stayed, a reloaded day
// would show old shifts and Save would address the wrong category.
void TBOTyyppaev::ClearData() {
  TBaseNamedBO::ClearData();
  Category.Reset();
  vahetused_.reset();
  lisatasud_.reset();
  loadedCategory_.reset();
}

// -- Items ----------------------------------------------------------------------------------

const TBOClass& TBOTyyppaevaItem::StaticClass() {
  // Shifts and activities are rows of the same class and both can carry Tyyppaev; a set Parent is
  // what marks an activity, and Vahetused sorts by that.
  static const TBOClass cls = TBOClassBuilder<TBOTyyppaevaItem>(QStringLiteral("TBOTyyppaevaItem"),
                                                                &TBaseTooajaItemBO::StaticClass(), BOClassGUID(10))
                                  .Creatable()
                                  .Lists()
                                  .Reference(QStringLiteral("Tyyppaev"), BOClassGUID(11), &TBOTyyppaevaItem::Tyyppaev)
                                  .Reference(QStringLiteral("Parent"), BOClassGUID(10), &TBOTyyppaevaItem::Parent,
                                             &TBOTyyppaevaItem::LoadParent, &TBOTyyppaevaItem::SetParent)
                                  .Build();
  return cls;
}

// The cast is unchecked. It relies on the parent being of this class, which SetParent and
// LoadParent are there to ensure.
IBOTyyppaevaItem TBOTyyppaevaItem::Parent() { return std::static_pointer_cast<TBOTyyppaevaItem>(ParentItem()); }

IBOTyyppaevaItem TBOTyyppaevaItem::GetChild(int index) {
  return std::static_pointer_cast<TBOTyyppaevaItem>(GetChildItem(index));
}

// Null when no day was set or the day no longer exists, because the link does not keep it alive.
IBaseBO TBOTyyppaevaItem::GetOwner() { return Tyyppaev.Raw().lock(); }

void TBOTyyppaevaItem::SetOwner(const IBaseBO& owner) {
  Tyyppaev.Raw() = std::dynamic_pointer_cast<TBOTyyppaev>(owner);
}

// Linked by Parent and not by the day, so the list reads just the activities directly below this
// item.
IAnyBOList TBOTyyppaevaItem::CreateChildList() {
  return TChildsBOList<TBOTyyppaevaItem>::Create(SharedThis(), 0, QStringLiteral("AlgMinut"),
                                                 GetID() != 0 ? QStringLiteral("Parent") : QString());
}

// Fills in a missing day only. An activity that already has one keeps it, which is why Clone sets
// the link itself after adding.
void TBOTyyppaevaItem::AddChild(const ITooajaItem& child) {
  TBaseTooajaItemBO::AddChild(child);
  if (auto activity = std::dynamic_pointer_cast<TBOTyyppaevaItem>(child); activity && !activity->Tyyppaev())
    activity->Tyyppaev.Raw() = Tyyppaev.Raw();
}

// Skipped while the day loads or saves, so values written in those phases do not mark it changed.
void TBOTyyppaevaItem::tellOwner() {
  if (auto day = Tyyppaev.Raw().lock();
      day && day->GetState() != boLoading && day->GetState() != boSaving && day->GetState() != boDeleted)
    day->ChildChanged();
}

void TBOTyyppaevaItem::BeforeChange() { tellOwner(); }

// The result reflects the whole list passed in; pass an empty one to learn about this item alone.
bool TBOTyyppaevaItem::IsValid(IBOValidityInfoList& errors) {
  TBaseTooajaItemBO::IsValid(errors);
  if (!Tyyppaev()) errors->Add(ekRequired, QStringLiteral("Tüüppäev peab olema määratud"), QStringLiteral("Tyyppaev"));
  return errors->GetCount() == 0;
}

// The copy stays linked to the source's day but is not put in its shift list; TBOTyyppaev::Clone
// relinks it for a new day. Activities are cloned recursively, so the levels below come along.
IBaseBO TBOTyyppaevaItem::Clone() {
  auto copy = std::static_pointer_cast<TBOTyyppaevaItem>(TBaseTooajaItemBO::Clone());
  copy->Tyyppaev.Raw() = Tyyppaev.Raw();
  for (int i = 0; i < ChildCount(); ++i) {
    const IBOTyyppaevaItem source = GetChild(i);
    auto child = std::static_pointer_cast<TBOTyyppaevaItem>(source->Clone());
    child->AlgMinut.Set(source->AlgMinut());  // from the parent's start again
    copy->AddChild(child);
    child->Tyyppaev.Raw() = copy->Tyyppaev.Raw();
  }
  return copy;
}

// -- Extra pays -----------------------------------------------------------------------------

const TBOClass& TBOTyyppaevaLisatasu::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOTyyppaevaLisatasu>(QStringLiteral("TBOTyyppaevaLisatasu"), &TBaseLisatasuBO::StaticClass(),
                                            BOClassGUID(38))
          .Declares(IID_IOwnedBO)
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Tyyppaev"), BOClassGUID(11), &TBOTyyppaevaLisatasu::Tyyppaev)
          .Build();
  return cls;
}

IBaseBO TBOTyyppaevaLisatasu::GetOwner() { return Tyyppaev.Raw().lock(); }

// An owner of another class fails the cast and clears the link, after which IsValid reports the
// missing day.
void TBOTyyppaevaLisatasu::SetOwner(const IBaseBO& owner) {
  Tyyppaev.Raw() = std::dynamic_pointer_cast<TBOTyyppaev>(owner);
}

bool TBOTyyppaevaLisatasu::IsValid(IBOValidityInfoList& errors) {
  TBaseLisatasuBO::IsValid(errors);
  if (!Tyyppaev()) errors->Add(ekRequired, QStringLiteral("Tüüppäev peab olema määratud"), QStringLiteral("Tyyppaev"));
  return errors->GetCount() == 0;
}

// CopyOwnProperties is given this class's own registration, whose one property is the link
// Tyyppaev. The clone is not added to the day's Lisatasud here.
IBaseBO TBOTyyppaevaLisatasu::Clone() { return bo::CopyOwnProperties(TBaseLisatasuBO::Clone(), *this, StaticClass()); }

}  // namespace qor
