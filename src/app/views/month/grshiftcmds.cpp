#include "views/month/grshiftcmds.h"

#include <algorithm>

#include "model/ids.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/guid.h"
#include "schedule/bogritem.h"
#include "views/schedule/autocompletegr.h"

namespace qor {

namespace {

const TBOEditorClass* ItemEditor() { return EditorClassForBO(vix::opf::BOClassGUID(cid::IBOGraafikuItem)); }

}  // namespace

IBOGraafikuItem AddGrItem(IAutoCompleteGraafik& autoComplete, const IBOTooleping& contract, vix::TIntDate date,
                          const TEditContext& context, const std::function<void(vix::TIntDate)>& changed, bool& ok) {
  ok = false;
  const TBOEditorClass* editor = ItemEditor();
  if (!editor || !contract) return nullptr;
  const IBOGraafikuItem item = autoComplete.NewGrItem(contract, date);
  if (!item) return nullptr;
  const auto after = [&] {
    if (changed) changed(item->Kuupaev());
    item->Refresh();
  };
  try {
    ok = EditBO(*editor, item, false, context);
  } catch (...) {
    after();
    throw;
  }
  after();
  return item;
}

bool CanExtendShift(const IBOGraafikuItem& shift) {
  const IBOTooliik workType = shift ? shift->Tooliik() : nullptr;
  return workType && (workType->Liik() == tlToo || workType->Liik() == tlVahetus);
}

bool PikendaVahetust(const IBOGraafikuItem& shift, vix::opf::IOPF& dm) {
  const TBOEditorClass* editor = ItemEditor();
  if (!editor || !CanExtendShift(shift)) return false;
  const IBOGraafikuItem added = vix::opf::NewBOOf<TBOGraafikuItem>(dm);
  if (!added) return false;
  bool ok = false;
  try {
    added->SetTooleping(shift->Tooleping());
    added->SetKuupaev(static_cast<vix::TIntDate>(shift->LopMinutAbs() / 1440));
    added->AlgMinut.Set(shift->Kestus());
    added->SetParent(shift);
    ok = EditBOEx(*editor, added, true, nullptr);
    if (ok) {
      if (!added->Parent()) {
        // The dialog placed it on its own: back into the shift, counted from its start.
        const std::int64_t start = static_cast<std::int64_t>(added->Kuupaev()) * 1440 + added->AlgMinut();
        added->AlgMinut.Set(static_cast<std::int32_t>(start - shift->AlgMinutAbs()));
        added->SetParent(shift);
        added->SetKuupaev(shift->Kuupaev());
      }
      const std::int64_t end = added->LopMinutAbs() - shift->AlgMinutAbs();
      shift->Kestus.Set(std::max<std::int32_t>(shift->Kestus(), static_cast<std::int32_t>(end)));
      shift->AddChild(added);
      shift->Save();
    }
  } catch (...) {
    shift->Refresh();
    added->Refresh();
    throw;
  }
  shift->Refresh();
  added->Refresh();
  return ok;
}

}  // namespace qor
