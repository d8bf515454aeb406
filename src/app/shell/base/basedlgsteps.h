#pragma once
#include "shell/base/basedlg.h"

class QLabel;
class QStackedWidget;

// The base of the dialogs that lead through pages one after another: a help text for the
// current page above the pages (tabs hidden), the buttons "<< Tagasi", "Edasi >>" (that
// becomes "OK" on the last page) and "Tühista" from left to right, each reached by Tab, pages
// a run does not use skipped both ways, and the current page asked whether it is complete
// (OK's state) and whether it may be left. Each page opens with the focus in its first
// field (else on "Edasi >>"), unless the page, once shown, put it on a field of its own.
namespace qor {

class TFBaseDlgStepsWnd : public TFBaseDlg2BtnWnd {
  Q_OBJECT
 public:
  explicit TFBaseDlgStepsWnd(QString setupKey, QWidget* parent = nullptr);

  QFrame* PnlHelp = nullptr;
  QLabel* TxtHelp = nullptr;
  QStackedWidget* PCPages = nullptr;
  QAction* ActBack = nullptr;
  QPushButton* BtnBack = nullptr;

  // Adds a page at the end; answers its index.
  int AddPage(QWidget* page);
  // Adds an empty page named `name` at the end; answers it.
  QWidget* AddNamedPage(const char* name);
  QWidget* CurrentPage() const;

  // Runs when OK is pressed on the last page; the base closes with the OK result.
  virtual void Finish();
  virtual QString GetPageHelp(QWidget* page);
  virtual bool PageIsComplete(QWidget* page);
  // The next (previous) page in order that is used; nullptr after the last (before the first).
  virtual QWidget* NextPage(QWidget* page);
  virtual QWidget* PrevPage(QWidget* page);
  virtual bool IsFirstPage(QWidget* page);
  virtual bool IsLastPage(QWidget* page);
  virtual bool PageIsUsed(QWidget* page);
  // `page` became the current one; the base shows its help text.
  virtual void PageShown(QWidget* page, bool forward);
  // The current page is about to be left; `allow` starts true.
  virtual void PageLeaving(QWidget* page, bool forward, bool& allow);

  // The forward step and the back step.
  void GoNext();
  void ActBackExecute();
  // OK's caption ("OK" on the last page, else "Edasi >>") and state (the current page is
  // complete), and the back button (hidden on the first page). Runs on every step and on a
  // short timer, as the actions' update.
  void UpdateStepActions();

 protected:
  void InitWindow() override;
  void ActOKExecute() override;
  // The current page's first field.
  QWidget* FirstField() override;
  // A change drawn (Change): the step actions follow it at once.
  void ValuesChanged() override { UpdateStepActions(); }

 private:
  void moveTo(QWidget* page, bool forward);
};

}  // namespace qor
