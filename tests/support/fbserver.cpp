#include "support/fbserver.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include "fb/createdb.h"
#include "fb/params.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/embedded.h"

extern char** environ;

namespace vix::test {

namespace {

// The installed server: its program, its isql and gfix, and the folder holding its plugins,
// message file and character sets (Debian's layout first, then the vendor's).
struct Installation {
  QString server, isql, gfix, home;
};

QString firstExisting(const QStringList& paths) {
  for (const QString& p : paths)
    if (QFile::exists(p)) return p;
  return {};
}

Installation findInstallation() {
  Installation in;
  in.server = firstExisting({QStringLiteral("/usr/sbin/firebird"), QStringLiteral("/opt/firebird/bin/firebird")});
  in.isql = firstExisting({QStringLiteral("/usr/bin/isql-fb"), QStringLiteral("/opt/firebird/bin/isql")});
  in.gfix = firstExisting({QStringLiteral("/usr/bin/gfix"), QStringLiteral("/opt/firebird/bin/gfix")});
  QStringList homes;
  for (const QString& lib : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    homes << QStringLiteral("/usr/lib/") + lib + QStringLiteral("/firebird/3.0");
  homes << QStringLiteral("/usr/lib/firebird/3.0") << QStringLiteral("/opt/firebird");
  for (const QString& h : homes)
    if (QFile::exists(h + QStringLiteral("/plugins/libEngine12.so")) &&
        QFile::exists(h + QStringLiteral("/firebird.msg"))) {
      in.home = h;
      break;
    }
  return in;
}

sockaddr_in loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// A port on loopback that nothing listens on now (the kernel's choice); 0 when none.
int freePort() {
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

bool portOpen(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return false;
  sockaddr_in a = loopback(port);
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

bool writeFile(const QString& path, const QByteArray& text) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) return false;
  return f.write(text) == text.size();
}

// The environment of the server's programs: this process's without the Firebird variables,
// then the instance's own root, lock and temporary folders.
struct Environment {
  std::vector<QByteArray> strings;
  std::vector<char*> pointers;
  explicit Environment(const QString& root) {
    for (char** e = environ; *e; ++e)
      if (!QByteArray(*e).startsWith("FIREBIRD") && !QByteArray(*e).startsWith("ISC_")) strings.emplace_back(*e);
    strings.push_back("FIREBIRD=" + root.toUtf8());
    strings.push_back("FIREBIRD_LOCK=" + root.toUtf8() + "/lock");
    strings.push_back("FIREBIRD_TMP=" + root.toUtf8() + "/tmp");
    for (QByteArray& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
  }
};

// Runs `program` with `args` in the instance's environment, its output into `log`; the child
// is killed when this process ends. Answers the child's id, 0 when it could not be made.
pid_t spawn(const QString& program, const QStringList& args, const Environment& env, const QString& log) {
  std::vector<QByteArray> strings{program.toUtf8()};
  for (const QString& a : args) strings.push_back(a.toUtf8());
  std::vector<char*> argv;
  for (QByteArray& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  const QByteArray logPath = log.toUtf8();
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) return 0;
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(127);
    const int fd = ::open(logPath.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd >= 0) {
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      ::close(fd);
    }
    const int null = ::open("/dev/null", O_RDONLY);
    if (null >= 0) ::dup2(null, 0);
    ::execve(argv[0], argv.data(), const_cast<char* const*>(env.pointers.data()));
    ::_exit(127);
  }
  return pid;
}

bool exitedWell(pid_t pid) {
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
  const Installation in = findInstallation();
  if (in.server.isEmpty() || in.isql.isEmpty() || in.home.isEmpty())
    return QStringLiteral("the Firebird 3 server, its isql or its plugins are not installed");
  isql_ = in.isql;
  port_ = freePort();
  if (port_ == 0) return QStringLiteral("no free port on loopback");

  dir_ = std::make_unique<TempDir>();
  const QString root = dir_->path();
  for (const char* sub : {"lock", "tmp", "data"})
    if (!QDir(root).mkdir(QString::fromLatin1(sub))) return QStringLiteral("cannot make the server's folders");
  for (const char* shared : {"plugins", "intl", "UDF", "lib", "firebird.msg", "plugins.conf", "fbtrace.conf"}) {
    const QString target = in.home + u'/' + QString::fromLatin1(shared);
    if (QFile::exists(target)) QFile::link(target, root + u'/' + QString::fromLatin1(shared));
  }
  const QString security = root + QStringLiteral("/security3.fdb");
  const QString config = QStringLiteral(
                             "RemoteServicePort = %1\n"
                             "RemoteBindAddress = 127.0.0.1\n"
                             "ServerMode = Super\n"
                             "SecurityDatabase = %2\n"
                             "DatabaseAccess = Restrict %3/data\n"
                             "ExternalFileAccess = None\n"
                             "UdfAccess = None\n"
                             "TempDirectories = %3/tmp\n"
                             "DefaultDbCachePages = 256\n")
                             .arg(port_)
                             .arg(security, root);
  const QString aliases =
      QStringLiteral("%1 = %1\n{\n  SecurityDatabase = %1\n  RemoteAccess = false\n}\n").arg(security);
  if (!writeFile(root + QStringLiteral("/firebird.conf"), config.toUtf8()) ||
      !writeFile(root + QStringLiteral("/databases.conf"), aliases.toUtf8()))
    return QStringLiteral("cannot write the server's configuration");

  // The security database of the run, made through the embedded engine of the instance.
  password_ = randomPassword();
  const Environment env(root);
  const QString script = root + QStringLiteral("/security.sql");
  if (!writeFile(script, "CREATE DATABASE " + fb::quoteLiteral(security).toUtf8() + ";\nCREATE USER SYSDBA PASSWORD " +
                             fb::quoteLiteral(password_).toUtf8() + " USING PLUGIN Srp;\nCOMMIT;\n"))
    return QStringLiteral("cannot write the security database's script");
  const pid_t isql = spawn(in.isql,
                           {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-user"),
                            QStringLiteral("SYSDBA"), QStringLiteral("-i"), script},
                           env, root + QStringLiteral("/isql.log"));
  const bool made = isql != 0 && exitedWell(isql);
  QFile::remove(script);
  if (!made) return QStringLiteral("cannot make the security database with isql");
  // It goes with the folder: no forced writes (every user and role change would wait on the
  // disk). Without gfix it keeps them, which is slower but no different.
  if (!in.gfix.isEmpty()) {
    const pid_t gfix = spawn(in.gfix,
                             {QStringLiteral("-write"), QStringLiteral("async"), QStringLiteral("-user"),
                              QStringLiteral("SYSDBA"), security},
                             env, root + QStringLiteral("/gfix.log"));
    if (gfix != 0) exitedWell(gfix);
  }

  server_ = in.server;
  return launch(portLost);
}

QString FbServer::launch(bool& portLost) {
  const QString root = dir_->path();
  pid_ = spawn(server_, {}, Environment(root), root + QStringLiteral("/server.log"));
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
