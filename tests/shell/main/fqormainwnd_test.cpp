// The main window over a real embedded database: menus by rights, the month and filter
// reaching the month window, the settings that survive a restart, the close question, the
// idle exit with an injected clock and the shutdown that saves the user.
#include "shell/main/fqormainwnd.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "lib/intdate.h"
#include "lib/setup.h"
#include "model/bofilter.h"
#include "model/filtertlepnode.h"
#include "model/sysbo.h"
#include "model/tootajatefilter.h"
#include "schedule/botooleping.h"
#include "shell/base/baselistdlg.h"
#include "shell/lists/incsearch.h"
#include "shell/main/filterdlghooks.h"
#include "shell/main/mainwndhooks.h"
#include "shell/month/kuugraafikwnd.h"
#include "shell/pickers/bopicker.h"
#include "shell/pickers/dlgselectbo.h"
#include "shell/shellfixture.h"
#include "support/dmsession.h"
#include "support/seed.h"
#include "views/currentuser.h"

namespace qor {
namespace {

// Annexes 921..923 of positions "Kokk" (801), 924 of "Abikokk" (802); nobody is "Kelner" (803).
constexpr const char* kAnnexesSeed = R"sql(
INSERT INTO TAB_FilterCategory (UID, Name) VALUES (710, 'Testid');
INSERT INTO TAB_Amet (UID, Name) VALUES (801, 'Kokk');
INSERT INTO TAB_Amet (UID, Name) VALUES (802, 'Abikokk');
INSERT INTO TAB_Amet (UID, Name) VALUES (803, 'Kelner');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (901, 'Anu', 'Aas');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (902, 'Berit', 'Baas');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (903, 'Cärol', 'Caas');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (904, 'Dan', 'Daas');
INSERT INTO TAB_Tooleping (UID, Isik, ExtID, Alates) VALUES (911, 901, 'L1', 45292);
INSERT INTO TAB_Tooleping (UID, Isik, ExtID, Alates) VALUES (912, 902, 'L2', 45292);
INSERT INTO TAB_Tooleping (UID, Isik, ExtID, Alates) VALUES (913, 903, 'L3', 45292);
INSERT INTO TAB_Tooleping (UID, Isik, ExtID, Alates) VALUES (914, 904, 'L4', 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Amet, Alates) VALUES (921, 911, 801, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Amet, Alates) VALUES (922, 912, 801, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Amet, Alates) VALUES (923, 913, 801, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Amet, Alates) VALUES (924, 914, 802, 45292);
)sql";

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db(
      {QStringLiteral("INSERT INTO TAB_Filter (UID, Name, BOClass, IsStatic) VALUES (700, 'Kõik lepingud', 3, 'F');"),
       QString::fromUtf8(test::kDayAndNightHoursSeed), QString::fromUtf8(kAnnexesSeed)});
  return db;
}
using Session = test::SessionOn<Db>;

vix::opf::IBaseBO BO(Session& s, int classId, int id) {
  vix::opf::IBaseBO bo;
  s.dm->GetBO(vix::opf::BOClassGUID(classId), id, bo);
  return bo;
}

// One term of an annex filter: the annex's property compared with `value`; a parameter
// when `param` is given.
struct Term {
  TFilterObjProperty prop;
  vix::opf::TVariant value;
  QString param;
};

// An unsaved filter of annexes over the terms (all must hold), in the filter category 710.
IBOFilter AnnexFilter(Session& s, const QString& name, const std::vector<Term>& terms) {
  auto filter = vix::opf::NewBOOf<TBOFilter>(*s.dm);
  filter->Name.Set(name);
  filter->BOClassID.Set(3);
  filter->Category.Set(vix::opf::GetBOOf<TBOFilterCategory>(*s.dm, 710));
  auto query = std::dynamic_pointer_cast<TTootajateFilterCore>(s.dm->CreateFilterFor(vix::opf::BOClassGUID(3)));
  for (const Term& t : terms) {
    auto term = query->GetTootajaRoot()->AddTerm(fmoLepLisa, t.prop, t.value, vix::opf::ftoEq);
    if (!t.param.isEmpty()) std::dynamic_pointer_cast<vix::opf::IFilterTerm>(term)->SetParamName(t.param);
  }
  filter->SetFilterExpression(query->GetRoot());
  return filter;
}

