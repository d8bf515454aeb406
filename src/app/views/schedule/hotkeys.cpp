/*
 * Converts between 16-bit shortcut words and Qt key combinations, and uses both directions to tell
 * whether a shortcut is in use. Letters, digits, function keys and pad digits go by ranges, the
 * other keys by one table. The two converters mirror each other, so a range changed in one must be
 * changed in the other. Pad keys share their Qt key codes with the main keyboard, and only the
 * keypad modifier tells them apart.
 */
#include "views/schedule/hotkeys.h"

#include <array>
#include <utility>

#include "schedule/borutiin.h"

namespace qor {

namespace {

constexpr std::uint16_t kShift = 0x2000, kCtrl = 0x4000, kAlt = 0x8000;

// Virtual-key codes of the named keys and of the numeric pad's operators.
constexpr std::array<std::pair<std::uint8_t, Qt::Key>, 20> kNamed{{
    {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},    {0x0D, Qt::Key_Return},   {0x1B, Qt::Key_Escape},
    {0x20, Qt::Key_Space},     {0x21, Qt::Key_PageUp}, {0x22, Qt::Key_PageDown}, {0x23, Qt::Key_End},
    {0x24, Qt::Key_Home},      {0x25, Qt::Key_Left},   {0x26, Qt::Key_Up},       {0x27, Qt::Key_Right},
    {0x28, Qt::Key_Down},      {0x2D, Qt::Key_Insert}, {0x2E, Qt::Key_Delete},   {0x6A, Qt::Key_Asterisk},
    {0x6B, Qt::Key_Plus},      {0x6D, Qt::Key_Minus},  {0x6E, Qt::Key_Period},   {0x6F, Qt::Key_Slash},
}};

// 0x6C lies inside the range but has no entry in kNamed.
bool IsPadOperator(std::uint8_t vk) { return vk >= 0x6A && vk <= 0x6F && vk != 0x6C; }

}  // namespace

QKeyCombination ShortCutToKey(std::uint16_t shortCut) {
  const std::uint8_t vk = shortCut & 0xFF;
  Qt::KeyboardModifiers mods;
  if (shortCut & kShift) mods |= Qt::ShiftModifier;
  if (shortCut & kCtrl) mods |= Qt::ControlModifier;
  if (shortCut & kAlt) mods |= Qt::AltModifier;
  Qt::Key key = Qt::Key_unknown;
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
    // Qt's codes for letters and digits equal the virtual-key codes, so the value carries over:
    // 0x4041 is Ctrl+A.
    key = static_cast<Qt::Key>(vk);
  } else if (vk >= 0x70 && vk <= 0x87) {
    // The range holds 24 codes, F1 to F24: 0x74 is four past F1, which is F5.
    key = static_cast<Qt::Key>(Qt::Key_F1 + (vk - 0x70));
  } else if (vk >= 0x60 && vk <= 0x69) {
    key = static_cast<Qt::Key>(Qt::Key_0 + (vk - 0x60));
    mods |= Qt::KeypadModifier;
  } else {
    for (const auto& [code, named] : kNamed)
      if (code == vk) key = named;
    if (IsPadOperator(vk)) mods |= Qt::KeypadModifier;
  }
  // Modifiers without a known key are dropped, so 0x4000 alone gives an empty combination and not
  // a bare Ctrl.
  if (key == Qt::Key_unknown) return QKeyCombination();
  return QKeyCombination(mods, key);
}

std::uint16_t KeyToShortCut(QKeyCombination combination) {
  const Qt::Key key = combination.key();
  const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
  const bool pad = mods.testFlag(Qt::KeypadModifier);
  std::uint16_t vk = 0;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    vk = static_cast<std::uint16_t>(key);
  } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    // A 5 on the pad becomes 0x65, a 5 on the main row 0x35.
    vk = static_cast<std::uint16_t>(pad ? 0x60 + (key - Qt::Key_0) : key);
  } else if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
    vk = static_cast<std::uint16_t>(0x70 + (key - Qt::Key_F1));
  } else {
    // The pad side must match as well as the key: a minus from the main keyboard finds no entry
    // and ends as 0, and so does an arrow that carries the keypad modifier.
    for (const auto& [code, named] : kNamed)
      if (named == key && IsPadOperator(code) == pad) vk = code;
    // Qt reports the pad's Enter as a key of its own. It shares the word of Return, and
    // ShortCutToKey turns that word back into Return.
    if (key == Qt::Key_Enter) vk = 0x0D;
  }
  if (vk == 0) return 0;
  if (mods.testFlag(Qt::ShiftModifier)) vk |= kShift;
  if (mods.testFlag(Qt::ControlModifier)) vk |= kCtrl;
  if (mods.testFlag(Qt::AltModifier)) vk |= kAlt;
  return vk;
}

QString HotKeyText(QKeyCombination key) {
  // The word has no bit for Meta, so without this test Meta+Ctrl+A would be shown as Ctrl+A.
  if (key.keyboardModifiers().testFlag(Qt::MetaModifier)) return {};
  const std::uint16_t word = KeyToShortCut(key);
  return word == 0 ? QString() : ShortCutText(word);
}

bool HotKeyTaken(std::uint16_t shortCut, const std::vector<TActionShortcuts>& actions, vix::TBOID routineID) {
  if (shortCut == 0) return false;
  const QKeyCombination key = ShortCutToKey(shortCut);
  for (const TActionShortcuts& action : actions) {
    // A routine may keep its own key. With routineID 0 nothing is skipped, since 0 is also the
    // data of actions that belong to no routine.
    if (routineID != 0 && action.Data == routineID) continue;
    // Comparing the words as well catches keys that differ in Qt but are stored alike: an action
    // on the pad's Enter blocks 0x0D.
    for (const QKeyCombination& k : action.Keys)
      if (k == key || KeyToShortCut(k) == shortCut) return true;
  }
  return false;
}

QString HotKeyTakenMessage(std::uint16_t shortCut) {
  return QStringLiteral("Kombinatsioon \"") + ShortCutText(shortCut) +
         QStringLiteral("\" on juba kasutusel, palun vali mõni teine kiirklahvi kombinatsioon!");
}

}  // namespace qor
