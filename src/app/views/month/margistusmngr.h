#pragma once
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/bolist.h"

namespace vix::opf {
class IOPF;
class IUserQuestions;
}  // namespace vix::opf

// The markings manager "Märgistused" without its window: the user's own markings on two
// tabs, employee markings (class 3) and schedule markings (class 8), each with the markings
// it holds and the active ones; the rows of the shown tab with their ticks; adding, editing
// and deleting a marking; the active markings answered and stored when it closes.
namespace qor {

class TUserOptions;

// The markings (class 45) the user `userID` owns, by name; an empty list when none.
vix::opf::IAnyBOList LoadOwnMarkings(vix::opf::IOPF& dm, vix::TBOID userID);

class TMarkingsManagerModel {
 public:
  static constexpr int kTabs = 2;
  // "Töötajad" (employee markings) and "Graafikud" (schedule markings).
  static int TabClass(int tab) { return tab == 0 ? 3 : 8; }

  // The user's own markings split by their class into the two tabs' lists, and the user's
  // active markings (the option "AMup") likewise; the first tab shown.
  TMarkingsManagerModel(vix::opf::IOPF& dm, TUserOptions& options, vix::TBOID userID,
                        vix::opf::IUserQuestions& questions);

  // A new marking of the kind (true: employee marking) edited in the marking editor;
  // nullptr when cancelled (NewMarkingDlg). Unset, Add raises "Märgistus: waits on the
  // marking editor".
  std::function<IBOMargistus(bool employeeMarking)> NewMarking;
  // The marking edited in the marking editor; true on OK (RunMarkingEditorDlg).
  std::function<bool(TBOMargistus& marking, bool employeeMarking)> EditMarking;

  struct TRow {
    IBOMargistus Marking;
    bool Ticked = false;
  };
  int Tab() const { return tab_; }
  // Keeps the ticked rows of the tab being left, in row order, as its active markings, and
  // shows `tab`: its active markings ticked, then its other markings unticked.
  void SetTab(int tab);
  const std::vector<TRow>& Rows() const { return rows_; }
  void SetTicked(int row, bool ticked);
  // The column "Veerg" shows on the employee tab only.
  bool ShowsColumn() const { return tab_ == 0; }

  // The focused row, -1 for none; editing and deleting need one.
  int Focused = -1;
  bool CanEdit() const { return Focused >= 0 && Focused < int(rows_.size()); }

  // A new marking of the tab's kind: saved when it has a name, appended ticked and focused.
  // Nothing when cancelled.
  void Add();
  // The focused marking in the editor: after OK a named marking is saved; after Cancel a
  // named marking's unsaved changes are dropped (Refresh).
  void Edit();
  // Asks "Kas soovid märgistuse "<caption>" kustutada?"; Yes deletes the marking from the
  // database and removes its row. A failed delete leaves the row.
  void Delete();

  // When the dialog closes: the shown tab's ticks count, the active markings are the
  // schedule markings then the employee markings; they are stored as the user's active
  // markings ("AMup") and answered.
  vix::opf::IAnyBOList Finish();

  // The first column: the name, or the condition's text when the marking has none.
  static QString RowCaption(TBOMargistus& marking);
  // The second column: the display name of the marking's column.
  static QString ColumnCaption(TBOMargistus& marking);

 private:
  void KeepTicks();
  std::vector<IBOMargistus>& All() { return all_[std::size_t(tab_)]; }

  vix::opf::IOPF& dm_;
  TUserOptions& options_;
  vix::opf::IUserQuestions& questions_;
  vix::opf::IAnyBOList own_;
  std::array<std::vector<IBOMargistus>, kTabs> all_, active_;
  std::vector<TRow> rows_;
  int tab_ = 0;
};

}  // namespace qor
