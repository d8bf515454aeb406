#include "opf/firebird/fbconnection.h"

#include "fb/error.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "opf/dm.h"
#include "opf/errors.h"

namespace vix::opf {

TOPFFireBirdDatabaseConnectionUIB::TOPFFireBirdDatabaseConnectionUIB(QString databaseName) {
  params_.database = std::move(databaseName);
  params_.charset = QStringLiteral("UTF8");
}

TOPFFireBirdDatabaseConnectionUIB::~TOPFFireBirdDatabaseConnectionUIB() {
  try {
    Disconnect();
  } catch (...) {
  }
}

IBaseBO TOPFFireBirdDatabaseConnectionUIB::GetCurrentUser() { return GetDataManager()->GetCurrentUser(); }

bool TOPFFireBirdDatabaseConnectionUIB::Connect(const QString& user, const QString& password, QString& error,
                                                const QString& role) {
  error.clear();
  params_.user = user;
  params_.password = password;
  params_.role = role;
  try {
    db_ = fb::Attachment::attach(params_);
    if (role.isEmpty()) {
      QString found;
      {
        fb::Transaction tr(*db_);
        fb::Statement q(
            tr, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$USER_PRIVILEGES "
                               "WHERE(UPPER(Trim(RDB$USER)) = UPPER(Trim(CURRENT_USER)))and(RDB$PRIVILEGE='M')"));
        if (q.fetch()) found = q.asText(0).trimmed();
        q.close();
        tr.commit();
      }
      if (!found.isEmpty()) {
        db_->detach();
        db_.reset();
        params_.role = found;
        db_ = fb::Attachment::attach(params_);
      }
    }
  } catch (const vix::Exception& e) {
    error = e.message();
    db_.reset();
  }
  return db_ != nullptr;
}

void TOPFFireBirdDatabaseConnectionUIB::Disconnect() {
  std::unique_ptr<fb::Attachment> db = std::move(db_);
  if (auto dm = std::dynamic_pointer_cast<IOPFInternal>(dataManager_)) dm->ReleaseConnection();
  dataManager_.reset();
  if (db) db->detach();
}

fb::Attachment& TOPFFireBirdDatabaseConnectionUIB::GetDatabase() {
  if (!db_) throw EOPFError(QStringLiteral("Andmebaas ei ole ühendatud"));
  return *db_;
}

}  // namespace vix::opf
