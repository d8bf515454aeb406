#include "views/month/groupbymenu.h"

#include "model/bogrupp.h"

namespace qor {

TGroupByMenu GroupByMenuItems(TGraafikuVaade view, const vix::opf::IAnyBOList& ownGroupings) {
  TGroupByMenu menu;
  if (view == gvSnapshots) {
    menu.Items = {{gbmMode, QStringLiteral("Tööleping"), 0}, {gbmMode, QStringLiteral("Planeering"), 1}};
    return menu;
  }
  if (view != gvVahetus) return menu;
  const int count = ownGroupings ? ownGroupings->GetCount() : 0;
  if (count == 0) {
    menu.RunsCreate = true;
    return menu;
  }
  constexpr int kShown = 10;
  for (int i = 0; i < count && i < kShown; ++i) {
    const auto grouping = std::dynamic_pointer_cast<TBOGrupp>(ownGroupings->GetItem(i));
    if (grouping) menu.Items.push_back({gbmGrouping, grouping->Name(), grouping->GetID()});
  }
  menu.Items.push_back({gbmSeparator, QString(), 0});
  if (count > kShown) menu.Items.push_back({gbmSelect, QStringLiteral("Vali grupeering..."), 0});
  menu.Items.push_back({gbmCreate, QStringLiteral("Moodusta grupid..."), 0});
  return menu;
}

}  // namespace qor
