// The system manager's program users and user roles: the rows of SYS_User and SYS_Role
// and the database users, roles and grants that go with them (the per-user views are
// userviews.cpp). Values are bound wherever a statement takes parameters; the statements
// that cannot (user management, grants) get their values from usersql.h as quoted
// identifiers and escaped literals. A program user is the database user spelled exactly
// as his row's name; names are compared exactly, never without regard to case.
#include "dm/dm.h"
#include "dm/errors.h"
#include "dm/managers.h"
#include "dm/useraccounts.h"
#include "dm/usersql.h"
#include "fb/error.h"
#include "fb/statement.h"
#include "model/administrator.h"
#include "model/bofilter.h"
#include "model/boreport.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/errors.h"
#include "opf/filter2sql.h"
#include "opf/firebird/fbbind.h"
#include "opf/firebird/fbdm.h"
#include "opf/firebird/fbquery.h"

namespace qor {

using namespace vix::opf;
using vix::TBOID;

namespace {

// Raised inside a write when a user-management statement failed: the guard rolls back and
// passes it unchanged (it is no vix::Exception, so no statement context is added); the
// operation turns it into an EUIBGSecError carrying the server's message without the
// password, or into the words of a login without the right to manage accounts.
struct TUserStatementError {
  QString message;
  bool noRight = false;
};

// Runs a statement whose text holds a password, outside the query's statement cache, so
// that neither the text nor the password can reach an error's context.
void ExecuteSecret(TFBQuery& q, const QString& sql, const QString& password) {
  try {
    vix::fb::Statement st(q.Transaction(), sql);
    st.execute();
  } catch (const vix::Exception& e) {
    throw TUserStatementError{HidePassword(e.message(), password), IsNoAccountRight(e)};
  }
}

// A write whose user-management failures come out as EUIBGSecError, or, for a login
// without the right to manage accounts, as EOPFError `noRight` (the words of
// NoAccountRightRefusal; no statement, no server text). The server carries out user
// management when the transaction commits, so a failure may also come from the commit: its
// message loses the password too, and a refusal of the security database becomes
// EUIBGSecError (or the words) as well. Whatever fails, the transaction is rolled back.
void WriteUsers(vix::fb::Attachment& db, const QString& password, const QString& noRight, const TFBQuery::TBody& body) {
  try {
    TFBQuery::Write(db, body);
  } catch (const TUserStatementError& e) {
    if (e.noRight && !noRight.isEmpty()) throw EOPFError(noRight);
    throw EUIBGSecError(e.message);
  } catch (vix::Exception& e) {
    e.setMessage(HidePassword(e.message(), password));
    if (IsNoAccountRight(e) && !noRight.isEmpty()) throw EOPFError(noRight);
    if (IsUserManagementRefusal(e)) throw EUIBGSecError(e.message());
    throw;
  }
}

// The rule sets of a role's rights, in the order they are granted.
std::vector<int> RuleSets(std::int32_t flags) {
  const auto has = [flags](int bit) { return (flags & (1 << bit)) != 0; };
  std::vector<int> sets{0};
  if (has(1))
    sets.push_back(2);
  else if (has(0))
    sets.push_back(1);
  if (has(3)) sets.push_back(3);
  if (has(2)) sets.push_back(4);
  if (has(4)) sets.push_back(5);
  if (has(5)) sets.push_back(6);
  if (has(6)) sets.push_back(7);
  return sets;
}

}  // namespace

void TBOMSystemFBUIB::PublishUserMethods() {
  Methods().Publish(QStringLiteral("LoadTBOSysUser"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { LoadTBOSysUser(bo, info); });
  Methods().Publish(QStringLiteral("SaveTBOSysUser"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { SaveTBOSysUser(bo, info); });
  Methods().Publish(QStringLiteral("DeleteTBOSysUser"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { DeleteTBOSysUser(bo, info); });
  Methods().Publish(QStringLiteral("LoadTBOSysUserRole"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { LoadTBOSysUserRole(bo, info); });
  Methods().Publish(QStringLiteral("SaveTBOSysUserRole"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { SaveTBOSysUserRole(bo, info); });
  Methods().Publish(QStringLiteral("DeleteTBOSysUserRole"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { DeleteTBOSysUserRole(bo, info); });
}

void TDataMngrFireBirdUIB::LoadDefaultSnapshotNames(IBOSnapshotName& reserved1, IBOSnapshotName& reserved2) {
  const TGUID plans = BOClassGUID(cid::IBOSnapshotName);
  IFilterPtr filter = CreateFilterFor(plans);
  filter->GetRoot()
      ->AddTermAND(plans, QStringLiteral("ID"), ftoEq, TVariant(std::int32_t{ReservedPlanName1Id}))
      ->AddTermOR(plans, QStringLiteral("ID"), ftoEq, TVariant(std::int32_t{ReservedPlanName2Id}));
  const IAnyBOList list = filter->Execute();
  if (!list) return;
  for (int i = list->GetCount() - 1; i >= 0; --i) {
    auto plan = std::dynamic_pointer_cast<TBOSnapshotName>(list->GetItem(i));
    if (!plan) continue;
    if (plan->GetID() == ReservedPlanName1Id) reserved1 = plan;
    if (plan->GetID() == ReservedPlanName2Id) reserved2 = plan;
  }
}

// -- Users --------------------------------------------------------------------------------

void TBOMSystemFBUIB::LoadTBOSysUser(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto user = std::dynamic_pointer_cast<TBOSysUser>(bo);
  if (!user) throw EOPFError(QStringLiteral("LoadTBOSysUser: %1 ei ole kasutaja").arg(bo->ClassName()));
  TFBQuery::Read(Database(), [&](TFBQuery& q) {
    // The connected user reads his own row through its view; other rows are the
    // administrator's to read.
    const bool own = currentUserID_ != 0 && user->GetID() == currentUserID_ && ownRowInView_;
    LoadRow(q, bo, info, QString(), own ? QString::fromUtf16(CurrentUserView) : QString()).close();
    // The role granted to the account spelled as the row, else (an account the server keeps
    // in upper case, as older databases made them) to the name in upper case.
    vix::fb::Statement& st = q.Prepare(QStringLiteral(
        "SELECT SR.UID FROM SYS_Role SR JOIN RDB$USER_PRIVILEGES UP ON(UP.RDB$RELATION_NAME = SR.SysName)\r\n"
        "WHERE(UP.RDB$USER = CAST(:UserName AS VARCHAR(63)))AND(UP.RDB$USER_TYPE = 8)AND(UP.RDB$PRIVILEGE = 'M')"));
    const QString name = user->UserName.Raw();
    std::vector<TBOID> roles;
    for (const QString& account : {name, name.trimmed().toUpper()}) {
      st.setText(u"UserName", account);
      while (roles.size() < 2 && st.fetch()) roles.push_back(st.asInt(0));
      st.close();
      if (!roles.empty() || account == name.trimmed().toUpper()) break;
    }
    if (roles.size() > 1) throw EOPFError(QStringLiteral("Kasutajal \"%1\" on mitu rolli").arg(name));
    IPersistentBO role;
    if (!roles.empty()) Service().GetPersistentBO(BOClassGUID(cid::IBOSystemRole), roles.front(), role);
    user->Role.Load(std::dynamic_pointer_cast<TSysBOSysRole>(role));
    const IAnyBOList subunits = user->GetAllyksused();
    subunits->Clear();
    if (role && role->GetID() == AdministratorRoleId) return;
    vix::fb::Statement& ay = q.Prepare(QStringLiteral("SELECT Allyksus FROM SYS_UserAY WHERE UserID = :ID"));
    ay.setInt(u"ID", user->GetID());
    while (ay.fetch()) {
      IPersistentBO subunit;
      Service().GetPersistentBO(BOClassGUID(cid::IBOAllyksus), ay.asInt(0), subunit);
      if (subunit) subunits->AddBO(subunit);
    }
  });
}

void TBOMSystemFBUIB::SaveTBOSysUser(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto user = std::dynamic_pointer_cast<TBOSysUser>(bo);
  if (!user) throw EOPFError(QStringLiteral("SaveTBOSysUser: %1 ei ole kasutaja").arg(bo->ClassName()));
  const bool isNew = user->GetID() == 0;
  const QString password = user->Password.Raw();
  QString serverName = user->UserName.Raw();
  QString name = UserNameIdentifier(serverName);
  // A database the embedded engine opened has no accounts (the user name alone logs in),
  // and the machine's security database belongs to its server: nothing is asked of it.
  const bool embedded = IsEmbedded(Database());
  if (embedded && isNew) throw EOPFError(EmbeddedAccountRefusal(TAccountChange::Add, serverName));
  if (embedded && !password.isEmpty()) throw EOPFError(EmbeddedAccountRefusal(TAccountChange::Password, serverName));
  if (isNew && password.isEmpty()) throw EOPFError(QStringLiteral("Uuel kasutajal peab olema parool"));
  const bool manageRights = IsAdministrator(*GetCurrentUser()) && !IsAdministrator(*user);
  const bool own = !isNew && user->GetID() == currentUserID_ && ownRowInView_;
  const auto role = std::dynamic_pointer_cast<TBOSysUserRole>(user->Role.Raw());
  const QString newRole = role ? role->SysName().trimmed() : QString();
  std::vector<TBOID> subunits;
  if (manageRights)
    for (const IBaseBO& ay : user->GetAllyksused()->Items())
      if (auto p = std::dynamic_pointer_cast<TBasePersistentBO>(ay); p && p->GetID() != 0)
        subunits.push_back(p->GetID());

  if (isNew) {
    // Two users whose names differ only in case could be taken for one another (the
    // database's unique index on the name in upper case backs this). Read with it: whether
    // this login may make the account at all.
    int same = 0;
    bool mayManage = false;
    TFBQuery::Read(Database(), [&](TFBQuery& q) {
      vix::fb::Statement& st =
          q.Prepare(QStringLiteral("SELECT (SELECT COUNT(*) FROM SYS_User WHERE UPPER(TRIM(UserName)) = "
                                   "UPPER(TRIM(CAST(:UserName AS VARCHAR(63))))), ") +
                    QString::fromUtf16(kMayManageAccountsSql) + QStringLiteral(" FROM RDB$DATABASE"));
      st.setText(u"UserName", serverName);
      st.fetch();
      same = st.asInt(0);
      mayManage = st.asInt(1) == 1;
    });
    if (same > 0) throw EOPFError(QStringLiteral("Sellise nimega kasutaja on juba olemas"));
    if (!mayManage) throw EOPFError(NoAccountRightRefusal(TAccountChange::Add, serverName));
  }

  bool roleTaken = false;
  const QString noRight = isNew                 ? NoAccountRightRefusal(TAccountChange::Add, serverName)
                          : !password.isEmpty() ? NoAccountRightRefusal(TAccountChange::Password, serverName)
                                                : QString();
  WriteUsers(Database(), password, noRight, [&](TFBQuery& q) {
    // A user's own options (his row through his own view) are his alone to write; a save
    // of a user in the register must not overwrite what was saved since it was read.
    if (!isNew && !own) q.CheckStoredRow(info, *user);

    // Only a statement about the account needs the server's spelling of the name; a plain
    // settings save stays out of the security database (an embedded engine shares it with a
    // server on the same machine). A password to set needs the right to manage accounts,
    // read with the spelling, before anything is written.
    if (!isNew && (!password.isEmpty() || manageRights)) {
      if (embedded) {
        serverName = EmbeddedUserName(q, serverName);
      } else {
        const TServerAccount account = ServerAccount(q, serverName);
        if (!password.isEmpty() && !account.mayManage) throw TUserStatementError{QString(), true};
        serverName = account.name;
      }
      name = UserNameIdentifier(serverName);
    }

    QString sql;
    if (isNew)
      sql = QStringLiteral("INSERT INTO ") + info.Table +
            QStringLiteral(
                " (Setup, UR, URN, UserName) VALUES(:opf_Seaded, :opf_Filter, :StaticFilterID, :UserName) "
                "RETURNING UID");
    else
      sql = QStringLiteral("UPDATE ") + (own ? QString::fromUtf16(CurrentUserView) : info.Table) +
            QStringLiteral(" SET Setup = :opf_Seaded") +
            (manageRights ? QStringLiteral("\r\n, UR = :opf_Filter, URN = :StaticFilterID") : QString()) +
            QStringLiteral("\r\nWHERE UID=:ID");
    vix::fb::Statement& row = q.Prepare(sql);
    BindProperties(row, ParamFields(row, info), *user);
    row.execute();
    TBOID id = user->GetID();
    if (isNew) {
      id = row.asInt(0);
      row.close();
    }
    if (isNew)
      ExecuteSecret(q, QStringLiteral("CREATE USER ") + name + QStringLiteral(" PASSWORD ") + PasswordLiteral(password),
                    password);
    else if (!password.isEmpty())
      ExecuteSecret(q, QStringLiteral("ALTER USER ") + name + QStringLiteral(" PASSWORD ") + PasswordLiteral(password),
                    password);
    if (isNew) q.GiveIdentity(*user, id);

    if (!manageRights) return;
    for (const QString& granted : GrantedProgramRoles(q, serverName)) {
      q.Prepare(QStringLiteral("REVOKE ") + Identifier(granted) + QStringLiteral(" FROM ") + name).execute();
      roleTaken = roleTaken || granted != newRole;
    }
    if (!newRole.isEmpty())
      q.Prepare(QStringLiteral("GRANT ") + Identifier(newRole) + QStringLiteral(" TO ") + name).execute();
    vix::fb::Statement& del = q.Prepare(QStringLiteral("DELETE FROM SYS_UserAY WHERE UserID = :usr"));
    del.setInt(u"usr", id);
    del.execute();
    if (!subunits.empty()) {
      vix::fb::Statement& ins = q.Prepare(QStringLiteral("INSERT INTO SYS_UserAY(UserID, Allyksus) VALUES(:usr, :ay)"));
      for (TBOID ay : subunits) {
        ins.setInt(u"usr", id);
        ins.setInt(u"ay", ay);
        ins.execute();
      }
    }
    GenerateUserViews(*user, q);
  });
  user->Password.Load(QString());
  // The server fixes a connection's role when it is made: a role taken away keeps working
  // on the user's open connections until they end. The embedded engine's database file is
  // this program's alone: no other connection to end.
  if (roleTaken && !embedded) EndUserConnections(serverName);
}

void TBOMSystemFBUIB::EndUserConnections(const QString& serverName) {
  try {
    TFBQuery::Write(Database(), [&](TFBQuery& q) {
      vix::fb::Statement& end = q.Prepare(QStringLiteral(
          "DELETE FROM MON$ATTACHMENTS WHERE MON$USER = CAST(:UserName AS VARCHAR(63)) AND MON$ATTACHMENT_ID <> "
          "CURRENT_CONNECTION"));
      end.setText(u"UserName", serverName);
      end.execute();
    });
  } catch (const vix::Exception& e) {
    throw EOPFError(QStringLiteral("Kasutaja \"%1\" õigused on muudetud, kuid tema avatud ühendusi andmebaasiga ei "
                                   "saanud sulgeda (selleks peab administraator olema sisse loginud rolliga "
                                   "RDB$ADMIN):\r\n")
                        .arg(serverName) +
                    e.message());
  }
}

void TBOMSystemFBUIB::DeleteTBOSysUser(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto user = std::dynamic_pointer_cast<TBOSysUser>(bo);
  if (!user) throw EOPFError(QStringLiteral("DeleteTBOSysUser: %1 ei ole kasutaja").arg(bo->ClassName()));
  user->EnsureLoaded();
  const QString userName = user->UserName.Raw();
  // The users' register refuses him before its question; this holds for every other way in.
  if (const QString refusal = UserDeleteRefusal(*user); !refusal.isEmpty()) throw vix::Exception(refusal);
  QString serverName = userName;
  QString name = UserNameIdentifier(serverName);
  const TBOID id = user->GetID();
  const bool embedded = IsEmbedded(Database());

  // The right to manage accounts is read with the account's spelling, before anything is
  // deleted: without it the user stays as he was. The embedded engine has no account to
  // delete (the machine's security database is its server's) and reads none.
  bool mayManage = true;
  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    if (embedded) {
      serverName = EmbeddedUserName(q, userName);
    } else {
      const TServerAccount account = ServerAccount(q, userName);
      mayManage = account.mayManage;
      if (!mayManage) return;
      serverName = account.name;
    }
    name = UserNameIdentifier(serverName);
    vix::fb::Statement& row =
        q.Prepare(QStringLiteral("DELETE FROM ") + info.Table + QStringLiteral(" WHERE UID = :ID"));
    row.setInt(u"ID", id);
    row.execute();
    for (const QString& granted : GrantedProgramRoles(q, serverName))
      q.Prepare(QStringLiteral("REVOKE ") + Identifier(granted) + QStringLiteral(" FROM ") + name).execute();
    DropUserViews(q, id);
  });
  if (!mayManage) throw EOPFError(NoAccountRightRefusal(TAccountChange::Remove, userName));
  if (embedded) return;
  try {
    TFBQuery::Write(Database(), TFBFailureContext::None(),
                    [&](TFBQuery& q) { q.Prepare(QStringLiteral("DROP USER ") + name).execute(); });
  } catch (const vix::fb::Error& e) {
    if (!e.message().contains(QStringLiteral("record not found for user"), Qt::CaseInsensitive)) throw;
  }
  EndUserConnections(serverName);
}

void TBOMSystemFBUIB::RegenerateUserViews() {
  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    std::vector<TBOID> users;
    // the users that have views: 'U' || UID || '_3' is UserViewName(UID, cid::IBOToolepinguLisa)
    vix::fb::Statement& st =
        q.Prepare(QStringLiteral("SELECT u.UID FROM SYS_User u WHERE EXISTS(SELECT 1 FROM RDB$RELATIONS r WHERE "
                                 "r.RDB$RELATION_NAME = 'U' || u.UID || '_3') ORDER BY u.UID"));
    while (st.fetch()) users.push_back(st.asInt(0));
    st.close();
    GenerateUserViews(users, q);
  });
}

void TBOMSystemFBUIB::GenerateUserViews(const std::vector<TBOID>& users, TFBQuery& q) {
  for (TBOID id : users) {
    IPersistentBO found;
    Service().GetPersistentBO(BOClassGUID(cid::IBOSystemUser), id, found);
    auto user = std::dynamic_pointer_cast<TBOSysUser>(found);
    if (!user || IsAdministrator(*user)) continue;
    GenerateUserViews(*user, q);
  }
}

// -- Roles --------------------------------------------------------------------------------

void TBOMSystemFBUIB::LoadTBOSysUserRole(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto role = std::dynamic_pointer_cast<TBOSysUserRole>(bo);
  if (!role) throw EOPFError(QStringLiteral("LoadTBOSysUserRole: %1 ei ole kasutaja roll").arg(bo->ClassName()));
  TFBQuery::Read(Database(), [&](TFBQuery& q) {
    LoadRow(q, bo, info).close();
    const IAnyBOList reports = role->GetReports();
    reports->Clear();
    vix::fb::Statement& st = q.Prepare(QStringLiteral("SELECT Report FROM SYS_REP_Roles WHERE Roll = :ID"));
    st.setInt(u"ID", role->GetID());
    while (st.fetch()) {
      IPersistentBO report;
      Service().GetPersistentBO(BOClassGUID(cid::IBOReport), st.asInt(0), report);
      if (report) reports->AddBO(report);
    }
  });
}

void TBOMSystemFBUIB::WriteRoleReports(TFBQuery& q, TBOSysUserRole& role) {
  const TBOID roleID = role.GetID();
  std::vector<qint64> reports;
  const IAnyBOList list = role.GetReports();
  if (list && list->GetCount() > 0) {
    vix::fb::Statement& up =
        q.Prepare(QStringLiteral("UPDATE OR INSERT INTO SYS_REP_Roles (Report, Roll) VALUES (:RepID, :RoleID) "
                                 "MATCHING(Report, Roll)"));
    for (const IBaseBO& report : list->Items()) {
      auto p = std::dynamic_pointer_cast<TBasePersistentBO>(report);
      const TBOID id = p ? p->GetID() : 0;
      if (id == 0) continue;  // a report never saved has no rows to keep
      up.setInt(u"RepID", id);
      up.setInt(u"RoleID", roleID);
      up.execute();
      reports.push_back(id);
    }
  }
  QString del = QStringLiteral("DELETE FROM SYS_REP_Roles WHERE(Roll = :RoleID)");
  for (const QString& chunk : TOPFBaseFilterToSQLCompiler::InLists(reports))
    del += QStringLiteral("\r\nAND(Report NOT IN(") + chunk + QStringLiteral("))");
  vix::fb::Statement& st = q.Prepare(del);
  st.setInt(u"RoleID", roleID);
  st.execute();
}

void TBOMSystemFBUIB::SaveTBOSysUserRole(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto role = std::dynamic_pointer_cast<TBOSysUserRole>(bo);
  if (!role) throw EOPFError(QStringLiteral("SaveTBOSysUserRole: %1 ei ole kasutaja roll").arg(bo->ClassName()));
  const bool isNew = role->GetID() == 0;
  const std::int32_t flags = role->opf_URFlags.Raw();

  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    if (!isNew) q.CheckStoredRow(info, *role);
    QString sql = InsertUpdateSQL(info, isNew);
    if (isNew) sql += QStringLiteral(", SysName");
    vix::fb::Statement& row = q.Prepare(sql);
    BindProperties(row, ParamFields(row, info), *role);
    row.execute();
    TBOID roleID = role->GetID();
    QString sysName = role->SysName.Raw().trimmed();
    if (isNew) {
      roleID = row.asInt(0);
      sysName = row.asText(1).trimmed();
      row.close();
      q.Prepare(QStringLiteral("CREATE ROLE ") + Identifier(sysName)).execute();
    } else {
      q.Prepare(QStringLiteral("REVOKE ALL ON ALL FROM ") + Identifier(sysName)).execute();
    }

    vix::fb::Statement& rules =
        q.Prepare(QStringLiteral("SELECT RelName, RelKind, Rule FROM SYS_RRR WHERE RRID = :RRID"));
    QStringList grants;
    for (int set : RuleSets(flags)) {
      rules.setInt(u"RRID", set);
      while (rules.fetch()) {
        const int kind = rules.asInt(1);
        if (kind < 0 || kind > 2) throw EOPFError(QStringLiteral("Tundmatu relatsiooni tyyp"));
        const QString privileges = RulePrivileges(rules.asInt(2));
        if (privileges.isEmpty()) continue;
        grants << QStringLiteral("GRANT ") + privileges +
                      (kind == 2 ? QStringLiteral(" ON PROCEDURE ") : QStringLiteral(" ON ")) +
                      Identifier(rules.asText(0).toUpper()) + QStringLiteral(" TO ") + Identifier(sysName);
      }
      rules.close();
    }
    for (const QString& grant : grants) q.Prepare(grant).execute();

    if (isNew) q.GiveIdentity(*role, roleID);
    if (isNew) role->SysName.Load(sysName);
    WriteRoleReports(q, *role);

    // The views of the role's users follow its right to manage staff.
    vix::fb::Statement& holders = q.Prepare(
        QStringLiteral("SELECT DISTINCT U.UID FROM SYS_User U JOIN RDB$USER_PRIVILEGES P\r\n"
                       "ON(P.RDB$USER IN(U.UserName, UPPER(TRIM(U.UserName))))\r\n"
                       "WHERE(P.RDB$RELATION_NAME = :SysName)AND(P.RDB$USER_TYPE = 8)AND(P.RDB$PRIVILEGE = 'M')"));
    holders.setText(u"SysName", sysName);
    std::vector<TBOID> users;
    while (holders.fetch()) users.push_back(holders.asInt(0));
    holders.close();
    GenerateUserViews(users, q);
  });
}

void TBOMSystemFBUIB::DeleteTBOSysUserRole(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto role = std::dynamic_pointer_cast<TBOSysUserRole>(bo);
  if (!role) throw EOPFError(QStringLiteral("DeleteTBOSysUserRole: %1 ei ole kasutaja roll").arg(bo->ClassName()));
  role->EnsureLoaded();
  const QString sysName = role->SysName.Raw().trimmed();
  QStringList holders;
  TFBQuery::Read(Database(), [&](TFBQuery& q) {
    vix::fb::Statement& st = q.Prepare(QStringLiteral(
        "SELECT TRIM(RDB$USER) FROM RDB$USER_PRIVILEGES WHERE(RDB$RELATION_NAME = :SysName)AND(RDB$PRIVILEGE = 'M')"));
    st.setText(u"SysName", sysName);
    while (st.fetch()) holders << st.asText(0);
  });
  if (!holders.isEmpty())
    throw EOPFError(QStringLiteral("Ei saa rolli \"%1\" kustutada kuna selle rolliga on kasutajaid: %2")
                        .arg(role->Name.Raw(), holders.join(QStringLiteral(", "))));
  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    vix::fb::Statement& row =
        q.Prepare(QStringLiteral("DELETE FROM ") + info.Table + QStringLiteral(" WHERE UID = :ID"));
    row.setInt(u"ID", role->GetID());
    row.execute();
    if (sysName.isEmpty()) return;
    q.Prepare(QStringLiteral("REVOKE ALL ON ALL FROM ") + Identifier(sysName)).execute();
    q.Prepare(QStringLiteral("DROP ROLE ") + Identifier(sysName)).execute();
  });
}

}  // namespace qor
