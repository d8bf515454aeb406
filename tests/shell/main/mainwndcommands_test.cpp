// The main window's own commands over a real embedded database: the SQL script run after
// its confirmation and the archive it refuses, the lock date's round trip, the version box,
// maintenance, the options, the report registration through the report manager's
// interface, the user manual and the registers of later windows.
#include "shell/main/mainwndcommands.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include "lib/intdate.h"
#include "model/sysbo.h"
#include "opf/guid.h"
#include "shell/base/progresslogdlg.h"
#include "shell/main/dlglukuskuu.h"
#include "shell/main/fqormainwnd.h"
#include "shell/main/mainwndhooks.h"
#include "shell/month/kuugraafikwnd.h"
#include "shell/shellfixture.h"
#include "start/upgrade.h"
#include "support/archives.h"
#include "support/dmsession.h"
#include "views/currentuser.h"
#include "views/mainwndcmdtexts.h"

namespace qor {
namespace {

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db;
  return db;
}
using Session = test::SessionOn<Db>;

void WriteFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}

// The month window with the calls the commands make recorded.
struct RecordingMonth : TKuuGraafikStandIn {
  using TKuuGraafikStandIn::TKuuGraafikStandIn;
  QStringList* log = nullptr;
  void SetMonth(int year, int month) override {
    *log << QStringLiteral("SetMonth %1-%2").arg(year).arg(month);
    TKuuGraafikStandIn::SetMonth(year, month);
  }
  void ApplyUserOptions() override { *log << QStringLiteral("ApplyUserOptions"); }
  void RefreshGrid() override { *log << QStringLiteral("RefreshGrid"); }
};

class MainWndCommands : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    KuuGraafikWndFactory() = [this](std::shared_ptr<TBOSysSetup> setup) {
      auto m = std::make_unique<RecordingMonth>(std::move(setup));
      m->log = &monthLog;
      return m;
    };
    MainWndCommandHooks().ChooseOpenFile = [this](QWidget*, const QString& title, const QString& filter,
                                                  const QString& selected) {
      dialogs << title;
      EXPECT_TRUE(filter.split(QStringLiteral(";;")).contains(selected)) << filter.toStdString();
      return chosen;
    };
  }
  void TearDown() override {
    KuuGraafikWndFactory() = nullptr;
    MainWndHooks() = TMainWndHooks{};
    MainWndCommandHooks() = TMainWndCommandHooks{};
    WindowTest::TearDown();
  }
  QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }

  QTemporaryDir dir;
  QString chosen;       // what the open dialog answers
  QStringList dialogs;  // the open dialogs' titles
  QStringList monthLog;
};

