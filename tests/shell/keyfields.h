#pragma once
// What the keys open in the reference, file and date fields of a window, as a user without a
// mouse meets them, typing faster than a chooser opens: every chooser a key opens is
// recorded with what its search shows, and cancelled.
#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>

#include "shell/base/appcontext.h"
#include "shell/base/basewnd.h"
#include "shell/desktopkeys.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "shell/lists/baselistdlg.h"
#include "shell/lists/incsearch.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/pickers/dlgselectbo.h"
#include "support/scriptedquestions.h"

namespace qor::test {

// Watches the choosers while it lives: the program's own pickers and ordered choice (the
// context's are set to them), the questions' file choosers and every modal dialog that a key
// opens over the window (the register pickers, the choosers of set members, file and folder
// dialogs, a rule's own dialog). Each is recorded, once the keys typed into it have come, as
// "<what>|<search>": "Valikuaken" for an object picker, else the dialog's class; the text of
// its search pop-up, or of its focused text field (a file dialog's name box), "-" for a
// chooser with neither (a list of members), nothing for a file question; then cancelled.
class TKeyFieldProbe {
 public:
  TKeyFieldProbe(TAppContext& context, ScriptedQuestions& questions)
      : context_(context), questions_(questions), pick_(context.PickBOFromList), pickOrdered_(context.PickOrderedSet) {
    Quiet();
    QObject::connect(&poll_, &QTimer::timeout, [this] { CancelModal(); });
  }

  ~TKeyFieldProbe() {
    context_.PickBOFromList = pick_;
    context_.PickOrderedSet = pickOrdered_;
  }
  TKeyFieldProbe(const TKeyFieldProbe&) = delete;
  TKeyFieldProbe& operator=(const TKeyFieldProbe&) = delete;

  // Every reference field of `scope` (a visible, enabled, read-only button edit whose first
  // button is enabled) opens a chooser by Space, and by the letter "k" typed with "o" after
  // it as the desktop sends them, faster than the chooser opens: its search (where it has
  // one) reads "ko". Every date field that can be typed into opens its calendar by Alt+Down
  // and by F4 (one without a calendar button fails), and so does every date picker. Answers
  // one line per failure; Fields gets the names of the fields tried.
  QStringList Probe(QWidget& scope) {
    QStringList failures;
    for (TBOButtonEdit* edit : scope.findChildren<TBOButtonEdit*>()) {
      if (!edit->isVisible() || !edit->isEnabled() || !edit->isReadOnly() || !edit->Button(0)->isEnabled()) continue;
      const QString name = NameOf(*edit);
      Fields << name;
      if (Press(edit, Qt::Key_Space).isEmpty()) failures << name + QStringLiteral(" Space: nothing opened");
      const QString opened = Type(edit, QStringLiteral("ko"));
      const QString search = opened.section(u'|', 1);
      if (opened.isEmpty())
        failures << name + QStringLiteral(" ko: nothing opened");
      else if (search != QStringLiteral("-") && search != QStringLiteral("ko") && !opened.startsWith(u"Fail|"))
        failures << name + QStringLiteral(" ko: opened ") + opened.section(u'|', 0, 0) + QStringLiteral(" with \"") +
                        search + u'"';
    }
    for (TDateEdit* edit : scope.findChildren<TDateEdit*>())
      if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly())
        ProbeCalendar(*edit, failures, [edit] {
          const bool shown = edit->Calendar();
          if (shown) edit->Calendar()->close();
          for (int i = 0; i < 100 && edit->Calendar(); ++i) QCoreApplication::processEvents();
          return shown;
        });
    for (QDateEdit* picker : scope.findChildren<QDateEdit*>())
      if (picker->isVisible() && picker->isEnabled() && !picker->isReadOnly() && picker->calendarPopup())
        ProbeCalendar(*picker, failures, [picker] {
          QWidget* popup = picker->calendarWidget()->window();
          const bool shown = popup->isVisible();
          popup->hide();
          return shown;
        });
    return failures;
  }

  // What `key` in `edit` opened ("<what>|<search>"), empty for nothing; the questions' errors
  // meanwhile count as opened nothing.
  QString Press(QWidget* edit, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    return Opening([&] { QTest::keyClick(edit, key, mods); });
  }

  // What `text` typed into `edit` as the desktop sends it opened, the same way.
  QString Type(QWidget* edit, const QString& text) {
    return Opening([&] {
      edit->setFocus();
      HandKeys(*edit, Typed(text));
    });
  }

