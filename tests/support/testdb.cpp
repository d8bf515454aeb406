#include "support/testdb.h"
#include "fb/createdb.h"
#include "fb/statement.h"
#include "fb/transaction.h"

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

int TestDatabase::queryInt(const QString& sql) {
  fb::Transaction tr(*att_);
  fb::Statement st(tr, sql);
  const int n = st.fetch() ? st.asInt(0) : -1;
  tr.commit();
  return n;
}

}  // namespace vix::test