// A script runs whole after its "confirm:" is answered Yes by the injected questions; an
// archive with two scripts, a missing file and a file of another kind run nothing and say why.
TEST_F(MainWndCommands, SQLScriptRunsAfterItsConfirmationAndRefusesWhatItCannotRun) {
  Session s;
  TFQORMainWnd w(s.conn);
  ASSERT_NE(w.MenuItem(QStringLiteral("misExecSQL")), nullptr);
  EXPECT_TRUE(w.MenuItem(QStringLiteral("misExecSQL"))->isVisible());

  const QByteArray script(
      "CREATE TABLE T_Cmd (ID INTEGER);\nCOMMIT;\n"
      "INSERT INTO T_Cmd VALUES (1);\n"
      "--cmd:confirm:Kas jätkan?\n"
      "INSERT INTO T_Cmd VALUES (2);\nCOMMIT;\n");
  WriteFile(Path("run.sql"), script);
  chosen = Path("run.sql");
  questions->answer = true;
  w.MenuItem(QStringLiteral("misExecSQL"))->trigger();
  EXPECT_EQ(dialogs, QStringList{QStringLiteral("Vali SQL skript")});
  EXPECT_EQ(questions->confirms, QStringList{QStringLiteral("Kas jätkan?")});
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT SUM(ID) FROM T_Cmd")), 3);

  ASSERT_TRUE(vix::test::WriteArchive(
      Path("two.zip"), vix::test::ArchiveKind::Zip,
      {{"a.sql", "CREATE TABLE T_ZipA (ID INTEGER);"}, {"b.sql", "CREATE TABLE T_ZipB (ID INTEGER);"}}));
  WriteFile(Path("notes.txt"), "CREATE TABLE T_Txt (ID INTEGER);");
  struct Case {
    const char* file;
    QString error;
  };
  const Case cases[] = {
      {"two.zip",
       QStringLiteral("Fail \"") + Path("two.zip") + QStringLiteral("\" sisaldab rohkem kui ühte sql faili.")},
      {"gone.sql", QStringLiteral("Faili \"") + Path("gone.sql") + QStringLiteral("\" ei leitud.")},
      {"notes.txt",
       QStringLiteral("Fail \"") + Path("notes.txt") + QStringLiteral("\" ei ole sobivas formaadis (sql).")},
  };
  for (const Case& c : cases) {
    questions->errors.clear();
    questions->confirms.clear();
    chosen = Path(c.file);
    w.RunMenuItem(QStringLiteral("misExecSQL"));
    EXPECT_EQ(questions->errors, QStringList{c.error}) << c.file;
    EXPECT_TRUE(questions->confirms.isEmpty()) << c.file;
  }
  EXPECT_EQ(Db().queryInt(QStringLiteral(
                "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('T_ZIPA', 'T_ZIPB', 'T_TXT')")),
            0);
  // A cancelled open dialog runs nothing and says nothing.
  questions->errors.clear();
  chosen.clear();
  w.RunMenuItem(QStringLiteral("misExecSQL"));
  EXPECT_TRUE(questions->errors.isEmpty());
}

// The chosen lock date goes into the database; the month shown follows and shows locked.
TEST_F(MainWndCommands, LockDateRoundTrip) {
  const vix::TIntDate day = vix::lib::EncodeDate(2024, 2, 10);
  {
    Session s;
    TFQORMainWnd w(s.conn);
    w.show();
    ASSERT_TRUE(SpinUntil([&] { return w.IsInitialized(); }));
    w.SetCurMonth(2024, 1);
    monthLog.clear();
    questions->answer = true;  // an earlier date than the stored one is confirmed
    OnModal<TFDlgLukusKuuWnd>({[&](TFDlgLukusKuuWnd& dlg) {
      dlg.SetDate(day);
      QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    }});
    w.RunMenuItem(QStringLiteral("misLukusKuu"));
    EXPECT_EQ(monthLog, QStringList{QStringLiteral("SetMonth 2024-1")});
    EXPECT_EQ(w.LockPanel->toolTip(), QStringLiteral("Kuu on lukus"));
    // Cancel changes nothing.
    monthLog.clear();
    OnModal<TFDlgLukusKuuWnd>({[&](TFDlgLukusKuuWnd& dlg) {
      EXPECT_EQ(dlg.GetDate(), day);
      dlg.SetDate(vix::lib::EncodeDate(2024, 5, 1));
      dlg.reject();
    }});
    w.RunMenuItem(QStringLiteral("misLukusKuu"));
    EXPECT_TRUE(monthLog.isEmpty());
    EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
  }
  Session s;
  EXPECT_EQ(s.dm->SystemManager()->GetSystemSetup()->GetLockDate(), day);
}

// The version box's lines from this database, connection and user.
TEST_F(MainWndCommands, VersionBox) {
  Session s;
  TFQORMainWnd w(s.conn);
  w.MenuItem(QStringLiteral("misVersioon"))->trigger();
  ASSERT_EQ(questions->messages.size(), 1);
  const QStringList lines = questions->messages[0].split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 7) << questions->messages[0].toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^EXE: \d+\.\d+\.\d+\.\d+ \(\d\d\.\d\d\.\d{4}\)$)"))
                  .match(lines[0])
                  .hasMatch())
      << lines[0].toStdString();
  EXPECT_EQ(lines[1], QStringLiteral("Kuupäev: 18.12.2023"));
  EXPECT_EQ(lines[2], QStringLiteral("DB ver: %1").arg(s.dm->SystemManager()->GetSystemSetup()->GetDBVersion()));
  EXPECT_EQ(lines[3], QStringLiteral("DB: ") + Db().params().database);
  EXPECT_EQ(lines[4], QStringLiteral("Users: %1").arg(s.dm->GetConnectionCount()));
  EXPECT_EQ(lines[5], QStringLiteral("Arvuti: ") + QSysInfo::machineHostName());
  EXPECT_EQ(lines[6], w.CurrentUser().User().UserName() + QStringLiteral(" @ ") + w.CurrentUser().RoleName());
}

