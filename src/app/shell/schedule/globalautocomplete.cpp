#include "shell/schedule/globalautocomplete.h"

#include "dm/dm.h"
#include "schedule/bogritem.h"
#include "views/schedule/autocompletegraafik.h"
#include "views/schedule/grtooedit.h"

namespace qor {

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

}  // namespace qor
