#include "rep/reportsmenu.h"

#include <QHash>
#include <algorithm>

#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "rep/reportbo.h"

namespace vix::rep {

using namespace vix::opf;

namespace {

// The objects of the class ordered by Name, their data loaded in bulk (which reorders the
// list by identity, so the order is taken first).
std::vector<IBaseBO> AllByName(IOPF& dm, const TBOClass& cls) {
  const IAnyBOList list = dm.GetAllBOsOrdered(cls.GUID(), {QStringLiteral("Name")});
  std::vector<IBaseBO> ordered;
  ordered.reserve(list->GetCount());
  for (int i = 0; i < list->GetCount(); ++i) ordered.push_back(list->GetItem(i));
  dm.LoadBOData(list);
  return ordered;
}

}  // namespace

TReportsMenu BuildReportsMenuModel(IOPF& dm, const TBOClass& categoryClass, const TBOClass& reportClass,
                                   const std::optional<std::vector<TBOID>>& allowed) {
  TReportsMenu menu;
  if (!allowed || allowed->empty()) return menu;
  // The allowed reports by category identity (0: none), each group in the reports' order.
  QHash<TBOID, std::vector<TReportsMenuEntry>> groups;
  for (const IBaseBO& bo : AllByName(dm, reportClass)) {
    const auto report = std::dynamic_pointer_cast<TBOReport>(bo);
    if (!report || std::find(allowed->begin(), allowed->end(), report->GetID()) == allowed->end()) continue;
    const auto category = report->Category();
    groups[category ? category->GetID() : 0].push_back({report->Name(), report->GetID(), {}});
  }
  for (const IBaseBO& category : AllByName(dm, categoryClass)) {
    auto group = groups.constFind(IdOf(category));
    if (group == groups.constEnd() || group->empty()) continue;
    menu.Items.push_back({category->GetCaption(), 0, *group});
  }
  for (const TReportsMenuEntry& entry : groups.value(0)) menu.Items.push_back(entry);
  if (menu.Items.size() == 1 && !menu.Items.front().Items.empty()) {
    std::vector<TReportsMenuEntry> inner = std::move(menu.Items.front().Items);
    menu.Items = std::move(inner);
  }
  menu.Visible = !menu.Items.empty();
  return menu;
}

}  // namespace vix::rep
