// The export wizards' windows offscreen over the exports' database, the file chooser and the
// ordered choice answered by the test: the pages a user steps through and the files they
// write, the export menu of the main window, and (with QOR_SCREENSHOT_DIR) a picture of
// every page.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTreeWidget>

#include "exchange/exportsfixture.h"
#include "lib/intdate.h"
#include "model/bofilter.h"
#include "opf/dm.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "shell/main/fqormainwnd.h"
#include "shell/shellfixture.h"
#include "shell/wizards/wizexpaysum.h"
#include "shell/wizards/wizexpkuusum.h"
#include "shell/wizards/wizexptoohstruct.h"
#include "views/base/mainwndui.h"
#include "views/wizards/wizardfixture.h"
#include "views/wizards/wizexpaysum.h"

namespace qor {
namespace {

using test::ExportsSession;

// Runs the export wizards from their first page to the written file and compares what was written.
// A test fills a session, calls Enter, builds a wizard from the launch data that Launch puts
// together, waits in Show until it is ready, and then steps with Next. File choosers take their
// answers from a queue in questions, which has to be filled before the button is pressed, and the
// files land in a temporary folder. The menu test instead lets the main window open the wizards
// and answers them as modal dialogs.
class ExportWindows : public test::WindowTest {
 protected:
  void Enter(ExportsSession& s) {
    userSession.DataManager = s.dm;
    userSession.UserRights = std::make_shared<TUserRights>(test::AllRights());
    // Replaces the dialog for an ordered choice: it hands back two fixed entries in this order and
    // reports acceptance. That order decides the "Allüksus » Tasuliik" caption and the first two
    // columns of the structured file.
    context.PickOrderedSet = [](const std::vector<bool>&, std::vector<std::uint8_t>& ordered, const QStringList&) {
      ordered = {gaiKuluYksus, gaiTasuliik};
      return true;
    };
  }
  // Bundles the menu name, the date range, a saved filter on MM1 and a clock fixed at 15 March
  // 2024, so default dates derived from "today" stay the same on any day the tests run.
  TWizardLaunch Launch(ExportsSession& s, const char* name, vix::TIntDate first, vix::TIntDate last) {
    return {QLatin1String(name), first, last,
            vix::opf::GetBOOf<TBOFilter>(*s.dm, test::SaveCodeFilter(s, QStringLiteral("MM1"))),
            [] { return QDate(2024, 3, 15); }};
  }
  template <class W>
  static void Show(W& w) {
    w.show();
    // The wizard becomes ready while events run, so its fields are not read before that. On a
    // timeout ASSERT_TRUE leaves this function, not the calling test.
    ASSERT_TRUE(SpinUntil([&] { return w.IsInitialized(); }));
    QCoreApplication::processEvents();
  }
  // Same order as a user would see: first the button's state is brought up to date, then it is
  // pressed. On the last page the same action writes the file and closes the wizard.
  template <class W>
  static void Next(W& w) {
    w.UpdateStepActions();
    w.ActOK->trigger();
  }
  static QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
  }
};

TEST_F(ExportWindows, KuuSummadThroughItsPages) {
  ExportsSession s;
  Enter(s);
  vix::test::TempDir dir;
  TFDlgWizExportKuuSumWnd w(Launch(s, "miExpKuuSum", test::March(1), test::March(31)));
  Show(w);
  EXPECT_EQ(w.windowTitle(), "Kuu summade eksport");
  EXPECT_EQ(w.TxtHelp->text(),
            "Palun vali kuu mille andmed soovid eksportida ning sisesta faili nimi kuhu need salvestada.");
  EXPECT_EQ(w.CBKuu->currentText(), "märts");
  EXPECT_EQ(w.CBFilter->count(), 3);
  EXPECT_EQ(w.CBFilter->currentText(), "Kõik töötajad");
  EXPECT_FALSE(w.CEYksus->isVisible());
  w.UpdateStepActions();
  EXPECT_FALSE(w.ActOK->isEnabled());  // no file yet

  // A typed name without a folder is refused and the page stays.
  w.CEFile->setText(QStringLiteral("kuu.xml"));
  Q_EMIT w.CEFile->textEdited(w.CEFile->text());
  // A name is present, so the button works, but its folder part is empty; the message quotes that
  // empty part.
  Next(w);
  EXPECT_EQ(questions->errors, QStringList{"Vigane kataloogi nimi: \"\""});
  EXPECT_EQ(w.CurrentPage(), w.TSSetup);

  const QString file = dir.file(QStringLiteral("kuu.xml"));
  // The answer is queued first because the button asks for the file at once.
  questions->fileAnswers = {file};
  Q_EMIT w.CEFile->ButtonClicked(0);
  EXPECT_EQ(w.CEFile->text(), file);
  // The third filter entry brings up the unit field. The first entry is put back before stepping
  // on, since the filter decides which pages follow.
  w.CBFilter->setCurrentIndex(2);
  EXPECT_TRUE(w.CEYksus->isVisible());
  EXPECT_EQ(w.CEYksus->text(), "<määramata>");
  w.CBFilter->setCurrentIndex(0);
  Next(w);  // straight to the confirmation
  ASSERT_EQ(w.CurrentPage(), w.TSConfirm);
  EXPECT_EQ(w.TxtConfirm->text(), QStringLiteral("Salvesta 6 töölepingulisa 2024 märts summad faili \"") + file + u'"');
  // The items page was skipped on the way here, so one step back leads straight to the setup page.
  w.ActBack->trigger();
  EXPECT_EQ(w.CurrentPage(), w.TSSetup);
  EXPECT_EQ(w.CEFile->text(), file);  // going back keeps the file
  // The second filter entry lets the user pick contracts, so the items page now comes in between.
  // One tick of two rows brings the count in the confirmation from 6 down to 1.
  w.CBFilter->setCurrentIndex(1);
  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TSItems);
  EXPECT_EQ(w.TxtHelp->text(), "Palun vali töölepingud mille summad soovid eksportida.");
  ASSERT_EQ(w.VTLeps->topLevelItemCount(), 2);
  w.VTLeps->topLevelItem(0)->setCheckState(0, Qt::Checked);
  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TSConfirm);
  EXPECT_EQ(w.TxtConfirm->text(), QStringLiteral("Salvesta 1 töölepingulisa 2024 märts summad faili \"") + file + u'"');
  Next(w);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // One beep for the whole run: the finished export gives it, and the refused file name earlier
  // did not.
  EXPECT_EQ(questions->beeps, 1);
  EXPECT_TRUE(ReadFile(file).contains("<isik ID=\"800\">"));
}

