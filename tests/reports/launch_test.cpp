// The reports menu and the launch over a real database: the menu by the role's reports, the
// launch's errors, its parameter window, query and empty-result policy, the parameters'
// defaults, the rows handed to the engine, output files, viewers and cancelling. A fake
// engine stands for the PDF engine and records what it gets, but where the PDF engine's own
// runs are checked; the script engine runs as it is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fixture.h"
#include "model/sysbo.h"
#include "opf/boclass.h"
#include "opf/dm.h"
#include "opf/guid.h"
#include "opf/persistentbo.h"
#include "opf/progress.h"
#include "pagepicture.h"
#include "pdf/pdf.h"
#include "pdf/pdfcheck.h"
#include "rep/dwsquery.h"
#include "rep/dwsreport.h"
#include "rep/param.h"
#include "rep/paramwindow.h"
#include "rep/querydata.h"
#include "rep/script/host.h"
#include "reports/builtinreports.h"
#include "reports/reportnames.h"
#include "support/expect_throw.h"
#include "views/reports/dwsqorquery.h"
#include "views/reports/reportlaunch.h"

namespace vix::rep {
// Lives in the namespace of the entry type because GoogleTest finds PrintTo by argument-dependent
// lookup; elsewhere a failed menu comparison would print raw bytes.
void PrintTo(const TReportsMenuEntry& e, std::ostream* os) {
  *os << e.Caption.toStdString() << "#" << e.ReportID;
  // The vector printer calls this function again for the sub-entries, so a category comes out
  // nested: MenuX#0{ A#952, B#951 }. A report without sub-entries prints just its caption and id,
  // such as C#953.
  if (!e.Items.empty()) *os << testing::PrintToString(e.Items);
}
}  // namespace vix::rep

namespace qor::test {
namespace {

using namespace vix::rep;
using vix::opf::IAnyBOList;
using vix::opf::IdOf;

// What the fake engine was given.
struct EngineRun {
  // The three flags tell which parts of the query data were non-null when the engine started. An
  // empty result still sets `rows`, so "no rows" and "no query" can be told apart.
  bool window = false;
  bool filter = false;
  bool rows = false;
  // Ids in the order the rows arrived, which lets a test check the sorting as well as the
  // selection.
  QList<vix::TBOID> rowIDs;
  // The filter's sort terms as class id, dot and property, with " desc" after a descending one:
  // "1.Perenimi" is that property of class 1.
  QStringList order;
};

// Writes a "pdf" output, remembers it and opens it with the user's "PDFView", unless the
// run is cancelled (`cancel` cancels it as a user would).
class FakeEngine final : public TBaseReportEngine {
 public:
  // `runs` is kept by reference and belongs to the manager, so the records remain when the engine
  // is gone. `cancel` is copied here, so a test has to set it before the launch creates the
  // engine.
  FakeEngine(TVIXReportManager* m, std::shared_ptr<vix::opf::IOPF> dm, std::vector<EngineRun>& runs, bool cancel)
      : TBaseReportEngine(m, std::move(dm)), runs_(runs), cancel_(cancel) {}
  // Records the input first, then goes through the output steps in the order name, cancel check,
  // file, viewer. A cancelled run is therefore recorded too but leaves no file and opens nothing.
  void Run(std::shared_ptr<TBOReport> report, TQueryData& data) override {
    Report = std::move(report);
    // The rows and the order start empty and are filled below only when the query data has them; a
    // report without a query has neither.
    EngineRun run{data.ParamWindow != nullptr, data.Filter != nullptr, data.Rows != nullptr, {}, {}};
    if (data.Rows)
      for (int i = 0; i < data.Rows->GetCount(); ++i) run.rowIDs << IdOf(data.Rows->GetItem(i));
    if (data.Filter)
      for (int i = 0; i < data.Filter->GetOrderByCount(); ++i) {
        // The class GUID is turned back into the small class id so that the expected values in the
        // tests stay readable.
        const auto& o = data.Filter->GetOrderBy(i);
        run.order << QString::number(vix::opf::BOClassIDOfGUID(o.ClassGUID)) + QLatin1Char('.') + o.PropName +
                         (o.Descending ? QStringLiteral(" desc") : QString());
      }
    // Has to come before the file is written: the size of the list after this line is the number
    // of the run, and that number becomes the file's content.
    runs_.push_back(run);
    const QString name = OutputFileName(QStringLiteral("pdf"));
    // Sets the flag on the shared progress indicator, so the launch sees the same cancelled state
    // after this method returns.
    if (cancel_) data.Progress->SetCancelled(true);
    if (data.Progress->IsCancelled()) return;
    QFile f(name);
    // The content is the count of runs so far, so the fourth run of a test writes "4". That shows
    // whether a file of a fixed name was overwritten or left from an earlier run.
    if (f.open(QIODevice::WriteOnly)) f.write(QByteArray::number(runs_.size()));
    // Closed before the viewer step so that the content is flushed to disk by the time the file is
    // handed on.
    f.close();
    // Registers the file for removal with the manager. The output test checks the result:
    // generated names disappear with the manager, a name fixed by the environment stays.
    AddTempFile(name);
    // Looked up anew in each run, so a test can change the viewer between two runs of the same
    // manager. OpenReportFile below then decides between this program and the desktop.
    ViewerPath = Output("Run").ViewerPath(QStringLiteral("PDFView"));
    OpenReportFile(name);
  }

 private:
  std::vector<EngineRun>& runs_;
  bool cancel_;
};

// The program's manager with the fake engine for rePDF.
class TestManager final : public TVIXNOXReportManager {
 public:
  using TVIXNOXReportManager::TVIXNOXReportManager;
  // Replaces just the PDF engine, and just while `fake` is set; the script engine and the errors
  // for unknown engines come from the real manager.
  std::unique_ptr<TBaseReportEngine> CreateEngine(TReportEngine kind) override {
    if (kind == rePDF && fake) return std::make_unique<FakeEngine>(this, SharedDataManager(), runs, cancel);
    return TVIXNOXReportManager::CreateEngine(kind);
  }
  // Cleared by tests that need real PDF output. It is read when an engine is created, so it must
  // change before the run it is meant for.
  bool fake = true;
  // Makes the fake engine cancel its own run, as if the user had pressed Cancel after the output
  // name was chosen.
  bool cancel = false;
  // Engines write here through a reference, so the manager must outlive them. Tests clear it
  // between cases when they count runs.
  std::vector<EngineRun> runs;
};

// A parameter window answering with plain values.
struct FakeWindow final : IReportLaunchWindow {
  // The same object is filled by FakeUI::fill and handed out by Params, so what a test sets there
  // is what the launch reads back.
  TReportParamValues values;
  // False stands for a user who closes the window with Cancel.
  bool ok = true;
  bool Execute() override { return ok; }
  IReportParamWindow& Params() override { return values; }
};

// The launch's windows: answers from a list, the generic and the PDF parameter window, the progress window as a log
// that keeps the work's errors.
struct FakeUI final : IReportLaunchUI {
  // Inside the initialiser the argument hides the member of the same name, so the member is built
  // from the argument and not from itself.
  explicit FakeUI(std::initializer_list<bool> answers = {}) : answers(answers) {}
  vix::opf::IUserQuestions& Questions() override { return answers; }
  // Logs the requested class name before looking at it, so a refused name is seen in `windows` as
  // well. Two names, compared without regard to case, get a window; for others the null result
  // makes the launch report an unknown dialog class.
  std::unique_ptr<IReportLaunchWindow> MakeParamWindow(const QString& name,
                                                       const std::shared_ptr<TBOReport>& report) override {
    windows << name;
    if (name.compare(QStringLiteral("FDlgRepParamsGeneric.TFDlgRepParamsGenericWnd"), Qt::CaseInsensitive) != 0 &&
        name.compare(QStringLiteral("FBaseDlgRepPDF.TFBaseDlgRepPDFWnd"), Qt::CaseInsensitive) != 0)
      return nullptr;
    // One plain window serves both accepted classes, since the launch reads its values through the
    // same interface.
    auto window = std::make_unique<FakeWindow>();
    window->ok = ok;
    // Runs before Execute and gets the report itself. A test can thus read the parameter defaults
    // the launch has prepared, or set parameter values as the user would in the window.
    if (fill) fill(window->values, *report);
    return window;
  }
  // Runs the work at once in the calling thread, so the results are there when the launch returns.
  // Errors of type vix::Exception end in `errors`; those thrown before the work starts pass it by
  // and leave Run as exceptions, which is why some tests look at `errors` and others expect a
  // throw.
  void RunWithProgress(const std::function<void(vix::opf::IProgressIndicator&)>& work) override {
    try {
      work(progress);
    } catch (const vix::Exception& e) {
      errors << e.message();
    }
  }

