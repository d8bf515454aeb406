// The month wizards' windows offscreen over a real database: the pages a user steps through,
// the contract list with its ticks and sorting, the finish behind the progress window, an
// error of the run that ends on the last page, and the main window's "Tegevused".
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "exchange/exportsfixture.h"
#include "lib/exception.h"
#include "model/bofilter.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "shell/base/progressdlg.h"
#include "shell/base/progresslogdlg.h"
#include "shell/edits/boedit.h"
#include "shell/edits/clockedit.h"
#include "shell/keyboardfixture.h"
#include "shell/main/fqormainwnd.h"
#include "shell/numberfields.h"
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
#include "views/base/mainwndui.h"
#include "views/main/mainwndmodel.h"
#include "views/wizards/wizaddtoo.h"
#include "views/wizards/wizardfixture.h"

namespace qor {
namespace {

using test::WizardSession;
using vix::test::Day;

class WizardWindows : public test::WizardWindowTest {};

TEST_F(WizardWindows, ConfirmPlanThroughItsPages) {
  WizardSession s;
  const test::TWizardPeople p = test::SeedPeople(s, 200000);
  Enter(s);
  TFDlgWizKinnitaPlaanWnd w(March(s, "mmiGrPlaan", p.filter));
  Show(w);
  EXPECT_EQ(w.windowTitle(), "Graafiku planeeringu kinnitamine");
  EXPECT_EQ(w.TxtHelp->text(), "Palun vali mis kuu graafiku planeeringut soovid kinnitada.");
  EXPECT_EQ(w.CBKuu->count(), 12);
  EXPECT_EQ(w.CBKuu->itemText(0), "jaanuar");
  EXPECT_EQ(w.CBKuu->currentText(), "märts");
  EXPECT_EQ(w.SEAasta->value(), 2024);
  EXPECT_EQ(w.CESnapshot->text(), "Plaan");
  EXPECT_TRUE(w.RBOverride->isChecked());
  EXPECT_FALSE(w.chbDelGr->isChecked());
  EXPECT_TRUE(w.chbDelGr->isEnabled());

  Next(w);  // the list loads behind the bar window
  ASSERT_EQ(w.CurrentPage(), w.TSItems);
  EXPECT_EQ(w.TxtHelp->text(), "Palun vali töölepingud mille graafiku plaani soovid kinnitada.");
  ASSERT_EQ(w.VTLeps->topLevelItemCount(), 3);
  EXPECT_EQ(w.VTLeps->headerItem()->text(2), "Tööleping");
  w.UpdateStepActions();
  EXPECT_FALSE(w.ActOK->isEnabled());
  Q_EMIT w.VTLeps->header()->sectionClicked(1);  // "Perenimi": Ämblik, Ämblik, Õun
  EXPECT_EQ(w.VTLeps->topLevelItem(2)->text(1), "Õun");
  w.VTLeps->topLevelItem(2)->setCheckState(0, Qt::Checked);
  w.UpdateStepActions();
  EXPECT_TRUE(w.ActOK->isEnabled());

  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TSConfirm);
  EXPECT_EQ(w.ActOK->text(), "OK");
  EXPECT_EQ(w.TxtHelp->text(),
            "Kui valitud seaded on õiged siis vajuta nupule \"OK\", operatsiooni tühistamiseks "
            "vajuta nupule \"Tühista\".");
  EXPECT_EQ(w.TxtConfirm->text(),
            "Kinnita Aadu Õun märts 2024 graafiku planeering \"Plaan\" asendades vajadusel "
            "olemasoleva planeeringu uuega.");
  Next(w);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(test::PlanRow(p.lepB, 1, 2024, 3), 0);
  EXPECT_TRUE(questions->errors.isEmpty());
}

TEST_F(WizardWindows, AFailedRunEndsOnTheLastPage) {
  WizardSession s;
  const test::TWizardPeople p = test::SeedPeople(s, 200100);
  Enter(s);
  TDlgWizDelGrWnd w(March(s, "mmiDelGr", p.filter));
  Show(w);
  EXPECT_FALSE(w.chbPuudumised->isEnabled());
  w.ChBGraafik->setChecked(true);
  EXPECT_TRUE(w.chbPuudumised->isEnabled());
  Next(w);
  w.pmiSelAll->trigger();
  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TSConfirm);
  EXPECT_EQ(w.LabConfirm->text(), "Kustuta 3 töölepingu graafik 2024. a. märts kuus.");

