#pragma once
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "opf/bo.h"
#include "opf/dm.h"
#include "opf/guid.h"
#include "opf/persistentbo.h"
#include "opf/questions.h"

// The edit runner: which editor edits a class, and how an edit runs (re-read, dialog,
// save with the database's refusals shown, re-read again). The dialogs themselves are
// window code (shell/bodlg.h); the runner drives them through IBOEditDialog, so that it
// runs without a window too.
namespace qor {

// One modal edit of one object, as the runners drive it.
class IBOEditDialog {
 public:
  virtual ~IBOEditDialog() = default;
  // On: the dialog only shows (no save action; its cancel action reads "Sulge").
  // Off: OK writes the controls into the object and checks it before closing.
  virtual void SetIsReadOnly(bool readOnly) = 0;
  // Whether OK must pass the object's check (ValidateBO) before the dialog closes.
  virtual void SetCheckOnOK(bool check) = 0;
  // Run after OK wrote and checked the object, before the dialog closes: the dialog
  // closes with OK only when it answers true, and otherwise stays open with the user's
  // input. None: the dialog closes at once.
  virtual void SetSaveOnOK(std::function<bool()> save) = 0;
  // Captions the OK action (EditBOEx: "OK").
  virtual void SetOKCaption(const QString& caption) = 0;
  // Shows the dialog modally; true when it closed with OK.
  virtual bool Execute() = 0;
};

// An editor class: its name (the designed dialog class, "TFDlgBOTooliikWnd"), its
// constructor for an object, and, for the editors that run differently, their own runner.
struct TBOEditorClass {
  QString Name;
  std::function<std::unique_ptr<IBOEditDialog>(const vix::opf::IBaseBO& bo)> CreateForBO;
  // An editor's own EditBO (the user and schedule-activity dialogs); empty: the common one.
  std::function<bool(const TBOEditorClass& editor, const vix::opf::IBaseBO& bo, bool readOnly)> EditBOOverride;
};

// The editors by class id. The program fills one at start (shell/main/editors.h) and hands
// it to the core context (model/corecontext.h), where it is read-only; tests fill their own.
class TEditorRegistry {
 public:
  // Registers `editor` for the class. An id registered already raises vix::Exception
  // "Editor class of class <id> is already registered (<name>)"; an id outside 0..58 raises
  // "No business-object class <id>".
  void Register(int classId, TBOEditorClass editor);
  // Drops the editor of the class id; nothing when none.
  void Unregister(int classId);
  // The editor of the class id; nullptr when none.
  const TBOEditorClass* Find(int classId) const;

 private:
  std::map<int, TBOEditorClass> editors_;
};

// The editor of the class (by the class id carried in the GUID) in the core context's
// registry; nullptr when the class has none: callers disable what needs it.
const TBOEditorClass* EditorClassForBO(const vix::opf::TGUID& classGUID);

// What every runner does before it makes an editor's dialog, so that a dialog shows what
// the database holds now or does not open at all: the object, when persistent, is held
// for the edit (vix::opf::TEditHold: no reload of a list reads it over while the dialog
// shows it) until the answer goes; a stored object that is loaded and unchanged (boData)
// or not loaded (boID) is read here as the database holds it now (vix::opf::ReadForCommand),
// before the dialog fills its controls, and any other asks the database whether the
// connection still works (a new or changed object needs no read). A connection the server
// ended raises its error (fb::kConnectionLostText; a loaded object keeps what it showed)
// and a row that is gone vix::opf::EOPFRowGoneError, with nothing held: no dialog opens
// then. An object that is not persistent gives nullptr and nothing is asked.
std::unique_ptr<vix::opf::TEditHold> OpenForEdit(const vix::opf::IBaseBO& bo);

// What the runners need of the program: the data manager (the refusals name objects it
// loads) and the questions through which errors are shown.
struct TEditContext {
  vix::opf::IOPF& dm;
  vix::opf::IUserQuestions& questions;
};

// Runs `save`; a refusal (the database's named refusals as ReportDatabaseError words them,
// any other error with its message) is shown through the context's questions and answers
// false. True when `save` returned.
bool RunShowingRefusals(const std::function<void()>& save, const TEditContext& context);

// What an edit dialog learns of the row of the object it shows (another user may delete it
// while the dialog is open): the object's name for messages as the dialog opened, and
// whether a save of it was refused because a row is gone (its own, or one it needs: a new
// schedule item's contract).
class TEditedRow {
 public:
  // Notes the name of `bo` (vix::opf::NameForMessage; the object is read as OpenForEdit
  // left it).
  explicit TEditedRow(const vix::opf::IBaseBO& bo);
  // RunShowingRefusals for the save the dialog runs on OK; a refusal because a row is gone
  // (vix::opf::GoneObjectOf) is noted with its object.
  bool RunSave(const std::function<void()>& save, const TEditContext& context);
  // Notes a refusal of a save the dialog ran and showed itself.
  void Refused(const vix::Exception& e);
  // After the dialog closed and its object was refreshed: when nothing was saved, a refusal
  // for another object's row that is gone raises vix::opf::EOPFRowGoneError for that object
  // (marked shown: the dialog showed it); else a stored object is read again now (not when
  // a window paints it), and when its row is gone raises EOPFRowGoneError, so that the
  // window showing the object drops it, marked shown when the dialog showed the refusal
  // already. A read that fails otherwise leaves the object unloaded, as the refresh did.
  void ReadAgain(const vix::opf::IBaseBO& bo, bool saved) const;

