// What a user reads on the boxes, dialogs and field menus Qt draws itself: Estonian, from the
// program's one translator of Qt's texts.
#include "shell/kit/stocktexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "shell/edits/boedit.h"
#include "shell/edits/clockedit.h"
#include "shell/edits/dateedit.h"
#include "shell/kit/msgboxquestions.h"
#include "shell/shellfixture.h"

namespace qor {
namespace {

class StockTexts : public test::WindowTest {};

// Questions, messages and errors of the program: Estonian buttons, and the answer of the
// button chosen.
TEST_F(StockTexts, MessageBoxButtons) {
  TMessageBoxQuestions boxes;
  QStringList seen;
  WhenOpen<QMessageBox>([&](QMessageBox& box) {
    seen << ButtonTexts(box).join(u',');
    box.button(QMessageBox::Yes)->click();
  });
  EXPECT_TRUE(boxes.Confirm(QStringLiteral("Kas kustutan?")));
  WhenOpen<QMessageBox>([&](QMessageBox& box) {
    EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
    box.button(QMessageBox::No)->click();
  });
  EXPECT_FALSE(boxes.Confirm(QStringLiteral("Kas kustutan?")));
  WhenOpen<QMessageBox>([&](QMessageBox& box) {
    seen << ButtonTexts(box).join(u',');
    // A short text leaves the title readable.
    EXPECT_GE(box.width(), MessageBoxMinimumWidth(box.fontMetrics(), box.windowTitle()));
    box.accept();
  });
  boxes.Message(QStringLiteral("Valmis!"));
  WhenOpen<QMessageBox>([&](QMessageBox& box) {
    seen << ButtonTexts(box).join(u',');
    box.button(QMessageBox::Cancel)->click();
  });
  EXPECT_EQ(ShowMessageBox(
                nullptr, QMessageBox::Warning, QStringLiteral("QOR"), QStringLiteral("?"),
                QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Save | QMessageBox::Open | QMessageBox::Close),
            QMessageBox::Cancel);
  EXPECT_EQ(seen, (QStringList{QStringLiteral("Ei,Jah"), QStringLiteral("OK"),
                               QStringLiteral("Ava,Loobu,OK,Salvesta,Sulge")}));
}

// The open-file dialog: its labels, buttons, filters and the file chosen.
TEST_F(StockTexts, OpenFileDialog) {
  QStringList labels, buttons;
  WhenOpen<QFileDialog>([&](QFileDialog& d) {
    for (const QLabel* l : d.findChildren<QLabel*>())
      if (l->isVisible() && !l->text().isEmpty()) labels << l->text().remove(u'&');
    buttons = ButtonTexts(d);
    d.reject();
  });
  QString selected;
  EXPECT_EQ(GetOpenFileName(nullptr, QStringLiteral("Vali fail"), QString(),
                            QStringLiteral("Programmid (*.exe);;Kõik failid (*)"), &selected),
            QString());
  EXPECT_TRUE(labels.contains(QStringLiteral("Otsi kaustast:"))) << labels.join(u'|').toStdString();
  EXPECT_TRUE(labels.contains(QStringLiteral("Faili nimi:"))) << labels.join(u'|').toStdString();
  EXPECT_TRUE(labels.contains(QStringLiteral("Faili tüüp:"))) << labels.join(u'|').toStdString();
  EXPECT_TRUE(buttons.contains(QStringLiteral("Ava"))) << buttons.join(u'|').toStdString();
  EXPECT_TRUE(buttons.contains(QStringLiteral("Loobu"))) << buttons.join(u'|').toStdString();
  for (const QString& b : buttons) EXPECT_FALSE(b == u"Open" || b == u"Cancel") << b.toStdString();
}

// Notes each text of Qt's that is asked for and that the program's Estonian lacks; asked
// before the program's translator (installed later), it answers nothing itself. Key names
// ("Ctrl") stay as the keys read.
class MissedTexts : public QTranslator {
 public:
  MissedTexts() { QCoreApplication::installTranslator(this); }
  ~MissedTexts() override { QCoreApplication::removeTranslator(this); }
  QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override {
    const QLatin1String from(context ? context : "");
    if (from.startsWith(u'Q') && from != QLatin1String("QShortcut") && from != QLatin1String("QGuiApplication") &&
        estonian_.translate(context, sourceText, disambiguation, n).isEmpty())
      missed << QString(from) + QStringLiteral(": ") + QString::fromUtf8(sourceText);
    return {};
  }
  bool isEmpty() const override { return false; }
  mutable QStringList missed;

