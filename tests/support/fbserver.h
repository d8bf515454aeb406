#pragma once
#include <sys/types.h>

#include <QString>
#include <memory>

#include "fb/connection.h"
#include "support/testdb.h"

namespace vix::test {

// A private Firebird server on loopback for tests that need real logins: an instance of
// the installed server program with a root folder of its own in a temporary folder
// (firebird.conf with its own port, a security database made for the run and holding
// only SYSDBA with a random password, databases only inside the folder, its own lock and
// temporary folders). The system's installation, its security database and its port are
// left untouched, so several of these run at once beside a system server.
//
// start() picks a free port, writes the folder, makes the security database with the
// server's isql and starts the server as a child of this process (it dies with it);
// stop() (and the destructor) ends it by its process id and removes the folder with every
// database in it.
class FbServer {
 public:
  FbServer();
  ~FbServer();
  FbServer(const FbServer&) = delete;
  FbServer& operator=(const FbServer&) = delete;

  // Empty when running; otherwise why it could not start (nothing is left running).
  QString start();
  void stop();
  // Ends the server at once, as a crash or a power cut would (its attachments are not
  // closed, so their disconnect triggers never run), and starts it again on the same
  // folder, port and databases. Empty when it runs again; otherwise why not (it is then
  // stopped, the folder gone).
  QString restart();
  bool running() const { return pid_ != 0; }
  int port() const { return port_; }
  const QString& password() const { return password_; }
  // SYSDBA's parameters for the database `fileName` in the server's data folder
  // ("127.0.0.1/<port>:<folder>/<fileName>"), made without forced writes.
  fb::ConnectParams params(const QString& fileName) const;
  // The folder the server's databases live in, while it runs.
  QString dataFolder() const;
  // Appends "<alias> = <path>" to the server's databases.conf, which the server reads again
  // when it changes; false when it could not be written.
  bool addAlias(const QString& alias, const QString& path) const;
  // The installed server's isql (found by start()).
  const QString& isql() const { return isql_; }

 private:
  // Empty when the server runs; else why not, with `portLost` set when it stopped at once
  // (another program took the port first), the one cause a new attempt can mend.
  QString tryStart(bool& portLost);
  // Starts the server program on the folder made and waits until it listens; the same
  // answer as tryStart.
  QString launch(bool& portLost);
  // Ends the server's process, keeping the folder.
  void endServer();
  pid_t pid_ = 0;
  int port_ = 0;
  QString password_, isql_, server_;
  std::unique_ptr<TempDir> dir_;
};

// A port on loopback that nothing listens on now (the kernel's choice); 0 when none.
int FreeLoopbackPort();

// True when a server test must fail rather than skip when its server cannot start: the
// environment variable CI is "true" (a continuous-integration run).
bool ServerRequired();

// In a test's SetUp or body: when `why` (FbServer::start()'s answer) is not empty, skips
// the test, or fails it under ServerRequired().
#define VIX_REQUIRE_SERVER(why)                                                                     \
  do {                                                                                              \
    if (!(why).isEmpty()) {                                                                         \
      if (::vix::test::ServerRequired()) GTEST_FAIL() << "no test server: " << (why).toStdString(); \
      GTEST_SKIP() << (why).toStdString();                                                          \
    }                                                                                               \
  } while (false)

// Creates the program's database `fileName` on `server` (the product's scripts) with the
// program's administrator ZOVARERO, password `adminPassword`, an administrator of the
// server's users and of the database; answers the database's connection string.
QString CreateProgramDatabase(const FbServer& server, const QString& fileName, const QString& adminPassword);

}  // namespace vix::test
