// The main window's UI over a real embedded database: each command's dialog with the main
// window as its parent (the lock date, the file dialog, the progress window, the script's
// questions), the context's services reached through it, and the "waits on" errors of the
// windows the context does not hold. What the commands do is the model's
// (tests/views/main/mainwndcommands_test.cpp).
#include "shell/main/mainwndui.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "lib/intdate.h"
#include "model/sysbo.h"
#include "opf/guid.h"
#include "shell/base/progressdlg.h"
#include "shell/main/dlglukuskuu.h"
#include "shell/main/editors.h"
#include "shell/main/fqormainwnd.h"
#include "shell/pickers/dlgshowbolist.h"
#include "shell/shellfixture.h"
#include "support/dmsession.h"
#include "support/testcore.h"

namespace qor {
namespace {

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db;
  return db;
}
using Session = test::SessionOn<Db>;

class MainWndUI : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    context.ChooseOpenFile = [this](QWidget* parent, const QString& title, const QString& filter,
                                    const QString& selected) {
      EXPECT_NE(parent, nullptr);
      dialogs << title;
      EXPECT_TRUE(filter.split(QStringLiteral(";;")).contains(selected)) << filter.toStdString();
      return chosen;
    };
  }
  QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }

  QTemporaryDir dir;
  QString chosen;       // what the open dialog answers
  QStringList dialogs;  // the open dialogs' titles
};

// A script runs whole after its "confirm:" is answered Yes through the window questions.
TEST_F(MainWndUI, SQLScriptAsksThroughTheWindowQuestions) {
  Session s;
  TFQORMainWnd w(userSession, s.conn);
  QFile script(Path("run.sql"));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write(
      "CREATE TABLE T_Cmd (ID INTEGER);\nCOMMIT;\nINSERT INTO T_Cmd VALUES (1);\n"
      "--cmd:confirm:Kas jätkan?\nINSERT INTO T_Cmd VALUES (2);\nCOMMIT;\n");
  script.close();
  chosen = Path("run.sql");
  questions->answer = true;
  w.MenuItem(QStringLiteral("misExecSQL"))->trigger();
  EXPECT_EQ(dialogs, QStringList{QStringLiteral("Vali SQL skript")});
  EXPECT_EQ(questions->confirms, QStringList{QStringLiteral("Kas jätkan?")});
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT SUM(ID) FROM T_Cmd")), 3);
}

// The lock dialog shows the stored date; OK sets the chosen one and the lock mark follows;
// Cancel changes nothing.
TEST_F(MainWndUI, LockDateThroughTheLockDialog) {
  const vix::TIntDate day = vix::lib::EncodeDate(2024, 2, 10);
  {
    Session s;
    TFQORMainWnd w(userSession, s.conn);
    w.show();
    ASSERT_TRUE(SpinUntil([&] { return w.IsInitialized(); }));
    w.Model()->SetCurMonth(2024, 1);
    month->log.clear();
    questions->answer = true;  // an earlier date than the stored one is confirmed
    OnModal<TFDlgLukusKuuWnd>({[&](TFDlgLukusKuuWnd& dlg) {
      EXPECT_EQ(dlg.parentWidget(), &w);
      dlg.SetDate(day);
      QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    }});
    w.RunMenuItem(QStringLiteral("misLukusKuu"));
    EXPECT_EQ(month->log, QStringList{QStringLiteral("SetMonth 2024-1")});
    EXPECT_EQ(w.LockPanel->toolTip(), QStringLiteral("Kuu on lukus"));
    month->log.clear();
    OnModal<TFDlgLukusKuuWnd>({[&](TFDlgLukusKuuWnd& dlg) {
      EXPECT_EQ(dlg.GetDate(), day);
      dlg.SetDate(vix::lib::EncodeDate(2024, 5, 1));
      dlg.reject();
    }});
    w.RunMenuItem(QStringLiteral("misLukusKuu"));
    EXPECT_TRUE(month->log.isEmpty());
    EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
  }
  Session s;
  EXPECT_EQ(s.dm->SystemManager()->GetSystemSetup()->GetLockDate(), day);
}

