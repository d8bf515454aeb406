#include "serverfixture.h"

#include <QRandomGenerator>
#include <algorithm>

#include "fb/statement.h"
#include "fb/transaction.h"
#include "opf/persistentbo.h"

namespace qor::test {

Login::Login(const QString& database, const QString& user, const QString& password, const QString& role) {
  conn = std::make_shared<TVIXFBUIBDB>(database);
  if (conn->Connect(user, password, error, role)) dm = conn->DataManager();
}

Login::~Login() {
  try {
    conn->Disconnect();
  } catch (const vix::Exception&) {
  }
}

ProgramServer::ProgramServer(const QString& fileName) {
  why = server.start();
  if (!why.isEmpty()) return;
  adminPassword = QStringLiteral("adm'%1").arg(QRandomGenerator::system()->generate());
  database = vix::test::CreateProgramDatabase(server, fileName, adminPassword);
}

vix::fb::ConnectParams ProgramServer::As(const QString& user, const QString& password, const QString& role) const {
  return {.database = database, .user = user, .password = password, .role = role};
}

vix::fb::ConnectParams ProgramServer::Sysdba() const { return As(QStringLiteral("SYSDBA"), server.password()); }

void ProgramServer::Run(std::span<const char* const> statements) const {
  for (const char* sql : statements) Run(QString::fromUtf8(sql));
}

void ProgramServer::Run(const QString& statement) const {
  auto att = vix::fb::Attachment::attach(Sysdba());
  vix::fb::Transaction tr(*att);
  vix::fb::executeImmediate(tr, statement);
  tr.commit();
}

int ProgramServer::Int(const QString& sql) const {
  auto att = vix::fb::Attachment::attach(Sysdba());
  vix::fb::Transaction tr(*att);
  vix::fb::Statement st(tr, sql);
  return st.fetch() ? st.asInt(0) : -1;
}

QString ProgramServer::Text(const QString& sql) const {
  auto att = vix::fb::Attachment::attach(Sysdba());
  vix::fb::Transaction tr(*att);
  vix::fb::Statement st(tr, sql);
  if (!st.fetch()) return QStringLiteral("<none>");
  return st.isNull(0) ? QStringLiteral("<NULL>") : st.asText(0);
}

// The name as the server keeps it: one in other case is first tried quoted, and refused, and
// after 16 refused logins from one address the server makes each further login wait 8 s.
std::unique_ptr<Login> ProgramServer::Admin(const QString& role) const {
  return std::make_unique<Login>(database, QStringLiteral("ZOVARERO"), adminPassword, role);
}

std::vector<int> IdsOf(const vix::opf::IAnyBOList& list) {
  std::vector<int> ids;
  for (const vix::opf::IBaseBO& bo : list->Items())
    ids.push_back(std::static_pointer_cast<vix::opf::TBasePersistentBO>(bo)->GetID());
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace qor::test
