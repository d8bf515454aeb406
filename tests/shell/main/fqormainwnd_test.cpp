// The main window's wiring over a real embedded database: menus by rights reaching the
// context's windows, the selectors, actions and status bar showing the model, the filter bar
// built from the model and opening the pickers, the settings that survive a restart, the
// close question, the idle exit with an injected clock, the close on a stop signal and the
// shutdown that saves the user.
// What the window shows is decided by its model (tests/views/main/mainwndmodel_test.cpp).
#include "shell/main/fqormainwnd.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <csignal>

#include "lib/intdate.h"
#include "lib/setup.h"
#include "lib/stopsignals.h"
#include "model/bogrupp.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/persistentbo.h"
#include "schedule/botoodefault.h"
#include "schedule/botyypgr.h"
#include "shell/desktopkeys.h"
#include "shell/filters/dlgquickgrfilter.h"
#include "shell/keyboardfixture.h"
#include "shell/keyfields.h"
#include "shell/lists/baselistdlg.h"
#include "shell/lists/incsearch.h"
#include "shell/main/dlgoptions.h"
#include "shell/main/editors.h"
#include "shell/main/namedregisters.h"
#include "shell/month/dlgcreategroups.h"
#include "shell/month/dlgmargistusmngr.h"
#include "shell/month/kuugraafikwnd.h"
#include "shell/monthdetails/grdetailswnd.h"
#include "shell/monthgrid/bandedgrid.h"
#include "shell/people/dlgboisiktll.h"
#include "shell/people/dlgisikuteregister.h"
#include "shell/people/dlgtoolepingekr.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/pickers/dlgcomposelist.h"
#include "shell/pickers/dlgselectbo.h"
#include "shell/pickers/dlgselectlist.h"
#include "shell/pickers/dlgselecttooliik.h"
#include "shell/schedule/dlgbogrdefaults.h"
#include "shell/schedule/dlgtyypgr.h"
#include "shell/shellfixture.h"
#include "support/mainwndseed.h"
#include "support/testcore.h"
#include "views/main/currentuser.h"
#include "views/month/kuugraafikwnd.h"
#include "views/schedule/autocompletegr.h"

namespace qor {
namespace {

using test::AnnexFilter;
using test::BOOf;

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db(test::MainWndSeeds());
  return db;
}
using Session = test::SessionOn<Db>;

// Today is 15.04.2024 for the windows of these tests.
TMainWndClock FixedClock() {
  return {[] { return QDate(2024, 4, 15); }, {}};
}

class MainWnd : public test::WindowTest {
 protected:
  // Shows the window and waits for its first show's steps.
  static void Start(TFQORMainWnd& w) {
    w.show();
    ASSERT_TRUE(SpinUntil([&] { return w.IsInitialized(); }));
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  }
  // Shows the window made with the program's month window and answers that.
  static TFKuuGraafikWnd* StartWithMonthWindow(TFQORMainWnd& w) {
    Start(w);
    return w.findChild<TFKuuGraafikWnd*>();
  }
  // Makes `w` over `s` with the program's month window and the fixed clock, shows it in the
  // schedules view (the user's stored view may be another) and answers its month window.
  TFKuuGraafikWnd* OpenWithMonthWindow(test::DmSession& s, std::unique_ptr<TFQORMainWnd>& w) {
    context.MonthWindowFactory = MakeKuuGraafikWnd;
    w = std::make_unique<TFQORMainWnd>(userSession, s.conn, FixedClock());
    TFKuuGraafikWnd* month = StartWithMonthWindow(*w);
    w->ActViewVahetus->trigger();
    return month;
  }
  // OpenWithMonthWindow, active, its grid showing the three cooks' rows (nullptr: a failure
  // already reported).
  TFKuuGraafikWnd* OpenActiveOverCooks(Session& s, std::unique_ptr<TFQORMainWnd>& w) {
    TFKuuGraafikWnd* monthWnd = OpenWithMonthWindow(s, w);
    if (!monthWnd) return nullptr;
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get())) return nullptr;
    w->Model()->Filter().SetCurrent(
        AnnexFilter(s, QStringLiteral("Kokad"), {{fopAmet, vix::opf::TVariant(BOOf(s, 4, 801)), QString()}}));
    EXPECT_EQ(monthWnd->Model().Grid().rowCount(), 3);
    return monthWnd->Model().Grid().rowCount() == 3 ? monthWnd : nullptr;
  }
  // Chooses `bo` in the picker that opens next; `search` receives its search text.
  static void PickInNextPicker(const vix::opf::IBaseBO& bo, QString* search = nullptr) {
    OnModal<TFDlgSelectBOWnd>({[bo, search](TFDlgSelectBOWnd& d) {
      // The keys typed come after the picker's first show.
      if (search && SpinUntil([&] { return d.SearchPopup() != nullptr; })) *search = d.SearchPopup()->EOtsitav->text();
      d.FocusListBO(bo);
      d.UpdateOK();
      d.ActOK->trigger();
      if (d.isVisible()) d.reject();
    }});
  }
};

// A user who enters schedules gets the program's auto-completer with the window; its
// entry-defaults command edits the auto-completer's record and shows the summary in the
// status bar; the window's end releases the auto-completer.
TEST_F(MainWnd, EntryDefaultsInTheStatusBar) {
  Db().execute(
      QStringLiteral("UPDATE OR INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (9260, 'Kauplus', 'K') "
                     "MATCHING (UID)"));
  Session s;
  InstallEditDialogs(context);
  RegisterProgramEditors(qor::test::TestEditors());
  {
    TFQORMainWnd w(userSession, s.conn);
    ASSERT_TRUE(userSession.AutoComplete);
    QAction* item = w.MenuItem(QStringLiteral("miSetupDefGrI"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(w.DefaultsPanel->text(), userSession.AutoComplete->GetTooDefaults()->GetDefaultsText());
    Start(w);
    OnModal<TFDlgBOGrDefaultsWnd>({[&](TFDlgBOGrDefaultsWnd& d) {
      d.SetAllyksus(vix::opf::GetBOOf<TBOAllyksus>(*s.dm, 9260));
      d.cbYksus->setCurrentIndex(2);
      QTest::mouseClick(d.BtnOK, Qt::LeftButton);
    }});
    item->trigger();
    EXPECT_EQ(w.DefaultsPanel->text(), QStringLiteral("Kauplus"));
    EXPECT_EQ(userSession.AutoComplete->GetTooDefaults()->YksusFlag(), ggpfReplace);
    Shot(w, "mainwnd-defaults");
    EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
  }
  EXPECT_FALSE(userSession.AutoComplete);
  Db().execute(QStringLiteral("DELETE FROM SYS_UserTooDefaults"));
}

TEST_F(MainWnd, MenusStatusAndRegisterWindows) {
  Session s;
  TFQORMainWnd w(userSession, s.conn);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Plenno"));
  EXPECT_EQ(w.UserPanel->text(), w.Model()->User().StatusText());
  EXPECT_TRUE(w.UserPanel->text().startsWith(QStringLiteral("zovArero : "), Qt::CaseInsensitive));
  // The administrator keeps the users register; remote support needs host and port.
  ASSERT_NE(w.MenuItem(QStringLiteral("miregSysUsers")), nullptr);
  EXPECT_EQ(w.MenuItem(QStringLiteral("mmiKaughooldus")), nullptr);
  // "Tegevused" shows the month wizards in the program; the reports menu is filled after the first show.
  EXPECT_TRUE(w.Menu(QStringLiteral("mmiTegevused"))->menuAction()->isVisible());
  for (const char* item : {"mmiGrPlaan", "mmiDelGr", "mmiRestoreSS", "mmiTyypGrNM", "mmiTyypGrGr"})
    EXPECT_TRUE(w.MenuItem(QLatin1String(item))->isVisible()) << item;
  EXPECT_FALSE(w.Menu(QStringLiteral("mmiReports"))->menuAction()->isVisible());
  EXPECT_TRUE(w.Menu(QStringLiteral("mmiRegistrid"))->menuAction()->isVisible());
  // "Fail" > "Ekspordi" holds the three exports and, last, "Salvesta ekraan".
  QMenu* exportMenu = w.Menu(QStringLiteral("misExport"));
  ASSERT_NE(exportMenu, nullptr);
  EXPECT_TRUE(w.Menu(QStringLiteral("mmiFail"))->actions().contains(exportMenu->menuAction()));
  EXPECT_TRUE(exportMenu->menuAction()->isVisible());
  EXPECT_EQ(exportMenu->title(), QStringLiteral("Ekspordi"));
  QStringList shown;
  for (const QAction* a : exportMenu->actions())
    if (a->isVisible()) shown << a->text();
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Kuu summad"), QStringLiteral("Allüksuste päeva summad"),
                                QStringLiteral("Struktureeritud töötunnid"), QStringLiteral("Salvesta ekraan")}));
  EXPECT_EQ(w.MenuItem(QStringLiteral("misSaveCurGr")), exportMenu->actions().constLast());
  EXPECT_EQ(w.ActViewTootaja->shortcut(), QKeySequence(QStringLiteral("Ctrl+2")));
  EXPECT_EQ(w.ActRefresh->shortcut(), QKeySequence(Qt::Key_F5));
  // The logged-in user's environment is the context's while the window lives.
  EXPECT_NE(userSession.DataManager, nullptr);
  EXPECT_NE(userSession.UserRights, nullptr);

  // Without the register windows the item says what it waits on.
  w.MenuItem(QStringLiteral("miregSysUsers"))->trigger();
  EXPECT_EQ(questions->errors, QStringList{QStringLiteral("Registriaknad ei ole veel programmi lisatud.")});
  QList<int> opened;
  context.ShowRegisterWindow = [&](QWidget* parent, int classID) {
    EXPECT_EQ(parent, &w);
    opened << classID;
  };
  context.ShowCategorisedRegisterWindow = [&](QWidget*, int classID) { opened << -classID; };
  w.MenuItem(QStringLiteral("miregSysUsers"))->trigger();
  w.MenuItem(QStringLiteral("miregAnalKood"))->trigger();
  EXPECT_EQ(opened, (QList<int>{24, -21}));
  w.ActRefresh->trigger();
  EXPECT_EQ(month->log.last(), QStringLiteral("ReloadData"));
}

