#pragma once
#include <memory>

#include "shell/base/bodlg.h"

#ifndef Q_MOC_RUN
#include "views/people/contractscreen.h"
#endif

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTabBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The contract screen (class 2): the contract's code, dates and door code as the user's role
// shows them, and below them, in tabs at the bottom, its annexes, fixed norm hours (a tree of
// years and months, a year's norms computed when it is opened), the person's vacations and
// sick leaves, with the commands of each tab. Everything it decides is TToolepingEkrModel;
// this class shows it and opens the editors of the objects by their class.
namespace qor {

class TDateEdit;

class TFDlgToolepingEkrWnd : public TFBaseBODlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgToolepingEkrWnd(const vix::opf::IBaseBO& bo);
  ~TFDlgToolepingEkrWnd() override;

  QLabel* PnlIsikInfo = nullptr;
  QLineEdit* ELepNr = nullptr;
  TDateEdit* DEAlates = nullptr;
  TDateEdit* DEKuni = nullptr;
  QLineEdit* EUksekood = nullptr;
  QWidget* PnlToolbar = nullptr;
  QToolButton* BtnAdd = nullptr;
  QToolButton* BtnEdit = nullptr;
  QToolButton* BtnDel = nullptr;
  QTreeWidget* VTList = nullptr;
  QTabBar* TabCntrlAlamObj = nullptr;
  QAction* ActAdd = nullptr;
  QAction* ActEdit = nullptr;
  QAction* ActDel = nullptr;
  QAction* ActPuhSaldo = nullptr;
  QMenu* PopMList = nullptr;

  TToolepingEkrModel& Model() { return *model_; }

  // The commands of the current tab.
  void ActAddExecute();
  void ActEditExecute();
  void ActDelExecute();
  void ActPuhSaldoExecute();
  // The object of the focused row (an annex, assignment, vacation or sick leave); nullptr
  // for a year or month row or none.
  vix::opf::IBaseBO FocusedBO() const;
  void SetIsReadOnly(bool readOnly) override;

 protected:
  void InitWindow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;

 private:
  // Rebuilds the list of the current tab; focuses the row of `focus` when given, else the
  // row focused before when the tab is the one shown before (its object's row, or the row
  // now in its place when it left the list).
  void LoadTab(const vix::opf::IBaseBO& focus = nullptr);
  void FillYear(QTreeWidgetItem* yearItem);
  void UpdateActions();
  void EditAnnex(const vix::opf::IBaseBO& lisa);
  void EditNormH();
  void EditAbsence(const vix::opf::IBaseBO& bo);
  bool RunEditor(int classId, const vix::opf::IBaseBO& bo, bool readOnly);

  std::unique_ptr<TToolepingEkrModel> model_;
  std::vector<vix::opf::IBaseBO> rowObjects_;
  int loadedTab_ = -1;  // the tab whose rows the list shows (TContractTab), -1 before any
  bool loading_ = false;
};

}  // namespace qor
