// The script engine over a report definition with script items: include and unit items, the
// page written and opened, GetItemPath beside the page and nowhere else, compile and run
// messages, cancelling, and a missing script item.
#include "rep/dwsengine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "opf/progress.h"
#include "rep/dwsquery.h"
#include "rep/querydata.h"
#include "rep/reportbo.h"
#include "support/expect_throw.h"
#include "support/memopf.h"
#include "testbos.h"
#include "testreport.h"
#include "testworld.h"

namespace vix::rep {
namespace {

// An empty class name for every id means that no business object class can be used from the
// scripts of these tests, which is what the run error test below relies on with id 99.
class TestQueryUnit : public TdwsVIXQueryUnit {
 public:
  using TdwsVIXQueryUnit::TdwsVIXQueryUnit;
  QString ScriptClassName(int) const override { return {}; }
};

// The launch's output road, recorded.
struct RecordedOutput : IReportOutput {
  // The page always goes to "aruanne." plus the extension in this folder. Calls are recorded in
  // order and nothing is really opened or shown.
  QString folder;
  QStringList temp, opened, messages;
  QString OutputFileName(const QString& extension) override {
    return QDir(folder).filePath(QStringLiteral("aruanne.") + extension);
  }
  void AddTempFile(const QString& fileName) override { temp << fileName; }
  QString ViewerPath(const QString& key) override {
    return key == QLatin1String("HTMView") ? QStringLiteral("brauser") : QString();
  }
  // File and viewer are stored as one text, so a single comparison checks both, such as a page
  // path followed by " brauser".
  void OpenReportFile(const QString& fileName, const QString& viewer) override { opened << fileName + " " + viewer; }
  void ShowMessage(const QString& text) override { messages << text; }
};

// Each test gets its own temporary folder, database and report. A test adds items, calls RunWith,
// and then checks the folder and the recorded output.
class DwsEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    dm = vix::opf::test::MakeTestDataManager(db, bom);
    // The page's folder lies one level below the temporary one, so an item named "../x.css" would
    // land inside the temporary folder, where the test can look for it.
    output.folder = dir.path() + QStringLiteral("/out");
    QDir().mkpath(output.folder);
    data.Progress = &progress;
  }

  // Names are not checked for duplicates, so a test can add two items whose names differ only in
  // case.
  void AddItem(const QString& name, const QByteArray& bytes) {
    auto item = std::make_shared<TBOReportItem>();
    item->Name.Set(name);
    item->Data.Set(bytes);
    report->AddItem(item);
  }

  // Runs the report whose [report] script is "main.html" with `main` as that item.
  void RunWith(const QByteArray& main, bool withOutput = true) {
    // The script item is added on every call, so a test that runs twice has two equal items of
    // this name.
    AddItem(QStringLiteral("main.html"), main);
    // The engine receives a factory and not a finished unit, and the factory hands the data
    // manager on to the test's query unit.
    engine = std::make_unique<TBaseDWSReportEngine>(
        nullptr, dm, [](std::shared_ptr<vix::opf::IOPF> m) { return std::make_unique<TestQueryUnit>(std::move(m)); });
    if (withOutput) engine->SetOutput(&output);
    engine->Run(report, data);
  }
  // "(none)" tells a page that was not written from one that was written empty.
  QByteArray Page() const {
    QFile f(QDir(output.folder).filePath(QStringLiteral("aruanne.html")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
  }
  bool Exists(const QString& name) const { return QFile::exists(QDir(output.folder).filePath(name)); }

  QTemporaryDir dir;
  // The database is declared before the manager built over it, so it is constructed first and
  // destroyed last.
  vix::opf::test::TMemDatabase db;
  std::shared_ptr<vix::opf::test::TMemBOManager> bom = std::make_shared<vix::opf::test::TMemBOManager>(db);
  std::shared_ptr<vix::opf::test::TMemDataManager> dm;
  // The script is given as "MAIN.html" while the item is "main.html", so each run also checks that
  // items are found regardless of case. Messages use the spelling from the definition.
  std::shared_ptr<TestReport> report = [] {
    auto r = std::make_shared<TestReport>();
    r->SetSetupData("[report]\nname=Proov\nengine=reDWS\nscript=MAIN.html\nver=1 ; aruande versiooni number\n");
    return r;
  }();
  RecordedOutput output;
  vix::opf::TLogProgress progress;
  TQueryData data;
  // Declared last and so destroyed first, while the output, report and data it was given still
  // exist.
  std::unique_ptr<TBaseDWSReportEngine> engine;
};

TEST_F(DwsEngine, PageWithIncludesUnitsAndItemFiles) {
  // Two items whose names differ only in case compete here, and the page shows that the later one
  // is used: font size 12 from the style and "ä" from the unit, not "vana".
  AddItem(QStringLiteral("stiil.css"), "p { x: 1 }");
  // The included text may contain script itself, which runs as part of the page: Print(12) before
  // "px" gives "12px".
  AddItem(QStringLiteral("STIIL.css"), "p { font-size: <?pas Print(12); ?>px }");
  AddItem(QStringLiteral("vix.HTMLutils.pas"),
          "unit vix.HTMLutils; interface function B: String; "
          "implementation function B: String; begin Result := 'vana'; end; end.");
  AddItem(QStringLiteral("vix.htmlutils.pas"),
          "unit vix.HTMLutils; interface function B: String; "
          "implementation function B: String; begin Result := 'ä'; end; end.");
  AddItem(QStringLiteral("vix_comn.css"), "body {}");
  // Items whose names lead out of the page's folder are never written.
  AddItem(QStringLiteral("../x.css"), "x");
  AddItem(dir.path() + QStringLiteral("/y.css"), "y");
  RunWith(
      "<?pas uses VIX.Query, VIX.Report, vix.HTMLutils; ?><style><?pas {$F stiil.css} ?></style>"
      "<p><?pas= B ?> <?pas= Report.GetParamValue('[report].ver') ?> <?pas= Report.ReportName ?></p>"
      "<?pas= Report.GetItemPath('VIX_COMN.css') ?>|<?pas= Report.GetItemPath('../x.css') ?>|"
      "<?pas= Report.GetItemPath('puudub.css') ?>|<?pas= Report.GetItemPath('" +
      dir.path().toUtf8() + "/y.css') ?>");
  // GetItemPath returns a path relative to the page in the spelling the script asked for. The
  // three bars with nothing between them are the refused relative path, the missing item and the
  // refused absolute path, each giving an empty text.
  EXPECT_EQ(Page(), QByteArray("<style>p { font-size: 12px }</style><p>\xC3\xA4 1 Proov</p>VIX_COMN.css|||"));
  const QString page = QDir(output.folder).filePath(QStringLiteral("aruanne.html"));
  const QString css = QDir(output.folder).filePath(QStringLiteral("VIX_COMN.css"));
  QFile written(css);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), QByteArray("body {}"));
  EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/x.css")));
  EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/y.css")));
  EXPECT_FALSE(Exists(QStringLiteral("puudub.css")));
  // The style file is recorded before the page because the script requests it while running, and
  // the page is written from the finished output.
  EXPECT_EQ(output.temp, QStringList({css, page}));
  EXPECT_EQ(output.opened, QStringList({page + QStringLiteral(" brauser")}));
  EXPECT_TRUE(output.messages.isEmpty());
  EXPECT_EQ(progress.Lines(),
            QStringList({QStringLiteral("Aruandegeneraatori käivitamine"), QStringLiteral("Aruande avamine...")}));
  EXPECT_EQ(progress.Steps(), 1);
}

