#pragma once
#include <QString>
#include <functional>
#include <vector>

#include "lib/timefmt.h"
#include "lib/types.h"
#include "model/bofwd.h"
#include "views/monthdetails/subdetailscallbacks.h"

namespace vix::opf {
class IUserQuestions;
}

// The day pane under the details panel's list ("Päev" tab): what the pane shows of the
// focused activity and of the focused row's extra pays on the day, and its two extra-pay
// commands. The widget (shell/monthdetails/subdpaevwnd.h) paints these texts and wires the menus.
namespace qor {

class TUserRights;

// A node of the analytics tree: an analytics class with the item's codes of that class, or
// one code. Caption is the object's caption.
struct TDayAnalNode {
  QString Caption;
  vix::opf::IBaseBO Object;
  std::vector<TDayAnalNode> Children;
};

// A row of the extra-pay list: the pay type's name, the amount ("%f") and the minutes in the
// user's time format (empty for 0).
struct TDayExtraPayRow {
  IBOLisatasu Pay;
  QString Tasuliik, Summa, Tunnid;
};

// The time label of `item`: for a vacation, sickness or suspension work type the item's
// date as "ddd d. mmmm"; otherwise the start as "ddd d. mmm, hh:nn .. " followed by the end
// as "d. mmm hh:nn" when the item ends the next day, else as "hh:nn".
QString DayItemTimeText(TBOGraafikuItem& item);

// The day pane's state. Made with the pane's callbacks (which must outlive it), the user's
// rights, the questions and the user's time format. Refresh reads the callbacks and fills
// every text; the extra-pay list exists only for users with LisatasudeNagemine.
class TSubDPaevModel {
 public:
  TSubDPaevModel(const TSubDetailsCallbacks& callbacks, const TUserRights& rights, vix::opf::IUserQuestions& questions,
                 vix::lib::TTimeFormatKind timeFormat);
  // With the rights of `user`'s role.
  TSubDPaevModel(const TSubDetailsCallbacks& callbacks, TBOSysUser& user, vix::opf::IUserQuestions& questions,
                 vix::lib::TTimeFormatKind timeFormat);
  TSubDPaevModel(const TSubDPaevModel&) = delete;
  TSubDPaevModel& operator=(const TSubDPaevModel&) = delete;
  // The time format of the texts the next refresh makes (the user's options change it).
  void SetTimeFormat(vix::lib::TTimeFormatKind timeFormat) { timeFormat_ = timeFormat; }

  // The extra-pay panel and list exist (LisatasudeNagemine).
  bool ShowsExtraPays() const { return showsExtraPays_; }
  // Its popup "Muuda lisatasu" / "Kustuta lisatasu" exists (LisatasudeSisestamine as well).
  bool EditsExtraPays() const { return editsExtraPays_; }

  // Clears every text and the analytics, then with the details panel's current item: the
  // time label (bold), the work type, subunit and pay type with their hints, the analytics,
  // the remarks (the "Märkused" title bold when not empty) and the item's date; without an
  // item the focused date as "ddd d. mmmm yyyy" (nothing without a date). Then the extra
  // pays of that date. Database errors pass on.
  void Refresh();

  QString TimeText;
  bool TimeBold = false;
  QString WorkType, WorkTypeHint;
  QString Subunit, SubunitHint;
  QString PayType, PayTypeHint;
  QString Remarks;
  bool RemarksBold = false;
  // The date the extra pays are shown for (NoDate when none).
  vix::TIntDate Date() const { return date_; }

  // The analytics of the current item: grouped by class (roots the classes of its codes in
  // order of first occurrence, each with its codes) or flat (the codes). Empty without an item.
  const std::vector<TDayAnalNode>& Analytics() const { return analytics_; }
  bool GroupAnal() const { return groupAnal_; }
  // Sets the grouping and rebuilds the analytics.
  void SetGroupAnal(bool on);

  // The extra pays of the focused row's annex dated `date` (none without an annex row, a
  // date or LisatasudeNagemine).
  void ReloadExtraPays(vix::TIntDate date);
  const std::vector<TDayExtraPayRow>& ExtraPays() const { return extraPays_; }
  // "Lisatasud", or while the panel is collapsed "Lisatasud (" + rows + ")".
  QString ExtraPayTitle(bool expanded) const;

  // "Muuda lisatasu" on `row` (ignored outside the list or without LisatasudeSisestamine):
  // EditExtraPay edits it (not read-only); when it answers false (cancelled) the pay is read
  // again from the database; then the extra pays of its date are reloaded. Raises
  // vix::Exception "Muuda lisatasu: waits on the extra-pay editor" without an editor.
  void EditPay(int row);
  // "Kustuta lisatasu" on `row` (ignored outside the list or without the right): asks
  // DeleteQuestion with No as the default; Yes deletes the pay and reloads the extra pays of
  // its date; No changes nothing.
  void DeletePay(int row);
  // "Kas soovid töötaja <first and last name> lisatasu \"<caption>\" kustutada?"
  static QString DeleteQuestion(TBOLisatasu& pay);

  // The extra-pay editor (the editor table's); false when cancelled.
  std::function<bool(const IBOLisatasu& pay)> EditExtraPay;
  // Sets EditExtraPay to `edit` (an editor of the editor table, which takes any object).
  void SetExtraPayEditor(std::function<bool(const vix::opf::IBaseBO& pay)> edit);
  // Told after the extra pays were reloaded by a command.
  std::function<void()> OnExtraPaysChanged;

 private:
  void ReloadAnalytics();
  const TDayExtraPayRow* RowAt(int row) const;

  const TSubDetailsCallbacks& callbacks_;
  vix::opf::IUserQuestions& questions_;
  vix::lib::TTimeFormatKind timeFormat_;
  bool showsExtraPays_ = false;
  bool editsExtraPays_ = false;
  bool groupAnal_ = true;
  IBOGraafikuItem item_;
  vix::TIntDate date_ = vix::NoDate;
  std::vector<TDayAnalNode> analytics_;
  std::vector<TDayExtraPayRow> extraPays_;
};

}  // namespace qor
