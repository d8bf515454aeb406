#pragma once
#include <functional>

#include "lib/types.h"
#include "rep/reportsmenu.h"

class QMenu;

namespace qor {

// Shows the report manager's menu model in a menu ("Ar&uanded"): a category is a submenu,
// a report an action whose data is the report's identity and whose click hands that
// identity to `launch`; a hidden model hides the menu.
class TReportsMenuBinder final : public vix::rep::IReportsMenuView {
 public:
  // `menu` is not owned and must outlive the binder.
  TReportsMenuBinder(QMenu* menu, std::function<void(vix::TBOID)> launch);

  void ShowReportsMenu(const vix::rep::TReportsMenu& model) override;

 private:
  void AddEntries(QMenu* menu, const std::vector<vix::rep::TReportsMenuEntry>& entries);

  QMenu* menu_;
  std::function<void(vix::TBOID)> launch_;
};

}  // namespace qor
