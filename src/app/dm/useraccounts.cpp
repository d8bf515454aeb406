#include "dm/useraccounts.h"

#include "fb/statement.h"
#include "opf/firebird/fbquery.h"

namespace qor {

QString ServerUserName(vix::opf::TFBQuery& q, const QString& userName) {
  const QString name = userName.trimmed();
  vix::fb::Statement& st = q.Prepare(QStringLiteral(
      "SELECT TRIM(SEC$USER_NAME) FROM SEC$USERS WHERE SEC$USER_NAME IN(CAST(:Exact AS VARCHAR(63)), CAST(:Folded "
      "AS VARCHAR(63)))"));
  st.setText(u"Exact", name);
  st.setText(u"Folded", name.toUpper());
  bool folded = false;
  while (st.fetch()) {
    const QString found = st.asText(0);
    if (found == name) return name;
    folded = folded || found == name.toUpper();
  }
  return folded ? name.toUpper() : name;
}

QStringList GrantedProgramRoles(vix::opf::TFBQuery& q, const QString& serverName) {
  vix::fb::Statement& st = q.Prepare(QStringLiteral(
      "SELECT DISTINCT TRIM(UP.RDB$RELATION_NAME) FROM RDB$USER_PRIVILEGES UP JOIN SYS_Role SR "
      "ON(SR.SysName = UP.RDB$RELATION_NAME)\r\n"
      "WHERE(UP.RDB$USER = CAST(:UserName AS VARCHAR(63)))AND(UP.RDB$USER_TYPE = 8)AND(UP.RDB$PRIVILEGE = 'M')\r\n"
      "ORDER BY 1"));
  st.setText(u"UserName", serverName);
  QStringList out;
  while (st.fetch()) out << st.asText(0);
  return out;
}

QString UserViewName(vix::TBOID user, int classID) { return QStringLiteral("U%1_%2").arg(user).arg(classID); }

}  // namespace qor
