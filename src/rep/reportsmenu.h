#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "lib/types.h"

namespace vix::opf {
class IOPF;
class TBOClass;
}  // namespace vix::opf

// The reports menu ("Ar&uanded") as plain values: what the manager computes from the
// catalogue and the user's allowed reports, and what a window renders as its menu.
namespace vix::rep {

// One entry: a report (ReportID its identity, the item's tag; no Items) or a category's
// submenu (ReportID 0, Items its reports).
struct TReportsMenuEntry {
  QString Caption;
  vix::TBOID ReportID = 0;
  std::vector<TReportsMenuEntry> Items;

  friend bool operator==(const TReportsMenuEntry&, const TReportsMenuEntry&) = default;
};

// The whole menu: hidden when the user may run no report.
struct TReportsMenu {
  bool Visible = false;
  std::vector<TReportsMenuEntry> Items;
};

// Who shows the menu (the main window): told the whole menu each time it is built.
class IReportsMenuView {
 public:
  virtual ~IReportsMenuView() = default;
  virtual void ShowReportsMenu(const TReportsMenu& menu) = 0;
};

// The menu of the reports `allowed` (identities; nullopt or empty: a hidden empty menu):
//  1. every category ordered by Name becomes a submenu of its allowed reports ordered by
//     Name; a submenu left empty is dropped;
//  2. the allowed reports without a category follow, ordered by Name;
//  3. a menu of exactly one submenu shows that submenu's reports directly.
// Reads the categories and the reports in two queries; database errors pass on.
TReportsMenu BuildReportsMenuModel(vix::opf::IOPF& dm, const vix::opf::TBOClass& categoryClass,
                                   const vix::opf::TBOClass& reportClass,
                                   const std::optional<std::vector<vix::TBOID>>& allowed);

}  // namespace vix::rep
