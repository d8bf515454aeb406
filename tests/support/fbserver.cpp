#include "support/fbserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <chrono>
#include <csignal>
#include <thread>

#include "fb/createdb.h"
#include "fb/error.h"
#include "fb/params.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/embedded.h"

extern char** environ;

namespace vix::test {

namespace {

const char* kServer = "/usr/sbin/firebird";
const char* kSecurityDb = "/var/lib/firebird/3.0/system/security3.fdb";
constexpr int kPort = 3050;

bool portOpen() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(kPort);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

QString randomPassword() {
  static const char alphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  QString pw;
  for (int i = 0; i < 20; ++i)
    pw += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet - 1))]);
  return pw;
}

}  // namespace

FbServer::FbServer() = default;
FbServer::~FbServer() { stop(); }

QString FbServer::start() {
  if (pid_) return {};
  if (!QFile::exists(QString::fromLatin1(kServer))) return QStringLiteral("Firebird server is not installed");
  if (portOpen()) return QStringLiteral("port 3050 is already taken by another server");
  passwd* fbUser = ::getpwnam("firebird");
  if (!fbUser) return QStringLiteral("no firebird user");

  // The engine is stopped: set the password straight in the security database, from a
  // process of its own so that nothing here keeps the file open for the server.
  dir_ = std::make_unique<TempDir>();
  password_ = randomPassword();
  {
    const QString script = dir_->file(QStringLiteral("pw.sql"));
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
      return QStringLiteral("cannot write the password script");
    f.write("CREATE OR ALTER USER SYSDBA PASSWORD " + fb::quoteLiteral(password_).toUtf8() + " USING PLUGIN Srp;\n");
    f.close();
    const QByteArray path = script.toUtf8();
    const char* argv[] = {"isql-fb", "-q", "-user", "SYSDBA", "-i", path.constData(), kSecurityDb, nullptr};
    pid_t isql = 0;
    int status = 0;
    const bool ok = ::posix_spawnp(&isql, "isql-fb", nullptr, nullptr, const_cast<char**>(argv), environ) == 0 &&
                    ::waitpid(isql, &status, 0) == isql && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    QFile::remove(script);
    if (!ok) return QStringLiteral("cannot set the SYSDBA password with isql-fb");
  }

  if (::chown(dir_->path().toUtf8().constData(), fbUser->pw_uid, fbUser->pw_gid) != 0)
    return QStringLiteral("cannot hand the test folder to the firebird user");

  const char* argv[] = {"runuser", "-u", "firebird", "--", kServer, nullptr};
  if (::posix_spawnp(&pid_, "runuser", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    pid_ = 0;
    return QStringLiteral("cannot start the server");
  }
  for (int i = 0; i < 100; ++i) {
    if (portOpen()) return {};
    int status;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = 0;
      return QStringLiteral("the server stopped at once");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  stop();
  return QStringLiteral("the server did not open its port");
}

void FbServer::stop() {
  if (!pid_) return;
  ::kill(pid_, SIGTERM);
  int status;
  for (int i = 0; i < 100 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (::waitpid(pid_, &status, WNOHANG) == 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
  }
  // runuser forwards the signal; make sure no server is left on the port
  for (int i = 0; i < 50 && portOpen(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  pid_ = 0;
}

fb::ConnectParams FbServer::params(const QString& fileName) const {
  fb::ConnectParams p;
  p.database = QStringLiteral("localhost:") + dir_->file(fileName);
  p.user = QStringLiteral("SYSDBA");
  p.password = password_;
  return p;
}

QString CreateProgramDatabase(const FbServer& server, const QString& fileName, const QString& adminPassword) {
  const fb::ConnectParams sysdba = server.params(fileName);
  auto att = fb::createDatabase(sysdba, res::DatabaseScripts);
  fb::Transaction tr(*att);
  const QString password = fb::quoteLiteral(adminPassword);
  for (const QString& sql : {QStringLiteral("CREATE OR ALTER USER ZOVARERO PASSWORD %1 GRANT ADMIN ROLE").arg(password),
                             QStringLiteral("GRANT RDB$ADMIN TO ZOVARERO")})
    fb::executeImmediate(tr, sql);
  tr.commit();
  return sysdba.database;
}

}  // namespace vix::test
