#pragma once
#include "model/enums.h"

// The activity-kind mask of the work-type chooser: which kinds of work types it lists, and
// what its kind commands make of the mask.
namespace qor {

// The kinds of "Muud vahetused": business trips, idle time, suspensions, clock changes and
// absences.
inline constexpr TTegevuseLiigid MuudVahetused{tlLahetus, tlTooluus, tlPeatatud, tlKellTagasi, tlPuudumine};
// The mask the chooser opens with: work activities and shifts.
inline constexpr TTegevuseLiigid TooliikInitialMask{tlToo, tlVahetus};

// The chooser's kind commands: the five toggles ("Tegevused", "Puhkused", "Haiguslehed",
// "Vahetused", "Muud vahetused") and the five that make the mask their kinds alone.
enum class TTooliikKindAction {
  SHToo,
  SHPuhkus,
  SHHaigus,
  SHVahetus,
  SHMisc,
  LiikToo,
  LiikPuhkus,
  LiikHaigus,
  LiikVahetus,
  LiikMisc
};

// The mask after the command. A toggle adds its kind or takes it away; "Muud vahetused"
// takes all five away when any of them is in the mask, else adds all five.
TTegevuseLiigid ApplyKindAction(TTegevuseLiigid mask, TTooliikKindAction action);
// Whether a toggle shows as checked: its kind is in the mask ("Muud vahetused": tlLahetus
// is). The "alone" commands are never checked.
bool KindActionChecked(TTegevuseLiigid mask, TTooliikKindAction action);

}  // namespace qor
