#pragma once
#include <QKeyCombination>
#include <QString>
#include <cstdint>
#include <vector>

#include "lib/types.h"

// Entry routines' hot keys: the stored shortcut word (a Windows virtual-key code in the low
// byte, 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt; 0 = none) and the key combination of Qt,
// and the search for a shortcut another action of the main window already uses.
namespace qor {

// The key of a shortcut word: letters, digits, F1..F24, the numeric pad (with the keypad
// modifier) and the keys ShortCutText names; an empty combination for 0 or a key without
// one.
QKeyCombination ShortCutToKey(std::uint16_t shortCut);
// The shortcut word of a key; 0 for an empty combination or a key without a virtual-key
// code. ShortCutToKey(KeyToShortCut(k)) == k for every key it maps.
std::uint16_t KeyToShortCut(QKeyCombination key);
// The text a routine shows for `key` once saved (ShortCutText of its shortcut word), so the
// shortcut field shows what is saved; empty for a key the word cannot hold (no virtual-key
// code, or the Meta key among its modifiers), which the field does not take.
QString HotKeyText(QKeyCombination key);

// The shortcuts of one action and its data (a routine's action carries the routine's
// identity; other actions 0).
struct TActionShortcuts {
  std::vector<QKeyCombination> Keys;  // the shortcut and the other shortcuts
  vix::TBOID Data = 0;
};

// Whether `shortCut` is taken: an action among `actions` has it as one of its shortcuts,
// unless `routineID` is not 0 and is that action's data. 0 is never taken.
bool HotKeyTaken(std::uint16_t shortCut, const std::vector<TActionShortcuts>& actions, vix::TBOID routineID);
// "Kombinatsioon \"<ShortCutText>\" on juba kasutusel, palun vali mõni teine
// kiirklahvi kombinatsioon!"
QString HotKeyTakenMessage(std::uint16_t shortCut);

}  // namespace qor