// A script that does not compile raises an exception and leaves neither a page nor an opened
// viewer. The position counts from the start of the item, with the opening tag included: "Puudub"
// begins at column 12.
TEST_F(DwsEngine, CompileErrorsRaiseAndWriteNothing) {
  EXPECT_THROW_MSG(RunWith("<?pas uses Puudub; ?>"), vix::Exception,
                   "Aruande käivitamine ebaõnnestus:\r\nMAIN.html:1:12: error: unit \"Puudub\" not found");
  EXPECT_FALSE(Exists(QStringLiteral("aruanne.html")));
  EXPECT_TRUE(output.opened.isEmpty());
}

// Unlike a compile error, a run error does not raise. The output made before it is kept, hence the
// page "a" without the "b", and the page is still opened. Column 36 is the method name after the
// dot.
TEST_F(DwsEngine, RunErrorsAreShownAndThePageStillWritten) {
  RunWith("a<?pas uses VIX.Query; vixDatabase.GetBObyHandle(99, 1); ?>b");
  EXPECT_EQ(output.messages, QStringList({QStringLiteral("Aruande koostamisel väljastatud teated:\r\nMAIN.html:1:"
                                                         "36: runtime error: Tundmatu BO class ID (99) "
                                                         "TVIXDatabase.GetBObyHandle")}));
  EXPECT_EQ(Page(), QByteArray("a"));
  EXPECT_EQ(output.opened.size(), 1);
}

// The script never ends by itself, so the test finishes only if the engine keeps asking for
// cancellation during the run. The first three questions are answered with no and the fourth with
// yes.
TEST_F(DwsEngine, CancelStopsAnEndlessScriptAndWritesNothing) {
  int asked = 0;
  struct CancelAfter : vix::opf::TLogProgress {
    int* asked;
    bool IsCancelled() override { return ++*asked > 3; }
  } cancelling;
  cancelling.asked = &asked;
  // The replacement must be in place before the run, since the engine takes its progress object
  // from this data.
  data.Progress = &cancelling;
  RunWith("x<?pas while True do ; ?>");
  EXPECT_GT(asked, 3);
  EXPECT_FALSE(Exists(QStringLiteral("aruanne.html")));
  EXPECT_TRUE(output.opened.isEmpty());
  // Cancelling counts as the user's decision and not as an error, so no message is shown, and the
  // "x" already printed is dropped with the page.
  EXPECT_TRUE(output.messages.isEmpty());
  EXPECT_EQ(cancelling.Steps(), 1);
}

TEST_F(DwsEngine, MissingScriptItemAndMissingOutputRoad) {
  // RunWith still adds "main.html", so the script named here is the one thing missing. The second
  // definition names the existing item, which lets the run get as far as needing an output file
  // name.
  report->SetSetupData("[report]\nengine=reDWS\nscript=puudub.html\n");
  EXPECT_THROW_MSG(RunWith("x"), vix::Exception, "Aruande skripti \"puudub.html\" ei leitud.");
  report->SetSetupData("[report]\nengine=reDWS\nscript=main.html\n");
  EXPECT_THROW_MSG(RunWith("x", false), vix::Exception,
                   "TBaseReportEngine.OutputFileName: waits on the report launch, which sets the output road");
}

}  // namespace
}  // namespace vix::rep
