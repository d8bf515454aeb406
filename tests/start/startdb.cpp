/*
 * Builds the upgrade tables and database files that the start-up tests run on. StepTable owns the
 * bytes its entries point into. StartDatabases creates one template on the first Make and gives
 * each caller a copy. The free functions each open an attachment, do their work in one
 * transaction, commit and detach, so nothing stays open between calls.
 */
#include "startdb.h"

#include <QFile>

#include "fb/createdb.h"
#include "fb/statement.h"
#include "fb/transaction.h"

namespace qor::test {

StepTable& StepTable::Add(int from, int to, const QString& text) { return Add(from, to, text.toUtf8()); }

StepTable& StepTable::Add(int from, int to, const QByteArray& text) {
  // Table() may have left its terminator last; a step added behind it would be hidden from a
  // reader stopping there.
  if (!table_.empty() && !table_.back().name) table_.pop_back();
  // Growing a deque at its end keeps references valid, so name survives the next emplace_back.
  const QByteArray& name = bytes_.emplace_back(QStringLiteral("US_%1_%2.sql").arg(from).arg(to).toLatin1());
  const QByteArray& data = bytes_.emplace_back(text);
  table_.push_back({name.constData(), data.constData(), size_t(data.size())});
  return *this;
}

const vix::res::EmbeddedText* StepTable::Table() {
  // Repeated calls add one terminator only. A later Add may reallocate table_, so fetch the
  // pointer again after it.
  if (table_.empty() || table_.back().name) table_.push_back({});
  return table_.data();
}

StartDatabases& StartDatabases::Shared() {
  static StartDatabases dbs;
  return dbs;
}

QString StartDatabases::Make(int version) {
  if (template_.isEmpty()) {
    vix::fb::ConnectParams p;
    p.database = dir_.file(QStringLiteral("template.fdb"));
    p.forcedWrites = false;  // thrown away with the folder, as are its copies
    vix::fb::createDatabase(p, vix::res::DatabaseScripts)->detach();
    template_ = p.database;
  }
  // QFile::copy does not overwrite, so the counter keeps names distinct even for equal versions:
  // start1.fdb, then start2.fdb.
  const QString file = dir_.file(QStringLiteral("start%1.fdb").arg(++count_));
  QFile::copy(template_, file);
  ExecuteOn(file, QStringLiteral("UPDATE SYS_Params SET ParInt = %1 WHERE UID = 2").arg(version));
  return file;
}

std::unique_ptr<vix::fb::Attachment> AttachTo(const QString& database) {
  vix::fb::ConnectParams p;
  p.database = database;
  return vix::fb::Attachment::attach(p);
}

void ExecuteOn(const QString& database, const QString& sql) {
  auto att = AttachTo(database);
  vix::fb::Transaction tr(*att);
  vix::fb::Statement(tr, sql).execute();
  tr.commit();
  att->detach();
}

int QueryIntOn(const QString& database, const QString& sql) {
  auto att = AttachTo(database);
  int answer = -1;
  {
    // The inner block destroys statement and transaction before the attachment they use is
    // detached.
    vix::fb::Transaction tr(*att);
    vix::fb::Statement st(tr, sql);
    if (st.fetch()) answer = st.asInt(0);
    st.close();
    tr.commit();
  }
  att->detach();
  return answer;
}

QString QueryTextOn(const QString& database, const QString& sql) {
  auto att = AttachTo(database);
  QString answer;
  {
    vix::fb::Transaction tr(*att);
    vix::fb::Statement st(tr, sql);
    if (st.fetch() && !st.isNull(0)) answer = st.asText(0);
    st.close();
    tr.commit();
  }
  att->detach();
  return answer;
}

}  // namespace qor::test
