// Run by the build: writes the empty security database that every test program's own
// Firebird root starts from (testfirebird.cpp) into the file of its one argument. It is made
// by the installed isql on a throw-away root (fbroot.h), so the machine's security
// database is not touched, and holds SYSDBA (a random password nobody needs: the embedded
// engine asks none) as an installation's does. Exit status 0 when the file is there.
#include <QFile>
#include <cstdio>

#include "support/fbroot.h"
#include "support/testdb.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  const QString output = QFile::decodeName(argv[1]);
  const vix::test::FbInstallation installation = vix::test::FindFbInstallation();
  if (installation.isql.isEmpty() || installation.home.isEmpty()) {
    std::fprintf(stderr, "%s: Firebird 3's isql or its plugins are not installed\n", argv[0]);
    return 1;
  }
  vix::test::TempDir root;
  if (!vix::test::WriteFbRoot(root.path(), installation.home, QString()) ||
      !vix::test::MakeFbSecurityDatabase(installation, root.path(), vix::test::RandomFbPassword())) {
    QFile log(root.file(QStringLiteral("isql.log")));
    const QByteArray said = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    std::fprintf(stderr, "%s: the security database could not be made\n%s", argv[0], said.constData());
    return 1;
  }
  // In place at once, so an interrupted build leaves no half-written file behind.
  const QString partial = output + QStringLiteral(".part");
  QFile::remove(partial);
  QFile::remove(output);
  if (!QFile::copy(vix::test::FbRootSecurityDatabase(root.path()), partial) || !QFile::rename(partial, output)) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
