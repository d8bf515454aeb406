#include "support/testdb.h"
#include "fb/createdb.h"

#include <QDir>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace vix::test {

TempDir::TempDir() {
  QByteArray tmpl = QDir::tempPath().toUtf8() + "/vixtest-XXXXXX";
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = QString::fromUtf8(tmpl);
}

TempDir::~TempDir() { QDir(path_).removeRecursively(); }

TestDatabase::TestDatabase(const QStringList& extraScripts) {
  params_.database = dir_.file(QStringLiteral("test.fdb"));
  params_.user = QStringLiteral("SYSDBA");
  att_ = fb::createDatabase(params_, res::DatabaseScripts, extraScripts);
}

TestDatabase::~TestDatabase() = default;

std::unique_ptr<fb::Attachment> TestDatabase::attachAgain() const { return fb::Attachment::attach(params_); }

}  // namespace vix::test
