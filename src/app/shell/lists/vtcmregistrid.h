#pragma once
#include "shell/lists/vtcmnamedbo.h"

// Column managers of the registers. Each is made with its tree and settings store
// (TVTColumnManager::Make<TAllyksusVTColMngr>(tree, store)) and keeps its keys under its
// class id.
namespace qor {

// Registers with a class and a period: "Klass" (tag 2, hidden), "Alates" (3) and "Kuni" (4),
// right-aligned, 80 pixels each.
class TBaseHierarchyVTColMngr : public TVTNamedExBOColumnManager {
  Q_OBJECT
 public:
  using TVTNamedExBOColumnManager::TVTNamedExBOColumnManager;

 protected:
  void CreateColumns() override;
  // Days as "dd.mm.yyyy", empty for no day.
  static QString DayCell(vix::TIntDate day);
};

// Analytics codes (class 21): 2 the code's class name, 3 and 4 its period.
class TAnalKoodVTColMngr : public TBaseHierarchyVTColMngr {
  Q_OBJECT
 public:
  TAnalKoodVTColMngr(QTreeView* tree, std::shared_ptr<vix::lib::ISetupStore> store);

 protected:
  QString GetCellText(const vix::opf::IBaseBO& bo, int column) override;
};

// Subunits (class 5): column 2 "Struktuur" with the parent's name (empty for a root), 3 and
// 4 the period.
class TAllyksusVTColMngr : public TBaseHierarchyVTColMngr {
  Q_OBJECT
 public:
  TAllyksusVTColMngr(QTreeView* tree, std::shared_ptr<vix::lib::ISetupStore> store);

 protected:
  void CreateColumns() override;
  QString GetCellText(const vix::opf::IBaseBO& bo, int column) override;
};

// Positions (class 4): 2 "Struktuur" (80, hidden) with the parent's name.
class TAmetVTColMngr : public TVTNamedExBOColumnManager {
  Q_OBJECT
 public:
  TAmetVTColMngr(QTreeView* tree, std::shared_ptr<vix::lib::ISetupStore> store);

 protected:
  void CreateColumns() override;
  QString GetCellText(const vix::opf::IBaseBO& bo, int column) override;
};

// Pay types (class 6): 2 "Üle.h" (40) "Jah" when the pay type counts as overtime, else "Ei".
class TTasuliikVTColMngr : public TVTNamedExBOColumnManager {
  Q_OBJECT
 public:
  TTasuliikVTColMngr(QTreeView* tree, std::shared_ptr<vix::lib::ISetupStore> store);

 protected:
  void CreateColumns() override;
  QString GetCellText(const vix::opf::IBaseBO& bo, int column) override;
};

// Work kinds (class 7): column 1 captioned "Tähis"; 2 "Töö h" (50) whether it gives work
// hours, 3 "– Norm h" (60) whether it reduces norm hours, each "Jah" or "Ei".
class TTooliikVTColMngr : public TVTNamedExBOColumnManager {
  Q_OBJECT
 public:
  TTooliikVTColMngr(QTreeView* tree, std::shared_ptr<vix::lib::ISetupStore> store);

 protected:
  void CreateColumns() override;
  QString GetCellText(const vix::opf::IBaseBO& bo, int column) override;
};

}  // namespace qor