  test::WizardDb().execute(QStringLiteral("CREATE EXCEPTION EXP_WIZ_WND 'keelatud'"));
  test::WizardDb().execute(QStringLiteral("GRANT USAGE ON EXCEPTION EXP_WIZ_WND TO PUBLIC"));
  test::WizardDb().execute(QStringLiteral("CREATE TRIGGER WIZ_WND FOR TAB_Graafik BEFORE DELETE AS BEGIN IF "
                                          "(OLD.Tooleping = %1) THEN EXCEPTION EXP_WIZ_WND; END")
                               .arg(p.lepB));
  QString button;
  QTimer closer;  // "Sulge" on the bar window once the error is shown
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* bar = qobject_cast<TDlgProgressBMWnd*>(QApplication::activeModalWidget());
    if (!bar || bar->BtnClose->text() != "Sulge") return;
    button = bar->BtnClose->text();
    bar->BtnClose->click();
  });
  closer.start(5);
  Next(w);
  closer.stop();
  test::WizardDb().execute(QStringLiteral("DROP TRIGGER WIZ_WND"));
  EXPECT_EQ(button, "Sulge");
  EXPECT_EQ(questions->messages, QStringList{"Operatsioon katkestati!"});
  ASSERT_EQ(questions->errors.size(), 1);
  EXPECT_EQ(w.CurrentPage(), w.TSConfirm);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(test::LiveItems(p.lepA, 2024, 3), 2);
}

TEST_F(WizardWindows, TegevusedOpensTheWizardWithTheShownMonth) {
  WizardSession s;
  TFQORMainWnd main(userSession, s.conn);
  main.Model()->SetCurMonth(2024, 3);
  QString title, month;
  OnModal<TDlgWizDelGrWnd>({[&](TDlgWizDelGrWnd& d) {
    title = d.windowTitle();
    month = d.CBKuu->currentText() + u' ' + QString::number(d.SEAasta->value());
    d.reject();
  }});
  const int logSize = int(this->month->log.size());
  main.MenuItem(QStringLiteral("mmiDelGr"))->trigger();
  EXPECT_EQ(title, "Kustuta graafikust");
  EXPECT_EQ(month, "märts 2024");
  EXPECT_FALSE(this->month->log.mid(logSize).contains("ReloadData"));  // cancelled: no reload
}

// Leaves a line edit as the focus moving away would (its rules complete the text first).
void Leave(QLineEdit* edit) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(edit, &out);
}

