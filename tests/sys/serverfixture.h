#pragma once
// The program's database on a private Firebird server for the tests of users, roles and
// rights with real logins: the server, SYSDBA's statements, and sessions of the program.
#include <QString>
#include <memory>
#include <span>
#include <vector>

#include "dm/dm.h"
#include "fb/connection.h"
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
  // The administrator's session (with the role RDB$ADMIN unless told).
  std::unique_ptr<Login> Admin(const QString& role = QStringLiteral("RDB$ADMIN")) const;
};

// The identities of a list's objects in ascending order.
std::vector<int> IdsOf(const vix::opf::IAnyBOList& list);

}  // namespace qor::test
