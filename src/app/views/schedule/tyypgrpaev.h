#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bo.h"
#include "opf/bolist.h"
#include "views/base/fieldmap.h"

namespace vix::opf {
class IUserQuestions;
}

// The template schedule's dialog rules and the template-schedule day's tabs, without a
// window.
namespace qor {

// "Tööt&amine pühadel": what a template does on a public holiday, as the combo's rows.
enum class TPyhadeRule : int { Toimub = 0, JaabAra = 1, LykkubEdasi = 2 };

// The template's Flags from the dialog: the checked weekdays (Monday first, bits 0..6)
// plus tgoPyhadel for Toimub, nothing for JaabAra, tgoSkipPyha for LykkubEdasi.
TTyypGrOptions TyypGrFlags(const std::array<bool, 7>& weekdays, TPyhadeRule rule);
// The holiday rule of stored flags: Toimub with tgoPyhadel, else LykkubEdasi with
// tgoSkipPyha, else JaabAra.
TPyhadeRule TyypGrPyhadeRule(TTyypGrOptions flags);
// OK of the template dialog: a name (not blank), a holiday rule chosen and a weekday.
bool TyypGrOKEnabled(const QString& name, bool ruleChosen, const std::array<bool, 7>& weekdays);

// The option names of the day's tab captions by bit ("E" .. "P", "Püha eel", "Pühal");
// none for tgoSkipPyha.
QString TyypGrOptionName(TTyypGrOption option);
// The names of the options in bit order joined by ", ".
QString TyypGrOptionsCaption(TTyypGrOptions options);

// The template dialog's values: its name, category (a template category or nullptr) and
// options (weekdays and holiday rule).
struct TTyypGrFields {
  QString Name;
  vix::opf::IBaseBO Category;
  TTyypGrOptions Options;
};
// The values of `bo`; nullopt when it is not a template.
std::optional<TTyypGrFields> TyypGrFieldsOf(const vix::opf::IBaseBO& bo);
// Writes `values` into `bo` (a category of another class clears it); nothing when `bo` is
// not a template.
void SetTyypGrFields(const vix::opf::IBaseBO& bo, const TTyypGrFields& values);
// `bo` when it is a template category, else nullptr.
vix::opf::IBaseBO TyypGrCategory(const vix::opf::IBaseBO& bo);
// The category edit's field map entry (template categories); `set` gets a category or nullptr.
TFieldMapAttribute TyypGrCategoryField(QString fieldName, std::function<vix::opf::IBaseBO()> get,
                                       std::function<void(vix::opf::IBaseBO)> set);
// `bo` as a template; nullptr when it is not one.
IBOTyypgraafik TyypGraafikOf(const vix::opf::IBaseBO& bo);

// The template dialog's cycle of days, edited in the template in memory. Made for the
// dialog's object: without a template (operator bool false) every command does nothing.
class TTyypGrDays {
 public:
  using TItems = vix::opf::IBOList<TBOTyypgraafikuItem>;
  explicit TTyypGrDays(const vix::opf::IBaseBO& bo);
  explicit operator bool() const { return tyypgraafik_ != nullptr; }

  // Paevi; 0 without a template.
  int Count() const;
  // The day's shifts as the list shows them (GetPaevaText).
  QString Text(int paev) const;
  // The day's root items; nullptr for a free day.
  TItems Items(int paev) const;
  // An empty list of a day's items.
  static TItems NewItems();
  // Makes `items` the day's (Paevi grows to it).
  void SetItems(int paev, const TItems& items) const;
  // A copy of day `paev`'s items as a new last day; nothing for a free day.
  void Clone(int paev) const;
  void Delete(int paev) const;
  // A free day at the end.
  void AddFree() const;
  void Move(int from, int to) const;