// The small commands: maintenance, options, the manual, and the windows of later parts that
// say what they wait on until their hooks are set.
TEST_F(MainWndCommands, SmallCommandsAndTheirHooks) {
  Session s;
  TFQORMainWnd w(s.conn);
  w.MenuItem(QStringLiteral("miDBMaintainance"))->trigger();
  EXPECT_EQ(questions->messages, QStringList{QStringLiteral("Valmis!")});

  // Options: OK applies them to the month window; Cancel leaves it alone.
  bool ok = false;
  MainWndHooks().ShowOptionsDialog = [&](QWidget*) { return ok; };
  monthLog.clear();
  w.RunMenuItem(QStringLiteral("misSeaded"));
  ok = true;
  w.RunMenuItem(QStringLiteral("misSeaded"));
  EXPECT_EQ(monthLog, (QStringList{QStringLiteral("ApplyUserOptions"), QStringLiteral("RefreshGrid")}));

  // The manual beside the program, through the desktop; a failed open is reported.
  QStringList opened;
  bool opens = true;
  MainWndCommandHooks().ProgramFolder = [&] { return dir.path(); };
  MainWndCommandHooks().OpenDocument = [&](const QString& path) {
    opened << path;
    return opens;
  };
  w.MenuItem(QStringLiteral("mmiMan"))->trigger();
  EXPECT_EQ(opened, QStringList{Path("QORman.pdf")});
  opens = false;
  questions->errors.clear();
  w.MenuItem(QStringLiteral("mmiMan"))->trigger();
  EXPECT_EQ(questions->errors, QStringList{QStringLiteral("Kasutusjuhendit \"") + Path("QORman.pdf") +
                                           QStringLiteral("\" ei õnnestunud avada.")});

  // Not in the program yet: each says what it waits on.
  struct Waiting {
    const char* item;
    const char* error;
  };
  const Waiting waiting[] = {
      {"mmiRegReport", "Aruannete haldur ei ole veel programmi lisatud."},
      {"misRoleReps", "Aruannete haldur ei ole veel programmi lisatud."},
      {"miSetupDefGrI", "Graafiku sisestamise seadete aken ei ole veel programmi lisatud."},
      {"miregTooliigid", "Tööliikide register ei ole veel programmi lisatud."},
      {"miregTootajad", "Töötajate register ei ole veel programmi lisatud."},
  };
  for (const Waiting& c : waiting) {
    questions->errors.clear();
    w.RunMenuItem(QLatin1String(c.item));
    EXPECT_EQ(questions->errors, QStringList{QString::fromUtf8(c.error)}) << c.item;
  }
  // Set, they open with the item's kind mask, the persons register and the entry defaults.
  QList<int> masks;
  int persons = 0;
  MainWndCommandHooks().ShowWorkKindRegister = [&](QWidget*, const TWorkKindRegisterArgs& args) {
    masks << args.KindMask;
    EXPECT_EQ(std::tuple(args.VahendabNormH, args.VahendabTooH, args.Systeemne), std::tuple(2, 2, 0));
  };
  MainWndCommandHooks().ShowPersonsRegister = [&](QWidget*) { ++persons; };
  MainWndCommandHooks().EditEntryDefaults = [](QWidget*) { return std::optional<QString>(QStringLiteral("8..17")); };
  for (const char* item : {"miregTooliigid", "miregVahetus", "miregPuudumised", "miregTootajad", "miSetupDefGrI"})
    w.MenuItem(QLatin1String(item))->trigger();
  EXPECT_EQ(masks, (QList<int>{1, 128, 262}));
  EXPECT_EQ(persons, 1);
  EXPECT_EQ(w.DefaultsPanel->text(), QStringLiteral("8..17"));
}

