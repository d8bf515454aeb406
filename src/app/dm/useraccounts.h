#pragma once
#include <QString>
#include <QStringList>

#include "lib/types.h"

namespace vix {
class Exception;
namespace fb {
class Attachment;
}
namespace opf {
class TFBQuery;
}
}  // namespace vix

// What the server holds of a program user's database account, read in the caller's
// transaction. A program user is the database user whose name is the user row's name
// exactly as the server spells it; names are bound, never written into the text.
namespace qor {

// The server's spelling of the account of the user row `userName`: the name itself when
// the server has a user of exactly that name; else the name in upper case when the server
// has that one (an account made without quotes, which the server folded); else the name
// itself. Reads the security database's user list (the administrator sees it whole).
QString ServerUserName(vix::opf::TFBQuery& q, const QString& userName);

// Whether this login may manage the server's accounts (CREATE, ALTER and DROP USER): SYSDBA,
// or a login with the role RDB$ADMIN whose own account the server made an administrator of
// its users (GRANT ADMIN ROLE, docs/database.md's step 4). A select-list expression of 1 or
// 0 (it reads the login's own row of SEC$USERS), to be read with what a query asks anyway.
inline constexpr char16_t kMayManageAccountsSql[] =
    u"IIF(CURRENT_USER = 'SYSDBA' OR (CURRENT_ROLE = 'RDB$ADMIN' AND EXISTS(SELECT 1 FROM SEC$USERS WHERE "
    u"SEC$USER_NAME = CURRENT_USER AND SEC$ADMIN)), 1, 0)";

// ServerUserName and, read with it in the same statement, whether this login may manage the
// server's accounts (kMayManageAccountsSql).
struct TServerAccount {
  QString name;
  bool mayManage = false;
};
TServerAccount ServerAccount(vix::opf::TFBQuery& q, const QString& userName);

// The same for a database the embedded engine opened (no server), which reads no security
// database (the machine's belongs to its server): the name itself when it holds a program
// role; else the name in upper case when that holds one (the engine takes a login name
// that is a plain identifier in upper case); else the name itself.
QString EmbeddedUserName(vix::opf::TFBQuery& q, const QString& userName);

// Whether the attachment `db` opened its database with the embedded engine (no server: the
// user name alone logs in and there are no accounts to manage).
bool IsEmbedded(vix::fb::Attachment& db);

// What a save or delete of a program user needs of the server's accounts.
enum class TAccountChange {
  Add,       // CREATE USER: a new user
  Password,  // ALTER USER: another password
  Remove,    // DROP USER: a deleted user
};
// Why the change cannot be made on a database the embedded engine opened, in the user's
// words, ending "Midagi ei salvestatud." ("... ei kustutatud." for Remove, which the
// embedded engine never asks: it deletes no account); no statement, no password.
QString EmbeddedAccountRefusal(TAccountChange change, const QString& userName);
// Why the change cannot be made by this login: it has no right to manage the server's
// accounts. The words say who has it (an administrator given it as docs/database.md's step
// 4 does, logged in with the role RDB$ADMIN) and that nothing was saved (deleted).
QString NoAccountRightRefusal(TAccountChange change, const QString& userName);
// Whether `e` is the server's refusal of an account statement for want of the right to
// manage accounts (a user-management error with "no permission"): what the statement or
// the commit raises when a login kMayManageAccountsSql let through was refused after all.
bool IsNoAccountRight(const vix::Exception& e);
// Whether `e` is a refusal of the server's user management, as a statement or a commit may
// raise it: an error of the user-management facility (gsec: "add record error" for a user
// who exists, "record not found for user" ...) or one of the security database's general
// errors (a name or password too long or missing, a user found twice or not at all, a
// record that could not be added, changed or deleted).
bool IsUserManagementRefusal(const vix::Exception& e);

// The program roles (SYS_Role) granted to the database user `serverName`, spelled exactly
// (a user whose name differs only in case holds his own roles), in name order.
QStringList GrantedProgramRoles(vix::opf::TFBQuery& q, const QString& serverName);

// The name of the per-user view of class `classID` (1 persons, 2 contracts, 3 annexes) of
// the user row `user`: "U<user>_<classID>".
QString UserViewName(vix::TBOID user, int classID);

}  // namespace qor
