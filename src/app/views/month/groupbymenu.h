#pragma once
#include <QString>
#include <vector>

#include "model/enums.h"
#include "opf/bolist.h"
#include "views/base/guitypes.h"

// The main window's "Grupeeri" menu (mmiGroupBy) as the month window's view asks for it.
// Qt Core only: the main window makes the actions.
namespace qor {

enum TGroupByMenuKind : std::uint8_t {
  gbmGrouping,  // applies the named grouping whose identity is the Tag
  gbmSeparator,
  gbmSelect,  // ActSelGroping "Vali grupeering..." (Ctrl+Shift+G)
  gbmCreate,  // ActCreateGroups "Moodusta grupid..."
  gbmMode,    // the versions grouping mode of the Tag
};

struct TGroupByMenuItem {
  TGroupByMenuKind Kind = gbmGrouping;
  QString Caption;
  int Tag = 0;
  friend bool operator==(const TGroupByMenuItem&, const TGroupByMenuItem&) = default;
};

struct TGroupByMenu {
  // The menu item itself runs "Moodusta grupid..." (gvVahetus without own groupings).
  bool RunsCreate = false;
  std::vector<TGroupByMenuItem> Items;
};

// gvVahetus: no groupings of the user's own (`ownGroupings`, by name): the item itself
// creates one; otherwise the first ten by name (caption, identity), a separator, "Vali
// grupeering..." when there are more than ten, and "Moodusta grupid...". gvSnapshots:
// "Tööleping" (Tag 0) and "Planeering" (Tag 1). Other views: nothing.
TGroupByMenu GroupByMenuItems(TGraafikuVaade view, const vix::opf::IAnyBOList& ownGroupings);

// "Tühista grupeering" (mmiGroupByNone) acts only in gvVahetus.
inline bool GroupByNoneEnabled(TGraafikuVaade view) { return view == gvVahetus; }

}  // namespace qor
