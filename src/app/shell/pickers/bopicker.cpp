#include "shell/pickers/bopicker.h"

#include "lib/exception.h"

namespace qor {

TPickBOFromList& PickBOFromListHook() {
  static TPickBOFromList hook;
  return hook;
}

vix::opf::IBaseBO PickBOFromList(const vix::opf::IAnyBOList& list, const QString& searchText,
                                 const vix::opf::IBaseBO& disabled, const vix::opf::IBaseBO& preselected) {
  const TPickBOFromList& hook = PickBOFromListHook();
  if (!hook) throw vix::Exception(QStringLiteral("PickBOFromList: waits on the register pickers"));
  return hook(list, searchText, disabled, preselected);
}

}  // namespace qor
