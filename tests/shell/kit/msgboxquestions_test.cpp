// The window form of the questions service: the text prompt and the file choosers as Qt's
// own dialogs, answered through the dialogs themselves.
#include "shell/kit/msgboxquestions.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>

#include "lib/stopsignals.h"
#include "shell/base/appcontext.h"
#include "shell/kit/stocktexts.h"
#include "shell/shellfixture.h"

namespace qor {
namespace {

class MessageBoxQuestions : public test::WindowTest {
 protected:
  TMessageBoxQuestions boxes;
  QTemporaryDir dir;

  vix::opf::TFileQuestion CsvQuestion(const QString& name) const {
    vix::opf::TFileQuestion q;
    q.Title = QStringLiteral("Salvesta tabel");
    q.Filter = QStringLiteral("SQL failid (*.sql);;CSV failid (*.csv);;Kõik failid (*)");
    q.Selected = QStringLiteral("CSV failid (*.csv)");
    q.DefaultSuffix = QStringLiteral("csv");
    q.FileName = dir.filePath(name);
    return q;
  }
  void WriteFile(const QString& name) const {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1;2\n");
  }
  // Types `name` into the chooser's file name and presses its accept button.
  static void AcceptName(QFileDialog& d, const QString& name) {
    auto* edit = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    static_cast<QDialog&>(d).accept();  // the chooser's own accept, as its button
  }
};

// The prompt shows its title, label and default text with "OK" and "Loobu"; OK answers the
// text typed (also an empty one), Loobu none.
TEST_F(MessageBoxQuestions, TextPrompt) {
  struct Case {
    const char* typed;  // nullptr: the default left as it is
    bool ok;
    std::optional<QString> expected;
  };
  const Case cases[] = {
      {"Märtsi plaan", true, QStringLiteral("Märtsi plaan")},
      {nullptr, true, QStringLiteral("Vaikimisi")},
      {"", true, QString()},
      {"Ära salvesta", false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "(default)");
    QString title, label, shown;
    QStringList buttons;
    WhenOpen<QInputDialog>([&](QInputDialog& d) {
      title = d.windowTitle();
      label = d.labelText();
      shown = d.textValue();
      buttons = ButtonTexts(d);
      Shot(d, "textprompt");
      if (c.typed) d.findChild<QLineEdit*>()->setText(QString::fromUtf8(c.typed));
      if (c.ok)
        d.accept();
      else
        d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    const auto answer = boxes.AskText(QStringLiteral("Uus planeering"), QStringLiteral("Planeeringu nimi:"),
                                      QStringLiteral("Vaikimisi"));
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(title, QStringLiteral("Uus planeering"));
    EXPECT_EQ(label, QStringLiteral("Planeeringu nimi:"));
    EXPECT_EQ(shown, QStringLiteral("Vaikimisi"));
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Loobu"), QStringLiteral("OK")}));
  }
}

// The save chooser starts on the preselected filter and the given file, names the file with
// the default suffix, and Loobu answers nothing.
TEST_F(MessageBoxQuestions, SaveChooserFilterSuffixAndCancel) {
  ASSERT_TRUE(dir.isValid());
  QString title, selectedFilter, typedName;
  QStringList filters, buttons;
  WhenOpen<QFileDialog>([&](QFileDialog& d) {
    title = d.windowTitle();
    filters = d.nameFilters();
    selectedFilter = d.selectedNameFilter();
    typedName = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    buttons = ButtonTexts(d);
    Shot(d, "savefile");
    AcceptName(d, QStringLiteral("tabel"));
  });
  EXPECT_EQ(boxes.ChooseSaveFile(CsvQuestion(QStringLiteral("kuu.csv"))), dir.filePath(QStringLiteral("tabel.csv")));
  EXPECT_EQ(title, QStringLiteral("Salvesta tabel"));
  EXPECT_EQ(filters, CsvQuestion(QString()).Filter.split(QStringLiteral(";;")));
  EXPECT_EQ(selectedFilter, QStringLiteral("CSV failid (*.csv)"));
  EXPECT_EQ(typedName, QStringLiteral("kuu.csv"));
  EXPECT_TRUE(buttons.contains(QStringLiteral("Salvesta"))) << buttons.join(u'|').toStdString();
  EXPECT_TRUE(buttons.contains(QStringLiteral("Loobu"))) << buttons.join(u'|').toStdString();

  WhenOpen<QFileDialog>([](QFileDialog& d) { d.reject(); });
  EXPECT_EQ(boxes.ChooseSaveFile(CsvQuestion(QStringLiteral("kuu.csv"))), QString());
}

// An existing file: with the overwrite question "Ei" keeps the chooser open and "Jah"
// chooses the file; without it the file is chosen at once.
TEST_F(MessageBoxQuestions, SaveChooserOverwriteQuestion) {
  ASSERT_TRUE(dir.isValid());
  WriteFile(QStringLiteral("kuu.csv"));
  const QString path = dir.filePath(QStringLiteral("kuu.csv"));
  QStringList asked;
  bool stillOpen = false;
  WhenOpen<QFileDialog>([&](QFileDialog& d) {
    WhenOpen<QMessageBox>([&](QMessageBox& box) {
      asked << box.text();
      box.button(QMessageBox::No)->click();
    });
    AcceptName(d, QStringLiteral("kuu.csv"));
    stillOpen = d.isVisible();
    WhenOpen<QMessageBox>([&](QMessageBox& box) {
      asked << box.text();
      box.button(QMessageBox::Yes)->click();
    });
    AcceptName(d, QStringLiteral("kuu.csv"));
  });
  EXPECT_EQ(boxes.ChooseSaveFile(CsvQuestion(QStringLiteral("kuu.csv"))), path);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(asked, QStringList(2, QStringLiteral("kuu.csv on juba olemas.\nKas soovid selle asendada?")));

  auto replace = CsvQuestion(QStringLiteral("kuu.csv"));
  replace.ConfirmOverwrite = false;
  bool boxShown = false;
  WhenOpen<QFileDialog>([&](QFileDialog& d) {
    AcceptName(d, QStringLiteral("kuu.csv"));
    boxShown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
  });
  EXPECT_EQ(boxes.ChooseSaveFile(replace), path);
  EXPECT_FALSE(boxShown);
}

// The open chooser starts on the preselected filter with the given file; it answers the
// existing file chosen, nothing on Loobu.
TEST_F(MessageBoxQuestions, OpenChooserFilterAndCancel) {
  ASSERT_TRUE(dir.isValid());
  WriteFile(QStringLiteral("andmed.csv"));
  auto q = CsvQuestion(QStringLiteral("andmed.csv"));
  q.Title = QStringLiteral("Ava tabel");
  QString title, selectedFilter;
  QStringList buttons;
  WhenOpen<QFileDialog>([&](QFileDialog& d) {
    title = d.windowTitle();
    selectedFilter = d.selectedNameFilter();
    buttons = ButtonTexts(d);
    EXPECT_EQ(d.fileMode(), QFileDialog::ExistingFile);
    AcceptName(d, QStringLiteral("andmed.csv"));
  });
  EXPECT_EQ(boxes.ChooseOpenFile(q), dir.filePath(QStringLiteral("andmed.csv")));
  EXPECT_EQ(title, QStringLiteral("Ava tabel"));
  EXPECT_EQ(selectedFilter, QStringLiteral("CSV failid (*.csv)"));
  EXPECT_TRUE(buttons.contains(QStringLiteral("Ava"))) << buttons.join(u'|').toStdString();

  WhenOpen<QFileDialog>([](QFileDialog& d) { d.reject(); });
  EXPECT_EQ(boxes.ChooseOpenFile(q), QString());
}

// A box stands over the window that asks: the dialog whose loop runs, also in a moment when
// no window is active (as after a progress window has closed under a wizard), else the
// program's window that is shown; once the box has closed, that window is the active one.
TEST_F(MessageBoxQuestions, ABoxStandsOverTheAskingWindow) {
  QDialog main;
  main.show();
  QApplication::setActiveWindow(nullptr);
  QWidget* parent = nullptr;
  WhenOpen<QMessageBox>([&](QMessageBox& box) {
    parent = box.parentWidget();
    box.accept();
  });
  boxes.Message(QStringLiteral("Valmis!"));
  EXPECT_EQ(parent, &main);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }, 2000));

