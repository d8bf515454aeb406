#pragma once
// The program's database on a private Firebird server for the tests of users, roles and
// rights with real logins: the server, SYSDBA's statements, and sessions of the program.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "dm/dm.h"
#include "fb/connection.h"
#include "model/enums.h"
#include "support/dmsession.h"
#include "support/fbserver.h"

namespace qor::test {

// A session of the program on the server database as `user`; `error` says why it could
// not log in (then `dm` is null).
struct Login {
  Login(const QString& database, const QString& user, const QString& password, const QString& role = {});
  ~Login();
  std::shared_ptr<TVIXFBUIBDB> conn;
  std::shared_ptr<TDataMngrFireBirdUIB> dm;
  QString error;
};

// A private server holding the program's database `fileName` made from the product's
// scripts, with the program's administrator ZOVARERO (password `adminPassword`, an
// administrator of the server's users and of the database). `why` says why the server
// could not start (the tests skip, or fail under CI: VIX_REQUIRE_SERVER).
struct ProgramServer {
  explicit ProgramServer(const QString& fileName);
  vix::test::FbServer server;
  QString why, database;
  QString adminPassword;

  // Connection parameters of a plain attachment to the database (no program).
  vix::fb::ConnectParams As(const QString& user, const QString& password, const QString& role = {}) const;
  vix::fb::ConnectParams Sysdba() const;
  // SYSDBA runs each statement in a transaction of its own.
  void Run(std::span<const char* const> statements) const;
  void Run(const QString& statement) const;
  // The first column of the first row as SYSDBA: a number (-1 without a row), a text
  // ("<none>" without a row, "<NULL>" for NULL).
  int Int(const QString& sql) const;
  QString Text(const QString& sql) const;
  // `sql` run by `user` with `role` in a transaction of its own, committed unless a query; a
  // query answers its rows, each its columns as text (a NULL as `null`).
  std::vector<QStringList> RunAs(const QString& user, const QString& password, const QString& role, const QString& sql,
                                 const QString& null = QStringLiteral("<NULL>")) const;
  // The administrator's session (with the role RDB$ADMIN unless told).
  std::unique_ptr<Login> Admin(const QString& role = QStringLiteral("RDB$ADMIN")) const;
};

// The people of a role that sees one subunit, as SYSDBA: subunits A (11) and B (12); Anna
// (801, personal code 48001010000, employee code TK-801) with contract 901 (number L-901,
// door code UK-901) and annex 1001 in A; Berit (802, 49002020000, TK-802) with contract 902
// (L-902, UK-902) and annex 1002 in B; both from day 40000; work type 200 (work).
void SeedTwoSubunits(const ProgramServer& db);

// A role saved through `dm` (the administrator's session) with the rights `flags`, the days
// back `daysBack` and the shown employee fields `fields` (every field when not given).
std::shared_ptr<TBOSysUserRole> NewRole(TDataMngrFireBirdUIB& dm, const QString& name, int flags, int daysBack = 0,
                                        const std::optional<TToolepinguAndmevaljad>& fields = std::nullopt);

// NewRole showing every employee field but the personal code, the employee code, the
// contract number and the door code.
std::shared_ptr<TBOSysUserRole> NewCodeHidingRole(TDataMngrFireBirdUIB& dm, const QString& name, int flags,
                                                  int daysBack);

// A program user of `role` saved through `dm` (the administrator's session), with the
// visibility filter `visibility` when it is not empty.
std::shared_ptr<TBOSysUser> NewProgramUser(TDataMngrFireBirdUIB& dm, const QString& name, const QString& password,
                                           const std::shared_ptr<TBOSysUserRole>& role,
                                           const QByteArray& visibility = {});

// A stored filter named `name` of every contract annex under the filter category `category`,
// saved through `dm`; its identity.
int NewAnnexFilter(TDataMngrFireBirdUIB& dm, const QString& name, int category);

// The identities of a list's objects in ascending order.
std::vector<int> IdsOf(const vix::opf::IAnyBOList& list);

}  // namespace qor::test
