// The import wizard's window offscreen over the wizards' database, every question and
// chooser answered by the test: the pages a user steps through (the options page skipped or
// built, the mapping grid and its field choosers, the review list) and the rows saved; with
// QOR_SCREENSHOT_DIR a picture of every page of three kinds, the mapping question and the
// review list with rows.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "exchange/impgraafik.h"
#include "exchange/importtable.h"
#include "shell/edits/boedit.h"
#include "shell/kit/msgboxquestions.h"
#include "shell/shellfixture.h"
#include "shell/wizards/wizimpordi.h"
#include "support/testdb.h"
#include "views/base/mainwndui.h"
#include "views/wizards/wizardfixture.h"
#include "views/wizards/wizimpordi.h"

namespace qor {
namespace {

// Drives a TFDlgImpordiWnd through its own widgets and actions, then reads back the current page,
// the grid's header data, the recorded questions and the TAB_Amet rows. Enter comes before the
// window is constructed, because the launch data carries no data manager or rights; Show follows,
// FirstPage fills the inputs, and Next carries them forward one page at a time. The fixture's
// `questions` object collects errors and confirmations over a whole test, so later checks look at
// its last entry.
class ImportWindows : public test::WindowTest {
 protected:
  void Enter(test::WizardSession& s) {
    userSession.DataManager = s.dm;
    userSession.UserRights = std::make_shared<TUserRights>(test::RightsOf(test::AllFlags()));
  }
  // No period and no filter. The date function returns a fixed 10 April 2024, so whatever asks it
  // does not depend on the day of the run.
  static TWizardLaunch Launch() {
    return {QStringLiteral("misImport"), vix::NoDate, vix::NoDate, nullptr, [] { return QDate(2024, 4, 10); }};
  }
  // Initialization completes some time after show(), so the event loop has to run until the window
  // reports it; touching the pages earlier would race with it.
  static void Show(TFDlgImpordiWnd& w) {
    w.show();
    ASSERT_TRUE(SpinUntil([&] { return w.IsInitialized(); }));
    QCoreApplication::processEvents();
  }
  // Refreshes the actions first, because trigger() on a disabled QAction does nothing: inputs just
  // set by code could otherwise leave the press without effect. On the review page the same press
  // finishes the import.
  static void Next(TFDlgImpordiWnd& w) {
    w.UpdateStepActions();
    w.ActOK->trigger();
    QCoreApplication::processEvents();
  }
  // Stops the whole run on a failed or short write, since gtest's ASSERT macros cannot be used in
  // a function that returns a value.
  static QString Write(const vix::test::TempDir& dir, const char* name, const QByteArray& bytes) {
    QFile file(dir.file(QString::fromUtf8(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write %s", name);
    return file.fileName();
  }
  // The source names the folder and the SQL names the file in it, so "SELECT * FROM ametid.csv"
  // reads ametid.csv from `dir`. `kind` is an index into CBObj, such as 3 for positions.
  static void FirstPage(TFDlgImpordiWnd& w, const vix::test::TempDir& dir, int kind, const char* sql) {
    w.CEDSrc->setText(QStringLiteral("Provider=Text;Data Source=") + dir.path());
    // Qt emits textEdited for a user's typing and not for setText, so the signal is sent by hand.
    Q_EMIT w.CEDSrc->textEdited(w.CEDSrc->text());
    w.MSQL->setPlainText(QString::fromUtf8(sql));
    w.CBObj->setCurrentIndex(kind);
  }
  // Qt::DisplayRole gives the column names of the source, Qt::UserRole + 1 the caption of the
  // field mapped to each column, empty where none is.
  static QStringList HeaderTexts(TFDlgImpordiWnd& w, int role) {
    QStringList texts;
    for (int c = 0; c < w.SrcDGrid->model()->columnCount(); ++c)
      texts << w.SrcDGrid->model()->headerData(c, Qt::Horizontal, role).toString();
    return texts;
  }
  // One string per row in the order shown: an unticked row starts with "[ ] " and an empty last
  // cell leaves a trailing bar, as in "Wnd-Kokk|K1|". Comparing these strings therefore checks the
  // ticks as well as the texts.
  static QStringList ReviewTexts(const QTreeWidget& list) {
    QStringList rows;
    for (int r = 0; r < list.topLevelItemCount(); ++r) {
      const QTreeWidgetItem* item = list.topLevelItem(r);
      QStringList cells;
      for (int c = 0; c < list.columnCount(); ++c) cells << item->text(c);
      rows << (item->checkState(0) == Qt::Checked ? QString() : QStringLiteral("[ ] ")) + cells.join(u'|');
    }
    return rows;
  }
};

TEST_F(ImportWindows, PositionsThroughTheirPages) {
  test::WizardSession s;
  Enter(s);
  vix::test::TempDir dir;
  // "Ameti kood" equals a field's caption and is mapped by itself, while "Nimi" has to be mapped
  // by hand. The lower-case wnd-abi tells the sorts apart: with regard to case, Wnd-Ettekandja
  // would come first.
  Write(dir, "ametid.csv", "Nimi,Ameti kood\nWnd-Kokk,K1\nwnd-abi,K2\nWnd-Ettekandja,E1\n");
  TFDlgImpordiWnd w(Launch());
  Show(w);
  EXPECT_EQ(w.windowTitle(), "Andmete import");
  EXPECT_EQ(w.TxtHelp->text(),
            "Palun vali andmeallikas ja objekti liik mida soovid importida ning sisesta SQL lause millega imporditavad "
            "objektid andmeallikast loetakse.");
  EXPECT_EQ(w.CBObj->count(), 11);
  EXPECT_EQ(w.CBObj->maxVisibleItems(), 11);
  EXPECT_EQ(w.CBObj->currentIndex(), -1);
  EXPECT_FALSE(w.CELogFile->isReadOnly());  // a path can be typed whole
  EXPECT_FALSE(w.CEDestSShot->isVisible());
  w.UpdateStepActions();
  EXPECT_FALSE(w.ActOK->isEnabled());
  w.CBObj->setCurrentIndex(8);
  EXPECT_TRUE(w.CEDestSShot->isVisible());
  EXPECT_EQ(w.CEDestSShot->text(), "Graafik");

  // A missing file: the error, and the first page stays.
  FirstPage(w, dir, 3, "SELECT * FROM puudub.csv");
  EXPECT_FALSE(w.CEDestSShot->isVisible());
  Next(w);
  EXPECT_EQ(questions->errors,
            QStringList{QStringLiteral("Faili \"puudub.csv\" ei leitud kaustast \"") + dir.path() + u'"'});
  EXPECT_EQ(w.CurrentPage(), w.TabSDSrc);

  // No options: straight to the data page; the name column is not mapped yet.
  w.MSQL->setPlainText(QStringLiteral("SELECT * FROM ametid.csv"));
  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TabSData);
  EXPECT_EQ(w.TxtHelp->text(), "Palun vali veerud milles objekti andmed asuvad.");
  EXPECT_EQ(HeaderTexts(w, Qt::DisplayRole), (QStringList{"Nimi", "Ameti kood"}));
  EXPECT_EQ(HeaderTexts(w, Qt::UserRole + 1), (QStringList{"", "Ameti kood"}));
  EXPECT_EQ(w.SrcDGrid->model()->rowCount(), 3);
  EXPECT_FALSE(w.SrcDGrid->horizontalHeader()->sectionsMovable());
  Next(w);
  EXPECT_EQ(questions->errors.last(),
            "Välja \"Ameti nimi\" andmeveerg on määramata!\n"
            "Palun määra kõikide väljade andmeveerud.");
  // The chooser of the first column: the name field; the code field moved onto it is asked.
  Q_EMIT w.SrcDGrid->Header()->FieldChosen(0, 1);
  EXPECT_EQ(questions->confirms, QStringList{"Välja \"Ameti kood\" andmeveeruks on juba valitud veerg \"Ameti kood\". "
                                             "Kas soovid selle asendada veeruga \"Nimi\"?"});
  EXPECT_EQ(HeaderTexts(w, Qt::UserRole + 1), (QStringList{"", "Ameti kood"}));  // No
  // The arguments are the column and the field's index. Field 0 sits on no column yet, unlike
  // field 1 above, so it can be mapped without displacing anything.
  Q_EMIT w.SrcDGrid->Header()->FieldChosen(0, 0);
  EXPECT_EQ(HeaderTexts(w, Qt::UserRole + 1), (QStringList{"Ameti nimi", "Ameti kood"}));

  // Back skips the options page as well.
  w.ActBack->trigger();
  EXPECT_EQ(w.CurrentPage(), w.TabSDSrc);
  EXPECT_EQ(w.SrcDGrid->model()->columnCount(), 0);
  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TabSData);
  // Going back emptied the grid and with it the mapping made by hand, so the name column is mapped
  // again before the page can be left.
  Q_EMIT w.SrcDGrid->Header()->FieldChosen(0, 0);
  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TabSSelBO);
  EXPECT_EQ(w.TxtHelp->text(), "Palun märgi linnukesega need andmeread mida soovid importida.");
  EXPECT_EQ(ReviewTexts(*w.VTData), (QStringList{"Wnd-Kokk|K1|", "wnd-abi|K2|", "Wnd-Ettekandja|E1|"}));
  // The columns: the stretch column takes the spare width less 2.
  QHeaderView* header = w.VTData->header();
  EXPECT_EQ(header->sectionSize(0), 150);
  EXPECT_EQ(header->sectionSize(1), 80);
  EXPECT_EQ(header->sectionSize(2), w.VTData->viewport()->width() - 150 - 80 - 2);
  // A header click sorts without regard to case; again reverses.
  header->sectionClicked(0);
  EXPECT_EQ(ReviewTexts(*w.VTData).first(), "wnd-abi|K2|");
  header->sectionClicked(0);
  EXPECT_EQ(ReviewTexts(*w.VTData).first(), "Wnd-Kokk|K1|");
  // Nothing ticked: OK asks, No stays.
  w.pmiSelNone->trigger();
  questions->answer = false;
  Next(w);
  EXPECT_EQ(questions->confirms.last(),
            "Ühtegi importimiseks sobivat objekti ei ole valitud!\n"
            "Kas soovid importimise lõpetada ilma ühtegi objekti salvestamata?");
  EXPECT_TRUE(w.isVisible());
  w.pmiSelAll->trigger();
  // The second header click left the list reversed, so row 0 is Wnd-Kokk and not wnd-abi. It is
  // the one row that must be absent from the table afterwards.
  w.VTData->topLevelItem(0)->setCheckState(0, Qt::Unchecked);  // Wnd-Kokk
  Next(w);
  EXPECT_EQ(questions->messages, QStringList{"Valmis!"});
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(test::WizardDb().queryInt("SELECT COUNT(*) FROM TAB_Amet WHERE Name IN ('Wnd-Ettekandja', 'wnd-abi')"), 2);
  EXPECT_EQ(test::WizardDb().queryInt("SELECT COUNT(*) FROM TAB_Amet WHERE Name = 'Wnd-Kokk'"), 0);
}

TEST_F(ImportWindows, OptionPagesAreBuiltAndFreed) {
  test::WizardSession s;
  Enter(s);
  vix::test::TempDir dir;
  Write(dir, "a.csv", "x\n1\n");
  TFDlgImpordiWnd w(Launch());
  Show(w);
  FirstPage(w, dir, 8, "SELECT * FROM a.csv");
  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TabSSetup);
  EXPECT_EQ(w.TxtHelp->text(), "Palun vali importimise parameetrid.");
  ASSERT_EQ(w.OptionControls().size(), 10);
  // The controls are addressed by position; a changed order or type makes a cast return null,
  // which the ASSERT below catches before any use.
  auto* plan = qobject_cast<QComboBox*>(w.OptionControls()[5]);
  auto* chooser = qobject_cast<TBOButtonEdit*>(w.OptionControls()[6]);
  auto* remove = qobject_cast<QCheckBox*>(w.OptionControls()[7]);
  ASSERT_TRUE(plan && chooser && remove);
  EXPECT_EQ(plan->width(), 150);
  EXPECT_FALSE(chooser->isEnabled());
  EXPECT_FALSE(remove->isEnabled());
  plan->setCurrentIndex(2);
  EXPECT_TRUE(chooser->isEnabled());
  EXPECT_TRUE(remove->isEnabled());
  // The bottom of the options lies inside the page (the dialog grew when needed).
  EXPECT_GE(w.TabSSetup->height(), w.Model().OptionsBottom());
  // Back frees the controls.
  w.ActBack->trigger();
  EXPECT_EQ(w.CurrentPage(), w.TabSDSrc);
  EXPECT_TRUE(w.OptionControls().isEmpty());
  // The widgets must be gone from the page itself, not just from the list. No event loop is run
  // here after Back, so a deletion still pending would show up.
  EXPECT_TRUE(w.TabSSetup->findChildren<QComboBox*>().isEmpty());
}

TEST_F(ImportWindows, SourceChooserWritesTheDriverText) {
  test::WizardSession s;
  Enter(s);
  TFDlgImpordiWnd w(Launch());
  Show(w);
  w.CEDSrc->setText(QStringLiteral("Provider=Text;Data Source=/andmed"));
  Q_EMIT w.CEDSrc->textEdited(w.CEDSrc->text());
  QString folder;
  // Armed before the button is clicked, because the chooser is answered while the click is still
  // being handled; `folder` is read only after that.
  WhenOpen<QDialog>([&](QDialog& chooser) {
    folder = chooser.findChild<TBOButtonEdit*>(QStringLiteral("CEFolder"))->text();
    for (QRadioButton* radio : chooser.findChildren<QRadioButton*>())
      if (radio->text() == QStringLiteral("Programmi andmebaas")) radio->setChecked(true);
    Shot(chooser, "import-source");
    chooser.accept();
  });
  Q_EMIT w.CEDSrc->ButtonClicked(0);
  EXPECT_EQ(folder, "/andmed");
  // The database choice replaces the whole text, so nothing of the folder typed before remains in
  // the field or the model.
  EXPECT_EQ(w.CEDSrc->text(), "Provider=Database");
  EXPECT_EQ(w.Model().Source(), "Provider=Database");
}

TEST_F(ImportWindows, Screenshots) {
  const QString shots = qEnvironmentVariable("QOR_SCREENSHOT_DIR");
  if (shots.isEmpty()) GTEST_SKIP() << "QOR_SCREENSHOT_DIR not set";
  test::WizardSession s;
  Enter(s);
  const test::TWizardPeople people = test::SeedPeople(s, 98000);
  // S98 and S99 are the values in the tooleping column of graafik.csv, tying its rows to the two
  // seeded contracts.
  test::WizardDb().execute(QStringLiteral("UPDATE TAB_Tooleping SET ExtID = 'S98' WHERE UID = %1").arg(people.lepA));
  test::WizardDb().execute(QStringLiteral("UPDATE TAB_Tooleping SET ExtID = 'S99' WHERE UID = %1").arg(people.lepB));
  vix::test::TempDir dir;
  // The headers equal the field captions, so this file passes the mapping page with no field
  // chosen by hand.
  Write(dir, "ametid.csv", "Ameti nimi,Ameti kood,Ameti struktuur\nShot-Juht,J1,\nShot-Kokk,K1,Shot-Juht\n");
  Write(dir, "lisad.csv", "Eesnimi,Perenimi,Isikukood\nMari,Maasikas,48001010000\n");
  Write(dir, "graafik.csv",
        "tooleping,Alghetk,Lopphetk,tegevus,Kommentaar\n"
        "S98,11.03.2024 08:00,11.03.2024 16:00,Päev,esmaspäev\n"
        "S98,12.03.2024 08:00,12.03.2024 16:00,Päev,teisipäev\n"
        "S99,11.03.2024 20:00,12.03.2024 06:00,Päev,öö\n");
  // Pending events are processed first so that the picture shows the settled layout. The number in
  // a name is the page's: positions go from 1 to 3, having no options page.
  const auto grab = [&](QWidget& w, const QString& name) {
    QCoreApplication::processEvents();
    w.grab().save(shots + QStringLiteral("/import-") + name + QStringLiteral(".png"));
  };
  {
    TFDlgImpordiWnd w(Launch());
    Show(w);
    grab(w, QStringLiteral("amet-1-empty"));
    FirstPage(w, dir, 3, "SELECT * FROM ametid.csv");
    grab(w, QStringLiteral("amet-1"));
    Next(w);
    grab(w, QStringLiteral("amet-3"));
    Next(w);
    grab(w, QStringLiteral("amet-4"));
  }
  {
    TFDlgImpordiWnd w(Launch());
    Show(w);
    FirstPage(w, dir, 7, "SELECT * FROM lisad.csv");
    Next(w);
    grab(w, QStringLiteral("lepingulisa-2"));
    Next(w);
    grab(w, QStringLiteral("lepingulisa-3"));
  }
  {
    TFDlgImpordiWnd w(Launch());
    Show(w);
    FirstPage(w, dir, 8, "SELECT * FROM graafik.csv");
    grab(w, QStringLiteral("graafik-1"));
    Next(w);
    qobject_cast<QComboBox*>(w.OptionControls()[2])->setCurrentIndex(0);  // work types by name
    qobject_cast<QComboBox*>(w.OptionControls()[5])->setCurrentIndex(1);
    grab(w, QStringLiteral("graafik-2"));
    // Index 1 was set for the picture alone; the import goes on with index 0.
    qobject_cast<QComboBox*>(w.OptionControls()[5])->setCurrentIndex(0);
    Next(w);
    grab(w, QStringLiteral("graafik-3"));
    // The mapping question as the program asks it.
    context.Questions = std::make_shared<TMessageBoxQuestions>();
    WhenOpen<QMessageBox>([&](QMessageBox& box) {
      grab(box, QStringLiteral("mapping-question"));
      box.button(QMessageBox::No)->click();
    });
    // Column 4 is "Kommentaar". The real message box opens within this call, is pictured and
    // answered No, so the mapping stays as it was.
    Q_EMIT w.SrcDGrid->Header()->FieldChosen(4, 1);
    // The test's own answers return before the next step; a real message box there would wait for
    // a click that nobody makes.
    context.Questions = questions;
    Next(w);
    grab(w, QStringLiteral("graafik-4"));
  }
}

}  // namespace
}  // namespace qor
