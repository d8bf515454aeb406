/*
 * Turns typical days and template schedules into trees of menu nodes. Both builders sort their
 * items into submenus first and then drop the submenu level when it has just one entry. A node's
 * Tag carries the identity or cycle day that a click needs; for templates, TemplateChoiceOf in the
 * header reads it back from the Tags of the item and its submenu.
 */
#include "views/month/kuugraafikitemmenus.h"

#include <algorithm>

#include "model/registers.h"
#include "schedule/botyypgr.h"
#include "schedule/botyyppaev.h"
#include "schedule/tooajaitem.h"

namespace qor {

namespace {

// The end is wrapped into the day, so an item from minute 1320 lasting 600 reads "22:00 .. 08:00".
// When no item passes, or the list is null, the result is still "[] ".
QString TimesText(const vix::opf::IAnyBOList& items, bool workKindsOnly) {
  QStringList times;
  for (int i = 0; items && i < items->GetCount(); ++i) {
    const auto item = std::dynamic_pointer_cast<TBaseTooajaItemBO>(items->GetItem(i));
    if (!item) continue;
    if (workKindsOnly) {
      const IBOTooliik type = item->Tooliik();
      // An item without a work type counts as tlToo and stays in the caption.
      const TTegevuseLiik kind = type ? type->Liik() : tlToo;
      if (kind != tlToo && kind != tlLahetus && kind != tlVahetus) continue;
    }
    times << HourMinuteText(item->AlgMinut()) + QStringLiteral(" .. ") +
                 HourMinuteText(item->AlgMinut() + item->Kestus());
  }
  return QStringLiteral("[") + times.join(QStringLiteral("; ")) + QStringLiteral("] ");
}

// The start hour of the day's first shift, clamped into 0..23; 0 without shifts.
int StartHour(TBOTyyppaev& day) {
  const auto shifts = day.Vahetused();
  if (!shifts || shifts->GetCount() == 0) return 0;
  const auto first = std::dynamic_pointer_cast<TBaseTooajaItemBO>(shifts->GetItem(0));
  const int start = first ? first->AlgMinut() : 0;
  return std::clamp(start < 0 ? -1 : start / 60, 0, 23);
}

// The submenu captioned `caption` of `menu`, made at the end when missing.
TMenuNode& SubmenuOf(std::vector<TMenuNode>& menu, const QString& caption) {
  // The reference points into `menu` and a later push_back can leave it dangling, so callers use
  // it at once.
  for (TMenuNode& node : menu)
    if (node.Caption == caption) return node;
  menu.push_back(TMenuNode{caption, 0, false, {}, {}});
  return menu.back();
}

// A single submenu gives its items in its place.
void Flatten(std::vector<TMenuNode>& menu) {
  if (menu.size() == 1 && !menu.front().Items.empty()) {
    // The items are moved out first, because assigning to `menu` destroys the node that owns them.
    std::vector<TMenuNode> items = std::move(menu.front().Items);
    menu = std::move(items);
  }
}

}  // namespace

QString HourMinuteText(int minutes) {
  // % keeps the sign of a negative number, so a day is added before the second %: -60 gives 1380,
  // "23:00".
  const int m = ((minutes % 1440) + 1440) % 1440;
  return QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

std::vector<TMenuNode> BuildTyyppaevMenuItems(const std::vector<IBOTyyppaev>& days, bool byCategory) {
  std::vector<TMenuNode> menu;
  if (days.empty()) return menu;
  std::vector<TMenuNode> hours(24);
  for (int h = 0; h < 24; ++h) hours[h].Caption = HourMinuteText(h * 60);
  for (const IBOTyyppaev& day : days) {
    if (!day) continue;
    const auto shifts = day->Vahetused();
    TMenuNode item{TimesText(shifts, true) + day->Name(), static_cast<int>(day->GetID()), false, {}, {}};
    if (byCategory) {
      const auto category = day->Category();
      SubmenuOf(menu, category ? category->Name() : QString()).Items.push_back(std::move(item));
    } else {
      hours[StartHour(*day)].Items.push_back(std::move(item));
    }
  }
  if (!byCategory)
    for (TMenuNode& hour : hours)
      if (!hour.Items.empty()) menu.push_back(std::move(hour));
  // Must run before the separator and the picker item are added, as with them the menu never has
  // size 1.
  Flatten(menu);
  menu.push_back(TMenuNode{{}, 0, true, {}, {}});
  menu.push_back(TMenuNode{QStringLiteral("Vali tüüppäev..."), 0, false, QStringLiteral("ActAddTyypP"), {}});
  return menu;
}

std::vector<TMenuNode> BuildTemplateMenuItems(const std::vector<IBOTyypgraafik>& templates) {
  std::vector<TMenuNode> menu;
  for (const IBOTyypgraafik& t : templates) {
    if (!t) continue;
    const auto category = t->Category();
    TMenuNode item{t->Name(), static_cast<int>(t->GetID()), false, {}, {}};
    const int days = t->Paevi();
    // A one-day template gets no sub-items, so it stays an item to click and TemplateChoiceOf(0,
    // id) gives day 1; day 3 of a longer one gives TemplateChoiceOf(id, 3).
    for (int j = 1; days > 1 && j <= days; ++j) {
      const vix::opf::IBOList<TBOTyypgraafikuItem> items = t->GetPaevaItems(j);
      QString caption = QString::number(j) + QStringLiteral(" päev: ");
      if (!items || items->GetCount() == 0) {
        caption += QStringLiteral("Vaba päev");
      } else {
        const IBOTooliik type = items->GetItem(0)->Tooliik();
        caption += TimesText(items, false) + (type ? type->Name() : QString());
      }
      item.Items.push_back(TMenuNode{caption, j, false, {}, {}});
    }
    SubmenuOf(menu, category ? category->Name() : QString()).Items.push_back(std::move(item));
  }
  // Removes one level only, so a lone template of several days keeps its submenu, whose Tag is
  // needed to find the template.
  Flatten(menu);
  return menu;
}

}  // namespace qor