 private:
  IBOTyypgraafik tyypgraafik_;
};

// One day of a template edited on tabs: the day's root items grouped by their option set,
// one tab per set, and the nine boxes (weekdays, the day before a holiday, holidays) that
// assign the options of the current tab. A tab with an empty set is the remainder: the
// options that no tab holds yet (of the template's weekdays and holiday rule, and the day
// before a holiday), where new items go. The day's list is the caller's; it changes only
// in Apply (OK) and when the user agrees to drop a tab's items (see SetOption).
class TTyypGrPaevTabs {
 public:
  using TItems = vix::opf::IBOList<TBOTyypgraafikuItem>;
  struct TTab {
    TTyypGrOptions Set;  // empty: the remainder tab
    QString Caption;
    TItems Items;  // the tab's root items
  };
  struct TBox {
    bool Checked = false;
    bool Enabled = false;
  };

  // Tabs from `paevaItems` (the caller's list of the day's root items; nullptr: none), one
  // per distinct Flags, or for a day without items one tab of the template's flags (without
  // tgoSkipPyha) plus tgoLyhendatud; captions and the remainder tab as after a box change.
  // `questions` asks whether a tab's items leave the day (SetOption).
  TTyypGrPaevTabs(IBOTyypgraafik tyypgraafik, TItems paevaItems, vix::opf::IUserQuestions& questions);

  int Count() const { return static_cast<int>(tabs_.size()); }
  const TTab& Tab(int index) const { return tabs_.at(static_cast<std::size_t>(index)); }
  QStringList Captions() const;
  int Current() const { return current_; }
  void SetCurrent(int index);
  // The current tab's root items.
  TItems CurrentList() const { return tabs_.at(static_cast<std::size_t>(current_)).Items; }
  // The union of every tab's set.
  TTyypGrOptions UsedOptions() const;
  // Box `option` (0..8) for the current tab: checked when the current tab or another holds
  // it; enabled when no other tab holds it and the template has it (the day before a
  // holiday: whenever no other tab holds it).
  TBox Box(int option) const;

  // The user checked or unchecked box `option` of the current tab. Unchecking the last
  // option of a tab that holds items asks "Kaardil "<caption>" on tegevusi. Kas soovid need
  // päevast kustutada?" (default No): Yes drops the tab with its items, which leave the
  // day's list too; No keeps the option (false is answered: the boxes show it checked
  // again). Then the tabs are rebuilt: tabs with an empty set go, captions follow the sets,
  // a remainder tab is added when any option is left, and the tab of the same set (else the
  // same caption, else the first) is current again.
  bool SetOption(int option, bool checked);
  // After an item joined the current tab: a remainder tab takes the options left (the
  // template's flags without tgoSkipPyha, plus tgoLyhendatud, minus UsedOptions) and the
  // tabs are rebuilt.
  void ItemAdded();
  // Removes `item` from the current tab's roots or from the subtree of the root that holds
  // it, and from the day's list. No question.
  void RemoveItem(const IBOTyypgraafikuItem& item);
  // Copies of the typical day's root activities (each with its nested activities) as new
  // items of the template added to the current tab (then ItemAdded); the last copy, nullptr
  // when the day has none.
  IBOTyypgraafikuItem AddTyyppaev(const IBOTyyppaev& tyyppaev);
  // AddTyyppaev for a picked object: nullopt when it is not a typical day, else the last copy.
  std::optional<vix::opf::IBaseBO> AddTyyppaevOf(const vix::opf::IBaseBO& tyyppaev);
  // RemoveItem for the list's object; false (nothing removed) when it is not a template item.
  bool RemoveItemOf(const vix::opf::IBaseBO& item);
  // A new item or copy `bo` about to be edited: as a template item owned by the template;
  // nullptr when it is not a template item.
  vix::opf::IBaseBO NewItem(const vix::opf::IBaseBO& bo) const;
  // A new item whose edit was cancelled leaves wherever the dialog placed it (the current
  // tab's roots or a parent's children).
  void DetachNew(const vix::opf::IBaseBO& item) const;
  // OK: every item of every tab with a non-empty set (and every item below it) takes the
  // set and day `paev`; the roots join the day's list when it does not hold them.
  void Apply(int paev);

 private:
  void rebuild();
  TTyypGrOptions remainder() const;

  IBOTyypgraafik tyypgraafik_;
  TItems paevaItems_;
  vix::opf::IUserQuestions& questions_;
  std::vector<TTab> tabs_;
  int current_ = 0;
};

}  // namespace qor
