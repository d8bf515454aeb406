#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <span>

#include "model/strconstee.h"

namespace qor {
class TUserRights;
}

// What the main window decides without a window: its menu table with the rights each item
// needs, the month stepping of its month selector and the idle-exit decision. Qt Core only.
namespace qor {

// The right an item of the main menu needs; otherwise the item is removed at construction.
enum class TMenuRight : std::uint8_t {
  None,
  Administrator,
  Lukustamine,
  PlaaniKinnitamine,
  GraafikuSisestamine,
  LisatasudeNagemine,
  LisatasudeSisestamine,
  AnyScheduleEntry,  // any of LisatasudeSisestamine, GraafikuSisestamine, PlaaniKinnitamine
  RemoteSupport,     // both the remote-support host and port set
};

// What a menu item does when chosen.
enum class TMenuCommand : std::uint8_t {
  None,           // a submenu or an item driven by an action of its own
  Register,       // the register window of class Tag
  Categorised,    // the categorised register window of class Tag
  NamedRegister,  // a register without a class id of its own: by item name
  Command,        // a command of the main window, by item name
  Later,          // a command of a window that is not in the program yet: the item stays hidden
};

struct TMainMenuItem {
  const char* Menu;     // the menu's name ("mmiFail"); in a submenu its item's name ("misExport")
  const char* Name;     // the item's name ("misLukusKuu")
  QStringView Caption;  // empty: a separator or a caption set at run time
  int Tag;              // the class id of a register item, else 0
  TMenuRight Right;
  TMenuCommand Command;
  bool SeparatorBefore;
};

struct TMainMenu {
  const char* Name;
  QStringView Caption;
};

// The menus in their order and the items of every menu in theirs; a submenu's items follow
// its item (Command None) and name it as their Menu.
std::span<const TMainMenu> MainMenus();
std::span<const TMainMenuItem> MainMenuItems();
// The item of that name; nullptr when none.
const TMainMenuItem* FindMainMenuItem(const QString& name);
// The window a register item by name opens, as a message names it: "Filtrite register",
// "Nimekirjade register", "Graafiku summade register"; for another item "Register «" + its
// caption + "»" (the item's name itself when the table has no such item).
QString NamedRegisterWindow(const QString& itemName);

// Whether the user keeps an item: the item's right, and for "Kaughooldus" both `remoteHost`
// and `remotePort` non-empty. Items of later windows are kept too (the window hides them).
bool MenuItemAllowed(const TMainMenuItem& item, const TUserRights& rights, const QString& remoteHost,
                     const QString& remotePort);
// The names of the items the user keeps, in table order.
QStringList KeptMenuItems(const TUserRights& rights, const QString& remoteHost, const QString& remotePort);

// The month before and after (year, month); January goes back to December of the year
// before and December on to January of the next year.
struct TYearMonth {
  int Year;
  int Month;
  friend bool operator==(const TYearMonth&, const TYearMonth&) = default;
};
TYearMonth PrevMonth(TYearMonth ym);
TYearMonth NextMonth(TYearMonth ym);

// The caption of the count mode of the day cells by view kind.
QString CellCountCaption(TGraafikuVaade view);

// The idle exit. The idle timer's ticks ask this what to do: `Activity` records the time of
// each keyboard or mouse input; `Tick` answers, for the idle time-out in milliseconds (0:
// no idle exit), Close when the question of an earlier tick is still open, Ask when the
// time-out has passed since the last input, else Nothing. Times in milliseconds from the
// injected clock.
class TIdleExit {
 public:
  using TClock = std::function<std::int64_t()>;
  enum TAction : std::uint8_t { Nothing, Ask, Close };
  static constexpr int TimerID = 2010;  // also the mark of the idle question
  static constexpr int TimerInterval = 30000;

  explicit TIdleExit(TClock clock);
  void Activity() { lastInput_ = clock_(); }
  TAction Tick(std::uint32_t timeoutMs, bool questionOpen) const;
  std::int64_t LastInput() const { return lastInput_; }

 private:
  TClock clock_;
  std::int64_t lastInput_;
};

// "Plenno programmi ei ole viimase <minutes> minuti jooksul kasutatud.\r\nKas soovid
// programmi kasutamise lõpetada?" for a time-out in milliseconds (whole minutes).
QString IdleQuestionText(std::uint32_t timeoutMs);

}  // namespace qor
