#pragma once
#include <QString>
#include <functional>

#include "model/bofwd.h"
#include "opf/bolist.h"
#include "views/month/groupbymenu.h"

namespace vix::opf {
class IOPF;
}  // namespace vix::opf

// The month window's grouping commands of the main window's "Grupeeri" menu: creating and
// picking a named grouping, applying one by its identity, the grouping columns of
// "Grupeeri veeru järgi...", "Tühista grupeering" and the versions grouping modes.
// Window-free (Qt Core only): the dialogs and pickers come in as hooks.
namespace qor {

class TKuuGraafikWndModel;

// Each command acts on the window's current view; the named groupings and grouping columns
// only in gvVahetus (elsewhere they do nothing). The window and the data manager must
// outlive the commands.
class TKuuGraafikGroupCommands {
 public:
  TKuuGraafikGroupCommands(TKuuGraafikWndModel& wnd, vix::opf::IOPF& dm);

  // "Koosta grupeering": a new grouping over the shown rows (nullptr: cancelled). Unset:
  // raises "Koosta grupeering: waits on the grouping dialog".
  std::function<IBOGrupp(const vix::opf::IAnyBOList& rows)> CreateGroupingDlg;
  // The grouping picker over the user's own groupings (nullptr: cancelled). Unset: raises
  // "Vali grupeering...: waits on the grouping picker".
  std::function<IBOGrupp(const vix::opf::IAnyBOList& groupings)> PickGrouping;
  // Called after a named grouping was saved, for the "Grupeeri" menu to be rebuilt.
  std::function<void()> GroupingsChanged;

  // The user's own groupings by name.
  vix::opf::IAnyBOList OwnGroupings();
  // The "Grupeeri" menu of the current view over OwnGroupings.
  TGroupByMenu Menu();
  // Runs an item of Menu(): a grouping by its identity, the picker, the creation, or the
  // versions mode of the Tag. A separator does nothing.
  void RunMenuItem(TGroupByMenuKind kind, int tag);

  // ActCreateGroups "Moodusta grupid...": the dialog over the shown rows; its grouping is
  // applied and, when it has a name, saved (a refused save raises and applies nothing),
  // then GroupingsChanged.
  void CreateGroups();
  // ActSelGroping "Vali grupeering..." (Ctrl+Shift+G): the picked grouping applied.
  void SelectGrouping();
  // H_SetGrupeering: the grouping of identity `id` applied when it exists; nothing when not.
  void ApplyGroupingByID(vix::TBOID id);
  // ActGroupBy "Grupeeri veeru järgi...": the ordered chooser of the window over the
  // contract fields the user may see, an empty choice allowed; on OK those become the
  // grouping columns (the named grouping cleared). Without the chooser it raises
  // "Grupeeri veeru järgi...: waits on the chooser".
  void GroupByColumns();
  // "Tühista grupeering": grouping columns and named grouping cleared (gvVahetus only).
  void GroupByNone();
  // ActGroupBy is enabled only in gvVahetus.
  bool GroupByEnabled() const;

 private:
  bool InVahetus() const;

  TKuuGraafikWndModel& wnd_;
  vix::opf::IOPF& dm_;
};

}  // namespace qor
