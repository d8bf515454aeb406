/*
 * Keeps one import runner for the whole process and turns the outcome of a command-mode run, a
 * missing file or an exception included, into an exit code.
 */
#include "start/commandmode.h"

#include <QFileInfo>
#include <exception>

#include "lib/exception.h"
#include "lib/stopsignals.h"

namespace qor {

namespace {

// A function-local static is built on first use, so a runner can be installed even during static
// initialization; until then it is empty.
TImportSetupFileRunner& installedRunner() {
  static TImportSetupFileRunner runner;
  return runner;
}

}  // namespace

QString ProgramStoppedText(int signal) {
  return QStringLiteral("Programm suleti signaali %1 tõttu.").arg(vix::lib::StopSignalName(signal));
}

QString ImportStoppedText(int signal) {
  return QStringLiteral("Import katkestati signaali %1 tõttu; andmebaasi ei salvestatud midagi.")
      .arg(vix::lib::StopSignalName(signal));
}

void InstallImportSetupFileRunner(TImportSetupFileRunner runner) { installedRunner() = std::move(runner); }

int RunImportSetupFile(const QString& setupFile, const std::shared_ptr<TDataMngrFireBirdUIB>& dm,
                       const TCommandLog& log) {
  if (!installedRunner())
    throw vix::Exception(
        QStringLiteral("Seadistusfaili import ei ole veel programmi lisatud (\"%1\").").arg(setupFile));
  return installedRunner()(setupFile, dm, log);
}

int RunCommandFile(const QString& fileName, const std::shared_ptr<TDataMngrFireBirdUIB>& dm, const TCommandLog& log) {
  // isFile is false for a directory too, so a folder's path also ends with ExitNoSetupFile.
  if (!QFileInfo(fileName).isFile()) {
    if (log) log(QStringLiteral("Faili \"%1\" ei ole").arg(fileName));
    return ExitNoSetupFile;
  }
  try {
    return RunImportSetupFile(fileName, dm, log);
  } catch (const vix::Exception& e) {
    if (log) log(e.message());
  } catch (const std::exception& e) {
    if (log) log(QString::fromLocal8Bit(e.what()));
  }
  // Reached only from the two handlers, as a run that returns has already left with its own code.
  return ExitImportFailed;
}

}  // namespace qor
