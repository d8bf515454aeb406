// The role-reports dialog offscreen and the main window's report manager over a real
// embedded database: ticks with OK and Cancel, a given report, header sorting, the empty
// tree, the picker on a change of kind, the first start's registration and "Registreeri
// aruanne" with a package.
#include "shell/security/dlgrolereports.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "../keyboardfixture.h"
#include "../shellfixture.h"
#include "model/boreport.h"
#include "model/sysbo.h"
#include "reports/builtinreports.h"
#include "reports/noxreportmanager.h"
#include "shell/desktopkeys.h"
#include "shell/edits/boedit.h"
#include "shell/lists/incsearch.h"
#include "shell/main/fqormainwnd.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/pickers/dlgselectbo.h"
#include "support/archives.h"
#include "support/dmsession.h"
#include "support/seed.h"

namespace qor {
namespace {

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(test::kRoleReportsSeed)});
  return db;
}
using Session = test::SessionOn<Db>;

QStringList Texts(const QTreeWidget& tree, int column) {
  QStringList out;
  for (int i = 0; i < tree.topLevelItemCount(); ++i) out << tree.topLevelItem(i)->text(column);
  return out;
}

QTreeWidgetItem* ItemOf(const QTreeWidget& tree, const QString& name) {
  for (int i = 0; i < tree.topLevelItemCount(); ++i)
    if (tree.topLevelItem(i)->text(0) == name) return tree.topLevelItem(i);
  return nullptr;
}

QString RoleRows() { return Db().queryText(QString::fromUtf8(test::kRoleReportRowsSql)); }

// The captions of a menu's entries, a submenu's entries after its caption in brackets.
QStringList MenuTexts(const QMenu& menu) {
  QStringList out;
  for (QAction* a : menu.actions())
    out << (a->menu() ? a->text() + " (" + MenuTexts(*a->menu()).join(", ") + ")" : a->text());
  return out;
}

class RoleReportsDlg : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    context.PickBOFromList = [this](const vix::opf::IAnyBOList& list, const QString&, const vix::opf::IBaseBO&,
                                    const vix::opf::IBaseBO&) -> vix::opf::IBaseBO {
      ++picks;
      for (const auto& bo : list->Items())
        if (bo->GetCaption() == pick) return bo;
      return nullptr;
    };
  }
  // The dialog over every report, shown, with `role` picked as its subject.
  std::unique_ptr<TFDlgRoleReportsWnd> OpenFor(test::DmSession& s, const QString& role) {
    auto dlg = std::make_unique<TFDlgRoleReportsWnd>(s.dm, nullptr);
    dlg->show();
    pick = role;
    Q_EMIT dlg->CESubj->ButtonClicked(0);
    return dlg;
  }
  QString pick;
  int picks = 0;
};

TEST_F(RoleReportsDlg, TicksWriteOnOkAndCancelDropsThem) {
  Session s;
  {
    TFDlgRoleReportsWnd dlg(s.dm, nullptr);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Rolli aruanded");
    EXPECT_EQ(dlg.CBObj->currentText(), "Roll");
    EXPECT_EQ(dlg.CBObj->count(), 2);
    EXPECT_TRUE(dlg.CESubj->isReadOnly());
    EXPECT_EQ(dlg.VTList->topLevelItemCount(), 0);  // no subject: an empty tree
    EXPECT_EQ(dlg.VTList->headerItem()->text(0), "Aruanne");
    EXPECT_EQ(dlg.VTList->headerItem()->text(1), "Kategooria");
    EXPECT_EQ(dlg.VTList->header()->sectionSize(1), 100);

    pick = "Planeerija";
    Q_EMIT dlg.CESubj->ButtonClicked(0);
    EXPECT_EQ(dlg.CESubj->text(), "Planeerija");
    EXPECT_EQ(Texts(*dlg.VTList, 0), (QStringList{"Bilanss", "Kuu", "aasta"}));
    EXPECT_EQ(Texts(*dlg.VTList, 1), (QStringList{"", "Registrid", "aruanded"}));
    ItemOf(*dlg.VTList, "Bilanss")->setCheckState(0, Qt::Checked);
    dlg.BtnOK->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
  }
  EXPECT_EQ(RoleRows(), "2:1003");
  {
    auto dlg = OpenFor(s, "Planeerija");
    EXPECT_EQ(ItemOf(*dlg->VTList, "Bilanss")->checkState(0), Qt::Checked);
    ItemOf(*dlg->VTList, "Bilanss")->setCheckState(0, Qt::Unchecked);
    dlg->BtnCancel->click();
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
  }
  EXPECT_EQ(RoleRows(), "2:1003");
  // The role read its reports again.
  EXPECT_EQ(ItemOf(*OpenFor(s, "Planeerija")->VTList, "Bilanss")->checkState(0), Qt::Checked);
}