// The month window's parameter values as text: objects by identity.
QStringList ParamValues(IKuuGraafikWnd& month) {
  QStringList out;
  for (const auto& p : month.GetFilterParams()) {
    const vix::opf::TVariant v = p->GetValue();
    if (auto bo = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(v.IsString() ? nullptr : v.ToBO()))
      out << p->GetName() + u'=' + QString::number(bo->GetID());
    else
      out << p->GetName() + u'=' + (v.IsString() ? v.ToString() : QString());
  }
  return out;
}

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
  void RefreshGrid() override {
    *log << QStringLiteral("RefreshGrid");
    TKuuGraafikStandIn::RefreshGrid();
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
    PickBOFromListHook() = nullptr;
    FilterParamsDialogHook() = nullptr;
    FilterBuilderDialogHook() = nullptr;
    WindowTest::TearDown();
  }
  // Shows the window and waits for its first show's steps.
  static void Start(TFQORMainWnd& w) {
    w.show();
    ASSERT_TRUE(SpinUntil([&] { return w.IsInitialized(); }));
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  }
  // Chooses `bo` in the picker that opens next; `search` receives its search text.
  static void PickInNextPicker(const vix::opf::IBaseBO& bo, QString* search = nullptr) {
    OnModal<TFDlgSelectBOWnd>({[bo, search](TFDlgSelectBOWnd& d) {
      if (search && d.SearchPopup()) *search = d.SearchPopup()->EOtsitav->text();
      d.FocusListBO(bo);
      d.UpdateOK();
      d.ActOK->trigger();
      if (d.isVisible()) d.reject();
    }});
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

// A stored filter with two object parameters of known class and a text parameter: the bar
// gets two parameter edits; typing into the filter edit opens the filter picker with the
// character; picking into an edit sets the value and refreshes the grid; the parameter
// dialog and the filter builder say what they wait on until they are in the program; the
// values survive a restart and their keys are removed once read.
TEST_F(MainWnd, FilterParametersGetEditsAndSurviveARestart) {
  int filterId = 0;
  {
    Session s;
    IBOFilter f = AnnexFilter(s, QStringLiteral("Parameetritega"),
                              {{fopAmet, vix::opf::TVariant(BO(s, 4, 801)), QStringLiteral("Amet")},
                               {fopKood, vix::opf::TVariant(QStringLiteral("L")), QStringLiteral("Kood")},
                               {fopTooHMeetod, {}, QStringLiteral("Meetod")}});
    f->Save();
    filterId = f->GetID();
    TFQORMainWnd w(s.conn);
    Start(w);
    EXPECT_TRUE(w.ParamEdits().isEmpty());
    EXPECT_FALSE(w.CEFilter->Button(1)->isVisible());
    // At most seven parameter edits.
    std::vector<Term> eight;
    for (int i = 1; i <= 8; ++i) eight.push_back({fopAmet, {}, QStringLiteral("A%1").arg(i)});
    w.SetCurrentFilter(AnnexFilter(s, QString(), eight));
    EXPECT_EQ(w.ParamEdits().size(), TFQORMainWnd::MaxParamEdits);
    EXPECT_EQ(w.ParamEdits().last()->toolTip(), QStringLiteral("A7"));

    QString search;
    PickInNextPicker(f, &search);
    w.CEFilter->setFocus();
    QTest::keyClick(w.CEFilter, 'P');
    ASSERT_TRUE(SpinUntil([&] { return w.GetCurrentFilter() == f; }));
    EXPECT_EQ(search, QStringLiteral("P"));
    EXPECT_EQ(w.CEFilter->text(), QStringLiteral("Parameetritega"));
    EXPECT_TRUE(w.CEFilter->Button(1)->isVisible());
    ASSERT_EQ(w.ParamEdits().size(), 2);
    EXPECT_EQ(w.ParamEdits()[0]->text(), QStringLiteral("Kokk"));
    EXPECT_EQ(w.ParamEdits()[0]->toolTip(), QStringLiteral("Amet"));
    EXPECT_EQ(w.ParamEdits()[1]->text(), QString());
    EXPECT_EQ(w.ParamEdits()[1]->property("Tag").toInt(), 2);
    EXPECT_EQ(w.focusWidget(), w.ParamEdits()[0]);

    monthLog.clear();
    PickInNextPicker(BO(s, 4, 802));
    QTest::mouseClick(w.ParamEdits()[0], Qt::LeftButton);  // focus only: no picker
    w.ParamEdits()[0]->Button(0)->trigger();
    PickInNextPicker(BO(s, 18, 701));
    w.PickParamValue(2, QStringLiteral(" "));
    ASSERT_TRUE(SpinUntil([&] { return monthLog.count(QStringLiteral("RefreshGrid")) == 2; }))
        << monthLog.join(u',').toStdString();
    EXPECT_EQ(w.ParamEdits()[0]->text(), QStringLiteral("Abikokk"));
    EXPECT_EQ(w.ParamEdits()[1]->text(), BO(s, 18, 701)->GetCaption());

    w.FilterButtonClick(1);
    w.FilterButtonClick(2);
    EXPECT_EQ(questions->errors,
              (QStringList{QStringLiteral("Filtri parameetrid: waits on the filter parameter dialog"),
                           QStringLiteral("Koosta ad-hoc päring: waits on the filter builder")}));
    FilterParamsDialogHook() = [](QWidget*, vix::opf::TFilterParameterList& params) {
      params[1]->SetValue(vix::opf::TVariant(QStringLiteral("L9")));
      return true;
    };
    const QPointer<TBOButtonEdit> before = w.ParamEdits()[0];
    w.FilterButtonClick(1);
    EXPECT_TRUE(before.isNull());  // the bar was rebuilt: its old edits are gone
    ASSERT_EQ(w.ParamEdits().size(), 2);
    EXPECT_EQ(ParamValues(w.MonthWindow()),
              (QStringList{QStringLiteral("Amet=802"), QStringLiteral("Kood=L9"), QStringLiteral("Meetod=701")}));
    questions->answer = true;
    w.MenuItem(QStringLiteral("misExit"))->trigger();
  }
  Session s;
  TFQORMainWnd w(s.conn);
  monthLog.clear();
  Start(w);
  ASSERT_NE(w.GetCurrentFilter(), nullptr);
  EXPECT_EQ(w.GetCurrentFilter()->GetID(), filterId);
  EXPECT_EQ(ParamValues(w.MonthWindow()),
            (QStringList{QStringLiteral("Amet=802"), QStringLiteral("Kood=L9"), QStringLiteral("Meetod=701")}));
  ASSERT_EQ(w.ParamEdits().size(), 2);
  EXPECT_EQ(w.ParamEdits()[0]->text(), QStringLiteral("Abikokk"));
  EXPECT_TRUE(SpinUntil([&] { return monthLog.contains(QStringLiteral("RefreshGrid")); }));
  auto store = WindowsSetupStore(*w.CurrentUser().Store())->GetSubStore(QStringLiteral("TFQORMainWnd"));
  for (const char* key : {"fpv_Amet", "fpv_Kood", "fpv_Meetod"})
    EXPECT_EQ(store->GetValueKinds(QString::fromLatin1(key)), 0) << key;
}

// A stored parameter value whose object was deleted since leaves the filter's own value;
// the start goes on without an error.
TEST_F(MainWnd, DeletedParameterObjectKeepsTheFiltersValue) {
  {
    Session s;
    IBOFilter f = AnnexFilter(s, QStringLiteral("Ametiga"),
                              {{fopAmet, vix::opf::TVariant(BO(s, 4, 801)), QStringLiteral("Amet")}});
    f->Save();
    TCurrentUser user(*s.dm);
    auto store = WindowsSetupStore(*user.Store())->GetSubStore(QStringLiteral("TFQORMainWnd"));
    store->SetInteger(QStringLiteral("Filter"), f->GetID());
    store->SetInteger(QStringLiteral("fpv_Amet"), 9999);
    user.Save();
  }
  Session s;
  TFQORMainWnd w(s.conn);
  Start(w);
  EXPECT_EQ(ParamValues(w.MonthWindow()), QStringList{QStringLiteral("Amet=801")});
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

// In the plan view a filter shows one contract: the only one found, the one the user picks
// among several, or none with a message; a parameter it cannot ask leaves the filter as it
// was with the error of what the question waits on.
TEST_F(MainWnd, PlanViewTakesOneContractOfTheFilter) {
  Session s;
  TFQORMainWnd w(s.conn);
  Start(w);
  w.ActViewPlaan->trigger();
  ASSERT_EQ(w.MonthWindow().GetViewKind(), gvPlaan);
  auto byPosition = [&](int amet) {
    return AnnexFilter(s, QStringLiteral("Amet %1").arg(amet), {{fopAmet, vix::opf::TVariant(BO(s, 4, amet)), {}}});
  };
  auto shownContract = [&]() -> int {
    const IBOFilter shown = w.GetCurrentFilter();
    if (!shown || !shown->GetItems() || shown->GetItems()->GetCount() != 1) return 0;
    return std::static_pointer_cast<vix::opf::TBasePersistentBO>(shown->GetItems()->GetItem(0)->Item())->GetID();
  };

  w.SetCurrentFilter(byPosition(802));
  EXPECT_EQ(shownContract(), 914);
  EXPECT_EQ(w.CEFilter->text(), QStringLiteral("Dan Daas L4"));

  int offered = 0;
  PickBOFromListHook() = [&](const vix::opf::IAnyBOList& list, const QString&, const vix::opf::IBaseBO&,
                             const vix::opf::IBaseBO&) {
    offered = list->GetCount();
    return BO(s, 3, 922);
  };
  w.SetCurrentFilter(byPosition(801));
  EXPECT_EQ(offered, 3);
  EXPECT_EQ(shownContract(), 912);

  w.SetCurrentFilter(byPosition(803));
  EXPECT_EQ(questions->messages, QStringList{QStringLiteral("Tingimusele vastavaid töölepinguid ei ole.")});
  EXPECT_EQ(shownContract(), 912);

  w.FilterButtonClick(2);  // the builder's filter goes the same way
  FilterBuilderDialogHook() = [&](QWidget*, bool, bool, int classId) {
    EXPECT_EQ(classId, 3);
    return byPosition(802);
  };
  w.FilterButtonClick(2);
  EXPECT_EQ(shownContract(), 914);

  offered = 0;
  w.Guarded([&] {
    w.SetCurrentFilter(AnnexFilter(s, QStringLiteral("Küsib"), {{fopAmet, {}, QStringLiteral("Amet")}}));
  });
  EXPECT_EQ(shownContract(), 914);
  EXPECT_EQ(offered, 0);
  EXPECT_EQ(questions->errors.value(1), QStringLiteral("Filtri parameetrid: waits on the filter parameter dialog"));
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
  w.SetCurrentFilter(AnnexFilter(s, QString(),
                                 {{fopAmet, vix::opf::TVariant(BO(s, 4, 801)), QStringLiteral("Amet")},
                                  {fopTooHMeetod, vix::opf::TVariant(BO(s, 18, 700)), QStringLiteral("Meetod")},
                                  {fopKood, vix::opf::TVariant(QStringLiteral("L")), QStringLiteral("Kood")}}));
  w.Menu(QStringLiteral("mmiRegistrid"))->popup(w.mapToGlobal(QPoint(40, 90)));
  QTest::qWait(300);
  QPixmap shot = w.screen()->grabWindow(0, w.frameGeometry().x(), w.frameGeometry().y(), 900, 620);
  if (shot.isNull() || shot.toImage().allGray()) shot = w.grab();
  EXPECT_TRUE(shot.save(path));
  w.Menu(QStringLiteral("mmiRegistrid"))->hide();
}

}  // namespace
}  // namespace qor
