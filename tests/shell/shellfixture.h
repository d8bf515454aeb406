#pragma once
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "opf/questions.h"
#include "shell/base/appcontext.h"
#include "support/monthstandin.h"
#include "support/scriptedquestions.h"

namespace qor::test {

// A window test: the application object exists (offscreen, on one screen of 1600 x 1000
// pixels: tests/shell/offscreen.json), and the test's own program context is the windows'
// context: empty but for scripted questions and a month window of the test double
// (`month`: the one made last), until the test ends; its own session (`userSession`, empty:
// no user) is the windows' session.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest();  // makes the application object first: fixtures may hold windows
  void SetUp() override;
  void TearDown() override;
  // Runs posted events until `done` answers true (at most a few hundred turns).
  static bool SpinUntil(const std::function<bool()>& done);
  // `w` shown, once its first show has run (its lists filled) and the posted events after it.
  template <class W>
  static std::shared_ptr<W> ShownWindow(std::shared_ptr<W> w) {
    w->show();
    EXPECT_TRUE(SpinUntil([&] { return w->IsInitialized(); }));
    QCoreApplication::processEvents();
    return w;
  }
  // Runs the event loop until `widget` is hidden (a timer may hide it), at most `ms`
  // milliseconds; answers whether it is hidden.
  static bool WaitUntilHidden(QWidget& widget, int ms = 5000);
  // Runs the steps, in turn, each on the modal dialog open at that moment (after its
  // first show has run), while the caller's own modal loop runs.
  template <class D>
  static void OnModal(std::vector<std::function<void(D&)>> steps) {
    // The pending timer holds the runner; the runner itself holds it weakly (no cycle).
    auto run = std::make_shared<std::function<void(size_t)>>();
    *run = [steps, weak = std::weak_ptr(run)](size_t i) {
      auto self = weak.lock();
      if (!self || i >= steps.size()) return;
      auto* d = dynamic_cast<D*>(QApplication::activeModalWidget());
      if (!d || !d->isVisible() || !d->IsInitialized()) {
        QTimer::singleShot(5, [self, i] { (*self)(i); });
        return;
      }
      QCoreApplication::processEvents();  // let AfterFirstShow fill the controls
      steps[i](*d);
      QTimer::singleShot(5, [self, i] { (*self)(i + 1); });
    };
    QTimer::singleShot(0, [run] { (*run)(0); });
  }

  // Runs `step` on the modal widget of type D once it is open and shown (while the caller's
  // loop runs): for Qt's own dialogs and message boxes.
  template <class D>
  static void WhenOpen(std::function<void(D&)> step) {
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [step, weak = std::weak_ptr(poll)] {
      auto self = weak.lock();
      if (!self) return;
      if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget()); d && d->isVisible()) {
        step(*d);
        return;
      }
      QTimer::singleShot(5, [self] { (*self)(); });
    };
    QTimer::singleShot(0, [poll] { (*poll)(); });
  }
  // The texts of the visible buttons of `w` without their accelerator marks, sorted.
  static QStringList ButtonTexts(const QWidget& w);
  // "<when>: <n> rows highlighted, the current one ..." when `list` shows not exactly one
  // highlighted row, its current one; empty when it does.
  static QString HighlightFault(const QAbstractItemView& list, const QString& when);
  // Types `text` key by key over the whole text of `edit` (an empty text empties it) and,
  // with `leave`, leaves the edit, as a user tabbing into it and on would.
  static void TypeOver(QLineEdit* edit, const QString& text, bool leave = true);
  // What the change of one field does to a text typed into another, over every pair of the
  // fields of `page` a user can reach (visible and enabled): a text field (an edit, spin box
  // or text box, not read-only) is focused and typed over key by key (an edit must then
  // show what was typed); another field is changed without taking the focus (a clock, spin
  // box or list stepped with the arrow keys, a box clicked, a date or text typed over and
  // left, a reference chosen again in its picker, or cleared with Delete when empty); the
  // typed field is read back. `ruled` names the pairs "changed>typed" whose typed field the
  // window's rules set from the changed one ("typed>typed": from what is typed into it); a
  // field the change disables or hides is the rules' too. Answers one line per text lost.
  QStringList TypedTextsLost(QWidget& page, const QStringList& ruled = {});

  // Saves the picture of `window` as dlg-<state>.png when the screenshot folder is given
  // (QOR_SCREENSHOT_DIR) and the state is among QOR_SCREENSHOT_STATES ("all": every state).
  static void Shot(QWidget& window, const char* state);

  std::shared_ptr<ScriptedQuestions> questions = std::make_shared<ScriptedQuestions>();
  TAppContext context;
  TSessionContext userSession;
  TKuuGraafikStandIn* month = nullptr;  // nullptr once that window is freed
  QStringList freedMonthLog;            // the log of the month window freed last

 private:
  std::unique_ptr<TAppContextScope> scope_;
  std::unique_ptr<TSessionScope> sessionScope_;
};

}  // namespace qor::test
