#pragma once
#include <memory>

#include "shell/base/appcontext.h"

namespace qor {

// Gives `context` the program's schedule auto-completer (TAutoCompleteGraafik) for `user`
// with `rights` over `dm`; the routines' activity step is the schedule activity dialog's
// edit of a new item (EditNewGrItem with the editor of class 8, errors shown through the
// context's questions). The main window calls it once at its creation, for a user who
// enters schedules; the context holds the object until it is reset.
void InitGlobalAutoComplete(TAppContext& context, std::shared_ptr<TDataMngrFireBirdUIB> dm,
                            std::shared_ptr<TBOSysUser> user, const TUserRights& rights);

}  // namespace qor