  // Answers the questions in the given order and keeps their texts in `asked`. Messages to the
  // user come here too, even when there is nothing to answer.
  Answers answers;
  // `windows` holds the class names asked for, refused ones included; `errors` holds the messages
  // caught while the work was running.
  QStringList windows, errors;
  // Copied into each window made, so it applies to later launches until a test changes it.
  bool ok = true;
  // May be empty, in which case the window keeps its initial values and answers `ok`.
  std::function<void(TReportParamValues&, TBOReport&)> fill;
  // Shared by the launches of a test, so its lines pile up; a test with several runs has to
  // remember where the next run begins.
  vix::opf::TLogProgress progress;
};

// Keeps the last menu and counts the calls, so a test can tell a rebuild that gave the same menu
// from no rebuild at all.
struct MenuView final : IReportsMenuView {
  void ShowReportsMenu(const TReportsMenu& m) override {
    menu = m;
    ++shown;
  }
  TReportsMenu menu;
  int shown = 0;
};

// Registers the report `id` named `name` of `category` with the rest of its definition.
void Register(Session& s, int id, const QString& name, const QString& category, const QByteArray& rest,
              const vix::test::ArchiveMembers& items = {}) {
  // Copied because the definition is added to the caller's files; an archive without other files
  // holds r.ini alone.
  vix::test::ArchiveMembers members = items;
  // `rest` follows straight after the [report] keys, so it has to start with further keys of that
  // section, such as engine=, before it opens [query]. The category line is left out when empty,
  // which makes a report without category. The escape \xBF ends at the bracket, which is no
  // hexadecimal digit.
  members.push_back({"r.ini", "\xEF\xBB\xBF[report]\nid=" + QByteArray::number(id) + "\nname=" + name.toUtf8() +
                                  (category.isEmpty() ? QByteArray() : "\ncategory=" + category.toUtf8()) + "\n" +
                                  rest});
  Manager(s)->RegisterReportsFromArchive(vix::lib::TArchiveFormat::SevenZip, SevenZip(members), "r.7z", nullptr,
                                         TPostScriptRun::Unasked);
}

// Persons Tamm (700) and Aavik (701); Tamm's contract 800 has the annexes 900 (January and
// February 2024) and 901 (from March), Aavik's contract 801 the annex 902.
void SeedPeople() {
  // The rows are plain inserts and several tests call this function over one database, so the
  // static makes them run once per process; a second pass would insert the same ids again.
  static const bool seeded = [] {
    // Persons come first, then contracts, then annexes, because each row refers to one above it.
    // Dates are day numbers: 45292 is 1 January 2024, 45351 is 29 February and 45352 is 1 March.
    // An annex without Kuni has no end.
    for (const char* sql : {"INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (700, 'Ants', 'Tamm')",
                            "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (701, 'Mari', 'Aavik')",
                            "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (800, 700, 45292)",
                            "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (801, 701, 45292)",
                            "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni) VALUES (900, 800, 45292, 45351)",
                            "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (901, 800, 45352)",
                            "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (902, 801, 45292)"})
      Db().execute(QString::fromLatin1(sql));
    return true;
  }();
  (void)seeded;
}

// Needs no window: a custom query, no date filter and no parameters. The text ends inside [query],
// so a test can append more keys of that section, as the one with pwc= does.
const QByteArray kNoWindow = "engine=rePDF\n[query]\nkind=Custom\ndateFilter=None.Date\n";
// A query of persons, which does open the parameter window. It also ends inside [query], where the
// tests append OnNoRecords.
const QByteArray kPersons = "engine=rePDF\n[query]\nBO=VIX_BO_Isik\ndateFilter=None.Date\n";

// Runs launches with the clock, environment, temporary folder and process start replaced, so
// nothing depends on the machine and no viewer really starts. Tests register a report, set
// `ui.fill` if it has a window, call Run, and then read the manager's runs, `ui`, `started` and
// `desktop`.
class Launch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Generated file names come from this moment. Counted as seconds from 1 January 1970 it is
    // 1462714108, in hexadecimal 572F3EFC, the name the output tests expect.
    services.Now = [] { return QDateTime(QDate(2016, 5, 8), QTime(13, 28, 28)); };
    // A variable not in `env` reads as an empty string, which stands for one that is not set.
    services.Environment = [this](const QString& name) { return env.value(name); };
    services.TempFolder = [this] { return dir.path(); };
    // Only notes the command line, arguments joined by a bar, and reports success.
    services.StartProcess = [this](const QString& program, const QStringList& args) {
      started << program + QLatin1Char(' ') + args.join(u'|');
      return true;
    };
    services.OpenWithDesktop = [this](const QString& file) {
      desktop << file;
      return true;
    };
    // A key not in `viewers` gives an empty path, so by default the output goes to the desktop's
    // own program.
    services.Viewer = [this](const QString& key) { return viewers.value(key); };
  }
  // Makes a new launch object for each run, so whatever carries over between two runs sits in the
  // manager, the UI or the services.
  void Run(int id) {
    TReportLaunch launch(*manager, ui, services);
    launch.H_LaunchReport(id);
  }
  // A filter of persons named `perenimi` (empty: every person).
  vix::opf::IFilterPtr Persons(const QString& perenimi = {}) {
    // Without a name the filter keeps an empty root, to which tests add their own conditions;
    // those are joined with AND.
    auto filter = s.dm->CreateFilterFor(vix::opf::BOClassGUID(1));
    if (!perenimi.isEmpty())
      filter->GetRoot()->AddTermAND(vix::opf::BOClassGUID(1), QStringLiteral("Perenimi"), vix::opf::ftoEq,
                                    vix::opf::TVariant(perenimi));
    return filter;
  }

  // Declared before the manager and so destroyed after it: the manager can still delete its output
  // files while the folder exists.
  QTemporaryDir dir;
  Session s;
  // Held by pointer so that a test can end it early with reset() and check which files went with
  // it. Run must not be called after that.
  std::unique_ptr<TestManager> manager = std::make_unique<TestManager>(s.dm);
  FakeUI ui;
  TReportOutputServices services;
  // Read at the time of each call, so a test may change them between two runs.
  QHash<QString, QString> env, viewers;
  // `started` has the command lines for a named viewer, `desktop` the files given to the desktop.
  // One run adds to one of them at most.
  QStringList started, desktop;
};

// Four reports are registered once, then the rights of role 1 are changed case by case and the
// menu is built anew. The expected trees show the order: captions sort the entries within a
// category (A 952 before B 951), and categories come before reports without one.
TEST_F(Launch, TheMenuFollowsTheRolesReports) {
  Register(s, 951, QStringLiteral("B"), QStringLiteral("MenuX"), kNoWindow);
  Register(s, 952, QStringLiteral("A"), QStringLiteral("MenuX"), kNoWindow);
  Register(s, 953, QStringLiteral("C"), QString(), kNoWindow);
  Register(s, 954, QStringLiteral("D"), QStringLiteral("MenuY"), kNoWindow);
  using E = TReportsMenuEntry;
  // Two categories never meet in these cases; the third shows that a category stays a submenu when
  // a report stands beside it, even if it holds one entry. With no rights at all the menu is
  // hidden and empty.
  const struct {
    std::vector<int> allowed;
    bool visible;
    std::vector<E> items;
  } cases[] = {
      {{951, 952, 953}, true, {E{"MenuX", 0, {E{"A", 952, {}}, E{"B", 951, {}}}}, E{"C", 953, {}}}},
      {{951, 952}, true, {E{"A", 952, {}}, E{"B", 951, {}}}},  // a lone category collapses
      {{953, 954}, true, {E{"MenuY", 0, {E{"D", 954, {}}}}, E{"C", 953, {}}}},
      {{953}, true, {E{"C", 953, {}}}},
      {{}, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.allowed));
    // The rights stay in the database, so those of the previous case have to go first or the cases
    // would add up.
    Db().execute(QStringLiteral("DELETE FROM SYS_REP_Roles WHERE Roll = 1"));
    for (int id : c.allowed)
      Db().execute(QStringLiteral("INSERT INTO SYS_REP_Roles (Report, Roll) VALUES (%1, 1)").arg(id));
    // A new session and manager read the rights just written; the fixture's own were created
    // before the change.
    Session fresh;
    Manager m(fresh);
    MenuView view;
    m->BuildReportsMenu(&view);
    EXPECT_EQ(view.shown, 1);
    EXPECT_EQ(view.menu.Visible, c.visible);
    EXPECT_EQ(view.menu.Items, c.items);
    // Shows the menu to the view given to BuildReportsMenu, which the manager has remembered.
    m->RebuildReportsMenu();
    EXPECT_EQ(view.shown, 2);
  }
  // Leaves role 1 without report rights for the tests that follow on the same database.
  Db().execute(QStringLiteral("DELETE FROM SYS_REP_Roles WHERE Roll = 1"));
}

// Goes through the failures met before an engine can run. An unknown id is told to the user as a
// message, while a faulty definition throws out of Run, so the two are checked differently.
TEST_F(Launch, ErrorsBeforeTheWindow) {
  MenuView view;
  manager->BuildReportsMenu(&view);
  Run(77);
  EXPECT_EQ(ui.answers.asked, QStringList({QStringLiteral("Aruannet ID-ga \"77\" ei leitud.")}));
  // The second showing comes from the failed launch: an id that is not found makes it rebuild the
  // menu, so that a stale entry can disappear.
  EXPECT_EQ(view.shown, 2);

  Register(s, 960, QStringLiteral("Tundmatu"), QString(), "engine=reUnknown\n[query]\nkind=Custom\n");
  // The added pwc= key names a window class FakeUI refuses, which makes this report need a window
  // though its query does not.
  Register(s, 961, QStringLiteral("Aken"), QString(), kNoWindow + "pwc=Foo.TBar\n");
  // Not a custom query, so the class of its result counts, and this class is none of the three
  // allowed.
  Register(s, 962, QStringLiteral("Kalender"), QString(), "engine=rePDF\n[query]\nBO=VIX_BO_Kalender\n");
  Register(s, 963, QStringLiteral("PDF"), QString(), kNoWindow);
  EXPECT_THROW_MSG(Run(960), vix::Exception, "Unsupported report engine: reUnknown");
  EXPECT_THROW_MSG(Run(961), vix::Exception, "Ei leidnud parameetrite dialoogi andmetyypi: Foo.TBar");
  EXPECT_THROW_MSG(Run(962), vix::Exception,
                   "Aruande päringu tulemuse klass peab olema isik, tööleping või lepingu lisa: VIX_BO_Kalender");
  // Report 961 alone got as far as asking for a window, so the list has one name and 962 has added
  // none.
  EXPECT_EQ(ui.windows, QStringList({QStringLiteral("Foo.TBar")}));  // the class error comes first
  EXPECT_TRUE(manager->runs.empty());
}

