#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// The month window's day-cell and employee menus and its actions as plain lists: item
// names, captions and shortcuts in form order, kept or freed by the user's rights. Qt Core
// only: the window makes its menus from these.
namespace qor {

class TUserRights;

// A menu item: its name, caption, shortcut ("Ctrl+T"; empty for none) and the action it
// runs (empty for none); a separator has only a name (which may be empty). Shown is false
// while the item's command is not in the program yet: such an item exists but stays hidden.
struct TMonthMenuItem {
  QString Name;
  QString Caption;
  QString Shortcut;
  QString Action;
  bool Separator = false;
  bool Shown = false;
};

struct TKuuGraafikMenus {
  bool HasDayMenu = true;                 // PopMGrDay exists
  std::vector<TMonthMenuItem> PopMGrDay;  // empty without the day-cell menu
  std::vector<TMonthMenuItem> PopMIsik;
  QStringList Actions;  // the actions kept, by name
  // The names of the items of both menus, in order (separators with a name included).
  QStringList ItemNames() const;
  const TMonthMenuItem* Find(const QString& name) const;
};

// The menus a user with these rights keeps:
//   - neither the extra-pay nor the schedule right: no day-cell menu;
//   - without the extra-pay right: N3, pmiAddLisatasu and ActAddLisatasu go;
//   - without the schedule right: pmiAddToo, ActAddToo, pmiAddTyyppaev, pmiAddPuhkus,
//     pmiAddHaigus, pmiGenTyypGr, pmiAddPuudumine, pmiDelToo, ActDelToo, ActCut, ActCopy,
//     ActPaste, pmiDelKuuGr, pmiRestoreSS and ActRestoreSS go, and with them the items that
//     run a freed action (Lika1, Kopeeri1, Kleebi1); with it ActAddTyypP stays;
//   - without the plan right: pmiPlaan and ActSetPlaan go.
TKuuGraafikMenus BuildKuuGraafikMenus(bool scheduleRight, bool extraPayRight, bool planRight);

}  // namespace qor
