#include "support/dmsession.h"

#include "opf/errors.h"

namespace qor::test {

DmSession::DmSession(const QString& database, const QString& user) {
  conn = std::make_shared<TVIXFBUIBDB>(database);
  QString error;
  if (!conn->Connect(user, QString(), error, QString())) throw vix::opf::EOPFError(error);
  dm = conn->DataManager();
}

DmSession::~DmSession() { conn->Disconnect(); }

}  // namespace qor::test
