/*
 * Creates a throw-away Firebird database in a temporary folder and runs single statements on it.
 * Each helper opens its own transaction on the one attachment, binds, runs and commits, so a
 * statement that raises skips the commit.
 */
#include "support/testdb.h"

#include <unistd.h>

#include <QDir>
#include <cstdlib>
#include <stdexcept>

#include "fb/createdb.h"
#include "fb/statement.h"
#include "fb/transaction.h"

namespace vix::test {

TempDir::TempDir() {
  QByteArray tmpl = QDir::tempPath().toUtf8() + "/vixtest-XXXXXX";
  // mkdtemp replaces the six X in place, so tmpl holds the real path afterwards.
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = QString::fromUtf8(tmpl);
}

TempDir::~TempDir() { QDir(path_).removeRecursively(); }

TestDatabase::TestDatabase(const QStringList& extraScripts) {
  params_.database = dir_.file(QStringLiteral("test.fdb"));
  params_.user = QStringLiteral("SYSDBA");
  params_.forcedWrites = false;  // thrown away with the folder
  att_ = fb::createDatabase(params_, res::DatabaseScripts, extraScripts);
}

// Members are destroyed in reverse order: the attachment closes before dir_ removes the folder.
TestDatabase::~TestDatabase() = default;

std::unique_ptr<fb::Attachment> TestDatabase::attachAgain() const { return fb::Attachment::attach(params_); }

namespace {
void bind(fb::Statement& st, TestDatabase::IntParams params) {
  for (const auto& [name, value] : params) st.setInt(QStringView(name), value);
}
}  // namespace

void TestDatabase::execute(const QString& sql, IntParams params) {
  fb::Transaction tr(*att_);
  fb::Statement st(tr, sql);
  bind(st, params);
  st.execute();
  tr.commit();
}

QString TestDatabase::queryText(const QString& sql, IntParams params) {
  fb::Transaction tr(*att_);
  fb::Statement st(tr, sql);
  bind(st, params);
  QString text = QStringLiteral("<none>");
  if (st.fetch()) text = st.isNull(0) ? QStringLiteral("<NULL>") : st.asText(0);
  tr.commit();
  return text;
}

int TestDatabase::queryInt(const QString& sql, IntParams params) {
  fb::Transaction tr(*att_);
  fb::Statement st(tr, sql);
  bind(st, params);
  // A stored -1 looks the same as no row here; queryText tells the two apart.
  const int n = st.fetch() ? st.asInt(0) : -1;
  tr.commit();
  return n;
}

}  // namespace vix::test
