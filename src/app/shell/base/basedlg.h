#pragma once
#ifndef Q_MOC_RUN  // moc cannot parse the C++20 library headers lib/types.h brings in
#include "lib/types.h"
#endif
#include "opf/bolist.h"
#include "opf/guid.h"
#include "shell/base/basewnd.h"

class QAction;
class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;

namespace qor {

class TBOButtonEdit;
class TColorCombo;
class TDateEdit;

// A dialog: the client panel PnlClient (the dialog's controls go there), the button panel
// PnlButtons along the bottom with the default button BtnOK bound to ActOK ("Sulge": closes
// with the OK result; while a shown date field holds a text that is no date, or a number
// field one that is no number, ActOK says so and puts the focus there with the text kept,
// TypedDatesAreDates, TypedNumbersAreNumbers), and the helpers that dress date, year, colour
// and reference edits alike. Opens centred on its owner, with a close box only; its spin
// boxes are number fields (shell/edits/numberedit.h), and so are the edits a dialog gives
// the rules.
//
// The keyboard (shell/kit/keyboardorder.h): Tab and Shift+Tab walk the shown controls in
// the order of the layout, top to bottom and left to right, the buttons last; when its
// controls are all made after the first show, the dialog gives captions that share an Alt
// letter letters of their own, its buttons letters of their own, and focuses its first field
// (FirstField).
class TFBaseDlgWnd : public TFBaseChildWnd {
  Q_OBJECT
 public:
  explicit TFBaseDlgWnd(QString setupKey, QWidget* parent = nullptr);

  QWidget* PnlClient = nullptr;
  QFrame* PnlButtons = nullptr;
  QPushButton* BtnOK = nullptr;
  QAction* ActOK = nullptr;
  // The cancel button ("Tühista") of the dialogs that have one (AddCancel), else nullptr.
  QPushButton* BtnCancel = nullptr;
  QAction* ActCancel = nullptr;

  // The edit's day; NoDate when it is empty.
  static vix::TIntDate DateEditValue(const TDateEdit* edit);
  // Shows `day`; NoDate and 0 leave the edit empty.
  static void SetDateEditValue(TDateEdit* edit, vix::TIntDate day);
  // The shared date-edit preset of the common resources (calendar pop-up on the edit's date,
  // or on today when empty).
  static void SetupDateEdit(TDateEdit* edit);
  // Puts a date picker in the edit's place (parent, layout position, size, tab order) with
  // the edit's date, or today when the edit is empty; deletes the edit. Its calendar opens
  // by Alt+Down and F4 as a date edit's does.
  static QDateEdit* ReplaceDateEditWithPicker(TDateEdit* edit);
  // A reference edit: read-only text, the second button (when there are two) shows
  // "BTNSML_NEW", the buttons and the edit's keys (shell/edits/boedit.h: a typed character
  // opens the picker with it, Backspace and Delete clear) go to the reference handlers; their
  // errors reach the user through the questions interface.
  void SetupBOButtonEdit(TBOButtonEdit* edit);
  // Default entry "Vaikimisivärv" drawn as a colour, other colours may be chosen.
  static void SetupColorCombo(TColorCombo* combo);
  // Years 1900..2100, text centred, 80 pixels wide.
  static void SetupYearSpinEdit(QSpinBox* edit);
  // A label of `caption` (with its "&" key) in `parent` whose key focuses `buddy`.
  static QLabel* FocusLabel(const QString& caption, QWidget* buddy, QWidget* parent);

  // Focuses FirstField; without one the default button (a page to read and confirm), else
  // the first stop.
  void FocusFirstField();

 protected:
  virtual void ActOKExecute();
  // Whether every shown date field that can be typed into holds a date or nothing. The first
  // that holds a text that is no date (a day that does not exist, a date typed in part) gets
  // the error "Kuupäev "<text>" ei ole korrektne" and the focus, its text kept: false.
  bool TypedDatesAreDates();
  // Whether every shown number field that can be typed into holds a number it takes
  // (TNumberFieldRules::Refusal). The first that does not gets the refusal's words
  // ("Arv "12," ei ole korrektne") and the focus, its text kept: false.
  bool TypedNumbersAreNumbers();
  void showEvent(QShowEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void KeyboardReady() override;
  // The field the dialog opens with the focus in: the first field of PnlClient (its first
  // control that takes input, keyboardorder.h); a dialog whose rules say another comes first
  // answers that one. nullptr: none.
  virtual QWidget* FirstField();
  // Adds a button to PnlButtons bound to `action` (caption, enabled state, visibility and
  // trigger follow it): to the left of `before` when given, else to the right of those
  // already there.
  QPushButton* AddButton(QAction* action, QPushButton* before = nullptr);
  // Adds ActCancel and BtnCancel ("Tühista"), running `execute` when triggered.
  void AddCancel(const std::function<void()>& execute);

 private:
  bool tabOrderSet_ = false;
};

// A dialog of two buttons: OK ("OK") and a cancel button "Tühista" that closes with the
// cancel result.
class TFBaseDlg2BtnWnd : public TFBaseDlgWnd {
  Q_OBJECT
 public:
  explicit TFBaseDlg2BtnWnd(QString setupKey, QWidget* parent = nullptr);
};

// A dialog over business objects: OK saves ("Salvesta"), BtnCancel ("Tühista") closes with
// the cancel result, and the data operations descendants answer.
class TFBaseDataDlgWnd : public TFBaseDlgWnd {
  Q_OBJECT
 public:
  explicit TFBaseDataDlgWnd(QString setupKey, QWidget* parent = nullptr);

  // Answers the dialog's list, nullptr for none; set by the caller.
  std::function<vix::opf::IAnyBOList(TFBaseDataDlgWnd& dialog)> ListProvider;

  // A new object of `classGUID` from the data manager; true when one was made.
  virtual bool NewBO(const vix::opf::TGUID& classGUID, vix::opf::IBaseBO& bo);
  // The class of the current object, else the element class of the list, else the null GUID.
  virtual vix::opf::TGUID GetBOClass();
  virtual vix::opf::IAnyBOList GetList();
  virtual void ClearControls() {}
  virtual vix::opf::IBaseBO GetCurrentBO() { return nullptr; }
  virtual void ReloadList() {}

 protected:
  virtual void ActCancelExecute();
};

}  // namespace qor
