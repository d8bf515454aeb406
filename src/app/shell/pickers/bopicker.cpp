#include "shell/pickers/bopicker.h"

#include "lib/exception.h"
#include "shell/base/appcontext.h"

namespace qor {

vix::opf::IBaseBO PickBOFromList(const vix::opf::IAnyBOList& list, const QString& searchText,
                                 const vix::opf::IBaseBO& disabled, const vix::opf::IBaseBO& preselected) {
  const TPickBOFromList& pick = AppContext().PickBOFromList;
  if (!pick) throw vix::Exception(QStringLiteral("PickBOFromList: waits on the register pickers"));
  return pick(list, searchText, disabled, preselected);
}

}  // namespace qor
