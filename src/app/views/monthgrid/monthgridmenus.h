#pragma once
#include <QString>
#include <vector>

#include "model/strconstee.h"

// The month grid's header menus and the rule of which menu a right click opens, as plain
// lists: the window makes its menus from them and runs the item's command on the window's
// model. Qt Core only.
namespace qor {

// The commands of the header menu items.
enum TGridMenuCommand : std::uint8_t {
  gmcNone,
  gmcChooseColumns,   // "Vali veerud..."
  gmcPlanColumn,      // "Planeeringu oleku veerg" (item "plaan")
  gmcRowNumbers,      // "Reanumbri veerg" (item "reanr")
  gmcSort,            // "Sorteeri..."
  gmcExpandGroups,    // "Ava kõik grupid" (ActExpGroups)
  gmcCollapseGroups,  // "Sulge kõik grupid" (ActColGroups)
  gmcFitColumns,      // "Sobita veergude laius"
  gmcFixed,           // "Veerud on fikseeritud"
  gmcFooter,          // "Kõik kokku rida"
  gmcGroupBy,         // pmiGroupBy "Grupeeri selle välja järgi"
  gmcFitColumn,       // pmiFitColW "Sobita veeru laius"
  gmcSameWidth,       // pmiSetColW "Kõik veerud sama laiaks"
};

struct TGridMenuItem {
  QString Name;  // the item's name where the window refers to it
  QString Caption;
  TGridMenuCommand Command = gmcNone;
  bool Separator = false;
  bool Checkable = false;
  bool Checked = false;
  bool Visible = true;
};

// The menus of the grid's headers and cells.
enum TGridMenu : std::uint8_t {
  gpmNone,
  gpmBndTootaja,  // PopMBndTootaja: the employee band (the shift band in gvTootaja)
  gpmBndData,     // PopMBndData: the week bands
  gpmBndKokku,    // PopMBndKokku: the sum band (the shift sums in gvTootaja)
  gpmColIsik,     // PopMColIsik: an employee column's header
  gpmColData,     // PopMColData: a day column's header
  gpmIsik,        // PopMIsik: an employee cell
  gpmGrDay,       // PopMGrDay: a day cell
};

// The state the menus show.
struct TGridMenuState {
  TGraafikuVaade View = gvVahetus;
  bool PlanColumn = false;  // "plaan" checked
  bool RowNumbers = false;  // "reanr" checked
  bool Fixed = true;        // the band clicked is fixed
  bool Footer = false;
};

// The items of a menu in order (separators included). PopMColIsik's pmiGroupBy is shown
// only in gvVahetus.
std::vector<TGridMenuItem> GridMenuItems(TGridMenu menu, const TGridMenuState& state);

// What a right click opens: a band header by its Tag (1 PopMBndTootaja, 2 PopMBndData, 3
// PopMBndKokku, 4 PopMBndTootaja only in gvTootaja); a column header PopMColIsik over the
// employee band, PopMColData over day columns in gvVahetus and gvSnapshots; a cell
// PopMIsik over employee cells in gvVahetus and gvSnapshots, PopMGrDay over day cells when
// the focused row shows the live schedule. `what`: 1 band header, 2 column header, 3 cell.
TGridMenu GridPopupMenu(int what, int bandTag, TGraafikuVaade view, bool liveSchedule);

// "Kõik veerud sama laiaks": the width every day column takes from the clicked column's
// `keptWidth`; 0 (nothing changes) for 10 and below. A width above 255 is 255.
int SameDayWidth(int keptWidth);

}  // namespace qor