// The dialog works by keyboard alone: it opens in its first field, Tab walks its controls
// by their places with the buttons last, and no two captions share an Alt letter.
TEST_F(RoleReportsDlg, ByKeyboard) {
  Session s;
  auto dlg = OpenFor(s, "Planeerija");
  ASSERT_TRUE(SpinUntil([&] { return dlg->IsInitialized(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(test::KeyboardFaults(*dlg).join(u'\n').toStdString(), "");
}

// The role field by keyboard: Space opens the picker with an empty search; a role's name
// typed faster than the picker opens searches with every letter ("Plan" kept "lan"), and
// Return chooses it: its reports show.
TEST_F(RoleReportsDlg, RoleFieldByKeys) {
  Session s;
  userSession.DataManager = s.dm;
  context.PickBOFromList = PickBOFromListDlg;  // the program's picker
  TFDlgRoleReportsWnd dlg(s.dm, nullptr);
  dlg.show();
  QString search = QStringLiteral("?");
  OnModal<TFDlgSelectBOWnd>({[&](TFDlgSelectBOWnd& d) {
    search = d.SearchPopup() ? d.SearchPopup()->EOtsitav->text() : QString();
    d.reject();
  }});
  QTest::keyClick(dlg.CESubj, Qt::Key_Space);
  EXPECT_EQ(search, "");
  EXPECT_EQ(dlg.CESubj->text(), "");
  dlg.CESubj->setFocus();
  test::HandKeys(*dlg.CESubj, test::Typed(QStringLiteral("Plan\r")));
  EXPECT_EQ(dlg.CESubj->text(), "Planeerija");
  EXPECT_GT(dlg.VTList->topLevelItemCount(), 0);
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

TEST_F(RoleReportsDlg, HeaderClicksSortBothWaysWithoutRegardToCase) {
  Session s;
  auto dlg = OpenFor(s, "lugeja");
  QHeaderView* header = dlg->VTList->header();
  Q_EMIT header->sectionClicked(0);
  EXPECT_EQ(Texts(*dlg->VTList, 0), (QStringList{"aasta", "Bilanss", "Kuu"}));
  Q_EMIT header->sectionClicked(0);
  EXPECT_EQ(Texts(*dlg->VTList, 0), (QStringList{"Kuu", "Bilanss", "aasta"}));
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
  Q_EMIT header->sectionClicked(1);
  EXPECT_EQ(Texts(*dlg->VTList, 1), (QStringList{"", "aruanded", "Registrid"}));
}

TEST_F(RoleReportsDlg, OneReportIsTheSubjectAndAnotherKindOpensThePicker) {
  Session s;
  vix::opf::IAnyBOList one = TBONOXReport::StaticClass().NewList();
  one->AddBO(vix::opf::GetBOOf<TBONOXReport>(*s.dm, 1002));
  TFDlgRoleReportsWnd dlg(s.dm, one);
  dlg.show();
  EXPECT_EQ(dlg.CBObj->currentText(), "Aruanne");
  EXPECT_EQ(dlg.CESubj->text(), "aasta");
  EXPECT_EQ(dlg.VTList->columnCount(), 1);
  EXPECT_EQ(dlg.VTList->headerItem()->text(0), "Roll");
  EXPECT_EQ(Texts(*dlg.VTList, 0), (QStringList{"Administraator", "Planeerija", "lugeja"}));
  EXPECT_EQ(picks, 0);

  pick = "lugeja";
  dlg.CBObj->setCurrentIndex(0);  // "Roll": the subject cleared, the picker at once
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(dlg.CESubj->text(), "lugeja");
  EXPECT_EQ(dlg.VTList->headerItem()->text(0), "Aruanne");
  EXPECT_EQ(Texts(*dlg.VTList, 0), QStringList{"aasta"});  // the dialog's one report
  pick = QString();                                        // cancelled
  dlg.CBObj->setCurrentIndex(1);
  EXPECT_EQ(dlg.CESubj->text(), "");
  EXPECT_EQ(dlg.VTList->topLevelItemCount(), 0);
}

// For review, not asserted: with QOR_SCREENSHOT set the dialog is grabbed to that PNG file
// in the state QOR_SCREENSHOT_STATE names (scripts/screenshot-reports).
TEST_F(RoleReportsDlg, Screenshot) {
  const QString path = qEnvironmentVariable("QOR_SCREENSHOT");
  const QString state = qEnvironmentVariable("QOR_SCREENSHOT_STATE");
  if (path.isEmpty()) GTEST_SKIP() << "QOR_SCREENSHOT not set";
  Session s;
  std::unique_ptr<TFDlgRoleReportsWnd> dlg;
  if (state == u"rolereports-aruanne") {
    vix::opf::IAnyBOList one = TBONOXReport::StaticClass().NewList();
    one->AddBO(vix::opf::GetBOOf<TBONOXReport>(*s.dm, 1001));
    dlg = std::make_unique<TFDlgRoleReportsWnd>(s.dm, one);
    dlg->show();
    ItemOf(*dlg->VTList, "Planeerija")->setCheckState(0, Qt::Checked);
  } else {
    dlg = OpenFor(s, "Planeerija");
    ItemOf(*dlg->VTList, "Kuu")->setCheckState(0, Qt::Checked);
    Q_EMIT dlg->VTList->header()->sectionClicked(0);
  }
  EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
  EXPECT_TRUE(dlg->grab().save(path));
  dlg->BtnCancel->click();
}

class MainWndReports : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    context.ChooseOpenFile = [this](QWidget*, const QString&, const QString&, const QString&) { return chosen; };
  }
  QTemporaryDir dir;
  QString chosen;
};

TEST_F(MainWndReports, TheShownWindowServesItsReportManager) {
  Session s;
  {
    TFQORMainWnd w(userSession, s.conn);
    EXPECT_EQ(w.ReportManager(), nullptr);
    w.show();
    ASSERT_TRUE(SpinUntil([&] { return w.ReportManager() != nullptr; }));
    EXPECT_NE(userSession.ReportManager, nullptr);
    // The administrator's first start registered the program's own archive.
    EXPECT_EQ(Db().queryInt("SELECT PARINT FROM SYS_Params WHERE UID = 14"), 13);
    EXPECT_TRUE(w.MenuItem(QStringLiteral("mmiRegReport"))->isVisible());
    EXPECT_TRUE(w.MenuItem(QStringLiteral("misRoleReps"))->isVisible());

    // The first start granted the administrator's role the program's own script reports,
    // and the role's reports are read again after the registration: the menu shows them.
    EXPECT_TRUE(w.Menu(QStringLiteral("mmiReports"))->menuAction()->isVisible());
    const QStringList firstStart = MenuTexts(*w.Menu(QStringLiteral("mmiReports")));
    EXPECT_FALSE(firstStart.isEmpty());
    EXPECT_FALSE(firstStart.contains(QStringLiteral("Uus aruanne")));

    // A package with one new report: the question, then the dialog with that report, where
    // the administrator's role gets it; the menu then holds it.
    chosen = dir.filePath("uus.vixrd");
    ASSERT_TRUE(vix::test::WriteArchive(chosen, vix::test::ArchiveKind::Zip,
                                        {{"uus.ini", "[report]\nid=2001\nname=Uus aruanne\n"}}));
    questions->answer = true;
    QString subject;
    OnModal<TFDlgRoleReportsWnd>({[&](TFDlgRoleReportsWnd& d) {
      subject = d.CBObj->currentText() + " " + d.CESubj->text();
      ItemOf(*d.VTList, "Administraator")->setCheckState(0, Qt::Checked);
      d.BtnOK->click();
    }});
    w.RunMenuItem(QStringLiteral("mmiRegReport"));
    EXPECT_EQ(questions->confirms,
              QStringList{"Uusi aruandeid registreeriti 1. Kas soovid kohe määrata millised rollid neid aruandeid "
                          "näevad?"});
    EXPECT_EQ(subject, "Aruanne Uus aruanne");
    EXPECT_EQ(Db().queryText("SELECT Name FROM SYS_REP_Aruanne WHERE UID = 2001"), "Uus aruanne");
    EXPECT_EQ(MenuTexts(*w.Menu(QStringLiteral("mmiReports"))), firstStart + QStringList{"Uus aruanne"});
    EXPECT_TRUE(w.Menu(QStringLiteral("mmiReports"))->menuAction()->isVisible());
    Db().execute("DELETE FROM SYS_REP_Roles WHERE Roll = 1");
  }
  EXPECT_EQ(userSession.ReportManager, nullptr);  // the window took its manager along
}

TEST_F(MainWndReports, TheMenuListsTheRolesReportsAndRunsThem) {
  Session s;
  TVIXNOXReportManager(s.dm).RegisterReportsFromArchive(
      vix::lib::TArchiveFormat::Zip,
      vix::test::ArchiveBytes(vix::test::ArchiveKind::Zip,
                              {{"tere.ini",
                                "[report]\nid=2101\nname=Tere\ncategory=Registrid\nengine=reDWS\nscript=tere.html\n"
                                "[query]\nkind=Custom\ndateFilter=None.Date\n[uses]\ntere.html=1\n"},
                               {"tere.html", "<?pas uses VIX.Report; ?>Tere, <?pas= Report.ReportName ?>!"}}),
      "tere.zip", nullptr, vix::rep::TPostScriptRun::Unasked);
  // The program's own reports are there first (the window registers them at its first show,
  // granting them to this role), their grants taken away; a report without a definition has
  // no engine.
  TVIXNOXReportManager builtIn(s.dm);
  RegisterBuiltInReportsOnce(builtIn, true, *std::dynamic_pointer_cast<TBOSysSetup>(s.dm->GetSystemSetup()));
  Db().execute("DELETE FROM SYS_REP_Roles WHERE Roll = 1");
  Db().execute("UPDATE OR INSERT INTO SYS_REP_Aruanne (UID, Name) VALUES (2102, 'Bilanss') MATCHING (UID)");
  for (int id : {2101, 2102})
    Db().execute(QStringLiteral("INSERT INTO SYS_REP_Roles (Report, Roll) VALUES (%1, 1)").arg(id));
  QStringList opened;
  QByteArray page;
  context.OpenDocument = [&](const QString& path) {
    opened << path;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) page = f.readAll();
    return true;
  };
  {
    TFQORMainWnd w(userSession, s.conn);
    w.show();
    ASSERT_TRUE(SpinUntil([&] { return w.ReportManager() != nullptr; }));
    QMenu& menu = *w.Menu(QStringLiteral("mmiReports"));
    EXPECT_EQ(menu.title(), "Ar&uanded");
    EXPECT_TRUE(menu.menuAction()->isVisible());
    EXPECT_EQ(MenuTexts(menu), (QStringList{"Registrid (Tere)", "Bilanss"}));
    QAction* tere = menu.actions().value(0)->menu()->actions().value(0);
    ASSERT_NE(tere, nullptr);
    EXPECT_EQ(tere->data().toInt(), 2101);
    tere->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith(".html"));
    EXPECT_EQ(page, "Tere, Tere!");
    EXPECT_TRUE(QFile::exists(opened[0]));
    // A report that has no engine says so.
    menu.actions().value(1)->trigger();
    EXPECT_EQ(questions->errors, QStringList{"Unsupported report engine: reUnknown"});
  }
  EXPECT_FALSE(QFile::exists(opened.value(0)));  // the temporary page went with the manager
  Db().execute("DELETE FROM SYS_REP_Roles WHERE Roll = 1");
}

}  // namespace
}  // namespace qor

