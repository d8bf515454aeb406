/*
 * Lets tests run code written against IMainWndUI and IStartUI with no window on the screen. A call
 * that stands for a window first appends its entry to `opened`, then answers from a function or a
 * preset value the test filled in beforehand. A function left unset raises, so an unexpected pick
 * or edit window ends the action under test instead of getting a default answer. Messages, errors
 * and confirmations of both structs meet in one ScriptedQuestions, which the main UI owns and
 * lends to the start UI while an SQL script runs.
 */
#pragma once
#include <QStringList>
#include <functional>
#include <memory>

#include "lib/exception.h"
#include "opf/progress.h"
#include "opf/questions.h"
#include "start/startui.h"
#include "start/upgrade.h"
#include "support/scriptedquestions.h"
#include "views/base/mainwndui.h"
#include "views/main/mainwndcmdtexts.h"

namespace qor::test {

// A script run's UI over the scripted questions: messages and errors kept, "confirm:"
// answered by them, the progress run at once into a log.
struct ScriptedStartUI : IStartUI {
  explicit ScriptedStartUI(ScriptedQuestions& questions) : questions_(questions) {}
  // Declines the login and leaves both output strings as they were.
  bool ExecuteLoginDialog(const QString&, QString&, QString&) override { return false; }
  void ShowMessage(TStartMessageKind kind, const QString& text) override {
    if (kind == TStartMessageKind::Error)
      questions_.Error(text);
    else
      questions_.Message(text);
  }
  // The bool argument is ignored; the scripted answer alone decides.
  bool Ask(const QString& text, bool) override { return questions_.Confirm(text); }
  // A vix::Exception from the action becomes a kept error and the result false. Exceptions of
  // other types pass on to the caller. The log is local, so its text is gone once the call
  // returns.
  bool RunWithProgressLog(const std::function<void(vix::opf::IProgressIndicator&)>& action) override {
    vix::opf::TLogProgress progress;
    try {
      action(progress);
      return true;
    } catch (const vix::Exception& e) {
      questions_.Error(e.message());
      return false;
    }
  }
  // A borrowed pointer, usable as long as the ScriptedQuestions given to the constructor lives.
  vix::opf::IUserQuestions* ScriptQuestions() override { return &questions_; }

 private:
  ScriptedQuestions& questions_;
};

// The main window's UI answered from a script. Each window opened is recorded in `opened`
// ("PickFilter P -1", "Register 24", ...); a window whose answer the test did not script
// raises vix::Exception "<window> is not scripted". Progress runs its action with a log
// that cancels when `cancelProgress` is set; the busy cursor runs its action.
struct ScriptedMainWndUI : IMainWndUI {
  // Also handed to the ScriptedStartUI in RunSQLScript, so a script's messages land beside the
  // window's own.
  ScriptedQuestions questions;
  QStringList opened;

  // These functions may stay empty. An empty one raises when its window is opened, not earlier, so
  // a test sets just the ones it expects.
  std::function<vix::opf::IBaseBO(const vix::opf::IAnyBOList&)> pickFromList;
  std::function<vix::opf::IBaseBO(const vix::opf::TGUID&, const QString&)> pickBO;
  std::function<vix::opf::IBaseBO(const QString&, int)> pickFilter;
  std::function<bool(vix::opf::TFilterParameterList&)> askFilterParams;
  std::function<IBOFilter(int)> buildFilter;
  std::function<bool(vix::TIntDate&)> editLockDate;
  QString chosenFile;         // what the open dialog answers
  TSaveFileChoice savedFile;  // what the save dialog answers
  bool cancelProgress = false;
  std::function<bool(const QString&)> openDocument;
  QString programFolder;
  std::function<bool()> showOptions;
  std::function<std::optional<QString>()> editEntryDefaults;
  std::shared_ptr<IVIXReportManager> reports;

