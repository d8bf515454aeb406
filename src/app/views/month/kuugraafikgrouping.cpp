// The month window's grouping of gvVahetus by columns or a named grouping, and the
// subgroup moves of "Muuda gruppi" (TKuuGraafikWndModel, views/month/kuugraafikwndmodel.h).
#include "model/bogrupp.h"
#include "opf/bo.h"
#include "opf/errors.h"
#include "opf/persistentbo.h"
#include "opf/rowgone.h"
#include "views/month/kuugraafikwndmodel.h"

namespace qor {

// The tag is a column's number: -1 clears the grouping, -2 and -3 are ignored, and coltNimi to
// coltPiirang group by that single field. A tag outside these does nothing.
void TKuuGraafikWndModel::GroupByColumn(int tag) {
  if (view_ != gvVahetus || tag == -3 || tag == -2) return;
  if (tag == -1)
    SetGroupingColumns({});
  else if (tag >= coltNimi && tag <= coltPiirang)
    SetGroupingColumns({static_cast<TToolepinguAndmevali>(tag)});
}

void TKuuGraafikWndModel::SetGroupingColumns(const std::vector<TToolepinguAndmevali>& columns) {
  if (view_ != gvVahetus) return;
  viewSettings_.GroupBy = columns;
  // Clears the named grouping and also regroups the grid, which reads GroupBy; the columns must
  // therefore be stored before this call.
  SetNamedGrouping(nullptr);
}

void TKuuGraafikWndModel::ApplyNamedGrouping(const IBOGrupp& grouping) {
  if (view_ != gvVahetus) return;
  viewSettings_.GroupBy.clear();
  SetNamedGrouping(grouping);
}

void TKuuGraafikWndModel::SetNamedGrouping(const IBOGrupp& grouping) {
  ChangeGrid([&] {
    // True just when a named grouping appears or disappears. Going from one named grouping to
    // another keeps the bands and needs no rebuild.
    const bool bandsChange = (viewSettings_.Grouping != nullptr) != (grouping != nullptr);
    viewSettings_.Grouping = grouping;
    schedules_->SetGrouping(grouping);
    if (bandsChange) {
      // The hidden grouping column -1 comes with the employee band of a named grouping.
      const TMonthGridLayout layout = grid_.Layout();
      // The old grouping is taken off before the bands are replaced, and the saved layout is put
      // back without its GroupBy. Otherwise the layout would bring back the previous grouping
      // columns; ApplyGrouping below sets the new ones.
      grid_.SetGrouping({});
      grid_.SetBands(BuildBands(view_));
      TMonthGridLayout kept = layout;
      kept.GroupBy.clear();
      grid_.ApplyLayout(kept);
      NotifyBands();
    }
    ApplyGrouping();
  });
}

void TKuuGraafikWndModel::ApplyGrouping() {
  if (view_ != gvSnapshots && view_ != gvVahetus) return;
  ChangeGrid([&] {
    if (view_ == gvSnapshots) {
      ApplyVersionsGrouping();
      return;
    }
    grid_.OnCompareValues = nullptr;
    // The grouping columns are not shown while the rows are grouped by them.
    grid_.SetGrouping(GroupingColumnTags(view_, viewSettings_));
  });
}

vix::opf::IAnyBOList TKuuGraafikWndModel::ShownRows() { return schedules_->GetRows(); }

std::vector<TKuuGraafikWndModel::TSubgroupItem> TKuuGraafikWndModel::SubgroupItems() const {
  std::vector<TSubgroupItem> items;
  if (view_ != gvVahetus || !viewSettings_.Grouping) return items;
  const auto subgroups = viewSettings_.Grouping->Items();
  for (int i = 0; subgroups && i < subgroups->GetCount(); ++i) {
    const auto sub = subgroups->GetItem(i);
    // Subgroups without a name are left out, since MoveToGroup finds its target by name.
    if (!sub->Name().isEmpty()) items.push_back({sub->Name(), sub->GetID()});
  }
  return items;
}

void TKuuGraafikWndModel::MoveToGroup(const QString& caption) {
  const IBOGrupp grouping = viewSettings_.Grouping;
  const vix::opf::IBaseBO row = GetFocusedRow();
  if (view_ != gvVahetus || !grouping || !row) return;
  QString name = caption;
  // A menu caption can carry the accelerator mark, so "&Night" is looked up as "Night".
  name.remove(u'&');
  if (!grouping->MoveToAlamgrupp(row, name)) return;
  ChangeGrid([&] {
    schedules_->FillGroupTexts();
    // The grouping is emptied first because ApplyGrouping sets the same columns as before; this
    // way the rows are grouped anew by the refilled texts.
    grid_.SetGrouping({});
    ApplyGrouping();
  });
}

void TKuuGraafikWndModel::RemoveFromGrouping() {
  const IBOGrupp grouping = viewSettings_.Grouping;
  const vix::opf::IBaseBO row = GetFocusedRow();
  if (view_ != gvVahetus || !grouping || !row) return;
  const auto sub = grouping->FindAlamgrupp(row);
  if (!sub) return;
  sub->RemoveLisa(row);
  // With an unnamed grouping the removal stays in memory, as such a grouping is not saved when it
  // is created.
  if (!grouping->Name().isEmpty()) sub->Save();
  ChangeGrid([&] {
    schedules_->FillGroupTexts();
    grid_.SetGrouping({});
    ApplyGrouping();
  });
}

// Tells whether the grouping's row no longer exists. One in state boID is loaded, which finds a
// missing row even when askDatabase is false; for other states the database is asked just on
// request.
bool TKuuGraafikWndModel::GroupingGone(const IBOGrupp& grouping, bool askDatabase) {
  if (!grouping) return false;
  if (grouping->GetState() == vix::opf::boDeleted) return true;
  if (grouping->GetState() != vix::opf::boID) return askDatabase && vix::opf::IsRowGone(*grouping);
  try {
    grouping->EnsureLoaded();
  } catch (const vix::opf::EOPFErrorUnknownBOID& e) {
    // Loading can fail over another object's missing row; that error is passed on, as this
    // grouping is not the one gone.
    if (vix::opf::IsRowOf(e, *grouping)) return true;
    throw;
  }
  return false;
}

bool TKuuGraafikWndModel::LetGoneGroupingGo(bool askDatabase) {
  if (view_ != gvVahetus || !GroupingGone(viewSettings_.Grouping, askDatabase)) return false;
  SetNamedGrouping(nullptr);
  return true;
}

void TKuuGraafikWndModel::ReadGroupingAgain() {
  // Its own read below finds a row deleted elsewhere.
  if (LetGoneGroupingGo(false)) return;
  const IBOGrupp grouping = viewSettings_.Grouping;
  // An ID of 0 means the grouping was never saved, so there is no row to read.
  if (view_ != gvVahetus || !grouping || grouping->GetID() == 0) return;
  try {
    vix::opf::ReadForCommand(grouping);
  } catch (const vix::opf::EOPFRowGoneError&) {
    SetNamedGrouping(nullptr);  // deleted in its register or by another user
    return;
  }
  schedules_->FillGroupTexts();
  grid_.SetGrouping({});
  ApplyGrouping();
}

}  // namespace qor