TEST_F(ExportWindows, StructuredHoursThroughItsPages) {
  ExportsSession s;
  Enter(s);
  vix::test::TempDir dir;
  TDlgWizExportTooHStructWnd w(
      Launch(s, "miExpStructTH", vix::lib::EncodeDate(2024, 4, 1), vix::lib::EncodeDate(2024, 4, 30)));
  Show(w);
  EXPECT_EQ(w.windowTitle(), "Ekspordi struktureeritud töötunnid");
  EXPECT_EQ(w.DEAlates->text(), "01.04.2024");
  // No encoding is preselected: the index is -1 and the text empty, although the list has five
  // entries.
  EXPECT_EQ(w.cbEcoding->currentIndex(), -1);
  EXPECT_TRUE(w.cbEcoding->currentText().isEmpty());
  EXPECT_EQ(w.cbEcoding->count(), 5);
  EXPECT_EQ(w.cbKoma->currentText(), "koma \",\"");
  EXPECT_EQ(w.Label4->toolTip(), "Mis sümbolit kasutada kümnendkoha eraldajana");
  // The button goes through the ordered choice set in Enter, so the caption shows those two
  // entries in their order.
  Q_EMIT w.ceStruct->ButtonClicked(0);
  EXPECT_EQ(w.ceStruct->text(), "Allüksus » Tasuliik");
  const QString file = dir.file(QStringLiteral("202404.csv"));
  questions->fileAnswers = {file};
  Q_EMIT w.ceFail->ButtonClicked(0);
  EXPECT_EQ(w.ceFail->text(), file);
  w.UpdateStepActions();
  EXPECT_FALSE(w.ActOK->isEnabled());  // neither box
  w.chbSENimi->setChecked(true);
  w.chbSEKood->setChecked(true);
  // The encoding is typed and not picked, to show that the field's text counts even without a list
  // index.
  w.cbEcoding->setEditText(QStringLiteral("1257"));
  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TSItems);
  // Ticks the whole list; the confirmation then speaks of one contract.
  w.pmiSelAll->trigger();
  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TSConfirm);
  EXPECT_EQ(w.txtConfirm->text(), QStringLiteral("Valitud 1 töölepingu struktureeritud töötunnid vahemikus "
                                                 "01.04.2024 kuni 30.04.2024 salvestatakse faili ") +
                                      file);
  Next(w);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // In code page 1257 ü is the single byte FC and õ is F5, where UTF-8 would need two bytes each.
  // The escapes end where they should because k and h are not hex digits. The comma in "1,50"
  // comes from the separator setting, so fields are parted by semicolons.
  EXPECT_EQ(ReadFile(file), QByteArray("\"All\xFCksus\";\"Tasuliik\";\"Mari Maasikas\"\r\n"
                                       "\"(AY1) Ladu\";\"(P1) P\xF5hipalk\";\"1,50\"\r\n"));
}