 private:
  TEstonianStockTexts estonian_;
};

// The texts of `menu` and of its submenus, without the keys after a tab.
QStringList MenuTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* a : menu.actions()) {
    if (a->isSeparator()) continue;
    texts << a->text().section(u'\t', 0, 0);
    if (a->menu()) texts << MenuTexts(*a->menu());
  }
  return texts;
}

// The edit menu of every kind of field a user meets (text, read-only text, number, date,
// clock, reference, list with text, text box) asks for no text of Qt's that the program
// lacks in Estonian; a spin box's reads "Vali kõik", "Suurenda", "Vähenda".
TEST_F(StockTexts, EveryKindOfFieldsMenuIsEstonian) {
  QDialog d;
  auto* layout = new QVBoxLayout(&d);
  auto* readOnly = new QLineEdit(QStringLiteral("Mari"));
  readOnly->setReadOnly(true);
  auto* combo = new QComboBox;
  combo->setEditable(true);
  auto* dateSpin = new QDateEdit;
  dateSpin->setCalendarPopup(true);
  auto* reference = new TBOButtonEdit(2);
  reference->setReadOnly(true);
  auto* readOnlyText = new QPlainTextEdit(QStringLiteral("Märkus"));
  readOnlyText->setReadOnly(true);
  const std::pair<const char*, QWidget*> fields[] = {
      {"text", new QLineEdit(QStringLiteral("Mari"))},
      {"read-only text", readOnly},
      {"number", new QSpinBox},
      {"decimal number", new QDoubleSpinBox},
      {"date spin box", dateSpin},
      {"date", new TDateEdit},
      {"clock", new TClockEdit},
      {"reference", reference},
      {"list with text", combo},
      {"text box", new QPlainTextEdit(QStringLiteral("Märkus"))},
      {"rich text box", new QTextEdit(QStringLiteral("Märkus"))},
      {"read-only text box", readOnlyText},
  };
  for (const auto& [what, field] : fields) layout->addWidget(field);
  d.show();
  QCoreApplication::processEvents();
  MissedTexts missed;
  QStringList spin;
  for (const auto& [what, field] : fields) {
    SCOPED_TRACE(what);
    QWidget* target = field->focusProxy() ? field->focusProxy() : field;
    QStringList texts;
    bool shown = false;
    auto poll = std::make_shared<QTimer>();
    QObject::connect(poll.get(), &QTimer::timeout, [&] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && !shown) {
        shown = true;
        texts = MenuTexts(*menu);
        menu->close();
      }
    });
    poll->start(5);
    target->setFocus();
    const QPoint at = target->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &request);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }, 2000));
    EXPECT_FALSE(texts.isEmpty());
    if (field == fields[2].second) spin = texts;
  }
  EXPECT_EQ(missed.missed.join(u'\n').toStdString(), "");
  for (const char* text : {"V&ali kõik", "&Suurenda", "Vä&henda"}) EXPECT_TRUE(spin.contains(QString::fromUtf8(text)));
}

// The dialogs Qt draws (a message box with details, the file choosers, the colour chooser,
// the calendar of a date field) ask for no text the program lacks in Estonian.
TEST_F(StockTexts, QtsDialogsAreEstonian) {
  MissedTexts missed;
  WhenOpen<QMessageBox>([](QMessageBox& box) { box.accept(); });
  QMessageBox details(QMessageBox::Information, QStringLiteral("QOR"), QStringLiteral("Valmis"),
                      QMessageBox::Ok | QMessageBox::Cancel);
  details.setDetailedText(QStringLiteral("Üksikasjad"));
  details.exec();
  for (bool save : {false, true}) {
    WhenOpen<QFileDialog>([](QFileDialog& d) { d.reject(); });
    if (save)
      GetSaveFileName(nullptr, QString(), QStringLiteral("kuu.csv"), QStringLiteral("CSV failid (*.csv)"),
                      QStringLiteral("csv"), true);
    else
      GetOpenFileName(nullptr, QString(), QString(), QStringLiteral("Kõik failid (*)"));
  }
  WhenOpen<QColorDialog>([](QColorDialog& d) { d.reject(); });
  QColorDialog::getColor(Qt::red, nullptr, QString(), QColorDialog::DontUseNativeDialog);
  QCalendarWidget calendar;
  calendar.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(missed.missed.join(u'\n').toStdString(), "");
}

}  // namespace
}  // namespace qor
