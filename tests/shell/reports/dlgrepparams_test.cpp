// The report parameter windows offscreen over a real embedded database: the registry, the
// first opening of a PDF window, the parameter controls' placement, OK's refusals and the
// filter's parameter editors, the schedule window's plan, every program report's window by
// keyboard; and their pictures.
#include "shell/reports/dlgrepparams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "../keyboardfixture.h"
#include "../keyfields.h"
#include "../shellfixture.h"
#include "model/boreport.h"
#include "model/enums.h"
#include "model/sysbo.h"
#include "rep/outputroad.h"
#include "rep/texts.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "shell/reports/dlgreppdf.h"
#include "shell/reports/reportlaunchui.h"
#include "shell/reports/repparamwindows.h"
#include "support/mainwndseed.h"
#include "support/reportdefs.h"
#include "views/filters/filterparams.h"

namespace qor {
namespace {

using vix::opf::TVariant;
using Kind = TRepParamControlKind;

// The database is built from the seeds on the first call and lives until the process ends, so the
// tests in this program share it. A function is used rather than a global so that it can be the
// template argument of Session and is not built before a test needs it.
vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db(test::MainWndSeeds());
  return db;
}
using Session = test::SessionOn<Db>;

std::shared_ptr<TBONOXReport> NewReport(Session& s, const QStringList& lines) {
  return test::NewReportOf(*s.dm, lines);
}

// Tests below address parameters of this definition by position: 2 is "Arv", 5 an object field, 7
// the date "Paev", 13 "Tase" and 14 "Linnuke". Reordering the definition shifts those indexes. The
// argument makes its period an optional month, which gives the window its period check box.
const QStringList kAllTypes = test::AllParamTypes(QStringLiteral("Optional.Month"));

// Google Test builds a new fixture for each test, so the session is fresh while the database
// behind it is shared. Windows and reports are locals of the test bodies and are therefore
// destroyed before the session member they were made from.
class RepParamsWnd : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The session's data manager goes in after the base set-up and before a test body can open a
    // window.
    userSession.DataManager = s.dm;
  }
  // The window of the qualified class `name` for `report`, shown and filled.
  std::unique_ptr<TFDlgRepParamsGenericWnd> Open(const char* name, std::shared_ptr<TBONOXReport> report,
                                                 TRepParamsEnvironment env = {2016, 3, nullptr}) {
    // The key is the unit name, a dot and the class name; the registry entry found acts as a
    // factory for the window.
    const TRepParamWindowClass* c = FindRepParamWindowClass(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr);
    auto wnd = c->Make(std::move(report), std::move(env), nullptr);
    wnd->show();
    // Showing the window does not finish it: filling goes on through the event loop. Without this
    // wait a test could read controls that still lack their opening values or final places.
    EXPECT_TRUE(SpinUntil([&] { return wnd->IsInitialized() && wnd->FirstShown(); }));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(wnd.get()));
    return wnd;
  }
  Session s;
};

// Covers lookup by qualified name, then the schedule window's own field.
TEST_F(RepParamsWnd, RegistryFindsTheThreeWindowsInAnyCase) {
  EXPECT_NE(FindRepParamWindowClass("fdlgrepparamsgeneric.tfdlgrepparamsgenericwnd"), nullptr);
  EXPECT_NE(FindRepParamWindowClass("FBASEDLGREPPDF.TFBASEDLGREPPDFWND"), nullptr);
  EXPECT_NE(FindRepParamWindowClass("FDlgRepPDFGraafik.TFDlgRepPDFGraafikWnd"), nullptr);
  // The unit name alone is no key. Case may differ, but both parts must be present.
  EXPECT_EQ(FindRepParamWindowClass("FDlgRepPDFGraafik"), nullptr);
  auto wnd = Open("FDlgRepPDFGraafik.TFDlgRepPDFGraafikWnd", NewReport(s, {"[query]", "kind=Custom"}));
  auto* graafik = dynamic_cast<TFDlgRepPDFGraafikWnd*>(wnd.get());
  ASSERT_NE(graafik, nullptr);
  EXPECT_EQ(graafik->CEGraafik->text(), "Graafik");
  EXPECT_NE(wnd->Params().GetSnapshotName(), nullptr);
  // Before this call the window already supplies a snapshot name, shown as "Graafik". Setting this
  // object does not fall back to that opening value: the field goes blank and the parameters
  // return null, so a caller must be ready for a missing snapshot name.
  graafik->SetSnapshotName(test::BOOf(s, 4, 801));
  EXPECT_EQ(graafik->CEGraafik->text(), "");
  EXPECT_EQ(wnd->Params().GetSnapshotName(), nullptr);
  // The setup key is the class name without the unit part used for the registry.
  EXPECT_EQ(wnd->GetSetupKey(), "TFDlgRepPDFGraafikWnd");
}