namespace qor {
namespace {

// The main window with "Ar&uanded" and a category's submenu open: the menus are painted
// over the window's picture where they are shown.
TEST_F(MainWndReports, Screenshot) {
  const QString path = qEnvironmentVariable("QOR_SCREENSHOT");
  if (path.isEmpty() || qEnvironmentVariable("QOR_SCREENSHOT_STATE") != u"reports-menu")
    GTEST_SKIP() << "QOR_SCREENSHOT not set to reports-menu";
  Session s;
  for (int id : {1001, 1002, 1003})
    Db().execute(QStringLiteral("INSERT INTO SYS_REP_Roles (Report, Roll) VALUES (%1, 1)").arg(id));
  TFQORMainWnd w(userSession, s.conn);
  w.resize(900, 560);
  w.show();
  ASSERT_TRUE(SpinUntil([&] { return w.ReportManager() != nullptr; }));
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
  QMenu& menu = *w.Menu(QStringLiteral("mmiReports"));
  const QRect bar = w.MainMenu->actionGeometry(menu.menuAction());
  menu.popup(w.MainMenu->mapToGlobal(bar.bottomLeft()));
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu));
  QMenu* sub = menu.actions().value(0)->menu();
  ASSERT_NE(sub, nullptr);
  const QRect item = menu.actionGeometry(menu.actions().value(0));
  menu.setActiveAction(menu.actions().value(0));
  sub->popup(menu.mapToGlobal(item.topRight()));
  EXPECT_TRUE(QTest::qWaitForWindowExposed(sub));
  QPixmap picture = w.grab();
  {
    QPainter p(&picture);
    for (QMenu* m : {&menu, sub}) p.drawPixmap(w.mapFromGlobal(m->mapToGlobal(QPoint(0, 0))), m->grab());
  }
  EXPECT_TRUE(picture.save(path));
  sub->close();
  menu.close();
  Db().execute("DELETE FROM SYS_REP_Roles WHERE Roll = 1");
}

}  // namespace
}  // namespace qor
