#include "reports/noxreportmanager.h"

#include "model/boreport.h"
#include "opf/guid.h"
#include "reports/reportnames.h"

namespace qor {

TVIXNOXReportManager::TVIXNOXReportManager(std::shared_ptr<vix::opf::IOPF> dataManager)
    : TVIXReportManager(std::move(dataManager)) {
  SetBOClasses();
}

void TVIXNOXReportManager::SetBOClasses() {
  CategoryClass = &TBONOXReportCategory::StaticClass();
  ReportClass = &TBONOXReport::StaticClass();
  ItemClass = &TBONOXReportItem::StaticClass();
}

vix::opf::TGUID TVIXNOXReportManager::BOClassGUIDByName(const QString& name) {
  return vix::opf::BOClassGUID(BOKindClassID(name).value_or(-1));
}

vix::opf::TVariant TVIXNOXReportManager::HandleValue(const QString& name) {
  if (const std::optional<int> id = CalcHandleID(name)) return vix::opf::TVariant(std::int32_t{*id});
  if (const std::optional<int> id = BOKindClassID(name)) return vix::opf::TVariant(std::int32_t{*id});
  return vix::opf::TVariant::Null();
}

}  // namespace qor
