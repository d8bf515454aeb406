/*
 * Runs the entries of the grouping menu against the window model, which holds the grouping itself.
 * The dialogs and pickers are hooks: a cancelled one leaves the window as it was, an unset one
 * raises. A named grouping, whether created, picked or found by its ID, ends in
 * ApplyNamedGrouping, and a choice of columns ends in SetGroupingColumns; each of the two clears
 * what the other sets.
 */
#include "views/month/kuugraafikgroupcmds.h"

#include "lib/exception.h"
#include "model/bogrupp.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "schedule/userrights.h"
#include "views/month/kuugraafikwndmodel.h"

namespace qor {

TKuuGraafikGroupCommands::TKuuGraafikGroupCommands(TKuuGraafikWndModel& wnd, vix::opf::IOPF& dm) : wnd_(wnd), dm_(dm) {}

bool TKuuGraafikGroupCommands::InVahetus() const { return wnd_.GetViewKind() == gvVahetus; }

bool TKuuGraafikGroupCommands::GroupByEnabled() const { return InVahetus(); }

vix::opf::IAnyBOList TKuuGraafikGroupCommands::OwnGroupings() {
  return TUserRights::OwnGroupings(dm_, wnd_.User()->GetID());
}

TGroupByMenu TKuuGraafikGroupCommands::Menu() {
  const TGraafikuVaade view = wnd_.GetViewKind();
  // The user's groupings are fetched just for gvVahetus; other views pass nullptr and cost no
  // query.
  return GroupByMenuItems(view, view == gvVahetus ? OwnGroupings() : nullptr);
}

void TKuuGraafikGroupCommands::RunMenuItem(TGroupByMenuKind kind, int tag) {
  switch (kind) {
    case gbmGrouping:
      ApplyGroupingByID(tag);
      break;
    case gbmSelect:
      SelectGrouping();
      break;
    case gbmCreate:
      CreateGroups();
      break;
    case gbmMode:
      // The tag is a versions mode here, while for gbmGrouping it is the ID of a grouping.
      if (wnd_.GetViewKind() == gvSnapshots) wnd_.SetVersionsGrouping(tag);
      break;
    case gbmSeparator:
      break;
  }
}

void TKuuGraafikGroupCommands::CreateGroups() {
  if (!InVahetus()) return;
  if (!CreateGroupingDlg) throw vix::Exception(QStringLiteral("Koosta grupeering: waits on the grouping dialog"));
  const IBOGrupp grouping = CreateGroupingDlg(wnd_.ShownRows());
  if (!grouping) return;
  const bool named = !grouping->Name().isEmpty();
  // Saved before it is applied, so that a save that throws leaves the window's present grouping in
  // place. An unnamed grouping is applied without a save, and the menu is not told of it.
  if (named) grouping->Save();
  wnd_.ApplyNamedGrouping(grouping);
  if (named && GroupingsChanged) GroupingsChanged();
}

void TKuuGraafikGroupCommands::SelectGrouping() {
  if (!InVahetus()) return;
  if (!PickGrouping) throw vix::Exception(QStringLiteral("Vali grupeering...: waits on the grouping picker"));
  if (const IBOGrupp grouping = PickGrouping(OwnGroupings())) wnd_.ApplyNamedGrouping(grouping);
}

void TKuuGraafikGroupCommands::ApplyGroupingByID(vix::TBOID id) {
  if (!InVahetus()) return;
  // A grouping deleted since the menu was built is not found: nothing is applied.
  const vix::opf::TGUID cls = TBOGrupp::StaticClass().GUID();
  auto filter = dm_.CreateFilterFor(cls);
  filter->GetRoot()->AddTermAND(cls, QStringLiteral("ID"), vix::opf::ftoEq, vix::opf::TVariant(std::int32_t{id}));
  const vix::opf::IAnyBOList found = filter->Execute();
  if (!found || found->GetCount() != 1) return;
  if (const IBOGrupp grouping = std::dynamic_pointer_cast<TBOGrupp>(found->GetItem(0)))
    wnd_.ApplyNamedGrouping(grouping);
}

void TKuuGraafikGroupCommands::GroupByColumns() {
  if (!InVahetus()) return;
  const QString caption = QStringLiteral("Grupeeri veeru järgi...");
  if (!wnd_.Choosers.PickOrdered) throw vix::Exception(caption + QStringLiteral(": waits on the chooser"));
  const QStringList captions = ToolepinguAndmevaljadeNimed();
  const TToolepinguAndmevaljad seen = RightsOf(*wnd_.User()).TootajaValjad();
  std::vector<bool> candidates;
  // One flag per field, at the index of the field's own number, so candidates, captions and the
  // chooser's answer all use the same numbering.
  for (int f = 0; f < captions.size(); ++f) candidates.push_back(seen.contains(TToolepinguAndmevali(f)));
  // The current grouping columns as the starting choice.
  std::vector<std::uint8_t> ordered;
  for (TToolepinguAndmevali f : wnd_.GroupingColumns()) ordered.push_back(std::uint8_t(f));
  if (!wnd_.Choosers.PickOrdered(candidates, ordered, true, captions)) return;
  std::vector<TToolepinguAndmevali> columns;
  // The answer is filtered again: with 10 captions a returned 12 is dropped, and so is a field the
  // user may not see. The chosen order is kept, as it is the order of the grouping levels.
  for (std::uint8_t f : ordered)
    if (f < candidates.size() && candidates[f]) columns.push_back(TToolepinguAndmevali(f));
  wnd_.SetGroupingColumns(columns);
}

// -1 is the tag GroupByColumn takes for no columns; the check for gvVahetus is made there.
void TKuuGraafikGroupCommands::GroupByNone() { wnd_.GroupByColumn(-1); }

}  // namespace qor
