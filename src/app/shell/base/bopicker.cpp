#include "shell/base/bopicker.h"

#include "lib/exception.h"
#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"

namespace qor {

vix::opf::IBaseBO PickBOFromList(const vix::opf::IAnyBOList& list, const QString& searchText,
                                 const vix::opf::IBaseBO& disabled, const vix::opf::IBaseBO& preselected) {
  const TPickBOFromList& pick = AppContext().PickBOFromList;
  if (!pick) RaiseNotInProgramYet(QStringLiteral("Valikuaken"));
  // A picker opened by a key typed into a reference edit starts with that key.
  const QString typed = TBOButtonEdit::TakeTypedSearch();
  return pick(list, searchText.isEmpty() ? typed : searchText, disabled, preselected);
}

}  // namespace qor
