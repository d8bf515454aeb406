// The main window over a real embedded database: menus by rights, the month and filter
// reaching the month window, the settings that survive a restart, the close question, the
// idle exit with an injected clock and the shutdown that saves the user.
#include "shell/fqormainwnd.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "lib/intdate.h"
#include "lib/setup.h"
#include "model/bofilter.h"
#include "model/sysbo.h"
#include "shell/kuugraafikwnd.h"
#include "shell/mainwndhooks.h"
#include "shellfixture.h"
#include "support/dmsession.h"
#include "views/currentuser.h"

namespace qor {
namespace {

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db(
      {QStringLiteral("INSERT INTO TAB_Filter (UID, Name, BOClass, IsStatic) VALUES (700, 'Kõik lepingud', 3, 'F');")});
  return db;
}
using Session = test::SessionOn<Db>;

// The month window as the main window drives it, with every call recorded.
struct RecordingMonth : TKuuGraafikStandIn {
  using TKuuGraafikStandIn::TKuuGraafikStandIn;
  QStringList* log = nullptr;
  void SetMonth(int year, int month) override {
    *log << QStringLiteral("SetMonth %1-%2").arg(year).arg(month);
    TKuuGraafikStandIn::SetMonth(year, month);
  }
  void SetFilter(IBOFilter filter) override {
    *log << QStringLiteral("SetFilter %1").arg(filter ? filter->GetID() : 0);
    TKuuGraafikStandIn::SetFilter(std::move(filter));
  }
};

class MainWnd : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    KuuGraafikWndFactory() = [this](std::shared_ptr<TBOSysSetup> setup) {
      auto m = std::make_unique<RecordingMonth>(std::move(setup));
      m->log = &monthLog;
      return m;
    };
  }
  void TearDown() override {
    KuuGraafikWndFactory() = nullptr;
    MainWndHooks() = TMainWndHooks{};
    WindowTest::TearDown();
  }
  // Shows the window and waits for its first show's steps.
  static void Start(TFQORMainWnd& w) {
    w.show();
    ASSERT_TRUE(SpinUntil([&] { return w.IsInitialized(); }));
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  }
  QStringList monthLog;
};

TEST_F(MainWnd, MenusStatusAndRegisterHook) {
  Session s;
  TFQORMainWnd w(s.conn);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Plenno"));
  EXPECT_EQ(w.UserPanel->text(), w.CurrentUser().StatusText());
  EXPECT_TRUE(w.UserPanel->text().startsWith(QStringLiteral("zovArero : "), Qt::CaseInsensitive));
  // The administrator keeps the users register; remote support needs host and port.
  ASSERT_NE(w.MenuItem(QStringLiteral("miregSysUsers")), nullptr);
  EXPECT_EQ(w.MenuItem(QStringLiteral("mmiKaughooldus")), nullptr);
  // Wizards and reports are not in the program yet: their menus stay hidden.
  EXPECT_FALSE(w.Menu(QStringLiteral("mmiTegevused"))->menuAction()->isVisible());
  EXPECT_FALSE(w.Menu(QStringLiteral("mmiReports"))->menuAction()->isVisible());
  EXPECT_TRUE(w.Menu(QStringLiteral("mmiRegistrid"))->menuAction()->isVisible());
  EXPECT_EQ(w.ActViewTootaja->shortcut(), QKeySequence(QStringLiteral("Ctrl+2")));
  EXPECT_EQ(w.ActRefresh->shortcut(), QKeySequence(Qt::Key_F5));

  // Without the register windows the item says what it waits on.
  w.MenuItem(QStringLiteral("miregSysUsers"))->trigger();
  EXPECT_EQ(questions->errors, QStringList{QStringLiteral("Registriaknad ei ole veel programmi lisatud.")});
  QList<int> opened;
  MainWndHooks().ShowRegisterWindow = [&](QWidget*, int classID) { opened << classID; };
  MainWndHooks().ShowCategorisedRegisterWindow = [&](QWidget*, int classID) { opened << -classID; };
  w.MenuItem(QStringLiteral("miregSysUsers"))->trigger();
  w.MenuItem(QStringLiteral("miregAnalKood"))->trigger();
  EXPECT_EQ(opened, (QList<int>{24, -21}));
}

TEST_F(MainWnd, RemoteSupportItemWithHostAndPort) {
  Session s;
  auto setup = s.dm->SystemManager()->GetSystemSetup();
  setup->SetRemoteHost(QStringLiteral("tugi.example"));
  setup->SetRemotePort(QStringLiteral("5500"));
  TFQORMainWnd w(s.conn);
  ASSERT_NE(w.MenuItem(QStringLiteral("mmiKaughooldus")), nullptr);
  QString got;
  MainWndHooks().LaunchRemoteSupport = [&](QWidget*, const QString& host, const QString& port) {
    got = host + u':' + port;
  };
  w.MenuItem(QStringLiteral("mmiKaughooldus"))->trigger();
  EXPECT_EQ(got, QStringLiteral("tugi.example:5500"));
}