// A database as the run command creates it: the seeded rows only.
vix::test::TestDatabase& NewDb() {
  static vix::test::TestDatabase db;
  return db;
}

// The first start of the program on a new database registers the program's own reports
// and shows them in "Aruanded" in the same run; the window takes most of the screen, and a
// register opens over it.
TEST_F(MainWnd, TheFirstStartShowsTheReportsMenuAndPlacesWindows) {
  test::SessionOn<NewDb> s;
  TFQORMainWnd w(userSession, s.conn);
  Start(w);
  QMenu* reports = w.Menu(QStringLiteral("mmiReports"));
  ASSERT_NE(reports, nullptr);
  EXPECT_TRUE(reports->menuAction()->isVisible());
  EXPECT_FALSE(reports->actions().isEmpty());
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_GT(w.width(), area.width() * 9 / 10);
  EXPECT_GT(w.height(), area.height() * 8 / 10);
  EXPECT_TRUE(area.contains(w.frameGeometry())) << w.frameGeometry().x() << "," << w.frameGeometry().y();
  // The persons register, opened for the first time, shows over the main window at the
  // width its toolbar asked for after its first show.
  InstallEditDialogs(context);
  QRect registerBounds;
  OnModal<TFDlgQuickGrFilterWnd>({[](TFDlgQuickGrFilterWnd& search) { search.accept(); }});  // all persons
  OnModal<TFDlgIsikuteRegisterWnd>({[&](TFDlgIsikuteRegisterWnd& d) {
    SpinUntil([&] { return false; });
    registerBounds = d.geometry();
    d.reject();
  }});
  w.MenuItem(QStringLiteral("miregTootajad"))->trigger();
  ASSERT_FALSE(registerBounds.isEmpty());
  // It lies inside the screen with its title bar, centred over the main window.
  const QRect frame = registerBounds.marginsAdded(TWindowPlacement::DefaultFrame);
  EXPECT_TRUE(frame.top() >= area.top() && frame.bottom() <= area.bottom()) << frame.top() << "-" << frame.bottom();
  const QPoint off = frame.center() - w.geometry().center();
  EXPECT_LE(off.manhattanLength(), 40) << off.x() << "," << off.y() << " width " << registerBounds.width();
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

// Switches the list's view (both ways when needed) until its command reads the longer
// "Näita struktuurina".
void SwitchViewUntilStructureCommand(TFBaseListDlgWnd& w) {
  for (int i = 0; i < 2 && w.ActIsTreeList->text() != QStringLiteral("Näita struktuurina"); ++i)
    w.ActIsTreeList->trigger();
}

// The main window's database with a filter and a static list in the tests' category, a
// schedule sum of the register (identity over 100), two typical days under a category, a
// second contract of Anu Aas (915), a second annex of her first contract (925 after 921) and
// the work-hours methods of the day and night hours.
vix::test::TestDatabase& ListWindowsDb() {
  static vix::test::TestDatabase db({QString::fromUtf8(test::kDayAndNightHoursSeed),
                                     QString::fromUtf8(test::kMainWndAnnexesSeed), QStringLiteral(R"sql(
INSERT INTO TAB_Filter (UID, Category, Name, BOClass, IsStatic) VALUES (720, 710, 'Köögi lepingud', 3, 'F');
INSERT INTO TAB_Filter (UID, Category, Name, BOClass, IsStatic) VALUES (721, 710, 'Köögi nimekiri', 3, 'T');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (730, 'Köögi tunnid', 0, 0, 'cvsGraafik');
INSERT INTO TAB_TyypPCategory (UID, Name) VALUES (740, 'Köök');
INSERT INTO TAB_Tyyppaev (UID, Name, Category) VALUES (741, 'Hommik', 740);
INSERT INTO TAB_Tyyppaev (UID, Name, Category) VALUES (742, 'Õhtu', 740);
INSERT INTO TAB_Tooleping (UID, Isik, ExtID, Alates) VALUES (915, 901, 'L5', 45658);
UPDATE TAB_ToolepLisa SET Kuni = 45473 WHERE UID = 921;
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Amet, Alates) VALUES (925, 911, 802, 45474);
)sql")});
  return db;
}

// A register or list window of the program: `open` opens it (modal) over the owner, and
// `command` changes it once it is open.
struct TListWindowCase {
  const char* what;
  std::function<void()> open;
  std::function<void(TFBaseListDlgWnd&)> command;
};

// The program's register and list windows, opened over `owner` on the session `s` of
// ListWindowsDb: the context gets the program's edit dialogs and the quick search of all
// persons; `options` keeps the markings' window's options.
std::vector<TListWindowCase> ListWindowCases(TAppContext& context, TSessionContext& userSession, test::DmSession& s,
                                             QDialog& owner, std::unique_ptr<TUserOptions>& options) {
  userSession.DataManager = s.dm;
  InstallEditDialogs(context);
  context.PersonQuickSearch = [&s]() -> vix::opf::IFilterPtr {
    return s.dm->CreateFilterFor(vix::opf::BOClassGUID(cid::IBOIsik));
  };
  const auto positions = [&s] { return s.dm->CreateFilterFor(vix::opf::BOClassGUID(cid::IBOAmet))->Execute(); };
  const auto kind = [](int mask) {
    TWorkKindRegisterArgs args;
    args.KindMask = mask;
    return args;
  };
  auto markingsStore = std::make_shared<vix::lib::TSetupStore>();
  options = std::make_unique<TUserOptions>(
      [markingsStore] { return std::static_pointer_cast<vix::lib::ISetupStore>(markingsStore); }, *s.dm,
      s.dm->CurrentUser()->GetID(), QStringLiteral("tööjaam"));
  TUserOptions& markings = *options;
  return {
      {"Filtrid", [&] { ShowNamedRegisterWindow(&owner, QStringLiteral("miregFilter")); }, {}},
      {"Nimekirjad", [&] { ShowNamedRegisterWindow(&owner, QStringLiteral("miregNimekirjad")); }, {}},
      {"Graafiku summad", [&] { ShowNamedRegisterWindow(&owner, QStringLiteral("miregGrSum")); }, {}},
      {"Töötajad", [&] { context.ShowPersonsRegister(&owner); }, {}},
      {"Töötajad, view switched", [&] { context.ShowPersonsRegister(&owner); }, SwitchViewUntilStructureCommand},
      {"Tööliigid", [&, kind] { context.ShowWorkKindRegister(&owner, kind(1)); }, {}},
      {"Vahetused", [&, kind] { context.ShowWorkKindRegister(&owner, kind(128)); }, {}},
      {"Puudumised", [&, kind] { context.ShowWorkKindRegister(&owner, kind(262)); }, {}},
      {"a class's register (Tasuliigid)", [] { ShowRegisterWindow(cid::IBOTasuliik); }, {}},
      {"a hierarchy's register (Ametid)", [] { ShowRegisterWindow(cid::IBOAmet); }, {}},
      {"Ametid, view switched", [] { ShowRegisterWindow(cid::IBOAmet); }, SwitchViewUntilStructureCommand},
      {"a categorised register (Tüüppäevad)", [] { ShowCategorisedRegisterWindow(cid::IBOTyyppaev); }, {}},
      {"the object picker", [&, positions] { PickBOFromListDlg(positions(), {}, nullptr, nullptr); }, {}},
      {"the picker with a column manager", [] { PickBO(vix::opf::BOClassGUID(cid::IBOTooleping), {}, nullptr); }, {}},
      {"the work kind picker",
       [&] {
         IBOTooliik chosen;
         TFDlgSelectTooliikWnd(&owner).SelectTooliik({}, nullptr, chosen);
       },
       {}},
      {"the check list",
       [&, positions] {
         TFDlgSelectListWnd d(&owner);
         d.ListProvider = [positions](TFBaseDataDlgWnd&) { return positions(); };
         d.SetColumns({{QStringLiteral("Nimi"), QStringLiteral("Name"), -1}});
         vix::opf::IAnyBOList result;
         d.Execute(false, result);
       },
       {}},
      {"the order dialog", [&, positions] { EditListOrder(positions(), nullptr); }, {}},
      {"Koosta nimekiri", [&, positions] { TDlgComposeListWnd::Execute(positions(), {}, &owner); }, {}},
      {"Märgistused", [&] { TFDlgMargistusMngrWnd(markings, s.dm->CurrentUser()->GetID(), &owner).exec(); }, {}},
  };
}

// Every register and list window, opened for the first time (no stored bounds) over a
// window, shows its toolbar in full, nothing behind its "»", and has room for ten rows;
// also after a command that changes the toolbar's buttons (a view switched to the longer
// "Näita struktuurina").
TEST_F(MainWnd, ListWindowsOpenWithTheWholeToolbarAndTenRows) {
  test::SessionOn<ListWindowsDb> s;
  QDialog owner;
  owner.resize(600, 400);
  owner.show();
  std::unique_ptr<TUserOptions> options;
  const std::vector<TListWindowCase> cases = ListWindowCases(context, userSession, s, owner, options);
  for (const auto& c : cases) {
    QStringList folded;
    int rows = 0;
    bool shown = false;
    OnModal<TFBaseListDlgWnd>({[&](TFBaseListDlgWnd& w) {
      if (c.command) {
        c.command(w);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
      }
      shown = true;
      // A tool behind the toolbar's overflow is hidden on the bar.
      for (const QToolBar* bar : w.findChildren<QToolBar*>()) {
        for (QAction* a : bar->actions()) {
          QWidget* tool = bar->widgetForAction(a);
          if (a->isVisible() && !a->isSeparator() && (!tool || !tool->isVisible()))
            folded << (qobject_cast<QToolButton*>(tool) ? qobject_cast<QToolButton*>(tool)->text() : a->text());
        }
        if (const auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            more && more->isVisible())
          folded << QStringLiteral("»");
      }
      // A row is at least a line of the list's font high.
      const bool any = w.VTList->model() && w.VTList->model()->rowCount() > 0;
      const int row = any ? w.VTList->sizeHintForRow(0) : w.VTList->fontMetrics().height();
      rows = w.VTList->viewport()->height() / std::max(1, row);
      w.reject();
    }});
    c.open();
    ASSERT_TRUE(shown) << c.what;
    EXPECT_EQ(folded.join(u',').toStdString(), "") << c.what;
    EXPECT_GE(rows, TWindowPlacement::FirstListRows) << c.what;
  }
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

// Every register and list window works by keyboard alone: it opens in its list, Tab walks
// its controls by their places with no hidden stop, and no two captions share an Alt letter.
TEST_F(MainWnd, ListWindowsByKeyboard) {
  test::SessionOn<ListWindowsDb> s;
  QDialog owner;
  owner.show();
  std::unique_ptr<TUserOptions> options;
  for (const TListWindowCase& c : ListWindowCases(context, userSession, s, owner, options)) {
    if (c.command) continue;  // a window of another row, changed
    QStringList faults{QStringLiteral("not opened")};
    OnModal<TFBaseListDlgWnd>({[&](TFBaseListDlgWnd& w) {
      faults = test::KeyboardFaults(w, w.VTList);
      w.reject();
    }});
    c.open();
    EXPECT_EQ(faults.join(u'\n').toStdString(), "") << c.what;
  }
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

TEST_F(MainWnd, RemoteSupportItemWithHostAndPort) {
  Session s;
  auto setup = s.dm->SystemManager()->GetSystemSetup();
  setup->SetRemoteHost(QStringLiteral("tugi.example"));
  setup->SetRemotePort(QStringLiteral("5500"));
  TFQORMainWnd w(userSession, s.conn);
  ASSERT_NE(w.MenuItem(QStringLiteral("mmiKaughooldus")), nullptr);
  QString got;
  userSession.LaunchRemoteSupport = [&](QWidget*, const QString& host, const QString& port) {
    got = host + u':' + port;
  };
  w.MenuItem(QStringLiteral("mmiKaughooldus"))->trigger();
  EXPECT_EQ(got, QStringLiteral("tugi.example:5500"));
}

// The row a list highlights is the row its commands act on, in every kind of list window
// and dialog list: after the focus comes into the list, a search and Down; the editor of F2
// opens that row's object, and after the editor (closed by OK, a save, or cancelled), after
// the delete question (answered No) or a delete without one, and after a new row's save,
// the list shows the row it acted on (or the new one, or the one in the deleted one's place)
// as its current row, and the keys are in the list again.
TEST_F(MainWnd, ListsActOnTheHighlightedRowAndKeepItAfterACommand) {
  test::SessionOn<ListWindowsDb> s;
  userSession.DataManager = s.dm;
  InstallEditDialogs(context);
  RegisterProgramEditors(qor::test::TestEditors());
  context.PersonQuickSearch = [&]() -> vix::opf::IFilterPtr {
    return s.dm->CreateFilterFor(vix::opf::BOClassGUID(cid::IBOIsik));
  };
  QDialog owner;
  owner.resize(600, 400);
  owner.show();
  const auto edit = [&](int classId, const vix::opf::IBaseBO& bo) {
    return [classId, bo] { EditBO(*EditorClassForBO(vix::opf::BOClassGUID(classId)), bo, false); };
  };
  const auto caption = [](const vix::opf::IBaseBO& bo) { return bo ? bo->GetCaption() : QString(); };
  // What a list window's commands act on, and what an editor opened.
  const auto listRow = [&](TFBaseWnd& w) { return caption(dynamic_cast<TFBaseListDlgWnd&>(w).GetCurrentBO()); };
  const auto childRow = [&](TFBaseWnd& w) { return caption(dynamic_cast<TFBaseChildListDlgWnd&>(w).FocusedChild()); };
  const auto edited = [&](TFBaseWnd& e) {
    if (auto* day = dynamic_cast<TFDlgTyypGrPaevWnd*>(&e)) return QStringLiteral("Päev %1").arg(day->SEPaev->value());
    auto* editor = dynamic_cast<TFBaseBODlgWnd*>(&e);
    return editor ? caption(editor->BO()) : QStringLiteral("no editor but ") + e.metaObject()->className();
  };
  // Keys to the list of `w`, active again as the window manager makes it after a dialog.
  const auto press = [](TFBaseWnd& w, QAbstractItemView* list, int key, Qt::KeyboardModifiers modifiers = {}) {
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(list, static_cast<Qt::Key>(key), modifiers);
  };
  const auto searchFor = [](const QString& text) {
    return [text](TFBaseWnd& w) {
      auto& list = dynamic_cast<TFBaseListDlgWnd&>(w);
      list.StartSearch(text);
      QTest::keyClick(list.SearchPopup()->EOtsitav, Qt::Key_Return);
    };
  };
  auto tyypgraafik = vix::opf::NewBOOf<TBOTyypgraafik>(*s.dm);
  enum TClose { Cancel, Save };
  enum TDelete { NoDelete, AsksNo, Deletes };
  const struct {
    const char* what;
    std::function<void()> open;
    std::function<QAbstractItemView*(TFBaseWnd&)> list;
    std::function<QString(TFBaseWnd&)> row;  // what the window's commands act on
    std::function<void(TFBaseWnd&)> search;  // none: Down from the row the focus brought
    TClose editor;
    TDelete del;
    bool add = false;  // Ctrl+Insert: a new row, saved
  } cases[] = {
      {"Töötajad (searched when opened)",
       [&] { context.ShowPersonsRegister(&owner); },
       [](TFBaseWnd& w) { return dynamic_cast<TFBaseListDlgWnd&>(w).VTList; },
       listRow,
       {},
       Cancel,
       AsksNo},
      {"Ametid", [] { ShowRegisterWindow(cid::IBOAmet); },
       [](TFBaseWnd& w) { return dynamic_cast<TFBaseListDlgWnd&>(w).VTList; }, listRow, searchFor(QStringLiteral("a")),
       Save, AsksNo},
      {"Tüüppäevad",
       [] { ShowCategorisedRegisterWindow(cid::IBOTyyppaev); },
       [](TFBaseWnd& w) { return dynamic_cast<TFBaseListDlgWnd&>(w).VTList; },
       listRow,
       {},
       Cancel,
       AsksNo},
      {"a person's contracts",
       edit(cid::IBOIsik, BOOf(s, cid::IBOIsik, 901)),
       [](TFBaseWnd& w) { return dynamic_cast<TFBaseChildListDlgWnd&>(w).VTList; },
       childRow,
       {},
       Cancel,
       AsksNo},
      {"a contract's annexes",
       edit(cid::IBOTooleping, BOOf(s, cid::IBOTooleping, 911)),
       [](TFBaseWnd& w) { return dynamic_cast<TFDlgToolepingEkrWnd&>(w).VTList; },
       [&](TFBaseWnd& w) { return caption(dynamic_cast<TFDlgToolepingEkrWnd&>(w).FocusedBO()); },
       {},
       Cancel,
       AsksNo},
      {"a work-hours method's day parts",
       edit(cid::IBOTootundideMeetod, BOOf(s, cid::IBOTootundideMeetod, 700)),
       [](TFBaseWnd& w) { return dynamic_cast<TFBaseChildListDlgWnd&>(w).VTList; },
       childRow,
       {},
       Cancel,
       Deletes},
      {"a template's days", edit(cid::IBOTyypgraafik, tyypgraafik),
       [](TFBaseWnd& w) { return dynamic_cast<TFBaseChildListDlgWnd&>(w).VTList; },
       [](TFBaseWnd& w) {
         return QStringLiteral("Päev %1").arg(dynamic_cast<TFDlgBOTyypgraafikWnd&>(w).FocusedRow() + 1);
       },
       [](TFBaseWnd& w) {  // three free days to move among
         for (int i = 0; i < 3; ++i) dynamic_cast<TFDlgBOTyypgraafikWnd&>(w).ActAddVaba->trigger();
       },
       Cancel, Deletes, true},
  };
  for (const auto& c : cases) {
    QStringList faults;
    const auto check = [&](TFBaseWnd& w, QAbstractItemView* list, const char* when, const QString& row) {
      for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
      if (const QString fault = HighlightFault(*list, QLatin1String(when)); !fault.isEmpty()) faults << fault;
      if (!row.isEmpty() && c.row(w) != row)
        faults << QStringLiteral("%1: acts on %2, not %3").arg(when, c.row(w), row);
      if (w.focusWidget() != list) faults << QStringLiteral("%1: the keys are not in the list").arg(when);
    };
    bool ran = false;
    OnModal<TFBaseWnd>({[&](TFBaseWnd& w) {
      ran = true;
      QAbstractItemView* list = c.list(w);
      // A list window opens with the keys in its list; a dialog with its first field.
      if (!dynamic_cast<TFBaseListDlgWnd*>(&w))
        list->setFocus();
      else if (w.focusWidget() != list)
        faults << QStringLiteral("opened: the keys are not in the list");
      if (c.search) c.search(w);
      press(w, list, Qt::Key_Down);
      check(w, list, "Down", {});
      const QString row = c.row(w);
      QString opened;
      OnModal<TFBaseWnd>({[&](TFBaseWnd& e) {
        opened = edited(e);
        if (auto* editor = dynamic_cast<TFBaseDataDlgWnd*>(&e); editor && c.editor == Save) editor->ActOK->trigger();
        if (e.isVisible() && &e != &w) e.reject();
      }});
      press(w, list, Qt::Key_F2);
      if (opened != row) faults << QStringLiteral("F2 opened %1, not %2").arg(opened, row);
      check(w, list, c.editor == Save ? "the editor's save" : "the editor", row);
      if (c.del != NoDelete) {
        const QStringList asked = questions->confirms;  // with the ones whose default is No
        questions->answer = false;
        press(w, list, Qt::Key_Delete, Qt::ControlModifier);
        const QStringList now = questions->confirms;
        if (c.del == AsksNo) {
          if (now.size() != asked.size() + 1 || !now.last().contains(u'"' + row + u'"'))
            faults << QStringLiteral("the delete of %1 asked %2")
                          .arg(row, now.size() > asked.size() ? now.mid(asked.size()).join(u'|') : "nothing");
          check(w, list, "the delete question", row);
        } else {
          check(w, list, "the delete", {});
          if (c.row(w) == row) faults << QStringLiteral("the deleted row still current");
        }
      }
      if (c.add) {
        QString added;
        OnModal<TFBaseWnd>({[&](TFBaseWnd& e) {
          added = edited(e);
          if (auto* editor = dynamic_cast<TFBaseDataDlgWnd*>(&e)) editor->ActOK->trigger();
          if (e.isVisible() && &e != &w) e.reject();
        }});
        press(w, list, Qt::Key_Insert, Qt::ControlModifier);
        check(w, list, "the new row's save", added);
      }
      w.reject();
    }});
    c.open();
    ASSERT_TRUE(ran) << c.what;
    EXPECT_EQ(faults.join(u'\n').toStdString(), "") << c.what;
  }
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

// The selectors, today's item, the lock mark and the view and cell actions show the model;
// the actions and the selectors hand the user's choice to it.
TEST_F(MainWnd, SelectorsActionsAndStatusShowTheModel) {
  Session s;
  s.dm->SystemManager()->GetSystemSetup()->SetLockDate(vix::lib::EncodeDate(2024, 4, 1));
  TFQORMainWnd w(userSession, s.conn, FixedClock());
  QAction* today = w.MenuItem(QStringLiteral("miGoToCurMonth"));
  ASSERT_NE(today, nullptr);
  EXPECT_EQ(today->text(), QStringLiteral("aprill 2024"));
  EXPECT_EQ(w.LockPanel->toolTip(), QStringLiteral("Kuu on lukus"));
  w.Model()->SetCurMonth(2024, 1);
  EXPECT_EQ(std::tuple(w.ECurYear->value(), w.CBCurMonth->currentIndex()), std::tuple(2024, 0));
  EXPECT_TRUE(today->isVisible());
  month->log.clear();
  w.ActPrevMonth->trigger();
  EXPECT_EQ(w.CBCurMonth->currentIndex(), 11);
  w.ActNextMonth->trigger();
  w.ECurYear->setValue(2025);
  w.CBCurMonth->setCurrentIndex(4);
  EXPECT_EQ(w.Model()->GetCurMonth(), (TYearMonth{2025, 5}));
  EXPECT_EQ(month->log, (QStringList{QStringLiteral("SetMonth 2023-12"), QStringLiteral("SetMonth 2024-1"),
                                     QStringLiteral("SetMonth 2025-1"), QStringLiteral("SetMonth 2025-5")}));
  EXPECT_EQ(w.LockPanel->toolTip(), QString());
  today->trigger();
  EXPECT_EQ(w.Model()->GetCurMonth(), (TYearMonth{2024, 4}));
  EXPECT_FALSE(today->isVisible());
  EXPECT_EQ(w.LockPanel->toolTip(), QStringLiteral("Kuu on lukus"));

  w.ActViewTootaja->trigger();
  EXPECT_EQ(month->view, gvTootaja);
  EXPECT_TRUE(w.ActViewTootaja->isChecked());
  EXPECT_FALSE(w.ActViewVahetus->isChecked());
  EXPECT_EQ(w.ActCellCount->text(), QStringLiteral("Töölisi"));
  EXPECT_FALSE(w.ActCellName->isVisible());
  w.ActCellCount->trigger();
  EXPECT_EQ(month->dayInfo, gdiCount);
  EXPECT_TRUE(w.ActCellCount->isChecked());
}

// Filter, view and cell mode survive closing, the user's save and a new session; the close
// question keeps the window on No.
TEST_F(MainWnd, SettingsSurviveARestartThroughTheUsersRecord) {
  {
    Session s;
    TFQORMainWnd w(userSession, s.conn);
    Start(w);
    w.Model()->Filter().SetCurrent(vix::opf::FindBOOf<TBOFilter>(*s.dm, 700));
    EXPECT_EQ(w.CEFilter->text(), QStringLiteral("Kõik lepingud"));
    w.ActViewSShots->trigger();
    w.ActCellName->trigger();
    questions->answer = false;
    w.MenuItem(QStringLiteral("misExit"))->trigger();
    EXPECT_TRUE(w.isVisible());
    questions->answer = true;
    w.MenuItem(QStringLiteral("misExit"))->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(questions->confirms, QStringList(2, QStringLiteral("Kas soovid programmist väljuda?")));
  }  // the destructor stores the month window's settings, saves the user and disconnects
  EXPECT_TRUE(freedMonthLog.contains(QStringLiteral("StoreSettings")));
  EXPECT_EQ(userSession.SetupStoreProvider, nullptr);
  EXPECT_EQ(userSession.DataManager, nullptr);
  Session s;
  TFQORMainWnd w(userSession, s.conn);
  Start(w);
  EXPECT_TRUE(month->log.contains(QStringLiteral("SetFilter 700")));
  EXPECT_TRUE(month->log.contains(QStringLiteral("LayoutSaving 1")));
  EXPECT_EQ(month->view, gvSnapshots);
  EXPECT_EQ(month->dayInfo, gdiName);
  EXPECT_TRUE(w.ActViewSShots->isChecked());
}

// The bar is built from the model: typing into the filter edit opens the filter picker with
// the character, the parameter edits follow the filter, an edit's button opens the picker of
// its class and shows the value; the parameter dialog and the filter builder come from the
// context and say what they wait on until they are in it.
TEST_F(MainWnd, FilterBarOpensThePickersAndFollowsTheModel) {
  Session s;
  context.PickBOFromList = PickBOFromListDlg;
  IBOFilter f = AnnexFilter(s, QStringLiteral("Parameetritega"),
                            {{fopAmet, vix::opf::TVariant(BOOf(s, 4, 801)), QStringLiteral("Amet")},
                             {fopKood, vix::opf::TVariant(QStringLiteral("L")), QStringLiteral("Kood")},
                             {fopTooHMeetod, {}, QStringLiteral("Meetod")}});
  f->Save();
  TFQORMainWnd w(userSession, s.conn);
  Start(w);
  EXPECT_TRUE(w.ParamEdits().isEmpty());
  EXPECT_FALSE(w.CEFilter->Button(1)->isVisible());
  // The filter edit as every filter picker has it.
  EXPECT_TRUE(w.CEFilter->isReadOnly());
  EXPECT_EQ(w.CEFilter->Button(0)->toolTip(), QStringLiteral("Vali filter"));
  EXPECT_EQ(w.CEFilter->Button(1)->toolTip(), QStringLiteral("Vali parameetrite väärtused"));
  EXPECT_EQ(w.CEFilter->Button(2)->text(), QStringLiteral("?"));
  EXPECT_EQ(w.CEFilter->Button(2)->toolTip(), QStringLiteral("Koosta ad-hoc päring"));

  QString search;
  PickInNextPicker(f, &search);
  w.CEFilter->setFocus();
  test::HandKeys(*w.CEFilter, test::Typed(QStringLiteral("Pa")));  // faster than the picker opens
  ASSERT_TRUE(SpinUntil([&] { return month->filter == f; }));
  EXPECT_EQ(search, QStringLiteral("Pa"));
  EXPECT_EQ(w.CEFilter->text(), QStringLiteral("Parameetritega"));
  EXPECT_TRUE(w.CEFilter->Button(1)->isVisible());
  ASSERT_EQ(w.ParamEdits().size(), 2);
  EXPECT_EQ(w.ParamEdits()[0]->text(), QStringLiteral("Kokk"));
  EXPECT_EQ(w.ParamEdits()[0]->toolTip(), QStringLiteral("Amet"));
  EXPECT_EQ(w.ParamEdits()[1]->property("Tag").toInt(), 2);
  EXPECT_EQ(w.focusWidget(), w.ParamEdits()[0]);

  month->log.clear();
  PickInNextPicker(BOOf(s, 4, 802));
  QTest::mouseClick(w.ParamEdits()[0], Qt::LeftButton);  // focus only: no picker
  w.ParamEdits()[0]->Button(0)->trigger();
  ASSERT_TRUE(SpinUntil([&] { return month->log.contains(QStringLiteral("RefreshGrid")); }));
  EXPECT_EQ(w.ParamEdits()[0]->text(), QStringLiteral("Abikokk"));

  w.FilterButtonClick(1);
  w.FilterButtonClick(2);
  EXPECT_EQ(questions->errors,
            (QStringList{QStringLiteral("Filtri parameetrite dialoog ei ole veel programmi lisatud."),
                         QStringLiteral("Ad-hoc päringu koostaja ei ole veel programmi lisatud.")}));
  context.FilterParamsDialog = [&](QWidget* parent, vix::opf::TFilterParameterList& params) {
    EXPECT_EQ(parent, &w);
    params[1]->SetValue(vix::opf::TVariant(QStringLiteral("L9")));
    return true;
  };
  const QPointer<TBOButtonEdit> before = w.ParamEdits()[0];
  w.FilterButtonClick(1);
  EXPECT_TRUE(before.isNull());  // the bar was rebuilt: its old edits are gone
  ASSERT_EQ(w.ParamEdits().size(), 2);
  context.FilterBuilderDialog = [&](QWidget*, bool hideName, bool named, int classId) {
    EXPECT_EQ(std::tuple(hideName, named, classId), std::tuple(true, false, 3));
    return AnnexFilter(s, QStringLiteral("Koostatud"), {});
  };
  w.FilterButtonClick(2);
  EXPECT_EQ(w.CEFilter->text(), QStringLiteral("Koostatud"));
  EXPECT_TRUE(w.ParamEdits().isEmpty());
}

// The filter bar by keyboard, as every reference field: Space, Alt+Down, F4 and Return (the
// window has no default button) open the filter picker with no search, a letter with it;
// a parameter edit opens its picker by the same keys.
TEST_F(MainWnd, FilterBarFieldsOpenByKeys) {
  Session s;
  IBOFilter f = AnnexFilter(s, QStringLiteral("Ametiga"),
                            {{fopAmet, vix::opf::TVariant(BOOf(s, 4, 801)), QStringLiteral("Amet")}});
  f->Save();
  TFQORMainWnd w(userSession, s.conn);
  Start(w);
  PickInNextPicker(f);
  w.CEFilter->setFocus();
  QTest::keyClick(w.CEFilter, Qt::Key_F4);
  ASSERT_TRUE(SpinUntil([&] { return w.ParamEdits().size() == 1; }));
  test::TKeyFieldProbe probe(context, *questions);
  const struct {
    QWidget* field;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* opened;
  } rows[] = {
      {w.CEFilter, Qt::Key_Space, {}, "Valikuaken|"},        {w.CEFilter, Qt::Key_Down, Qt::AltModifier, "Valikuaken|"},
      {w.CEFilter, Qt::Key_Return, {}, "Valikuaken|"},       {w.CEFilter, Qt::Key_K, {}, "Valikuaken|k"},
      {w.ParamEdits()[0], Qt::Key_Space, {}, "Valikuaken|"}, {w.ParamEdits()[0], Qt::Key_F4, {}, "Valikuaken|"},
      {w.ParamEdits()[0], Qt::Key_K, {}, "Valikuaken|k"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.opened);
    EXPECT_EQ(probe.Press(row.field, row.key, row.mods), QString::fromUtf8(row.opened));
  }
  // Letters typed faster than the picker opens (after the key, as these edits open it): all of
  // them in its search ("Keh" kept "h" or "K").
  for (QWidget* field : {static_cast<QWidget*>(w.CEFilter), static_cast<QWidget*>(w.ParamEdits()[0])})
    EXPECT_EQ(probe.Type(field, QStringLiteral("Keh")), "Valikuaken|Keh");
  EXPECT_EQ(w.CEFilter->text(), QStringLiteral("Ametiga"));
}

// Unanswered, the idle question closes the window at the next tick without the close
// question; input in between keeps the program going.
TEST_F(MainWnd, IdleExitAsksAndClosesWhenUnanswered) {
  Session s;
  s.dm->SystemManager()->GetSystemSetup()->SetIdleTimeout(5);  // minutes
  std::int64_t now = 0;
  TFQORMainWnd w(userSession, s.conn, {{}, [&] { return now; }});
  Start(w);
  ASSERT_NE(w.IdleTimer(), nullptr);
  EXPECT_EQ(w.IdleTimer()->interval(), 30000);
  w.IdleTimer()->setInterval(5);
  now = 299999;
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The question's text, read as its box shows.
  struct QuestionWatch : QObject {
    QString asked;
    bool eventFilter(QObject* object, QEvent* event) override {
      if (event->type() == QEvent::Show)
        if (auto* box = qobject_cast<QMessageBox*>(object)) asked = box->text();
      return false;
    }
  } watch;
  qApp->installEventFilter(&watch);
  now = 300000;
  EXPECT_TRUE(WaitUntilHidden(w));
  const QString asked = watch.asked;
  EXPECT_TRUE(asked.startsWith(QStringLiteral("Plenno programmi ei ole viimase 5 minuti jooksul kasutatud.")));
  EXPECT_TRUE(questions->confirms.isEmpty());
}

// A stop signal (SIGTERM, what a desktop session sends at logout) closes the window as
// "Välju programmist" does, without the close question: a modal window over it goes first,
// and the close stores the month window's settings, saves the user and disconnects.
TEST_F(MainWnd, AStopSignalClosesWithoutTheQuestion) {
  vix::lib::CatchStopSignals();
  struct Release {
    ~Release() { vix::lib::ReleaseStopSignals(); }
  } release;
  {
    Session s;
    TFQORMainWnd w(userSession, s.conn);
    Start(w);
    QDialog over(&w);
    over.setWindowModality(Qt::ApplicationModal);
    over.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &over);
    std::raise(SIGTERM);
    EXPECT_TRUE(WaitUntilHidden(w));
    EXPECT_FALSE(over.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_TRUE(questions->confirms.isEmpty());
  }
  EXPECT_TRUE(freedMonthLog.contains(QStringLiteral("StoreSettings")));
  EXPECT_EQ(userSession.DataManager, nullptr);
}

// The program's month window in the main window: the lock mark follows its IsMonthLocked, a
// month change reloads its rows for the month, the options' OK applies "GrFF", the plan and
// versions views are offered, and shutdown writes its settings into the user's record.
TEST_F(MainWnd, WithTheProgramsMonthWindow) {
  {
    Session s;
    s.dm->SystemManager()->GetSystemSetup()->SetLockDate(vix::lib::EncodeDate(2024, 2, 29));
    context.MonthWindowFactory = MakeKuuGraafikWnd;
    userSession.ShowOptionsDialog = [](QWidget*) { return true; };
    TFQORMainWnd w(userSession, s.conn, FixedClock());
    TFKuuGraafikWnd* monthWnd = StartWithMonthWindow(w);
    ASSERT_NE(monthWnd, nullptr);
    EXPECT_TRUE(w.ActViewPlaan->isVisible());
    EXPECT_TRUE(w.ActViewSShots->isVisible());
    w.Model()->SetCurMonth(2024, 2);
    EXPECT_TRUE(monthWnd->IsMonthLocked());
    EXPECT_EQ(w.LockPanel->toolTip(), QStringLiteral("Kuu on lukus"));
    w.Model()->SetCurMonth(2024, 3);
    EXPECT_FALSE(monthWnd->IsMonthLocked());
    EXPECT_EQ(w.LockPanel->toolTip(), QString());
    EXPECT_EQ(monthWnd->Model().Grid().Source()->Month(), 3);

    w.Model()->User().Options().SetGrFF(QStringLiteral("Liberation Serif"));
    w.MenuItem(QStringLiteral("misSeaded"))->trigger();
    EXPECT_EQ(monthWnd->GridGraafik->ScrollingPane()->font().family(), QStringLiteral("Liberation Serif"));
    monthWnd->PnlDetails->resize(0, monthWnd->PnlDetails->height());
    questions->answer = true;
    w.MenuItem(QStringLiteral("misExit"))->trigger();
  }
  Session s;
  const auto gui = WindowsSetupStore(*s.dm->CurrentUser()->SettingsStore());
  ASSERT_TRUE(gui->HasSubStore(QStringLiteral("TFKuuGraafikWnd")));
  const bool found =
      gui->GetSubStore(QStringLiteral("TFKuuGraafikWnd"))->GetInteger(QStringLiteral("PnlDetailsWidth"), -1) >= 0;
  EXPECT_TRUE(found);
}

// The month window is the main window's work area: Escape on its grid or in its details
// panel closes nothing, and the view keys still reach it afterwards.
TEST_F(MainWnd, EscapeKeepsTheMonthWindow) {
  Session s;
  std::unique_ptr<TFQORMainWnd> w;
  TFKuuGraafikWnd* monthWnd = OpenWithMonthWindow(s, w);
  ASSERT_NE(monthWnd, nullptr);
  QWidget* details = monthWnd->Details;
  ASSERT_NE(details, nullptr);
  for (QWidget* target :
       {static_cast<QWidget*>(monthWnd->GridGraafik->ScrollingPane()), details, static_cast<QWidget*>(monthWnd)}) {
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Escape);
    EXPECT_TRUE(monthWnd->isVisible()) << target->objectName().toStdString();
    EXPECT_TRUE(details->isVisible()) << target->objectName().toStdString();
  }
  // A close request to the embedded window leaves it too.
  EXPECT_FALSE(monthWnd->close());
  EXPECT_TRUE(monthWnd->isVisible());
  EXPECT_TRUE(w->isVisible());
  w->ActViewTootaja->trigger();
  EXPECT_EQ(monthWnd->GetViewKind(), gvTootaja);
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

// The month, year and filter fields above the grid give the keys back: after a month chosen
// in the month chooser (Ctrl+K), in the year and in the filter field, Escape and Ctrl+G put
// the focus on the grid's current cell, F6 moves on to the grid as the window's next part
// and Shift+F6 back to the details panel, the window's last.
TEST_F(MainWnd, TheMonthYearAndFilterGiveTheKeysToTheGrid) {
  Session s;
  std::unique_ptr<TFQORMainWnd> w;
  TFKuuGraafikWnd* monthWnd = OpenActiveOverCooks(s, w);
  ASSERT_NE(monthWnd, nullptr);
  TBandedGrid& grid = *monthWnd->GridGraafik;
  const int column = monthWnd->Model().Grid().ColumnOf(gbDays, 10);
  const auto spin = [] {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  };
  const auto press = [&](Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, mods);
    spin();
  };
  // Reaches a part from the grid as a user does, or puts the focus there.
  const std::function<void()> chooseMonth = [&] {
    press(Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(w->CBCurMonth->hasFocus());
    press(Qt::Key_Down);  // the next month chosen, then this one again
    press(Qt::Key_Up);
  };
  const std::function<void()> toYear = [&] { w->ECurYear->setFocus(); };
  const std::function<void()> toFilter = [&] { w->CEFilter->setFocus(); };
  enum Lands { OnTheCurrentCell, InTheDetailsPanel };
  const struct {
    const char* what;
    const std::function<void()>& reach;
    QWidget* part;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    Lands lands;
  } cases[] = {
      {"the month chooser, Escape", chooseMonth, w->CBCurMonth, Qt::Key_Escape, {}, OnTheCurrentCell},
      {"the month chooser, Ctrl+G", chooseMonth, w->CBCurMonth, Qt::Key_G, Qt::ControlModifier, OnTheCurrentCell},
      {"the month chooser, F6", chooseMonth, w->CBCurMonth, Qt::Key_F6, {}, OnTheCurrentCell},
      {"the month chooser, Shift+F6", chooseMonth, w->CBCurMonth, Qt::Key_F6, Qt::ShiftModifier, InTheDetailsPanel},
      {"the year, Escape", toYear, w->ECurYear, Qt::Key_Escape, {}, OnTheCurrentCell},
      {"the year, Ctrl+G", toYear, w->ECurYear, Qt::Key_G, Qt::ControlModifier, OnTheCurrentCell},
      {"the year, F6", toYear, w->ECurYear, Qt::Key_F6, {}, OnTheCurrentCell},
      {"the filter, Escape", toFilter, w->CEFilter, Qt::Key_Escape, {}, OnTheCurrentCell},
      {"the filter, Ctrl+G", toFilter, w->CEFilter, Qt::Key_G, Qt::ControlModifier, OnTheCurrentCell},
      {"the filter, F6", toFilter, w->CEFilter, Qt::Key_F6, {}, OnTheCurrentCell},
      {"the filter, Shift+F6", toFilter, w->CEFilter, Qt::Key_F6, Qt::ShiftModifier, InTheDetailsPanel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    grid.SetCurrentCell(1, column);
    grid.FocusGrid();
    spin();
    ASSERT_TRUE(grid.HasGridFocus());
    c.reach();
    ASSERT_TRUE(c.part->isAncestorOf(QApplication::focusWidget()) || c.part->hasFocus());
    const int row = grid.CurrentRow();
    ASSERT_GE(row, 0);
    press(c.key, c.mods);
    if (c.lands == InTheDetailsPanel) {
      EXPECT_TRUE(monthWnd->Details->isAncestorOf(QApplication::focusWidget()));
      continue;
    }
    EXPECT_EQ(QApplication::focusWidget(), grid.PaneOf(column));
    EXPECT_EQ(std::pair(grid.CurrentRow(), grid.CurrentColumn()), std::pair(row, column));
    // The keys are the grid's: Down moves its current cell.
    press(Qt::Key_Down);
    EXPECT_EQ(grid.CurrentRow(), row + 1);
  }
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

// The menu bar by keyboard: after a menu opened by its Alt letter is closed by Escape, the
// bar holds the keys with its chosen title shown as chosen (Right walks the titles in
// sight); the next Escape gives the keys back to the widget that had them, whose keys then
// work again (the grid's Down, a field's letter).
TEST_F(MainWnd, EscapeGivesTheKeysBackFromTheMenuBar) {
  Session s;
  std::unique_ptr<TFQORMainWnd> w;
  TFKuuGraafikWnd* monthWnd = OpenActiveOverCooks(s, w);
  ASSERT_NE(monthWnd, nullptr);
  TBandedGrid& grid = *monthWnd->GridGraafik;
  QMenuBar& bar = *w->MainMenu;
  const int column = monthWnd->Model().Grid().ColumnOf(gbDays, 10);
  const auto spin = [] {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  };
  const auto press = [&](Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QWidget* focus =
        QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, mods);
    spin();
  };
  // The title drawn as chosen: the bar as the user sees it, the highlight's colour in it.
  const auto shownChosen = [&]() -> QString {
    QAction* chosen = bar.activeAction();
    if (!chosen) return QStringLiteral("(none)");
    const QImage image = bar.grab(bar.actionGeometry(chosen)).toImage();
    const QRgb highlight = bar.palette().color(QPalette::Highlight).rgb();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == highlight) return chosen->text();
    return QStringLiteral("(not shown)");
  };
  // The Alt letter of the visible titles.
  QList<QAction*> titles;
  for (QAction* a : bar.actions())
    if (a->isVisible() && QKeySequence::mnemonic(a->text()) != QKeySequence()) titles << a;
  ASSERT_GE(titles.size(), 2);
  const auto letterOf = [](const QAction* title) { return Qt::Key(QKeySequence::mnemonic(title->text())[0].key()); };
  const QList<QAction*> shown = bar.actions();
  const auto nextTitle = [&](QAction* from) {
    for (qsizetype i = shown.indexOf(from) + 1; i < shown.size(); ++i)
      if (shown[i]->isVisible() && !shown[i]->isSeparator()) return shown[i];
    return static_cast<QAction*>(nullptr);
  };

  const struct {
    const char* what;
    QWidget* start;
    QAction* title;
  } cases[] = {
      {"the grid, the first menu", grid.PaneOf(column), titles.first()},
      {"the grid, a later menu", grid.PaneOf(column), titles.at(titles.size() - 2)},
      {"the filter field, the first menu", w->CEFilter, titles.first()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    grid.SetCurrentCell(1, column);
    c.start->setFocus();
    spin();
    ASSERT_EQ(QApplication::focusWidget(), c.start);
    press(letterOf(c.title), Qt::AltModifier);
    ASSERT_TRUE(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(shownChosen(), c.title->text());
    QAction* next = nextTitle(c.title);
    ASSERT_NE(next, nullptr);
    press(Qt::Key_Right);
    EXPECT_EQ(shownChosen(), next->text());
    press(Qt::Key_Escape);
    EXPECT_EQ(shownChosen(), QStringLiteral("(none)"));
    EXPECT_EQ(QApplication::focusWidget(), c.start);
    if (c.start == w->CEFilter) continue;
    press(Qt::Key_Down);
    EXPECT_EQ(grid.CurrentRow(), 2);
  }
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

// "Grupeeri" follows the month window's view: without groupings of the user's own the item
// itself creates one (the grouping dialog is not in the program yet); a saved grouping
// becomes an item that groups the grid; "Tühista grupeering" clears it; in gvSnapshots the
// two versions modes, and the gvVahetus-only items disabled.
TEST_F(MainWnd, GrupeeriMenuGroupsTheMonthGrid) {
  Session s;
  std::unique_ptr<TFQORMainWnd> w;
  TFKuuGraafikWnd* monthWnd = OpenWithMonthWindow(s, w);
  ASSERT_NE(monthWnd, nullptr);
  QAction* groupBy = w->MenuItem(QStringLiteral("mmiGroupBy"));
  QAction* none = w->MenuItem(QStringLiteral("mmiGroupByNone"));
  QAction* byCol = w->MenuItem(QStringLiteral("mmiGroubByCol"));
  ASSERT_TRUE(groupBy && none && byCol);
  EXPECT_TRUE(groupBy->isVisible() && none->isVisible() && byCol->isVisible());
  EXPECT_EQ(byCol->text(), QStringLiteral("Grupeeri veeru järgi..."));
  EXPECT_EQ(monthWnd->ActSelGroping->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
  EXPECT_EQ(groupBy->menu(), nullptr);
  EXPECT_TRUE(groupBy->isEnabled());
  EXPECT_TRUE(none->isEnabled());
  EXPECT_TRUE(byCol->isEnabled());
  OnModal<TFDlgCreateGroupsWnd>({[](TFDlgCreateGroupsWnd& d) { d.BtnCancel->click(); }});
  groupBy->trigger();  // the grouping dialog, cancelled
  EXPECT_TRUE(questions->errors.isEmpty());

  auto grouping = vix::opf::NewBOOf<TBOGrupp>(*s.dm);
  grouping->Name.Set(QStringLiteral("Osakonnad"));
  grouping->AddAlamgrupp(QStringLiteral("Esimene"), nullptr);
  grouping->Save();
  ASSERT_TRUE(monthWnd->OnGroupingsChanged);
  monthWnd->OnGroupingsChanged();  // as after a grouping saved in the month window
  ASSERT_NE(groupBy->menu(), nullptr);
  const auto texts = [&] {
    QStringList out;
    for (QAction* a : groupBy->menu()->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
  };
  EXPECT_EQ(texts(), (QStringList{"Osakonnad", "-", "Moodusta grupid..."}));
  groupBy->menu()->actions().at(0)->trigger();
  ASSERT_NE(monthWnd->Model().NamedGrouping(), nullptr);
  EXPECT_EQ(monthWnd->Model().NamedGrouping()->GetID(), grouping->GetID());
  EXPECT_EQ(monthWnd->Model().Grid().Grouping(), std::vector<int>{-1});
  none->trigger();
  EXPECT_EQ(monthWnd->Model().NamedGrouping(), nullptr);
  EXPECT_TRUE(monthWnd->Model().Grid().Grouping().empty());

  w->ActViewSShots->trigger();
  EXPECT_EQ(texts(), (QStringList{"Tööleping", "Planeering"}));
  EXPECT_FALSE(none->isEnabled());
  EXPECT_FALSE(byCol->isEnabled());
  EXPECT_FALSE(monthWnd->ActGroupBy->isEnabled());
  groupBy->menu()->actions().at(1)->trigger();
  EXPECT_EQ(monthWnd->Model().VersionsMode(), 1);
  w->ActViewTootaja->trigger();
  EXPECT_EQ(groupBy->menu(), nullptr);
  EXPECT_FALSE(groupBy->isEnabled());
  EXPECT_TRUE(questions->errors.isEmpty());
}

// The month window keeps the user's place through every command that reads its rows again:
// after each month wizard and the import closed with OK, the options dialog's OK, F5,
// "Töötaja kaart" closed by "Tühista", the persons register closed and a row's "Värskenda
// graafikut", the focus is on the same annex and day, that cell is selected and the details
// panel shows the tab the user chose, also once the grid has taken the focus back from the
// dialog.
TEST_F(MainWnd, TheMonthWindowKeepsItsPlaceThroughTheRefreshes) {
  Session s;
  RegisterProgramEditors(test::TestEditors());
  InstallEditDialogs(context);
  std::unique_ptr<TFQORMainWnd> w;
  TFKuuGraafikWnd* monthWnd = OpenWithMonthWindow(s, w);
  ASSERT_NE(monthWnd, nullptr);
  // The program's options dialog over the window's user.
  userSession.ShowOptionsDialog = [main = w.get()](QWidget* parent) {
    TCurrentUser& user = main->Model()->User();
    TOptionsDialogContext options;
    options.Options = &user.Options();
    options.UserStore = user.Store();
    options.SysSetup = &main->Model()->Setup();
    options.IsAdmin = user.Rights().IsAdmin();
    options.CanEnterSchedules = user.Rights().GraafikuSisestamine();
    options.CanEnterExtraPay = user.Rights().LisatasudeSisestamine();
    options.SaveUser = [&user] { user.Save(); };
    return ShowOptionsDialog(options, parent);
  };
  w->Model()->Filter().SetCurrent(
      AnnexFilter(s, QStringLiteral("Kokad"), {{fopAmet, vix::opf::TVariant(BOOf(s, 4, 801)), QString()}}));
  TMonthGridModel& grid = monthWnd->Model().Grid();
  ASSERT_EQ(grid.rowCount(), 3);
  TFGrDetailsVTTabsWnd& details = *monthWnd->Details;
  const auto annexAt = [&](int row) { return vix::opf::IdOf(grid.Source()->GetRowBO(grid.RecordOf(row))); };
  const auto shownTab = [&] { return details.TabCDetailsView->tabText(details.TabCDetailsView->currentIndex()); };
  const int row = 1, day = 10, column = grid.ColumnOf(gbDays, day);
  const vix::TBOID annex = annexAt(row);
  QTableView* pane = monthWnd->GridGraafik->PaneOf(column);
  ASSERT_NE(pane, nullptr);

  // A wizard's last step closes it as accepted.
  const std::function<void()> wizardOK = [] { OnModal<TFBaseWnd>({[](TFBaseWnd& d) { d.accept(); }}); };
  const std::function<void()> cancel = [] { OnModal<TFBaseWnd>({[](TFBaseWnd& d) { d.reject(); }}); };
  // The persons register over every person (its search accepted), closed.
  const std::function<void()> persons = [] {
    OnModal<TFDlgQuickGrFilterWnd>({[](TFDlgQuickGrFilterWnd& search) { search.accept(); }});
    OnModal<TFDlgIsikuteRegisterWnd>({[](TFDlgIsikuteRegisterWnd& d) { d.reject(); }});
  };
  const std::vector<std::pair<const char*, std::function<void()>>> refreshes{
      {"mmiGrPlaan", wizardOK},
      {"mmiDelGr", wizardOK},
      {"mmiRestoreSS", wizardOK},
      {"miExpKuuSum", wizardOK},
      {"miExpStructTH", wizardOK},
      {"mmiTyypGrGr", wizardOK},
      {"mmiTyypGrNM", wizardOK},
      {"mmiSynteesiGr", wizardOK},
      {"mmiAddTooWiz", wizardOK},
      {"mmiWizLisatasu", wizardOK},
      {"misImport", wizardOK},
      {"misSeaded",
       [] { OnModal<TFDlgOptionsWnd>({[](TFDlgOptionsWnd& d) { QTest::mouseClick(d.BtnOK, Qt::LeftButton); }}); }},
      {"F5", {}},
      {"pmiTootaja", cancel},
      {"miregTootajad", persons},
      {"pmiReloadGr", [] {}},
  };
  for (const auto& [item, answer] : refreshes) {
    SCOPED_TRACE(item);
    // The user clicks the day cell of the middle row and chooses "Summad".
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    pane->scrollTo(grid.index(row, column));
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, pane->visualRect(grid.index(row, column)).center());
    ASSERT_EQ(monthWnd->GridGraafik->CurrentRow(), row);
    ASSERT_TRUE(pane->hasFocus());
    for (int tab = 0; tab < details.TabCDetailsView->count(); ++tab)
      if (details.TabCDetailsView->tabText(tab) == QStringLiteral("Summad"))
        details.TabCDetailsView->setCurrentIndex(tab);
    ASSERT_EQ(details.Model().Tab(), dtSummad);
    if (answer) {
      answer();
      // The main window's item, or one of the employee cell menu's.
      QAction* command = w->MenuItem(QLatin1String(item));
      if (!command) command = monthWnd->PopMIsik->findChild<QAction*>(QLatin1String(item));
      ASSERT_NE(command, nullptr);
      ASSERT_TRUE(command->isEnabled());
      command->trigger();
    } else {
      QTest::keyClick(pane, Qt::Key_F5);
    }
    // The window active again: the grid takes the focus back.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(pane->hasFocus());
    EXPECT_EQ(annexAt(monthWnd->GridGraafik->CurrentRow()), annex);
    EXPECT_EQ(monthWnd->GridGraafik->CurrentColumn(), column);
    EXPECT_EQ(pane->selectionModel()->selectedIndexes(), QModelIndexList{grid.index(row, column)});
    EXPECT_EQ(vix::opf::IdOf(monthWnd->Model().GetFocusedRow()), annex);
    EXPECT_EQ(monthWnd->Model().GetFocusedDate(), vix::lib::EncodeDate(2024, 4, day));
    EXPECT_EQ(shownTab(), QStringLiteral("Summad"));
    EXPECT_EQ(details.Model().Tab(), dtSummad);
    // The next check starts from another cell.
    monthWnd->GridGraafik->SetCurrentCell(0, grid.ColumnOf(gbDays, 1));
  }
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

// For review, not asserted: with QOR_SCREENSHOT set the window is grabbed to that PNG file
// (scripts/screenshot-mainwnd runs this under a virtual display).
TEST_F(MainWnd, Screenshot) {
  const QString path = qEnvironmentVariable("QOR_SCREENSHOT");
  if (path.isEmpty()) GTEST_SKIP() << "QOR_SCREENSHOT not set";
  Session s;
  s.dm->SystemManager()->GetSystemSetup()->SetLockDate(vix::lib::FromQDate(QDate::currentDate().addMonths(1)));
  context.MonthWindowFactory = MakeKuuGraafikWnd;  // the program's own
  TFQORMainWnd w(userSession, s.conn);
  w.resize(900, 420);
  Start(w);
  w.Model()->Filter().SetCurrent(
      AnnexFilter(s, QString(),
                  {{fopAmet, vix::opf::TVariant(BOOf(s, 4, 801)), QStringLiteral("Amet")},
                   {fopTooHMeetod, vix::opf::TVariant(BOOf(s, 18, 700)), QStringLiteral("Meetod")},
                   {fopKood, vix::opf::TVariant(QStringLiteral("L")), QStringLiteral("Kood")}}));
  w.Menu(QStringLiteral("mmiRegistrid"))->popup(w.mapToGlobal(QPoint(40, 90)));
  EXPECT_TRUE(QTest::qWaitForWindowExposed(w.Menu(QStringLiteral("mmiRegistrid"))));
  QPixmap shot = w.screen()->grabWindow(0, w.frameGeometry().x(), w.frameGeometry().y(), 900, 620);
  if (shot.isNull() || shot.toImage().allGray()) shot = w.grab();
  EXPECT_TRUE(shot.save(path));
  w.Menu(QStringLiteral("mmiRegistrid"))->hide();
  EXPECT_TRUE(w.grab().save(QString(path).replace(QStringLiteral(".png"), QStringLiteral("-window.png"))));
  // "Fail" with its "Ekspordi" submenu open.
  QMenu* file = w.Menu(QStringLiteral("mmiFail"));
  file->popup(w.mapToGlobal(QPoint(10, 25)));
  EXPECT_TRUE(QTest::qWaitForWindowExposed(file));
  file->setActiveAction(w.MenuItem(QStringLiteral("misExport")));
  w.Menu(QStringLiteral("misExport"))->popup(file->mapToGlobal(file->actionGeometry(file->activeAction()).topRight()));
  EXPECT_TRUE(QTest::qWaitForWindowExposed(w.Menu(QStringLiteral("misExport"))));
  shot = w.screen()->grabWindow(0, w.frameGeometry().x(), w.frameGeometry().y(), 900, 620);
  EXPECT_TRUE(shot.save(QString(path).replace(QStringLiteral(".png"), QStringLiteral("-export.png"))));
  w.Menu(QStringLiteral("misExport"))->hide();
  file->hide();
}

// For review, not asserted: with QOR_SCREENSHOT_FIRST set, the screen is grabbed with the
// main window as a first start on a new database opens it, and again with the persons
// register opened for the first time over it, after its search and after its switch of
// view, and with the registers of work kinds, filters and schedule sums
// (scripts/screenshot-firstopen runs this under a virtual display with a window manager).
TEST_F(MainWnd, FirstOpenedWindowsScreenshot) {
  const QString path = qEnvironmentVariable("QOR_SCREENSHOT_FIRST");
  if (path.isEmpty()) GTEST_SKIP() << "QOR_SCREENSHOT_FIRST not set";
  test::SessionOn<NewDb> s;
  InstallEditDialogs(context);
  TFQORMainWnd w(userSession, s.conn);
  Start(w);
  QTest::qWait(500);
  const auto grabScreen = [&](const QString& file) {
    EXPECT_TRUE(w.screen()->grabWindow(0).save(file)) << file.toStdString();
  };
  grabScreen(path);
  // The register asks its search first (taken empty: all persons); the screen is grabbed
  // while the register's modal loop runs, then the register is closed.
  QTimer::singleShot(1500, [&] {
    if (auto* search = qobject_cast<QDialog*>(QApplication::activeModalWidget())) search->accept();
  });
  QTimer::singleShot(4000, [&] {
    QWidget* d = QApplication::activeModalWidget();
    EXPECT_TRUE(d && d->inherits("qor::TFDlgIsikuteRegisterWnd")) << (d ? d->metaObject()->className() : "none");
    grabScreen(QString(path).replace(QStringLiteral(".png"), QStringLiteral("-register.png")));
    if (auto* list = dynamic_cast<TFBaseListDlgWnd*>(d)) SwitchViewUntilStructureCommand(*list);
  });
  QTimer::singleShot(5000, [&] {
    QWidget* d = QApplication::activeModalWidget();
    grabScreen(QString(path).replace(QStringLiteral(".png"), QStringLiteral("-register-view.png")));
    if (auto* dialog = qobject_cast<QDialog*>(d)) dialog->reject();
  });
  w.MenuItem(QStringLiteral("miregTootajad"))->trigger();
  for (const char* item : {"miregTooliigid", "miregFilter", "miregGrSum"}) {
    QTimer::singleShot(1500, [&, item] {
      QWidget* d = QApplication::activeModalWidget();
      grabScreen(QString(path).replace(QStringLiteral(".png"), u'-' + QLatin1String(item) + QStringLiteral(".png")));
      if (auto* dialog = qobject_cast<QDialog*>(d)) dialog->reject();
    });
    w.MenuItem(QLatin1String(item))->trigger();
  }
}

}  // namespace
}  // namespace qor
