// The wizards by keyboard alone: every reference, file and date field of every wizard page
// opens its picker by its keys, the import's source fields and column choosers open by keys
// from the focused field or column, Return opens a field's picker only where no default
// button takes it, Tab leaves every list and grid for the dialog's buttons, and the copy
// wizard's two boxes of a day tick by Space from the column the cursor is in.
#include "shell/keyfields.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <map>
#include <memory>

#include "exchange/exportsfixture.h"
#include "model/bofilter.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "shell/edits/clockedit.h"
#include "shell/pickers/dlgselectsetordered.h"
#include "shell/shellfixture.h"
#include "shell/wizards/dlggettegevusdata.h"
#include "shell/wizards/wizaddtoo.h"
#include "shell/wizards/wizardwindowtest.h"
#include "shell/wizards/wizcopygr.h"
#include "shell/wizards/wizdelgr.h"
#include "shell/wizards/wizexpaysum.h"
#include "shell/wizards/wizexpkuusum.h"
#include "shell/wizards/wizexptoohstruct.h"
#include "shell/wizards/wizimpordi.h"
#include "shell/wizards/wizkinnitaplaan.h"
#include "shell/wizards/wizlisatasu.h"
#include "shell/wizards/wizrestoress.h"
#include "shell/wizards/wizsynteesigr.h"
#include "shell/wizards/wiztyypgr.h"
#include "support/shorthand.h"
#include "support/testdb.h"
#include "views/wizards/gettegevusdata.h"
#include "views/wizards/wizaddtoo.h"
#include "views/wizards/wizardfixture.h"
#include "views/wizards/wizcopygr.h"
#include "views/wizards/wizexptoohstruct.h"
#include "views/wizards/wizimpordi.h"