  vix::opf::IUserQuestions& Questions() override { return questions; }
  vix::opf::IBaseBO PickFromList(const vix::opf::IAnyBOList& list) override {
    // A null list is recorded as -1, which tells it from an empty list, recorded as 0.
    opened << QStringLiteral("PickFromList %1").arg(list ? list->GetCount() : -1);
    // Scripted may raise here, after the entry was recorded, so `opened` names the unscripted
    // window too.
    return Scripted(pickFromList, "PickFromList")(list);
  }
  vix::opf::IBaseBO PickBO(const vix::opf::TGUID& classGUID, const QString& searchText) override {
    opened << QStringLiteral("PickBO %1").arg(searchText);
    return Scripted(pickBO, "PickBO")(classGUID, searchText);
  }
  vix::opf::IBaseBO PickFilter(const QString& searchText, int classId) override {
    opened << QStringLiteral("PickFilter %1 %2").arg(searchText).arg(classId);
    return Scripted(pickFilter, "PickFilter")(searchText, classId);
  }
  bool AskFilterParams(vix::opf::TFilterParameterList& parameters) override {
    opened << QStringLiteral("AskFilterParams");
    return Scripted(askFilterParams, "AskFilterParams")(parameters);
  }
  IBOFilter BuildFilter(int classId) override {
    opened << QStringLiteral("BuildFilter %1").arg(classId);
    return Scripted(buildFilter, "BuildFilter")(classId);
  }
  bool EditLockDate(vix::TIntDate& date) override {
    opened << QStringLiteral("EditLockDate");
    return Scripted(editLockDate, "EditLockDate")(date);
  }
  QString ChooseOpenFile(const QString& title, const TFileDialogFilter& filter) override {
    // The entry holds the title alone; unlike the save dialog's entry, it leaves the filter out.
    opened << QStringLiteral("ChooseOpenFile ") + title;
    CheckSelectedFilter(filter.Filter, filter.Selected);
    return chosenFile;
  }
  // Records "ChooseSaveFile <title> <filter>".
  TSaveFileChoice ChooseSaveFile(const QString& title, const TFileDialogFilter& filter) override {
    opened << QStringLiteral("ChooseSaveFile %1 %2").arg(title, filter.Filter);
    // The preselected entry must have index 1. Another index raises, and the entry recorded above
    // stays in `opened`.
    if (FileDialogFilterIndex(filter, filter.Selected) != 1)
      throw vix::Exception(QStringLiteral("The save dialog does not start on the first entry"));
    return savedFile;
  }
  bool RunWithProgress(const std::function<void(vix::opf::IProgressIndicator&)>& action) override {
    opened << QStringLiteral("Progress");
    vix::opf::TLogProgress progress;
    // Cancelled before the action starts: the action still runs, with an indicator that is
    // cancelled from its first step.
    if (cancelProgress) progress.Cancel();
    action(progress);
    // False also when the action itself cancelled the indicator. Exceptions are not caught here,
    // unlike in RunWithProgressLog.
    return !progress.IsCancelled();
  }
  void RunBusy(const std::function<void()>& action) override {
    opened << QStringLiteral("Busy");
    action();
  }
  void RunSQLScript(vix::opf::TOPFDMFireBirdUIB& dm, QIODevice& script) override {
    opened << QStringLiteral("ScriptUI");
    // Lives for this one call and borrows `questions`, so what the script reports can be read
    // after it is gone.
    ScriptedStartUI ui(questions);
    ExecuteSQLScript(dm, script, ui);
  }
  bool OpenDocument(const QString& path) override {
    opened << QStringLiteral("OpenDocument ") + path;
    return Scripted(openDocument, "OpenDocument")(path);
  }
  QString ProgramFolder() override { return programFolder; }
  bool ShowOptionsDialog() override {
    opened << QStringLiteral("Options");
    return Scripted(showOptions, "Options")();
  }
  std::optional<QString> EditEntryDefaults() override {
    opened << QStringLiteral("EntryDefaults");
    return Scripted(editEntryDefaults, "EntryDefaults")();
  }
  void ShowRegisterWindow(int classId) override { opened << QStringLiteral("Register %1").arg(classId); }
  void ShowCategorisedRegisterWindow(int classId) override { opened << QStringLiteral("Categorised %1").arg(classId); }
  void ShowNamedRegister(const QString& itemName) override { opened << QStringLiteral("Named ") + itemName; }
  void ShowWorkKindRegister(const TWorkKindRegisterArgs& args) override {
    opened << QStringLiteral("WorkKinds %1 %2 %3 %4")
                  .arg(args.KindMask)
                  .arg(args.VahendabNormH)
                  .arg(args.VahendabTooH)
                  .arg(args.Systeemne);
  }
  void ShowPersonsRegister() override { opened << QStringLiteral("Persons"); }
  // The quick search's answer (nullptr: cancelled).
  IBOFilter quickSearchFilter;
  IBOFilter QuickSearchAnnexes() override {
    opened << QStringLiteral("QuickSearch");
    return quickSearchFilter;
  }
  void LaunchRemoteSupport(const QString& host, const QString& port) override {
    opened << QStringLiteral("RemoteSupport %1:%2").arg(host, port);
  }
  IVIXReportManager& ReportManager() override {
    // The reference returned belongs to the `reports` shared pointer, so the test must keep that
    // set while it is used. This call leaves no entry in `opened`, whether it raises or not.
    if (!reports) throw vix::Exception(QStringLiteral("Aruannete haldur ei ole veel programmi lisatud."));
    return *reports;
  }
  void CloseMainWindow() override { opened << QStringLiteral("Close"); }
  // Records "Wizard <name> <first day> <last day>" (day numbers, NoDate as "-") and answers
  // `wizardResult`.
  bool wizardResult = false;
  bool RunWizard(const TWizardLaunch& launch) override {
    // With a first day of 44927 and no last day, the entry ends in "44927 -".
    const auto day = [](vix::TIntDate d) { return d == vix::NoDate ? QStringLiteral("-") : QString::number(d); };
    // The three texts are put in by one arg call, so a "%2" inside the launch name would stay as
    // it is.
    opened << QStringLiteral("Wizard %1 %2 %3").arg(launch.Name, day(launch.Alates), day(launch.Kuni));
    return wizardResult;
  }

 private:
  template <class F>
  static const F& Scripted(const F& f, const char* what) {
    // Tests for an empty std::function. What is returned is a reference to the caller's own
    // member, so nothing is copied and it stays valid as long as the UI object.
    if (!f) throw vix::Exception(QString::fromLatin1(what) + QStringLiteral(" is not scripted"));
    return f;
  }
};

}  // namespace qor::test
