#pragma once
#include <array>
#include <memory>

#include "model/bofwd.h"
#include "opf/bolist.h"
#include "shell/lists/dlgchildlist.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabBar;

// The template schedule (class 26) with its cycle of days, and the dialog of one day. The
// rules between the controls are views/schedule/tyypgrpaev.h: the template's flags from the boxes
// and the holiday rule, and the day's tabs (one per option set of its items).
namespace qor {

class TBOButtonEdit;
class TTyypGrPaevTabs;

// "Tüüpgraafik": "Ni&mi", "Kate&gooria", the weekdays it runs and what a public holiday
// does, and its days ("Päev", "Vahetus"), each edited in TFDlgTyypGrPaevWnd. Days are
// added, cloned, deleted, added free and moved in the template in memory; everything is
// saved with the template's OK. After each, the day it made or acted on is the current row
// (after a delete, the day now in its place).
class TFDlgBOTyypgraafikWnd : public TFBaseChildListDlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgBOTyypgraafikWnd(vix::opf::IBaseBO bo);

  QLineEdit* EName = nullptr;
  TBOButtonEdit* CECateg = nullptr;
  std::array<QCheckBox*, 7> ChBDays{};  // ChBE .. ChBP, Monday first
  QComboBox* CBPyhadel = nullptr;
  QAction* ActAddVaba = nullptr;
  QAction* ActMoveUp = nullptr;
  QAction* ActMoveDown = nullptr;

  int GetChildBOClass() const override;
  vix::opf::IAnyBOList GetList() override { return nullptr; }
  // Stores a template category (anything else clears the field) and shows it.
  void SetCategory(const vix::opf::IBaseBO& category);
  void ReloadList() override;
  // The focused day's row (0 for day 1); -1 without one.
  int FocusedRow() const;
  void FocusRow(int row);

  void ActAddChildExecute() override;
  void ActEdiChildExecute() override;
  void ActCloneExecute() override;
  void ActDelChildExecute() override;
  void ActAddVabaExecute();
  void ActMoveUpExecute();
  void ActMoveDownExecute();
  void UpdateActions() override;
  // OK only with a name, a holiday rule and a weekday.
  void ActOKUpdate();

 protected:
  void InitWindow() override;
  void AfterFirstShow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
  QString ChildText(const vix::opf::IBaseBO&, int) override { return {}; }

 private:
  // The day `paev` edited with `items` in the day dialog; on OK the items become the day's.
  void editPaev(int paev, vix::opf::IBOList<TBOTyypgraafikuItem> items);
  vix::opf::IBaseBO categ_;  // a template category or nullptr
};

// "Tüüpgraafiku päev": the items of one day of a template on tabs by the options under
// which they apply, with the nine boxes of the current tab's options.
class TFDlgTyypGrPaevWnd : public TFBaseTooHItemsDlgWnd {
  Q_OBJECT
 public:
  // `items` is the caller's list of the day's root items, which OK completes.
  TFDlgTyypGrPaevWnd(const vix::opf::IBaseBO& tyypgraafik, vix::opf::IBOList<TBOTyypgraafikuItem> items, int paev);
  ~TFDlgTyypGrPaevWnd() override;

  // Shows the dialog; on OK every item of a tab with options joins `items` with those
  // options and the day, `paev` is read back, and the answer is true.
  static bool EditPaev(const vix::opf::IBaseBO& tyypgraafik, const vix::opf::IBOList<TBOTyypgraafikuItem>& items,
                       int& paev);

  QSpinBox* SEPaev = nullptr;
  QTabBar* TabCPaevad = nullptr;
  std::array<QCheckBox*, 9> ChB{};  // "&E" .. "&P", "Püh&a eel", "Püha&l" (tags 0..8)
  QAction* ActAddTP = nullptr;

  TTyypGrPaevTabs& Tabs() const { return *tabs_; }
  int GetChildBOClass() const override;
  vix::opf::IAnyBOList GetList() override;

  void ActAddChildExecute() override;
  void ActCloneExecute() override;
  void ActEdiChildExecute() override;
  void ActDelChildExecute() override;
  void ActAddTPExecute();
  // A box clicked (its tag).
  void ChBChange(int tag, bool checked);
  void TabCPaevadChange();

 protected:
  // The template is the day's context, not the object the dialog edits: the caption stays
  // the day dialog's own.
  void InitWindow() override;
  void AfterFirstShow() override;
  void ClearControls() override {}
  void BOToControls(const vix::opf::IBaseBO&) override {}
  void ControlsToBO(const vix::opf::IBaseBO&) override {}
  void ActOKExecute() override;
  void SetupChildEditor(IBOEditDialog& dialog) override;

 private:
  // The tabs and boxes as the rules say.
  void showTabs();
  // A new item or copy edited; on OK it shows, focused, and an empty-set tab takes the
  // options left; on Cancel it leaves wherever the dialog placed it.
  void editNew(const vix::opf::IBaseBO& item);

  IBOTyypgraafik tyypgraafik_;
  vix::opf::IBOList<TBOTyypgraafikuItem> items_;
  int paev_;
  std::unique_ptr<TTyypGrPaevTabs> tabs_;
  bool showing_ = false;
};

}  // namespace qor
