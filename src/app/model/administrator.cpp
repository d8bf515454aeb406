#include "model/administrator.h"

#include "model/ids.h"
#include "model/sysbo.h"

namespace qor {

bool IsAdministrator(TSysBOSysUser& user) {
  const auto role = user.Role();
  return role && role->GetID() == AdministratorRoleId;
}

}  // namespace qor