// Checks what the PDF window shows before anything is changed, then that two edited values reach
// the parameters through OK.
TEST_F(RepParamsWnd, PdfWindowOpensWithTheFreshUsersValues) {
  auto wnd = Open("FBaseDlgRepPDF.TFBaseDlgRepPDFWnd", NewReport(s, {"[query]", "kind=Custom"}));
  // A cast to a reference throws std::bad_cast on the wrong class, so a registry entry that made
  // another window would fail the test here.
  auto& pdf = dynamic_cast<TFBaseDlgRepPDFWnd&>(*wnd);
  EXPECT_EQ(pdf.CBMainFont->currentText(), "Arial");
  EXPECT_EQ(pdf.SEFntSize->value(), 8);
  EXPECT_EQ(pdf.CBPageSize->currentText(), "A4");
  EXPECT_EQ(pdf.CBPageSize->count(), 6);
  EXPECT_EQ(pdf.CBPageOrient->currentText(), QStringLiteral("Püstpaigutus"));
  for (QSpinBox* m : {pdf.SEPMLft, pdf.SEPMTop, pdf.SEPMRgt, pdf.SEPMBtm}) EXPECT_EQ(m->value(), 0);
  for (QSpinBox* np : {pdf.NPLft, pdf.NPTop, pdf.NPRgt, pdf.NPBtm}) {
    EXPECT_EQ(np->value(), 2);
    EXPECT_EQ(np->width(), 53);
  }
  EXPECT_TRUE(pdf.ChBNoMarginsInside->isChecked());
  EXPECT_EQ(pdf.CBPageLayout->currentText(), "üks leht korraga");
  EXPECT_EQ(pdf.CBPageMode->currentText(), "ainult dokument");
  // The definition names no BO, and the filter tab is hidden accordingly.
  EXPECT_FALSE(pdf.PCParams->isTabVisible(pdf.PCParams->indexOf(pdf.TabSFilter)));
  // The margins centred on the bevel's edges.
  EXPECT_NEAR(pdf.SEPMTop->geometry().center().y(), pdf.BvlPageBox->geometry().top(), 1);
  // QRect::center() works in whole pixels, so an edit of even width has no exact middle column.
  // The tolerance of 1 absorbs that rounding.
  EXPECT_NEAR(pdf.SEPMLft->geometry().center().x(), pdf.BvlPageBox->geometry().left(), 1);

  // Index 1 is the second orientation in the list; the opening one was "Püstpaigutus". The top
  // value 5 differs from the opening 2, so finding it under psTop shows that the edit is wired to
  // the right side.
  pdf.CBPageOrient->setCurrentIndex(1);
  pdf.NPTop->setValue(5);
  pdf.BtnOK->click();
  EXPECT_EQ(pdf.result(), QDialog::Accepted);
  EXPECT_EQ(wnd->Params().PageOrientation(), 1);
  EXPECT_EQ(wnd->Params().NonPrintable()[vix::rep::psTop], 5);
}

