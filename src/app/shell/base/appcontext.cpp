#include "shell/base/appcontext.h"

#include <QSysInfo>

#include "dm/dm.h"
#include "lib/exception.h"
#include "schedule/bogritem.h"
#include "shell/base/msgboxquestions.h"
#include "views/autocompletegraafik.h"
#include "views/grtooedit.h"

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

void InitGlobalAutoComplete(TAppContext& context, std::shared_ptr<TDataMngrFireBirdUIB> dm,
                            std::shared_ptr<TBOSysUser> user, const TUserRights& rights) {
  std::weak_ptr<TDataMngrFireBirdUIB> weakDm = dm;
  auto step = [weakDm](const IBOGraafikuItem& item, const IBOSisestusRutiiniToo& routineItem) {
    const auto dm = weakDm.lock();
    const TBOEditorClass* editor = EditorClassForBO(TBOGraafikuItem::StaticClass().GUID());
    if (!dm || !editor) RaiseNotInProgramYet(QStringLiteral("Graafiku tegevuse aken"));
    return EditNewGrItem(*editor, item, routineItem, TEditContext{*dm, WindowQuestions()});
  };
  context.AutoComplete = std::make_shared<TAutoCompleteGraafik>(std::move(dm), std::move(user), rights, step);
}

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
