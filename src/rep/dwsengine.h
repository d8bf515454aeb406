#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "rep/engine.h"
#include "rep/script/script.h"

// The script engine: a report whose definition says `engine=reDWS` is an HTML template with
// script islands, the item named by [report] script. Run compiles it with the units
// "VIX.Report" and the program's query unit, runs it inside the progress window and writes
// its output as the UTF-8 HTML page that the user's viewer opens.
namespace vix::rep {

class TdwsVIXQueryUnit;
class TdwsReportUnit;
class TdwsDatabaseUnit;
class TScriptDatabaseDrivers;

// Makes the program's query unit of a run over the data manager.
using TQueryUnitFactory = std::function<std::unique_ptr<TdwsVIXQueryUnit>(std::shared_ptr<vix::opf::IOPF>)>;

class TBaseDWSReportEngine : public TBaseReportEngine {
 public:
  TBaseDWSReportEngine(TVIXReportManager* manager, std::shared_ptr<vix::opf::IOPF> dataManager,
                       TQueryUnitFactory queryUnit);
  ~TBaseDWSReportEngine() override;

  // 1. the script text: the report's [report] script item; none: vix::Exception
  //    "Aruande skripti "<script>" ei leitud." and nothing written;
  // 2. "Aruandegeneraatori käivitamine"; the query unit, "VIX.Report" and "System.Data"
  //    (over Databases) made, GetItemPath added to TVIXReport;
  // 3. compile; any message: vix::Exception "Aruande käivitamine ebaõnnestus:\r\n" and the
  //    messages one per line, nothing written;
  // 4. HtmlFile := OutputFileName("html");
  // 5. run, asking the progress's cancel at least every 10 000 statements and while a
  //    query waits on the server (a cancel stops the query there), with the memory bound
  //    MemoryLimitMB; any message (but a cancel's) is shown as "Aruande koostamisel
  //    väljastatud teated:\r\n" + messages, after ReportMemoryLimitText and a line break
  //    when the bound stopped the run; every query the script left open ends with the run;
  // 6. unless cancelled: the output written to HtmlFile (UTF-8, no byte-order mark) through
  //    a new file in the same folder renamed over it, so a crash never leaves a cut page,
  //    AddTempFile, "Aruande avamine...", ViewerPath := the user's "HTMView", OpenReportFile;
  // 7. one progress step.
  void Run(std::shared_ptr<TBOReport> report, TQueryData& queryData) override;

  // Writes the data of the report's last item named `itemName` (any case) beside HtmlFile
  // and answers the name; '' and nothing written for no such item and for any name that is
  // not a plain file name in that folder (separators, "..", drives, absolute names).
  QString GetItemPath(const QString& itemName);

  // The handlers of the compiler: include and need-unit search the report's items from the
  // last to the first (a unit also by the name without its extension).
  std::optional<QByteArray> IncludeItem(const QString& name);
  std::optional<QByteArray> UnitItem(const QString& unitName);

  TQueryData* QueryData = nullptr;
  // The database drivers of "System.Data" (not owned; none: every driver is unknown).
  const TScriptDatabaseDrivers* Databases = nullptr;
  std::unique_ptr<TdwsDatabaseUnit> DatabaseUnit;
  std::unique_ptr<TdwsVIXQueryUnit> QueryUnit;
  std::unique_ptr<TdwsReportUnit> ReportUnit;
  QString HtmlFile;
  // How much the program's memory may grow during a run, in MB (RunOptions::memoryLimit).
  static constexpr int DefaultMemoryLimitMB = 512;
  int MemoryLimitMB = DefaultMemoryLimitMB;

 private:
  TQueryUnitFactory makeQueryUnit_;
};

}  // namespace vix::rep
