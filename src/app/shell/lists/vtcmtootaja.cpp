#include "shell/lists/vtcmtootaja.h"

#include "model/ids.h"
#include "model/strconstee.h"

namespace qor {

using vix::opf::IBaseBO;

TBaseTootajaVTColMngr::TBaseTootajaVTColMngr(QTreeView* tree, int classId, std::shared_ptr<IEmployeeFieldTexts> user,
                                             std::shared_ptr<vix::lib::ISetupStore> store)
    : TVTColumnManager(tree, classId, std::move(store)),
      user_(user ? std::move(user) : std::make_shared<TAllEmployeeFieldTexts>()) {}

TToolepinguAndmevaljad TBaseTootajaVTColMngr::GetFieldMask() {
  return TToolepinguAndmevaljad(user_->TootajaValjad().bits() & AllowedEmployeeFields(GetClassId()).bits());
}

std::vector<TToolepinguAndmevali> TBaseTootajaVTColMngr::GetDefaultOrder() {
  return DefaultEmployeeFieldOrder(GetClassId());
}

void TBaseTootajaVTColMngr::CreateColumns() {
  const TToolepinguAndmevaljad mask = GetFieldMask();
  for (int f = 0; f < static_cast<int>(strToolepinguAndmevali.size()); ++f) {
    const auto field = static_cast<TToolepinguAndmevali>(f);
    if (mask.contains(field))
      AddColumn({f, GetToolepinguAndmevaliNimi(field), 80, true, IsRightAlignedField(field),
                 EmployeeFieldWidthSample(field)});
  }
  // The default order: shown, in positions 0, 1, ... (applied to the header when attached).
  std::vector<TVTVisibleColumn> shown;
  for (TToolepinguAndmevali field : GetDefaultOrder())
    if (mask.contains(field)) shown.push_back({field, 80});
  TVTHeaderState state;
  for (int i = 0; i < ColumnCount(); ++i) state.push_back({columns_[static_cast<std::size_t>(i)].Tag, 80, i, false});
  ApplyVisibleColumns(state, shown);
  designedLayout_ = state;
}

QString TBaseTootajaVTColMngr::GetCellText(const IBaseBO& bo, int column) {
  if (column < 0 || column >= ColumnCount()) return {};
  return FieldText(bo, static_cast<TToolepinguAndmevali>(columns_[static_cast<std::size_t>(column)].Tag));
}

TIsikVTColMngr::TIsikVTColMngr(QTreeView* tree, std::shared_ptr<IEmployeeFieldTexts> user,
                               std::shared_ptr<vix::lib::ISetupStore> store)
    : TBaseTootajaVTColMngr(tree, cid::IBOIsik, std::move(user), std::move(store)) {}

QString TIsikVTColMngr::FieldText(const IBaseBO& bo, TToolepinguAndmevali field) {
  return user_->PersonFieldText(bo, field);
}

TLepingVTColMngr::TLepingVTColMngr(QTreeView* tree, std::shared_ptr<IEmployeeFieldTexts> user,
                                   std::shared_ptr<vix::lib::ISetupStore> store)
    : TBaseTootajaVTColMngr(tree, cid::IBOTooleping, std::move(user), std::move(store)) {}

QString TLepingVTColMngr::FieldText(const IBaseBO& bo, TToolepinguAndmevali field) {
  return user_->ContractFieldText(bo, field);
}

TLepLisaVTColMngr::TLepLisaVTColMngr(QTreeView* tree, std::shared_ptr<IEmployeeFieldTexts> user,
                                     std::shared_ptr<vix::lib::ISetupStore> store)
    : TBaseTootajaVTColMngr(tree, cid::IBOToolepinguLisa, std::move(user), std::move(store)) {}

QString TLepLisaVTColMngr::FieldText(const IBaseBO& bo, TToolepinguAndmevali field) {
  return user_->AnnexFieldText(bo, field);
}

}  // namespace qor
