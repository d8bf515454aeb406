/*
 * Turns the general list window into the register of one group of work kinds. kind_ is derived
 * once from the mask and then decides the columns, the cell texts, the defaults of new objects and
 * the title, while the rows are read with the full arguments.
 */
#include "shell/registers/dlgreglisttood.h"

#include "model/ids.h"
#include "model/registers.h"
#include "shell/base/appcontext.h"
#include "shell/lists/bolistmodel.h"

namespace qor {

TFDlgRegListToodWnd::TFDlgRegListToodWnd(const TWorkKindRegisterArgs& args, const TBOEditorClass* editor,
                                         QWidget* parent)
    : TFDlgShowBOListWnd(parent), args_(args), kind_(WorkKindRegisterKindOf(args.KindMask)), ownEditor_(editor) {
  setProperty("Tag", cid::IBOTooliik);
  ListProvider = [this](TFBaseDataDlgWnd&) { return WorkKindRegisterList(GetDataManager(), args_); };
  SetColumns(WorkKindRegisterColumns(kind_));
  const std::vector<TColDefRec> columns = WorkKindRegisterColumns(kind_);
  // The callback owns a copy of the columns, so it can outlive the constructor's local; a foreign
  // object or column gives an empty cell.
  Model()->SetCellText([columns](const vix::opf::IBaseBO& bo, int column) {
    auto kind = std::dynamic_pointer_cast<TBOTooliik>(bo);
    if (!kind || column < 0 || column >= static_cast<int>(columns.size())) return QString();
    return WorkKindCellText(*kind, columns[static_cast<std::size_t>(column)].PropPath, &MinutesToText);
  });
}

bool TFDlgRegListToodWnd::NewBO(const vix::opf::TGUID& classGUID, vix::opf::IBaseBO& bo) {
  if (!TFDlgShowBOListWnd::NewBO(classGUID, bo)) return false;
  if (auto kind = std::dynamic_pointer_cast<TBOTooliik>(bo)) ApplyNewWorkKindDefaults(*kind, kind_);
  return true;
}

void TFDlgRegListToodWnd::AfterFirstShow() {
  TFDlgShowBOListWnd::AfterFirstShow();
  // Set after the base call so that the register's own editor has the last word, and before
  // UpdateActions, which then runs with it.
  if (ownEditor_) editor_ = ownEditor_;
  if (const QString caption = WorkKindRegisterCaption(kind_); !caption.isEmpty()) setWindowTitle(caption);
  UpdateActions();
}

}  // namespace qor