  QDialog wizard(&main);
  QWidget* activeAfter = nullptr;
  QTimer::singleShot(0, &wizard, [&] {
    QApplication::setActiveWindow(nullptr);
    WhenOpen<QMessageBox>([&](QMessageBox& box) {
      parent = box.parentWidget();
      box.button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(boxes.Confirm(QStringLiteral("Kas jätkan?")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &wizard; }, 2000));
    activeAfter = QApplication::activeWindow();
    wizard.reject();
  });
  wizard.exec();
  EXPECT_EQ(parent, &wizard);
  EXPECT_EQ(activeAfter, &wizard);
}

// A box of the program's close (ShowClosingError) closes itself when nobody answers it,
// and once a stop signal has come nothing waits for an answer: messages and errors go to
// standard error, questions answer No, the prompt and the choosers Cancel, a box that
// closes itself goes at once.
TEST_F(MessageBoxQuestions, NothingWaitsForAnAnswerAtTheEnd) {
  context.Questions = nullptr;  // the program's boxes
  QString shown;
  WhenOpen<QMessageBox>([&](QMessageBox& box) {  // and nobody answers
    shown = box.text();
    Shot(box, "closingerror");
  });
  ShowClosingError(QStringLiteral("Seadeid ei saanud salvestada."), 50);
  EXPECT_EQ(shown, QStringLiteral("Seadeid ei saanud salvestada."));

  vix::lib::CatchStopSignals();
  std::raise(SIGTERM);
  EXPECT_EQ(ShowMessageBox(nullptr, QMessageBox::Critical, QStringLiteral("QOR"), QStringLiteral("Ootab?"),
                           QMessageBox::Ok, QMessageBox::NoButton, 60000),
            QMessageBox::NoButton);
  bool boxShown = false;  // a dialog that did open is closed again, so that the test ends
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&boxShown] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
        boxShown = true;
        d->reject();
      }
  });
  poll.start(1);
  boxes.Error(QStringLiteral("Viga"));
  boxes.Message(QStringLiteral("Teade"));
  EXPECT_FALSE(boxes.Confirm(QStringLiteral("Kas jätkan?")));
  EXPECT_FALSE(boxes.ConfirmDefaultNo(QStringLiteral("Kas kustutan?")));
  EXPECT_EQ(boxes.AskText(QStringLiteral("Nimi"), QStringLiteral("Nimi:"), QStringLiteral("x")), std::nullopt);
  EXPECT_EQ(boxes.ChooseOpenFile(CsvQuestion(QStringLiteral("a.csv"))), QString());
  EXPECT_EQ(boxes.ChooseSaveFile(CsvQuestion(QStringLiteral("a.csv"))), QString());
  ShowClosingError(QStringLiteral("Seadeid ei saanud salvestada."));
  vix::lib::ReleaseStopSignals();
  EXPECT_FALSE(boxShown);
}

}  // namespace
}  // namespace qor
