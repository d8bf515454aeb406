#include "model/boreport.h"

#include "model/bodecl.h"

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
          .Property(TPropType::Stream, QStringLiteral("Data"), &TBOReportItem::Data, bo::LoadTo(&TBOReportItem::data_),
                    &TBOReportItem::SetData)
          .Property(TPropType::Integer, QStringLiteral("Flags"), &TBOReportItem::Flags,
                    bo::LoadTo(&TBOReportItem::flags_), &TBOReportItem::SetFlags)
          .Build();
  return cls;
}

IBaseBO TBOReportItem::Clone() { return bo::CopyOwnProperties(TBaseReportingBO::Clone(), *this, StaticClass()); }

void TBOReportItem::ClearData() {
  TBaseReportingBO::ClearData();
  data_.clear();
  flags_ = 0;
}

const TBOClass& TBOReport::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOReport>(QStringLiteral("TBOReport"), &TBaseReportingBO::StaticClass(), {})
          .Declares(IID_IReport)
          .Reference(QStringLiteral("Category"), BOClassGUID(33), &TBOReport::Category,
                     bo::LoadTo(&TBOReport::category_), &TBOReport::SetCategory)
          .Property(TPropType::Stream, QStringLiteral("SetupData"), &TBOReport::SetupData,
                    bo::LoadTo(&TBOReport::setupData_), &TBOReport::SetSetupData)
          .Property(TPropType::Integer, QStringLiteral("BOClassID"), &TBOReport::BOClassID,
                    bo::LoadTo(&TBOReport::bOClassID_), &TBOReport::SetBOClassID)
          .Build();
  return cls;
}

void TBOReport::SetCategory(const IReportCategory& value) { SetBOField(category_, value); }

IBaseBO TBOReport::Clone() { return bo::CopyOwnProperties(TBaseReportingBO::Clone(), *this, StaticClass()); }

void TBOReport::ClearData() {
  TBaseReportingBO::ClearData();
  category_ = {};
  setupData_.clear();
  bOClassID_ = 65535;
}

const TBOClass& TBOReportSetup::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOReportSetup>(QStringLiteral("TBOReportSetup"), &vix::opf::TBasePersistentBO::StaticClass(), {})
          .Declares(IID_IReportSetup)
          .Property(TPropType::Stream, QStringLiteral("Data"), &TBOReportSetup::Data,
                    bo::LoadTo(&TBOReportSetup::data_), &TBOReportSetup::SetData)
          .Build();
  return cls;
}

IBaseBO TBOReportSetup::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

void TBOReportSetup::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  data_.clear();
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

}  // namespace qor
