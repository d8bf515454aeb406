/*
 * Compiles a report's script template, runs it and leaves the output as an HTML page for the
 * viewer. Run sets what the other methods read: Report before the compiler calls back into
 * IncludeItem and UnitItem, and HtmlFile before the script can call GetItemPath. The script units
 * are made anew by each run and stay as members afterwards. A missing script or a compile message
 * throws, while messages from the run itself are shown and the page is still written and opened,
 * unless the user cancelled.
 */
#include "rep/dwsengine.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "lib/exception.h"
#include "lib/intdate.h"
#include "lib/savefile.h"
#include "opf/progress.h"
#include "rep/dwsdatabase.h"
#include "rep/dwsquery.h"
#include "rep/dwsreport.h"
#include "rep/querydata.h"
#include "rep/reportbo.h"
#include "rep/texts.h"

namespace vix::rep {

namespace {

// The messages one per line, the lines ended by CR LF and the last by nothing.
QString MessageLines(const QList<vix::script::Message>& messages) {
  QStringList lines;
  for (const auto& m : messages) lines << m.toString();
  return lines.join(QStringLiteral("\r\n"));
}

// Writes `data` as the file `path` whole or not at all (vix::lib::TSaveFile: an existing
// page is replaced only by a complete one).
void WriteFileWhole(const QString& path, const QByteArray& data) {
  if (const QString error = vix::lib::SaveFileBytes(path, data); !error.isEmpty())
    throw vix::Exception(QStringLiteral("Cannot write file \"%1\": %2").arg(path, error));
}

// A name that can only name a file directly inside a folder.
bool IsPlainFileName(const QString& name) {
  // "." and ".." would pass the character test below, yet they name folders.
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  for (QChar ch : name)
    if (ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch == QLatin1Char(':') || ch.unicode() == 0) return false;
  return true;
}

}  // namespace

TBaseDWSReportEngine::TBaseDWSReportEngine(TVIXReportManager* manager, std::shared_ptr<vix::opf::IOPF> dataManager,
                                           TQueryUnitFactory queryUnit)
    : TBaseReportEngine(manager, std::move(dataManager)), makeQueryUnit_(std::move(queryUnit)) {}

// Defined here because the header only forward-declares the unit classes, and the unique_ptr
// members need the complete types to delete them.
TBaseDWSReportEngine::~TBaseDWSReportEngine() = default;

void TBaseDWSReportEngine::Run(std::shared_ptr<TBOReport> report, TQueryData& queryData) {
  // Borrowed from the caller: this pointer and the one given to ReportUnit still refer to the
  // caller's object after Run returns.
  QueryData = &queryData;
  Report = std::move(report);
  vix::opf::IProgressIndicator* progress = queryData.Progress;
  const std::optional<QByteArray> source = Report->ReportSrc();
  if (!source)
    throw vix::Exception(QStringLiteral("Aruande skripti \"%1\" ei leitud.")
                             .arg(Report->ReadSetupString(QStringLiteral("report"), QStringLiteral("script"))));

  if (progress) progress->SetText(QStringLiteral("Aruandegeneraatori käivitamine"));
  // The previous run's report unit refers to the previous query unit, so it must go before
  // QueryUnit is replaced below.
  ReportUnit.reset();
  // Static because DatabaseUnit keeps a reference to its drivers and lives on as a member after
  // Run returns.
  static const TScriptDatabaseDrivers noDrivers;
  DatabaseUnit = std::make_unique<TdwsDatabaseUnit>(Databases ? *Databases : noDrivers);
  QueryUnit = makeQueryUnit_(DataManager);
  ReportUnit = std::make_unique<TdwsReportUnit>(Report, *QueryUnit, &queryData);
  // Added before the compile, so that the script's calls of GetItemPath resolve.
  ReportUnit->ReportClass().method(
      QStringLiteral("GetItemPath"), {{QStringLiteral("ItemName"), QStringLiteral("String")}}, QStringLiteral("String"),
      [this](vix::script::HostCall& c) { return vix::script::Value::Str(GetItemPath(c.arg(0).str())); });

  vix::script::CompileOptions options;
  options.include = [this](const QString& name) { return IncludeItem(name); };
  options.needUnit = [this](const QString& name) { return UnitItem(name); };
  options.resource = [](const QString&) {};
  options.units = {QueryUnit->Unit(), ReportUnit->Unit(), DatabaseUnit->Unit()};
  const QString script = Report->ReadSetupString(QStringLiteral("report"), QStringLiteral("script"));
  const auto compiled = vix::script::Compile({script, *source, vix::script::SourceKind::Template}, options);
  if (!compiled.ok())
    throw vix::Exception(QStringLiteral("Aruande käivitamine ebaõnnestus:\r\n") + MessageLines(compiled.messages));

  HtmlFile = OutputFileName(QStringLiteral("html"));

  vix::script::OutputBuffer out;
  vix::script::RunOptions run;
  // Without a progress window run.cancel stays empty and the database unit gets no cancel test
  // either. SetCancel must come before the run, as it holds only for data bases created after it.
  if (progress) run.cancel = [progress] { return progress->IsCancelled(); };
  // A query the server is working on stops at a cancel too, not only between statements.
  DatabaseUnit->SetCancel(run.cancel);
  // Megabytes to bytes: 512 gives 536870912. A bound of 0 or less counts as 1 MB, and widening
  // before the shift keeps bounds of 2048 MB and more from overflowing an int.
  run.memoryLimit = static_cast<std::uint64_t>(std::max(MemoryLimitMB, 1)) << 20;
  run.clock = [] {
    const QDateTime now = QDateTime::currentDateTime();
    const QTime t = now.time();
    return vix::lib::EncodeDateTime(vix::lib::FromQDate(now.date()), t.hour(), t.minute(), t.second(), t.msec());
  };
  const auto result = vix::script::Run(*compiled.program, out, run);
  // Comes before the messages and the viewer, so that transactions the script left open do not
  // last while the user reads.
  DatabaseUnit->CloseAll();
  // Asked once, so that the message and the page follow the same answer. A cancel that arrives
  // just after the script has finished still drops the page.
  const bool cancelled = progress && progress->IsCancelled();
  if (!result.ok() && !cancelled)
    Output("Run").ShowMessage(
        (result.memoryLimitExceeded ? ReportMemoryLimitText(MemoryLimitMB) + QStringLiteral("\r\n") : QString()) +
        QStringLiteral("Aruande koostamisel väljastatud teated:\r\n") + MessageLines(result.messages));

  if (!cancelled) {
    // Throws on failure, so only a page that was really written is registered as temporary and
    // opened.
    WriteFileWhole(HtmlFile, out.bytes());
    AddTempFile(HtmlFile);
    if (progress) progress->SetText(QStringLiteral("Aruande avamine..."));
    ViewerPath = Output("Run").ViewerPath(QStringLiteral("HTMView"));
    OpenReportFile(HtmlFile);
  }
  if (progress) progress->Step();
}

QString TBaseDWSReportEngine::GetItemPath(const QString& itemName) {
  // HtmlFile is empty until a first run has passed the compile; before that there is no folder to
  // write to.
  if (!IsPlainFileName(itemName) || HtmlFile.isEmpty()) return {};
  const QDir folder = QFileInfo(HtmlFile).absoluteDir();
  const QString path = folder.absoluteFilePath(itemName);
  if (QFileInfo(path).absoluteDir() != folder) return {};
  // Searched from the end, so of two items named "logo.png" and "Logo.PNG" the later one wins.
  for (int k = Report->ItemCount() - 1; k >= 0; --k) {
    const auto item = Report->ItemAt(k);
    if (item->Name().compare(itemName, Qt::CaseInsensitive) != 0) continue;
    QFile file(path);
    const QByteArray data = item->Data();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
      throw vix::Exception(QStringLiteral("Cannot write file \"%1\": %2").arg(path, file.errorString()));
    file.close();
    AddTempFile(path);
    // The page lies in the same folder, so the bare name works in it as a relative link.
    return itemName;
  }
  return {};
}

std::optional<QByteArray> TBaseDWSReportEngine::IncludeItem(const QString& name) {
  for (int k = Report->ItemCount() - 1; k >= 0; --k) {
    const auto item = Report->ItemAt(k);
    if (item->Name().compare(name, Qt::CaseInsensitive) == 0) return item->Data();
  }
  // Tells "no such item" apart from an item whose data is empty, which is found and answered as an
  // empty array.
  return std::nullopt;
}

std::optional<QByteArray> TBaseDWSReportEngine::UnitItem(const QString& unitName) {
  for (int k = Report->ItemCount() - 1; k >= 0; --k) {
    const auto item = Report->ItemAt(k);
    const QString name = item->Name();
    // Only the last extension is cut: "My.Unit.pas" answers to "My.Unit" but not to "My".
    // Requiring dot > 0 keeps a name like ".pas" from matching an empty unit name.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (name.compare(unitName, Qt::CaseInsensitive) == 0 ||
        (dot > 0 && name.left(dot).compare(unitName, Qt::CaseInsensitive) == 0))
      return item->Data();
  }
  return std::nullopt;
}

}  // namespace vix::rep
