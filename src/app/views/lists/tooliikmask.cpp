/*
 * Turns a kind command into a new mask by working on the bits of the kinds the command stands for.
 */
#include "views/lists/tooliikmask.h"

namespace qor {

namespace {

using A = TTooliikKindAction;

// The kinds a command acts on.
TTegevuseLiigid KindsOf(A action) {
  switch (action) {
    case A::SHToo:
    case A::LiikToo:
      return {tlToo};
    case A::SHPuhkus:
    case A::LiikPuhkus:
      return {tlPuhkus};
    case A::SHHaigus:
    case A::LiikHaigus:
      return {tlHaigus};
    case A::SHVahetus:
    case A::LiikVahetus:
      return {tlVahetus};
    case A::SHMisc:
    case A::LiikMisc:
      return MuudVahetused;
  }
  return {};
}

// Depends on the order of the enumerators: the toggles come first and SHMisc is the last of them.
bool IsToggle(A action) { return action <= A::SHMisc; }

}  // namespace

TTegevuseLiigid ApplyKindAction(TTegevuseLiigid mask, TTooliikKindAction action) {
  const auto kinds = KindsOf(action).bits();
  if (!IsToggle(action)) return TTegevuseLiigid(kinds);
  const bool anyIn = (mask.bits() & kinds) != 0;
  // With tlToo and tlTooluus in the mask, SHMisc leaves tlToo; a second SHMisc adds all five
  // kinds, so toggling twice need not restore the mask.
  return TTegevuseLiigid(static_cast<std::uint16_t>(anyIn ? mask.bits() & ~kinds : mask.bits() | kinds));
}

bool KindActionChecked(TTegevuseLiigid mask, TTooliikKindAction action) {
  if (!IsToggle(action)) return false;
  return action == A::SHMisc ? mask.contains(tlLahetus) : (mask.bits() & KindsOf(action).bits()) != 0;
}

}  // namespace qor
