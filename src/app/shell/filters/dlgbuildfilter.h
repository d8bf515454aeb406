#pragma once
#include <functional>
#include <memory>

#include "shell/base/basedlg.h"
#include "views/filters/buildfilter.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Komplekstingimus": a filter expression edited as a list of items of which all, or at least
// one, must hold; an item is one condition ("Tingimus", shell/filters/dlgfiltritingimus.h) or
// a compound item edited in a nested copy of this dialog, shown with its children below it.
// The base of every filter-building dialog: a descendant sets the events that decide the
// main objects and properties of its conditions and may answer AllowsNamedConditions
// otherwise. The rules live in views/filters/buildfilter.h (TBuildFilterModel).
namespace qor {

class TFDlgFiltriTingimusWnd;

class TFBaseDlgBuildFilterWnd : public TFBaseDlg2BtnWnd {
  Q_OBJECT
 public:
  explicit TFBaseDlgBuildFilterWnd(QWidget* parent = nullptr,
                                   QString setupKey = QStringLiteral("TFBaseDlgBuildFilterWnd"));
  ~TFBaseDlgBuildFilterWnd() override;

  QComboBox* CBItemOp = nullptr;
  QToolButton* BtnAddItem = nullptr;
  QToolButton* BtnDelItem = nullptr;
  QTreeWidget* VTList = nullptr;
  QMenu* PopMAddKind = nullptr;
  QMenu* PMListOps = nullptr;
  QAction* ActAddItem = nullptr;  // "Lisa tingimus"
  QAction* ActAddExp = nullptr;   // "Lisa komplekstingimus"
  QAction* ActEdiExp = nullptr;   // "Muuda komplekstingimust"
  QAction* ActDelItem = nullptr;  // "Kustuta tingimus"

  // Handed to every condition dialog and nested dialog (none: nothing offered).
  TOnGetMainObjectsEvent OnGetMainObjects;
  TOnGetObjectPropsEvent OnGetObjectProps;
  // Whether conditions may carry names: a top-level dialog answers AllowsNamedConditions, a
  // nested one its parent's query.
  std::function<bool()> NamedConditionsQuery;
  virtual bool AllowsNamedConditions() const { return true; }

  // LoadExpression and BuildExpression of the model (see there); the first row is focused.
  void LoadExpression(const vix::opf::IFilterNodePtr& node);
  vix::opf::IFilterNodePtr BuildExpression() const { return model_.BuildExpression(); }
  const TBuildFilterModel& Model() const { return model_; }
  // Chooses the combination (CBItemOp follows).
  void SetItemOp(int op);

  // The path of the focused row (empty: none), and focusing a row by its path.
  TBuildFilterPath FocusedPath() const;
  void FocusPath(const TBuildFilterPath& path);

  void ActAddItemExecute();
  void ActAddExpExecute();
  void ActEdiExpExecute();
  void ActDelItemExecute();
  // Enables editing, deleting and OK by the model; a descendant may restrict them further.
  virtual void UpdateActions();

 protected:
  // The toolbar row above the list and the combination's label, for descendants that add
  // controls before the combination.
  QHBoxLayout* ToolBarRow = nullptr;
  QLabel* LabItemOp = nullptr;
  void InitWindow() override;
  void ActOKExecute() override;
  // A condition dialog with this dialog's events and named-condition answer.
  virtual std::unique_ptr<TFDlgFiltriTingimusWnd> NewConditionDialog();
  // A nested compound dialog with the same events and query.
  virtual std::unique_ptr<TFBaseDlgBuildFilterWnd> NewNestedDialog();
  bool NamedConditions() const { return NamedConditionsQuery ? NamedConditionsQuery() : AllowsNamedConditions(); }

 private:
  void ShowRows();
  void AddRow(QTreeWidgetItem* parent, const vix::opf::IFilterNodePtr& node);
  QTreeWidgetItem* ItemOfPath(const TBuildFilterPath& path) const;

  TBuildFilterModel model_;
};

// "Kautaja filter": the visibility filter of a program user, over persons, contracts and
// annexes with the properties of views/filters/buildfilter.h (UserFilterProperties); no named
// conditions.
class TFDlgBuildUserFilterWnd : public TFBaseDlgBuildFilterWnd {
  Q_OBJECT
 public:
  explicit TFDlgBuildUserFilterWnd(QWidget* parent = nullptr);
  bool AllowsNamedConditions() const override { return false; }

  // Shows the dialog modally on a copy of `node` (nullptr: empty). OK (which needs a row):
  // `result` is the built expression and true; Cancel: nullptr and false. The user dialog's
  // "?" button calls this.
  static bool Execute(const vix::opf::IFilterNodePtr& node, vix::opf::IFilterNodePtr& result,
                      QWidget* parent = nullptr);
};

}  // namespace qor