TEST_F(ExportWindows, DaySumsThroughItsPages) {
  ExportsSession s;
  Enter(s);
  vix::test::TempDir dir;
  // Without a date in the launch data the wizard offers the day before the fixed today: 15 March
  // becomes 14.03.2024.
  TFDlgWizExpAYSumWnd w(Launch(s, "miExpAYDSum", vix::NoDate, vix::NoDate));
  EXPECT_EQ(w.parent(), nullptr);
  Show(w);
  EXPECT_EQ(w.windowTitle(), "Ekspordi allüksuste päeva summad");
  EXPECT_EQ(w.TxtHelp->text(), "Palun vali kuupäev ja allüksused mille andmeid soovid eksportida.");
  EXPECT_EQ(w.DEKuupaev->text(), "14.03.2024");
  ASSERT_EQ(w.VTList->topLevelItemCount(), 1);
  QTreeWidgetItem* top = w.VTList->topLevelItem(0);
  EXPECT_EQ(top->text(0), "Ettevõte");
  ASSERT_EQ(top->childCount(), 2);
  EXPECT_TRUE(top->child(1)->isExpanded());
  EXPECT_EQ(top->child(1)->child(0)->text(0), "Riiul");
  // The units start out ticked, down to the nested one, so the test has to clear them before
  // picking its own.
  EXPECT_EQ(top->child(1)->child(0)->checkState(0), Qt::Checked);
  w.pmiSelNone->trigger();
  EXPECT_EQ(w.VTList->topLevelItem(0)->checkState(0), Qt::Unchecked);
  w.DEKuupaev->SetDate(test::March(7));
  // The ticks are cleared again after the date change, and the items are fetched anew from the
  // tree. A pointer such as top would dangle if the new date rebuilt the rows.
  w.pmiSelNone->trigger();
  w.VTList->topLevelItem(0)->child(1)->setCheckState(0, Qt::Checked);  // Ladu
  const QString file = dir.file(QStringLiteral("20240307.csv"));
  questions->fileAnswers = {file};
  Q_EMIT w.CEFail->ButtonClicked(0);
  EXPECT_EQ(w.CEFail->text(), file);
  // The suggested name is the chosen day written as year, month, day: 7 March 2024 gives 20240307,
  // here without an extension.
  EXPECT_EQ(questions->saveFiles.back().FileName, "20240307");
  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TSSummad);
  EXPECT_EQ(w.TxtHelp->text(), "Palun vali summad mille andmeid soovid eksportida.");
  ASSERT_EQ(w.VTSummad->topLevelItemCount(), 3);
  EXPECT_EQ(w.VTSummad->topLevelItem(2)->text(0), "Töötunnid");
  w.VTSummad->topLevelItem(2)->setCheckState(0, Qt::Checked);
  // This wizard has no confirmation page, so stepping on from the sums writes the file.
  Next(w);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // One unit and one sum give a single line. The unit nested under Ladu adds none, so ticking a
  // parent does not export its children.
  EXPECT_EQ(ReadFile(file), QByteArray("\"AY1\",\"TooH\",\"\",\"60\"\r\n"));
}

