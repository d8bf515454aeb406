#pragma once
#include <QString>
#include <vector>

#include "model/bofwd.h"

// The month window's menus of typical days and template schedules as plain trees: the
// window makes its submenus from them. Qt Core only.
namespace qor {

// A menu item: its caption and Tag, the action it stands for (empty: none), its sub-items
// (a submenu when there are any); a separator has no caption.
struct TMenuNode {
  QString Caption;
  int Tag = 0;
  bool Separator = false;
  QString Action;
  std::vector<TMenuNode> Items;
};

// A clock text "hh:nn" of minutes from midnight, taken within the day (-60 is "23:00").
QString HourMinuteText(int minutes);

// The typical days' menu: one item per typical day, captioned "[" + "hh:nn .. hh:nn" of each
// of its shifts whose work type is of kind tlToo, tlLahetus or tlVahetus, joined by "; ",
// + "] " + its name, Tag = its identity. `byCategory`: in one submenu per category (its
// name; in the order met); otherwise in the 24 submenus "00:00".."23:00" by the start hour
// of the day's first shift (before 00:00 or from 24:00 on clamped into 00..23; a day without
// shifts under "00:00"), the empty ones left out. A single submenu gives its items in its
// place. A separator and "Vali tüüppäev..." (Action "ActAddTyypP") end it. Empty for no
// typical days.
std::vector<TMenuNode> BuildTyyppaevMenuItems(const std::vector<IBOTyyppaev>& days, bool byCategory);

// The template schedules' menu: each template in its category's submenu (in the order
// met). A template of one day is an item to click (Tag = its identity); a longer one a
// submenu (Tag = its identity) of one item per cycle day j (Tag = j) captioned j + " päev: "
// + "Vaba päev" for a day without items, else "[" + "hh:nn .. hh:nn" of each item joined by
// "; " + "] " + the first item's work type name. The categories' Tags are 0; a single
// category gives its items in its place. Empty for no templates.
std::vector<TMenuNode> BuildTemplateMenuItems(const std::vector<IBOTyypgraafik>& templates);

// What a click on an item of the template menu generates: the template and its cycle day.
// `parentTag` is the Tag of the item's submenu (0: a category or none).
struct TTemplateChoice {
  int TemplateID = 0;
  int Day = 1;
};
inline TTemplateChoice TemplateChoiceOf(int parentTag, int tag) {
  return parentTag != 0 ? TTemplateChoice{parentTag, tag} : TTemplateChoice{tag, 1};
}

}  // namespace qor
