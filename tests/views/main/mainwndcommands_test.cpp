// The main window's own commands without a window, over a real embedded database: the SQL
// script run after its confirmation and the files it refuses, the lock date's round trip,
// the version box, maintenance, the options, the report registration through the report
// manager's interface, the user manual, the registers and what the month window rebuilds
// after them, and the windows of later parts whose errors pass on.
#include "views/main/mainwndcommands.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>

#include "lib/intdate.h"
#include "model/sysbo.h"
#include "opf/guid.h"
#include "start/upgrade.h"
#include "support/archives.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"
#include "support/monthstandin.h"
#include "views/main/currentuser.h"
#include "views/main/mainwndmodel.h"
#include "views/main/scriptedui.h"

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

class MainWndCommands : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
  void Run(const char* item) { model.RunMenuItem(QLatin1String(item)); }

  QTemporaryDir dir;
  Session s;
  test::TKuuGraafikStandIn month;
  test::ScriptedMainWndUI ui;
  TMainWndModel model{s.conn, month, ui, {[] { return QDate(2024, 1, 20); }, {}}};
};

// A script runs whole after its "confirm:" is answered Yes; an archive with two scripts, a
// missing file and a file of another kind run nothing and say why; a cancelled open dialog
// runs nothing and says nothing.
TEST_F(MainWndCommands, SQLScriptRunsAfterItsConfirmationAndRefusesWhatItCannotRun) {
  WriteFile(Path("run.sql"),
            "CREATE TABLE T_Cmd (ID INTEGER);\nCOMMIT;\n"
            "INSERT INTO T_Cmd VALUES (1);\n"
            "--cmd:confirm:Kas jätkan?\n"
            "INSERT INTO T_Cmd VALUES (2);\nCOMMIT;\n");
  ui.chosenFile = Path("run.sql");
  ui.questions.answer = true;
  Run("misExecSQL");
  EXPECT_EQ(ui.opened, (QStringList{QStringLiteral("ChooseOpenFile Vali SQL skript"), QStringLiteral("ScriptUI")}));
  EXPECT_EQ(ui.questions.confirms, QStringList{QStringLiteral("Kas jätkan?")});
  EXPECT_TRUE(ui.questions.errors.isEmpty()) << ui.questions.errors.join(u'\n').toStdString();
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
      {"", QString()},  // the dialog cancelled
  };
  for (const Case& c : cases) {
    ui.questions.errors.clear();
    ui.questions.confirms.clear();
    ui.chosenFile = *c.file ? Path(c.file) : QString();
    Run("misExecSQL");
    EXPECT_EQ(ui.questions.errors, c.error.isEmpty() ? QStringList{} : QStringList{c.error}) << c.file;
    EXPECT_TRUE(ui.questions.confirms.isEmpty()) << c.file;
  }
  EXPECT_EQ(Db().queryInt(QStringLiteral(
                "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('T_ZIPA', 'T_ZIPB', 'T_TXT')")),
            0);
}

// The chosen lock date goes into the database; the month shown goes to the month window
// again and shows locked. Cancel changes nothing.
TEST_F(MainWndCommands, LockDateRoundTrip) {
  const vix::TIntDate day = vix::lib::EncodeDate(2024, 2, 10);
  QStringList marks;
  model.MonthChanged = [&] { marks << (model.IsMonthLocked() ? QStringLiteral("locked") : QStringLiteral("open")); };
  model.SetCurMonth(2024, 1);
  const vix::TIntDate stored = s.dm->SystemManager()->GetSystemSetup()->GetLockDate();
  vix::TIntDate offered = 0;
  ui.editLockDate = [&](vix::TIntDate& date) {
    offered = date;
    date = day;
    return true;
  };
  month.log.clear();
  Run("misLukusKuu");
  EXPECT_EQ(offered, stored);
  EXPECT_EQ(month.log, QStringList{QStringLiteral("SetMonth 2024-1")});
  EXPECT_EQ(marks, (QStringList{QStringLiteral("open"), QStringLiteral("locked")}));

  ui.editLockDate = [&](vix::TIntDate& date) {
    EXPECT_EQ(date, day);
    date = vix::lib::EncodeDate(2024, 5, 1);
    return false;
  };
  month.log.clear();
  Run("misLukusKuu");
  EXPECT_TRUE(month.log.isEmpty());
  Session other;
  EXPECT_EQ(other.dm->SystemManager()->GetSystemSetup()->GetLockDate(), day);
}