// A written page that the desktop cannot open (no program for it) is named to the user in a
// message; one it opens is not.
TEST_F(RepParamsWnd, APageTheDesktopCannotOpenIsNamed) {
  // The lambda captures this flag by reference, so changing it between the two calls changes the
  // desktop's answer without installing a new handler.
  bool opens = true;
  QStringList opened;
  context.OpenDocument = [&](const QString& path) {
    opened << path;
    return opens;
  };
  vix::rep::TReportOutputRoad road(nullptr, ProgramReportOutputServices(s.dm->CurrentUser()->Options()));
  const QString page = QStringLiteral("/tmp/aruanne 7.html");
  road.OpenReportFile(page, QString());
  opens = false;
  road.OpenReportFile(page, QString());
  // The handler was asked on both calls, hence two equal paths, yet one message appears: the one
  // from the call that returned false.
  EXPECT_EQ(opened, QStringList(2, page));
  EXPECT_EQ(questions->messages, QStringList{vix::rep::ReportOpenFailedText(page)});
  // The comparison above builds its expected text with the same function as the code under test,
  // so it would still hold if that text left out the path. This check closes the gap.
  EXPECT_TRUE(questions->messages.value(0).contains(page));
}

// Goes from layout to behaviour in one window: the places of labels and controls, a refused OK,
// then an accepted one. The later steps depend on state set by the earlier ones, such as the
// period box unticked near the start.
TEST_F(RepParamsWnd, ParameterControlsStandInTheLabelColumn) {
  auto report = NewReport(s, kAllTypes);
  auto wnd = Open("FDlgRepParamsGeneric.TFDlgRepParamsGenericWnd", report);
  EXPECT_EQ(wnd->windowTitle(), "Kõik tüübid");
  ASSERT_NE(wnd->PeriodCheck, nullptr);  // Optional.Month
  EXPECT_EQ(wnd->PeriodCheck->text(), "&Kuu");
  EXPECT_TRUE(wnd->PeriodCheck->isChecked());
  wnd->PeriodCheck->setChecked(false);
  EXPECT_FALSE(wnd->CBKuu->isEnabled());

  // The two lists run in parallel: entry i of the widgets belongs to entry i of the control
  // descriptions, which hold the kind and caption.
  const auto& params = wnd->ParamWidgets();
  const auto& controls = wnd->Generic().Controls;
  ASSERT_EQ(params.size(), 15u);
  const int column = wnd->LabelColumn();
  for (std::size_t i = 0; i < params.size(); ++i) {
    SCOPED_TRACE(controls[i].Caption.toStdString());
    const QWidget* control = params[i].Control;
    const Kind kind = controls[i].Kind;
    if (kind == Kind::CheckBox) {
      // A check box carries its own caption, so it has no separate label and stands 4 pixels right
      // of the column instead of 8.
      EXPECT_EQ(control->x(), column + 4);
      EXPECT_EQ(params[i].Label, nullptr);
      continue;
    }
    EXPECT_EQ(control->x(), column + 8);
    ASSERT_NE(params[i].Label, nullptr);
    // QRect::right() is the last pixel inside the rectangle, so adding 1 gives the first pixel
    // after it. Labels therefore end exactly where the column begins, whatever their width.
    EXPECT_EQ(params[i].Label->geometry().right() + 1, column);
    // List boxes, check lists and parameters with their own tick box take the label near their
    // top, 3 pixels down. The others share a bottom edge with their label.
    const bool topAligned = kind == Kind::ListBox || kind == Kind::CheckList || params[i].Check;
    if (topAligned)
      EXPECT_EQ(params[i].Label->y(), control->y() + 3);
    else
      EXPECT_EQ(params[i].Label->geometry().bottom(), control->geometry().bottom());
  }
  EXPECT_NE(qobject_cast<QListWidget*>(params[6].Control), nullptr);
  EXPECT_NE(qobject_cast<TDateEdit*>(params[7].Control), nullptr);
  EXPECT_EQ(params[7].Control->width(), 100);
  EXPECT_NE(params[8].MonthCombo, nullptr);
  // The month list starts 8 pixels after the control beside it; the extra 1 again makes up for
  // right() being inside the rectangle.
  EXPECT_EQ(params[8].MonthCombo->x(), params[8].Control->geometry().right() + 1 + 8);
  EXPECT_EQ(static_cast<QComboBox*>(params[9].Control)->currentText(), "Kaks");
  EXPECT_FALSE(params[14].Control->isEnabled());  // Checked and unticked
  params[14].Check->setChecked(true);
  EXPECT_TRUE(params[14].Control->isEnabled());

  // A required date left empty: the message, "&Seaded", the window stays open.
  static_cast<TDateEdit*>(params[7].Control)->SetDate(vix::NoDate);
  // This valid value stands before the emptied date in parameter order, so the test can see what a
  // refused OK does with it.
  static_cast<QLineEdit*>(params[2].Control)->setText(QStringLiteral("42"));
  // Starting on another tab makes the jump visible: the refusal has to bring forward the tab that
  // holds the faulty field.
  wnd->PCParams->setCurrentWidget(wnd->TabSFont);
  wnd->BtnOK->click();
  EXPECT_EQ(questions->errors, (QStringList{"Parameetri \"Päev\" väärtus peab olema määratud!"}));
  EXPECT_EQ(wnd->PCParams->currentWidget(), wnd->TabSSeaded);
  EXPECT_TRUE(wnd->isVisible());
  // A refused OK is not free of effects: the report already holds the 42 typed before the date was
  // rejected. Code that reads the report after a refusal must not expect the old values.
  EXPECT_EQ(report->ParamValue("Arv").ToInt32(), 42);

  // Dates are day numbers counted from 30 December 1899, so 42450 is 21 March 2016. The same
  // window accepts OK once the date is there.
  static_cast<TDateEdit*>(params[7].Control)->SetDate(42450);
  wnd->BtnOK->click();
  EXPECT_EQ(wnd->result(), QDialog::Accepted);
  EXPECT_EQ(report->ParamValue("Paev").ToInt32(), 42450);
  EXPECT_EQ(report->ParamValue("Linnuke").ToInt32(), 7);
  // The period box was unticked at the start of the test, and that state has to survive the
  // refused OK as well.
  EXPECT_FALSE(wnd->Params().PeriodFilterActive());
}

