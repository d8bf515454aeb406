#include "support/fbroot.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <csignal>

#include "fb/params.h"

extern char** environ;

namespace vix::test {

namespace {

QString firstExisting(const QStringList& paths) {
  for (const QString& p : paths)
    if (QFile::exists(p)) return p;
  return {};
}

}  // namespace

FbInstallation FindFbInstallation() {
  FbInstallation in;
  in.server = firstExisting({QStringLiteral("/usr/sbin/firebird"), QStringLiteral("/opt/firebird/bin/firebird")});
  in.isql = firstExisting({QStringLiteral("/usr/bin/isql-fb"), QStringLiteral("/opt/firebird/bin/isql")});
  in.gfix = firstExisting({QStringLiteral("/usr/bin/gfix"), QStringLiteral("/opt/firebird/bin/gfix")});
  in.gbak = firstExisting({QStringLiteral("/usr/bin/gbak"), QStringLiteral("/opt/firebird/bin/gbak")});
  QStringList homes;
  // Debian's multiarch folders (x86_64-linux-gnu, ...).
  for (const QString& lib :
       QDir(QStringLiteral("/usr/lib")).entryList({QStringLiteral("*-linux-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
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

QString FbRootSecurityDatabase(const QString& root) { return root + QStringLiteral("/security3.fdb"); }
QString FbRootLockFolder(const QString& root) { return root + QStringLiteral("/lock"); }
QString FbRootTempFolder(const QString& root) { return root + QStringLiteral("/tmp"); }

bool WritePrivateFile(const QString& path, const QByteArray& text) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) return false;
  return f.write(text) == text.size();
}

QString RandomFbPassword() {
  static const char alphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  QString pw;
  for (int i = 0; i < 20; ++i)
    pw += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet - 1))]);
  return pw;
}

bool WriteFbRoot(const QString& root, const QString& home, const QString& settings) {
  if (!QDir().mkdir(FbRootLockFolder(root)) || !QDir().mkdir(FbRootTempFolder(root))) return false;
  for (const char* shared : {"plugins", "intl", "UDF", "lib", "firebird.msg", "plugins.conf", "fbtrace.conf"}) {
    const QString target = home + u'/' + QString::fromLatin1(shared);
    if (QFile::exists(target) && !QFile::link(target, root + u'/' + QString::fromLatin1(shared))) return false;
  }
  const QString security = FbRootSecurityDatabase(root);
  const QString config =
      settings + QStringLiteral("SecurityDatabase = %1\nTempDirectories = %2\n").arg(security, FbRootTempFolder(root));
  // Without its own entry the security database would be checked against the default one.
  const QString aliases =
      QStringLiteral("%1 = %1\n{\n  SecurityDatabase = %1\n  RemoteAccess = false\n}\n").arg(security);
  return WritePrivateFile(root + QStringLiteral("/firebird.conf"), config.toUtf8()) &&
         WritePrivateFile(root + QStringLiteral("/databases.conf"), aliases.toUtf8());
}

FbRootEnvironment::FbRootEnvironment(const QString& root) {
  for (char** e = environ; *e; ++e)
    if (!QByteArray(*e).startsWith("FIREBIRD") && !QByteArray(*e).startsWith("ISC_")) strings_.emplace_back(*e);
  strings_.push_back("FIREBIRD=" + QFile::encodeName(root));
  strings_.push_back("FIREBIRD_LOCK=" + QFile::encodeName(FbRootLockFolder(root)));
  strings_.push_back("FIREBIRD_TMP=" + QFile::encodeName(FbRootTempFolder(root)));
  for (QByteArray& s : strings_) pointers_.push_back(s.data());
  pointers_.push_back(nullptr);
}

pid_t SpawnOnFbRoot(const QString& program, const QStringList& args, const FbRootEnvironment& env, const QString& log) {
  std::vector<QByteArray> strings{QFile::encodeName(program)};
  for (const QString& a : args) strings.push_back(a.toUtf8());
  std::vector<char*> argv;
  for (QByteArray& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  const QByteArray logPath = QFile::encodeName(log);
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
    ::execve(argv[0], argv.data(), env.pointers());
    ::_exit(127);
  }
  return pid;
}

bool ExitedWell(pid_t pid) {
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool MakeFbSecurityDatabase(const FbInstallation& installation, const QString& root, const QString& sysdbaPassword) {
  const QString script = root + QStringLiteral("/security.sql");
  if (!WritePrivateFile(script, "CREATE DATABASE " + fb::quoteLiteral(FbRootSecurityDatabase(root)).toUtf8() +
                                    ";\nCREATE USER SYSDBA PASSWORD " + fb::quoteLiteral(sysdbaPassword).toUtf8() +
                                    " USING PLUGIN Srp;\nCOMMIT;\n"))
    return false;
  const pid_t isql = SpawnOnFbRoot(installation.isql,
                                   {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-user"),
                                    QStringLiteral("SYSDBA"), QStringLiteral("-i"), script},
                                   FbRootEnvironment(root), root + QStringLiteral("/isql.log"));
  const bool made = isql != 0 && ExitedWell(isql);
  QFile::remove(script);
  if (!made) return false;
  // Without forced writes every user and role change would wait on the disk; without gfix
  // the database keeps them, which is slower but no different.
  if (!installation.gfix.isEmpty()) {
    const pid_t gfix = SpawnOnFbRoot(installation.gfix,
                                     {QStringLiteral("-write"), QStringLiteral("async"), QStringLiteral("-user"),
                                      QStringLiteral("SYSDBA"), FbRootSecurityDatabase(root)},
                                     FbRootEnvironment(root), root + QStringLiteral("/gfix.log"));
    if (gfix != 0) ExitedWell(gfix);
  }
  return true;
}

}  // namespace vix::test
