#pragma once
// What the keys open in the reference, file and date fields of a window, as a user without a
// mouse meets them: every picker a key opens is recorded and cancelled.
#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>

#include "shell/base/appcontext.h"
#include "shell/base/basewnd.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "shell/lists/baselistdlg.h"
#include "shell/lists/incsearch.h"
#include "shell/pickers/dlgselectbo.h"
#include "support/scriptedquestions.h"

namespace qor::test {

// Watches the pickers while it lives: the context's list picker and ordered choice, the
// questions' file choosers and every modal dialog that a key opens over the window (the register
// pickers, the choosers of set members, file and folder dialogs, a rule's own dialog). Each
// is recorded as "<what>|<search text>" ("Valikuaken" for an object picker, else the
// dialog's class) and cancelled.
class TKeyFieldProbe {
 public:
  TKeyFieldProbe(TAppContext& context, ScriptedQuestions& questions)
      : context_(context), questions_(questions), pick_(context.PickBOFromList), pickOrdered_(context.PickOrderedSet) {
    context.PickBOFromList = [this](const vix::opf::IAnyBOList&, const QString& search, const vix::opf::IBaseBO&,
                                    const vix::opf::IBaseBO&) -> vix::opf::IBaseBO {
      Opened << QStringLiteral("Valikuaken|") + search;
      return nullptr;
    };
    context.PickOrderedSet = [this](const std::vector<bool>&, std::vector<std::uint8_t>&, const QStringList&) {
      Opened << QStringLiteral("Järjestus|");
      return false;
    };
    QObject::connect(&poll_, &QTimer::timeout, [this] { CancelModal(); });
  }

  ~TKeyFieldProbe() {
    context_.PickBOFromList = pick_;
    context_.PickOrderedSet = pickOrdered_;
  }
  TKeyFieldProbe(const TKeyFieldProbe&) = delete;
  TKeyFieldProbe& operator=(const TKeyFieldProbe&) = delete;

  // Every reference field of `scope` (a visible, enabled, read-only button edit whose first
  // button is enabled) opens a picker by Space, and by the letter "k" with "k" as the search
  // text where the picker takes one; every date field that can be typed into opens its
  // calendar by Alt+Down and by F4 (one without a calendar button fails), and so does every
  // date picker. Answers one line per failure; Fields gets the
  // names of the fields tried.
  QStringList Probe(QWidget& scope) {
    QStringList failures;
    for (TBOButtonEdit* edit : scope.findChildren<TBOButtonEdit*>()) {
      if (!edit->isVisible() || !edit->isEnabled() || !edit->isReadOnly() || !edit->Button(0)->isEnabled()) continue;
      const QString name = NameOf(*edit);
      Fields << name;
      for (const auto& [key, search] :
           {std::pair(Qt::Key_Space, QString()), std::pair(Qt::Key_K, QStringLiteral("k"))}) {
        const QString what = name + (key == Qt::Key_Space ? QStringLiteral(" Space") : QStringLiteral(" k"));
        const QString opened = Press(edit, key);
        if (opened.isEmpty())
          failures << what + QStringLiteral(": nothing opened");
        else if (TakesSearch(opened) && opened.section(u'|', 1) != search)
          failures << what + QStringLiteral(": opened with the search \"") + opened.section(u'|', 1) + u'"';
      }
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
    const qsizetype before = Opened.size();
    const qsizetype errors = questions_.errors.size();
    const std::size_t files = questions_.saveFiles.size() + questions_.openFiles.size();
    questions_.fileAnswers.assign(4, QString());  // every file chooser cancelled
    under_ = QApplication::activeModalWidget();   // the window's own loop, if any
    poll_.start(5);
    QTest::keyClick(edit, key, mods);
    // The filter edits open their picker after the key.
    for (int i = 0; i < 50 && Opened.size() == before && questions_.errors.size() == errors; ++i)
      QCoreApplication::processEvents();
    poll_.stop();
    if (questions_.saveFiles.size() + questions_.openFiles.size() > files) Opened << QStringLiteral("Fail|");
    questions_.fileAnswers.clear();
    if (questions_.errors.size() > errors) return {};
    return Opened.size() > before ? Opened.last() : QString();
  }

  QStringList Opened;  // "<what>|<search text>" of each picker that opened
  QStringList Fields;  // the names of the fields probed

 private:
  // The pickers that start with a search text: the context's and the register pickers.
  static bool TakesSearch(const QString& opened) { return opened.startsWith(QStringLiteral("Valikuaken|")); }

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

  void CancelModal() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog == under_ || !dialog->isVisible()) return;
    if (auto* window = qobject_cast<TFBaseWnd*>(dialog); window && !window->IsInitialized()) return;
    QCoreApplication::processEvents();  // a picker shows its search after its first show
    if (auto* picker = qobject_cast<TFDlgSelectBOWnd*>(dialog))
      Opened << QStringLiteral("Valikuaken|") +
                    (picker->SearchPopup() ? picker->SearchPopup()->EOtsitav->text() : QString());
    else
      Opened << QString::fromLatin1(dialog->metaObject()->className()) + u'|';
    dialog->reject();
  }

  TAppContext& context_;
  ScriptedQuestions& questions_;
  const TPickBOFromList pick_;  // the context's own, back when the probe goes
  const decltype(TAppContext::PickOrderedSet) pickOrdered_;
  QTimer poll_;  // runs while a key is pressed
  QPointer<QWidget> under_;
};

}  // namespace qor::test
