#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

#include "rep/engine.h"

// The launch's output road: how output files are named, remembered for deletion, opened
// and how plain messages reach the user. What it needs of the machine (the clock, the
// environment, the temporary folder, starting a program, the desktop) comes in as
// callbacks, so tests run it without windows or a real clock.
namespace vix::rep {

class TVIXReportManager;

struct TReportOutputServices {
  // The local date and time now (wall clock).
  std::function<QDateTime()> Now;
  // The value of an environment variable by its exact name; empty when it is not set.
  std::function<QString(const QString& name)> Environment;
  // The system's temporary folder.
  std::function<QString()> TempFolder;
  // Starts `program` with `arguments`, each one argument, without a shell; false when it
  // cannot be started.
  std::function<bool(const QString& program, const QStringList& arguments)> StartProcess;
  // Asks the desktop to open the file; false when the desktop has no way to open it.
  std::function<bool(const QString& fileName)> OpenWithDesktop;
  // The user's viewer of a kind ("PDFView", "HTMView") for this computer; empty: none.
  std::function<QString(const QString& key)> Viewer;
  // Shows a plain message.
  std::function<void(const QString& text)> ShowMessage;

  // The machine's own: the system clock, the process environment, QDir::tempPath(),
  // QProcess::startDetached; the desktop, viewers and messages stay unset.
  static TReportOutputServices System();
};

// The name of the next output file with `extension`:
//  1. File := the variable "QORRepFile", Folder := "QORREPDIR" (exactly these names);
//  2. both set: Folder + "/" + File + "." + extension, used unchanged (a file there is
//     overwritten by its writer);
//  3. otherwise a unique name in Folder, or in the temporary folder when Folder is empty:
//     N := the local wall clock read as if it were UTC, in seconds since 1970-01-01 00:00,
//     rounded; up to 101 tries of N in upper-case hexadecimal with at least 8 digits + "." +
//     extension, N - 1 after a name that exists; then vix::Exception
//     "Failed to create unique filename! ("<folder>", "<extension>")".
// `temporary` (when given) tells whether the name is a unique one in the temporary folder.
QString ReportOutputFileName(const TReportOutputServices& services, const QString& extension,
                             bool* temporary = nullptr);

// The road of one launch: IReportOutput over the services and the manager.
//  - OutputFileName: ReportOutputFileName; the folder of a unique temporary name is
//    remembered;
//  - AddTempFile: hands to the manager only files in a folder where this road gave unique
//    temporary names (pages and the item files written beside them); files in the folder
//    named by "QORREPDIR" are the user's and stay;
//  - ViewerPath: the services' Viewer (empty without one);
//  - OpenReportFile: a viewer path naming an existing file starts that program with the
//    file as its one argument (a program that cannot be started is ignored); otherwise the
//    desktop opens the file, and when it cannot, ShowMessage tells so with the file's path
//    (ReportOpenFailedText; the file stays);
//  - ShowMessage: the services' (nothing without one).
class TReportOutputRoad final : public IReportOutput {
 public:
  // `manager` is not owned and must outlive the road; nullptr remembers nothing.
  TReportOutputRoad(TVIXReportManager* manager, TReportOutputServices services);

  QString OutputFileName(const QString& extension) override;
  void AddTempFile(const QString& fileName) override;
  QString ViewerPath(const QString& key) override;
  void OpenReportFile(const QString& fileName, const QString& viewerPath) override;
  void ShowMessage(const QString& text) override;

 private:
  TVIXReportManager* manager_;
  TReportOutputServices services_;
  QStringList tempFolders_;
};

}  // namespace vix::rep