// The PDF engine over the program's own "PDF test" definition, and definitions whose id has
// no class.
TEST_F(Launch, PDFReportsByTheirId) {
  // Must precede Run, since the manager looks at it when it creates the engine. From here on
  // `manager->runs` stays empty and the output file is what gets checked.
  manager->fake = false;
  RegisterBuiltInReports(*manager, nullptr);
  Run(1);
  // Stops the test here, because the checks below use the first opened file.
  ASSERT_TRUE(ui.errors.isEmpty()) << ui.errors.join(u'\n').toStdString();
  ASSERT_EQ(desktop.size(), 1);
  EXPECT_TRUE(desktop[0].endsWith(QStringLiteral(".pdf")));
  EXPECT_EQ(ui.progress.Lines(), QStringList({QStringLiteral("PDF test"), QStringLiteral("Aruande avamine...")}));
  QFile file(desktop[0]);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray pdf = file.readAll();
  EXPECT_EQ(vix::pdf::test::CheckStructure(pdf), QString());
  QByteArray content;
  // Tries the object numbers in turn until a stream has a rectangle operator, so the test does not
  // depend on which number the page content gets.
  for (int n = 1; n < 50 && content.isEmpty(); ++n) {
    const QByteArray data = vix::pdf::test::StreamData(pdf, n);
    if (data.contains(" re\r\n")) content = data;
  }
  // A4 portrait: the rectangle 10 mm (28 points) in, the circle of 595 div 4 around the
  // centre, the centre lines, the text at (20 mm, 842 - 30 mm) and nothing else shown.
  EXPECT_TRUE(content.contains("28 28 539 786 re\r\n"));
  // The circle is drawn first and starts at its top. The centre is 595 div 2 = 297 and 842 div 2 =
  // 421, the radius 595 div 4 = 148, and 421 + 148 = 569.
  EXPECT_TRUE(content.startsWith("297 569 m ")) << content.left(80).toStdString();
  // The end points of the four curves, clockwise from the top: right 297 + 148 = 445, bottom 421 -
  // 148 = 273, left 297 - 148 = 149, and back to the top.
  for (const char* point : {" 445 421 c", " 297 273 c", " 149 421 c", " 297 569 c"})
    EXPECT_TRUE(content.contains(point)) << point;
  EXPECT_TRUE(content.contains("0 421 m 595 421 l\r\n"));
  EXPECT_TRUE(content.contains("297 0 m 297 842 l\r\n"));
  // 20 mm is 56.7 points, rounded to 57; 30 mm is 85.04, and 842 - 85.04 rounds to 757. The text
  // itself follows as hexadecimal glyph codes, so its wording is checked further down by
  // pdftotext.
  EXPECT_TRUE(content.contains("BT\r\n1 0 0 1 57 757 Tm\r\n/F1_1 10 Tf <"));
  EXPECT_EQ(content.count("Tj"), 1);
  // An embedded subset has a tag and a plus sign before the font's name, so the plus shows that a
  // subset was embedded and not the whole font.
  EXPECT_TRUE(pdf.contains("+LiberationSans")) << "the Arial subset";
  const vix::opf::IBaseBO user = s.dm->GetCurrentUser();
  ASSERT_NE(user, nullptr);
  // Read through the class's property description, so the test needs no knowledge of the user's
  // own type.
  const QString userName = user->GetBOClass().FindProperty(QStringLiteral("UserName"))->Get(*user).ToString();
  ASSERT_FALSE(userName.isEmpty());
  for (const QByteArray& entry :
       {QByteArray("/Producer(Plenno)"), "/Author(" + userName.toLatin1() + ")", QByteArray("/Title(PDF test)"),
        "/Keywords(" + vix::pdf::PDFUnicodeString(QStringLiteral("PDF test")) + ")"})
    EXPECT_TRUE(pdf.contains(entry)) << entry.toStdString();
  QByteArray out;
  // The outside tools are optional: without them these checks are left out and the test still
  // passes on the checks above.
  if (vix::pdf::test::HaveTool(QStringLiteral("pdftotext"))) {
    ASSERT_EQ(vix::pdf::test::RunTool(QStringLiteral("pdftotext"), {desktop[0], QStringLiteral("-")}, &out), 0);
    // Reading the text back proves the mapping from glyphs to characters, the ü included, which
    // the raw page content cannot show.
    EXPECT_EQ(QString::fromUtf8(out).trimmed(), QStringLiteral("PDF test lehekülg"));
  }
  if (vix::pdf::test::HaveTool(QStringLiteral("qpdf"))) {
    EXPECT_EQ(vix::pdf::test::RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), desktop[0]}, &out), 0)
        << out.toStdString();
  }

  // An id without a class (every built-in id has one now): the message inside the progress
  // window, nothing written or opened.
  const QStringList before = QDir(dir.path()).entryList(QDir::Files);
  Register(s, 99, QStringLiteral("Tundmatu id"), QString(), kNoWindow);
  Run(99);
  // The message is in `errors` and not thrown, because the id is looked up by the engine once the
  // work under the progress window has begun.
  EXPECT_EQ(ui.errors, QStringList({QStringLiteral("Tundmatu PDF aruande id: 99")}));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before);
  // Still the one file of the first run.
  EXPECT_EQ(desktop.size(), 1);
}

// The query is custom and asks for nothing, so the engine gets neither window nor filter nor rows,
// and MakeParamWindow is not called.
TEST_F(Launch, WithoutAWindowTheEngineRunsAtOnce) {
  Register(s, 965, QStringLiteral("Kohe"), QString(), kNoWindow);
  Run(965);
  ASSERT_EQ(manager->runs.size(), 1u);
  EXPECT_FALSE(manager->runs[0].window);
  EXPECT_FALSE(manager->runs[0].filter);
  EXPECT_FALSE(manager->runs[0].rows);
  EXPECT_TRUE(ui.windows.isEmpty());
  // The launch's first progress line is the report's name. value(0) gives an empty string if there
  // is no line, so the check fails cleanly where an index would stop the program.
  EXPECT_EQ(ui.progress.Lines().value(0), QStringLiteral("Kohe"));
  EXPECT_TRUE(ui.errors.isEmpty());
}

// Every report here gets a filter that matches no person. OnNoRecords then decides: Confirm asks,
// Abort tells and stops, Continue runs. A custom query runs even with Abort.
TEST_F(Launch, EmptyResults) {
  Register(s, 970, QStringLiteral("Kinnita"), QString(), kPersons + "OnNoRecords=Confirm\n");
  Register(s, 971, QStringLiteral("Katkesta"), QString(), kPersons + "OnNoRecords=Abort\n");
  Register(s, 972, QStringLiteral("Jatka"), QString(), kPersons + "OnNoRecords=Continue\n");
  Register(s, 973, QStringLiteral("Oma"), QString(),
           "engine=rePDF\n[query]\nBO=VIX_BO_Isik\nkind=Custom\ndateFilter=Optional.Month\nOnNoRecords=Abort\n");
  // Set once for the whole test, as the same empty result serves all the cases.
  ui.fill = [this](TReportParamValues& v, TBOReport&) { v.Query = Persons(QStringLiteral("Puudub")); };
  const QString kQuestion =
      QStringLiteral("Päringule vastavaid kirjeid ei ole. Kas soovid sellest hoolimata aruande käivitada?");
  // The question's answer decides for 970: false leaves no run, true gives one. The message of 971
  // needs no answer, so its list is empty. 973 has Abort but kind=Custom, and runs without a word.
  const struct {
    int id;
    std::initializer_list<bool> answers;
    QStringList asked;
    bool runs;
  } cases[] = {
      {970, {false}, {kQuestion}, false},
      {970, {true}, {kQuestion}, true},
      {971, {}, {QStringLiteral("Aruannet ei käivitata kuna päringule vastavad kirjed puuduvad.")}, false},
      {972, {}, {}, true},
      {973, {}, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    manager->runs.clear();
    // A new object also empties `asked`, so each case sees just its own questions.
    ui.answers = Answers(c.answers);
    Run(c.id);
    EXPECT_EQ(ui.answers.asked, c.asked);
    ASSERT_EQ(manager->runs.size(), c.runs ? 1u : 0u);
    if (c.runs) {
      EXPECT_TRUE(manager->runs[0].window);
      // The list of rows is there but has no items; an engine must cope with that after Confirm or
      // Continue.
      EXPECT_TRUE(manager->runs[0].rows);
      EXPECT_TRUE(manager->runs[0].rowIDs.isEmpty());
    }
  }
  // Cancel in the window stops silently.
  manager->runs.clear();
  // Uses 972 because its Continue policy would let the engine run, so a missing run can only come
  // from the cancelled window.
  ui.ok = false;
  Run(972);
  EXPECT_TRUE(manager->runs.empty());
}

// The filter is on persons while the report's rows are annexes, so the launch has to carry the
// persons' conditions and order over to the annexes and add the period.
TEST_F(Launch, RowsOfTheReportsClassInThePeriodAndTheFiltersOrder) {
  SeedPeople();
  // In order= the text before @ is the caption of the choice and the rest is the sort itself, the
  // same string the window gives back as v.Order below.
  Register(s, 975, QStringLiteral("Lisad"), QString(),
           "engine=rePDF\n[query]\nBO=VIX_BO_LepinguLisa\ndateFilter=Required.Month\n"
           "order=Nimi@VIX_BO_Isik.Perenimi,Eesnimi\n");
  ui.fill = [this](TReportParamValues& v, TBOReport&) {
    v.Query = Persons();
    // Ids over 699 and under 702 leave the two seeded persons, so rows of other tests in the
    // shared database cannot get in.
    v.Query->GetRoot()->AddTermAND(vix::opf::BOClassGUID(1), QStringLiteral("ID"), vix::opf::ftoGT,
                                   vix::opf::TVariant(std::int32_t{699}));
    v.Query->GetRoot()->AddTermAND(vix::opf::BOClassGUID(1), QStringLiteral("ID"), vix::opf::ftoLT,
                                   vix::opf::TVariant(std::int32_t{702}));
    v.Start = 45352;  // March 2024
    // 45382 is 31 March 2024, the last day of the period.
    v.End = 45382;
    v.PeriodActive = true;
    v.Order = QStringLiteral("VIX_BO_Isik.Perenimi,Eesnimi");
  };
  Run(975);
  ASSERT_EQ(manager->runs.size(), 1u);
  // The second property has no class before it and takes the class of the first, so both belong to
  // class 1.
  EXPECT_EQ(manager->runs[0].order, QStringList({QStringLiteral("1.Perenimi"), QStringLiteral("1.Eesnimi")}));
  // Annex 900 ended on 29 February and falls outside March. The other two follow their persons'
  // surnames: 902 of Aavik before 901 of Tamm, though its id is higher.
  EXPECT_EQ(manager->runs[0].rowIDs, QList<vix::TBOID>({902, 901}));
  EXPECT_TRUE(ui.errors.isEmpty());

  // A period on a filter of another class is refused.
  Register(s, 976, QStringLiteral("Kalendrid"), QString(),
           "engine=rePDF\n[query]\nBO=VIX_BO_Isik\nkind=Custom\ndateFilter=Required.Month\n");
  // Hands over a filter of class 15, to which a period cannot be applied. The error is thrown
  // before the work starts, so it leaves Run and does not reach `ui.errors`.
  ui.fill = [this](TReportParamValues& v, TBOReport&) {
    v.Query = s.dm->CreateFilterFor(vix::opf::BOClassGUID(15));
    v.PeriodActive = true;
  };
  EXPECT_THROW_MSG(
      Run(976), vix::Exception,
      QStringLiteral("Ei oska lisada kuupaevad filtrit classile ") + vix::opf::GUIDToString(vix::opf::BOClassGUID(15)));
}

// The parameters are read inside `fill`, at the moment the window would show them. The five cover
// a known handle, an unknown word, a list, no default, and a handle whose number matches no
// variable.
TEST_F(Launch, ParameterDefaultsForTheWindow) {
  Register(s, 978, QStringLiteral("Vaikimisi"), QString(),
           "engine=rePDF\n[query]\nkind=Custom\nparam=A,B,C,D,E\n"
           "[A]\ntype=rptBO\nBO=VIX_BO_Calculate\ndefault=VIX_HANDLE_CALC_TooH\n"
           "[B]\ntype=rptBO\nBO=VIX_BO_Calculate\ndefault=foo\n"
           "[C]\ntype=rptBOList\nBO=VIX_BO_Calculate\ndefault=VIX_HANDLE_CALC_TooH,foo\n"
           "[D]\ntype=rptBOList\nBO=VIX_BO_Calculate\n"
           "[E]\ntype=rptBO\nBO=VIX_BO_Calculate\ndefault=VIX_BO_Kasutaja\n");
  // Filled in the order of param=, so A to E are the indexes 0 to 4.
  QList<vix::opf::TVariant> values;
  ui.fill = [&](TReportParamValues&, TBOReport& report) {
    for (int i = 0; i < report.ParamCount(); ++i) values << report.Params(i).Value;
  };
  Run(978);
  ASSERT_EQ(values.size(), 5);
  // The handle's name was turned into its number, 1, and then into the object of class 25 with
  // that id.
  const auto a = values[0].ToBO();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetBOClass().GUID(), vix::opf::BOClassGUID(25));
  EXPECT_EQ(IdOf(a), 1);
  // A word that is no known handle stays as text and is not turned into null.
  EXPECT_EQ(values[1], vix::opf::TVariant(QStringLiteral("foo")));
  ASSERT_TRUE(values[2].IsArray());
  ASSERT_EQ(values[2].Items().size(), 2u);
  // A list keeps numbers, not objects, and its unknown word "foo" becomes 0, unlike in the single
  // parameter B.
  EXPECT_EQ(values[2].Items()[0].ToInt32(), 1);
  EXPECT_EQ(values[2].Items()[1].ToInt32(), 0);
  EXPECT_TRUE(values[3].IsNull());
  EXPECT_TRUE(values[4].IsNull());  // calculated variable 24 does not exist
}

