/*
 * Builds the month window's day menu and employee menu as plain lists and fits them to the user's
 * rights. BuildKuuGraafikMenus starts from the full lists, collects the names of what the rights
 * rule out, removes those items and actions, and then marks which remaining items are shown. An
 * item can thus be gone, present but not shown, or shown; ItemNames and Find treat the last two
 * alike.
 */
#include "views/month/kuugraafikmenus.h"

#include <algorithm>

namespace qor {

namespace {

TMonthMenuItem Item(const char16_t* name, const char16_t* caption, const char16_t* shortcut = u"",
                    const char16_t* action = u"") {
  return TMonthMenuItem{QString::fromUtf16(name),
                        QString::fromUtf16(caption),
                        QString::fromUtf16(shortcut),
                        QString::fromUtf16(action),
                        false,
                        false};
}
// A separator needs a name only when it has to go together with certain items, since removal works
// by name or action.
TMonthMenuItem Separator(const char16_t* name = u"") {
  return TMonthMenuItem{QString::fromUtf16(name), {}, {}, {}, true, false};
}

// BuildKuuGraafikMenus removes and shows items by these names and actions, so a rename has to be
// made in its lists too. An item without an action can be removed by its name only.
std::vector<TMonthMenuItem> DayMenu() {
  return {Item(u"pmiAddToo", u"Lisa graafikusse...", u"Ctrl+T", u"ActAddToo"),
          Item(u"pmiAddTyyppaev", u"Lisa tüüppäev"),
          Item(u"pmiAddPuhkus", u"Lisa Puhkus"),
          Item(u"pmiAddHaigus", u"Lisa Haigus"),
          Item(u"pmiAddPuudumine", u"Lisa Puudumine"),
          Item(u"pmiGenTyypGr", u"Loo tüüpgraafiku graafik"),
          Item(u"miKopeeriGr", u"Kopeeri graafik..."),
          Item(u"Pikendavahetust1", u"Pikenda vahetust", u"Ctrl+P", u"ActPikenda"),
          Separator(u"N3"),
          Item(u"pmiAddLisatasu", u"Lisa Lisatasu", u"", u"ActAddLisatasu"),
          Separator(),
          Item(u"pmiMarkVah", u"Märgista vahetus"),
          Item(u"pmiSetVahBkColor", u"Määra taustavärv", u"Ctrl+Shift+B", u"ActSetBkColor"),
          Item(u"pmiCancelVahBkC", u"Taasta vaikimisi taustavärv"),
          Separator(),
          Item(u"Lika1", u"Lõika", u"Ctrl+X", u"ActCut"),
          Item(u"Kopeeri1", u"Kopeeri", u"Ctrl+C", u"ActCopy"),
          Item(u"Kleebi1", u"Kleebi", u"Ctrl+V", u"ActPaste"),
          Separator(),
          Item(u"pmiDelToo", u"Kustuta", u"", u"ActDelToo")};
}

// pmiSetGroup, pmiPlaan, pmiRestoreSS and pmiDelKuuGr are not among the names to show, so where
// the rights leave them in the menu their Shown stays false.
std::vector<TMonthMenuItem> EmployeeMenu() {
  return {Item(u"pmiTootaja", u"Töötaja kaart"),
          Item(u"pmiSetGroup", u"Muuda gruppi"),
          Separator(),
          Item(u"pmiShowPlaan", u"Graafiku planeeringu vaade"),
          Item(u"pmiPlaan", u"Kinnita graafiku planeering", u"", u"ActSetPlaan"),
          Item(u"pmiRestoreSS", u"Taasta planeeringu graafik", u"", u"ActRestoreSS"),
          Separator(),
          Item(u"pmiReloadGr", u"Värskenda graafikut"),
          Item(u"pmiCopyKuuGr", u"Kopeeri kuu graafik"),
          Item(u"pmiPasteKuuGr", u"Kleebi kuu graafik", u"", u"ActPasteKG"),
          Separator(),
          Item(u"pmiDelKuuGr", u"Kustuta kuu graafik", u"", u"ActDelKG")};
}

}  // namespace

// Day menu names come first, then the employee menu's; items that are not shown are included.
QStringList TKuuGraafikMenus::ItemNames() const {
  QStringList out;
  for (const auto* menu : {&PopMGrDay, &PopMIsik})
    for (const TMonthMenuItem& i : *menu)
      if (!i.Name.isEmpty()) out << i.Name;
  return out;
}

// The pointer refers to an element of this object's lists, so it holds only while the object lives
// and the lists stay unchanged. nullptr can also mean that the rights removed the item.
const TMonthMenuItem* TKuuGraafikMenus::Find(const QString& name) const {
  for (const auto* menu : {&PopMGrDay, &PopMIsik})
    for (const TMonthMenuItem& i : *menu)
      if (i.Name == name) return &i;
  return nullptr;
}

TKuuGraafikMenus BuildKuuGraafikMenus(bool scheduleRight, bool extraPayRight, bool planRight) {
  TKuuGraafikMenus m;
  m.PopMGrDay = DayMenu();
  m.PopMIsik = EmployeeMenu();
  // ActAddTyypP and ActFocGr belong to no item of the two menus, so a list gathered from the items
  // would miss them.
  m.Actions = {QStringLiteral("ActAddToo"),      QStringLiteral("ActAddTyypP"),   QStringLiteral("ActPikenda"),
               QStringLiteral("ActAddLisatasu"), QStringLiteral("ActSetBkColor"), QStringLiteral("ActCut"),
               QStringLiteral("ActCopy"),        QStringLiteral("ActPaste"),      QStringLiteral("ActDelToo"),
               QStringLiteral("ActSetPlaan"),    QStringLiteral("ActRestoreSS"),  QStringLiteral("ActPasteKG"),
               QStringLiteral("ActDelKG"),       QStringLiteral("ActFocGr")};
  QStringList freed;
  if (!extraPayRight && !scheduleRight) {
    m.HasDayMenu = false;
    m.PopMGrDay.clear();
  } else if (!extraPayRight) {
    // N3 goes with the extra-pay item, or it would stand right next to the unnamed separator that
    // follows.
    freed << QStringLiteral("N3") << QStringLiteral("pmiAddLisatasu") << QStringLiteral("ActAddLisatasu");
  }
  // The list mixes item names and actions. Cut, copy and paste are listed by action alone: Lika1
  // goes because its action ActCut is here.
  if (!scheduleRight)
    freed << QStringLiteral("pmiAddToo") << QStringLiteral("ActAddToo") << QStringLiteral("pmiAddTyyppaev")
          << QStringLiteral("pmiAddPuhkus") << QStringLiteral("pmiAddHaigus") << QStringLiteral("pmiGenTyypGr")
          << QStringLiteral("pmiAddPuudumine") << QStringLiteral("pmiDelToo") << QStringLiteral("ActDelToo")
          << QStringLiteral("ActCut") << QStringLiteral("ActCopy") << QStringLiteral("ActPaste")
          << QStringLiteral("pmiDelKuuGr") << QStringLiteral("pmiRestoreSS") << QStringLiteral("ActRestoreSS")
          << QStringLiteral("ActAddTyypP");
  if (!planRight) freed << QStringLiteral("pmiPlaan") << QStringLiteral("ActSetPlaan");
  // Either a listed name or a listed action is enough to remove an item; an empty one is not
  // looked up, so unnamed separators stay.
  const auto gone = [&](const TMonthMenuItem& i) {
    return (!i.Name.isEmpty() && freed.contains(i.Name)) || (!i.Action.isEmpty() && freed.contains(i.Action));
  };
  std::erase_if(m.PopMGrDay, gone);
  std::erase_if(m.PopMIsik, gone);
  // The items whose commands are in the program (views/month/kuugraafikitemcmds.h,
  // views/month/kuugraafikclipcmds.h,
  // views/month/kuugraafikplancmds.h) and the separators between them.
  const QStringList shown{QStringLiteral("pmiAddToo"),
                          QStringLiteral("pmiAddTyyppaev"),
                          QStringLiteral("pmiAddPuhkus"),
                          QStringLiteral("pmiAddHaigus"),
                          QStringLiteral("pmiAddPuudumine"),
                          QStringLiteral("pmiGenTyypGr"),
                          QStringLiteral("miKopeeriGr"),
                          QStringLiteral("Pikendavahetust1"),
                          QStringLiteral("N3"),
                          QStringLiteral("pmiAddLisatasu"),
                          QStringLiteral("pmiMarkVah"),
                          QStringLiteral("pmiSetVahBkColor"),
                          QStringLiteral("pmiCancelVahBkC"),
                          QStringLiteral("Lika1"),
                          QStringLiteral("Kopeeri1"),
                          QStringLiteral("Kleebi1"),
                          QStringLiteral("pmiDelToo"),
                          QStringLiteral("pmiTootaja"),
                          QStringLiteral("pmiShowPlaan"),
                          QStringLiteral("pmiReloadGr"),
                          QStringLiteral("pmiCopyKuuGr"),
                          QStringLiteral("pmiPasteKuuGr")};
  // Runs over what the removal left, so a removed item can't come back. N3 has a name and needs
  // its place in the list, while unnamed separators are all shown.
  for (auto* menu : {&m.PopMGrDay, &m.PopMIsik})
    for (TMonthMenuItem& i : *menu)
      if (shown.contains(i.Name) || (i.Separator && i.Name.isEmpty())) i.Shown = true;
  // The item names in `freed` match no action, so the same list serves the menus and the actions.
  m.Actions.removeIf([&](const QString& a) { return freed.contains(a); });
  return m;
}

}  // namespace qor
