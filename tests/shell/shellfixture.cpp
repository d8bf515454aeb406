#include "shell/shellfixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QValidator>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "lib/exception.h"
#include "lib/formatsettings.h"
#include "shell/base/basewnd.h"
#include "shell/edits/boedit.h"
#include "shell/edits/clockedit.h"
#include "shell/edits/dateedit.h"
#include "shell/edits/timeedit.h"
#include "shell/kit/keyboardmenus.h"
#include "shell/kit/keyhandoff.h"
#include "shell/kit/qorstyle.h"
#include "shell/kit/stocktexts.h"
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
  InstallKeyboardMenus();
  InstallKeyHandoff();
  InstallQorStyle();
  return *a;
}

// The month window of the test double: an empty frame that holds it and, when it goes,
// hands its log on.
struct StandInWidget : QWidget {
  TKuuGraafikStandIn standIn;
  std::function<void(TKuuGraafikStandIn&)> gone;
  ~StandInWidget() override {
    if (gone) gone(standIn);
  }
};

// A field of a page as TypedTextsLost handles it.
struct Field {
  enum Kind { Clock, Date, Line, Spin, DateSpin, Text, Combo, Box, Reference } kind;
  QWidget* widget;
  QString name;

  bool Typed() const { return kind == Clock || kind == Date || kind == Line || kind == Spin || kind == Text; }
  bool Usable() const {
    if (!widget->isVisible() || !widget->isEnabled()) return false;
    if (auto* e = qobject_cast<QLineEdit*>(widget)) return kind == Reference || !e->isReadOnly();
    if (auto* b = qobject_cast<QAbstractSpinBox*>(widget)) return !b->isReadOnly();
    if (auto* t = qobject_cast<QPlainTextEdit*>(widget)) return !t->isReadOnly();
    if (auto* c = qobject_cast<QComboBox*>(widget)) return c->count() > 1;
    return true;
  }
  // A time without its hours' leading zero ("07:30" reads "7:30"), any other text as it is.
  static QString Normal(const QString& text) {
    static const QRegularExpression time(QStringLiteral("^0*(\\d+):(\\d\\d)$"));
    const QRegularExpressionMatch m = time.match(text);
    return m.hasMatch() ? (m.captured(1).isEmpty() ? QStringLiteral("0") : m.captured(1)) + u':' + m.captured(2) : text;
  }
  QString Shown() const {
    if (auto* d = qobject_cast<QDateTimeEdit*>(widget)) return d->dateTime().toString(Qt::ISODate);
    if (auto* b = qobject_cast<QAbstractSpinBox*>(widget)) return b->property("value").toString();
    if (auto* t = qobject_cast<QPlainTextEdit*>(widget)) return t->toPlainText();
    return Normal(static_cast<QLineEdit*>(widget)->text());
  }
  // Two texts a user might type into the field (a spin box's two values above its least or
  // zero, in its own digits); none for an edit that takes none of the kinds tried.
  QStringList Texts() const {
    const QString s = vix::lib::FormatSettings().DateSeparator;
    if (kind == Clock) return {QStringLiteral("7:15"), QStringLiteral("9:45")};
    if (kind == Date)
      return {QStringList{QStringLiteral("03"), QStringLiteral("02"), QStringLiteral("2021")}.join(s),
              QStringList{QStringLiteral("04"), QStringLiteral("03"), QStringLiteral("2021")}.join(s)};
    if (kind == Text) return {QStringLiteral("Esimene"), QStringLiteral("Teine")};
    if (auto* d = qobject_cast<QDoubleSpinBox*>(widget)) {
      QLocale locale = d->locale();
      locale.setNumberOptions(QLocale::OmitGroupSeparator);
      const auto value = [&](int steps) {
        return locale.toString(std::min(d->maximum(), std::max(d->minimum(), 0.0) + steps * d->singleStep()), 'f',
                               d->decimals());
      };
      return {value(1), value(2)};
    }
    if (auto* n = qobject_cast<QSpinBox*>(widget)) {
      const auto value = [&](int steps) {
        return QString::number(std::min(n->maximum(), std::max(n->minimum(), 0) + steps));
      };
      return {value(1), value(2)};
    }
    auto* edit = static_cast<QLineEdit*>(widget);
    if (TTimeEditRules::Of(edit)) return {QStringLiteral("7:30"), QStringLiteral("8:45")};
    for (const QStringList& texts : {QStringList{QStringLiteral("7:30"), QStringLiteral("8:45")},
                                     QStringList{QStringLiteral("12"), QStringLiteral("34")},
                                     QStringList{QStringLiteral("Ab"), QStringLiteral("Cd")}}) {
      const bool fit = std::ranges::all_of(texts, [&](QString t) {
        int at = 0;
        return t.size() <= edit->maxLength() &&
               (!edit->validator() || edit->validator()->validate(t, at) == QValidator::Acceptable);
      });
      if (fit) return texts;
    }
    return {};
  }
  // Types one of Texts() other than what the field shows over it, key by key; answers what
  // was typed (for an edit; else what the field then shows).
  QString TypeOver() const {
    const QString before = Shown();
    for (const QString& text : Texts()) {
      if (Normal(text) == before) continue;
      if (auto* e = qobject_cast<QLineEdit*>(widget)) {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
      } else if (auto* b = qobject_cast<QAbstractSpinBox*>(widget)) {
        b->selectAll();
      } else if (auto* t = qobject_cast<QPlainTextEdit*>(widget)) {
        t->selectAll();
      }
      QTest::keyClicks(widget, text);
      if (qobject_cast<QLineEdit*>(widget)) return Normal(text);
      if (Shown() != before) break;
    }
    return Shown();
  }
  // Changes the field without taking the focus.
  void Change() const {
    switch (kind) {
      case Clock:
      case DateSpin:
        QTest::keyClick(widget, Qt::Key_Up);
        break;
      case Spin: {
        const bool up = widget->property("value").toDouble() < widget->property("maximum").toDouble();
        QTest::keyClick(widget, up ? Qt::Key_Up : Qt::Key_Down);
        break;
      }
      case Combo: {
        auto* c = static_cast<QComboBox*>(widget);
        QTest::keyClick(widget, c->currentIndex() + 1 < c->count() ? Qt::Key_Down : Qt::Key_Up);
        break;
      }
      case Box:
        static_cast<QAbstractButton*>(widget)->click();
        break;
      case Reference:
        // Chosen again in its picker (which answers the current one), or an empty one
        // cleared; an edit of no reference of its window does nothing.
        if (static_cast<QLineEdit*>(widget)->text().isEmpty()) {
          QTest::keyClick(widget, Qt::Key_Delete);
        } else if (auto* window = qobject_cast<TFBaseChildWnd*>(widget->window())) {
          try {
            window->KeyPress_SelectBO(widget, u' ');
          } catch (const vix::Exception&) {
          }
        }
        break;
      case Text:
        QTest::keyClicks(widget, QStringLiteral("x"));
        break;
      case Date:
      case Line: {
        TypeOver();
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);  // as if left
        QApplication::sendEvent(widget, &out);
        break;
      }
    }
  }
};

