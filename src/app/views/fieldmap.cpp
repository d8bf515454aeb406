#include "views/fieldmap.h"

#include "lib/exception.h"

namespace qor {

using namespace vix::opf;

TGUID TFieldMapAttribute::GetBOGUID() const { return getClass_ ? getClass_(fieldName_) : classGUID_; }

IAnyBOList TFieldMapAttribute::GetBOList() const {
  const std::uint16_t classId = BOClassIDOfGUID(GetBOGUID());
  if (getList_) return getList_(classId);
  throw vix::Exception(QStringLiteral("TFieldMapAttribute.GetBOList(%1): the register list of class %2 is not "
                                      "available yet: give the field a list callback")
                           .arg(fieldName_)
                           .arg(classId));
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
