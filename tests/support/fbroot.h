#pragma once
#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// A Firebird root folder of the tests' own: what FIREBIRD names for the client library, the
// embedded engine and the installed tools (firebird.conf, databases.conf, the security
// database), beside links to the installation's shared files, with lock and temporary
// folders of its own. The private server (fbserver.h) runs on one, every test program's
// embedded engine on another (testfirebird.cpp): the machine's configuration, security
// database and lock files are never read or written by them.
namespace vix::test {

// The installed Firebird 3: the server program, isql, gfix and gbak, and the folder holding
// its plugins, message file and character sets (Debian's layout first, then the vendor's).
// A part that is not installed is empty.
struct FbInstallation {
  QString server, isql, gfix, gbak, home;
};
FbInstallation FindFbInstallation();

// Writes a root into the existing folder `root`: links to the installation's shared files
// in `home`, the folders lock and tmp, firebird.conf of `settings` (whole lines) with the
// root's security database and temporary folder, and databases.conf that makes the
// security database its own security database. The security database itself is not made.
// False when a part could not be written.
bool WriteFbRoot(const QString& root, const QString& home, const QString& settings);

// The security database of a root, and its lock and temporary folders.
QString FbRootSecurityDatabase(const QString& root);
QString FbRootLockFolder(const QString& root);
QString FbRootTempFolder(const QString& root);

// A random password of 20 letters and digits.
QString RandomFbPassword();

// Writes `text` into `path`, readable and writable by its owner alone.
bool WritePrivateFile(const QString& path, const QByteArray& text);

// The environment of the programs run on a root: this process's without the Firebird
// variables (FIREBIRD*, ISC_*), then FIREBIRD, FIREBIRD_LOCK and FIREBIRD_TMP of the root.
class FbRootEnvironment {
 public:
  explicit FbRootEnvironment(const QString& root);
  char* const* pointers() const { return const_cast<char* const*>(pointers_.data()); }

 private:
  std::vector<QByteArray> strings_;
  std::vector<char*> pointers_;
};

// Runs `program` with `args` in `env`, its output into the file `log`; the child is killed
// when this process ends. Answers the child's id, 0 when it could not be made.
pid_t SpawnOnFbRoot(const QString& program, const QStringList& args, const FbRootEnvironment& env, const QString& log);
// Waits for the child `pid`: true when it exited with status 0.
bool ExitedWell(pid_t pid);

// Makes the root's security database with the installation's isql through the embedded
// engine of the root, holding SYSDBA with `sysdbaPassword` (Srp), and turns its forced
// writes off with gfix (the root is thrown away); the tools' output goes to isql.log and
// gfix.log in the root. False when it could not be made.
bool MakeFbSecurityDatabase(const FbInstallation& installation, const QString& root, const QString& sysdbaPassword);

}  // namespace vix::test
