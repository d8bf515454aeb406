#include "shell/base/bopicker.h"

#include "lib/exception.h"
#include "shell/base/appcontext.h"

namespace qor {

vix::opf::IBaseBO PickBOFromList(const vix::opf::IAnyBOList& list, const QString& searchText,
                                 const vix::opf::IBaseBO& disabled, const vix::opf::IBaseBO& preselected) {
  const TPickBOFromList& pick = AppContext().PickBOFromList;
  if (!pick) RaiseNotInProgramYet(QStringLiteral("Valikuaken"));
  return pick(list, searchText, disabled, preselected);
}

}  // namespace qor