// Every handle of a built-in sum gives the window its variable on a new database.
TEST_F(Launch, EveryBuiltInSumHandleNamesAVariable) {
  // Builds one definition with a parameter for each handle: param=P1,P2 and so on, with a section
  // of the same name for each.
  QByteArray definition = "engine=rePDF\n[query]\nkind=Custom\nparam=";
  QByteArray sections;
  for (const TReportName& handle : CalcHandleNames()) {
    const QByteArray name = "P" + QByteArray::number(handle.Value);
    // The comma is left out before value 1, so this counts on the names starting with 1; with
    // another first value the list would begin with a comma.
    definition += (handle.Value == 1 ? "" : ",") + name;
    sections += "[" + name + "]\ntype=rptBO\nBO=VIX_BO_Calculate\ndefault=VIX_HANDLE_CALC_" +
                handle.Suffix.toString().toUtf8() + "\n";
  }
  Register(s, 979, QStringLiteral("Summad"), QString(), definition + "\n" + sections);
  QList<vix::opf::TVariant> values;
  ui.fill = [&](TReportParamValues&, TBOReport& report) {
    for (int i = 0; i < report.ParamCount(); ++i) values << report.Params(i).Value;
  };
  Run(979);
  ASSERT_EQ(values.size(), qsizetype(CalcHandleNames().size()));
  for (const TReportName& handle : CalcHandleNames()) {
    SCOPED_TRACE(handle.Suffix.toString().toStdString());
    // Parameters stand in the order of the handles, so value n is at index n - 1. This holds as
    // long as the values run from 1 without gaps.
    const auto variable = values[handle.Value - 1].ToBO();
    ASSERT_NE(variable, nullptr);
    EXPECT_EQ(IdOf(variable), handle.Value);
  }
}

// Four runs use up the ways of naming and opening a file: two with generated names, two with the
// name from the environment. The fifth is cancelled, and at the end the manager is destroyed to
// see which files it removes.
TEST_F(Launch, OutputFilesViewersAndCancel) {
  Register(s, 980, QStringLiteral("Väljund"), QString(), kNoWindow);
  // The path is in the temporary folder but no such file exists, so the launch has to fall back to
  // the desktop.
  viewers[QStringLiteral("PDFView")] = dir.filePath(QStringLiteral("puudub"));
  Run(980);
  Run(980);
  // The seconds of the fixed clock in hexadecimal. The second run finds that name taken and counts
  // down by one, from FC to FB.
  const QString first = dir.filePath(QStringLiteral("572F3EFC.pdf"));
  const QString second = dir.filePath(QStringLiteral("572F3EFB.pdf"));
  EXPECT_EQ(desktop, QStringList({first, second}));  // the viewer names no file
  EXPECT_TRUE(started.isEmpty());
  const QString user = dir.filePath(QStringLiteral("kasutaja"));
  QDir().mkpath(user);
  // The folder and the base name both come from the environment now, and the engine adds the
  // extension. Such a name is used again as it is, with no counting down.
  env[QStringLiteral("QORREPDIR")] = user;
  env[QStringLiteral("QORRepFile")] = QStringLiteral("aruanne");
  // Any existing file will do as the viewer, since StartProcess merely notes the command.
  viewers[QStringLiteral("PDFView")] = first;  // an existing file: started with the output
  Run(980);
  Run(980);
  const QString fixed = user + QStringLiteral("/aruanne.pdf");
  EXPECT_EQ(started, QStringList({first + QLatin1Char(' ') + fixed, first + QLatin1Char(' ') + fixed}));
  QFile f(fixed);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The engine writes the number of the run, and this file was written by runs 3 and 4.
  EXPECT_EQ(f.readAll(), QByteArray("4"));  // overwritten by the second run

  // The flag goes to the engine created by the next Run; the runs before it were not affected.
  manager->cancel = true;
  desktop.clear();
  started.clear();
  Run(980);
  // A cancelled run is told to the user with the report's name, and neither a viewer nor the
  // desktop gets a file.
  EXPECT_EQ(ui.answers.asked, QStringList({QStringLiteral("Aruande \"Väljund\" koostamine katkestati.")}));
  EXPECT_TRUE(desktop.isEmpty());
  EXPECT_TRUE(started.isEmpty());

  // Destroying the manager removes its temporary files. The file whose name the user fixed must
  // survive it.
  manager.reset();
  EXPECT_FALSE(QFile::exists(first));
  EXPECT_FALSE(QFile::exists(second));
  EXPECT_TRUE(QFile::exists(fixed));
}

TEST_F(Launch, ScriptReportsRunFromTheMenu) {
  // The page is a template: text outside the <?pas ?> marks goes to the output as it is, and
  // <?pas= ?> puts in a value. Both files have to be listed in [uses].
  Register(s, 985, QStringLiteral("Skript"), QString(),
           "engine=reDWS\nscript=main.html\n[query]\nkind=Custom\ndateFilter=None.Date\n[uses]\nmain.html=1\n"
           "vix_comn.css=1\n",
           {{"main.html",
             "<?pas uses VIX.Report; ?>Tere <?pas= Report.ReportName ?>|"
             "<?pas= Report.GetItemPath('vix_comn.css') ?>"},
            {"vix_comn.css", "body {}"}});
  Run(985);
  ASSERT_TRUE(ui.errors.isEmpty()) << ui.errors.join(u'\n').toStdString();
  // The same generated name as for a PDF, with the extension of the page.
  const QString page = dir.filePath(QStringLiteral("572F3EFC.html"));
  const QString css = dir.filePath(QStringLiteral("vix_comn.css"));
  EXPECT_EQ(desktop, QStringList({page}));
  QFile f(page);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // GetItemPath gives the bare file name, so the page refers to the style sheet beside it; asking
  // for the path is also what the script does to use the file, which is checked next.
  EXPECT_EQ(f.readAll(), QByteArray("Tere Skript|vix_comn.css"));
  f.close();
  EXPECT_TRUE(QFile::exists(css));
  manager.reset();  // every file of the run is gone with the manager
  EXPECT_FALSE(QFile::exists(page));
  EXPECT_FALSE(QFile::exists(css));
}

// A page written again under the same name replaces the old one whole: the new page goes
// to a file of its own that is renamed over the old one, so a name still linked to the old
// file keeps it as it was (a page written over in place would be cut by a crash).
TEST_F(Launch, ScriptPageReplacesTheOldOneWhole) {
  const QString user = dir.filePath(QStringLiteral("leht"));
  QDir().mkpath(user);
  // A fixed name is needed here: generated names would differ between the two runs and nothing
  // would be replaced.
  env[QStringLiteral("QORREPDIR")] = user;
  env[QStringLiteral("QORRepFile")] = QStringLiteral("aruanne");
  // The page item is shared by name: each report is registered right before its run.
  const auto registerAndRun = [&](int id) {
    // The content carries the id, so the two pages can be told apart afterwards.
    Register(s, id, QStringLiteral("Leht %1").arg(id), QString(),
             "engine=reDWS\nscript=main.html\n[query]\nkind=Custom\ndateFilter=None.Date\n[uses]\nmain.html=1\n",
             {{"main.html", "leht " + QByteArray::number(id)}});
    Run(id);
  };
  registerAndRun(990);
  // The second name is linked between the two runs and shows what became of the first file:
  // writing in place would change both names, a rename changes one.
  const QString page = user + QStringLiteral("/aruanne.html"), old = user + QStringLiteral("/vana.html");
  // A second name of the same file (a hard link).
  ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(old).constData()), 0);
  registerAndRun(991);
  ASSERT_TRUE(ui.errors.isEmpty()) << ui.errors.join(u'\n').toStdString();
  const auto contents = [](const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
  };
  EXPECT_EQ(contents(page), QByteArray("leht 991"));
  EXPECT_EQ(contents(old), QByteArray("leht 990"));
  // Just the two names are left, so the file the new page was first written to is gone. entryList
  // sorts by name, hence the order.
  EXPECT_EQ(QDir(user).entryList(QDir::Files),
            QStringList({QStringLiteral("aruanne.html"), QStringLiteral("vana.html")}));
}

// A script whose strings grow past the site's memory bound (setting 17) stops with a clear
// message; the program goes on.
TEST_F(Launch, ScriptRunStopsAtTheMemoryBound) {
  // The setting is stored in the database, not in the fixture, so it reaches beyond this test
  // until it is put back.
  auto setup = vix::opf::GetBOOf<TBOSysSetup>(*s.dm, 1);
  setup->SetReportMemoryMB(32);
  setup->Save();
  // The script doubles a string without end: after 25 rounds it would have 33554432 characters,
  // which takes at least 32 MB, so the bound stops it quickly.
  Register(s, 992, QStringLiteral("Mälu"), QString(),
           "engine=reDWS\nscript=main.html\n[query]\nkind=Custom\ndateFilter=None.Date\n[uses]\nmain.html=1\n",
           {{"main.html", "<?pas var s := 'x'; while True do s := s + s; ?>"}});
  Run(992);
  // Put back before the first assertion, because a failed ASSERT leaves the test at once and the
  // later script reports would then run under the small bound.
  setup->SetReportMemoryMB(0);
  setup->Save();
  ASSERT_TRUE(ui.errors.isEmpty()) << ui.errors.join(u'\n').toStdString();
  // The stop is a message to the user through the questions, not an error of the progress work: a
  // heading in plain words, then the engine's own text.
  ASSERT_EQ(ui.answers.asked.size(), 1);
  EXPECT_TRUE(ui.answers.asked[0].startsWith(
      QStringLiteral("Aruande koostamine peatati, sest skript vajas rohkem kui 32 MB mälu.\r\n")))
      << ui.answers.asked[0].toStdString();
  EXPECT_TRUE(ui.answers.asked[0].contains(QStringLiteral("memory limit exceeded")))
      << ui.answers.asked[0].toStdString();
}

