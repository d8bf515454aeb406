#pragma once
#include <QString>

#include "views/main/remotesupport.h"

namespace qor {

class TBOSysSetup;

// The program's folder + "netoph3.exe": where the remote-support client is looked for.
QString DefaultRemoteSupportClientPath();

// Starts a program through the desktop: an executable file directly, with `folder` as its
// working folder; any other file through the desktop's "open" for its kind.
TProgramLauncher DesktopLauncher();

// True when the system settings hold both a remote-support host and port (the command is
// offered only then).
bool RemoteSupportConfigured(TBOSysSetup& setup);

// The remote-support command of the main window: reads host and port from `setup`, writes
// the client's configuration beside `clientPath` and starts the client through `launch`.
// Errors (no client, a bad host or port, a file that cannot be written) throw vix::Exception;
// the main window's handler shows them.
void StartRemoteSupport(TBOSysSetup& setup, const QString& installationID,
                        const QString& clientPath = DefaultRemoteSupportClientPath(),
                        const TProgramLauncher& launch = DesktopLauncher());

}  // namespace qor
