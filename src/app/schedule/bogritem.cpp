#include "schedule/bogritem.h"

#include "model/bodecl.h"
#include "model/registers.h"
#include "schedule/botooleping.h"
#include "schedule/tooajaitem.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOGraafikuItem::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOGraafikuItem>(QStringLiteral("TBOGraafikuItem"),
                                                               &TBaseTooajaItemBO::StaticClass(), BOClassGUID(8))
                                  .Creatable()
                                  .Lists()
                                  .Reference(QStringLiteral("Tooleping"), BOClassGUID(2), &TBOGraafikuItem::Tooleping,
                                             bo::LoadTo(&TBOGraafikuItem::tooleping_), &TBOGraafikuItem::SetTooleping)
                                  .Property(TPropType::IntDate, QStringLiteral("Kuupaev"), &TBOGraafikuItem::Kuupaev,
                                            bo::LoadDate(&TBOGraafikuItem::kuupaev_), &TBOGraafikuItem::SetKuupaev)
                                  .Property(TPropType::Integer, QStringLiteral("Flags"), &TBOGraafikuItem::Flags,
                                            bo::LoadTo(&TBOGraafikuItem::flags_), &TBOGraafikuItem::SetFlags)
                                  .TypeName(QStringLiteral("Byte"))
                                  .Reference(QStringLiteral("Parent"), BOClassGUID(8), &TBOGraafikuItem::Parent,
                                             &TBOGraafikuItem::LoadParent, &TBOGraafikuItem::SetParent)
                                  .Build();
  return cls;
}

void TBOGraafikuItem::SetTooleping(const IBOTooleping& value) { SetBOField(tooleping_, value); }

IBaseBO TBOGraafikuItem::Clone() { return bo::CopyOwnProperties(TBaseTooajaItemBO::Clone(), *this, StaticClass()); }

std::shared_ptr<TBOGraafikuItem::TChildItems> TBOGraafikuItem::Children() {
  if (!children_) {
    children_ = TChildItems::Create(SharedThis(), 0, QStringLiteral("AlgMinut"),
                                    GetID() != 0 ? QStringLiteral("Parent") : QString());
  }
  return children_;
}

std::shared_ptr<TBOGraafikuItem::TChildItems> TBOGraafikuItem::NewChildList() {
  return TChildItems::Create(SharedThis(), 0, QStringLiteral("AlgMinut"), QString());
}

void TBOGraafikuItem::AddChild(const IBOGraafikuItem& child) {
  if (!children_) children_ = NewChildList();
  children_->AddChild(child);
  child->LoadParentItem(std::static_pointer_cast<TBOGraafikuItem>(SharedThis()));
  Modified();
}

std::shared_ptr<TBOGraafikuItem::TAnalyytika> TBOGraafikuItem::GetItemAnalyytika() {
  if (!analyytika_) analyytika_ = std::make_shared<TAnalyytika>();
  return analyytika_;
}

void TBOGraafikuItem::ClearData() {
  TBaseTooajaItemBO::ClearData();
  children_.reset();
  analyytika_.reset();
  extraData_.reset();
  tooleping_ = {};
  kuupaev_ = vix::NoDate;
  flags_ = 0;
}

IBOGraafikuItem TBOGraafikuItem::Parent() { return std::static_pointer_cast<TBOGraafikuItem>(ParentItem()); }

const TBOClass& TBOPlaneeringuItem::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOPlaneeringuItem>(QStringLiteral("TBOPlaneeringuItem"), &TBOGraafikuItem::StaticClass(),
                                          BOClassGUID(12))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Parent"), BOClassGUID(12), &TBOGraafikuItem::Parent,
                     &TBOPlaneeringuItem::LoadParent, &TBOGraafikuItem::SetParent)
          .Property(TPropType::Integer, QStringLiteral("Snapshot"), &TBOPlaneeringuItem::Snapshot,
                    &TBOPlaneeringuItem::SetSnapshot, &TBOPlaneeringuItem::SetSnapshot)
          .Build();
  return cls;
}

const TBOClass& TBOGrItemExtraData::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOGrItemExtraData>(QStringLiteral("TBOGrItemExtraData"),
                                          &vix::opf::TBasePersistentBO::StaticClass(), BOClassGUID(22))
          .Declares(BOClassGUID(22))
          .Creatable()
          .Lists()
          .Property(TPropType::Integer, QStringLiteral("BkColor"), &TBOGrItemExtraData::BkColor,
                    bo::LoadTo(&TBOGrItemExtraData::bkColor_), &TBOGrItemExtraData::SetBkColor)
          .TypeName(QStringLiteral("TColor"))
          .Property(TPropType::String, QStringLiteral("Markused"), &TBOGrItemExtraData::Markused,
                    bo::LoadStr(&TBOGrItemExtraData::markused_), &TBOGrItemExtraData::SetMarkused)
          .Build();
  return cls;
}

IBaseBO TBOGrItemExtraData::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

void TBOGrItemExtraData::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  bkColor_ = 0x1FFFFFFF;
  markused_.clear();
}

void TBOGrItemExtraData::SetMarkused(const QString& value) {
  if (GetState() == boID) EnsureLoaded();
  CheckChangeable();
  markused_ = trimText(value);
  MarkChanged();
}

const TBOClass& TBOPlaanGrItemExtraData::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOPlaanGrItemExtraData>(QStringLiteral("TBOPlaanGrItemExtraData"),
                                               &TBOGrItemExtraData::StaticClass(), BOClassGUID(52))
          .Creatable()
          .Lists()
          .Build();
  return cls;
}

}  // namespace qor
