#include "shell/main/mainwndhooks.h"

#include "lib/exception.h"

namespace qor {

void RaiseNotInProgramYet(const QString& what) {
  throw vix::Exception(QStringLiteral("%1 ei ole veel programmi lisatud.").arg(what));
}

TMainWndHooks& MainWndHooks() {
  static TMainWndHooks hooks;
  return hooks;
}

void ShowRegisterWindow(QWidget* parent, int classID) {
  if (!MainWndHooks().ShowRegisterWindow) RaiseNotInProgramYet(QStringLiteral("Registriaknad"));
  MainWndHooks().ShowRegisterWindow(parent, classID);
}

void ShowCategorisedRegisterWindow(QWidget* parent, int classID) {
  if (!MainWndHooks().ShowCategorisedRegisterWindow) RaiseNotInProgramYet(QStringLiteral("Registriaknad"));
  MainWndHooks().ShowCategorisedRegisterWindow(parent, classID);
}

void ShowNamedRegister(QWidget* parent, const QString& itemName) {
  if (!MainWndHooks().ShowNamedRegister) RaiseNotInProgramYet(QStringLiteral("Registriaknad"));
  MainWndHooks().ShowNamedRegister(parent, itemName);
}

bool ShowOptionsDialog(QWidget* parent) {
  if (!MainWndHooks().ShowOptionsDialog) RaiseNotInProgramYet(QStringLiteral("Programmi seadete dialoog"));
  return MainWndHooks().ShowOptionsDialog(parent);
}

void LaunchRemoteSupport(QWidget* parent, const QString& host, const QString& port) {
  if (!MainWndHooks().LaunchRemoteSupport) RaiseNotInProgramYet(QStringLiteral("Kaughooldus"));
  MainWndHooks().LaunchRemoteSupport(parent, host, port);
}

}  // namespace qor