// The version box's lines from this database, connection and user.
TEST_F(MainWndCommands, VersionBox) {
  Run("misVersioon");
  ASSERT_EQ(ui.questions.messages.size(), 1);
  const QStringList lines = ui.questions.messages[0].split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 7) << ui.questions.messages[0].toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^EXE: \d+\.\d+\.\d+\.\d+ \(\d\d\.\d\d\.\d{4}\)$)"))
                  .match(lines[0])
                  .hasMatch())
      << lines[0].toStdString();
  EXPECT_EQ(lines[1], QStringLiteral("Kuupäev: 18.12.2023"));
  EXPECT_EQ(lines[2], QStringLiteral("DB ver: %1").arg(s.dm->SystemManager()->GetSystemSetup()->GetDBVersion()));
  EXPECT_EQ(lines[3], QStringLiteral("DB: ") + Db().params().database);
  EXPECT_EQ(lines[4], QStringLiteral("Users: %1").arg(s.dm->GetConnectionCount()));
  EXPECT_EQ(lines[5], QStringLiteral("Arvuti: ") + QSysInfo::machineHostName());
  EXPECT_EQ(lines[6], model.User().User().UserName() + QStringLiteral(" @ ") + model.User().RoleName());
}

// "Salvesta ekraan": the save dialog with its title and filters in Qt's form, the month
// window's SaveScreen with the chosen file and filter index and its message; a name without
// an extension gets the kind's; cancel writes and says nothing.
TEST_F(MainWndCommands, ScreenExportReachesTheMonthWindow) {
  ui.savedFile = {};
  Run("misSaveCurGr");
  EXPECT_EQ(ui.opened, QStringList{QStringLiteral("ChooseSaveFile Salvesta ekraanil olev graafik faili "
                                                  "Exceli failid (*.xls);;HTML failid (*.htm *.html);;"
                                                  "Tekstifailid (*.txt *.csv);;XML failid (*.xml)")});
  EXPECT_TRUE(month.log.isEmpty());
  EXPECT_TRUE(ui.questions.messages.isEmpty());

  struct Case {
    const char* chosen;
    int index;
    const char* saved;
  };
  const Case cases[] = {
      {"graafik.xls", 1, "graafik.xls"}, {"graafik.csv", 3, "graafik.csv"}, {"graafik", 2, "graafik.html"},
      {"graafik", 4, "graafik.xml"},     {"graafik", 3, "graafik.txt"},     {"graafik", 1, "graafik.xls"},
  };
  for (const Case& c : cases) {
    month.log.clear();
    ui.questions.messages.clear();
    ui.savedFile = {Path(c.chosen), c.index};
    Run("misSaveCurGr");
    EXPECT_EQ(month.log, QStringList{QStringLiteral("SaveScreen %1 %2").arg(Path(c.saved)).arg(c.index)}) << c.chosen;
    EXPECT_EQ(ui.questions.messages, QStringList{QStringLiteral("Saved ") + Path(c.saved)}) << c.chosen;
  }
}

