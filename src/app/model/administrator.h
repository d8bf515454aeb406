#pragma once

#include <QString>

#include "model/bofwd.h"

namespace qor {

class TSysBOSysUser;

// True when the user holds the administrator's role (role 1, database role QOR_ROLE_1):
// the role is read through the user object, which the system manager loads with the role
// granted to the user in the database. The name of the user plays no part.
bool IsAdministrator(TSysBOSysUser& user);

// Why the user may not be deleted: the seeded administrator's account (by its name,
// whatever role it holds) and every user holding the administrator's role give
// "Kasutajat "<name>" ei tohi kustutada!"; empty when he may be. Reads the user first.
QString UserDeleteRefusal(TSysBOSysUser& user);

}  // namespace qor
