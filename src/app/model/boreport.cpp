#include "model/boreport.h"

#include <algorithm>

#include "model/bodecl.h"
#include "opf/errors.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBaseReportingBO::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBaseReportingBO>(QStringLiteral("TBaseReportingBO"), &vix::opf::TBaseNamedBO::StaticClass(), {})
          .Build();
  return cls;
}

const TBOClass& TBOReportCategory::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOReportCategory>(QStringLiteral("TBOReportCategory"), &TBaseReportingBO::StaticClass(), {})
          .Declares(IID_IReportCategory)
          .Build();
  return cls;
}

const TBOClass& TBOReportItem::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOReportItem>(QStringLiteral("TBOReportItem"), &TBaseReportingBO::StaticClass(), {})
          .Declares(IID_IReportItem)
          .Property(TPropType::Stream, QStringLiteral("Data"), &TBOReportItem::Data)
          .Property(TPropType::Integer, QStringLiteral("Flags"), &TBOReportItem::Flags)
          .Build();
  return cls;
}

IBaseBO TBOReportItem::Clone() { return bo::CopyOwnProperties(TBaseReportingBO::Clone(), *this, StaticClass()); }

const TBOClass& TBOReport::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOReport>(QStringLiteral("TBOReport"), &TBaseReportingBO::StaticClass(), {})
          .Declares(IID_IReport)
          .Reference(QStringLiteral("Category"), BOClassGUID(33), &TBOReport::Category)
          .Property(TPropType::Stream, QStringLiteral("SetupData"), &TBOReport::SetupData)
          .Property(TPropType::Integer, QStringLiteral("BOClassID"), &TBOReport::BOClassID)
          .Build();
  return cls;
}

IBaseBO TBOReport::Clone() { return bo::CopyOwnProperties(TBaseReportingBO::Clone(), *this, StaticClass()); }

const TBOClass& TBOReportSetup::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOReportSetup>(QStringLiteral("TBOReportSetup"), &vix::opf::TBasePersistentBO::StaticClass(), {})
          .Declares(IID_IReportSetup)
          .Property(TPropType::Stream, QStringLiteral("Data"), &TBOReportSetup::Data)
          .Build();
  return cls;
}

IBaseBO TBOReportSetup::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

const TBOClass& TBONOXReportCategory::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBONOXReportCategory>(QStringLiteral("TBONOXReportCategory"),
                                                                    &TBOReportCategory::StaticClass(), BOClassGUID(33))
                                  .Creatable()
                                  .Lists()
                                  .Build();
  return cls;
}

const TBOClass& TBONOXReportItem::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBONOXReportItem>(QStringLiteral("TBONOXReportItem"),
                                                                &TBOReportItem::StaticClass(), BOClassGUID(34))
                                  .Creatable()
                                  .Lists()
                                  .Build();
  return cls;
}

const TBOClass& TBONOXReport::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBONOXReport>(QStringLiteral("TBONOXReport"), &TBOReport::StaticClass(), BOClassGUID(35))
          .Creatable()
          .Lists()
          .Build();
  return cls;
}

const TBOClass& TBONOXReportSetup::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBONOXReportSetup>(QStringLiteral("TBONOXReportSetup"),
                                                                 &TBOReportSetup::StaticClass(), BOClassGUID(36))
                                  .Creatable()
                                  .Lists()
                                  .Build();
  return cls;
}

int TBOReport::GetPartCount() {
  EnsureLoaded();
  return static_cast<int>(parts_.size());
}

std::shared_ptr<TBOReportItem> TBOReport::GetPart(int index) {
  EnsureLoaded();
  if (index < 0 || index >= static_cast<int>(parts_.size()))
    throw EBOListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return parts_[index];
}

void TBOReport::AddPart(const std::shared_ptr<TBOReportItem>& part) {
  EnsureLoaded();
  if (!part || std::find(parts_.begin(), parts_.end(), part) != parts_.end()) return;
  CheckChangeable();
  parts_.push_back(part);
  Modified();
}

void TBOReport::RemovePart(int index) {
  EnsureLoaded();
  if (index < 0 || index >= static_cast<int>(parts_.size()))
    throw EBOListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  CheckChangeable();
  parts_.erase(parts_.begin() + index);
  Modified();
}

void TBOReport::AddLoadedPart(const std::shared_ptr<TBOReportItem>& part) {
  if (part && std::find(parts_.begin(), parts_.end(), part) == parts_.end()) parts_.push_back(part);
}

void TBOReport::ClearData() {
  TBaseReportingBO::ClearData();
  parts_.clear();
}

std::shared_ptr<vix::lib::TSetupStore> TBOReportSetup::UserSetup() {
  EnsureLoaded();
  if (!store_) {
    auto store = std::make_shared<vix::lib::TSetupStore>();
    if (!Data().isEmpty()) store->LoadFromBytes(Data());
    store_ = store;
  }
  return store_;
}

QByteArray TBOReportSetup::GetDataStream() {
  EnsureLoaded();
  return store_ ? store_->SaveToBytes() : Data.Raw();
}

void TBOReportSetup::LoadDataStream(const QByteArray& data) {
  store_.reset();
  Data.Load(data);
}

void TBOReportSetup::Save() {
  EnsureLoaded();
  if (GetState() == boData) SetState(boChanged);
  vix::opf::TBasePersistentBO::Save();
}

void TBOReportSetup::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  store_.reset();
}

}  // namespace qor
