// Entry routines' hot keys: the stored shortcut word both ways, and the search for a
// shortcut that another action of the main window already has.
#include "views/schedule/hotkeys.h"

#include <gtest/gtest.h>

#include "support/expect_throw.h"

namespace qor {
namespace {

TEST(HotKeys, ShortcutWordAndKeyBothWays) {
  const struct {
    std::uint16_t word;
    QKeyCombination key;
  } cases[] = {
      {0x4074, QKeyCombination(Qt::ControlModifier, Qt::Key_F5)},
      {0x6041, QKeyCombination(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_A)},
      {0x007B, QKeyCombination(Qt::Key_F12)},
      {0x8031, QKeyCombination(Qt::AltModifier, Qt::Key_1)},
      {0x0065, QKeyCombination(Qt::KeypadModifier, Qt::Key_5)},
      {0x406B, QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)},
      {0x002E, QKeyCombination(Qt::Key_Delete)},
      {0x0000, QKeyCombination()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(ShortCutToKey(c.word), c.key);
    EXPECT_EQ(KeyToShortCut(c.key), c.word);
  }
  EXPECT_EQ(ShortCutToKey(0x4007), QKeyCombination());  // no key of that code
  EXPECT_EQ(KeyToShortCut(QKeyCombination(Qt::ControlModifier, Qt::Key_Eacute)), 0);
}

// The text a shortcut field shows for a key is the text of the word the routine saves; a key
// the word cannot hold has none.
TEST(HotKeys, TheTextOfAKeyIsTheSavedWords) {
  const struct {
    QKeyCombination key;
    const char* text;
  } cases[] = {
      {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F5), "Shift+Ctrl+F5"},
      {QKeyCombination(Qt::AltModifier | Qt::KeypadModifier, Qt::Key_5), "Alt+Num 5"},
      {QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Asterisk), "Ctrl+Num *"},
      {QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter), "Enter"},
      {QKeyCombination(Qt::MetaModifier, Qt::Key_K), ""},
      {QKeyCombination(Qt::AltModifier, Qt::Key_Otilde), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HotKeyText(c.key).toStdString(), c.text);
}

TEST(HotKeys, TakenByAnotherActionOnly) {
  const std::vector<TActionShortcuts> actions{
      {{QKeyCombination(Qt::ControlModifier, Qt::Key_F)}, 0},                                // "Vali filter"
      {{QKeyCombination(Qt::Key_F2), QKeyCombination(Qt::ControlModifier, Qt::Key_F5)}, 7},  // routine 7
  };
  const struct {
    std::uint16_t word;
    vix::TBOID routine;
    bool taken;
  } cases[] = {
      {0x4046, 0, true},                       // Ctrl+F of a menu command
      {0x4046, 7, true},  {0x4074, 7, false},  // routine 7's own other shortcut
      {0x4074, 8, true},  {0x4074, 0, true},   // a new routine
      {0x0071, 0, true},                       // F2
      {0x0071, 7, false}, {0x0072, 0, false},  // F3: no action has it
      {0x0000, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(HotKeyTaken(c.word, actions, c.routine), c.taken);
  }
  EXPECT_EQ(
      HotKeyTakenMessage(0x4046),
      QStringLiteral("Kombinatsioon \"Ctrl+F\" on juba kasutusel, palun vali mõni teine kiirklahvi kombinatsioon!"));
}

}  // namespace
}  // namespace qor