// Review only: with QOR_RENDER_DIR set, "PDF test" is written there as report-pdftest.pdf
// (scripts/render-report).
TEST_F(Launch, RenderForReview) {
  const QString folder = qEnvironmentVariable("QOR_RENDER_DIR");
  // Skipped in normal runs, so the test counts as neither passed nor failed without the folder.
  if (folder.isEmpty()) GTEST_SKIP() << "QOR_RENDER_DIR is not set";
  // Uses the same variables as a user's fixed output name, so the file gets a known name and is
  // not deleted with the manager.
  env.insert(QStringLiteral("QORRepFile"), QStringLiteral("report-pdftest"));
  env.insert(QStringLiteral("QORREPDIR"), folder);
  manager->fake = false;
  RegisterBuiltInReports(*manager, nullptr);
  Run(1);
  EXPECT_TRUE(ui.errors.isEmpty()) << ui.errors.join(u'\n').toStdString();
}

// The program's query unit in small: users (24), roles (30) and persons (1).
class UsersAndRolesUnit final : public TdwsVIXQueryUnit {
 public:
  // Declares three classes to the script by name, base class and class id. The ids have to agree
  // with those in ScriptClassName.
  explicit UsersAndRolesUnit(std::shared_ptr<vix::opf::IOPF> dm)
      : TdwsVIXQueryUnit(std::move(dm), QStringLiteral("QOR.Query")) {
    AddBOClass(QStringLiteral("TKasutaja"), QStringLiteral("TBOKasutaja"), 24);
    AddBOClass(QStringLiteral("TRoll"), QStringLiteral("TRegisterBO"), 30);
    AddBOClass(QStringLiteral("TIsik"), QStringLiteral("TBaseBO"), 1);
  }
  // The way back from a class id to the script's class, used when an object is handed to the
  // script. An id not listed gives an empty name; the test below asks for 99 to see the error.
  QString ScriptClassName(int id) const override {
    switch (id) {
      case 24:
        return QStringLiteral("TKasutaja");
      case 30:
        return QStringLiteral("TRoll");
      case 1:
        return QStringLiteral("TIsik");
      default:
        return {};
    }
  }
  // An object of another type gives an empty name, since the cast then returns null.
  QString UserName(const vix::opf::IBaseBO& user) override {
    auto u = std::dynamic_pointer_cast<TBOSysUser>(user);
    return u ? u->UserName() : QString();
  }
};

TEST_F(Launch, ScriptReportsReadTheDatabaseThroughTheQueryUnit) {
  SeedPeople();
  // Written so that it can be repeated: a role that is there already is updated by its id.
  for (int id : {41, 42, 43})
    Db().execute(
        QStringLiteral("UPDATE OR INSERT INTO SYS_Role (UID, Name) VALUES (%1, 'Roll %1') MATCHING (UID)").arg(id));
  // Set before Run, so that the script engine finds the unit when it compiles `uses QOR.Query`.
  manager->SetQueryUnitFactory(
      [](std::shared_ptr<vix::opf::IOPF> dm) { return std::make_unique<UsersAndRolesUnit>(std::move(dm)); });
  // The script prints one line per fact and ends with a request that must fail, so that the page
  // shows both what was read and where it stopped.
  Register(s, 987, QStringLiteral("Kasutajad"), QString(),
           "engine=reDWS\nscript=main.html\n[query]\nBO=VIX_BO_Isik\ndateFilter=None.Date\nparam=Rollid\n"
           "[Rollid]\ntype=rptBOList\nBO=VIX_BO_Roll\n[uses]\nmain.html=1\n",
           {{"main.html",
             "<?pas uses QOR.Query, VIX.Report, System.Data;\n"
             "PrintLn(vixDatabase.GetBObyHandle(24, 0) = nil);\n"
             "PrintLn(DataBase.Create('QOR').Query('select count(*) from SYS_Role where UID between ? and ?', "
             "[41, 43]).AsInteger(0));\n"
             "var a := vixDatabase.GetBObyHandle(24, 1);\n"
             "PrintLn(a = vixDatabase.GetBObyHandle(24, 1));\n"
             "PrintLn(a.ClassName + ' ' + (a as TKasutaja).GetNimi + ' ' + IntToStr(a.GetBOClassID));\n"
             "for var r in Report.GetParamValueAsBOArray('Rollid') do PrintLn(IntToStr(r.Handle) + ' ' + "
             "r.GetDescription);\n"
             "var q := Report.GetQueryResult;\n"
             "for var k := 0 to High(q) do PrintLn(q[k].Handle);\n"
             "vixDatabase.GetBObyHandle(99, 1);\n"
             "PrintLn('ei jõua');\n?>"}});
  ui.fill = [this](TReportParamValues& v, TBOReport& report) {
    v.Query = Persons();
    v.Query->GetRoot()->AddTermAND(vix::opf::BOClassGUID(1), QStringLiteral("ID"), vix::opf::ftoGT,
                                   vix::opf::TVariant(std::int32_t{699}));
    v.Query->GetRoot()->AddTermAND(vix::opf::BOClassGUID(1), QStringLiteral("ID"), vix::opf::ftoLT,
                                   vix::opf::TVariant(std::int32_t{702}));
    v.Order = QStringLiteral("Perenimi");
    // The list parameter is given as plain role ids; the script gets them back from
    // GetParamValueAsBOArray as objects.
    report.FindParam(QStringLiteral("Rollid"))->Value = vix::opf::TVariant::OfArray(
        vix::opf::varInteger, {vix::opf::TVariant(std::int32_t{41}), vix::opf::TVariant(std::int32_t{42}),
                               vix::opf::TVariant(std::int32_t{43})});
  };
  Run(987);
  ASSERT_TRUE(ui.errors.isEmpty()) << ui.errors.join(u'\n').toStdString();
  // The run's error is shown, and the page is still written and opened.
  ASSERT_EQ(ui.answers.asked.size(), 1);
  EXPECT_TRUE(ui.answers.asked[0].contains(QStringLiteral("Tundmatu BO class ID (99) TVIXDatabase.GetBObyHandle")))
      << ui.answers.asked[0].toStdString();
  const QString page = dir.filePath(QStringLiteral("572F3EFC.html"));
  EXPECT_EQ(desktop, QStringList({page}));
  QFile f(page);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // In order: handle 0 gives nil; three roles lie between 41 and 43; asking twice gives the same
  // object; user 1 with class and id; the three roles; and persons 701 and 700 by surname. The
  // script's last line is missing, because the unknown class 99 ended the run before it.
  EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(),
            "True\n3\nTrue\nTKasutaja ZOVARERO 24\n41 Roll 41\n42 Roll 42\n43 Roll 43\n701\n700\n");
  f.close();
  manager.reset();
  EXPECT_FALSE(QFile::exists(page));
}

// The names of a host unit as "Class", "Class.Member", "Enumeration.member", "TArrayOf..."
// and the names of its functions and globals.
QStringList DeclaredNames(const vix::script::HostUnit& unit) {
  QStringList names;
  for (const auto& e : unit.enums) {
    names << e.name;
    for (const QString& m : e.members) names << e.name + QLatin1Char('.') + m;
  }
  for (const auto& cls : unit.classes) {
    names << cls->name;
    for (const auto& m : cls->methods) names << cls->name + QLatin1Char('.') + m.name;
    for (const auto& p : cls->properties) names << cls->name + QLatin1Char('.') + p.name;
    for (const auto& k : cls->constants) names << cls->name + QLatin1Char('.') + k.name;
  }
  // The unit keeps the element's class name alone; scripts write the array type with the prefix.
  for (const QString& a : unit.arrays) names << QStringLiteral("TArrayOf") + a;
  for (const auto& f : unit.functions) names << f.name;
  for (const auto& g : unit.globals) names << g.name;
  return names;
}

// The declared methods, functions and globals that have no host call (abstract methods
// need none).
QStringList WithoutHostCall(const vix::script::HostUnit& unit) {
  QStringList names;
  for (const auto& cls : unit.classes)
    for (const auto& m : cls->methods)
      if (!m.fn && m.kind != vix::script::HostMethodKind::Abstract) names << cls->name + QLatin1Char('.') + m.name;
  for (const auto& f : unit.functions)
    if (!f.fn) names << f.name;
  // A global has a maker for its value where methods and functions have a call.
  for (const auto& g : unit.globals)
    if (!g.make) names << g.name;
  return names;
}

// Every name scripts may use of "QOR.Query" and "VIX.Report", each with a statement that
// uses it ('@' is a fresh variable); the objects are variables of the script below.
struct ScriptName {
  QString name, statement;
};

