/*
 * Recognises administrators by the ID of their role, and refuses deletion when either the user
 * name or that role marks the account as protected.
 */
#include "model/administrator.h"

#include "model/ids.h"
#include "model/sysbo.h"

namespace qor {

bool IsAdministrator(TSysBOSysUser& user) {
  const auto role = user.Role();
  return role && role->GetID() == AdministratorRoleId;
}

QString UserDeleteRefusal(TSysBOSysUser& user) {
  const QString name = user.UserName();
  if (name != QString::fromUtf16(AdministratorUserName) && !IsAdministrator(user)) return {};
  return QStringLiteral("Kasutajat \"%1\" ei tohi kustutada!").arg(name);
}

}  // namespace qor