// The add-an-activity wizard with the end asked per employee and policy 4, the contracts by
// surname: "40" typed as the duration shows 36:00; in the data entry dialog Ülle's activity
// over her shift asks the skip question (No: her again, Yes: the next one), the dialog's
// cancel asks first, and Aadu's end 02:00 with a template of 8 hours from 8:00 starts on
// the day before at 18:00; the wizard's cancel with a ticked row asks too.
TEST_F(WizardWindows, AddActivityThroughTheDataEntryDialog) {
  WizardSession s;
  const test::TWizardPeople p = test::SeedPeople(s, 200300);
  Enter(s);
  userSession.UserRights =
      std::make_shared<TUserRights>(false, test::AllFlags(), 0, TToolepinguAndmevaljad((1U << 21) - 1));
  context.PickOrderedSet = [](const std::vector<bool>&, std::vector<std::uint8_t>& ordered, const QStringList&) {
    ordered = {coltPerenimi};
    return true;
  };
  TFDlgWizAddTooWnd w(March(s, "mmiAddTooWiz", p.filter));
  TAddTooWizardModel& m = w.AddModel();
  Show(w);
  m.SetTooliik(vix::opf::GetBOOf<TBOTooliik>(*s.dm, test::kPaev));
  m.SetKuupaev(Day(2024, 3, 5));
  w.PageShown(w.TSSetup, true);
  TypeOver(w.EAlgKell, QStringLiteral("8:00"));
  w.EKestus->selectAll();
  QTest::keyClicks(w.EKestus, QStringLiteral("40"));
  Leave(w.EKestus);
  EXPECT_EQ(w.EKestus->text(), "36:00");
  EXPECT_EQ(m.Kestus(), 2160);
  w.EKestus->selectAll();
  QTest::keyClicks(w.EKestus, QStringLiteral("8"));
  Leave(w.EKestus);
  EXPECT_EQ(w.EKestus->text(), "8:00");
  w.chbLopKell->setChecked(true);
  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TSConf);
  ASSERT_EQ(w.cbErrAct->count(), 4);
  w.cbErrAct->setCurrentIndex(w.cbErrAct->findData(int(atoSkip)));
  Q_EMIT w.CEOrderBy->ButtonClicked(0);
  EXPECT_EQ(w.CEOrderBy->text(), "Perenimi");
  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TSItems);
  w.pmiSelAll->trigger();

  QStringList counters;
  OnModal<TDlgGetTegevusDataWnd>({[&](TDlgGetTegevusDataWnd& d) {
                                    EXPECT_EQ(d.windowTitle(), "Tegevuse andmed");
                                    counters << d.LabCounter->text() + u' ' + d.LabNimi->text();
                                    EXPECT_EQ(d.EAlgKell, nullptr);
                                    EXPECT_EQ(d.EKestus, nullptr);
                                    EXPECT_EQ(d.CETooliik, nullptr);
                                    ASSERT_NE(d.ELopKell, nullptr);
                                    EXPECT_EQ(d.ELopKell->text(), "16:00");
                                    TypeOver(d.ELopKell, QStringLiteral("10"),
                                             false);  // 2:00..10:00 over her 8:00..16:00
                                    questions->answer = false;
                                    d.ActOK->trigger();
                                    counters << d.LabCounter->text() + u' ' + d.LabNimi->text();
                                    EXPECT_EQ(d.ELopKell->text(), "10:00");
                                    questions->answer = true;
                                    d.ActOK->trigger();
                                    counters << d.LabCounter->text() + u' ' + d.LabNimi->text();
                                  },
                                  [&](TDlgGetTegevusDataWnd& d) {
                                    questions->answer = false;
                                    d.reject();
                                    EXPECT_TRUE(d.isVisible());
                                    TypeOver(d.ELopKell, QStringLiteral("200"), false);
                                    d.ActOK->trigger();
                                  }});
  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TSConfirm);
  EXPECT_EQ(counters, (QStringList{"1 / 2 Ülle Ämblik", "1 / 2 Ülle Ämblik", "2 / 2 Aadu Õun"}));
  ASSERT_GE(questions->confirms.size(), 3);
  EXPECT_TRUE(questions->confirms[0].startsWith("Tegevust ei saa graafikusse lisada kuna:\r\n - "));
  EXPECT_EQ(questions->confirms[0], questions->confirms[1]);
  EXPECT_EQ(questions->confirms[2], "Kas soovid tegevuste sisestamise katkestada?");
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();

  ASSERT_EQ(m.Rows().size(), 1u);
  const IBOGraafikuItem aadu = m.Rows()[0].Item;
  EXPECT_EQ(aadu->Kuupaev(), Day(2024, 3, 4));
  EXPECT_EQ(aadu->AlgMinut(), 1080);
  EXPECT_EQ(aadu->Kestus(), 480);
  ASSERT_EQ(w.VTFinalList->topLevelItemCount(), 1);
  const QTreeWidgetItem* row = w.VTFinalList->topLevelItem(0);
  EXPECT_EQ(row->text(0), "Aadu Õun");
  EXPECT_EQ(row->text(1), "18:00");
  EXPECT_EQ(row->text(2), "2:00");
  EXPECT_EQ(row->checkState(0), Qt::Checked);
  EXPECT_EQ(w.LabInfKuupaev->text(), "teisipäev, 5. märts 2024");
  QStringList fixed;
  for (QLabel* label : w.TSConfirm->findChildren<QLabel*>(QStringLiteral("LabInfFixed"))) fixed << label->text();
  EXPECT_EQ(fixed, QStringList{"Päev"});

  questions->answer = false;
  w.ActCancel->trigger();
  EXPECT_EQ(questions->confirms.last(), "Kas soovid sisestatud tegevuste salvestamisest loobuda?");
  EXPECT_TRUE(w.isVisible());
  questions->answer = true;
  w.ActCancel->trigger();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(test::LiveItems(p.lepB, 2024, 3), 1);  // nothing saved
}

// Every wizard and step dialog on each of its pages with a text field, and the data entry
// dialog with every field asked: a text typed into one field stays while another field is
// changed; `ruled` are the pairs whose typed field the rules set from the changed one (the
// duration follows the start).
TEST_F(WizardWindows, TypedTextOutlivesAnotherFieldsChange) {
  TEveryWizardSessions sessions(200400, "MM1");
  const std::map<QString, QStringList> ruled = {{"AddToo", {"EAlgKell>EKestus"}},
                                                {"GetTegevusData", {"EAlgKell>EKestus"}}};
  QStringList lost;
  ForEachPage(
      EveryWizard(sessions),
      [&](const TWizardRow& row, QWidget& page) {
        const QString name = QString::fromLatin1(row.name);
        lost << TypedTextsLost(page, ruled.contains(name) ? ruled.at(name) : QStringList());
      },
      [](QWidget& page) {
        return std::ranges::any_of(page.findChildren<QLineEdit*>(),
                                   [](QLineEdit* e) {
                                     return !e->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(e->parentWidget());
                                   }) ||
               !page.findChildren<QAbstractSpinBox*>().isEmpty();
      });
  EXPECT_TRUE(lost.isEmpty()) << lost.join(u'\n').toStdString();
}

