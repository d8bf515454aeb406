#include "dm/useraccounts.h"

#include "fb/connection.h"
#include "fb/dbfile.h"
#include "fb/error.h"
#include "fb/statement.h"
#include "opf/firebird/fbquery.h"

namespace qor {

QString ServerUserName(vix::opf::TFBQuery& q, const QString& userName) { return ServerAccount(q, userName).name; }

TServerAccount ServerAccount(vix::opf::TFBQuery& q, const QString& userName) {
  const QString name = userName.trimmed();
  vix::fb::Statement& st = q.Prepare(
      QStringLiteral("SELECT (SELECT COUNT(*) FROM SEC$USERS WHERE SEC$USER_NAME = CAST(:Exact AS VARCHAR(63))), "
                     "(SELECT COUNT(*) FROM SEC$USERS WHERE SEC$USER_NAME = CAST(:Folded AS VARCHAR(63))), ") +
      QString::fromUtf16(kMayManageAccountsSql) + QStringLiteral(" FROM RDB$DATABASE"));
  st.setText(u"Exact", name);
  st.setText(u"Folded", name.toUpper());
  st.fetch();
  TServerAccount account{st.asInt(0) == 0 && st.asInt(1) > 0 ? name.toUpper() : name, st.asInt(2) == 1};
  st.close();
  return account;
}

QString EmbeddedUserName(vix::opf::TFBQuery& q, const QString& userName) {
  const QString name = userName.trimmed();
  if (!GrantedProgramRoles(q, name).isEmpty()) return name;
  if (name != name.toUpper() && !GrantedProgramRoles(q, name.toUpper()).isEmpty()) return name.toUpper();
  return name;
}

bool IsEmbedded(vix::fb::Attachment& db) { return vix::fb::connectionHost(db.params().database).isEmpty(); }

namespace {

// What stands before the reason: "Kasutajat "<name>" ei saa lisada: ", and so on.
QString RefusedChange(TAccountChange change, const QString& userName) {
  switch (change) {
    case TAccountChange::Add:
      return QStringLiteral("Kasutajat \"%1\" ei saa lisada: ").arg(userName);
    case TAccountChange::Password:
      return QStringLiteral("Kasutaja \"%1\" parooli ei saa muuta: ").arg(userName);
    case TAccountChange::Remove:
      return QStringLiteral("Kasutajat \"%1\" ei saa kustutada: ").arg(userName);
  }
  return {};
}

QString NothingDone(TAccountChange change) {
  return change == TAccountChange::Remove ? QStringLiteral(" Midagi ei kustutatud.")
                                          : QStringLiteral(" Midagi ei salvestatud.");
}

}  // namespace

QString EmbeddedAccountRefusal(TAccountChange change, const QString& userName) {
  const QString file = QStringLiteral("andmebaas on avatud failina ilma serverita, ");
  if (change == TAccountChange::Password)
    return RefusedChange(change, userName) + file +
           QStringLiteral(
               "kus parooli ei kontrollita: parool kehtib ainult serveris oleva andmebaasi kasutajakontol. Jäta "
               "salasõna tühjaks.") +
           NothingDone(change);
  return RefusedChange(change, userName) + file +
         QStringLiteral(
             "kus kasutajakontosid ei ole ja sisse logitakse ainult kasutajanimega. Programmi kasutajad lisatakse "
             "serveris olevale andmebaasile (docs/database.md, samm 6).") +
         NothingDone(change);
}

QString NoAccountRightRefusal(TAccountChange change, const QString& userName) {
  return RefusedChange(change, userName) +
         QStringLiteral(
             "selle sisselogimisega ei saa serveri kasutajakontosid hallata. Seda saab administraator, kellele server "
             "on "
             "andnud kasutajate haldamise õiguse (docs/database.md, samm 4) ja kes on sisse loginud rolliga "
             "RDB$ADMIN.") +
         NothingDone(change);
}

bool IsUserManagementRefusal(const vix::Exception& e) {
  const auto* fb = dynamic_cast<const vix::fb::Error*>(&e);
  if (!fb) return false;
  constexpr std::intptr_t facilityBase = 335544320;  // ISC_MASK
  constexpr std::intptr_t gsecFacility = 18;
  constexpr std::intptr_t firstSecurity = 335544747;  // isc_usrname_too_long
  constexpr std::intptr_t lastSecurity = 335544757;   // isc_error_updating_sec_db
  for (std::intptr_t code : fb->gdsCodes()) {
    if (code >= firstSecurity && code <= lastSecurity) return true;
    if (code >= facilityBase && (code - facilityBase) >> 16 == gsecFacility) return true;
  }
  return false;
}

bool IsNoAccountRight(const vix::Exception& e) {
  constexpr std::intptr_t noPermission = 335544352;  // isc_no_priv: no permission for <operation> access to <object>
  const auto* fb = dynamic_cast<const vix::fb::Error*>(&e);
  return fb && fb->hasGdsCode(noPermission) && IsUserManagementRefusal(e);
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