// Follows a choice of three levels through the text, the stored number and the layout, where the
// rows added for the levels push down what stands below.
TEST_F(RepParamsWnd, AnalysisLevelsOfAFilteredStructure) {
  auto report = NewReport(s, kAllTypes);
  auto wnd = Open("FDlgRepParamsGeneric.TFDlgRepParamsGenericWnd", report);
  std::vector<bool> offered;
  // Replaces the level dialog: it records the candidates offered, fills in an ordered choice and
  // returns true as if the user had accepted.
  wnd->ChooseLevels = [&](const std::vector<bool>& candidates, std::vector<std::uint8_t>& ordered, const QStringList&) {
    offered = candidates;
    ordered = {gaiTooliik, gaiAllyksus, gaiNadalapaev};
    return true;
  };
  const auto& tase = wnd->ParamWidgets()[13];
  const auto& linnuke = wnd->ParamWidgets()[14];
  // Position and height are read before the choice because the later checks compare against them.
  const int linnukeTop = linnuke.Control->y();
  const int height = wnd->PnlSeaded->height();
  wnd->CustomButtonClick(13);
  EXPECT_FALSE(offered[0]);
  EXPECT_EQ(static_cast<QLineEdit*>(tase.Control)->text(), "Tegevus » Sisestatud allüksus » Nädalapäev");
  EXPECT_EQ(report->ParamValue("Tase").ToInt32(), 0x514);
  const auto& levels = wnd->LevelWidgets();
  // Widgets come in pairs: the edit of level i is at 2 * i and its label at 2 * i + 1, so three
  // levels make six.
  ASSERT_EQ(levels.size(), 6);  // an edit and its label per level
  // A row is as high as the edit plus a gap of 6. With an edit 24 pixels high the step would be
  // 30: the levels would stand 30, 60 and 90 below the parameter, and both the next control and
  // the panel's height would move by 90.
  const int step = tase.Control->height() + 6;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(levels[2 * i]->x(), tase.Control->x());
    EXPECT_EQ(levels[2 * i]->y(), tase.Control->y() + step * (i + 1));
    EXPECT_EQ(levels[2 * i + 1]->geometry().right() + 1 + 8, tase.Control->x());
  }
  EXPECT_EQ(static_cast<QLabel*>(levels[1])->text(), "Tegevus");
  EXPECT_EQ(linnuke.Control->y(), linnukeTop + 3 * step);
  EXPECT_EQ(wnd->PnlSeaded->height(), height + 3 * step);
  wnd->BtnOK->click();
  EXPECT_EQ(wnd->result(), QDialog::Accepted);
  EXPECT_EQ(report->ParamValue("Tase").ToInt32(), 0x514);  // OK leaves it as chosen
}