TEST_F(ExportWindows, ExportMenuOpensTheWizards) {
  ExportsSession s;
  Enter(s);
  TFQORMainWnd main(userSession, s.conn);
  // The month is set on the main window's model, and the wizards opened from the menu take their
  // dates from it.
  main.Model()->SetCurMonth(2024, 3);
  for (const char* name : {"miExpKuuSum", "miExpAYDSum", "miExpStructTH"})
    EXPECT_TRUE(main.MenuItem(QLatin1String(name))->isVisible()) << name;
  // The texts are copied out inside the callbacks because the dialogs are gone once trigger()
  // returns. Each callback is queued before its menu item is triggered, as the trigger waits for
  // the dialog.
  QString title, month;
  OnModal<TFDlgWizExportKuuSumWnd>({[&](TFDlgWizExportKuuSumWnd& d) {
    title = d.windowTitle();
    month = d.CBKuu->currentText() + u' ' + QString::number(d.SEAasta->value());
    // reject() closes the wizard without an export, so no file answer is needed.
    d.reject();
  }});
  main.MenuItem(QStringLiteral("miExpKuuSum"))->trigger();
  EXPECT_EQ(title, "Kuu summade eksport");
  EXPECT_EQ(month, "märts 2024");
  OnModal<TFDlgWizExpAYSumWnd>({[&](TFDlgWizExpAYSumWnd& d) {
    title = d.windowTitle();
    d.reject();
  }});
  main.MenuItem(QStringLiteral("miExpAYDSum"))->trigger();
  EXPECT_EQ(title, "Ekspordi allüksuste päeva summad");
  OnModal<TDlgWizExportTooHStructWnd>({[&](TDlgWizExportTooHStructWnd& d) {
    title = d.windowTitle() + u' ' + d.DEAlates->text() + u' ' + d.DEKuni->text();
    d.reject();
  }});
  // The month is set once more right before use; March then gives the range from its first to its
  // last day, 01.03 to 31.03.
  main.Model()->SetCurMonth(2024, 3);
  main.MenuItem(QStringLiteral("miExpStructTH"))->trigger();
  EXPECT_EQ(title, "Ekspordi struktureeritud töötunnid 01.03.2024 31.03.2024");
}

// For review, not asserted: with QOR_SCREENSHOT_DIR set, every page of the three export
// wizards, one PNG each (expkuusum-<page>, expaysum-<page>, exptoohstruct-<page>).
TEST_F(ExportWindows, Screenshots) {
  const QString shots = qEnvironmentVariable("QOR_SCREENSHOT_DIR");
  if (shots.isEmpty()) GTEST_SKIP() << "QOR_SCREENSHOT_DIR not set";
  ExportsSession s;
  Enter(s);
  vix::test::TempDir dir;
  const auto grab = [&](QWidget& w, const QString& name) {
    QCoreApplication::processEvents();
    w.grab().save(shots + u'/' + name + QStringLiteral(".png"));
  };
  {
    TFDlgWizExportKuuSumWnd w(Launch(s, "miExpKuuSum", test::March(1), test::March(31)));
    Show(w);
    // A file has to be chosen even for pictures, since the setup page does not let the user go on
    // without one.
    questions->fileAnswers = {dir.file(QStringLiteral("kuu.xml"))};
    Q_EMIT w.CEFile->ButtonClicked(0);
    w.CBFilter->setCurrentIndex(1);
    grab(w, QStringLiteral("expkuusum-1"));
    Next(w);
    w.VTLeps->topLevelItem(0)->setCheckState(0, Qt::Checked);
    grab(w, QStringLiteral("expkuusum-2"));
    Next(w);
    grab(w, QStringLiteral("expkuusum-3"));
    // Two steps back this time, because the second filter entry put the items page between setup
    // and confirmation.
    w.ActBack->trigger();
    w.ActBack->trigger();
    w.CBFilter->setCurrentIndex(2);
    grab(w, QStringLiteral("expkuusum-1-allyksus"));
  }
  {
    TFDlgWizExpAYSumWnd w(Launch(s, "miExpAYDSum", vix::NoDate, vix::NoDate));
    Show(w);
    // The name matches the wizard's default day, 14 March, as this run leaves the date alone.
    questions->fileAnswers = {dir.file(QStringLiteral("20240314.csv"))};
    Q_EMIT w.CEFail->ButtonClicked(0);
    grab(w, QStringLiteral("expaysum-1"));
    Next(w);
    w.VTSummad->topLevelItem(2)->setCheckState(0, Qt::Checked);
    grab(w, QStringLiteral("expaysum-2"));
  }
  {
    TDlgWizExportTooHStructWnd w(
        Launch(s, "miExpStructTH", vix::lib::EncodeDate(2024, 4, 1), vix::lib::EncodeDate(2024, 4, 30)));
    Show(w);
    Q_EMIT w.ceStruct->ButtonClicked(0);
    questions->fileAnswers = {dir.file(QStringLiteral("202404.csv"))};
    Q_EMIT w.ceFail->ButtonClicked(0);
    // Here the encoding is picked from the list, so the picture shows one of its own entries.
    w.cbEcoding->setCurrentIndex(1);
    w.chbSENimi->setChecked(true);
    w.chbSEKood->setChecked(true);
    grab(w, QStringLiteral("exptoohstruct-1"));
    Next(w);
    w.pmiSelAll->trigger();
    grab(w, QStringLiteral("exptoohstruct-2"));
    Next(w);
    grab(w, QStringLiteral("exptoohstruct-3"));
  }
}

}  // namespace
}  // namespace qor