// The written contract of what scripts may use, kept by hand. A name added to or removed from the
// units needs the same change here, or the comparison in the test below fails. The statements also
// fix the types, as a variable of a declared type must accept the result.
std::vector<ScriptName> SpecifiedScriptNames() {
  std::vector<ScriptName> names;
  const auto add = [&](const char* name, const char* statement) {
    names.push_back({QString::fromLatin1(name), QString::fromLatin1(statement)});
  };
  // Each name of `list` (separated by spaces) as `prefix` + name, used as `use` + name.
  const auto addAll = [&](const char* prefix, const char* use, const char* list) {
    for (const QString& n : QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts))
      names.push_back({QString::fromLatin1(prefix) + n, QStringLiteral("var @ := %1%2;").arg(QLatin1String(use), n)});
  };
  // "VIX.Query".
  add("TVIXDatabase", "var @: TVIXDatabase;");
  addAll("TVIXDatabase.", "TVIXDatabase.", "UnassignedDate UnassignedBOID");
  add("TVIXDatabase.GetBObyName", "var @ := vixDatabase.GetBObyName(30, 'x');");
  add("TVIXDatabase.GetBObyHandle", "var @ := vixDatabase.GetBObyHandle(30, 1);");
  add("vixDatabase", "var @ := vixDatabase;");
  add("TBaseBO", "var @: TBaseBO;");
  // Created through a derived class, which shows that the constructor is inherited.
  add("TBaseBO.Create", "var @ := TBORoll.Create(1);");
  add("TBaseBO.GetBOClassID", "var @ := bo.GetBOClassID;");
  add("TBaseBO.GetDescription", "var @ := bo.GetDescription;");
  add("TBaseBO.GetHandle", "var @ := bo.GetHandle;");
  add("TBaseBO.Handle", "var @ := bo.Handle;");
  add("TArrayOfTBaseBO", "var @: TArrayOfTBaseBO;");
  add("TRegisterBO", "var @: TRegisterBO;");
  add("TRegisterBO.GetNimi", "var @ := roll.GetNimi;");
  add("TRegisterExBO", "var @: TRegisterExBO;");
  add("TRegisterExBO.GetKood", "var @ := amet.GetKood;");
  add("TBOKasutaja.GetNimi", "var @ := kasutaja.GetNimi;");
  // "QOR.Query": the classes of the class table, their array types and class ids.
  for (const char* cls : {"TBOIsik", "TBOTooleping", "TBOLepinguLisa", "TBOAmet", "TBOAllyksus", "TBOTasuliik",
                          "TBOTooliik", "TBONormHMeetod", "TBOTooHMeetod", "TBOKalender", "TBOGraafikuElement",
                          "TBOTootundideLiik", "TBOAnalyytikaKood", "TBOAnalyytikaKlass", "TBOGraafikuSumma",
                          "TBOPlaneeringuNimi", "TBOKasutaja", "TBORoll"}) {
    // Each class of the table stands for three names: the class, its array type and its
    // GetBOClassID.
    const QString name = QString::fromLatin1(cls);
    names.push_back({name, QStringLiteral("var @: %1;").arg(name)});
    names.push_back({QStringLiteral("TArrayOf") + name, QStringLiteral("var @: TArrayOf%1;").arg(name)});
    names.push_back(
        {name + QStringLiteral(".GetBOClassID"), QStringLiteral("var @ := %1.Create(1).GetBOClassID;").arg(name)});
  }
  addAll("TVIXDatabase.", "vixDatabase.",
         "VIX_BO_Isik VIX_BO_Tooleping VIX_BO_LepinguLisa VIX_BO_Amet VIX_BO_Allyksus VIX_BO_Tasuliik VIX_BO_Tooliik "
         "VIX_BO_Graafik VIX_BO_GrPlaan VIX_BO_NormHMeetod VIX_BO_TooHMeetod VIX_BO_TooHLiik VIX_BO_AnalKood "
         "VIX_BO_LisatasuLiik VIX_BO_Lisatasu VIX_BO_AnalKlass VIX_BO_Calculate VIX_BO_Kalender VIX_BO_Grupeering "
         "VIX_BO_Piirang VIX_BO_Kasutaja VIX_BO_Filter VIX_BO_Roll "
         "VIX_HANDLE_CALC_TooH VIX_HANDLE_CALC_NormH VIX_HANDLE_CALC_YleH VIX_HANDLE_CALC_PYHSKA "
         "VIX_HANDLE_CALC_PYHSKL VIX_HANDLE_CALC_LisaTasu VIX_HANDLE_CALC_PerYH VIX_HANDLE_CALC_LuusH "
         "VIX_HANDLE_CALC_PyhaH VIX_HANDLE_CALC_PlaanH "
         "VIX_HANDLE_Planeering_Plaan VIX_HANDLE_Planeering_Graafik VIX_HANDLE_Planeering_Import");
  const struct {
    const char* name;
    const char* members;
  } enums[] = {
      {"vixTimeFormat", "tfTime tfHours tfMinutes tfShortTime tfShortHours"},
      {"TTegevuseLiik", "tlToo tlPuhkus tlHaigus tlLahetus tlTooluus tlPeatatud tlKellTagasi tlVahetus tlPuudumine"},
      {"TKuupaevaTyyp", "ptToopaev ptNadalavahetus ptLyhendatud ptRiigipyha"},
      {"TNHMeetodiLiik", "nhmPeatatud nhmGraafik nhmEkuniR nhmFix nhmTooH nhmPlaanH nhmFixGraafik"},
      {"TSummaLiik",
       "cvkMinutes cvkItemCount cvkRootCount cvkDateCount cvkNormH cvkKuuYleH cvkPerYleH cvkLuusH cvkRaha "
       "cvkPuhkuseSaldo"},
      {"repParam", "filterStartDate filterEndDate currentUser appVersion dwsVersion defaultFontSize defaultFontFace"},
  };
  for (const auto& e : enums) {
    names.push_back({QString::fromLatin1(e.name), QStringLiteral("var @: %1;").arg(QLatin1String(e.name))});
    // The joined prefix is a temporary that lives until the call ends, which is long enough
    // because addAll copies it into its strings.
    addAll((e.name + std::string(".")).c_str(), "", e.members);
  }
  // Calls the function with and without the format, so the default value of the second argument is
  // covered as well.
  add("vix_FormatMinutes", "var @ := vix_FormatMinutes(1) + vix_FormatMinutes(1, tfHours);");
  for (const char* m : {"GetEesnimi", "GetPerenimi", "GetIsikukood", "GetKood"})
    names.push_back({QStringLiteral("TBOIsik.") + QLatin1String(m),
                     QStringLiteral("var @: String := isik.%1;").arg(QLatin1String(m))});
  // Every '@' in a statement becomes the same variable, so the second assignment tries the form
  // with an argument without a new declaration.
  add("TBOIsik.GetToolepingud", "var @: TArrayOfTBOTooleping := isik.GetToolepingud; @ := isik.GetToolepingud(1);");
  add("TBOTooleping.GetIsik", "var @: TBOIsik := leping.GetIsik;");
  add("TBOTooleping.GetLepingulisad", "var @: TArrayOfTBOLepinguLisa := leping.GetLepingulisad;");
  add("TBOTooleping.GetKehtivLepingulisa", "var @: TBOLepinguLisa := leping.GetKehtivLepingulisa(1);");
  add("TBOTooleping.GetKood", "var @: String := leping.GetKood;");
  add("TBOTooleping.GetUksekood", "var @: String := leping.GetUksekood;");
  add("TBOTooleping.GetAlates", "var @: Integer := leping.GetAlates;");
  add("TBOTooleping.GetKuni", "var @: Integer := leping.GetKuni;");
  add("TBOTooleping.GetGraafik",
      "var @: TArrayOfTBOGraafikuElement := leping.GetGraafik(1, 2); @ := leping.GetGraafik(1, 2, plaan);");
  add("TBOTooleping.ArvutaInt",
      "var @: Integer := leping.ArvutaInt(summa, 1, 2) + leping.ArvutaInt(summa, 1, 2, plaan);");
  add("TBOLepinguLisa.GetKood", "var @: String := lisa.GetKood;");
  add("TBOLepinguLisa.GetTooleping", "var @: TBOTooleping := lisa.GetTooleping;");
  add("TBOLepinguLisa.GetAllyksus", "var @: TBOAllyksus := lisa.GetAllyksus;");
  add("TBOLepinguLisa.GetAmet", "var @: TBOAmet := lisa.GetAmet;");
  add("TBOLepinguLisa.GetNormtundideMeetod", "var @: TBONormHMeetod := lisa.GetNormtundideMeetod;");
  add("TBOLepinguLisa.GetTootundideMeetod", "var @: TBOTooHMeetod := lisa.GetTootundideMeetod;");
  add("TBOLepinguLisa.GetKoormus", "var @: Float := lisa.GetKoormus;");
  for (const char* m : {"GetNormpaevaPikkus", "GetAlates", "GetKuni", "GetYletundidePeriood", "GetYleHPAlgKuu"})
    names.push_back({QStringLiteral("TBOLepinguLisa.") + QLatin1String(m),
                     QStringLiteral("var @: Integer := lisa.%1;").arg(QLatin1String(m))});
  add("TBOAmet.GetStruktuur", "var @: TBOAmet := amet.GetStruktuur;");
  add("TBOAllyksus.GetStruktuur", "var @: TBOAllyksus := allyksus.GetStruktuur;");
  add("TBOAllyksus.GetAlates", "var @: Integer := allyksus.GetAlates;");
  add("TBOAllyksus.GetKuni", "var @: Integer := allyksus.GetKuni;");
  add("TBOTasuliik.GetOnYletunnid", "var @: Boolean := tasuliik.GetOnYletunnid;");
  add("TBOTooliik.GetLiik", "var @: TTegevuseLiik := tooliik.GetLiik;");
  add("TBOTooliik.GetOnSysteemne", "var @: Boolean := tooliik.GetOnSysteemne;");
  add("TBOTooliik.GetOnTooaeg", "var @: Boolean := tooliik.GetOnTooaeg;");
  add("TBOTooliik.GetVahendabNormtunde", "var @: Boolean := tooliik.GetVahendabNormtunde;");
  add("TBOGraafikuElement.GetTooleping", "var @: TBOTooleping := element.GetTooleping;");
  add("TBOGraafikuElement.GetAllyksus", "var @: TBOAllyksus := element.GetAllyksus;");
  add("TBOGraafikuElement.GetTasuliik", "var @: TBOTasuliik := element.GetTasuliik;");
  add("TBOGraafikuElement.GetTooliik", "var @: TBOTooliik := element.GetTooliik;");
  for (const char* m : {"GetKuupaev", "GetAlgMinut", "GetKestus"})
    names.push_back({QStringLiteral("TBOGraafikuElement.") + QLatin1String(m),
                     QStringLiteral("var @: Integer := element.%1;").arg(QLatin1String(m))});
  add("TBOGraafikuElement.GetAlgHetk", "var @: Float := element.GetAlgHetk;");
  add("TBOGraafikuElement.GetLoppHetk", "var @: Float := element.GetLoppHetk;");
  add("TBOGraafikuElement.GetTaustavarv", "var @: Variant := element.GetTaustavarv;");
  add("TBOGraafikuElement.GetAlamtegevused", "var @: TArrayOfTBOGraafikuElement := element.GetAlamtegevused;");
  add("TBOGraafikuElement.GetToominuteid", "var @: Integer := element.GetToominuteid + element.GetToominuteid(summa);");
  add("TBOGraafikuElement.GetAnalyytika", "var @: TArrayOfTBOAnalyytikaKood := element.GetAnalyytika;");
  add("TBOAnalyytikaKood.GetKlass", "var @: TBOAnalyytikaKlass := kood.GetKlass;");
  add("TBOKalender.GetKuupaevaTyyp", "var @: TKuupaevaTyyp := kalender.GetKuupaevaTyyp(1);");
  add("TBONormHMeetod.GetMeetod", "var @: TNHMeetodiLiik := meetod.GetMeetod;");
  add("TBONormHMeetod.GetKalender", "var @: TBOKalender := meetod.GetKalender;");
  add("TBOGraafikuSumma.GetSummaLiik", "var @: TSummaLiik := summa.GetSummaLiik;");
  add("TBOGraafikuSumma.GetArvestaAinultPyhadeGraafikut", "var @: Boolean := summa.GetArvestaAinultPyhadeGraafikut;");
  add("TBOKasutaja.GetRoll", "var @: TBORoll := kasutaja.GetRoll;");
  // "VIX.Report" of a Standard report of persons.
  add("TVIXReport", "var @: TVIXReport;");
  add("TVIXReport.EngineVersion", "var @: Integer := Report.EngineVersion + TVIXReport.EngineVersion;");
  add("TVIXReport.BOClass", "var @: Integer := Report.BOClass;");
  add("TVIXReport.ReportName", "var @: String := Report.ReportName;");
  add("TVIXReport.GetQueryResult", "var @: TArrayOfTBOIsik := Report.GetQueryResult;");
  // Two forms in one statement: a parameter by its name and one by a member of repParam.
  add("TVIXReport.GetParamValue",
      "var @: Variant := Report.GetParamValue('x'); @ := Report.GetParamValue(currentUser);");
  add("TVIXReport.GetParamValueAsBO", "var @: TBaseBO := Report.GetParamValueAsBO('x');");
  add("TVIXReport.GetParamValueAsBOArray", "var @: TArrayOfTBaseBO := Report.GetParamValueAsBOArray('x');");
  add("TVIXReport.SetProgressMsg", "Report.SetProgressMsg('x'); Report.SetProgressMsg('x', 2);");
  add("TVIXReport.SetProgressSteps", "Report.SetProgressSteps(2);");
  add("TVIXReport.GetItemPath", "var @: String := Report.GetItemPath('x');");
  add("Report", "var @: TVIXReport := Report;");
  return names;
}