// Every wizard and step dialog, and the data entry dialog, works by keyboard alone on each
// of its pages: the page opens in its first field, Tab walks its controls by their places
// with no hidden stop and the buttons last ("<< Tagasi" among them where it shows), and no
// two captions shown together share an Alt letter.
TEST_F(WizardWindows, EveryPageByKeyboard) {
  TEveryWizardSessions sessions(200500, "MM2");
  for (const TWizardRow& row : EveryWizard(sessions)) {
    SCOPED_TRACE(row.name);
    const std::unique_ptr<QDialog> w = row.make();
    auto* window = dynamic_cast<TFBaseDlgWnd*>(w.get());
    ASSERT_NE(window, nullptr);
    window->show();
    ASSERT_TRUE(SpinUntil([&] { return window->IsInitialized(); }));
    QCoreApplication::processEvents();
    auto* steps = dynamic_cast<TFBaseDlgStepsWnd*>(window);
    QStringList faults;
    for (int i = 0; i < (steps ? steps->PCPages->count() : 1); ++i) {
      if (steps && i > 0) {  // as the step to the page: shown, its buttons, its first field
        QWidget* page = steps->PCPages->widget(i);
        steps->PCPages->setCurrentWidget(page);
        steps->PageShown(page, true);
        steps->UpdateStepActions();
        steps->FocusFirstField();
        QCoreApplication::processEvents();
      }
      for (const QString& fault : test::KeyboardFaults(*window))
        faults
            << QStringLiteral("page %1 %2: ").arg(i + 1).arg(steps ? steps->CurrentPage()->objectName() : QString()) +
                   fault;
    }
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    window->hide();
  }
}

// Every wizard page's number fields by keys (the extra pay's "Summa", the counts): each shows
// and takes the decimal comma, has its whole text selected when Tab, Shift+Tab or its Alt
// letter reach it, takes no decimal more than it keeps, and a text that is no number is
// refused in words on Return ("Edasi >>") with the page and the text kept.
TEST_F(WizardWindows, EveryPagesNumberFieldsByKeys) {
  TEveryWizardSessions sessions(200600, "MM3");
  QStringList found, faults;
  ForEachPage(EveryWizard(sessions), [&](const TWizardRow& row, QWidget& page) {
    QWidget& window = *page.window();
    if (auto* steps = dynamic_cast<TFBaseDlgStepsWnd*>(&window)) {
      steps->UpdateStepActions();
      steps->FocusFirstField();
      QCoreApplication::processEvents();
    }
    test::NumberFields(window, &found);
    for (const QString& fault : test::NumberFieldFaults(window, *questions))
      faults << QLatin1String(row.name) + QStringLiteral(" ") + page.objectName() + QStringLiteral(": ") + fault;
  });
  EXPECT_EQ(faults.join(u'\n').toStdString(), "");
  EXPECT_FALSE(found.filter(QStringLiteral("ESumma (Summa)")).isEmpty()) << found.join(u'\n').toStdString();
  questions->errors.clear();
}

