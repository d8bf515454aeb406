#pragma once
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "opf/bo.h"
#include "views/base/fieldmap.h"
#include "views/base/windowplacement.h"

class QAbstractItemView;
class QLineEdit;
class QTreeView;

namespace vix::lib {
class ISetupStore;
}
namespace vix::opf {
class IOPF;
}

// The base windows. Every window and dialog of the program derives from TFBaseWnd (through
// TFBaseChildWnd and the dialog bases of shell/basedlg.h, or directly as the main window).
//
// Start-up order: the constructor builds the window's designed controls; then, through
// queued calls that run when the event loop next turns (after everything the creator does
// between creating and showing the window):
//   1. InitWindow, then RestoreSettings (LoadSettings with the window's settings store), once;
//   2. AfterFirstShow, each time the window is shown;
//   3. KeyboardReady, once, after the first show's AfterFirstShow.
// A dialog created and run modally at once goes through both steps in that order from its
// own loop. Closing the window (done: OK, cancel, the close box) runs StoreSettings
// (SaveSettings with the store) once the first step has run; a window destroyed without being
// closed stores nothing, since a destructor cannot reach a descendant's SaveSettings (the
// main window closes its windows before it goes). Errors raised by these steps
// reach the user through the environment's questions interface (shell/environment.h), never
// the event loop.
//
// Settings path: the environment's provider answers the root store ("GUI." + host name in
// the current user's store) -> sub-store GetSetupKey() -> the window's own keys. Without a
// provider, or when it answers nothing, settings are neither read nor written.
//
// Every base is a QDialog, so that any window can also run modally. Minimum sizes come from
// the layouts, and scaling to the screen from Qt's own high-DPI support.
namespace qor {

class TFBaseWnd : public QDialog {
  Q_OBJECT
 public:
  // `setupKey`: the window's section in the root store; the designed class name of the
  // window ("TFDlgLukusKuuWnd"), because the sections live on in the users' records.
  explicit TFBaseWnd(QString setupKey, QWidget* parent = nullptr);
  ~TFBaseWnd() override;

  virtual QString GetSetupKey() const { return setupKey_; }
  // The window's settings store, created in the root on first use; nullptr without a root.
  std::shared_ptr<vix::lib::ISetupStore> GetWndSetupStore() const;
  void RestoreSettings();
  void StoreSettings();

  // "Left", "Top", "Width" and "Height" of the window (its client area's place on the
  // screen), written; read back pulled into today's screens (TWindowPlacement::Restore),
  // and without all four the window's first place (FirstBounds), applied in one change.
  void LoadBounds(const vix::lib::ISetupStore& store);
  void SaveBounds(vix::lib::ISetupStore& store) const;

  // Minutes in the user's time format, and as clock text ("8:30") whatever it is.
  static QString MinutesToText(int minutes);
  static QString MinutesToClockText(int minutes);
  // The environment's data manager; throws vix::Exception when none is set.
  static vix::opf::IOPF& GetDataManager();

  // True once InitWindow and RestoreSettings have run.
  bool IsInitialized() const { return initialized_; }

  // Closes with `result`, storing the settings first.
  void done(int result) override;

  // Runs `step`, reporting a vix::Exception through the questions interface: for handlers
  // that Qt calls, which must not let an exception through. A row found gone whose refusal
  // the user has read already (vix::opf::EOPFRowGoneError::Shown) is not reported again.
  static void Guarded(const std::function<void()>& step);
  // Guarded for a command on what a window shows: when `step` met an object whose row
  // another user deleted (vix::opf::GoneObjectOf), `drop` takes the object off what the
  // window shows, then the user reads why.
  static void GuardedDropping(const std::function<void()>& step,
                              const std::function<void(const vix::opf::IBaseBO& gone)>& drop);

 protected:
  // Where the window opens without stored bounds: over its owner (the window it belongs
  // to, else the active one) inside the available screen area, at the size it was given,
  // else at the size its controls ask for (TWindowPlacement::FirstSize).
  virtual QRect FirstBounds(const TWindowPlacement& placement) const;
  // Whether the window opens without stored bounds at least at the size its controls ask
  // for, even when it was given a smaller one (the list windows: the toolbar in full).
  virtual bool GrowsToAskedSize() const { return false; }
  // Whether LoadBounds found the window's stored bounds and applied them.
  bool BoundsRestored() const { return boundsRestored_; }
  // The placement rules over the screens' available areas, with the frame the window
  // manager draws (the owner's when this window has none yet).
  TWindowPlacement Placement() const;

