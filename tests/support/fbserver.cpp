#include "support/fbserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "fb/createdb.h"
#include "fb/params.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/embedded.h"
#include "support/fbroot.h"

namespace vix::test {

namespace {

sockaddr_in loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

}  // namespace

int FreeLoopbackPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return 0;
  sockaddr_in a = loopback(0);
  socklen_t len = sizeof a;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

namespace {

bool portOpen(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return false;
  sockaddr_in a = loopback(port);
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

}  // namespace

bool ServerRequired() { return qgetenv("CI") == "true"; }

FbServer::FbServer() = default;
FbServer::~FbServer() { stop(); }

QString FbServer::start() {
  if (pid_) return {};
  QString why;
  // The kernel's free port may be taken by another program before the server binds it:
  // then the server stops at once and another port is tried.
  for (int attempt = 0; attempt < 3; ++attempt) {
    bool portLost = false;
    why = tryStart(portLost);
    if (why.isEmpty()) return {};
    stop();
    if (!portLost) break;
  }
  return why;
}

QString FbServer::tryStart(bool& portLost) {
  const FbInstallation in = FindFbInstallation();
  if (in.server.isEmpty() || in.isql.isEmpty() || in.home.isEmpty())
    return QStringLiteral("the Firebird 3 server, its isql or its plugins are not installed");
  isql_ = in.isql;
  port_ = FreeLoopbackPort();
  if (port_ == 0) return QStringLiteral("no free port on loopback");

  dir_ = std::make_unique<TempDir>();
  const QString root = dir_->path();
  if (!QDir(root).mkdir(QStringLiteral("data"))) return QStringLiteral("cannot make the server's folders");
  const QString settings = QStringLiteral(
                               "RemoteServicePort = %1\n"
                               "RemoteBindAddress = 127.0.0.1\n"
                               "ServerMode = Super\n"
                               "DatabaseAccess = Restrict %2\n"
                               "ExternalFileAccess = None\n"
                               "UdfAccess = None\n"
                               "DefaultDbCachePages = 256\n")
                               .arg(port_)
                               .arg(dataFolder());
  if (!WriteFbRoot(root, in.home, settings)) return QStringLiteral("cannot write the server's root folder");

  // The security database of the run, made through the embedded engine of the instance.
  password_ = RandomFbPassword();
  if (!MakeFbSecurityDatabase(in, root, password_))
    return QStringLiteral("cannot make the security database with isql");

  server_ = in.server;
  return launch(portLost);
}

QString FbServer::launch(bool& portLost) {
  const QString root = dir_->path();
  pid_ = SpawnOnFbRoot(server_, {}, FbRootEnvironment(root), root + QStringLiteral("/server.log"));
  if (!pid_) return QStringLiteral("cannot start the server");
  // The server tells nobody when it listens: its port is tried at once, then after pauses
  // that grow from 1 ms to 20 ms, for at most ten seconds.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (auto pause = std::chrono::milliseconds(1); std::chrono::steady_clock::now() < until;
       pause = std::min(pause * 2, std::chrono::milliseconds(20))) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = 0;
      portLost = true;
      return QStringLiteral("the server stopped at once (port %1)").arg(port_);
    }
    if (portOpen(port_)) return {};
    std::this_thread::sleep_for(pause);
  }
  return QStringLiteral("the server did not open its port %1").arg(port_);
}

void FbServer::endServer() {
  if (!pid_) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = 0;
}

void FbServer::stop() {
  // The server waits on its attachments when asked to stop; its databases go with the
  // folder, so nothing is lost by ending it at once.
  endServer();
  dir_.reset();
}

QString FbServer::restart() {
  if (!dir_) return QStringLiteral("the server was not started");
  endServer();
  bool portLost = false;
  const QString why = launch(portLost);
  if (!why.isEmpty()) stop();
  return why;
}

fb::ConnectParams FbServer::params(const QString& fileName) const {
  fb::ConnectParams p;
  p.database = QStringLiteral("127.0.0.1/%1:").arg(port_) + dataFolder() + u'/' + fileName;
  p.user = QStringLiteral("SYSDBA");
  p.password = password_;
  p.forcedWrites = false;  // the server's databases go with its folder
  return p;
}

QString FbServer::dataFolder() const { return dir_ ? dir_->path() + QStringLiteral("/data") : QString(); }

bool FbServer::addAlias(const QString& alias, const QString& path) const {
  if (!dir_) return false;
  QFile f(dir_->file(QStringLiteral("databases.conf")));
  const QByteArray line = (alias + QStringLiteral(" = ") + path + u'\n').toUtf8();
  return f.open(QIODevice::Append) && f.write(line) == line.size();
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
