#include "shell/base/appcontext.h"

#include <QSysInfo>

#include "lib/exception.h"
#include "shell/base/msgboxquestions.h"

namespace qor {

namespace {

const TAppContext*& Installed() {
  static const TAppContext* installed = nullptr;
  return installed;
}

}  // namespace

const TAppContext& AppContext() {
  static const TAppContext empty;
  const TAppContext* installed = Installed();
  return installed ? *installed : empty;
}

TAppContextScope::TAppContextScope(const TAppContext& context) : previous_(Installed()) { Installed() = &context; }

TAppContextScope::~TAppContextScope() { Installed() = previous_; }

IAutoCompleteGraafik* GlobalAutoComplete() { return AppContext().AutoComplete.get(); }

vix::opf::IUserQuestions& WindowQuestions() {
  static TMessageBoxQuestions boxes;
  const auto& q = AppContext().Questions;
  return q ? *q : static_cast<vix::opf::IUserQuestions&>(boxes);
}

void RaiseNotInProgramYet(const QString& what) {
  throw vix::Exception(QStringLiteral("%1 ei ole veel programmi lisatud.").arg(what));
}

std::shared_ptr<vix::lib::ISetupStore> WindowsSetupStore(vix::lib::ISetupStore& userStore) {
  QString host = QSysInfo::machineHostName();
  if (host.isEmpty()) host = QStringLiteral("nemo");
  return userStore.GetSubStore(QStringLiteral("GUI.") + host);
}

}  // namespace qor
