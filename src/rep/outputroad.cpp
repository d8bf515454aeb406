#include "rep/outputroad.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimeZone>
#include <cmath>

#include "lib/exception.h"
#include "rep/mngr.h"
#include "rep/texts.h"

namespace vix::rep {

namespace {

constexpr int kNameTries = 101;

QString Variable(const TReportOutputServices& services, const char* name) {
  return services.Environment ? services.Environment(QString::fromLatin1(name)) : QString();
}

// Seconds since 1970-01-01 00:00 of the wall clock `local`, read as if it were UTC,
// rounded half to even.
qint64 WallClockSeconds(const QDateTime& local) {
  const qint64 ms = QDateTime(local.date(), local.time(), QTimeZone::utc()).toMSecsSinceEpoch();
  return static_cast<qint64>(std::nearbyint(static_cast<double>(ms) / 1000.0));
}

QString CleanFolder(const QString& folder) { return QDir::cleanPath(QDir(folder).absolutePath()); }

}  // namespace

TReportOutputServices TReportOutputServices::System() {
  TReportOutputServices s;
  s.Now = [] { return QDateTime::currentDateTime(); };
  s.Environment = [](const QString& name) { return qEnvironmentVariable(name.toLocal8Bit().constData()); };
  s.TempFolder = [] { return QDir::tempPath(); };
  s.StartProcess = [](const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
  };
  return s;
}

QString ReportOutputFileName(const TReportOutputServices& services, const QString& extension, bool* temporary) {
  const QString file = Variable(services, "QORRepFile");
  QString folder = Variable(services, "QORREPDIR");
  if (temporary) *temporary = false;
  if (!file.isEmpty() && !folder.isEmpty()) return QDir(folder).filePath(file + QLatin1Char('.') + extension);
  if (folder.isEmpty()) {
    folder = services.TempFolder ? services.TempFolder() : QDir::tempPath();
    if (temporary) *temporary = true;
  }
  qint64 n = WallClockSeconds(services.Now ? services.Now() : QDateTime::currentDateTime());
  const QDir dir(folder);
  for (int i = 0; i < kNameTries; ++i, --n) {
    const QString name = dir.filePath(QString::number(n, 16).toUpper().rightJustified(8, QLatin1Char('0')) +
                                      QLatin1Char('.') + extension);
    if (!QFileInfo::exists(name)) return name;
  }
  throw vix::Exception(UniqueFileNameFailedText(folder, extension));
}

TReportOutputRoad::TReportOutputRoad(TVIXReportManager* manager, TReportOutputServices services)
    : manager_(manager), services_(std::move(services)) {}

QString TReportOutputRoad::OutputFileName(const QString& extension) {
  bool temporary = false;
  const QString name = ReportOutputFileName(services_, extension, &temporary);
  if (temporary) {
    const QString folder = CleanFolder(QFileInfo(name).path());
    if (!tempFolders_.contains(folder)) tempFolders_ << folder;
  }
  return name;
}

void TReportOutputRoad::AddTempFile(const QString& fileName) {
  if (manager_ && tempFolders_.contains(CleanFolder(QFileInfo(fileName).path()))) manager_->AddTempFile(fileName);
}

QString TReportOutputRoad::ViewerPath(const QString& key) {
  return services_.Viewer ? services_.Viewer(key) : QString();
}

void TReportOutputRoad::OpenReportFile(const QString& fileName, const QString& viewerPath) {
  if (!viewerPath.isEmpty() && QFileInfo(viewerPath).isFile()) {
    if (services_.StartProcess) services_.StartProcess(viewerPath, {fileName});
    return;
  }
  if (services_.OpenWithDesktop && !services_.OpenWithDesktop(fileName)) ShowMessage(ReportOpenFailedText(fileName));
}

void TReportOutputRoad::ShowMessage(const QString& text) {
  if (services_.ShowMessage) services_.ShowMessage(text);
}

}  // namespace vix::rep