// A report manager that registers the reports of `fresh` when set, or asks the progress to cancel.
struct FakeReports : IVIXReportManager {
  vix::opf::IAnyBOList fresh;
  bool cancel = false;
  QStringList calls;
  vix::opf::IAnyBOList RegisterReportsFromFile(const QString& fileName,
                                               vix::opf::IProgressIndicator& progress) override {
    calls << QStringLiteral("register ") + QFileInfo(fileName).fileName();
    if (cancel) dynamic_cast<TProgressIndicatorLogDlg&>(progress).reject();
    return fresh;
  }
  void ShowRoleReportsDlg(QWidget*, const vix::opf::IAnyBOList& reports) override {
    calls << QStringLiteral("roles %1").arg(reports ? reports->GetCount() : -1);
  }
  void RebuildReportsMenu() override { calls << QStringLiteral("rebuild"); }
};

TEST_F(MainWndCommands, ReportRegistrationThroughTheReportManager) {
  Session s;
  TFQORMainWnd w(s.conn);
  auto reports = std::make_shared<FakeReports>();
  MainWndCommandHooks().ReportManager = reports;
  chosen = Path("uued.vixrd");
  // Two new reports (any two objects do for the count).
  const auto two = std::make_shared<vix::opf::TBOList>(vix::opf::BOClassGUID(24)),
             none = std::make_shared<vix::opf::TBOList>(vix::opf::BOClassGUID(24));
  two->AddBO(s.dm->CurrentUser());
  two->AddBO(s.dm->CurrentUser());
  struct Case {
    int fresh;
    bool cancel, answer;
    QStringList calls, confirms, messages;
  };
  const QString asked =
      QStringLiteral("Uusi aruandeid registreeriti 2. Kas soovid kohe määrata millised rollid neid aruandeid näevad?");
  const Case cases[] = {
      {2, false, true, {"register uued.vixrd", "roles 2", "rebuild"}, {asked}, {}},
      {2, false, false, {"register uued.vixrd", "rebuild"}, {asked}, {}},
      {0, false, true, {"register uued.vixrd", "rebuild"}, {}, {}},
      {2, true, true, {"register uued.vixrd"}, {}, {QStringLiteral("Aruannete registreerimine katkestati.")}},
  };
  for (const Case& c : cases) {
    reports->fresh = c.fresh ? two : none;
    reports->cancel = c.cancel;
    reports->calls.clear();
    questions->answer = c.answer;
    questions->confirms.clear();
    questions->messages.clear();
    w.RunMenuItem(QStringLiteral("mmiRegReport"));
    EXPECT_EQ(reports->calls, c.calls) << c.fresh << c.cancel << c.answer;
    EXPECT_EQ(questions->confirms, c.confirms);
    EXPECT_EQ(questions->messages, c.messages);
  }
  EXPECT_EQ(dialogs.value(0), QStringLiteral("Vali aruande fail"));
  reports->calls.clear();
  w.RunMenuItem(QStringLiteral("misRoleReps"));
  EXPECT_EQ(reports->calls, QStringList{QStringLiteral("roles -1")});
}

// For review, not asserted: with QOR_SCREENSHOT set the version box is grabbed to that PNG.
TEST_F(MainWndCommands, Screenshot) {
  const QString path = qEnvironmentVariable("QOR_SCREENSHOT");
  if (path.isEmpty()) GTEST_SKIP() << "QOR_SCREENSHOT not set";
  WindowEnvironment().Questions = nullptr;  // the real message box
  Session s;
  TFQORMainWnd w(s.conn);
  QTimer::singleShot(300, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      EXPECT_TRUE(box->grab().save(path));
      box->accept();
    }
  });
  w.RunMenuItem(QStringLiteral("misVersioon"));
  // The file menu with the commands, beside it.
  w.show();
  ASSERT_TRUE(SpinUntil([&] { return w.IsInitialized(); }));
  QMenu* file = w.Menu(QStringLiteral("mmiFail"));
  file->popup(w.mapToGlobal(QPoint(0, 20)));
  QTest::qWait(300);
  EXPECT_TRUE(file->grab().save(QString(path).replace(QStringLiteral(".png"), QStringLiteral("-menu.png"))));
  file->hide();
}

}  // namespace
}  // namespace qor
