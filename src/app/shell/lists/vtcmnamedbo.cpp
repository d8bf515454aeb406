#include "shell/lists/vtcmnamedbo.h"

#include "opf/namedbo.h"

namespace qor {

void TVTNamedBOColumnManager::CreateColumns() { AddColumn({0, QStringLiteral("Nimi"), -1}); }

QString TVTNamedBOColumnManager::GetCellText(const vix::opf::IBaseBO& bo, int column) {
  auto named = std::dynamic_pointer_cast<vix::opf::TBaseNamedBO>(bo);
  return column == 0 && named ? named->Name() : QString();
}

void TVTNamedExBOColumnManager::Init() {
  TVTNamedBOColumnManager::Init();
  if (columnMode_ == 2 && searchColumnIds_.empty()) searchColumnIds_ = {0, 1};
}

void TVTNamedExBOColumnManager::CreateColumns() {
  TVTNamedBOColumnManager::CreateColumns();
  AddColumn({1, QStringLiteral("Kood"), 80});
}

QString TVTNamedExBOColumnManager::GetCellText(const vix::opf::IBaseBO& bo, int column) {
  if (column != 1) return TVTNamedBOColumnManager::GetCellText(bo, column);
  auto named = std::dynamic_pointer_cast<vix::opf::TBaseNamedExBO>(bo);
  return named ? named->Kood() : QString();
}

}  // namespace qor
