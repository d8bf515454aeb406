#pragma once
#include <QString>
#include <memory>

#include "shell/monthdetails/subdetailswnd.h"
#include "views/monthdetails/subdanaltree.h"

class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace qor {

class TBOButtonEdit;

// The analysis panes: the focused sum broken down by the user's order of analysis levels.
// PnlTBar holds CEOrder, the order's captions joined by " » " (its hint one level per line),
// whose button opens the ordered chooser (PickOrder) over the pane's levels; a new order is
// shown, rebuilt and written to "LevelsOrderBy" at once. VTList is a tree of the model's
// nodes: the first column takes the rest of the width, the others 55 pixels right-aligned;
// a header click sorts (with the wait cursor) and keeps the expanded nodes expanded;
// PopMTree offers "Ava kõik" and "Sulge kõik". The state and rules are the model's
// (views/monthdetails/subdanaltree.h).
class TFBaseSubDetailsAnalTreeWnd : public TFBaseSubDetailsWnd {
  Q_OBJECT
 public:
  TFBaseSubDetailsAnalTreeWnd(QString setupKey, std::unique_ptr<TBaseAnalTreeModel> model, QWidget* parent = nullptr);
  ~TFBaseSubDetailsAnalTreeWnd() override;

  void RefreshPane() override;
  TBaseAnalTreeModel& Model() const { return *model_; }

  // Opens the chooser of CEOrder's button.
  void ChooseOrder();
  // Sorts by `column` as a header click does.
  void SortByColumn(int column);

  // The ordered chooser (PickSetMembersOrdered by default); tests hand in their own.
  TBaseAnalTreeModel::TOrderPicker PickOrder;

  QWidget* PnlTBar = nullptr;
  TBOButtonEdit* CEOrder = nullptr;
  QTreeWidget* VTList = nullptr;
  QMenu* PopMTree = nullptr;
  QAction* pmiAva = nullptr;
  QAction* pmiSulge = nullptr;

 protected:
  void InitWindow() override;
  void LoadSettings(const vix::lib::ISetupStore& store) override;
  void SaveSettings(vix::lib::ISetupStore& store) override;
  // Fills VTList from the model's nodes, keeping expanded the nodes that were.
  void ShowTree();
  void ShowOrder();

 private:
  std::unique_ptr<TBaseAnalTreeModel> model_;
};

// The worked-hours and count sums' pane (levels: the user's allowed analysis items).
class TFSubDSumTooHWnd : public TFBaseSubDetailsAnalTreeWnd {
  Q_OBJECT
 public:
  explicit TFSubDSumTooHWnd(QWidget* parent = nullptr);
};

// The extra-pay sums' pane: a third column "Tunnid"; PopMTree also serves as the header
// menu with the check items "Summa" and "Tunnid" ("ColS", "ColT"; each column shows as its
// key says and a click toggles it and writes the key).
class TFSubDLTasuWnd : public TFBaseSubDetailsAnalTreeWnd {
  Q_OBJECT
 public:
  explicit TFSubDLTasuWnd(QWidget* parent = nullptr);

  QAction* pmiColS = nullptr;
  QAction* pmiColT = nullptr;

 protected:
  void LoadSettings(const vix::lib::ISetupStore& store) override;

 private:
  TSubDLTasuModel& LTasu() const { return static_cast<TSubDLTasuModel&>(Model()); }
  void ToggleColumn(int column, bool shown);
  void ShowColumns();
};

}  // namespace qor
