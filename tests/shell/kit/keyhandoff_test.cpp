// Keys typed while a chooser or a question opens and closes, handed to the window system's
// queue as the desktop sends them (all typed before the program takes the first): each
// reaches the window the keyboard is going to, in order; none is dropped.
#include "shell/kit/keyhandoff.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "shell/desktopkeys.h"
#include "shell/edits/boedit.h"
#include "shell/kit/stocktexts.h"
#include "shell/shellfixture.h"

namespace qor {
namespace {

// A window with a reference field whose button opens a chooser (a search box and OK) or, for
// a field that may not choose, a question; the chosen text goes into the field and the focus
// on to the next field. Delete in the name field asks whether to delete it.
class TTypingWindow : public QDialog {
 public:
  // A chooser or question that the keys typed do not close closes itself after this long.
  static constexpr int kGiveUpMs = 3000;

  TTypingWindow() {
    setWindowTitle(QStringLiteral("Aken"));
    auto* layout = new QVBoxLayout(this);
    Name = new QLineEdit(QStringLiteral("Nimi"), this);
    Reference = new TBOButtonEdit(1, this);
    Reference->setReadOnly(true);
    Next = new QLineEdit(this);
    for (QWidget* w : {static_cast<QWidget*>(Name), static_cast<QWidget*>(Reference), static_cast<QWidget*>(Next)})
      layout->addWidget(w);
    Name->installEventFilter(this);
    connect(Reference, &TBOButtonEdit::ButtonClicked, this, [this] { Choose(); });
  }

  QLineEdit* Name;
  TBOButtonEdit* Reference;
  QLineEdit* Next;
  bool Refuses = false;  // the field's button asks a question instead
  QStringList Searched;  // what each chooser's search box held when it closed

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == Name && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
      if (ShowMessageBox(this, QMessageBox::Question, QStringLiteral("Aken"), QStringLiteral("Kas kustutada?"),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No, kGiveUpMs) == QMessageBox::Yes)
        Name->clear();
      return true;
    }
    return QDialog::eventFilter(watched, event);
  }

 private:
  void Choose() {
    if (Refuses) {
      ShowMessageBox(this, QMessageBox::Information, QStringLiteral("Aken"), QStringLiteral("Ei saa valida."),
                     QMessageBox::Ok, QMessageBox::NoButton, kGiveUpMs);
      return;
    }
    QDialog chooser(this);
    chooser.setWindowTitle(QStringLiteral("Palun vali..."));
    auto* layout = new QVBoxLayout(&chooser);
    auto* search = new QLineEdit(&chooser);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &chooser);
    layout->addWidget(search);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &chooser, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &chooser, &QDialog::reject);
    search->setFocus();
    QTimer::singleShot(kGiveUpMs, &chooser, &QDialog::reject);
    const bool chosen = chooser.exec() == QDialog::Accepted;
    Searched << search->text();
    if (!chosen) return;
    Reference->setText(search->text());
    Next->setFocus();
  }
};

class KeyHandoff : public test::WindowTest {};

// Over the ways the keyboard moves while keys come: a chooser opened by a letter (its search
// gets that letter and those after it), closed by Return (the keys after it reach the next
// field), cancelled by Escape; a question answered by its Alt letter (the keys after it, the
// Menu key too, reach the window); a question where a chooser was to open (it gets no letter
// meant for the chooser). Each row types its keys faster than any window opens.
TEST_F(KeyHandoff, KeysTypedWhileAWindowOpensOrClosesReachWhereTheKeyboardGoes) {
  InstallEstonianStockTexts();
  const struct {
    const char* name;
    const char* start;  // the field focused: "reference" or "name"
    std::vector<test::TDesktopKey> keys;
    bool refuses;
    const char* searched;   // what the choosers' search boxes held, "|"-joined
    const char* reference;  // the reference field's text afterwards
    const char* next;       // the next field's
    const char* nameField;  // the name field's
    bool menu;              // a context menu is open afterwards
  } cases[] = {
      {"a chooser and its search", "reference", test::Typed(QStringLiteral("Spe\r")), false, "Spe", "Spe", "", "Nimi",
       false},
      {"keys after the choice", "reference", test::Typed(QStringLiteral("Kon\rabc")), false, "Kon", "Kon", "abc",
       "Nimi", false},
      {"keys after Escape", "reference",
       [] {
         auto keys = test::Typed(QStringLiteral("Ko"));
         keys.push_back(test::Key(Qt::Key_Escape));
         keys.push_back(test::Key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")));
         for (const auto& k : test::Typed(QStringLiteral("xy"))) keys.push_back(k);
         return keys;
       }(),
       false, "Ko", "", "xy", "Nimi", false},
      {"a question's Alt letter, then typing",
       "name",
       {test::Key(Qt::Key_Delete), test::Key(Qt::Key_J, Qt::AltModifier, QStringLiteral("j")),
        test::Key(Qt::Key_X, {}, QStringLiteral("x")), test::Key(Qt::Key_Y, {}, QStringLiteral("y"))},
       false,
       "",
       "",
       "",
       "xy",
       false},
      {"a question's Alt letter, then the Menu key",
       "name",
       {test::Key(Qt::Key_Delete), test::Key(Qt::Key_J, Qt::AltModifier, QStringLiteral("j")), test::Key(Qt::Key_Menu)},
       false,
       "",
       "",
       "",
       "",
       true},
      {"a question's other Alt letter keeps the name",
       "name",
       {test::Key(Qt::Key_Delete), test::Key(Qt::Key_E, Qt::AltModifier, QStringLiteral("e")),
        test::Key(Qt::Key_X, {}, QStringLiteral("x"))},
       false,
       "",
       "",
       "",
       "Nimix",
       false},
      {"a question instead of a chooser", "reference", test::Typed(QStringLiteral("S\r")), true, "", "", "", "Nimi",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTypingWindow w;
    w.Refuses = c.refuses;
    w.setWindowModality(Qt::ApplicationModal);  // as the program's dialogs run
    w.show();
    w.activateWindow();
    QWidget* start = QLatin1String(c.start) == QLatin1String("name") ? static_cast<QWidget*>(w.Name) : w.Reference;
    start->setFocus();
    if (auto* name = qobject_cast<QLineEdit*>(start)) name->end(false);
    ASSERT_TRUE(SpinUntil([&] { return QApplication::activeWindow() == &w && start->hasFocus(); }));
    test::HandKeys(*start, c.keys);
    EXPECT_EQ(w.Searched.join(u'|'), QString::fromUtf8(c.searched));
    EXPECT_EQ(w.Reference->text(), QString::fromUtf8(c.reference));
    EXPECT_EQ(w.Next->text(), QString::fromUtf8(c.next));
    EXPECT_EQ(w.Name->text(), QString::fromUtf8(c.nameField));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    EXPECT_EQ(menu != nullptr, c.menu);
    if (menu) menu->close();
    // Nothing is left open, and the window has the keyboard back.
    EXPECT_EQ(QApplication::activeModalWidget(), &w);
    EXPECT_TRUE(SpinUntil([&] { return QApplication::activeWindow() == &w; }));
  }
}

}  // namespace
}  // namespace qor
