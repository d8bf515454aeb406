#pragma once
#include <QString>
#include <optional>

namespace vix::opf {

// A file chooser's question: the title, the filters in Qt's form ("Caption (*.a *.b);;...")
// with the entry it starts on, the suffix a name typed without one gets ("csv", no dot), the
// file name (or path) it starts with, and for saving whether an existing file is replaced
// only after the user agrees.
struct TFileQuestion {
  QString Title;
  QString Filter;
  QString Selected;
  QString DefaultSuffix;
  QString FileName;
  bool ConfirmOverwrite = true;
};

// Questions and messages that framework operations put to the user (a script's
// "confirm:" and "message:" commands, a wizard's prompts). A window shows message boxes and
// dialogs; command mode and tests answer from their own rules. The prompts and choosers have
// a form of their own: without one, they answer as Cancel (nobody to ask), and the beep is
// silent.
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
  // A line of text asked under `title` with the label `prompt`, starting on `defaultText`;
  // the text on OK, none on Cancel.
  virtual std::optional<QString> AskText(const QString& /*title*/, const QString& /*prompt*/,
                                         const QString& /*defaultText*/) {
    return std::nullopt;
  }
  // The file chosen to save to (with its default suffix when typed without one); empty on
  // Cancel or when an existing file was not to be replaced.
  virtual QString ChooseSaveFile(const TFileQuestion& /*question*/) { return {}; }
  // The existing file chosen to open; empty on Cancel.
  virtual QString ChooseOpenFile(const TFileQuestion& /*question*/) { return {}; }
  // The default beep (a finished operation).
  virtual void Beep() {}
};

}  // namespace vix::opf
