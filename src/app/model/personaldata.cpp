/*
 * Turns the set of employee fields a role shows into the names of the properties to withhold. The
 * two wrappers each resolve one step, connected user to program user and user to role, and both
 * end in the overload that tests the set. A step that resolves to nothing gives an empty list, so
 * nothing is hidden.
 */
#include "model/personaldata.h"

#include "model/administrator.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "opf/dm.h"

namespace qor {

QStringList HiddenPersonalData(int classID, TToolepinguAndmevaljad shown) {
  QStringList hidden;
  const auto hides = [&](TToolepinguAndmevali field) { return !shown.contains(field); };
  if (classID == cid::IBOIsik) {
    // coltNimi covers both names: a set with just coltEesnimi hides Perenimi, while a set with
    // coltNimi hides neither.
    if (hides(coltNimi) && hides(coltEesnimi)) hidden << QStringLiteral("Eesnimi");
    if (hides(coltNimi) && hides(coltPerenimi)) hidden << QStringLiteral("Perenimi");
    if (hides(coltIsikukood)) hidden << QStringLiteral("Isikukood");
    if (hides(coltIsikExtID)) hidden << QStringLiteral("Kood");
  } else if (classID == cid::IBOTooleping) {
    if (hides(coltUksekood)) hidden << QStringLiteral("Uksekood");
  }
  return hidden;
}

QStringList HiddenPersonalData(int classID, TSysBOSysUser& user) {
  const auto role = std::dynamic_pointer_cast<TBOSysUserRole>(user.Role());
  if (!role || IsAdministrator(user)) return {};
  return HiddenPersonalData(classID, role->TootajaValjad());
}

QStringList HiddenFromConnectedUser(int classID, vix::opf::IOPF& dm) {
  const auto user = std::dynamic_pointer_cast<TSysBOSysUser>(dm.GetCurrentUser());
  return user ? HiddenPersonalData(classID, *user) : QStringList();
}

}  // namespace qor