// For review, not asserted: with QOR_SCREENSHOT_DIR set, every page of the three wizards,
// the bar window while running and after an error, and the log window after an error are
// grabbed there, one PNG each.
TEST_F(WizardWindows, Screenshots) {
  const QString dir = qEnvironmentVariable("QOR_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "QOR_SCREENSHOT_DIR not set";
  WizardSession s;
  const test::TWizardPeople p = test::SeedPeople(s, 200200);
  Enter(s);
  const auto grab = [&](QWidget& w, const QString& name) {
    QCoreApplication::processEvents();
    w.grab().save(dir + u'/' + name + QStringLiteral(".png"));
  };
  const auto pages = [&](TFBaseWizardDlgWnd& w, const QString& name, const std::function<void()>& setup) {
    Show(w);
    if (setup) setup();
    grab(w, name + QStringLiteral("-1"));
    Next(w);
    if (w.VTLeps->topLevelItemCount() > 0)
      w.VTLeps->topLevelItem(w.VTLeps->topLevelItemCount() - 1)->setCheckState(0, Qt::Checked);
    grab(w, name + QStringLiteral("-2"));
    Next(w);
    grab(w, name + QStringLiteral("-3"));
  };
  {
    TFDlgWizKinnitaPlaanWnd w(March(s, "mmiGrPlaan", p.filter));
    pages(w, QStringLiteral("kinnitaplaan"), [&] { w.chbDelGr->setChecked(true); });
  }
  {
    TDlgWizDelGrWnd w(March(s, "mmiDelGr", p.filter));
    pages(w, QStringLiteral("delgr"), [&] {
      w.ChBGraafik->setChecked(true);
      w.chbPuudumised->setChecked(true);
      w.ChBTasud->setChecked(true);
    });
  }
  {
    TDlgWizRestoreSnapshotWnd w(March(s, "mmiRestoreSS", p.filter));
    pages(w, QStringLiteral("restore"), [&] { w.cbActMissing->setCurrentIndex(1); });
  }
  {
    // Everything fixed, replacing on 5 March: Ülle's shift to delete; then an activity of
    // 15:00..16:30 that lengthens her shift, and one refused.
    TFDlgWizAddTooWnd w(March(s, "mmiAddTooWiz", p.filter));
    TAddTooWizardModel& m = w.AddModel();
    Show(w);
    m.SetTooliik(vix::opf::GetBOOf<TBOTooliik>(*s.dm, test::kPaev));
    m.SetKuupaev(Day(2024, 3, 5));
    m.SetAlgKell(600);
    m.SetKestus(240);
    w.PageShown(w.TSSetup, true);
    grab(w, QStringLiteral("addtoo-1"));
    Next(w);
    w.cbErrAct->setCurrentIndex(0);
    grab(w, QStringLiteral("addtoo-2"));
    Next(w);
    for (int i = 0; i < w.VTLeps->topLevelItemCount(); ++i) w.VTLeps->topLevelItem(i)->setCheckState(0, Qt::Checked);
    grab(w, QStringLiteral("addtoo-3"));
    Next(w);
    m.SetOverlap(atoInside);
    m.SetFit(atfLengthen);
    IBOGraafikuItem later = m.NewActivity(vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, p.lisaA1));
    later->AlgMinut.Set(900);
    later->Kestus.Set(90);
    m.AddRow(m.Place(later));
    m.SetOverlap(atoSkip);
    IBOGraafikuItem refused = m.NewActivity(vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, p.lisaA1));
    m.AddRow(m.Place(refused));
    grab(w, QStringLiteral("addtoo-4"));
    // The data entry dialog with every field asked.
    m.SetTooliik(nullptr);
    m.Too()->Tooliik.Set(nullptr);
    m.Asked() = TAddTooAsked{true, true, true, true, true, true, 2};
    TGetTegevusDataModel entry(m);
    TDlgGetTegevusDataWnd dialog(entry, &w);
    dialog.show();
    QCoreApplication::processEvents();
    grab(dialog, QStringLiteral("addtoo-dialog"));
    dialog.hide();
    m.ClearRows();
  }
  TProgressIndicatorDlg bar;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (bar.Window() && bar.Window()->BtnClose->text() == "Sulge") {
      grab(*bar.Window(), QStringLiteral("progress-error"));
      bar.Window()->BtnClose->click();
    }
  });
  closer.start(5);
  bar.Execute([&](vix::opf::IProgressIndicator& indicator) {
    indicator.SetStepCount(10);
    indicator.StepBy(4);
    indicator.SetText(QStringLiteral("Ülle Ämblik 01.01.2024 - 15.03.2024"));
    // The window shows what was set since its last paint at the first poll 40 ms after it.
    QThread::msleep(45);
    indicator.IsCancelled();
    grab(*bar.Window(), QStringLiteral("progress-running"));
    throw vix::Exception(QStringLiteral("Kuu on lukus"));
  });
  TProgressIndicatorLogDlg log;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (log.BtnCancel->isVisible()) {
      grab(log, QStringLiteral("progresslog-error"));
      log.BtnCancel->click();
    }
  });
  log.Run([](vix::opf::IProgressIndicator& indicator) {
    indicator.SetText(QStringLiteral("Andmebaasi uuendamine: 78 -> 79"));
    throw vix::Exception(QStringLiteral("line 2: Table unknown"));
  });
}

}  // namespace
}  // namespace qor