TEST_F(RepParamsWnd, FilterParametersShowBetweenTheFilterAndTheOrder) {
  // The filter asks for two values, a code and a date, so the window has to build one editor for
  // each.
  IBOFilter withParams = test::AnnexFilter(s, QStringLiteral("Küsib"),
                                           {{fopKood, TVariant(QStringLiteral("L")), QStringLiteral("Kood")},
                                            {fopAlates, TVariant::OfDate(45292), QStringLiteral("Alates")}});
  auto wnd = Open("FDlgRepParamsGeneric.TFDlgRepParamsGenericWnd",
                  NewReport(s, {"[query]", "BO=VIX_BO_LepinguLisa", "dateFilter=Required.MonthRange",
                                "order=Nimi@Perenimi}{Kood@ExtID"}),
                  {2016, 3, withParams});
  EXPECT_EQ(wnd->CEFilter->text(), "Küsib");
  EXPECT_TRUE(wnd->CEFilter->Button(1)->isVisible());
  EXPECT_TRUE(wnd->PnlParams->isVisible());
  // Taking direct children leaves out line edits nested inside other widgets, which would spoil
  // the count. The date editor is itself a QLineEdit and is counted.
  const auto editors = wnd->PnlParams->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(editors.size(), 2);
  // The three panels must follow one another downwards; bottom() is the last row inside a panel,
  // so panels that touch pass.
  EXPECT_LT(wnd->PnlFilter->geometry().bottom(), wnd->PnlParams->geometry().top() + 1);
  EXPECT_LT(wnd->PnlParams->geometry().bottom(), wnd->PnlOrder->geometry().top() + 1);
  EXPECT_EQ(wnd->LabKuu->text(), "&Algkuu");
  EXPECT_EQ(wnd->CBKuu->currentIndex(), 3);
  // The window was opened for 2016, yet a month range starts a year earlier, with the month index
  // kept at 3.
  EXPECT_EQ(wnd->EAasta->value(), 2015);

  QLineEdit* code = nullptr;
  // The order in which the editors are found is not relied on: the code editor is the one that is
  // not a date editor.
  for (QLineEdit* e : editors)
    if (!qobject_cast<TDateEdit*>(e)) code = e;
  ASSERT_NE(code, nullptr);
  code->setText(QStringLiteral("L7"));
  wnd->BtnOK->click();
  EXPECT_EQ(wnd->result(), QDialog::Accepted);
  // Read through the test's own handle, which shows that OK writes the typed value into the very
  // filter object passed in, replacing "L".
  EXPECT_EQ(withParams->GetParameters()[0]->GetValue().ToString(), "L7");
  // Month index 3 counts from January as 0, so it is April; with the year 2015 the period starts
  // on 1 April 2015, which is day 42095.
  EXPECT_EQ(wnd->Params().PeriodStart(), 42095);
}