// Maintenance under the busy cursor; the options applied to the month window only on OK;
// the manual beside the program; the entry defaults' summary; the registers with what the
// month window rebuilds after them; remote support with the settings' host and port; exit.
TEST_F(MainWndCommands, SmallCommandsAndRegisters) {
  Run("miDBMaintainance");
  EXPECT_EQ(ui.opened, QStringList{QStringLiteral("Busy")});
  EXPECT_EQ(ui.questions.messages, QStringList{QStringLiteral("Valmis!")});

  bool ok = false;
  int optionsKept = 0;
  model.OptionsChanged = [&] { ++optionsKept; };
  ui.showOptions = [&] { return ok; };
  month.log.clear();
  Run("misSeaded");
  ok = true;
  Run("misSeaded");
  EXPECT_EQ(month.log, (QStringList{QStringLiteral("ApplyUserOptions"), QStringLiteral("RefreshGrid")}));
  EXPECT_EQ(optionsKept, 1);

  ui.programFolder = dir.path();
  bool opens = true;
  int openings = 0;
  ui.openDocument = [&](const QString&) {
    ++openings;
    return opens;
  };
  EXPECT_THROW_MSG(Run("mmiMan"), vix::Exception,
                   QStringLiteral("Kasutusjuhendi faili \"") + Path("QORman.pdf") + QStringLiteral("\" ei ole."));
  EXPECT_EQ(openings, 0);
  WriteFile(Path("QORman.pdf"), "%PDF-1.5");
  Run("mmiMan");
  EXPECT_EQ(openings, 1);
  opens = false;
  EXPECT_THROW_MSG(
      Run("mmiMan"), vix::Exception,
      QStringLiteral("Kasutusjuhendit \"") + Path("QORman.pdf") + QStringLiteral("\" ei õnnestunud avada."));

  // "Märgista töötajad" asks the month window, whose markings dialog is not in yet.
  EXPECT_THROW_MSG(Run("mmiMargistaTL"), vix::Exception, "Märgistused: waits on the markings manager");

  int statusChanges = 0;
  model.StatusChanged = [&] { ++statusChanges; };
  ui.editEntryDefaults = [] { return std::optional<QString>(QStringLiteral("8..17")); };
  Run("miSetupDefGrI");
  ui.editEntryDefaults = [] { return std::optional<QString>(); };
  Run("miSetupDefGrI");
  EXPECT_EQ(model.DefaultsText(), QStringLiteral("8..17"));
  EXPECT_EQ(statusChanges, 1);

  auto setup = s.dm->SystemManager()->GetSystemSetup();
  setup->SetRemoteHost(QStringLiteral("tugi.example"));
  setup->SetRemotePort(QStringLiteral("5500"));
  ui.opened.clear();
  month.log.clear();
  int groupingsChanged = 0;
  model.GroupingsChanged = [&] { ++groupingsChanged; };
  for (const char* item : {"miregTooliigid", "miregVahetus", "miregPuudumised", "miregTootajad", "miregSysUsers",
                           "miregRutiinid", "miregGroups", "miregAnalKood", "miregTyyppaevad", "miregFilter",
                           "mmiKaughooldus", "misExit", "misImport", "noSuchItem"})
    Run(item);
  // The groupings register rebuilds "Grupeeri" when it closes, and the month window reads its
  // grouping again; the persons register has the month's rows read again.
  EXPECT_EQ(groupingsChanged, 1);
  EXPECT_EQ(ui.opened,
            (QStringList{QStringLiteral("WorkKinds 1 2 2 0"), QStringLiteral("WorkKinds 128 2 2 0"),
                         QStringLiteral("WorkKinds 262 2 2 0"), QStringLiteral("Persons"),
                         QStringLiteral("Register 24"), QStringLiteral("Register 46"), QStringLiteral("Register 43"),
                         QStringLiteral("Categorised 21"), QStringLiteral("Categorised 11"),
                         QStringLiteral("Named miregFilter"), QStringLiteral("RemoteSupport tugi.example:5500"),
                         QStringLiteral("Close"), QStringLiteral("Wizard misImport - -")}));
  EXPECT_EQ(month.log, (QStringList{QStringLiteral("RefreshGrid"), QStringLiteral("BuildRoutineActions"),
                                    QStringLiteral("ReadGroupingAgain"), QStringLiteral("BuildTyyppaevMenu")}));
}

// A report manager that registers the reports of `fresh`, or asks the progress to cancel.
struct FakeReports : IVIXReportManager {
  vix::opf::IAnyBOList fresh;
  bool cancel = false;
  QStringList calls;
  vix::opf::IAnyBOList RegisterReportsFromFile(const QString& fileName, vix::opf::IProgressIndicator&) override {
    calls << QStringLiteral("register ") + QFileInfo(fileName).fileName();
    return fresh;
  }
  void ShowRoleReportsDlg(const vix::opf::IAnyBOList& reports) override {
    calls << QStringLiteral("roles %1").arg(reports ? reports->GetCount() : -1);
  }
  void RebuildReportsMenu() override { calls << QStringLiteral("rebuild"); }
};

