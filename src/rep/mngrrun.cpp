// The report manager's side of running reports: engines, parameter defaults, the reports
// menu, the catalogue look-up of the launch and the output files to delete.
#include "lib/exception.h"
#include "lib/fnc.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "opf/guid.h"
#include "rep/mngr.h"
#include "rep/param.h"
#include "rep/texts.h"

namespace vix::rep {

using namespace vix::opf;

std::unique_ptr<TBaseReportEngine> TVIXReportManager::CreateEngine(TReportEngine kind) {
  throw vix::Exception(UnsupportedEngineText(RepEnumName(kind)));
}

void TVIXReportManager::PrepareParamValues(TBOReport& report) {
  const TGUID none = BOClassGUID(-1);
  for (int i = 0; i < report.ParamCount(); ++i) {
    TReportParameter& param = report.Params(i);
    if (param.ParamType != rptBO && param.ParamType != rptBOList) continue;
    param.BOClassGUID = BOClassGUIDByName(param.Items);
    const QString text = param.Value.IsString() ? param.Value.ToString() : QString();
    if (param.ParamType == rptBO) {
      if (param.BOClassGUID == none) continue;
      const TVariant handle = HandleValue(text);
      if (handle.IsEmptyOrNull()) continue;
      IBaseBO bo;
      dataManager_->FindBO(param.BOClassGUID, handle.ToInt32(), bo);
      param.Value = bo ? TVariant(bo) : TVariant::Null();
      continue;
    }
    const QStringList elements = vix::lib::SplitCommaText(text);
    if (elements.isEmpty()) {
      param.Value = TVariant::Null();
      continue;
    }
    std::vector<TVariant> handles;
    handles.reserve(elements.size());
    for (const QString& element : elements) {
      const TVariant handle = HandleValue(element);
      handles.emplace_back(handle.IsEmptyOrNull() ? std::int32_t{0} : handle.ToInt32());
    }
    param.Value = TVariant::OfArray(varInteger, std::move(handles));
  }
}

TReportsMenu TVIXReportManager::ReportsMenuModel() {
  if (!CategoryClass || !ReportClass)
    throw vix::Exception(QStringLiteral("TVIXReportManager: the catalogue classes are not set"));
  return BuildReportsMenuModel(*dataManager_, *CategoryClass, *ReportClass, AllowedReports());
}

void TVIXReportManager::BuildReportsMenu(IReportsMenuView* view) {
  reportsMenu_ = view;
  RebuildReportsMenu();
}

void TVIXReportManager::RebuildReportsMenu() {
  if (reportsMenu_) reportsMenu_->ShowReportsMenu(ReportsMenuModel());
}

std::shared_ptr<TBOReport> TVIXReportManager::FindReport(vix::TBOID id) {
  if (!ReportClass) throw vix::Exception(QStringLiteral("TVIXReportManager: the catalogue classes are not set"));
  const TGUID guid = ReportClass->GUID();
  IFilterPtr filter = dataManager_->CreateFilterFor(guid);
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("ID"), ftoEq, TVariant(std::int32_t{id}));
  const IAnyBOList found = filter->Execute();
  if (found->GetCount() != 1) return nullptr;
  return std::dynamic_pointer_cast<TBOReport>(found->GetItem(0));
}

void TVIXReportManager::AddTempFile(const QString& fileName) {
  if (!tempFiles_.contains(fileName)) tempFiles_ << fileName;
}

}  // namespace vix::rep
