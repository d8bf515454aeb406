#include "model/bogrupp.h"

#include "model/bodecl.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/validity.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOGrupp::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOGrupp>(QStringLiteral("TBOGrupp"), &TBaseRegisterBO::StaticClass(), BOClassGUID(43))
          .Declares(IID_IOwnerBO)
          .Creatable()
          .Lists()
          .Property(TPropType::Integer, QStringLiteral("OwnerID"), &TBOGrupp::OwnerID, &TBOGrupp::SetOwnerID,
                    &TBOGrupp::SetOwnerID)
          .TypeName(QStringLiteral("TBOID"))
          .Build();
  return cls;
}

IBaseBO TBOGrupp::Clone() { return bo::CopyOwnProperties(TBaseRegisterBO::Clone(), *this, StaticClass()); }

std::shared_ptr<TBOGrupp::TAlamgrupid> TBOGrupp::Items() {
  EnsureLoaded();
  if (!items_) {
    const IPersistentBO self = SharedThis();
    items_ = GetID() == 0 ? std::make_shared<TAlamgrupid>(self, 0, QStringLiteral("Name"), QString())
                          : TAlamgrupid::Create(self, 0, QStringLiteral("Name"), QStringLiteral("Grupp"));
  }
  return items_;
}

std::shared_ptr<IChildsBOList> TBOGrupp::GetChildList() { return Items(); }

std::shared_ptr<TBOAlamgrupp> TBOGrupp::FindAlamgrupp(const IBaseBO& lisa) {
  const std::shared_ptr<TAlamgrupid> list = Items();
  for (int i = 0; i < list->GetCount(); ++i)
    if (list->GetItem(i)->ContainsLisa(lisa)) return list->GetItem(i);
  return nullptr;
}

QString TBOGrupp::GetAlamgrupiNimi(const IBaseBO& lisa, const QString& def) {
  const std::shared_ptr<TBOAlamgrupp> sub = FindAlamgrupp(lisa);
  return sub ? sub->Name() : def;
}

std::shared_ptr<TBOAlamgrupp> TBOGrupp::AddAlamgrupp(const QString& name, const IAnyBOList& lisad) {
  const std::shared_ptr<TAlamgrupid> list = Items();  // a stored grouping's subgroups first
  std::shared_ptr<TBOAlamgrupp> sub;
  for (int i = 0; i < list->GetCount() && !sub; ++i)
    if (list->GetItem(i)->Name().compare(name, Qt::CaseInsensitive) == 0) sub = list->GetItem(i);
  if (!sub) {
    sub = NewBOOf<TBOAlamgrupp>(*GetDataManager());
    if (!sub) throw EOPFError(QStringLiteral("TBOGrupp.AddAlamgrupp: alamgruppi ei saa luua"));
    list->AddChild(sub);
  }
  sub->Name.Set(name);
  sub->SetItems(lisad);
  sub->Grupp.Set(std::static_pointer_cast<TBOGrupp>(SharedThis()));
  sub->MarkChanged();  // also when it was this grouping already
  Modified();
  return sub;
}

bool TBOGrupp::MoveToAlamgrupp(const IBaseBO& lisa, const QString& name) {
  const std::shared_ptr<TBOAlamgrupp> current = FindAlamgrupp(lisa);
  const std::shared_ptr<TAlamgrupid> list = Items();
  for (int i = 0; i < list->GetCount(); ++i) {
    const std::shared_ptr<TBOAlamgrupp> sub = list->GetItem(i);
    if (sub->Name() != name || sub == current) continue;
    sub->AddLisa(lisa);
    if (current) current->RemoveLisa(lisa);
    if (GetID() != 0) {
      // both subgroups in one save, also when the move empties one
      Modified();
      Save();
    }
    return true;
  }
  return false;
}

bool TBOGrupp::IsValid(IBOValidityInfoList& errors) {
  TBaseRegisterBO::IsValid(errors);
  if (!items_ && GetID() != 0) Items();  // a stored grouping has its stored subgroups
  if (!items_ || items_->GetCount() == 0)
    errors->Add(ekRequired, QStringLiteral("Vähemalt üks alamgrupp peab olema defineeritud"), QStringLiteral("Items"));
  return errors->GetCount() == 0;
}

void TBOGrupp::ClearData() {
  TBaseRegisterBO::ClearData();
  if (items_) {
    const std::shared_ptr<TAlamgrupid> held = std::move(items_);
    for (int i = 0; i < held->GetCount(); ++i) held->GetItem(i)->Refresh();
    held->Clear();
  }
}

const TBOClass& TBOAlamgrupp::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOAlamgrupp>(QStringLiteral("TBOAlamgrupp"), &TBaseRegisterBO::StaticClass(), BOClassGUID(44))
          .Declares(IID_IOwnedBO)
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Grupp"), BOClassGUID(43), &TBOAlamgrupp::Grupp)
          .Build();
  return cls;
}

IBaseBO TBOAlamgrupp::Clone() { return bo::CopyOwnProperties(TBaseRegisterBO::Clone(), *this, StaticClass()); }

IAnyBOList TBOAlamgrupp::Items() {
  EnsureLoaded();
  if (!items_) items_ = std::make_shared<TBOList>(BOClassGUID(cid::IBOToolepinguLisa));
  return items_;
}

IAnyBOList TBOAlamgrupp::ClearedItems() {
  if (!items_) items_ = std::make_shared<TBOList>(BOClassGUID(cid::IBOToolepinguLisa));
  items_->Clear();
  return items_;
}

void TBOAlamgrupp::SetItems(const IAnyBOList& lisad) {
  const IAnyBOList list = Items();
  CheckChangeable();
  list->Clear();
  if (lisad) list->AddList(lisad);
  MarkChanged();
}

bool TBOAlamgrupp::ContainsLisa(const IBaseBO& lisa) { return lisa && Items()->Contains(lisa); }

void TBOAlamgrupp::AddLisa(const IBaseBO& lisa) {
  if (!lisa || Items()->Contains(lisa)) return;
  CheckChangeable();
  items_->AddBO(lisa);
  MarkChanged();
}

void TBOAlamgrupp::RemoveLisa(const IBaseBO& lisa) {
  if (!lisa || !Items()->Contains(lisa)) return;
  CheckChangeable();
  items_->Remove(lisa);
  MarkChanged();
}

bool TBOAlamgrupp::IsValid(IBOValidityInfoList& errors) {
  TBaseRegisterBO::IsValid(errors);
  if (!Grupp()) errors->Add(ekRequired, QStringLiteral("Grupp peab olema määratud"), QStringLiteral("Grupp"));
  if (!items_ || items_->GetCount() == 0)
    errors->Add(ekRequired, QStringLiteral("Alamgrupis peab olema vähemalt üks liige"), QStringLiteral("Items"));
  return errors->GetCount() == 0;
}

void TBOAlamgrupp::ClearData() {
  TBaseRegisterBO::ClearData();
  items_.reset();
}

}  // namespace qor
