#pragma once
#include <QString>

namespace vix::opf {

// Questions and messages that framework operations put to the user (a script's
// "confirm:" and "message:" commands). A window shows message boxes; command mode and
// tests answer from their own rules.
class IUserQuestions {
 public:
  virtual ~IUserQuestions() = default;
  // A question with the buttons Yes and No; true for Yes.
  virtual bool Confirm(const QString& text) = 0;
  // A question with the buttons Yes and No where No is the default button (Enter answers
  // No), for questions whose Yes loses data; true for Yes. Without its own form, Confirm.
  virtual bool ConfirmDefaultNo(const QString& text) { return Confirm(text); }
  // An information with an OK button.
  virtual void Message(const QString& text) = 0;
  // An error message.
  virtual void Error(const QString& text) = 0;
};

}  // namespace vix::opf