// Each window of the context gets the main window as its parent; without it, the command
// says what it waits on.
TEST_F(MainWndUI, ContextServicesAndWhatTheyWaitOn) {
  Session s;
  TFQORMainWnd w(userSession, s.conn);
  struct Waiting {
    const char* item;
    const char* error;
  };
  const Waiting waiting[] = {
      {"misSeaded", "Programmi seadete dialoog ei ole veel programmi lisatud."},
      {"mmiRegReport", "Aruannete haldur ei ole veel programmi lisatud."},
      {"misRoleReps", "Aruannete haldur ei ole veel programmi lisatud."},
      {"miSetupDefGrI", "Graafiku sisestamise seadete aken ei ole veel programmi lisatud."},
      {"miregTooliigid", "Tööliikide register ei ole veel programmi lisatud."},
      {"miregTootajad", "Töötajate register ei ole veel programmi lisatud."},
      {"miregFilter", "Filtrite register ei ole veel programmi lisatud."},
      {"miregNimekirjad", "Nimekirjade register ei ole veel programmi lisatud."},
      {"miregGrSum", "Graafiku summade register ei ole veel programmi lisatud."},
      {"miregTyyppaevad", "Registriaknad ei ole veel programmi lisatud."},
  };
  for (const Waiting& c : waiting) {
    questions->errors.clear();
    w.RunMenuItem(QLatin1String(c.item));
    EXPECT_EQ(questions->errors, QStringList{QString::fromUtf8(c.error)}) << c.item;
  }
  QStringList opened;
  auto parentIs = [&](QWidget* parent) { EXPECT_EQ(parent, &w); };
  userSession.ShowOptionsDialog = [&](QWidget* p) {
    parentIs(p);
    opened << QStringLiteral("options");
    return true;
  };
  context.EditEntryDefaults = [&](QWidget* p) {
    parentIs(p);
    return std::optional<QString>(QStringLiteral("8..17"));
  };
  context.ShowWorkKindRegister = [&](QWidget* p, const TWorkKindRegisterArgs& args) {
    parentIs(p);
    opened << QStringLiteral("kinds %1").arg(args.KindMask);
  };
  context.ShowPersonsRegister = [&](QWidget* p) {
    parentIs(p);
    opened << QStringLiteral("persons");
  };
  context.ShowNamedRegister = [&](QWidget* p, const QString& name) {
    parentIs(p);
    opened << name;
  };
  context.ProgramFolder = [&] { return dir.path(); };
  QFile manual(Path("QORman.pdf"));
  ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
  manual.close();
  context.OpenDocument = [&](const QString& path) {
    opened << QFileInfo(path).fileName();
    return true;
  };
  for (const char* item : {"misSeaded", "miSetupDefGrI", "miregPuudumised", "miregTootajad", "miregGrSum", "mmiMan"})
    w.RunMenuItem(QLatin1String(item));
  EXPECT_EQ(opened, (QStringList{QStringLiteral("options"), QStringLiteral("kinds 262"), QStringLiteral("persons"),
                                 QStringLiteral("miregGrSum"), QStringLiteral("QORman.pdf")}));
  EXPECT_EQ(w.DefaultsPanel->text(), QStringLiteral("8..17"));
  // The options' OK, then the persons register closed: the month's rows read again.
  EXPECT_EQ(
      month->log.mid(month->log.size() - 3),
      (QStringList{QStringLiteral("ApplyUserOptions"), QStringLiteral("RefreshGrid"), QStringLiteral("RefreshGrid")}));
}

// A report manager whose registration the progress window's Cancel stops.
struct CancelledReports : IVIXReportManager {
  QStringList calls;
  vix::opf::IAnyBOList RegisterReportsFromFile(const QString& fileName,
                                               vix::opf::IProgressIndicator& progress) override {
    calls << QStringLiteral("register ") + QFileInfo(fileName).fileName();
    // "Katkesta" pressed while the registration runs.
    dynamic_cast<TProgressIndicatorDlg&>(progress).Window()->BtnClose->click();
    return nullptr;
  }
  void ShowRoleReportsDlg(const vix::opf::IAnyBOList&) override { calls << QStringLiteral("roles"); }
  void RebuildReportsMenu() override { calls << QStringLiteral("rebuild"); }
};

TEST_F(MainWndUI, ReportRegistrationRunsBehindTheProgressWindow) {
  Session s;
  TFQORMainWnd w(userSession, s.conn);
  auto reports = std::make_shared<CancelledReports>();
  userSession.ReportManager = reports;
  chosen = Path("uued.vixrd");
  w.RunMenuItem(QStringLiteral("mmiRegReport"));
  EXPECT_EQ(dialogs, QStringList{QStringLiteral("Vali aruande fail")});
  EXPECT_EQ(reports->calls, QStringList{QStringLiteral("register uued.vixrd")});
  EXPECT_EQ(questions->messages, QStringList{QStringLiteral("Aruannete registreerimine katkestati.")});
}

// For review, not asserted: with QOR_SCREENSHOT set the version box is grabbed to that PNG.
TEST_F(MainWndUI, Screenshot) {
  const QString path = qEnvironmentVariable("QOR_SCREENSHOT");
  if (path.isEmpty()) GTEST_SKIP() << "QOR_SCREENSHOT not set";
  context.Questions = nullptr;  // the real message box
  Session s;
  TFQORMainWnd w(userSession, s.conn);
  WhenOpen<QMessageBox>([&](QMessageBox& box) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_TRUE(box.grab().save(path));
    box.accept();
  });
  w.RunMenuItem(QStringLiteral("misVersioon"));
  // The file menu with the commands, beside it.
  w.show();
  ASSERT_TRUE(SpinUntil([&] { return w.IsInitialized(); }));
  QMenu* file = w.Menu(QStringLiteral("mmiFail"));
  file->popup(w.mapToGlobal(QPoint(0, 20)));
  EXPECT_TRUE(QTest::qWaitForWindowExposed(file));
  EXPECT_TRUE(file->grab().save(QString(path).replace(QStringLiteral(".png"), QStringLiteral("-menu.png"))));
  file->hide();
}

}  // namespace
}  // namespace qor

namespace qor {
namespace {

// The program's edit dialogs put the named registers into the context: "Filtrid",
// "Nimekirjad" and "Graafiku summad" open their registers over the main window.
TEST_F(MainWndUI, NamedRegistersOpenTheirWindows) {
  Session s;
  InstallEditDialogs(context);
  RegisterProgramEditors(qor::test::TestEditors());
  TFQORMainWnd w(userSession, s.conn);
  userSession.DataManager = s.dm;
  const struct {
    const char* item;
    const char* title;
  } registers[] = {{"miregFilter", "Filtrid"}, {"miregNimekirjad", "Nimekirjad"}, {"miregGrSum", "Graafiku summad"}};
  for (const auto& r : registers) {
    QString title;
    OnModal<TFDlgShowBOListWnd>({[&](TFDlgShowBOListWnd& d) {
      title = d.windowTitle();
      EXPECT_EQ(d.parentWidget(), &w);
      d.reject();
    }});
    w.RunMenuItem(QLatin1String(r.item));
    EXPECT_EQ(title, QString::fromUtf8(r.title));
  }
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'|').toStdString();
}

}  // namespace
}  // namespace qor
