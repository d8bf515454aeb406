#include "shell/base/environment.h"

#include <QSysInfo>

#include "shell/base/msgboxquestions.h"

namespace qor {

TWindowEnvironment& WindowEnvironment() {
  static TWindowEnvironment env;
  return env;
}

vix::opf::IUserQuestions& WindowQuestions() {
  static TMessageBoxQuestions boxes;
  auto& q = WindowEnvironment().Questions;
  return q ? *q : static_cast<vix::opf::IUserQuestions&>(boxes);
}

std::shared_ptr<vix::lib::ISetupStore> WindowsSetupStore(vix::lib::ISetupStore& userStore) {
  QString host = QSysInfo::machineHostName();
  if (host.isEmpty()) host = QStringLiteral("nemo");
  return userStore.GetSubStore(QStringLiteral("GUI.") + host);
}

}  // namespace qor