  QStringList Opened;  // "<what>|<search text>" of each chooser that opened
  QStringList Fields;  // the names of the fields probed

 private:
  // Between the keys probed, a picker a window opens by itself answers nothing at once.
  void Quiet() {
    context_.PickBOFromList = [](const vix::opf::IAnyBOList&, const QString&, const vix::opf::IBaseBO&,
                                 const vix::opf::IBaseBO&) { return vix::opf::IBaseBO(); };
    context_.PickOrderedSet = [](const std::vector<bool>&, std::vector<std::uint8_t>&, const QStringList&) {
      return false;
    };
  }

  QString Opening(const std::function<void()>& keys) {
    // The program's own choosers while the keys come.
    context_.PickBOFromList = PickBOFromListDlg;
    context_.PickOrderedSet = nullptr;
    const qsizetype before = Opened.size();
    const qsizetype errors = questions_.errors.size();
    const std::size_t files = questions_.saveFiles.size() + questions_.openFiles.size();
    questions_.fileAnswers.assign(4, QString());  // every file chooser cancelled
    under_ = QApplication::activeModalWidget();   // the window's own loop, if any
    poll_.start(5);
    keys();
    // The filter edits open their picker after the key.
    for (int i = 0; i < 50 && Opened.size() == before && questions_.errors.size() == errors; ++i)
      QCoreApplication::processEvents();
    poll_.stop();
    Quiet();
    if (questions_.saveFiles.size() + questions_.openFiles.size() > files) Opened << QStringLiteral("Fail|");
    questions_.fileAnswers.clear();
    if (questions_.errors.size() > errors) return {};
    return Opened.size() > before ? Opened.last() : QString();
  }

  // Alt+Down and F4 in `field` each open its calendar: `closeShown` closes an open one and
  // answers whether one was open.
  void ProbeCalendar(QWidget& field, QStringList& failures, const std::function<bool()>& closeShown) {
    const QString name = NameOf(field);
    Fields << name;
    for (const auto& [key, mods] : {std::pair(Qt::Key_Down, Qt::AltModifier), std::pair(Qt::Key_F4, Qt::NoModifier)}) {
      QTest::keyClick(&field, key, mods);
      if (!closeShown()) failures << name + (key == Qt::Key_F4 ? " F4" : " Alt+Down") + ": no calendar";
    }
  }

  // The field's object name, else its label's text.
  static QString NameOf(const QWidget& field) {
    if (!field.objectName().isEmpty()) return field.objectName();
    for (const QLabel* label : field.window()->findChildren<QLabel*>())
      if (label->buddy() == &field) return label->text();
    return field.toolTip().isEmpty() ? field.metaObject()->className() : field.toolTip();
  }

  // A chooser seen open is left a few turns of the event loop (its first show, and the keys
  // typed into it, which come after it), then recorded and cancelled; one opened over it
  // meanwhile goes first.
  void CancelModal() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog == under_ || !dialog->isVisible()) return;
    if (auto* window = qobject_cast<TFBaseWnd*>(dialog); window && !window->IsInitialized()) return;
    if (dialog != seen_) {
      seen_ = dialog;
      turns_ = 0;
    }
    if (++turns_ < 8) return;
    QString search = QStringLiteral("-");
    if (auto* list = qobject_cast<TFBaseListDlgWnd*>(dialog))
      search = list->SearchPopup() ? list->SearchPopup()->EOtsitav->text() : QString();
    else if (auto* field = qobject_cast<QLineEdit*>(dialog->focusWidget()); field && !field->isReadOnly())
      search = field->text();
    Opened << (qobject_cast<TFDlgSelectBOWnd*>(dialog) ? QStringLiteral("Valikuaken")
                                                       : QString::fromLatin1(dialog->metaObject()->className())) +
                  u'|' + search;
    seen_ = nullptr;
    dialog->reject();
  }

  TAppContext& context_;
  ScriptedQuestions& questions_;
  const TPickBOFromList pick_;  // the context's own, back when the probe goes
  const decltype(TAppContext::PickOrderedSet) pickOrdered_;
  QTimer poll_;  // runs while a key is pressed
  QPointer<QWidget> under_;
  QPointer<QWidget> seen_;  // the chooser open, left its turns
  int turns_ = 0;
};

}  // namespace qor::test
