/*
 * The class GUID is settled first and turned into a class id, and that id decides both the list
 * offered and the object barred, whether a dialog callback or the register list answers.
 */
#include "views/base/fieldmap.h"

#include "opf/persistentbo.h"
#include "views/base/registertables.h"

namespace qor {

using namespace vix::opf;

TGUID TFieldMapAttribute::GetBOGUID() const { return getClass_ ? getClass_(fieldName_) : classGUID_; }

IAnyBOList TFieldMapAttribute::GetBOList(IOPF& dm) const {
  const std::uint16_t classId = BOClassIDOfGUID(GetBOGUID());
  if (getList_) return getList_(classId);
  const auto user = std::dynamic_pointer_cast<TBasePersistentBO>(dm.GetCurrentUser());
  // Without a persistent current user the register list is asked for with user id 0.
  return RegisterListOfClass(dm, classId, user ? user->GetID() : 0);
}

IBaseBO TFieldMapAttribute::GetDisabledBO() const {
  return getDisabled_ ? getDisabled_(BOClassIDOfGUID(GetBOGUID())) : nullptr;
}

const TFieldMapAttribute* TFieldMap::Find(const QObject* edit) const {
  for (const auto& [e, a] : items_)
    if (e == edit) return &a;
  return nullptr;
}

}  // namespace qor
