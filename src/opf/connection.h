#pragma once
#include <QString>
#include <memory>

#include "opf/bo.h"

// The database connection as the framework sees it.
namespace vix::opf {

class IOPF;

// Why the last Connect failed, when the user can mend it: a user name or password the
// database does not take (a wrong or old password, a user deleted), a server that does not
// answer, a database that does not exist; Server for another refusal of the database server
// (its error text is the server's own); Other for every other failure (the text is the
// program's).
enum class TConnectRefusal { Other, Login, NoServer, NoDatabase, Server };

class IOPFDatabaseConnection {
 public:
  virtual ~IOPFDatabaseConnection() = default;
  virtual QString GetDatabaseName() const = 0;
  virtual QString GetCharacterSet() const = 0;  // "UTF8"
  virtual QString GetPassword() const = 0;
  virtual QString GetUserName() const = 0;
  // The role given to Connect, or the one Connect found for the user; empty when none.
  virtual QString GetRole() const = 0;
  // The data manager's current user.
  virtual IBaseBO GetCurrentUser() = 0;
  // The connection's data manager, created on the first request and kept.
  virtual std::shared_ptr<IOPF> GetDataManager() = 0;
  // Attaches as `user`. Never raises: answers whether the database is attached, and
  // `error` holds the failure's message (empty on success).
  virtual bool Connect(const QString& user, const QString& password, QString& error, const QString& role) = 0;
  // True when the last Connect failed because another program holds the database (no
  // user name or password can help then).
  virtual bool DatabaseInUse() const { return false; }
  // Why the last Connect failed (Other after a success).
  virtual TConnectRefusal Refusal() const { return TConnectRefusal::Other; }
  // Detaches; the data manager drops its connection reference and this connection drops
  // the data manager.
  virtual void Disconnect() = 0;
  // Asks the database whether the connection still works (one round trip): raises the
  // binding's error when the server ended it or it is not attached; nothing otherwise.
  virtual void CheckConnected() {}
};
using IOPFDatabaseConnectionPtr = std::shared_ptr<IOPFDatabaseConnection>;

}  // namespace vix::opf