 private:
  QString name_;
  vix::opf::IBaseBO gone_;  // the object of a refusal for a row that is gone
  QString goneText_;        // that refusal's words
};

// Edits `bo` in a dialog of `editor` and saves it on OK. An object that is not persistent
// gives false and nothing is shown. The dialog opens as OpenForEdit says (a loaded
// unchanged object is re-read first, so the dialog shows what the database holds now; a
// changed one keeps its unsaved values; a lost connection opens none).
// The save runs when OK has written and checked the object, while the dialog is still
// open: a refusal (the database's named refusals as ReportDatabaseError words them, any
// other error with its message) is shown as an error and the dialog stays open with the
// user's input, to be corrected or cancelled. After the dialog, saved or not, the object is
// re-read (a cancelled new object becomes an empty new object again). True when the dialog
// closed with OK, i.e. the object was saved. A row gone when the dialog opens raises
// vix::opf::EOPFRowGoneError (OpenForEdit); a dialog closed without a save whose object's
// row is gone by then raises it too (TEditedRow::ReadAgain). Runs the editor's own EditBO
// when it has one.
bool EditBO(const TBOEditorClass& editor, const vix::opf::IBaseBO& bo, bool readOnly, const TEditContext& context);

// EditBO's common path with `save` in place of the object's Save (an editor's own runner
// that words some refusals itself): whatever `save` raises is shown as EditBO shows it.
bool EditBOSavingWith(const TBOEditorClass& editor, const vix::opf::IBaseBO& bo, bool readOnly,
                      const TEditContext& context, const std::function<void(vix::opf::TBasePersistentBO&)>& save);
// EditBOSavingWith whose `save` may decline: when it answers false (it saved nothing, e.g.
// the user answered No to its question) the dialog stays open with the user's input, as
// after a refusal.
bool EditBOSavingIf(const TBOEditorClass& editor, const vix::opf::IBaseBO& bo, bool readOnly,
                    const TEditContext& context, const std::function<bool(vix::opf::TBasePersistentBO&)>& save);

// An edit whose caller saves, opened as OpenForEdit says (a loaded unchanged stored object
// is re-read first; a lost connection opens no dialog); the dialog is not read-only, checks on OK only with `check`,
// captions OK "OK" and closes without saving; `setup` (may be empty) presets the dialog. True when it closed with OK;
// the object keeps the values the dialog wrote, nothing is saved or re-read.
bool EditBOEx(const TBOEditorClass& editor, const vix::opf::IBaseBO& bo, bool check,
              const std::function<void(IBOEditDialog&)>& setup);

// A new object of the class (the data manager's NewBO) edited and saved by its editor. True
// with the object in `bo` when the dialog was confirmed; false with `bo` nullptr when it
// was cancelled, the class has no editor or no object could be made.
bool AddNewBO(const vix::opf::TGUID& classGUID, vix::opf::IBaseBO& bo, const TEditContext& context);

}  // namespace qor
