#pragma once
#include <memory>

#include "fb/connection.h"
#include "opf/connection.h"

namespace vix::opf {

// A connection to a Firebird database (owned by a std::shared_ptr) (a file through the embedded engine, or
// "host:path" through a server). Create it with the database name, Connect, ask for the
// data manager, Disconnect at the end (the data manager and the connection hold each
// other until then).
class TOPFFireBirdDatabaseConnectionUIB : public IOPFDatabaseConnection,
                                          public std::enable_shared_from_this<TOPFFireBirdDatabaseConnectionUIB> {
 public:
  explicit TOPFFireBirdDatabaseConnectionUIB(QString databaseName);
  ~TOPFFireBirdDatabaseConnectionUIB() override;

  QString GetDatabaseName() const override { return params_.database; }
  QString GetCharacterSet() const override { return params_.charset; }
  QString GetPassword() const override { return params_.password; }
  QString GetUserName() const override { return params_.user; }
  QString GetRole() const override { return params_.role; }
  IBaseBO GetCurrentUser() override;

  // Attaches as `user` with `password` (on a server a name with small letters is tried
  // exactly as typed, then in upper case). When `role` is empty the role granted to the
  // connected user is looked up (his exact name; of several roles RDB$ADMIN, other
  // several refuse the login), and when there is one the database is attached again with
  // it. Never raises: on failure answers false with the server's message in `error`.
  bool Connect(const QString& user, const QString& password, QString& error, const QString& role) override;
  bool DatabaseInUse() const override { return inUse_; }
  TConnectRefusal Refusal() const override { return refusal_; }
  void Disconnect() override;
  // A ping of the attachment: fb::Error when the server ended the connection, EOPFError
  // "Andmebaas ei ole ühendatud" when it is not attached.
  void CheckConnected() override;
  bool IsConnected() const { return db_ != nullptr; }

  // The attachment; raises EOPFError "Andmebaas ei ole ühendatud" when not connected.
  fb::Attachment& GetDatabase();

 protected:
  // Kept by the subclass's GetDataManager (created on the first request).
  std::shared_ptr<IOPF> dataManager_;

 private:
  fb::ConnectParams params_;
  std::unique_ptr<fb::Attachment> db_;
  bool inUse_ = false;
  TConnectRefusal refusal_ = TConnectRefusal::Other;
};

}  // namespace vix::opf
