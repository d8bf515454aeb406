#include "shell/lists/vtcmregistrid.h"

#include "lib/formatdatetime.h"
#include "model/ids.h"
#include "model/registers.h"
#include "views/base/guitypes.h"

namespace qor {

using vix::opf::IBaseBO;

namespace {

QString yesNo(bool value) { return value ? QStringLiteral("Jah") : QStringLiteral("Ei"); }

template <class C>
std::shared_ptr<C> as(const IBaseBO& bo) {
  return std::dynamic_pointer_cast<C>(bo);
}

}  // namespace

void TBaseHierarchyVTColMngr::CreateColumns() {
  TVTNamedExBOColumnManager::CreateColumns();
  AddColumn({2, QStringLiteral("Klass"), 80, true});
  AddColumn({3, QStringLiteral("Alates"), 80, false, true, DayWidthSample()});
  AddColumn({4, QStringLiteral("Kuni"), 80, false, true, DayWidthSample()});
}

QString TBaseHierarchyVTColMngr::DayCell(vix::TIntDate day) {
  return day == vix::NoDate || day == 0 ? QString() : vix::lib::DayText(day);
}

TAnalKoodVTColMngr::TAnalKoodVTColMngr(QTreeView* tree, std::shared_ptr<vix::lib::ISetupStore> store)
    : TBaseHierarchyVTColMngr(tree, cid::IBOAnalyytikaKood, std::move(store)) {}

QString TAnalKoodVTColMngr::GetCellText(const IBaseBO& bo, int column) {
  auto kood = as<TBOAnalyytikaKood>(bo);
  if (!kood || column < 2) return TBaseHierarchyVTColMngr::GetCellText(bo, column);
  switch (column) {
    case 2:
      return kood->Category() ? kood->Category()->Name() : QString();
    case 3:
      return DayCell(kood->Alates());
    case 4:
      return DayCell(kood->Kuni());
    default:
      return {};
  }
}

TAllyksusVTColMngr::TAllyksusVTColMngr(QTreeView* tree, std::shared_ptr<vix::lib::ISetupStore> store)
    : TBaseHierarchyVTColMngr(tree, cid::IBOAllyksus, std::move(store)) {}

void TAllyksusVTColMngr::CreateColumns() {
  TBaseHierarchyVTColMngr::CreateColumns();
  columns_[2].Caption = QStringLiteral("Struktuur");
}

QString TAllyksusVTColMngr::GetCellText(const IBaseBO& bo, int column) {
  auto allyksus = as<TBOAllyksus>(bo);
  if (!allyksus || column < 2) return TBaseHierarchyVTColMngr::GetCellText(bo, column);
  switch (column) {
    case 2: {
      const IBOAllyksus parent = allyksus->Parent();
      return parent ? parent->Name() : QString();
    }
    case 3:
      return DayCell(allyksus->Alates());
    case 4:
      return DayCell(allyksus->Kuni());
    default:
      return {};
  }
}

TAmetVTColMngr::TAmetVTColMngr(QTreeView* tree, std::shared_ptr<vix::lib::ISetupStore> store)
    : TVTNamedExBOColumnManager(tree, cid::IBOAmet, std::move(store)) {}

void TAmetVTColMngr::CreateColumns() {
  TVTNamedExBOColumnManager::CreateColumns();
  AddColumn({2, QStringLiteral("Struktuur"), 80, true});
}

QString TAmetVTColMngr::GetCellText(const IBaseBO& bo, int column) {
  auto amet = as<TBOAmet>(bo);
  if (!amet || column != 2) return TVTNamedExBOColumnManager::GetCellText(bo, column);
  const IBOAmet parent = amet->Parent();
  return parent ? parent->Name() : QString();
}

TTasuliikVTColMngr::TTasuliikVTColMngr(QTreeView* tree, std::shared_ptr<vix::lib::ISetupStore> store)
    : TVTNamedExBOColumnManager(tree, cid::IBOTasuliik, std::move(store)) {}

void TTasuliikVTColMngr::CreateColumns() {
  TVTNamedExBOColumnManager::CreateColumns();
  AddColumn({2, QStringLiteral("Üle.h"), 40});
}

QString TTasuliikVTColMngr::GetCellText(const IBaseBO& bo, int column) {
  auto tasuliik = as<TBOTasuliik>(bo);
  if (!tasuliik || column != 2) return TVTNamedExBOColumnManager::GetCellText(bo, column);
  return yesNo(tasuliik->Yletunnid());
}

TTooliikVTColMngr::TTooliikVTColMngr(QTreeView* tree, std::shared_ptr<vix::lib::ISetupStore> store)
    : TVTNamedExBOColumnManager(tree, cid::IBOTooliik, std::move(store)) {}

void TTooliikVTColMngr::CreateColumns() {
  TVTNamedExBOColumnManager::CreateColumns();
  columns_[1].Caption = QStringLiteral("Tähis");
  AddColumn({2, QStringLiteral("Töö h"), 50});
  AddColumn({3, QStringLiteral("– Norm h"), 60});
}

QString TTooliikVTColMngr::GetCellText(const IBaseBO& bo, int column) {
  auto tooliik = as<TBOTooliik>(bo);
  if (!tooliik || column < 2) return TVTNamedExBOColumnManager::GetCellText(bo, column);
  if (column == 2) return yesNo(tooliik->AnnabTooH());
  if (column == 3) return yesNo(tooliik->VahendabNormH());
  return {};
}

}  // namespace qor
