#pragma once
#include <QByteArray>
#include <QString>
#include <exception>

namespace vix {

// Root of every exception the system raises. The message is the user-visible text
// (Estonian or English, as the raising code gives it); what() answers it in UTF-8.
class Exception : public std::exception {
 public:
  explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
  const QString& message() const noexcept { return message_; }
  // Replaces the message, e.g. to append the SQL context of a failed statement.
  void setMessage(QString message) {
    message_ = std::move(message);
    utf8_ = message_.toUtf8();
  }
  const char* what() const noexcept override { return utf8_.constData(); }

 private:
  QString message_;
  QByteArray utf8_;
};

}  // namespace vix