// The selectors and the month actions reach the month window; the item for today's month
// shows only while another month is shown.
TEST_F(MainWnd, MonthSelectionReachesTheMonthWindow) {
  Session s;
  TFQORMainWnd w(s.conn);
  QAction* today = w.MenuItem(QStringLiteral("miGoToCurMonth"));
  ASSERT_NE(today, nullptr);
  w.SetCurMonth(2024, 1);
  EXPECT_TRUE(today->isVisible());
  monthLog.clear();
  w.ActPrevMonth->trigger();
  EXPECT_EQ(w.GetCurMonth(), (TYearMonth{2023, 12}));
  EXPECT_EQ(w.CBCurMonth->currentIndex(), 11);
  w.ActNextMonth->trigger();
  w.ECurYear->setValue(2025);
  w.CBCurMonth->setCurrentIndex(2);
  EXPECT_EQ(monthLog, (QStringList{QStringLiteral("SetMonth 2023-12"), QStringLiteral("SetMonth 2024-1"),
                                   QStringLiteral("SetMonth 2025-1"), QStringLiteral("SetMonth 2025-3")}));
  today->trigger();
  const QDate now = QDate::currentDate();
  EXPECT_EQ(w.GetCurMonth(), (TYearMonth{now.year(), now.month()}));
  EXPECT_FALSE(today->isVisible());
  // The view actions: checked by the month window's view, the count caption by view.
  w.ActViewTootaja->trigger();
  EXPECT_EQ(w.MonthWindow().GetViewKind(), gvTootaja);
  EXPECT_TRUE(w.ActViewTootaja->isChecked());
  EXPECT_FALSE(w.ActViewVahetus->isChecked());
  EXPECT_EQ(w.ActCellCount->text(), QStringLiteral("Töölisi"));
  EXPECT_FALSE(w.ActCellName->isVisible());
  w.ActCellCount->trigger();
  EXPECT_EQ(w.MonthWindow().GetDayInfo(), gdiCount);
}

// Filter, view and cell mode survive closing, the user's save and a new session; the close
// question keeps the window on No.
TEST_F(MainWnd, SettingsSurviveARestartThroughTheUsersRecord) {
  {
    Session s;
    TFQORMainWnd w(s.conn);
    Start(w);
    w.SetCurrentFilter(vix::opf::FindBOOf<TBOFilter>(*s.dm, 700));
    EXPECT_EQ(w.CEFilter->text(), QStringLiteral("Kõik lepingud"));
    w.ActViewSShots->trigger();
    w.ActCellName->trigger();
    questions->answer = false;
    w.MenuItem(QStringLiteral("misExit"))->trigger();
    EXPECT_TRUE(w.isVisible());
    questions->answer = true;
    w.MenuItem(QStringLiteral("misExit"))->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(questions->confirms.size(), 2);
    EXPECT_EQ(questions->confirms.value(0), QStringLiteral("Kas soovid programmist väljuda?"));
  }  // the destructor saves the user and disconnects
  EXPECT_EQ(WindowEnvironment().SetupStoreProvider, nullptr);
  Session s;
  TFQORMainWnd w(s.conn);
  Start(w);
  EXPECT_TRUE(monthLog.contains(QStringLiteral("SetFilter 700")));
  EXPECT_EQ(w.MonthWindow().GetViewKind(), gvSnapshots);
  EXPECT_EQ(w.MonthWindow().GetDayInfo(), gdiName);
  EXPECT_TRUE(w.ActViewSShots->isChecked());
}

// A stored filter that was deleted since loads nothing; the window starts without one.
TEST_F(MainWnd, DeletedStoredFilterLoadsNothing) {
  {
    Session s;
    TCurrentUser user(*s.dm);
    WindowsSetupStore(*user.Store())
        ->GetSubStore(QStringLiteral("TFQORMainWnd"))
        ->SetInteger(QStringLiteral("Filter"), 9999);
    user.Save();
  }
  Session s;
  TFQORMainWnd w(s.conn);
  Start(w);
  EXPECT_EQ(w.GetCurrentFilter(), nullptr);
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

// Unanswered, the idle question closes the window at the next tick without the close
// question; input in between keeps the program going.
TEST_F(MainWnd, IdleExitAsksAndClosesWhenUnanswered) {
  Session s;
  s.dm->SystemManager()->GetSystemSetup()->SetIdleTimeout(5);  // minutes
  std::int64_t now = 0;
  TFQORMainWnd w(s.conn, [&] { return now; });
  Start(w);
  ASSERT_NE(w.IdleTimer(), nullptr);
  EXPECT_EQ(w.IdleTimer()->interval(), 30000);
  w.IdleTimer()->setInterval(5);
  now = 299999;
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  QString asked;  // read from inside the question's own loop
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) asked = box->text();
  });
  watch.start(1);
  now = 300000;
  for (int i = 0; i < 300 && w.isVisible(); ++i) QTest::qWait(10);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(asked.startsWith(QStringLiteral("Plenno programmi ei ole viimase 5 minuti jooksul kasutatud.")));
  EXPECT_TRUE(questions->confirms.isEmpty());
}

// For review, not asserted: with QOR_SCREENSHOT set the window is grabbed to that PNG file
// (scripts/screenshot-mainwnd runs this under a virtual display).
TEST_F(MainWnd, Screenshot) {
  const QString path = qEnvironmentVariable("QOR_SCREENSHOT");
  if (path.isEmpty()) GTEST_SKIP() << "QOR_SCREENSHOT not set";
  Session s;
  s.dm->SystemManager()->GetSystemSetup()->SetLockDate(vix::lib::FromQDate(QDate::currentDate().addMonths(1)));
  TFQORMainWnd w(s.conn);
  w.resize(900, 420);
  Start(w);
  w.SetCurrentFilter(vix::opf::FindBOOf<TBOFilter>(*s.dm, 700));
  w.Menu(QStringLiteral("mmiRegistrid"))->popup(w.mapToGlobal(QPoint(520, 60)));
  QTest::qWait(300);
  QPixmap shot = w.screen()->grabWindow(0, w.frameGeometry().x(), w.frameGeometry().y(), 900, 620);
  if (shot.isNull() || shot.toImage().allGray()) shot = w.grab();
  EXPECT_TRUE(shot.save(path));
  w.Menu(QStringLiteral("mmiRegistrid"))->hide();
}

}  // namespace
}  // namespace qor