TEST_F(RepParamsWnd, StandardReportWithoutAFilterStaysOpen) {
  auto wnd = Open("FDlgRepParamsGeneric.TFDlgRepParamsGenericWnd", NewReport(s, {"[query]", "BO=VIX_BO_LepinguLisa"}));
  // Opened on the paper tab so that the switch to the filter tab after the refusal can be seen.
  wnd->PCParams->setCurrentWidget(wnd->TabSPaber);
  wnd->BtnOK->click();
  EXPECT_EQ(questions->errors, (QStringList{"Palun vali filter millele vastavad kirjed aruandesse kaasata."}));
  EXPECT_EQ(wnd->PCParams->currentWidget(), wnd->TabSFilter);
  EXPECT_TRUE(wnd->isVisible());
}

// The definitions of the program's reports (resources/reports, the packages' too) with the
// window each opens: its own ("pwc"), the PDF window for a PDF report, else the generic one.
std::vector<std::pair<QString, QStringList>> ProgramReportDefinitions() {
  std::vector<std::pair<QString, QStringList>> found;
  QDirIterator it(QStringLiteral(QOR_REPORTS_FOLDER), {QStringLiteral("*.ini")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QString text = QString::fromUtf8(file.readAll());
    // A byte-order mark left in place would become part of the first line, and the comparisons
    // with the start of a line would miss it.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\\r?\\n")));
    QString window = QStringLiteral("FDlgRepParamsGeneric.TFDlgRepParamsGenericWnd");
    for (const QString& line : lines) {
      // The order of the two keys does not matter for a report with a window of its own. If "pwc"
      // comes first, its name lacks "Generic" and the engine line leaves it alone; if it comes
      // second, it overwrites the PDF window chosen before.
      if (line.startsWith(QStringLiteral("pwc="))) window = line.mid(4).trimmed();
      if (line.trimmed() == QStringLiteral("engine=rePDF") && window.contains(QStringLiteral("Generic")))
        window = QStringLiteral("FBaseDlgRepPDF.TFBaseDlgRepPDFWnd");
    }
    found.emplace_back(window, lines);
  }
  // Without this lower bound a wrong or empty folder would give no definitions, and the keyboard
  // test would pass having checked almost nothing.
  EXPECT_GT(found.size(), 20u) << "no report definitions under " << QOR_REPORTS_FOLDER;
  return found;
}

// The window of every program report, and one of every kind of parameter, works by keyboard
// alone: it opens in its first field, Tab walks each tab's controls by their places with OK
// and "Tühista" last, and no two captions shown together share an Alt letter (a report's
// "Summad" and the tab "Seaded" once did, as the tab and the field "Filter").
TEST_F(RepParamsWnd, EveryReportWindowByKeyboard) {
  std::vector<std::pair<QString, QStringList>> windows = ProgramReportDefinitions();
  // Added by hand so that parameter kinds no program report uses are still walked.
  windows.emplace_back(QStringLiteral("FDlgRepParamsGeneric.TFDlgRepParamsGenericWnd"), kAllTypes);
  for (const auto& [window, definition] : windows) {
    // Names the report in failure messages; value(0) gives an empty string when a definition has
    // no name line.
    const QString name = definition.filter(QRegularExpression(QStringLiteral("^name="))).value(0);
    SCOPED_TRACE(name.toStdString());
    auto wnd = Open(window.toLatin1().constData(), NewReport(s, definition));
    ASSERT_NE(wnd, nullptr);
    // Pending layout and focus events are handled first, since the check depends on where controls
    // stand and which one has focus.
    QCoreApplication::processEvents();
    // Comparing the joined list with an empty string makes a failure print the faults themselves.
    EXPECT_EQ(test::KeyboardFaults(*wnd).join(u'\n').toStdString(), "");
    wnd->BtnCancel->click();
  }
}

// The report parameter windows by keyboard alone, tab by tab: the filter, the plan, the
// object and structure parameters open their pickers by Space and by a letter typed with the
// next (the picker's search shows both), the date fields their calendars by Alt+Down and F4;
// the file parameter takes a typed path; an optional object parameter is cleared by Delete.
TEST_F(RepParamsWnd, EveryFieldOpensByKeys) {
  // The probe works over the fixture's context and recorded questions. It gathers the names of the
  // fields it visits in Fields, which keeps growing until cleared.
  test::TKeyFieldProbe probe(context, *questions);
  QStringList all;  // the fields of every window
  const struct {
    const char* window;
    QStringList lines;
    QStringList fields;
  } rows[] = {
      {"FDlgRepParamsGeneric.TFDlgRepParamsGenericWnd",
       {"[query]", "BO=VIX_BO_LepinguLisa", "dateFilter=Required.Range"},
       {"CEFilter", "DEAlates", "DEKuni"}},
      {"FDlgRepParamsGeneric.TFDlgRepParamsGenericWnd", kAllTypes, {}},
      {"FDlgRepPDFGraafik.TFDlgRepPDFGraafikWnd", {"[query]", "BO=VIX_BO_LepinguLisa"}, {"CEFilter", "CEGraafik"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.window);
    auto wnd = Open(row.window, NewReport(s, row.lines));
    // Cleared once per window and not per tab, because the expected list spans the window's tabs
    // in order.
    probe.Fields.clear();
    QStringList failures;
    for (int tab = 0; tab < wnd->PCParams->count(); ++tab) {
      // A hidden tab cannot be reached by the user, so its fields are neither probed nor expected.
      if (!wnd->PCParams->isTabVisible(tab)) continue;
      wnd->PCParams->setCurrentIndex(tab);
      QCoreApplication::processEvents();
      failures << probe.Probe(*wnd);
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    // An empty expected list means no exact comparison; the window of all types is checked by a
    // few captions further down instead.
    if (!row.fields.isEmpty()) {
      EXPECT_EQ(probe.Fields, row.fields);
    }
    // Kept here because the next round clears the probe's list.
    all << probe.Fields;
    wnd->reject();
  }
  // The parameters of the window of all types: an object, a date and the levels (by their
  // captions' words: the window gives a caption whose Alt letter another took a free one).
  all.replaceInStrings(QStringLiteral("&"), QString());
  for (const char* field : {"Amet", "Päev", "Tased"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(field))) << field << all.join(u',').toStdString();
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();

  // The file parameter takes a path typed whole at speed: no dialog opens on its "/".
  {
    auto wnd = Open("FDlgRepParamsGeneric.TFDlgRepParamsGenericWnd", NewReport(s, kAllTypes));
    // Finds the field by kind and not by a fixed index. If there is none, the loop stops at the
    // size and the assertion below ends the test before the index is used.
    std::size_t i = 0;
    while (i < wnd->Generic().Controls.size() && wnd->Generic().Controls[i].Kind != TRepParamControlKind::FileEdit) ++i;
    ASSERT_LT(i, wnd->ParamWidgets().size());
    auto* file = static_cast<TBOButtonEdit*>(wnd->ParamWidgets()[i].Control);
    // A field on a tab that is not current is hidden and cannot take the keyboard, so its tab is
    // brought forward first.
    for (int tab = 0; tab < wnd->PCParams->count(); ++tab)
      if (wnd->PCParams->widget(tab)->isAncestorOf(file)) wnd->PCParams->setCurrentIndex(tab);
    EXPECT_FALSE(file->isReadOnly());
    // Emptied so that the final text must equal the typed path exactly, with nothing left over
    // from the opening value.
    file->clear();
    const QString path = QStringLiteral("/tmp/aruanded/märts.pdf");
    EXPECT_EQ(probe.Type(file, path), "");
    EXPECT_EQ(file->text(), path);
    wnd->reject();
  }

  // Delete clears an optional object, not a required one.
  auto wnd = Open("FDlgRepParamsGeneric.TFDlgRepParamsGenericWnd", NewReport(s, kAllTypes));
  auto* ameti = static_cast<TBOButtonEdit*>(wnd->ParamWidgets()[5].Control);
  // Text and Tag are set directly, as if an object had been picked. Delete has to reset both: with
  // the text alone cleared, the field would look empty while the parameter still pointed at 801.
  ameti->setText(QStringLiteral("Kokk"));
  wnd->Generic().Controls[5].Tag = 801;
  QTest::keyClick(ameti, Qt::Key_Delete);
  EXPECT_EQ(ameti->text(), "");
  EXPECT_EQ(wnd->Generic().Controls[5].Tag, 0);
}

// Saves a picture of one window for a person to look at. QOR_SCREENSHOT gives the target file and
// QOR_SCREENSHOT_STATE the window and tab; an ordinary run without the first variable skips the
// test.
TEST_F(RepParamsWnd, Screenshot) {
  const QString path = qEnvironmentVariable("QOR_SCREENSHOT");
  const QString state = qEnvironmentVariable("QOR_SCREENSHOT_STATE");
  if (path.isEmpty()) GTEST_SKIP() << "QOR_SCREENSHOT not set";
  std::unique_ptr<TFDlgRepParamsGenericWnd> wnd;
  if (state == u"params-seaded") {
    wnd = Open("FDlgRepParamsGeneric.TFDlgRepParamsGenericWnd", NewReport(s, kAllTypes));
    wnd->PCParams->setCurrentWidget(wnd->TabSSeaded);
  } else if (state == u"params-paber") {
    wnd = Open("FDlgRepParamsGeneric.TFDlgRepParamsGenericWnd", NewReport(s, kAllTypes));
    wnd->PCParams->setCurrentWidget(wnd->TabSPaber);
  } else if (state == u"params-filter") {
    IBOFilter f = test::AnnexFilter(s, QStringLiteral("Küsib"),
                                    {{fopKood, TVariant(QStringLiteral("L")), QStringLiteral("Kood")},
                                     {fopAlates, TVariant::OfDate(45292), QStringLiteral("Alates")}});
    wnd = Open("FDlgRepParamsGeneric.TFDlgRepParamsGenericWnd",
               NewReport(s, {"[query]", "BO=VIX_BO_LepinguLisa", "dateFilter=Required.MonthRange",
                             "order=Nimi@Perenimi}{Kood@ExtID"}),
               {2016, 3, f});
  } else if (state == u"params-pdf-paber" || state == u"params-pdf-pdf") {
    wnd = Open("FBaseDlgRepPDF.TFBaseDlgRepPDFWnd", NewReport(s, {"[query]", "kind=Custom"}));
    auto& pdf = dynamic_cast<TFBaseDlgRepPDFWnd&>(*wnd);
    // Both PDF states open the same window and differ in the tab brought forward.
    pdf.PCParams->setCurrentWidget(state == u"params-pdf-pdf" ? pdf.TabSPDF : pdf.TabSPaber);
  } else {
    // An empty or unknown state ends up here, so a mistyped state gives a picture of the schedule
    // window and no error.
    wnd = Open("FDlgRepPDFGraafik.TFDlgRepPDFGraafikWnd",
               NewReport(s, {"[query]", "BO=VIX_BO_LepinguLisa", "dateFilter=Required.Month"}));
  }
  // The tab may have changed since Open waited, and the picture is taken straight after this line.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(wnd.get()));
  EXPECT_TRUE(wnd->grab().save(path));
  wnd->BtnCancel->click();
}

}  // namespace
}  // namespace qor
