#include "model/boreport.h"

#include "model/bodecl.h"

namespace qor {

using namespace vix::opf;

const TBOClass& TBONOXReportCategory::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBONOXReportCategory>(QStringLiteral("TBONOXReportCategory"),
                                                                    &TBOReportCategory::StaticClass(), BOClassGUID(33))
                                  .Creatable()
                                  .Lists()
                                  .Build();
  return cls;
}

TGUID TBONOXReportCategory::ReportClassGUID() const { return BOClassGUID(35); }

const TBOClass& TBONOXReportItem::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBONOXReportItem>(QStringLiteral("TBONOXReportItem"),
                                                                &TBOReportItem::StaticClass(), BOClassGUID(34))
                                  .Creatable()
                                  .Lists()
                                  .Build();
  return cls;
}

IBaseBO TBONOXReportItem::Clone() {
  return bo::CopyOwnProperties(TBOReportItem::Clone(), *this, TBOReportItem::StaticClass());
}

const TBOClass& TBONOXReport::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBONOXReport>(QStringLiteral("TBONOXReport"), &TBOReport::StaticClass(), BOClassGUID(35))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Category"), BOClassGUID(33), &TBONOXReport::Category)
          .Build();
  return cls;
}

IBaseBO TBONOXReport::Clone() {
  IBaseBO copy = bo::CopyOwnProperties(TBOReport::Clone(), *this, TBOReport::StaticClass());
  return bo::CopyOwnProperties(copy, *this, StaticClass());
}

TGUID TBONOXReport::ReportSetupClassGUID() const { return BOClassGUID(36); }

const TBOClass& TBONOXReportSetup::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBONOXReportSetup>(QStringLiteral("TBONOXReportSetup"),
                                                                 &TBOReportSetup::StaticClass(), BOClassGUID(36))
                                  .Creatable()
                                  .Lists()
                                  .Build();
  return cls;
}

IBaseBO TBONOXReportSetup::Clone() {
  return bo::CopyOwnProperties(TBOReportSetup::Clone(), *this, TBOReportSetup::StaticClass());
}

}  // namespace qor
