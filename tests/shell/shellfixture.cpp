#include "shell/shellfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFocusEvent>
#include <QTest>
#include <QWidget>

#include "shell/base/stocktexts.h"
#include "support/eventcounter.h"

namespace qor::test {

namespace {

QApplication& app() {
  // Offscreen, one screen of 1600 x 1000 pixels (tests/shell/offscreen.json), a desktop as
  // the users have, where the windows open at the size they ask for; Qt's own 800 x 800
  // is narrower than a register's toolbar.
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen:configfile=") + QOR_OFFSCREEN_CONFIG);
  static int argc = 1;
  static char name[] = "shell_test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: the input devices QTest makes die with it, and at exit that runs after
  // the globals they use are gone.
  static auto* a = new QApplication(argc, argv);
  InstallEstonianStockTexts();  // as the program does
  return *a;
}

// The month window of the test double: an empty frame that holds it.
struct StandInWidget : QWidget {
  TKuuGraafikStandIn standIn;
};

}  // namespace

WindowTest::WindowTest() { app(); }

void WindowTest::SetUp() {
  context = TAppContext{};
  context.Questions = questions;
  context.MonthWindowFactory = [this](std::shared_ptr<TBOSysSetup>) {
    auto widget = std::make_unique<StandInWidget>();
    widget->setObjectName(QStringLiteral("TFKuuGraafikWnd"));
    month = &widget->standIn;
    TMonthWindow made;
    made.Seam = month;
    made.Widget = std::move(widget);
    return made;
  };
  scope_ = std::make_unique<TAppContextScope>(context);
  userSession = TSessionContext{};
  sessionScope_ = std::make_unique<TSessionScope>(userSession);
}

void WindowTest::TearDown() {
  sessionScope_.reset();
  scope_.reset();
}

bool WindowTest::SpinUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 500 && !done(); ++i) QCoreApplication::processEvents();
  return done();
}

bool WindowTest::WaitUntilHidden(QWidget& widget, int ms) {
  if (widget.isHidden()) return true;
  QEventLoop loop;
  vix::test::TEventCounter hides(QEvent::Hide);
  hides.OnEvent = [&] { loop.quit(); };
  widget.installEventFilter(&hides);
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
  widget.removeEventFilter(&hides);
  return widget.isHidden();
}

QStringList WindowTest::ButtonTexts(const QWidget& w) {
  QStringList out;
  for (const QAbstractButton* b : w.findChildren<QAbstractButton*>())
    if (b->isVisible() && !b->text().isEmpty()) out << b->text().remove(u'&');
  out.sort();
  return out;
}

void WindowTest::TypeOver(QLineEdit* edit, const QString& text, bool leave) {
  edit->setFocus(Qt::TabFocusReason);
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
  if (!leave) return;
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);  // the focus moving on
  QApplication::sendEvent(edit, &out);
}

void WindowTest::Shot(QWidget& window, const char* state) {
  const QByteArray dir = qgetenv("QOR_SCREENSHOT_DIR");
  const QByteArray wanted = qgetenv("QOR_SCREENSHOT_STATES");
  if (dir.isEmpty()) return;
  if (wanted != "all" && !QString::fromLatin1(wanted).split(u',').contains(QString::fromLatin1(state))) return;
  QDir().mkpath(QString::fromLocal8Bit(dir));
  window.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/dlg-") + QString::fromLatin1(state) +
                     QStringLiteral(".png"));
}

}  // namespace qor::test
