#include "shell/main/remotesupportcmd.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "model/sysbo.h"

namespace qor {

QString DefaultRemoteSupportClientPath() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kRemoteSupportClient));
}

TProgramLauncher DesktopLauncher() {
  return [](const QString& program, const QString& folder) {
    if (QFileInfo(program).isExecutable()) return QProcess::startDetached(program, {}, folder);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(program));
  };
}

bool RemoteSupportConfigured(TBOSysSetup& setup) {
  return !setup.GetRemoteHost().isEmpty() && !setup.GetRemotePort().isEmpty();
}

void StartRemoteSupport(TBOSysSetup& setup, const QString& installationID, const QString& clientPath,
                        const TProgramLauncher& launch) {
  RunRemoteSupport(clientPath, installationID, setup.GetRemoteHost(), setup.GetRemotePort(), launch);
}

}  // namespace qor
