#pragma once
#include <QString>
#include <functional>

namespace vix::opf {
class IProgressIndicator;
class IUserQuestions;
}  // namespace vix::opf

// What the program's start asks of the user: the login dialog, message boxes, a question
// and a progress window with a log. The windows implement it in the shell; a console
// program and tests answer without a window. Command mode never calls it.
namespace qor {

enum class TStartMessageKind { Confirmation, Information, Warning, Error };

class IStartUI {
 public:
  virtual ~IStartUI() = default;
  // The login dialog with `caption`, `user` shown and the password empty. True when the
  // user pressed "Sisene": `user` and `password` then hold what was typed; false leaves
  // both as they were.
  virtual bool ExecuteLoginDialog(const QString& caption, QString& user, QString& password) = 0;
  // Whether ExecuteLoginDialog can ask at all (false without a display: it only says what
  // the command line lacks).
  virtual bool HasLoginDialog() const { return true; }
  // A message with the OK button only.
  virtual void ShowMessage(TStartMessageKind kind, const QString& text) = 0;
  // A question with the buttons Yes and No (the confirmation icon); true for Yes.
  virtual bool Ask(const QString& text, bool defaultYes) = 0;
  // Shows a progress window with a log and runs `action` once it is shown. True when the
  // action ended normally; an exception of the action is written into the log as "VIGA!"
  // and its message, reported as an error and answered false (not passed on).
  virtual bool RunWithProgressLog(const std::function<void(vix::opf::IProgressIndicator&)>& action) = 0;
  // Who answers the "confirm:" and "message:" commands of a script run; nullptr refuses
  // confirmations.
  virtual vix::opf::IUserQuestions* ScriptQuestions() = 0;
};

// Where command mode writes what would otherwise be a message (standard error in the
// program). Passwords never reach it.
using TCommandLog = std::function<void(const QString&)>;

}  // namespace qor
