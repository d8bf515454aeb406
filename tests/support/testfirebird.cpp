// The Firebird root of a test program (fbroot.h). Every test, benchmark and fuzz-replay
// program makes one as it starts, before anything of it can reach the client library (an
// object library, vix_testfirebird, that vix_add_test, vix_add_bench and vix_add_fuzz
// link): a temporary folder with its own firebird.conf and databases.conf, a copy of the
// build's empty security database (made by vix_make_security_db) and its own lock and
// temporary folders, removed at exit. FIREBIRD, FIREBIRD_LOCK and FIREBIRD_TMP name it, so
// the embedded engine of the program and whatever it runs (the program itself, isql, gbak,
// a second test process) read and write no file of the machine's installation: neither its
// configuration nor its security database (which a server on the machine holds while it
// serves logins) nor its lock files. A process that a test program started keeps the root
// of its parent (VIX_TEST_FIREBIRD_ROOT). The program stops at once, saying why, when its
// root cannot be made.
#include <dlfcn.h>

#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "support/fbroot.h"
#include "support/testdb.h"

namespace vix::test {

namespace {

// Names the root of the test program that started this process, beside FIREBIRD.
constexpr char kRootVariable[] = "VIX_TEST_FIREBIRD_ROOT";

struct Root {
  std::unique_ptr<TempDir> folder;  // none when the parent's root is used
  QString path;
};

[[noreturn]] void Fail(const QString& why) {
  std::fprintf(stderr, "The test program's own Firebird root cannot be made: %s\n", qPrintable(why));
  std::exit(1);
}

// True when the client library is loaded already: whatever reached it read the machine's
// configuration.
bool ClientLoaded() {
  for (const char* name : {"libfbclient.so.2", "libfbclient.so"})
    if (void* lib = ::dlopen(name, RTLD_LAZY | RTLD_NOLOAD)) {
      ::dlclose(lib);
      return true;
    }
  return false;
}

Root MakeRoot() {
  Root root;
  const QString inherited = qEnvironmentVariable(kRootVariable);
  if (!inherited.isEmpty() && inherited == qEnvironmentVariable("FIREBIRD") &&
      QFile::exists(FbRootSecurityDatabase(inherited))) {
    root.path = inherited;
    return root;
  }
  if (ClientLoaded()) Fail(QStringLiteral("the Firebird client library was loaded before"));
  try {
    root.folder = std::make_unique<TempDir>();
  } catch (const std::exception& e) {
    Fail(QString::fromLocal8Bit(e.what()));
  }
  root.path = root.folder->path();
  if (!WriteFbRoot(root.path, FindFbInstallation().home, QString()))
    Fail(QStringLiteral("its files cannot be written in ") + root.path);
  const QString security = FbRootSecurityDatabase(root.path);
  if (!QFile::copy(QStringLiteral(VIX_TEST_SECURITY_DB), security) ||
      !QFile::setPermissions(security, QFile::ReadOwner | QFile::WriteOwner))
    Fail(QStringLiteral("the build's empty security database %1 (vix_make_security_db) cannot be copied")
             .arg(QStringLiteral(VIX_TEST_SECURITY_DB)));
  qputenv("FIREBIRD", QFile::encodeName(root.path));
  qputenv("FIREBIRD_LOCK", QFile::encodeName(FbRootLockFolder(root.path)));
  qputenv("FIREBIRD_TMP", QFile::encodeName(FbRootTempFolder(root.path)));
  qputenv(kRootVariable, QFile::encodeName(root.path));
  return root;
}

// Made as the program starts, removed at its exit.
const Root root = MakeRoot();

}  // namespace

}  // namespace vix::test