// Without the report manager both report commands say what they wait on, before any file is
// asked for; with it, new reports may be given to roles and the menu is rebuilt.
TEST_F(MainWndCommands, ReportRegistrationThroughTheReportManager) {
  EXPECT_THROW_MSG(Run("mmiRegReport"), vix::Exception, "Aruannete haldur ei ole veel programmi lisatud.");
  EXPECT_THROW_MSG(Run("misRoleReps"), vix::Exception, "Aruannete haldur ei ole veel programmi lisatud.");
  EXPECT_TRUE(ui.opened.isEmpty());

  auto reports = std::make_shared<FakeReports>();
  ui.reports = reports;
  ui.chosenFile = Path("uued.vixrd");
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
    ui.cancelProgress = c.cancel;
    reports->calls.clear();
    ui.questions.answer = c.answer;
    ui.questions.confirms.clear();
    ui.questions.messages.clear();
    Run("mmiRegReport");
    EXPECT_EQ(reports->calls, c.calls) << c.fresh << c.cancel << c.answer;
    EXPECT_EQ(ui.questions.confirms, c.confirms);
    EXPECT_EQ(ui.questions.messages, c.messages);
  }
  EXPECT_EQ(ui.opened.value(0), QStringLiteral("ChooseOpenFile Vali aruande fail"));
  reports->calls.clear();
  Run("misRoleReps");
  EXPECT_EQ(reports->calls, (QStringList{QStringLiteral("roles -1"), QStringLiteral("rebuild")}));
}

}  // namespace
}  // namespace qor

namespace qor {
namespace {

// The wizards of "Tegevused" start with the shown month's days; the month window reloads
// only after OK, except after the wizards that save as they go (the one without dates and
// extra pay); extra pay starts on today within the shown month.
TEST_F(MainWndCommands, WizardsStartWithTheShownMonth) {
  model.SetCurMonth(2024, 3);
  const QString march =
      QStringLiteral(" %1 %2").arg(vix::lib::EncodeDate(2024, 3, 1)).arg(vix::lib::EncodeDate(2024, 3, 31));
  struct Case {
    const char* item;
    bool ok;
    bool reloads;
  };
  for (const Case& c :
       {Case{"mmiGrPlaan", false, false}, Case{"mmiDelGr", true, true}, Case{"mmiRestoreSS", true, true}}) {
    SCOPED_TRACE(c.item);
    ui.opened.clear();
    month.log.clear();
    ui.wizardResult = c.ok;
    Run(c.item);
    EXPECT_EQ(ui.opened, QStringList{QStringLiteral("Wizard ") + QLatin1String(c.item) + march});
    EXPECT_EQ(month.log, c.reloads ? QStringList({"RefreshGrid", "ReloadData"}) : QStringList());
  }
  ui.opened.clear();
  month.log.clear();
  ui.wizardResult = false;
  EXPECT_FALSE(model.LaunchMonthWizard(QStringLiteral("mmiAddTooWiz"), TMainWndModel::wkNoDates));
  EXPECT_EQ(month.log, QStringList({"RefreshGrid", "ReloadData"}));
  model.SetCurMonth(2024, 1);  // today is 20 January
  month.log.clear();
  model.LaunchMonthWizard(QStringLiteral("mmiWizLisatasu"), TMainWndModel::wkLisatasu);
  EXPECT_EQ(month.log, QStringList({"RefreshGrid", "ReloadData"}));
  model.SetCurMonth(2024, 2);
  model.LaunchMonthWizard(QStringLiteral("mmiWizLisatasu"), TMainWndModel::wkLisatasu);
  EXPECT_EQ(ui.opened,
            QStringList({"Wizard mmiAddTooWiz - -",
                         QStringLiteral("Wizard mmiWizLisatasu %1 %1").arg(vix::lib::EncodeDate(2024, 1, 20)),
                         QStringLiteral("Wizard mmiWizLisatasu %1 %1").arg(vix::lib::EncodeDate(2024, 2, 1))}));
}

}  // namespace
}  // namespace qor
