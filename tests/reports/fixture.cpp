#include "fixture.h"

#include <gtest/gtest.h>

#include "fb/statement.h"
#include "fb/transaction.h"

namespace qor::test {

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db(
      {QStringLiteral("CREATE TABLE TEST_Scratch (X INTEGER);\nEXECUTE PROCEDURE SYS_GrantAdministrator;\n")});
  return db;
}

QString ScratchRows() {
  return Db().queryText(
      QStringLiteral("SELECT COALESCE(LIST(X, ','), '') FROM (SELECT X FROM TEST_Scratch ORDER BY X)"));
}

QByteArray QueryBytes(const QString& sql) {
  vix::fb::Transaction tr(Db().attachment());
  vix::fb::Statement st(tr, sql);
  QByteArray bytes;
  if (st.fetch() && !st.isNull(0)) bytes = st.asBlob(0);
  tr.commit();
  return bytes;
}

bool Answers::Confirm(const QString& text) {
  asked << text;
  if (answers_.empty()) return false;
  const bool answer = answers_.front();
  answers_.pop_front();
  return answer;
}

QByteArray SevenZip(const vix::test::ArchiveMembers& members) {
  const QByteArray bytes = vix::test::ArchiveBytes(vix::test::ArchiveKind::SevenZip, members);
  EXPECT_FALSE(bytes.isEmpty());
  return bytes;
}

QByteArray Zip(const vix::test::ArchiveMembers& members) {
  const QByteArray bytes = vix::test::ArchiveBytes(vix::test::ArchiveKind::Zip, members);
  EXPECT_FALSE(bytes.isEmpty());
  return bytes;
}

}  // namespace qor::test
