#pragma once
#include <QString>
#include <memory>

namespace vix::opf {
class IOPF;
}

// Report engines: what turns one launched report into an output file and opens it.
namespace vix::rep {

class TBOReport;
class TVIXReportManager;
struct TQueryData;

// The launch's output road, which engines use and the launch supplies: output file names,
// the files to delete when the manager goes, the user's viewers and opening a file.
class IReportOutput {
 public:
  virtual ~IReportOutput() = default;
  // The full name of the next output file with `extension` ("html", "pdf").
  virtual QString OutputFileName(const QString& extension) = 0;
  // Remembers a file for deletion when the report manager is destroyed.
  virtual void AddTempFile(const QString& fileName) = 0;
  // The user's viewer of a kind ("HTMView", "PDFView"); empty: the system's choice.
  virtual QString ViewerPath(const QString& key) = 0;
  // Opens the file with `viewerPath` (empty: the system's choice).
  virtual void OpenReportFile(const QString& fileName, const QString& viewerPath) = 0;
  // Shows a plain message to the user.
  virtual void ShowMessage(const QString& text) = 0;
};

// The base of the engines: created per launch with the manager and its data manager, run
// once. The output road is the launch's; without one, the operations that need it raise
// vix::Exception "<operation>: waits on the report launch, which sets the output road".
class TBaseReportEngine {
 public:
  TBaseReportEngine(TVIXReportManager* manager, std::shared_ptr<vix::opf::IOPF> dataManager);
  virtual ~TBaseReportEngine();
  TBaseReportEngine(const TBaseReportEngine&) = delete;
  TBaseReportEngine& operator=(const TBaseReportEngine&) = delete;

  virtual void Run(std::shared_ptr<TBOReport> report, TQueryData& queryData) = 0;
  // The qualified class name of the engine's parameter window.
  virtual QString DefaultParamWndClass() const;

  void SetOutput(IReportOutput* output) { output_ = output; }
  QString OutputFileName(const QString& extension);
  void OpenReportFile(const QString& fileName);
  void AddTempFile(const QString& fileName);

  std::shared_ptr<vix::opf::IOPF> DataManager;
  TVIXReportManager* Manager;
  std::shared_ptr<TBOReport> Report;
  QString ViewerPath;

 protected:
  IReportOutput& Output(const char* operation);

 private:
  IReportOutput* output_ = nullptr;
};

}  // namespace vix::rep
