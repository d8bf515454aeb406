#pragma once

#include "model/bofwd.h"

namespace qor {

class TSysBOSysUser;

// True when the user's UserName equals "zovArero" without regard to the case of A to Z
// (the name is read through the user object, which loads it first). What the program
// shows; the database decides the rights of rows by its administrator role.
bool IsAdministrator(TSysBOSysUser& user);

}  // namespace qor