// A script naming every declared name of "QOR.Query" and "VIX.Report" compiles in the
// script engine, the units declare nothing else, and each member has its host call.
TEST_F(Launch, ScriptsReachEveryDeclaredName) {
  // Puts the program's full query unit in the manager before the script is compiled.
  InstallQORQueryUnit(*manager);
  const std::vector<ScriptName> specified = SpecifiedScriptNames();
  // The statements sit in a procedure that is never called. They have to compile, but the unset
  // objects are not touched; the script just prints its last word.
  QByteArray script =
      "<?pas uses QOR.Query, VIX.Report;\n"
      "procedure Names;\n"
      "begin\n"
      "  var bo: TBaseBO; var roll: TBORoll; var amet: TBOAmet; var kasutaja: TBOKasutaja; var isik: TBOIsik;\n"
      "  var leping: TBOTooleping; var lisa: TBOLepinguLisa; var allyksus: TBOAllyksus; var tasuliik: TBOTasuliik;\n"
      "  var tooliik: TBOTooliik; var element: TBOGraafikuElement; var kood: TBOAnalyytikaKood;\n"
      "  var kalender: TBOKalender; var meetod: TBONormHMeetod; var summa: TBOGraafikuSumma;\n"
      "  var plaan: TBOPlaneeringuNimi;\n";
  // The index makes each variable unique: the first statement declares v0, the next v1, and so on.
  for (std::size_t k = 0; k < specified.size(); ++k)
    script += "  " + QString(specified[k].statement).replace(u'@', QStringLiteral("v%1").arg(k)).toUtf8() + "\n";
  script += "end;\nPrint('valmis'); ?>";
  // OnNoRecords=Continue keeps the launch from asking anything if there are no persons, so a text
  // in `asked` can only be a complaint about the script.
  Register(s, 988, QStringLiteral("Nimed"), QString(),
           "engine=reDWS\nscript=main.pas\n[query]\nBO=VIX_BO_Isik\ndateFilter=None.Date\nOnNoRecords=Continue\n"
           "[uses]\nmain.pas=1\n",
           {{"main.pas", script}});
  ui.fill = [this](TReportParamValues& v, TBOReport&) { v.Query = Persons(); };
  Run(988);
  EXPECT_TRUE(ui.errors.isEmpty()) << ui.errors.join(u'\n').toStdString();
  EXPECT_TRUE(ui.answers.asked.isEmpty()) << ui.answers.asked.join(u'\n').toStdString();
  ASSERT_EQ(desktop.size(), 1);
  QFile page(desktop[0]);
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  EXPECT_EQ(page.readAll(), "valmis");

  // The units of such a run declare exactly these names, each with its host call.
  TdwsQORQueryUnit query(s.dm);
  // Built for the registered report 988, because the type of GetQueryResult depends on the
  // report's class, here persons.
  TdwsReportUnit report(manager->FindReport(988), query, nullptr);
  QStringList declared = DeclaredNames(*query.Unit()) + DeclaredNames(*report.Unit());
  declared << QStringLiteral("TVIXReport.GetItemPath");  // the engine's own, proved by the script above
  QStringList expected;
  for (const ScriptName& n : specified) expected << n.name;
  // Both lists are sorted, as the units declare in another order than the written list.
  declared.sort();
  expected.sort();
  EXPECT_EQ(declared, expected);
  EXPECT_EQ(WithoutHostCall(*query.Unit()) + WithoutHostCall(*report.Unit()), QStringList());
}

// The program's own HTML reports over the registered archive: users 20 (MARI, the
// administrator's role) and 21 (a name to escape, no role).
class BuiltInReports : public Launch {
 protected:
  // The base SetUp comes first, since the steps after it need its services. The users are written
  // once per process; the query unit and the reports are set for each new manager.
  void SetUp() override {
    Launch::SetUp();
    static const bool seeded = [] {
      for (const char* sql : {"UPDATE OR INSERT INTO SYS_User (UID, UserName) VALUES (20, 'MARI') MATCHING (UID)",
                              "UPDATE OR INSERT INTO SYS_User (UID, UserName) VALUES (21, 'ANTS<b>&') MATCHING (UID)",
                              "GRANT QOR_ROLE_1 TO MARI"})
        Db().execute(QString::fromLatin1(sql));
      return true;
    }();
    (void)seeded;
    InstallQORQueryUnit(*manager);
    RegisterBuiltInReports(*manager, nullptr);
  }
  // Runs report `id` with the window's values set by `fill` (font size 10); the page.
  QString Page(int id, const std::function<void(TBOReport&)>& fill = {}) {
    desktop.clear();
    ui.errors.clear();
    // Captures a copy: `ui.fill` stays set after this method returns, when the caller's function
    // may be gone.
    ui.fill = [fill](TReportParamValues& v, TBOReport& report) {
      v.Size = 10;
      if (fill) fill(report);
    };
    Run(id);
    EXPECT_TRUE(ui.errors.isEmpty()) << ui.errors.join(u'\n').toStdString();
    EXPECT_TRUE(ui.answers.asked.isEmpty()) << ui.answers.asked.join(u'\n').toStdString();
    // Emptied after the check, so that one unexpected message is not reported again by the next
    // call in the same test.
    ui.answers.asked.clear();
    if (desktop.size() != 1) return {};
    QFile f(desktop[0]);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString page = QString::fromUtf8(f.readAll());
    // The picture's name has the test, the report and a counter, so several pages of the same
    // report in one test do not overwrite each other.
    SavePagePicture(page, QStringLiteral("%1-%2-%3")
                              .arg(QLatin1String(testing::UnitTest::GetInstance()->current_test_info()->name()))
                              .arg(id)
                              .arg(++pictures_));
    return page;
  }
  // The name must be a parameter of the report's definition, as the result of FindParam is used
  // directly.
  static void Set(TBOReport& report, const char* name, const vix::opf::TVariant& value) {
    report.FindParam(QString::fromLatin1(name))->Value = value;
  }

 private:
  int pictures_ = 0;
};

