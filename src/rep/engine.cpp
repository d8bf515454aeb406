#include "rep/engine.h"

#include "lib/exception.h"

namespace vix::rep {

TBaseReportEngine::TBaseReportEngine(TVIXReportManager* manager, std::shared_ptr<vix::opf::IOPF> dataManager)
    : DataManager(std::move(dataManager)), Manager(manager) {}

TBaseReportEngine::~TBaseReportEngine() = default;

QString TBaseReportEngine::DefaultParamWndClass() const {
  return QStringLiteral("FDlgRepParamsGeneric.TFDlgRepParamsGenericWnd");
}

IReportOutput& TBaseReportEngine::Output(const char* operation) {
  if (!output_)
    throw vix::Exception(QStringLiteral("TBaseReportEngine.%1: waits on the report launch, which sets the output road")
                             .arg(QLatin1String(operation)));
  return *output_;
}

QString TBaseReportEngine::OutputFileName(const QString& extension) {
  return Output("OutputFileName").OutputFileName(extension);
}

void TBaseReportEngine::OpenReportFile(const QString& fileName) {
  Output("OpenReportFile").OpenReportFile(fileName, ViewerPath);
}

void TBaseReportEngine::AddTempFile(const QString& fileName) { Output("AddTempFile").AddTempFile(fileName); }

}  // namespace vix::rep
