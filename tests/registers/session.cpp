#include "session.h"

namespace qor::test {

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db;
  return db;
}

Session::Session() : DmSession(Db().params().database) {}

namespace {
void bind(vix::fb::Statement& st, std::initializer_list<std::pair<const char16_t*, int>> params) {
  for (const auto& [name, value] : params) st.setInt(QStringView(name), value);
}
}  // namespace

void Exec(const QString& sql, std::initializer_list<std::pair<const char16_t*, int>> params) {
  vix::fb::Transaction tr(Db().attachment());
  vix::fb::Statement st(tr, sql);
  bind(st, params);
  st.execute();
  tr.commit();
}

QString Scalar(const QString& sql, std::initializer_list<std::pair<const char16_t*, int>> params) {
  vix::fb::Transaction tr(Db().attachment());
  vix::fb::Statement st(tr, sql);
  bind(st, params);
  QString text = QStringLiteral("<none>");
  if (st.fetch()) text = st.isNull(0) ? QStringLiteral("<NULL>") : st.asText(0);
  tr.commit();
  return text;
}

QStringList Findings(vix::opf::TBaseBO& bo) {
  vix::opf::IBOValidityInfoList errors;
  bo.IsValid(errors);
  QStringList out;
  for (int i = 0; i < errors->GetCount(); ++i) {
    const auto e = errors->GetItem(i);
    out << QStringLiteral("%1|%2|%3").arg(e->GetKind()).arg(e->GetPropName(), e->GetMessage());
  }
  return out;
}

}  // namespace qor::test
