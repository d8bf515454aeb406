/*
 * Holds the main menu as two constant tables and answers questions about them: the item of a given
 * name, the title of a named register's window, and the items a user may keep. Each row carries
 * the right it needs, MenuItemAllowed turns that right into a yes or no, and KeptMenuItems
 * collects the names that pass. Separate from the tables stand small helpers for the main window:
 * stepping a month back or forward, the caption of the cell count, and the decision when an idle
 * program should ask to close and then close.
 */
#include "views/main/mainmenu.h"

#include <array>

#include "schedule/userrights.h"

namespace qor {

namespace {

using R = TMenuRight;
using C = TMenuCommand;

// An ampersand marks the access key. The six letters F, V, T, R, U and A differ, and a new menu
// should keep them so. No row of kItems has mmiReports as its parent, so KeptMenuItems names
// nothing under it.
constexpr std::array<TMainMenu, 6> kMenus{{
    {"mmiFail", u"&Fail"},
    {"mmiVaade", u"&Vaade"},
    {"mmiTegevused", u"&Tegevused"},
    {"mmiRegistrid", u"&Registrid"},
    {"mmiReports", u"Ar&uanded"},
    {"mmiAbi", u"&Abi"},
}};

// The first name in a row is its parent, either a menu or another item: the four export commands
// hang under misExport. The second is the key FindMainMenuItem looks up, so it must be unique and
// its spelling kept. Rows with C::Register or C::Categorised have a number above 0, those with
// C::NamedRegister have 0. The array size has to grow with the rows: a row too many does not
// compile, a row too few leaves a blank one at the end.
constexpr std::array<TMainMenuItem, 67> kItems{{
    {"mmiFail", "misLukusKuu", u"Graafiku lukustamine", 0, R::Lukustamine, C::Command, false},
    {"mmiFail", "misImport", u"Impordi", 0, R::None, C::Command, true},
    {"mmiFail", "misExport", u"Ekspordi", 0, R::None, C::None, false},
    {"misExport", "miExpKuuSum", u"Kuu summad", 0, R::None, C::Command, false},
    {"misExport", "miExpAYDSum", u"Allüksuste päeva summad", 0, R::None, C::Command, false},
    {"misExport", "miExpStructTH", u"Struktureeritud töötunnid", 0, R::None, C::Command, false},
    {"misExport", "misSaveCurGr", u"Salvesta ekraan", 0, R::None, C::Command, false},
    {"mmiFail", "mmiRegReport", u"Registreeri aruanne", 0, R::Administrator, C::Command, true},
    {"mmiFail", "misExecSQL", u"Käivita SQL skript", 0, R::Administrator, C::Command, false},
    {"mmiFail", "miDBMaintainance", u"Andmebaasi hooldus", 0, R::Administrator, C::Command, false},
    {"mmiFail", "misRoleReps", u"Rolli aruanded", 0, R::Administrator, C::Command, false},
    {"mmiFail", "miregSysUsers", u"Kasutajad", 24, R::Administrator, C::Register, true},
    {"mmiFail", "misUsrRoles", u"Kasutajate rollid", 30, R::Administrator, C::Register, false},
    {"mmiFail", "misSeaded", u"Seaded", 0, R::None, C::Command, true},
    {"mmiFail", "misExit", u"Välju programmist", 0, R::None, C::Command, true},
    {"mmiVaade", "miGoToCurMonth", u"", 0, R::None, C::Command, false},
    {"mmiVaade", "misPaevaInfo", u"Päeva info", 0, R::None, C::None, true},
    {"mmiVaade", "miViewVahetus", u"", 0, R::None, C::None, true},
    {"mmiVaade", "miViewTootaja", u"", 0, R::None, C::None, false},
    {"mmiVaade", "miViewKuuapev", u"", 0, R::None, C::None, false},
    {"mmiVaade", "miViewGrPlaan", u"", 0, R::None, C::None, false},
    {"mmiVaade", "miViewSShots", u"", 0, R::None, C::None, false},
    {"mmiVaade", "mmiGroupBy", u"Grupeeri", 0, R::None, C::None, true},
    {"mmiVaade", "mmiGroubByCol", u"Grupeeri veeru järgi...", 0, R::None, C::None, false},
    {"mmiVaade", "mmiGroupByNone", u"Tühista grupeering", -1, R::None, C::None, false},
    {"mmiVaade", "mmiMargistaTL", u"Märgista töötajad", 0, R::None, C::Command, true},
    {"mmiVaade", "Vrskendagraafikuid1", u"", 0, R::None, C::None, true},
    {"mmiTegevused", "mmiGrPlaan", u"Graafiku planeeringu kinnitamine", 0, R::PlaaniKinnitamine, C::Command, false},
    {"mmiTegevused", "mmiTyypGrNM", u"Jätka tüüpgraafikute graafikuid", 0, R::GraafikuSisestamine, C::Command, true},
    {"mmiTegevused", "mmiTyypGrGr", u"Loo tüüpgraafiku graafik", 0, R::GraafikuSisestamine, C::Command, false},
    {"mmiTegevused", "mmiSynteesiGr", u"Sünteesi graafik", 0, R::None, C::Command, false},
    {"mmiTegevused", "mmiAddTooWiz", u"Lisa graafikusse tegevus", 0, R::GraafikuSisestamine, C::Command, true},
    {"mmiTegevused", "mmiWizLisatasu", u"Määra lisatasu", 0, R::LisatasudeSisestamine, C::Command, true},
    {"mmiTegevused", "mmiDelGr", u"Kustuta graafikust", 0, R::AnyScheduleEntry, C::Command, true},
    {"mmiTegevused", "mmiRestoreSS", u"Taasta graafik planeeringust", 0, R::GraafikuSisestamine, C::Command, false},
    {"mmiTegevused", "miSetupDefGrI", u"Määra graafiku sisestamise seaded", 0, R::GraafikuSisestamine, C::Command,
     true},
    {"mmiRegistrid", "miregFilter", u"Filtrid", 0, R::None, C::NamedRegister, false},
    {"mmiRegistrid", "miregNimekirjad", u"Nimekirjad", 0, R::None, C::NamedRegister, false},
    {"mmiRegistrid", "miregGroups", u"Grupeeringud", 43, R::None, C::Register, false},
    {"mmiRegistrid", "miregGrSum", u"Graafiku summad", 0, R::None, C::NamedRegister, false},
    {"mmiRegistrid", "miregTootajad", u"Töötajad", 1, R::None, C::Register, true},
    {"mmiRegistrid", "miregTyyppaevad", u"Tüüppäevad", 11, R::GraafikuSisestamine, C::Categorised, true},
    {"mmiRegistrid", "miregTyypgraafik", u"Tüüpgraafikud", 26, R::GraafikuSisestamine, C::Categorised, false},
    {"mmiRegistrid", "miregTooliigid", u"Tööliigid", 0, R::None, C::NamedRegister, true},
    {"mmiRegistrid", "miregVahetus", u"Vahetused", 0, R::None, C::NamedRegister, false},
    {"mmiRegistrid", "miregPuudumised", u"Puudumised", 0, R::None, C::NamedRegister, false},
    {"mmiRegistrid", "miregRutiinid", u"Sisestusrutiinid", 46, R::GraafikuSisestamine, C::Register, false},
    {"mmiRegistrid", "miregGrSynt", u"Graafiku sünteesi reeglid", 55, R::None, C::Register, false},
    {"mmiRegistrid", "miregLisatasu", u"Lisatasu liigid", 28, R::LisatasudeNagemine, C::Register, true},
    {"mmiRegistrid", "miregTasuliik", u"Tasuliigid", 6, R::None, C::Register, false},
    {"mmiRegistrid", "miregAnalKood", u"Analüütikakoodid", 21, R::None, C::Categorised, true},
    {"mmiRegistrid", "miregAllyksused", u"Allüksused", 5, R::None, C::Register, true},
    {"mmiRegistrid", "miregAmetid", u"Ametid", 4, R::None, C::Register, false},
    {"mmiRegistrid", "miregAnalKlass", u"Analüütika klassid", 31, R::None, C::Register, true},
    {"mmiRegistrid", "miregTyypPCat", u"Tüüppäeva kategooriad", 9, R::GraafikuSisestamine, C::Register, true},
    {"mmiRegistrid", "miregTyypGrCat", u"Tüüpgraafikute kategooriad", 32, R::GraafikuSisestamine, C::Register, false},
    {"mmiRegistrid", "miregFilterCat", u"Filtrite kategooriad", 20, R::None, C::Register, false},
    {"mmiRegistrid", "miregPlaneeringud", u"Planeeringute nimed", 50, R::None, C::Register, true},
    {"mmiRegistrid", "miregNormHMeetod", u"Normtundide meetodid", 16, R::None, C::Register, true},
    {"mmiRegistrid", "miregTooHMeetod", u"Töötundide meetodid", 18, R::None, C::Register, false},
    {"mmiRegistrid", "miregPiirangud", u"Tööaja piirangud", 49, R::None, C::Register, false},
    {"mmiRegistrid", "miregTooHLiik", u"Töötundide liigid", 23, R::None, C::Register, false},
    {"mmiRegistrid", "miregKalender", u"Kalendrid", 15, R::None, C::Register, true},
    {"mmiRegistrid", "miregEripaev", u"Eripäevad", 54, R::None, C::Register, false},
    {"mmiAbi", "mmiMan", u"Kasutusjuhend", 0, R::None, C::Command, false},
    {"mmiAbi", "mmiKaughooldus", u"Kaughooldus", 0, R::RemoteSupport, C::Command, false},
    {"mmiAbi", "misVersioon", u"Versioon", 0, R::None, C::Command, true},
}};

}  // namespace

// Both spans view tables that last for the whole run, so they may be kept.
std::span<const TMainMenu> MainMenus() { return kMenus; }
std::span<const TMainMenuItem> MainMenuItems() { return kItems; }

// The comparison is case-sensitive and covers items only: a top-level menu such as "mmiFail" gives
// nullptr. The result points into the constant table, so the caller neither owns nor frees it.
const TMainMenuItem* FindMainMenuItem(const QString& name) {
  for (const TMainMenuItem& item : kItems)
    if (name == QLatin1String(item.Name)) return &item;
  return nullptr;
}

// Three registers have titles of their own; the others are titled by their menu caption, so
// "miregTooliigid" gives "Register «Tööliigid»". A name that is not in the table appears in the
// title itself.
QString NamedRegisterWindow(const QString& itemName) {
  if (itemName == u"miregFilter") return QStringLiteral("Filtrite register");
  if (itemName == u"miregNimekirjad") return QStringLiteral("Nimekirjade register");
  if (itemName == u"miregGrSum") return QStringLiteral("Graafiku summade register");
  const TMainMenuItem* item = FindMainMenuItem(itemName);
  return QStringLiteral("Register «") + (item ? item->Caption.toString() : itemName) + QStringLiteral("»");
}

// The remote host and port count only for R::RemoteSupport, which needs both to be filled in; the
// other rights come from the user's role or, for R::None, need nothing.
bool MenuItemAllowed(const TMainMenuItem& item, const TUserRights& rights, const QString& remoteHost,
                     const QString& remotePort) {
  switch (item.Right) {
    case R::None:
      return true;
    case R::Administrator:
      return rights.IsAdmin();
    case R::Lukustamine:
      return rights.Lukustamine();
    case R::PlaaniKinnitamine:
      return rights.PlaaniKinnitamine();
    case R::GraafikuSisestamine:
      return rights.GraafikuSisestamine();
    case R::LisatasudeNagemine:
      return rights.LisatasudeNagemine();
    case R::LisatasudeSisestamine:
      return rights.LisatasudeSisestamine();
    // One of the three rights is enough here, unlike the cases that ask for a single one.
    case R::AnyScheduleEntry:
      return rights.LisatasudeSisestamine() || rights.GraafikuSisestamine() || rights.PlaaniKinnitamine();
    case R::RemoteSupport:
      return !remoteHost.isEmpty() && !remotePort.isEmpty();
  }
  // Reached only by a value without a case above, which is refused. As the switch has no default
  // label, compilers can warn when a new right is not handled.
  return false;
}

// Names come out in table order. Each row is judged by its own right alone: a child item is not
// dropped because its parent is, nor kept because its parent is.
QStringList KeptMenuItems(const TUserRights& rights, const QString& remoteHost, const QString& remotePort) {
  QStringList names;
  for (const TMainMenuItem& item : kItems)
    if (MenuItemAllowed(item, rights, remoteHost, remotePort)) names << QLatin1String(item.Name);
  return names;
}

// January steps into the year before: 2024/1 gives 2023/12, while 2024/3 gives 2024/2. A month
// below 1 is treated as January.
TYearMonth PrevMonth(TYearMonth ym) {
  return ym.Month <= 1 ? TYearMonth{ym.Year - 1, 12} : TYearMonth{ym.Year, ym.Month - 1};
}
// December steps into the next year: 2024/12 gives 2025/1. A month above 12 is treated as
// December.
TYearMonth NextMonth(TYearMonth ym) {
  return ym.Month >= 12 ? TYearMonth{ym.Year + 1, 1} : TYearMonth{ym.Year, ym.Month + 1};
}

QString CellCountCaption(TGraafikuVaade view) {
  switch (view) {
    case gvVahetus:
    case gvSnapshots:
      return QStringLiteral("Vahetusi");
    case gvTootaja:
      return QStringLiteral("Töölisi");
    case gvKuupaev:
      return QStringLiteral("Päevi");
    case gvPlaan:
      return QStringLiteral("Planeering");
    case gvNone:
      break;
  }
  return QStringLiteral("<none>");
}

// Construction counts as the first input, so idle time starts at 0. The start time is read through
// the member because `clock` has been moved from by then, which requires clock_ to be declared
// before lastInput_.
TIdleExit::TIdleExit(TClock clock) : clock_(std::move(clock)), lastInput_(clock_()) {}

// Only decides; the caller shows the question or closes the program. An open question is tested
// first and gives Close whatever the timeout, so the user has until the next tick to answer it.
// Otherwise a timeout of 0 switches the check off, and reaching the limit exactly is enough: with
// 600000, an idle time of 599999 ms gives Nothing and 600000 gives Ask.
TIdleExit::TAction TIdleExit::Tick(std::uint32_t timeoutMs, bool questionOpen) const {
  if (questionOpen) return Close;
  if (timeoutMs == 0 || clock_() - lastInput_ < static_cast<std::int64_t>(timeoutMs)) return Nothing;
  return Ask;
}

// Whole minutes, rounded down: 600000 ms shows 10, 90000 shows 1, and anything under 60000 shows
// 0.
QString IdleQuestionText(std::uint32_t timeoutMs) {
  return QStringLiteral(
             "Plenno programmi ei ole viimase %1 minuti jooksul kasutatud.\r\n"
             "Kas soovid programmi kasutamise lõpetada?")
      .arg(timeoutMs / 60000);
}

}  // namespace qor