  // Sets up the window's controls (a descendant calls the inherited one first).
  virtual void InitWindow() {}
  // Runs after each show.
  virtual void AfterFirstShow() {}
  // Runs once, after the first show's AfterFirstShow, when the window's controls are all
  // made: the dialogs put the keyboard in order there (shell/base/basedlg.h); empty here.
  virtual void KeyboardReady() {}
  virtual void LoadSettings(const vix::lib::ISetupStore& store) { (void)store; }
  virtual void SaveSettings(vix::lib::ISetupStore& store) { (void)store; }

  // Each show also gives every list of the window the guard that keeps its highlighted row
  // and its current row one (InstallCurrentRowGuards, shell/kit/treehelpers.h), so that no
  // window shows one row while its commands act on another.
  void showEvent(QShowEvent* event) override;

 private:
  void Start();

  QString setupKey_;
  bool initialized_ = false;
  bool shownOnce_ = false;
  // The size the window took its first place at (FirstBounds), until its first show has
  // run: grown by then, it is placed again.
  std::optional<QSize> firstPlaced_;
  bool boundsRestored_ = false;
};

// A window with the handlers descendants wire to their edits and item views: the clock-time
// edit, the reference edit handlers, the tree handlers, and the one way a change of a field
// draws the window's values again.
//
// A window keeps its values (its rules or model) apart from its fields and draws them with
// ShowValues. A change of a field that draws them again runs through Change: what is typed
// into the fields is taken first (TakeTyped), then the change, then the drawing; so a change
// of one field never drops a text typed into another and not yet taken.
class TFBaseChildWnd : public TFBaseWnd {
  Q_OBJECT
 public:
  using TFBaseWnd::TFBaseWnd;

  // Makes `edit` a clock-time edit (shell/timeedit.h: mask "([0-3]?\d):[0-5]\d", completion
  // when left, key rules).
  static void SetupTimeEdit(QLineEdit* edit);

  // The reference edit handlers, driven by the edit's entry in FieldMap. Typing a character
  // (blank and above) opens the picker (shell/base/bopicker.h) over the entry's list with the
  // character as search text, the entry's disabled object and the current object
  // preselected; a chosen object goes to the entry's setter and the focus moves on.
  // Backspace and Delete give the setter nothing. The first button opens the picker with an
  // empty search, the second edits a new object of the entry's class (AddNewBO) and, when it
  // was saved, sets it. An edit without an entry raises vix::Exception "Atribuudid
  // defineerimata! <window name>: <window class>" (Backspace and Delete are ignored).
  // Cancelling the picker or the new object's editor leaves the reference as it was.
  void KeyPress_SelectBO(QObject* sender, QChar key);
  void KeyDown_SetNIL(QObject* sender, int key);
  void CEBtnClick_SelectBO(QObject* sender, int buttonIndex);
  void NewReferencedBO(QObject* sender);

  // Tree handlers: the tool tip of a cell is its text; a click on a column header sorts by
  // that column, toggling the direction when it already was the sort column.
  static void SetupTextAsHint(QAbstractItemView* view);
  static void SetupHeaderClickSort(QTreeView* view);

 protected:
  // Takes what is typed into the fields into the values, as leaving the fields would, so
  // that drawing the values keeps it. The base takes the text of the focused clock edit (the
  // only clock that can hold a text not yet taken). A window whose values take a field's
  // text only when it is left or on OK reads such fields in its own, calling this one first.
  // Runs before every change through Change, before a reference edit sets its reference,
  // and before OK writes an edit dialog's object.
  virtual void TakeTyped();
  // Draws the values into the fields; empty in the base.
  virtual void ShowValues() {}
  // Runs after a change through Change has drawn the values; empty in the base.
  virtual void ValuesChanged() {}
  // ShowValues, the fields' change handlers quiet meanwhile (Showing answers true).
  void RefreshValues();
  bool Showing() const { return showing_; }
  // A field's change: nothing while the values are drawn; otherwise TakeTyped, `step` (its
  // vix::Exception reported), RefreshValues and ValuesChanged.
  void Change(const std::function<void()>& step);
  // Change(step) as a handler, for a connection to a field's change signal.
  std::function<void()> OnChange(std::function<void()> step);

  // The dialog's reference edits and the fields they show; filled by InitWindow.
  TFieldMap FieldMap;

 private:
  const TFieldMapAttribute& AttributeOf(QObject* sender) const;
  void TakeTypedOnce();

  bool showing_ = false;
  bool taking_ = false;
};

// Rejects the application's modal windows from the topmost down to `keep` (nullptr: all of
// them); stops at one that stays open: a progress window's reject asks its work to stop,
// and the window closes when the work has ended.
void RejectModalWindows(const QWidget* keep = nullptr);

}  // namespace qor
