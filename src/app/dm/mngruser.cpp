// The system manager's program users and user roles: the rows of SYS_User and SYS_Role,
// the database users, roles and grants that go with them, and the per-user views of
// persons, contracts and annexes. Values are bound wherever a statement takes parameters;
// the statements that cannot (user management, grants, view texts) get their values from
// usersql.h as quoted identifiers and escaped literals.
#include <QRegularExpression>
#include <set>

#include "dm/dm.h"
#include "dm/managers.h"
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
// operation turns it into an EOPFError carrying the server's message without the password.
struct TUserStatementError {
  QString message;
};

// Runs a statement whose text holds a password, outside the query's statement cache, so
// that neither the text nor the password can reach an error's context.
void ExecuteSecret(TFBQuery& q, const QString& sql, const QString& password) {
  try {
    vix::fb::Statement st(q.Transaction(), sql);
    st.execute();
  } catch (const vix::Exception& e) {
    throw TUserStatementError{HidePassword(e.message(), password)};
  }
}

// A write whose user-management failures come out as EOPFError. The server carries out
// user management when the transaction commits, so a failure may also come from the
// commit: its message loses the password too.
void WriteUsers(vix::fb::Attachment& db, const QString& password, const TFBQuery::TBody& body) {
  try {
    TFBQuery::Write(db, body);
  } catch (const TUserStatementError& e) {
    throw EOPFError(e.message);
  } catch (vix::Exception& e) {
    e.setMessage(HidePassword(e.message(), password));
    throw;
  }
}

bool IsAdministratorAccount(TBOSysUser& user) {
  return user.UserName.Raw().compare(QString::fromUtf16(AdministratorUserName), Qt::CaseInsensitive) == 0;
}

// The names of the SYS_Role database roles granted to the user (by name, any case).
QStringList GrantedRoles(TFBQuery& q, const QString& userName) {
  vix::fb::Statement& st = q.Prepare(QStringLiteral(
      "SELECT DISTINCT TRIM(UP.RDB$RELATION_NAME) FROM RDB$USER_PRIVILEGES UP JOIN SYS_Role SR "
      "ON(SR.SysName = UP.RDB$RELATION_NAME)\r\n"
      "WHERE(UPPER(TRIM(UP.RDB$USER)) = UPPER(TRIM(CAST(:UserName AS VARCHAR(63)))))AND(UP.RDB$PRIVILEGE = 'M')"));
  st.setText(u"UserName", userName);
  QStringList out;
  while (st.fetch()) out << st.asText(0);
  return out;
}

// The user's database name as an identifier: the name the server has for the user (the
// security database's, found without regard to case), else as UserNameIdentifier writes
// it. The QuotedIdentifiers flag of a user read from the database is not stored, so the
// server's own spelling decides for existing users.
QString DatabaseUserName(TFBQuery& q, TBOSysUser& user) {
  const QString name = UserNameIdentifier(user.UserName.Raw(), user.QuotedIdentifiers.Raw());
  vix::fb::Statement& st = q.Prepare(QStringLiteral(
      "SELECT TRIM(SEC$USER_NAME) FROM SEC$USERS WHERE UPPER(TRIM(SEC$USER_NAME)) = UPPER(TRIM(CAST(:UserName AS "
      "VARCHAR(63))))"));
  st.setText(u"UserName", user.UserName.Raw());
  QStringList found;
  while (st.fetch()) found << st.asText(0);
  if (found.size() != 1) return name;
  return UserNameIdentifier(found.front(), true);
}

QString Identifier(const QString& name) { return vix::fb::quoteIdentifier(name.trimmed()); }

QString ViewName(TBOID user, int classID) { return QStringLiteral("U%1_%2").arg(user).arg(classID); }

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

constexpr int kManageStaffBit = 6;

