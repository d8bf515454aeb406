#pragma once
#include <QString>
#include <QStringList>
#include <memory>

namespace Firebird {
class IAttachment;
}

namespace vix::fb {

// Where and as whom to attach. A database without "host:" opens the file through the
// embedded engine; "host:path" or "host/port:path" goes through a server.
struct ConnectParams {
  QString database;
  QString user = QStringLiteral("SYSDBA");
  QString password;
  QString role;  // empty: no role
  QString charset = QStringLiteral("UTF8");
};

// One attachment to a database. Not copyable; detaches when destroyed.
class Attachment {
 public:
  // Attaches; throws Error with the server's message when it fails (wrong password,
  // missing file...). The password never appears in an error text.
  static std::unique_ptr<Attachment> attach(const ConnectParams& params);
  // Creates a new database file (dialect 3, default character set UTF8) and stays attached.
  static std::unique_ptr<Attachment> create(const ConnectParams& params, int pageSize = 8192);

  ~Attachment();
  Attachment(const Attachment&) = delete;
  Attachment& operator=(const Attachment&) = delete;

  const ConnectParams& params() const { return params_; }
  // Detaches; a connection the server already ended (Error::connectionLost) detaches
  // without an error.
  void detach();
  bool isAttached() const { return att_ != nullptr; }
  // The user names of the current attachments of the database (info item 53), one entry
  // per attachment.
  QStringList attachedUsers();

  Firebird::IAttachment* handle() const;  // for the access layer's own classes

 private:
  Attachment(ConnectParams params, Firebird::IAttachment* att);
  ConnectParams params_;
  Firebird::IAttachment* att_;
};

}  // namespace vix::fb
