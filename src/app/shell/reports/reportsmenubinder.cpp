#include "shell/reports/reportsmenubinder.h"

#include <QAction>
#include <QMenu>

namespace qor {

TReportsMenuBinder::TReportsMenuBinder(QMenu* menu, std::function<void(vix::TBOID)> launch)
    : menu_(menu), launch_(std::move(launch)) {}

void TReportsMenuBinder::ShowReportsMenu(const vix::rep::TReportsMenu& model) {
  // The old actions and submenus go when the menu is rebuilt (a click may still be running
  // one of them, so they are deleted later).
  for (QAction* a : menu_->actions()) {
    menu_->removeAction(a);
    if (QMenu* sub = a->menu()) sub->deleteLater();
    a->deleteLater();
  }
  AddEntries(menu_, model.Items);
  menu_->menuAction()->setVisible(model.Visible);
}

void TReportsMenuBinder::AddEntries(QMenu* menu, const std::vector<vix::rep::TReportsMenuEntry>& entries) {
  for (const vix::rep::TReportsMenuEntry& entry : entries) {
    if (entry.ReportID == 0) {
      QMenu* sub = menu->addMenu(entry.Caption);
      AddEntries(sub, entry.Items);
      continue;
    }
    QAction* a = menu->addAction(entry.Caption);
    a->setData(entry.ReportID);
    const vix::TBOID id = entry.ReportID;
    QObject::connect(a, &QAction::triggered, menu_, [this, id] { launch_(id); });
  }
}

}  // namespace qor
