#pragma once
#include <QString>
#include <functional>

class QWidget;

// The windows that the main window opens but other parts of the program provide. Each is a
// hook that the part sets when it is linked in (user-interface thread only); a hook that is
// not set yet raises vix::Exception with a text saying what the command waits on, so a menu
// item never does nothing in silence.
namespace qor {

struct TMainWndHooks {
  // The register window of the class (persons 1, users 24, roles 30, ...).
  std::function<void(QWidget* parent, int classID)> ShowRegisterWindow;
  // The categorised register window of the class (typical days 11, template schedules 26,
  // analytics codes 21).
  std::function<void(QWidget* parent, int classID)> ShowCategorisedRegisterWindow;
  // The registers without a class id of their own, by the main menu's item name:
  // "miregFilter", "miregNimekirjad", "miregGrSum", "miregTooliigid", "miregVahetus",
  // "miregPuudumised".
  std::function<void(QWidget* parent, const QString& itemName)> ShowNamedRegister;
  // The options dialog "Programmi seaded"; true when the user changed the options.
  std::function<bool(QWidget* parent)> ShowOptionsDialog;
  // Remote support with the system settings' host and port.
  std::function<void(QWidget* parent, const QString& host, const QString& port)> LaunchRemoteSupport;
};

// The program's hooks; tests set and reset them.
TMainWndHooks& MainWndHooks();

// The "waits on" error of a hook that is not set: "<what> ei ole veel programmi lisatud."
[[noreturn]] void RaiseNotInProgramYet(const QString& what);

// Run a hook, or raise the "waits on" error when it is not set.
void ShowRegisterWindow(QWidget* parent, int classID);
void ShowCategorisedRegisterWindow(QWidget* parent, int classID);
void ShowNamedRegister(QWidget* parent, const QString& itemName);
bool ShowOptionsDialog(QWidget* parent);
void LaunchRemoteSupport(QWidget* parent, const QString& host, const QString& port);

}  // namespace qor