// The fields of `page` in the order they were made (a reference edit is one while it is
// read-only: typed into, it is an edit).
std::vector<Field> fieldsOf(QWidget& page) {
  const std::pair<const QMetaObject*, Field::Kind> kinds[] = {
      {&TClockEdit::staticMetaObject, Field::Clock},        {&TDateEdit::staticMetaObject, Field::Date},
      {&TBOButtonEdit::staticMetaObject, Field::Reference}, {&QLineEdit::staticMetaObject, Field::Line},
      {&QDateTimeEdit::staticMetaObject, Field::DateSpin},  {&QSpinBox::staticMetaObject, Field::Spin},
      {&QDoubleSpinBox::staticMetaObject, Field::Spin},     {&QPlainTextEdit::staticMetaObject, Field::Text},
      {&QComboBox::staticMetaObject, Field::Combo},         {&QCheckBox::staticMetaObject, Field::Box},
      {&QRadioButton::staticMetaObject, Field::Box}};
  std::vector<Field> fields;
  for (QWidget* w : page.findChildren<QWidget*>()) {
    // The edits inside spin boxes and lists are theirs.
    if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget())) continue;
    const auto kind = std::ranges::find_if(kinds, [&](const auto& k) { return w->metaObject()->inherits(k.first); });
    if (kind == std::end(kinds)) continue;
    Field field{kind->second, w, w->objectName()};
    if (field.kind == Field::Reference && !static_cast<QLineEdit*>(w)->isReadOnly()) field.kind = Field::Line;
    if (field.name.isEmpty())
      field.name = QString::fromLatin1(w->metaObject()->className()) + u'#' + QString::number(fields.size());
    fields.push_back(field);
  }
  return fields;
}

}  // namespace

WindowTest::WindowTest() { app(); }

void WindowTest::SetUp() {
  context = TAppContext{};
  context.Questions = questions;
  context.MonthWindowFactory = [this](std::shared_ptr<TBOSysSetup>) {
    auto widget = std::make_unique<StandInWidget>();
    widget->setObjectName(QStringLiteral("TFKuuGraafikWnd"));
    month = &widget->standIn;
    widget->gone = [this](TKuuGraafikStandIn& freed) {
      freedMonthLog = freed.log;
      if (month == &freed) month = nullptr;
    };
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

QString WindowTest::HighlightFault(const QAbstractItemView& list, const QString& when) {
  const QModelIndex current = list.currentIndex();
  const QModelIndexList shown = list.selectionModel()->selectedRows();
  if (current.isValid() && shown.size() == 1 && shown[0] == current.siblingAtColumn(0)) return {};
  return QStringLiteral("%1: %2 rows highlighted, the current one %3")
      .arg(when)
      .arg(shown.size())
      .arg(current.isValid() && shown.contains(current.siblingAtColumn(0)) ? "among them" : "not");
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

QStringList WindowTest::TypedTextsLost(QWidget& page, const QStringList& ruled) {
  const TPickBOFromList pick = context.PickBOFromList;
  context.PickBOFromList = [](const vix::opf::IAnyBOList&, const QString&, const vix::opf::IBaseBO&,
                              const vix::opf::IBaseBO& current) { return current; };
  QStringList lost;
  const std::vector<Field> fields = fieldsOf(page);
  for (const Field& typed : fields) {
    if (!typed.Typed()) continue;
    for (const Field& changed : fields) {
      if (&changed == &typed || !typed.Usable() || typed.Texts().isEmpty()) continue;
      typed.widget->setFocus(Qt::TabFocusReason);
      const QString text = typed.TypeOver();
      if (typed.Shown() != text) {  // its own change set it
        if (ruled.contains(typed.name + u'>' + typed.name)) continue;
        lost << QStringLiteral("%1: typed \"%2\", shows \"%3\"").arg(typed.name, text, typed.Shown());
        break;
      }
      if (!changed.Usable()) continue;
      changed.Change();
      const QString shown = typed.Shown();
      if (shown == text || !typed.Usable() || ruled.contains(changed.name + u'>' + typed.name)) continue;
      lost << QStringLiteral("%1 after %2: typed \"%3\", shows \"%4\"").arg(typed.name, changed.name, text, shown);
    }
  }
  context.PickBOFromList = pick;
  return lost;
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
