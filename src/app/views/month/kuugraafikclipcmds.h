#pragma once
#include <QString>
#include <functional>
#include <memory>

#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/bolist.h"
#include "views/month/kuugraafikplancmds.h"

namespace vix::opf {
class IOPF;
class IUserQuestions;
}  // namespace vix::opf

// The month window's copy, cut and paste of a row's day and month schedule through the
// clipboard, in the day and month formats (views/base/clipboardstream.h) holding the binary
// stream of schedule items (dm/grbinexport.h). Window-free (Qt Core only): the widget shows
// the items' states and runs the commands under the wait cursor.
namespace qor {

class IClipboard;
class TKuuGraafikWndModel;
class TUserRights;

// The items (top-level; their activities travel inside them) on the clipboard under `format`
// as the schedule-item stream; none leave the clipboard as it was. The day format's writer
// of every command that copies a day.
void WriteScheduleClipboard(const vix::opf::IBOList<TBOGraafikuItem>& items, IClipboard& clipboard,
                            const QString& format);

// Each command acts on the window's focused row and date or shown month; the handlers check
// their item's rule again (the pastes all of it but the clipboard's format) and do nothing
// when it does not hold. A paste then reads the clipboard: without the format it raises vix::Exception "No data on
// clipboard in expected format", and a stream the reader refuses raises the reader's error; nothing is saved then. A
// paste whose items name a register object this database does not hold (a pasted stream of another database) raises
// vix::Exception "Kleebitav graafik viitab objektile, mida andmebaasis ei ole: <class caption> \"<name>\"" and saves
// nothing. A database refusal of a paste or a cut (an overlapping shift, a locked month) is shown through
// ReportDatabaseError and nothing of the day or month is saved or deleted; a refusal it does not recognise passes on,
// with the same effect. The window, the data manager, the clipboard and the questions must outlive the commands.
class TKuuGraafikClipCommands {
 public:
  // The rights of the data manager's current user (vix::Exception "No current user"
  // without one), or those given.
  TKuuGraafikClipCommands(TKuuGraafikWndModel& wnd, vix::opf::IOPF& dm, IClipboard& clipboard,
                          vix::opf::IUserQuestions& questions);
  TKuuGraafikClipCommands(TKuuGraafikWndModel& wnd, vix::opf::IOPF& dm, IClipboard& clipboard,
                          vix::opf::IUserQuestions& questions, const TUserRights& rights);
  ~TKuuGraafikClipCommands();

  // Today; unset: the system clock.
  std::function<vix::TIntDate()> Today;
  // The rule of "Lõika", which is the rule of the delete command "Kustuta"; unset: a valid
  // focused date in gvVahetus with live items, after the lock date, with the right to enter
  // schedules and CanEditDate for the date (DefaultCutRule).
  std::function<bool()> CutRule;

  // ActCopy "Kopeeri" (Ctrl+C): always enabled.
  TCommandItem CopyItem() const;
  // ActCut "Lõika" (Ctrl+X): enabled as CutRule says.
  TCommandItem CutItem();
  bool DefaultCutRule();
  // ActPaste "Kleebi" (Ctrl+V): a valid focused date in gvVahetus after the lock date, the
  // right to enter schedules, CanEditDate for the date, and the day format on the clipboard.
  TCommandItem PasteItem();
  // "Kopeeri kuu graafik": always enabled.
  TCommandItem CopyMonthItem() const;
  // ActPasteKG "Kleebi kuu graafik": gvVahetus with a focused row, the month format on the
  // clipboard, the right to enter schedules, an open month (the lock date before its first
  // day) and CanEditDate for its first day.
  TCommandItem PasteMonthItem();

  // The focused row's live items of the focused date (in the row's day order) on the
  // clipboard in the day format; no row, date or items leave the clipboard as it was.
  // Answers the items copied (nullptr when none).
  vix::opf::IBOList<TBOGraafikuItem> CopyDaySchedule();
  // CopyDaySchedule, then the copied items deleted in one transaction; the row redrawn.
  void CutDaySchedule();
  // The day format's items, each given the focused row's contract and the focused date
  // (their own times, work types and activities kept), saved as one batch; the row redrawn.
  void PasteDaySchedule();
  // The focused row's items of the shown month (a saved plan's items on a plan row of
  // gvSnapshots) on the clipboard in the month format; none leave it as it was.
  void CopyMonthSchedule();
  // The month format's items, each moved to the same day of the shown month (days the month
  // does not have dropped without a message) and given the focused row's contract, saved as
  // one batch; the row's month read again and the row redrawn.
  void PasteMonthSchedule();

 private:
  IBOToolepinguLisa FocusedAnnex();
  vix::TIntDate TodayDate() const;
  bool MayEditDate(vix::TIntDate date);
  bool MayPasteMonth();
  std::shared_ptr<vix::opf::IOPF> DataManager();
  std::vector<IBOGraafikuItem> ReadItems(const QString& format);
  // Saves the items as one batch of the contract; a refusal is shown (see above).
  void Save(const IBOTooleping& contract, const std::vector<IBOGraafikuItem>& items);

  TKuuGraafikWndModel& wnd_;
  vix::opf::IOPF& dm_;
  IClipboard& clipboard_;
  vix::opf::IUserQuestions& questions_;
  std::unique_ptr<TUserRights> rights_;
};

}  // namespace qor