bool ManagesStaff(TBOSysUser& user) {
  const auto role = std::dynamic_pointer_cast<TBOSysUserRole>(user.Role.Raw());
  return role && (role->opf_URFlags() & (1 << kManageStaffBit)) != 0;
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
    LoadRow(q, bo, info).close();
    vix::fb::Statement& st = q.Prepare(QStringLiteral(
        "SELECT SR.UID FROM SYS_Role SR JOIN RDB$USER_PRIVILEGES UP ON(UP.RDB$RELATION_NAME = SR.SysName)\r\n"
        "WHERE(UPPER(TRIM(UP.RDB$USER)) = UPPER(TRIM(CAST(:UserName AS VARCHAR(63)))))AND(UP.RDB$PRIVILEGE = 'M')\r\n"
        "ORDER BY SR.UID"));
    st.setText(u"UserName", user->UserName.Raw());
    IPersistentBO role;
    if (st.fetch()) Service().GetPersistentBO(BOClassGUID(cid::IBOSystemRole), st.asInt(0), role);
    st.close();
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
  QString name = UserNameIdentifier(user->UserName.Raw(), user->QuotedIdentifiers.Raw());
  if (isNew && password.isEmpty()) throw EOPFError(QStringLiteral("Uuel kasutajal peab olema parool"));
  const bool manageRights = IsAdministrator(*GetCurrentUser()) && !IsAdministrator(*user);
  const auto role = std::dynamic_pointer_cast<TBOSysUserRole>(user->Role.Raw());
  std::vector<TBOID> subunits;
  if (manageRights)
    for (const IBaseBO& ay : user->GetAllyksused()->Items())
      if (auto p = std::dynamic_pointer_cast<TBasePersistentBO>(ay); p && p->GetID() != 0)
        subunits.push_back(p->GetID());

  WriteUsers(Database(), password, [&](TFBQuery& q) {
    QString sql;
    if (isNew)
      sql = QStringLiteral("INSERT INTO ") + info.Table +
            QStringLiteral(
                " (ACC, Setup, UR, URN, UserName) VALUES(0, :opf_Seaded, :opf_Filter, :StaticFilterID, "
                ":UserName) RETURNING UID");
    else
      sql = QStringLiteral("UPDATE ") + info.Table + QStringLiteral(" SET Setup = :opf_Seaded") +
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

    // Only a statement about the account needs the server's spelling of the name; a plain
    // settings save stays out of the security database (an embedded engine shares it with
    // a server on the same machine).
    if (!isNew && (!password.isEmpty() || manageRights)) name = DatabaseUserName(q, *user);
    if (isNew)
      ExecuteSecret(q, QStringLiteral("CREATE USER ") + name + QStringLiteral(" PASSWORD ") + PasswordLiteral(password),
                    password);
    else if (!password.isEmpty())
      ExecuteSecret(q, QStringLiteral("ALTER USER ") + name + QStringLiteral(" PASSWORD ") + PasswordLiteral(password),
                    password);
    if (isNew) q.GiveIdentity(*user, id);

    if (!manageRights) return;
    for (const QString& granted : GrantedRoles(q, user->UserName.Raw()))
      q.Prepare(QStringLiteral("REVOKE ") + Identifier(granted) + QStringLiteral(" FROM ") + name).execute();
    if (role && !role->SysName().isEmpty())
      q.Prepare(QStringLiteral("GRANT ") + Identifier(role->SysName()) + QStringLiteral(" TO ") + name).execute();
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
}

void TBOMSystemFBUIB::DeleteTBOSysUser(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto user = std::dynamic_pointer_cast<TBOSysUser>(bo);
  if (!user) throw EOPFError(QStringLiteral("DeleteTBOSysUser: %1 ei ole kasutaja").arg(bo->ClassName()));
  user->EnsureLoaded();
  const QString userName = user->UserName.Raw();
  if (IsAdministratorAccount(*user) || IsAdministrator(*user))
    throw vix::Exception(QStringLiteral("Kasutajat \"%1\" ei tohi kustutada!").arg(userName));
  QString name = UserNameIdentifier(userName, user->QuotedIdentifiers.Raw());
  const TBOID id = user->GetID();

  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    name = DatabaseUserName(q, *user);
    vix::fb::Statement& row =
        q.Prepare(QStringLiteral("DELETE FROM ") + info.Table + QStringLiteral(" WHERE UID = :ID"));
    row.setInt(u"ID", id);
    row.execute();
    for (const QString& granted : GrantedRoles(q, userName))
      q.Prepare(QStringLiteral("REVOKE ") + Identifier(granted) + QStringLiteral(" FROM ") + name).execute();
    // The views read one another: each goes when no other view of the user reads it.
    std::set<QString> views;
    vix::fb::Statement& existing = q.Prepare(
        QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN(:V1, :V2, :V3)"));
    existing.setText(u"V1", ViewName(id, 1).toUpper());
    existing.setText(u"V2", ViewName(id, 2).toUpper());
    existing.setText(u"V3", ViewName(id, 3).toUpper());
    while (existing.fetch()) views.insert(existing.asText(0));
    vix::fb::Statement& readers = q.Prepare(QStringLiteral(
        "SELECT COUNT(*) FROM RDB$DEPENDENCIES WHERE RDB$DEPENDED_ON_NAME = :V AND RDB$DEPENDENT_TYPE = 1 "
        "AND RDB$DEPENDENT_NAME <> :V"));
    while (!views.empty()) {
      auto next = views.begin();
      for (auto it = views.begin(); it != views.end(); ++it) {
        readers.setText(u"V", *it);
        readers.fetch();
        const bool unread = readers.asInt(0) == 0;
        readers.close();
        if (unread) {
          next = it;
          break;
        }
      }
      q.Prepare(QStringLiteral("DROP VIEW ") + Identifier(*next)).execute();
      views.erase(next);
    }
  });
  try {
    TFBQuery::Write(Database(), TFBFailureContext::None(),
                    [&](TFBQuery& q) { q.Prepare(QStringLiteral("DROP USER ") + name).execute(); });
  } catch (const vix::fb::Error& e) {
    if (!e.message().contains(QStringLiteral("record not found for user"), Qt::CaseInsensitive)) throw;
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
    vix::fb::Statement& holders =
        q.Prepare(QStringLiteral("SELECT U.UID FROM SYS_User U JOIN RDB$USER_PRIVILEGES P ON(UPPER(TRIM(U.UserName)) = "
                                 "UPPER(TRIM(P.RDB$USER)))\r\n"
                                 "WHERE(P.RDB$RELATION_NAME = :SysName)AND(P.RDB$PRIVILEGE = 'M')"));
    holders.setText(u"SysName", sysName);
    std::vector<TBOID> users;
    while (holders.fetch()) users.push_back(holders.asInt(0));
    holders.close();
    for (TBOID id : users) {
      IPersistentBO found;
      Service().GetPersistentBO(BOClassGUID(cid::IBOSystemUser), id, found);
      auto holder = std::dynamic_pointer_cast<TBOSysUser>(found);
      if (!holder || IsAdministrator(*holder)) continue;
      GenerateUserViews(*holder, q);
    }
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

// -- Per-user views -----------------------------------------------------------------------

void TBOMSystemFBUIB::GenerateUserViews(TBOSysUser& user, TFBQuery& q) {
  const TBOID id = user.GetID();
  const bool manageStaff = ManagesStaff(user);
  const QString grantee = DatabaseUserName(q, user);

  // The base view: what the visibility filter or the fixed list selects (annexes, or the
  // list's class), else every annex.
  QString base = QStringLiteral("SELECT * FROM TAB_ToolepLisa");
  int h = cid::IBOToolepinguLisa;
  const auto compile = [&](IFilterPtr filter, int classID) {
    auto internal = std::dynamic_pointer_cast<IFilterInternal>(filter);
    if (!internal) throw EOPFError(QStringLiteral("Kasutaja vaadete filter ei ole koostatav"));
    internal->SetDistinct(true);
    internal->SetIDsOnly(false);
    const TGUID guid = BOClassGUID(classID);
    const QString sql = Service().CreateSQLCompiler(guid)->Compile(*internal, Service().InfoOf(guid));
    const TFilterSQLParamsPtr params = internal->GetSQLParams();
    base = params ? SubstituteFilterLiterals(sql, *params) : sql;
    h = classID;
  };
  if (IFilterNodePtr tree = user.GetVisibilityFilter()) {
    IFilterPtr filter = Service().CreateFilterFor(BOClassGUID(cid::IBOToolepinguLisa));
    std::dynamic_pointer_cast<IFilterInternal>(filter)->SetRoot(tree);
    compile(filter, cid::IBOToolepinguLisa);
  } else if (const std::int32_t listID = user.StaticFilterID.Raw(); listID != 0) {
    IBaseBO found;
    auto list = Service().GetBO(BOClassGUID(cid::IBOFilter), listID, found)
                    ? std::dynamic_pointer_cast<TBOFilter>(found)
                    : nullptr;
    if (!list) throw EOPFError(QStringLiteral("Kasutaja nimekirja %1 ei ole").arg(listID));
    compile(list->CreateFilter(), list->BOClassID());
  }

  // The other two views follow the base one: contracts through annexes or persons, the
  // rest through contracts.
  struct TView {
    int k;
    QString table;
    QString join;  // the related view and its condition
  };
  const QString self = QStringLiteral(" t JOIN ");
  const auto over = [&](int k, const QString& on) { return ViewName(id, k) + QStringLiteral(" r ON(") + on + u')'; };
  std::vector<TView> others;
  if (h == cid::IBOIsik)
    others = {{2, QStringLiteral("TAB_Tooleping"), over(1, QStringLiteral("r.UID = t.Isik"))},
              {3, QStringLiteral("TAB_ToolepLisa"), over(2, QStringLiteral("r.UID = t.Tooleping"))}};
  else if (h == cid::IBOTooleping)
    others = {{3, QStringLiteral("TAB_ToolepLisa"), over(2, QStringLiteral("r.UID = t.Tooleping"))},
              {1, QStringLiteral("TAB_Isik"), over(2, QStringLiteral("r.Isik = t.UID"))}};
  else
    others = {{2, QStringLiteral("TAB_Tooleping"), over(3, QStringLiteral("r.Tooleping = t.UID"))},
              {1, QStringLiteral("TAB_Isik"), over(2, QStringLiteral("r.Isik = t.UID"))}};

  QStringList script{QStringLiteral("CREATE OR ALTER VIEW ") + ViewName(id, h) + QStringLiteral(" AS ") + base};
  for (const TView& v : others) {
    QString text = QStringLiteral("CREATE OR ALTER VIEW ") + ViewName(id, v.k) +
                   QStringLiteral(" AS SELECT DISTINCT t.* FROM ") + v.table + self + v.join;
    if (manageStaff && v.k == cid::IBOIsik)
      text += QStringLiteral(
          "\r\nUNION SELECT n.* FROM TAB_Isik n WHERE NOT EXISTS(SELECT 1 FROM TAB_Tooleping WHERE n.UID = Isik)");
    else if (manageStaff && v.k == cid::IBOTooleping)
      text += QStringLiteral(
          "\r\nUNION SELECT n.* FROM TAB_Tooleping n WHERE NOT EXISTS(SELECT 1 FROM TAB_ToolepLisa WHERE n.UID = "
          "Tooleping)");
    script << text;
  }
  for (const QString& statement : script) q.Prepare(statement).execute();

  // A view reads its tables with the rights granted to it: each gets SELECT on the tables
  // and EXECUTE on the procedures its text names.
  QStringList tables, procedures;
  {
    vix::fb::Statement& st = q.Prepare(QStringLiteral(
        "SELECT TRIM(RDB$RELATION_NAME), 0 FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND "
        "RDB$VIEW_BLR IS NULL\r\nUNION ALL SELECT TRIM(RDB$PROCEDURE_NAME), 1 FROM RDB$PROCEDURES WHERE "
        "COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    while (st.fetch()) (st.asInt(1) == 0 ? tables : procedures) << st.asText(0);
  }
  const auto names = [](const QString& text, const QString& object) {
    return QRegularExpression(QStringLiteral("(^|[^A-Za-z0-9_$])") + QRegularExpression::escape(object) +
                                  QStringLiteral("($|[^A-Za-z0-9_$])"),
                              QRegularExpression::CaseInsensitiveOption)
        .match(text)
        .hasMatch();
  };
  for (int k = 0; k < 3; ++k) {
    const QString& text = script[k];
    const QString view = Identifier(k == 0 ? ViewName(id, h) : ViewName(id, others[k - 1].k));
    for (const QString& t : tables)
      if (names(text, t))
        q.Prepare(QStringLiteral("GRANT SELECT ON ") + Identifier(t) + QStringLiteral(" TO VIEW ") + view).execute();
    for (const QString& p : procedures)
      if (names(text, p))
        q.Prepare(QStringLiteral("GRANT EXECUTE ON PROCEDURE ") + Identifier(p) + QStringLiteral(" TO VIEW ") + view)
            .execute();
  }

  for (int k = 1; k <= 3; ++k)
    q.Prepare(QStringLiteral("REVOKE ALL ON ") + ViewName(id, k) + QStringLiteral(" FROM ") + grantee).execute();
  for (int k = 1; k <= 3; ++k)
    q.Prepare(QStringLiteral("GRANT") +
              (manageStaff ? QStringLiteral(" ALL ") : QStringLiteral(" SELECT,REFERENCES ")) + QStringLiteral("ON ") +
              ViewName(id, k) + QStringLiteral(" TO ") + grantee)
        .execute();
  if (!manageStaff) {
    // Without the right the views are read-only: triggers left from an earlier save go.
    vix::fb::Statement& st = q.Prepare(
        QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN(:V1, :V2, :V3)"));
    for (int k = 1; k <= 3; ++k) st.setText(QStringLiteral("V%1").arg(k), ViewName(id, k).toUpper());
    QStringList triggers;
    while (st.fetch()) triggers << st.asText(0);
    for (const QString& trigger : triggers) q.Prepare(QStringLiteral("DROP TRIGGER ") + Identifier(trigger)).execute();
    return;
  }

  // Writable views: a trigger per view writes the base table, with the rights granted to it.
  for (int classID : {cid::IBOIsik, cid::IBOTooleping, cid::IBOToolepinguLisa}) {
    const TOPFBOInfoRec& info = Service().InfoOf(BOClassGUID(classID));
    const QString view = ViewName(id, classID);
    const QString& table = info.Table;
    QString columns, values;
    for (const TOPFBOFieldInfoRec& f : info.Fields) {
      columns += u',' + f.Column;
      values += QStringLiteral(",NEW.") + f.Column;
    }
    q.Prepare(QStringLiteral("CREATE OR ALTER TRIGGER ") + view + QStringLiteral(" FOR ") + view +
              QStringLiteral(" ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10 AS BEGIN\r\n") +
              QStringLiteral("IF(DELETING)THEN DELETE FROM ") + table +
              QStringLiteral(" WHERE UID = OLD.UID;ELSE BEGIN\r\n") +
              QStringLiteral("IF(NEW.UID IS NULL)THEN NEW.UID = GEN_ID(GEN_") + table + QStringLiteral(",1);") +
              QStringLiteral("UPDATE OR INSERT INTO ") + table + QStringLiteral("(UID") + columns +
              QStringLiteral(")") + QStringLiteral("VALUES(NEW.UID") + values + QStringLiteral(");END END"))
        .execute();
    q.Prepare(QStringLiteral("GRANT SELECT,INSERT,UPDATE,DELETE ON ") + table + QStringLiteral(" TO TRIGGER ") + view)
        .execute();
    q.Prepare(QStringLiteral("GRANT USAGE ON SEQUENCE GEN_") + table + QStringLiteral(" TO TRIGGER ") + view).execute();
  }
}

}  // namespace qor
