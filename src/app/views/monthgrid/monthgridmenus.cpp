/*
 * Decides which popup menu a right click on the month grid opens and lists that menu's items.
 * GridPopupMenu maps the clicked part, band and view to a menu, and GridMenuItems turns that menu
 * and the present state into items in display order. The functions work on their arguments alone,
 * so the check marks are as fresh as the state passed in.
 */
#include "views/monthgrid/monthgridmenus.h"

#include <algorithm>

#include "views/monthgrid/dsbase.h"

namespace qor {

namespace {

TGridMenuItem Item(QString caption, TGridMenuCommand command, QString name = {}) {
  TGridMenuItem i;
  i.Name = std::move(name);
  i.Caption = std::move(caption);
  i.Command = command;
  return i;
}
// Built on Item, so a checkable entry differs from a plain one just in its two check fields.
TGridMenuItem Check(QString caption, TGridMenuCommand command, bool checked, QString name = {}) {
  TGridMenuItem i = Item(std::move(caption), command, std::move(name));
  i.Checkable = true;
  i.Checked = checked;
  return i;
}
TGridMenuItem Separator() {
  TGridMenuItem i;
  i.Separator = true;
  return i;
}

// "Sobita veergude laius", separator, "Veerud on fikseeritud": the end of the band menus.
void AddFitAndFixed(std::vector<TGridMenuItem>& items, const TGridMenuState& state) {
  items.push_back(Item(QStringLiteral("Sobita veergude laius"), gmcFitColumns));
  items.push_back(Separator());
  items.push_back(Check(QStringLiteral("Veerud on fikseeritud"), gmcFixed, state.Fixed));
}

}  // namespace

std::vector<TGridMenuItem> GridMenuItems(TGridMenu menu, const TGridMenuState& state) {
  std::vector<TGridMenuItem> items;
  switch (menu) {
    case gpmBndTootaja:
      items.push_back(Item(QStringLiteral("Vali veerud..."), gmcChooseColumns));
      // The shift band has no plan, row number or grouping columns, so its menu goes straight from
      // choosing columns to the fitting items.
      if (state.View == gvTootaja) {
        items.push_back(Separator());
        AddFitAndFixed(items, state);
        break;
      }
      items.push_back(
          Check(QStringLiteral("Planeeringu oleku veerg"), gmcPlanColumn, state.PlanColumn, QStringLiteral("plaan")));
      if (state.View != gvSnapshots)
        items.push_back(
            Check(QStringLiteral("Reanumbri veerg"), gmcRowNumbers, state.RowNumbers, QStringLiteral("reanr")));
      items.push_back(Separator());
      items.push_back(Item(QStringLiteral("Sorteeri..."), gmcSort));
      items.push_back(Separator());
      items.push_back(Item(QStringLiteral("Ava kõik grupid"), gmcExpandGroups, QStringLiteral("ActExpGroups")));
      items.push_back(Item(QStringLiteral("Sulge kõik grupid"), gmcCollapseGroups, QStringLiteral("ActColGroups")));
      items.push_back(Separator());
      AddFitAndFixed(items, state);
      break;
    case gpmBndKokku:
      items.push_back(Item(QStringLiteral("Vali veerud..."), gmcChooseColumns));
      if (state.View != gvSnapshots) items.push_back(Check(QStringLiteral("Kõik kokku rida"), gmcFooter, state.Footer));
      items.push_back(Separator());
      AddFitAndFixed(items, state);
      break;
    case gpmBndData:
      items.push_back(Item(QStringLiteral("Sobita veergude laius"), gmcFitColumns));
      break;
    case gpmColIsik: {
      TGridMenuItem group =
          Item(QStringLiteral("Grupeeri selle välja järgi"), gmcGroupBy, QStringLiteral("pmiGroupBy"));
      // The item stays in the list when hidden, so the menu has the same entries in every view and
      // only this flag differs.
      group.Visible = state.View == gvVahetus;
      items.push_back(group);
      items.push_back(Item(QStringLiteral("Sobita veeru laius"), gmcFitColumn, QStringLiteral("pmiFitColW")));
      break;
    }
    case gpmColData:
      items.push_back(Item(QStringLiteral("Kõik veerud sama laiaks"), gmcSameWidth, QStringLiteral("pmiSetColW")));
      break;
    // gpmNone, gpmIsik and gpmGrDay end here with an empty list.
    default:
      break;
  }
  return items;
}

// Combinations without a menu answer gpmNone, so the caller can pass any click on without testing
// it first.
TGridMenu GridPopupMenu(int what, int bandTag, TGraafikuVaade view, bool liveSchedule) {
  const bool schedules = view == gvVahetus || view == gvSnapshots;
  switch (what) {
    case 1:
      switch (bandTag) {
        case gbEmployee:
          return gpmBndTootaja;
        case gbDays:
          return gpmBndData;
        case gbSums:
          return gpmBndKokku;
        case gbShift:
          // The shift band's Tag is shared with the second plan band of gvPlaan, so the view has
          // to be tested too.
          return view == gvTootaja ? gpmBndTootaja : gpmNone;
        default:
          return gpmNone;
      }
    case 2:
      if (bandTag == gbEmployee) return gpmColIsik;
      return bandTag == gbDays && schedules ? gpmColData : gpmNone;
    case 3:
      if (bandTag == gbEmployee) return schedules ? gpmIsik : gpmNone;
      // Day cells depend on the live schedule alone, not on the view as employee cells do.
      return bandTag == gbDays && liveSchedule ? gpmGrDay : gpmNone;
    default:
      return gpmNone;
  }
}

// A kept width of 80 stays 80, 300 becomes 255, and 10 gives 0, which the caller takes as no
// change.
int SameDayWidth(int keptWidth) { return keptWidth > 10 ? std::min(keptWidth, 255) : 0; }

}  // namespace qor