namespace qor {
namespace {

using test::WizardSession;
using vix::test::Day;

class WizardKeys : public test::WizardWindowTest {
 protected:
  static void Next(TFBaseDlgStepsWnd& w) {
    w.UpdateStepActions();
    w.ActOK->trigger();
  }
};

// Every wizard and the activity data dialog, on each of its pages: each reference field opens
// its picker by Space and by a letter typed with the next faster than the picker opens, both
// of which its search shows; each date field its calendar by Alt+Down and F4. (The file
// fields take a typed path: FileFieldsAndReturn.)
TEST_F(WizardKeys, EveryFieldOfEveryWizardOpensByKeys) {
  TEveryWizardSessions sessions(230000, "MK1");
  // Every field probed, page by page (on a page the reference and file fields, then the date
  // fields): "Lisa graafikusse tegevus" and "Kopeeri graafik" had date fields without a calendar.
  const std::map<QString, QStringList> fields = {
      {"KinnitaPlaan", {"CESnapshot", "CEFilter"}},
      {"DelGr", {"CEFilter"}},
      {"RestoreSnapshot", {"CERestore", "CEFilter"}},
      {"AddToo", {"CEToo", "CEYksus", "CETasuliik", "DEKuupaev", "CEOrderBy", "CEFilter"}},
      {"TyypGr", {"CETyypGr", "DEAlates", "DEKuni", "CEFilter"}},
      {"TyypGrJatka", {"CEFilter"}},
      {"SynteesiGr", {"ceDestPlan", "ceSrcPlan", "ceSrcLogi", "ceRules", "DEAlates", "DEKuni", "CEFilter"}},
      {"Lisatasu", {"CETasu", "CEYksus", "DEDate", "CEFilter"}},
      {"CopyGr", {"ceTLGrSaaja", "ceTLGrSource", "ceSrcGrPlan", "DEAlgDLoodav", "deAlgDSrc", "deLopDSrc"}},
      {"Impordi", {}},
      {"ExportKuuSum", {"CEFilter"}},
      {"ExportTooHStruct", {"ceStruct", "DEAlates", "DEKuni", "CEFilter"}},
      {"ExpAYSum", {"DEKuupaev"}},
      {"GetTegevusData", {"CEYksus", "CETasuliik"}},
  };
  const std::vector<TWizardRow> rows = EveryWizard(sessions);
  ASSERT_EQ(rows.size(), fields.size());
  std::map<QString, QStringList> probed;  // the fields probed by wizard
  ForEachPage(rows, [&](const TWizardRow& row, QWidget& page) {
    test::TKeyFieldProbe probe(context, *questions);
    const QStringList failures = probe.Probe(page);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    probed[QString::fromLatin1(row.name)] << probe.Fields;
  });
  for (const TWizardRow& row : rows) {
    const QString name = QString::fromLatin1(row.name);
    EXPECT_EQ(probed[name].join(u','), fields.at(name).join(u',')) << row.name;
  }
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

// The file fields and the import's source field: Alt+Down, F4 and a leading blank open their
// file chooser or the source chooser; every file field can be typed into, and keeps its
// letters, a whole path typed at speed and the blanks within a name, but a blank that would
// begin it opens it ("Kuu summade eksport" typed a leading blank that its folder check
// refused); Return in a reference field opens it only while its wizard's "Edasi >>" is
// disabled, and presses it otherwise.
TEST_F(WizardKeys, FileFieldsAndReturn) {
  WizardSession s;
  const test::TWizardPeople p = test::SeedPeople(s, 230100);
  test::ExportsSession e;
  const int exportFilter = test::SaveCodeFilter(e, QStringLiteral("MK2"));
  Enter(s);  // the rights
  const auto exporting = [&](const char* name) {
    userSession.DataManager = e.dm;
    return TWizardLaunch{QLatin1String(name), vix::lib::EncodeDate(2024, 4, 1), vix::lib::EncodeDate(2024, 4, 30),
                         vix::opf::GetBOOf<TBOFilter>(*e.dm, exportFilter), [] { return QDate(2024, 3, 15); }};
  };
  TDlgWizExportTooHStructWnd structured(exporting("miExpStructTH"));
  TFDlgWizExportKuuSumWnd sums(exporting("miExpKuuSum"));
  TFDlgWizExpAYSumWnd daySums(exporting("miExpAYDSum"));
  Enter(s);
  TFDlgImpordiWnd import(
      TWizardLaunch{QStringLiteral("misImport"), vix::NoDate, vix::NoDate, nullptr, [] { return QDate(2024, 4, 10); }});
  TFDlgWizKinnitaPlaanWnd plan(March(s, "mmiGrPlaan", p.filter));
  for (TFBaseDlgStepsWnd* w : std::initializer_list<TFBaseDlgStepsWnd*>{&structured, &sums, &daySums, &import, &plan}) {
    w->show();
    ASSERT_TRUE(SpinUntil([&] { return w->IsInitialized(); }));
    w->UpdateStepActions();
  }
  QCoreApplication::processEvents();
  test::TKeyFieldProbe probe(context, *questions);
  const struct {
    const char* name;
    TBOButtonEdit* field;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* opened;  // "<what>|<search>", "" for nothing
  } rows[] = {
      {"struct Fail Space", structured.ceFail, Qt::Key_Space, {}, "Fail|"},
      {"struct Fail letter", structured.ceFail, Qt::Key_K, {}, ""},
      {"struct Fail Alt+Down", structured.ceFail, Qt::Key_Down, Qt::AltModifier, "Fail|"},
      {"struct Fail F4", structured.ceFail, Qt::Key_F4, {}, "Fail|"},
      {"struct Fail Return, Edasi disabled", structured.ceFail, Qt::Key_Return, {}, ""},
      {"import log Space", import.CELogFile, Qt::Key_Space, {}, "Fail|"},
      {"import log F4", import.CELogFile, Qt::Key_F4, {}, "Fail|"},
      {"import log letter", import.CELogFile, Qt::Key_K, {}, ""},
      {"import log Return, Edasi disabled", import.CELogFile, Qt::Key_Return, {}, ""},
      {"import source F4", import.CEDSrc, Qt::Key_F4, {}, "QDialog|-"},
      {"import source Alt+Down", import.CEDSrc, Qt::Key_Down, Qt::AltModifier, "QDialog|-"},
      {"import source Space", import.CEDSrc, Qt::Key_Space, {}, "QDialog|-"},
      {"import source letter", import.CEDSrc, Qt::Key_K, {}, ""},
      {"sums file F4", sums.CEFile, Qt::Key_F4, {}, "Fail|"},
      {"sums file Space", sums.CEFile, Qt::Key_Space, {}, "Fail|"},
      {"sums file letter", sums.CEFile, Qt::Key_K, {}, ""},
      {"sums file Space after a letter", sums.CEFile, Qt::Key_Space, {}, ""},
      {"day sums file Alt+Down", daySums.CEFail, Qt::Key_Down, Qt::AltModifier, "Fail|"},
      {"day sums file Space", daySums.CEFail, Qt::Key_Space, {}, "Fail|"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(probe.Press(row.field, row.key, row.mods), QString::fromUtf8(row.opened));
  }
  // The letters typed where a name can be typed.
  EXPECT_EQ(structured.ceFail->text(), "k");
  EXPECT_EQ(import.CELogFile->text(), "k");
  EXPECT_EQ(import.CEDSrc->text(), "k");
  EXPECT_EQ(sums.CEFile->text(), "k ");  // a blank within a name is typed
  EXPECT_EQ(daySums.CEFail->text(), "");
  // A whole path typed faster than any window opens stays in each file field and is the
  // wizard's; no chooser opens on its "/" (the import's log opened its save dialog there and
  // the rest went into the dialog's name box). The log may be empty: Delete clears it.
  const QString path = QStringLiteral("/tmp/plenno logid/import-2024.log");
  const std::size_t files = questions->saveFiles.size() + questions->openFiles.size();
  const qsizetype before = probe.Opened.size();
  for (TBOButtonEdit* field : {structured.ceFail, import.CELogFile, sums.CEFile, daySums.CEFail}) {
    SCOPED_TRACE(field->objectName().toStdString());
    field->window()->activateWindow();
    ASSERT_TRUE(SpinUntil([&] { return QApplication::activeWindow() == field->window(); }));
    field->setFocus(Qt::TabFocusReason);  // what it holds selected
    test::HandKeys(*field, test::Typed(path));
    EXPECT_EQ(field->text(), path);
  }
  EXPECT_EQ(questions->saveFiles.size() + questions->openFiles.size(), files);
  EXPECT_EQ(probe.Opened.size(), before);
  EXPECT_EQ(structured.WizardModel().FileName(), path);
  EXPECT_EQ(import.Model().LogFile(), path);
  import.activateWindow();
  ASSERT_TRUE(SpinUntil([&] { return QApplication::activeWindow() == &import; }));
  import.CEDSrc->setFocus();
  import.CELogFile->setFocus(Qt::TabFocusReason);  // reached by Tab: what it holds selected
  QTest::keyClick(import.CELogFile, Qt::Key_Delete);
  EXPECT_EQ(import.CELogFile->text(), "");
  EXPECT_EQ(import.Model().LogFile(), "");
  // Return where "Edasi >>" is enabled presses it, and opens no picker.
  const qsizetype opened = probe.Opened.size();
  ASSERT_TRUE(plan.ActOK->isEnabled());
  QTest::keyClick(plan.CESnapshot, Qt::Key_Return);
  EXPECT_EQ(plan.CurrentPage(), plan.TSItems);
  EXPECT_EQ(probe.Opened.size(), opened);
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

// The fields whose chooser is a list of members ticked in an order ("Puuduvaid andmeid küsi
// järjestades töölepingud" of "Lisa graafikusse tegevus", "Struktuur" of the structured
// export): opened by a key, the chooser shows the field's choice ticked in its order with OK
// enabled, and OK keeps it (it opened with nothing ticked and OK disabled).
TEST_F(WizardKeys, OrderFieldsOpenWithTheirChoiceTicked) {
  WizardSession s;
  const test::TWizardPeople p = test::SeedPeople(s, 230600);
  test::ExportsSession e;
  const int exportFilter = test::SaveCodeFilter(e, QStringLiteral("MK3"));
  // Every right, every contract field among them (the order's fields), for both wizards.
  userSession.UserRights =
      std::make_shared<TUserRights>(false, test::AllFlags(), 0, TToolepinguAndmevaljad((1U << 21) - 1));
  userSession.DataManager = e.dm;
  TDlgWizExportTooHStructWnd structured(TWizardLaunch{
      QStringLiteral("miExpStructTH"), vix::lib::EncodeDate(2024, 4, 1), vix::lib::EncodeDate(2024, 4, 30),
      vix::opf::GetBOOf<TBOFilter>(*e.dm, exportFilter), [] { return QDate(2024, 3, 15); }});
  Show(structured);
  userSession.DataManager = s.dm;
  TFDlgWizAddTooWnd add(March(s, "mmiAddTooWiz", p.filter));
  Show(add);
  add.AddModel().SetTooliik(vix::opf::GetBOOf<TBOTooliik>(*s.dm, test::kPaev));
  add.AddModel().SetKuupaev(Day(2024, 3, 5));
  add.PageShown(add.TSSetup, true);
  TypeOver(add.EAlgKell, QStringLiteral("8:00"));
  Next(add);
  ASSERT_EQ(add.CurrentPage(), add.TSConf);
  const struct {
    const char* name;
    TFBaseWizardDlgWnd* wizard;
    TBOButtonEdit* field;
    std::vector<std::uint8_t> choice;  // two members, not in their order in the list
  } rows[] = {
      {"Lisa graafikusse tegevus", &add, add.CEOrderBy, {coltPerenimi, coltAmet}},
      {"Ekspordi struktureeritud töötunnid", &structured, structured.ceStruct, {gaiTasuliik, gaiKuluYksus}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The choice made before.
    context.PickOrderedSet = [&row](const std::vector<bool>&, std::vector<std::uint8_t>& ordered, const QStringList&) {
      ordered = row.choice;
      return true;
    };
    Q_EMIT row.field->ButtonClicked(0);
    const QString shown = row.field->text();  // the captions in the order chosen
    ASSERT_EQ(shown.count(QStringLiteral(" » ")), 1) << shown.toStdString();
    // Opened again by a key, in the program's own chooser.
    context.PickOrderedSet = nullptr;
    QStringList ticked;
    bool ok = false;
    OnModal<TFDlgSelectSetOrderedWnd>({[&](TFDlgSelectSetOrderedWnd& d) {
      for (QTreeWidgetItemIterator it(d.VTList); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked) ticked << (*it)->text(0);
      ok = d.ActOK->isEnabled();
      d.ActOK->trigger();
      if (d.isVisible()) d.reject();
    }});
    row.wizard->activateWindow();
    row.field->setFocus();
    QTest::keyClick(row.field, Qt::Key_Space);
    EXPECT_EQ(ticked.join(QStringLiteral(" » ")), shown);
    EXPECT_TRUE(ok);
    EXPECT_EQ(row.field->text(), shown);
  }
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

// The import's source chooser: its folder field opens the folder dialog by F4.
TEST_F(WizardKeys, SourceChoosersFolderByKeys) {
  WizardSession s;
  Enter(s);
  TFDlgImpordiWnd w(
      TWizardLaunch{QStringLiteral("misImport"), vix::NoDate, vix::NoDate, nullptr, [] { return QDate(2024, 4, 10); }});
  w.show();
  ASSERT_TRUE(SpinUntil([&] { return w.IsInitialized(); }));
  QString folderDialog;
  WhenOpen<QFileDialog>([&](QFileDialog& d) {
    folderDialog = d.windowTitle();
    d.reject();
  });
  WhenOpen<QDialog>([&](QDialog& d) {
    auto* folder = d.findChild<TBOButtonEdit*>(QStringLiteral("CEFolder"));
    if (folder) QTest::keyClick(folder, Qt::Key_F4);
    d.reject();
  });
  QTest::keyClick(w.CEDSrc, Qt::Key_F4);
  EXPECT_EQ(folderDialog, "Kataloog");
}

// The mapping grid by keyboard: the arrows move the focused column, F4, Alt+Down, Shift+F10
// and the Menu key open its field chooser with the mapped field (else the first) highlighted,
// and Return in it maps that field; an empty result's columns are reached by the arrows too.
TEST_F(WizardKeys, ColumnChooserFromTheFocusedColumn) {
  WizardSession s;
  Enter(s);
  vix::test::TempDir dir;
  for (const auto& [name, bytes] : {std::pair("ametid.csv", QByteArray("Nimi,Ameti kood\nWnd-Kokk,K1\n")),
                                    std::pair("tyhi.csv", QByteArray("Nimi,Ameti kood\n"))}) {
    QFile file(dir.file(QString::fromUtf8(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  TFDlgImpordiWnd w(
      TWizardLaunch{QStringLiteral("misImport"), vix::NoDate, vix::NoDate, nullptr, [] { return QDate(2024, 4, 10); }});
  w.show();
  ASSERT_TRUE(SpinUntil([&] { return w.IsInitialized(); }));
  const auto toData = [&](const char* table) {
    w.CEDSrc->setText(QStringLiteral("Provider=Text;Data Source=") + dir.path());
    Q_EMIT w.CEDSrc->textEdited(w.CEDSrc->text());
    w.MSQL->setPlainText(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table));
    w.CBObj->setCurrentIndex(3);  // positions: the name field first, the code field second
    Next(w);
    QCoreApplication::processEvents();
  };
  const auto caption = [&](int column) {
    return w.SrcDGrid->model()->headerData(column, Qt::Horizontal, Qt::UserRole + 1).toString();
  };
  // Runs `open` and answers the chooser's highlighted item, then presses `key` in it.
  const auto chooser = [&](const std::function<void()>& open, Qt::Key key) {
    QString highlighted = QStringLiteral("(no menu)");
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QMenu* menu = w.SrcDGrid->Header()->OpenMenu();
      if (!menu || !menu->isVisible()) return;
      poll.stop();
      highlighted = menu->activeAction() ? menu->activeAction()->text() : QString();
      QTest::keyClick(menu, key);
    });
    poll.start(5);
    open();
    poll.stop();
    return highlighted;
  };
  const auto menuKey = [&] {
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(2, 2), w.SrcDGrid->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w.SrcDGrid, &menu);
  };

  toData("ametid.csv");
  ASSERT_EQ(w.CurrentPage(), w.TabSData);
  EXPECT_EQ(caption(0), "");  // "Nimi" is no field's name
  TImportGrid* grid = w.SrcDGrid;
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Right);  // the first cell
  QTest::keyClick(grid, Qt::Key_Right);
  EXPECT_EQ(grid->FocusedColumn(), 1);
  QTest::keyClick(grid, Qt::Key_Left);
  EXPECT_EQ(grid->FocusedColumn(), 0);
  // F4 with nothing mapped: the first field highlighted, Return maps it.
  EXPECT_EQ(chooser([&] { QTest::keyClick(grid, Qt::Key_F4); }, Qt::Key_Return), "Ameti nimi");
  EXPECT_EQ(caption(0), "Ameti nimi");
  // Each key opens it; the mapped field is highlighted; Escape changes nothing.
  EXPECT_EQ(chooser([&] { QTest::keyClick(grid, Qt::Key_Down, Qt::AltModifier); }, Qt::Key_Escape), "Ameti nimi");
  EXPECT_EQ(chooser(menuKey, Qt::Key_Escape), "Ameti nimi");
  QTest::keyClick(grid, Qt::Key_Right);
  EXPECT_EQ(chooser([&] { QTest::keyClick(grid, Qt::Key_F4); }, Qt::Key_Escape), "Ameti kood");
  EXPECT_EQ(caption(1), "Ameti kood");

  // An empty result: no cell, yet Right reaches the second column's chooser.
  w.ActBack->trigger();
  toData("tyhi.csv");
  ASSERT_EQ(w.CurrentPage(), w.TabSData);
  ASSERT_EQ(grid->model()->rowCount(), 0);
  grid->setFocus();
  EXPECT_EQ(grid->FocusedColumn(), 0);
  QTest::keyClick(grid, Qt::Key_Right);
  EXPECT_EQ(grid->FocusedColumn(), 1);
  QTest::keyClick(grid, Qt::Key_Right);
  EXPECT_EQ(grid->FocusedColumn(), 1);
  EXPECT_EQ(chooser([&] { QTest::keyClick(grid, Qt::Key_F4); }, Qt::Key_Escape), "Ameti kood");
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

// Every list and grid of every wizard page and of the activity data dialog, with a cell
// current that has cells after it: Tab, and Shift+Tab, leave it and go round every button of
// the dialog ("<< Tagasi" where it shows, "Edasi >>" or "OK", "Tühista") before they come back
// to it. The import wizard is in twice: as every wizard opens, and with its source read, so
// that its mapping grid has rows and cells for Tab to walk.
TEST_F(WizardKeys, TabLeavesEveryListForTheButtons) {
  TEveryWizardSessions sessions(230400, "MK2");
  vix::test::TempDir dir;
  {
    QFile file(dir.file(QStringLiteral("ametid.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Nimi,Ameti kood\nTab-Kokk,K1\nTab-Abi,K2\nTab-Kassiir,K3\n");
  }
  std::vector<TWizardRow> rows = EveryWizard(sessions);
  rows.push_back({"Impordi: ametid", [this, &sessions, &dir]() -> std::unique_ptr<QDialog> {
                    Enter(sessions.s);
                    auto w = std::make_unique<TFDlgImpordiWnd>(TWizardLaunch{QStringLiteral("misImport"), vix::NoDate,
                                                                             vix::NoDate, nullptr,
                                                                             [] { return QDate(2024, 4, 10); }});
                    w->show();
                    EXPECT_TRUE(SpinUntil([&] { return w->IsInitialized(); }));
                    w->CEDSrc->setText(QStringLiteral("Provider=Text;Data Source=") + dir.path());
                    Q_EMIT w->CEDSrc->textEdited(w->CEDSrc->text());
                    w->MSQL->setPlainText(QStringLiteral("SELECT * FROM ametid.csv"));
                    w->CBObj->setCurrentIndex(3);
                    Next(*w);
                    QCoreApplication::processEvents();
                    Q_EMIT w->SrcDGrid->Header()->FieldChosen(0, 0);
                    Next(*w);
                    QCoreApplication::processEvents();
                    return w;
                  }});
  QStringList walked;  // the lists with rows walked from, by wizard
  ForEachPage(
      rows,
      [&](const TWizardRow& row, QWidget& page) {
        auto* dialog = dynamic_cast<TFBaseDlgWnd*>(page.window());
        ASSERT_NE(dialog, nullptr);
        if (auto* steps = dynamic_cast<TFBaseDlgStepsWnd*>(dialog)) steps->UpdateStepActions();
        QList<QPushButton*> buttons;
        for (QPushButton* button : dialog->PnlButtons->findChildren<QPushButton*>())
          if (button->isVisible() && button->isEnabled()) buttons << button;
        for (QAbstractItemView* view : page.findChildren<QAbstractItemView*>()) {
          if (!view->isVisible() || view->window() != dialog || !view->model() || view->model()->rowCount() == 0)
            continue;
          SCOPED_TRACE(view->objectName().toStdString());
          walked << QString::fromLatin1(row.name) + u':' + view->objectName();
          for (const bool back : {false, true}) {
            SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
            dialog->activateWindow();
            view->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            ASSERT_EQ(dialog->focusWidget(), view);
            view->setCurrentIndex(view->model()->index(0, 0));
            QList<QPushButton*> reached;
            for (int key = 0; key < 40; ++key) {
              QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
              QWidget* to = dialog->focusWidget();
              if (to == view || (to && view->isAncestorOf(to))) break;
              if (auto* button = qobject_cast<QPushButton*>(to); button && buttons.contains(button)) reached << button;
            }
            for (QPushButton* button : buttons)
              EXPECT_TRUE(reached.contains(button)) << "never reaches " << button->text().toStdString();
          }
        }
      },
      [](QWidget& page) { return !page.findChildren<QAbstractItemView*>().isEmpty(); });
  EXPECT_TRUE(walked.contains(QStringLiteral("Impordi: ametid:SrcDGrid"))) << walked.join(u' ').toStdString();
  EXPECT_TRUE(walked.contains(QStringLiteral("Impordi: ametid:VTData"))) << walked.join(u' ').toStdString();
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

// "Kopeeri graafik", a day with an old and a copied shift: Right and Left move the cursor
// between the day's two boxes, and Space ticks the box the cursor is in, each of them again
// and again.
TEST_F(WizardKeys, CopyWizardsTwoBoxesByKeyboard) {
  WizardSession s;
  const test::TWizardPeople p = test::SeedPeople(s, 230300);
  Enter(s);
  TDlgWizCopyGrWnd w(Day(2024, 3, 10), vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, p.lisaB));
  w.show();
  QCoreApplication::processEvents();
  w.Model().SetGrSourceTL(vix::opf::GetBOOf<TBOTooleping>(*s.dm, p.lepA));
  w.ShowSetup();
  w.deAlgDSrc->SetDate(Day(2024, 3, 5));
  w.deLopDSrc->SetDate(Day(2024, 3, 5));
  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.tabSConflicts);
  QTreeWidget* list = w.VTSelGr;
  const auto boxes = [&] {
    QString row;
    for (int c : {TDlgWizCopyGrWnd::colKeep, TDlgWizCopyGrWnd::colAdd})
      row += list->topLevelItem(0)->checkState(c) == Qt::Checked ? QStringLiteral("[x]") : QStringLiteral("[ ]");
    return row;
  };
  ASSERT_EQ(boxes(), "[ ][x]");
  list->setFocus();
  list->setCurrentItem(list->topLevelItem(0), 0);
  const struct {
    Qt::Key key;
    int column;  // the cursor's column after the key
    const char* boxes;
  } steps[] = {
      {Qt::Key_Right, TDlgWizCopyGrWnd::colKeep, "[ ][x]"},
      {Qt::Key_Space, TDlgWizCopyGrWnd::colKeep, "[x][ ]"},  // keeping the old drops the copy
      {Qt::Key_Right, TDlgWizCopyGrWnd::colAdd, "[x][ ]"},
      {Qt::Key_Space, TDlgWizCopyGrWnd::colAdd, "[ ][x]"},  // the copy ticked again
      {Qt::Key_Right, TDlgWizCopyGrWnd::colAdd, "[ ][x]"},  // no box further right
      {Qt::Key_Left, TDlgWizCopyGrWnd::colKeep, "[ ][x]"},
      {Qt::Key_Space, TDlgWizCopyGrWnd::colKeep, "[x][ ]"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.boxes);
    QTest::keyClick(list, step.key);
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_EQ(list->currentIndex().column(), step.column);
    EXPECT_EQ(boxes(), step.boxes);
  }
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

}  // namespace
}  // namespace qor
