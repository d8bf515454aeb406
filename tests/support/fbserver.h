#pragma once
#include <sys/types.h>

#include <QString>
#include <memory>

#include "fb/connection.h"
#include "support/testdb.h"

namespace vix::test {

// A Firebird server on loopback for tests that need real logins. start() sets a fresh
// random SYSDBA password in the security database (engine stopped), starts the server
// as the firebird user and waits for its port; the destructor stops it. When the server
// program is not installed or the port is taken, start() answers why and the caller
// skips.
class FbServer {
 public:
  FbServer();
  ~FbServer();
  FbServer(const FbServer&) = delete;
  FbServer& operator=(const FbServer&) = delete;

  // Empty when running; otherwise the reason it could not start.
  QString start();
  void stop();
  const QString& password() const { return password_; }
  // Parameters for a database file in a folder the server may write.
  fb::ConnectParams params(const QString& fileName) const;

 private:
  pid_t pid_ = 0;
  QString password_;
  std::unique_ptr<TempDir> dir_;
};

// Creates the program's database `fileName` on `server` (the product's scripts) with the
// program's administrator ZOVARERO, password `adminPassword`, an administrator of the
// server's users and of the database; answers the database's connection string.
QString CreateProgramDatabase(const FbServer& server, const QString& fileName, const QString& adminPassword);

}  // namespace vix::test