// Run without and with the system users. The other two users must be in both pages, the built-in
// one just in the second.
TEST_F(BuiltInReports, UserList) {
  for (bool sysUsers : {false, true}) {
    SCOPED_TRACE(sysUsers);
    // The log goes on from the first pass of the loop, so the lines of this run start here.
    const qsizetype before = ui.progress.Lines().size();
    const QString page = Page(1003, [sysUsers](TBOReport& r) { Set(r, "SysUsers", vix::opf::TVariant(sysUsers)); });
    EXPECT_TRUE(page.startsWith(QLatin1String("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QLatin1String("font-size: 10pt"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QLatin1String("<title>Kasutajate nimekiri</title>")));
    EXPECT_TRUE(
        page.contains(QLatin1String("<table class=\"sortable\"><thead><tr><th>Kasutajanimi</th><th>Roll</th>"
                                    "</tr></thead><tbody>")));
    // The name's <, > and & have to come out escaped, and a user without a role has an empty cell,
    // not a missing row.
    const QString ants = QStringLiteral("<tr><td>ANTS&lt;b&gt;&amp;</td><td></td></tr>");
    const QString mari = QStringLiteral("<tr><td>MARI</td><td>Administraator</td></tr>");
    const QString admin = QStringLiteral("<tr><td>ZOVARERO</td><td>Administraator</td></tr>");
    EXPECT_TRUE(page.contains(ants + QLatin1Char('\n') + mari)) << page.toStdString();
    EXPECT_EQ(page.contains(admin), sysUsers);
    // The extra one skips this run's first line, the report's name; the three after it come from
    // the script engine and the report.
    EXPECT_EQ(ui.progress.Lines().mid(before + 1, 3),
              QStringList({QStringLiteral("Aruandegeneraatori käivitamine"),
                           QStringLiteral("Alustan aruande koostamist..."), QStringLiteral("Valmis!")}));
  }
}

// Connections of 1 January 2001 (36892): user 20's 10 (09:00 to 10:00), 11 (in and out at
// 11:00), 12 (in at 12:00 only) and 13 (out at 13:00 only); user 21's 14.
TEST_F(BuiltInReports, LoginsAndLogouts) {
  // The log stays in the database, so entries from before 2002 are cleared to let this test
  // repeat.
  Db().execute(QStringLiteral("DELETE FROM LOG_InOut WHERE Hetk < '2002-01-01'"));
  // The fields are user, address, connection, 1 for in or 0 for out, program and time. The last
  // row is on 2 January and must stay off the page.
  for (const char* row :
       {"20, '10.0.0.1', 10, 1, 'qor.exe', '2001-01-01 09:00'", "20, NULL, 10, 0, NULL, '2001-01-01 10:00'",
        "20, '10.0.0.1', 11, 1, 'qor.exe', '2001-01-01 11:00'", "20, NULL, 11, 0, NULL, '2001-01-01 11:00'",
        "20, '10.0.0.2', 12, 1, 'qor.exe', '2001-01-01 12:00'", "20, NULL, 13, 0, NULL, '2001-01-01 13:00'",
        "21, '10.0.0.3', 14, 1, 'isql', '2001-01-01 14:00'", "21, NULL, 14, 0, NULL, '2001-01-01 15:00'",
        "20, '10.0.0.9', 15, 1, 'qor.exe', '2001-01-02 08:00'"})
    Db().execute(QStringLiteral("INSERT INTO LOG_InOut (UserID, ClientIP, ConID, Olek, Rem_Prc, Hetk) VALUES (%1)")
                     .arg(QString::fromLatin1(row)));
  // First and last day are the same, which must still cover the whole of that day up to its
  // evening.
  const auto day = [](TBOReport& r) {
    Set(r, "Alates", vix::opf::TVariant::OfDate(36892));
    Set(r, "Kuni", vix::opf::TVariant::OfDate(36892));
  };
  const QString page = Page(1001, day);
  const QString header = QStringLiteral(
      "<table class=\"sortable\"><thead><tr><th>arvuti</th><th>Sessioon</th><th>Programm</th>"
      "<th>Sisenes</th><th>Väljus</th></tr></thead><tbody>\n");
  // The sort keys are day numbers with the time as a fraction: 09:00 is 9/24 = 0.375 and 12:00 is
  // 0.5. A login without a logout has an empty last cell; a logout without a login has just its
  // time.
  EXPECT_TRUE(page.contains(QStringLiteral("<p>Kasutaja: MARI (20)</p>\n") + header +
                            "<tr><td>10.0.0.1</td><td class=\"ra\">10</td><td>qor.exe</td>"
                            "<td sorttable_customkey=\"36892.375\">01.01.2001 09:00:00</td>"
                            "<td sorttable_customkey=\"36892.416666666664\">01.01.2001 10:00:00</td></tr>\n"
                            "<tr><td>10.0.0.2</td><td class=\"ra\">12</td><td>qor.exe</td>"
                            "<td sorttable_customkey=\"36892.5\">01.01.2001 12:00:00</td><td></td></tr>\n"
                            "<tr><td></td><td class=\"ra\"></td><td></td><td></td>"
                            "<td sorttable_customkey=\"36892.541666666664\">01.01.2001 13:00:00</td></tr>\n"
                            "</tbody></table><br>\n"
                            "<p>Kasutaja: ANTS&lt;b&gt;&amp; (21)</p>\n" +
                            header))
      << page.toStdString();
  // Connection 11 came and went in the same second and is left out altogether.
  EXPECT_FALSE(page.contains(QLatin1String("11:00:00")));
  EXPECT_FALSE(page.contains(QLatin1String("10.0.0.9")));  // the next day
  EXPECT_TRUE(page.contains(QLatin1String("font-size: 10pt")));
  // One user.
  const QString mari = Page(1001, [&](TBOReport& r) {
    day(r);
    Set(r, "Kasutaja", vix::opf::TVariant(std::int32_t{21}));
  });
  EXPECT_FALSE(mari.contains(QLatin1String("MARI"))) << mari.toStdString();
  EXPECT_TRUE(mari.contains(QLatin1String("14:00:00")));
}

// Changes of contract 800 (Ants Tamm) on 1 January 2024 by MARI: an insert, an update and
// a delete; one change by a name that is no user.
TEST_F(BuiltInReports, ScheduleChanges) {
  SeedPeople();
  // Clears this test's own ids, so that the plain inserts below can be repeated.
  Db().execute(QStringLiteral("DELETE FROM SYS_Log_Graafik WHERE UID BETWEEN 5000 AND 5009"));
  // Values follow the column list of the insert. The changes were made on 2 January but concern
  // the schedule of 45292, 1 January, so the period below has to match the schedule's date, not
  // the time of the change.
  for (const char* row : {"5001, '2024-01-02 10:00', 'MARI', 'I', 700, NULL, 800, 45292, 4, NULL, NULL, 480, 60",
                          "5002, '2024-01-02 11:00', 'MARI', 'U', 700, NULL, 800, 45292, 4, NULL, NULL, 540, 90",
                          "5003, '2024-01-02 12:00', 'MARI', 'D', 700, NULL, 800, 45292, 4, NULL, NULL, 540, 90",
                          "5004, '2024-01-02 13:00', 'KEEGI', 'I', 701, NULL, 800, 45292, NULL, NULL, NULL, 60, 30"})
    Db().execute(QStringLiteral("INSERT INTO SYS_Log_Graafik (UID, Muudetud, Kasutaja, Toiming, GrItem, ParentID, "
                                "Tooleping, Kuupaev, TooliikID, TasuliikID, AllyksusID, AlgMinut, Kestus) VALUES (%1)")
                     .arg(QString::fromLatin1(row)));
  const auto period = [](TBOReport& r) {
    Set(r, "Alates", vix::opf::TVariant::OfDate(45292));
    Set(r, "Kuni", vix::opf::TVariant::OfDate(45292));
  };
  // With a period alone the report refuses to search and shows a message in the page; it needs a
  // user or a worker too.
  const QString none = Page(1002, period);
  const qsizetype body = none.indexOf(QLatin1String("<body>"));
  // Compared from <body> on, so that the head with its styles does not have to be written out
  // here.
  EXPECT_EQ(none.mid(body).toStdString(),
            "<body>\n<h1>Graafikus tehtud muutused</h1>\n<div class=\"msgErr\">Kasutaja või töötaja parameeter peab "
            "olema täidetud!</div>\n</body></html>\n");
  EXPECT_TRUE(none.contains(QLatin1String("td.K { background-color: #FA5858; }")));

  const QString page = Page(1002, [&](TBOReport& r) {
    period(r);
    // The worker is given by the id of the contract, 800, not of the person, 700.
    Set(r, "Tootaja", vix::opf::TVariant(std::int32_t{800}));
    // 1 and 3 choose inserts and deletes. On the page they are marked L and K, and M, the update
    // left out, must not appear.
    Set(r, "Operatsioonid", vix::opf::TVariant(QStringLiteral("1,3")));
  });
  EXPECT_TRUE(page.contains(QLatin1String("<th>Kasutaja</th><th>Op</th><th>Operatsiooni aeg</th><th>GID</th>")))
      << page.toStdString();
  EXPECT_FALSE(page.contains(QLatin1String("<th>AID</th>")));
  EXPECT_TRUE(page.contains(QLatin1String("<tr><td>MARI</td><td class=\"L\">L</td>"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QLatin1String("<td class=\"K\">K</td>")));
  EXPECT_FALSE(page.contains(QLatin1String("<td class=\"M\">")));
  // The contract's description names the person already: the name is not written twice.
  EXPECT_TRUE(page.contains(QLatin1String("<td>Ants Tamm, leping "))) << page.toStdString();
  EXPECT_FALSE(page.contains(QLatin1String("Ants Tamm Ants Tamm")));
  // Minutes are shown as hours while the sort key keeps the number: 480 is 8:00 and 60 is 1:00.
  EXPECT_TRUE(
      page.contains(QLatin1String("<td sorttable_customkey=\"45292\">01.01.2024</td>"
                                  "<td sorttable_customkey=\"480\">8:00</td><td sorttable_customkey=\"60\">1:00</td>")))
      << page.toStdString();
  // The change by a name that is no program user: no user.
  EXPECT_TRUE(page.contains(QLatin1String("<tr><td></td><td class=\"L\">L</td>"))) << page.toStdString();
}

// The shared unit vix.qor.types: worked minutes by hour kind, added kind by kind.
TEST_F(BuiltInReports, WorkedMinutesByKind) {
  Db().execute(QStringLiteral(
      "UPDATE OR INSERT INTO TAB_TooHLiik (UID, Name, ExtID) VALUES (1580, 'Päev', 'P') MATCHING (UID)"));
  Db().execute(
      QStringLiteral("UPDATE OR INSERT INTO TAB_TooHLiik (UID, Name, ExtID) VALUES (1581, 'Öö', 'O') MATCHING (UID)"));
  // The unit is read from the reports folder, so the test runs the code the program's reports use
  // and not a copy of it.
  QFile unit(QStringLiteral(QOR_REPORTS_FOLDER "/vix.qor.types.pas"));
  ASSERT_TRUE(unit.open(QIODevice::ReadOnly));
  // The main script and the unit are registered together, and both are named in [uses] so that the
  // script's own uses clause can find the unit.
  Register(s, 987, QStringLiteral("Tunnid"), QString(),
           "engine=reDWS\nscript=main.pas\n[query]\nkind=Custom\ndateFilter=None.Date\n[uses]\nmain.pas=1\n"
           "vix.qor.types.pas=0\n",
           {{"main.pas",
             "<?pas uses QOR.Query, vix.qor.types;\n"
             "var paev := vixDatabase.GetBObyHandle(23, 1580) as TBOTootundideLiik;\n"
             "var oo := vixDatabase.GetBObyHandle(23, 1581) as TBOTootundideLiik;\n"
             "var a := TTootunnid.Create(60, paev);\n"
             "var b := TTootunnid.Create(30, oo);\n"
             "b += TTootunnid.Create(15, paev);\n"
             "a += b;\n"
             "PrintLn(IntToStr(a.Kokku) + ' ' + IntToStr(a.Liike) + ' ' + IntToStr(a.LiigiMinuteid[paev]) + ' ' +\n"
             "        IntToStr(a.LiigiMinuteid[oo]) + ' ' + a.Liik[1].GetNimi + ' ' + IntToStr(a.Minuteid[1]));\n"
             "var tyhi := TTootunnid.Create(45);\n"
             "PrintLn(IntToStr(tyhi.Kokku) + ' ' + IntToStr(tyhi.Liike) + ' ' + IntToStr(tyhi.LiigiMinuteid[paev]));\n"
             "try\n"
             "  TTootunnid.Create(-1, paev);\n"
             "except\n"
             "  on E: Exception do PrintLn(E.Message);\n"
             "end; ?>"},
            {"vix.qor.types.pas", unit.readAll()}});
  // The first object has 60 minutes of Päev; the second 30 of Öö plus 15 of Päev. Added together
  // they make 105 in 2 kinds, 75 and 30, with Öö at index 1 because Päev came first. Minutes
  // without a kind count as nothing, so 45 gives zeros, and a negative number raises the message.
  EXPECT_EQ(Page(987).toStdString(), "105 2 75 30 Öö 30\n0 0 0\nTunnid ei saa olla negatiivsed\n");
}

}  // namespace
}  // namespace qor::test
