#include "opf/firebird/fbconnection.h"

#include "fb/error.h"
#include "fb/params.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "opf/dm.h"
#include "opf/errors.h"

namespace vix::opf {

namespace {

// "host:path" or "host/port:path", not a file of the embedded engine (nor a drive letter).
bool IsServerLocation(const QString& database) {
  const qsizetype colon = database.indexOf(u':');
  return colon > 1 || (colon == 1 && !database[0].isLetter());
}

// A server takes a login name as an identifier: in double quotes exactly as written,
// otherwise in upper case. A name typed with small letters is tried exactly as typed first
// (an account made with quotes, "Test1"), then folded (an account made without quotes); a
// refused login is only then an error. The embedded engine checks no password, so there,
// and for a name already quoted or in upper case, the name goes once as typed.
std::unique_ptr<fb::Attachment> AttachAs(fb::ConnectParams p) {
  const QString typed = p.user;
  if (!IsServerLocation(p.database) || typed.startsWith(u'"') || typed == typed.toUpper())
    return fb::Attachment::attach(p);
  p.user = fb::quoteIdentifier(typed);
  try {
    return fb::Attachment::attach(p);
  } catch (const fb::Error& e) {
    if (e.attachRefusal() != fb::AttachRefusal::Login) throw;
  }
  p.user = typed;
  return fb::Attachment::attach(p);
}

// The role to connect with: the one role granted to the connected user (spelled exactly as
// the server spells him; a user whose name differs only in case is another user); of
// several, the server's administrator role RDB$ADMIN (the program's administrator needs it
// to manage users); several others are an error. Empty when none is granted.
QString GrantedRole(fb::Attachment& db) {
  QStringList roles;
  fb::Transaction tr(db);
  fb::Statement q(tr, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$USER_PRIVILEGES "
                                     "WHERE(RDB$USER = CURRENT_USER)AND(RDB$USER_TYPE = 8)AND(RDB$PRIVILEGE='M')"));
  while (q.fetch()) roles << q.asText(0);
  q.close();
  tr.commit();
  roles.removeDuplicates();
  if (roles.size() <= 1) return roles.value(0);
  if (roles.contains(QStringLiteral("RDB$ADMIN"))) return QStringLiteral("RDB$ADMIN");
  roles.sort();
  throw EOPFError(QStringLiteral("Kasutajale on antud mitu rolli: ") + roles.join(QStringLiteral(", ")));
}

TConnectRefusal RefusalOf(const fb::Error& e) {
  switch (e.attachRefusal()) {
    case fb::AttachRefusal::Login:
      return TConnectRefusal::Login;
    case fb::AttachRefusal::NoServer:
      return TConnectRefusal::NoServer;
    case fb::AttachRefusal::NoDatabase:
      return TConnectRefusal::NoDatabase;
    case fb::AttachRefusal::Other:
      break;
  }
  return TConnectRefusal::Server;
}

}  // namespace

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
  inUse_ = false;
  refusal_ = TConnectRefusal::Other;
  params_.user = user;
  params_.password = password;
  params_.role = role;
  try {
    db_ = AttachAs(params_);
    if (role.isEmpty()) {
      const QString found = GrantedRole(*db_);
      if (!found.isEmpty()) {
        fb::ConnectParams again = db_->params();  // the name as the server took it
        again.role = found;
        db_->detach();
        db_.reset();
        params_.role = found;
        db_ = fb::Attachment::attach(again);
      }
    }
  } catch (const fb::Error& e) {
    error = e.message();
    inUse_ = e.databaseInUse();
    refusal_ = RefusalOf(e);
    db_.reset();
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

void TOPFFireBirdDatabaseConnectionUIB::CheckConnected() { GetDatabase().ping(); }

fb::Attachment& TOPFFireBirdDatabaseConnectionUIB::GetDatabase() {
  if (!db_) throw EOPFError(QStringLiteral("Andmebaas ei ole ühendatud"));
  return *db_;
}

}  // namespace vix::opf
