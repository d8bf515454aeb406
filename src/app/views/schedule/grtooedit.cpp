/*
 * Runs a schedule item's dialog from opening to the last read, and saves from inside it while it
 * is still open. Both entry points meet in runDialog, which gives the dialog a save callback; on
 * OK the callback fetches the overlap list and calls SaveGrToo. The item is refreshed whether the
 * dialog ends normally or throws, so that unsaved input does not stay in the object.
 */
#include "views/schedule/grtooedit.h"

#include "lib/exception.h"
#include "opf/errors.h"
#include "opf/rowgone.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"
#include "views/base/goneitems.h"

namespace qor {

using vix::opf::IBaseBO;
using vix::opf::IBOList;

void SaveGrToo(const IBOGraafikuItem& item, const IBOList<TBOGraafikuItem>& overlap, bool itemOnly) {
  const IBOGraafikuItem saved = itemOnly ? item : item->Vahetus();
  if (overlap && overlap->GetCount() > 0) {
    const IBOTooleping leping = saved->Tooleping();
    // The contract does the deleting, so an item without one is refused rather than saved beside
    // the items it overlaps.
    if (!leping) throw vix::Exception(QStringLiteral("Graafikut ei saa salvestada: töölepingut pole määratud"));
    auto items = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>();
    items->Add(saved);
    leping->SaveGraafik(items, overlap);
  } else {
    saved->Save();
  }
}

namespace {

// `hold`: OpenForEdit's, kept while the dialog shows the item.
bool runDialog(const TBOEditorClass& editor, const IBOGraafikuItem& item, std::unique_ptr<vix::opf::TEditHold> hold,
               bool readOnly, bool itemOnly, const IBOSisestusRutiiniToo& routineItem, const TEditContext& context) {
  // Declared before `row` and the dialog, and so destroyed after both.
  const std::unique_ptr<vix::opf::TEditHold> kept = std::move(hold);
  bool ok = false;
  TEditedRow row(item);
  // the day the item was read for, dropped when its row turns out to be gone
  const IBOTooleping leping = item->GetState() == vix::opf::boData ? item->Tooleping() : nullptr;
  // Taken before the dialog runs, since the date may be edited there. An item not in state boData
  // has no contract here and gets NoDate.
  const vix::TIntDate kuupaev = leping ? item->Kuupaev() : vix::NoDate;
  try {
    std::unique_ptr<IBOEditDialog> dialog = editor.CreateForBO(item);
    // A dialog without this interface still works: it gets no routine item and saves with a null
    // overlap list.
    auto* grDialog = dynamic_cast<IGrTooEditDialog*>(dialog.get());
    if (grDialog && routineItem) grDialog->SetRoutineItem(routineItem);
    dialog->SetIsReadOnly(readOnly);
    // The list is fetched inside the callback because the dialog's check on OK decides it. The
    // captures by reference hold because the dialog is destroyed before the locals they name.
    dialog->SetSaveOnOK([&] {
      const IBOList<TBOGraafikuItem> overlap = grDialog ? grDialog->OverlapList() : nullptr;
      return row.RunSave([&] { SavingForContract(item, [&] { SaveGrToo(item, overlap, itemOnly); }); }, context);
    });
    ok = dialog->Execute();
  } catch (...) {
    item->Refresh();
    throw;
  }
  item->Refresh();
  // ReadAgain can raise the row-gone error, so it runs inside the wrapper that drops the
  // remembered day.
  DroppingGoneDay(leping, kuupaev, [&] { row.ReadAgain(item, ok); });
  return ok;
}

}  // namespace

bool EditGrToo(const TBOEditorClass& editor, const IBaseBO& bo, bool readOnly, const TEditContext& context) {
  const auto item = std::dynamic_pointer_cast<TBOGraafikuItem>(bo);
  if (!item) return false;
  // An item another user deleted opens no dialog: its day is read again, and the refusal
  // passes on to be shown.
  std::unique_ptr<vix::opf::TEditHold> hold;
  DroppingGoneDay(item, [&] { hold = OpenForEdit(item); });
  return runDialog(editor, item, std::move(hold), readOnly, false, nullptr, context);
}

bool EditNewGrItem(const TBOEditorClass& editor, const IBOGraafikuItem& item, const IBOSisestusRutiiniToo& routineItem,
                   const TEditContext& context) {
  // A new item has no stored row that could be gone, hence no DroppingGoneDay around the opening.
  return runDialog(editor, item, OpenForEdit(item), false, true, routineItem, context);
}

}  // namespace qor
