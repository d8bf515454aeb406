#pragma once
#include <QString>
#include <QStringList>

#include "lib/types.h"

namespace vix::opf {
class TFBQuery;
}

// What the server holds of a program user's database account, read in the caller's
// transaction. A program user is the database user whose name is the user row's name
// exactly as the server spells it; names are bound, never written into the text.
namespace qor {

// The server's spelling of the account of the user row `userName`: the name itself when
// the server has a user of exactly that name; else the name in upper case when the server
// has that one (an account made without quotes, which the server folded); else the name
// itself. Reads the security database's user list (the administrator sees it whole).
QString ServerUserName(vix::opf::TFBQuery& q, const QString& userName);

// The program roles (SYS_Role) granted to the database user `serverName`, spelled exactly
// (a user whose name differs only in case holds his own roles), in name order.
QStringList GrantedProgramRoles(vix::opf::TFBQuery& q, const QString& serverName);

// The name of the per-user view of class `classID` (1 persons, 2 contracts, 3 annexes) of
// the user row `user`: "U<user>_<classID>".
QString UserViewName(vix::TBOID user, int classID);

}  // namespace qor
