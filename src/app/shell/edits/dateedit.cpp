/*
 * Reads and shows a day as text, with the text itself as the only store: Date parses it afresh on
 * each call and SetDate writes it. Every change of the text, typed or set, emits DateChanged with
 * what Date then reads. ShowCalendar opens a pop-up whose choice goes back through SetDate, so it
 * is announced the same way. The key filter gives a plain QDateEdit the same opening keys by
 * imitating a mouse press.
 */
#include "shell/edits/dateedit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "lib/formatsettings.h"
#include "lib/intdate.h"

namespace qor {

using namespace vix;

namespace {

// Escaped because a separator such as "." would otherwise match any character in the validator's
// pattern.
QString separator() { return QRegularExpression::escape(lib::FormatSettings().DateSeparator); }

// Alt+Down and F4, the keys that open a date field's calendar.
bool OpensCalendar(const QKeyEvent& key) {
  const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
  return (key.key() == Qt::Key_Down && mods == Qt::AltModifier) || (key.key() == Qt::Key_F4 && mods == Qt::NoModifier);
}

// Opens a date picker's calendar pop-up by its keys: the picker opens it on a press of its
// arrow only, so the keys press the arrow.
class PickerCalendarKeys : public QObject {
 public:
  // The picker is the filter's parent, so the filter lives as long as the picker it points to.
  explicit PickerCalendarKeys(QDateEdit* picker) : QObject(picker), picker_(picker) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !OpensCalendar(*static_cast<QKeyEvent*>(event))) return false;
    if (!picker_->calendarPopup() || picker_->isReadOnly()) return false;
    QStyleOptionComboBox option;
    option.initFrom(picker_);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    // The style says where the arrow lies, so the press lands on it whatever the picker's size or
    // style.
    const QPointF arrow =
        picker_->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, picker_).center();
    QMouseEvent press(QEvent::MouseButtonPress, arrow, picker_->mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers before it returns, which is why an event on the stack will do.
    QCoreApplication::sendEvent(picker_, &press);
    return true;
  }

 private:
  QDateEdit* picker_;
};

}  // namespace

TDateEdit::TDateEdit(QWidget* parent) : QLineEdit(parent) {
  const QString s = separator();
  // Each part may be short and the later ones absent, so "5" and "05.12.20" can stand while typing
  // goes on; whether the text is a date is left to Date.
  setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("\\d{0,2}(%1\\d{0,2}(%1\\d{0,4})?)?").arg(s)), this));
  button_ = addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
  button_->setVisible(false);
  connect(button_, &QAction::triggered, this, &TDateEdit::ShowCalendar);
  connect(this, &QLineEdit::textChanged, this, [this] { Q_EMIT DateChanged(Date()); });
}

TIntDate TDateEdit::Date() const {
  const QStringList parts = text().split(lib::FormatSettings().DateSeparator);
  // A year must have all four digits: with a dot as separator "1.2.2024" can be read, but "1.2.24"
  // gives NoDate, as does a year still being typed.
  if (parts.size() != 3 || parts[2].size() != 4) return NoDate;
  TIntDate day = NoDate;
  // The text runs day, month, year, while the encoder takes year, month, day.
  if (!lib::TryEncodeDate(parts[2].toInt(), parts[1].toInt(), parts[0].toInt(), day)) return NoDate;
  return day;
}

void TDateEdit::SetDate(TIntDate day) {
  if (day == 0) day = NoDate;
  // A text that reads the day already stays: a date typed in part reads none, and the values
  // drawn again after its own change keep it.
  if (day == Date()) return;
  if (day == NoDate) {
    clear();
    return;
  }
  const lib::TYearMonthDay d = lib::DecodeDate(day);
  const QChar s = lib::FormatSettings().DateSeparator;
  // The separator fills both places marked %2 with one argument; 5 March 2024 gives "05.03.2024"
  // where it is a dot.
  setText(QStringLiteral("%1%2%3%2%4")
              .arg(d.Day, 2, 10, QChar(u'0'))
              .arg(s)
              .arg(d.Month, 2, 10, QChar(u'0'))
              .arg(d.Year, 4, 10, QChar(u'0')));
}

void TDateEdit::SetCalendarButton(bool shown) { button_->setVisible(shown); }

// Asks the action's own flag, which does not depend on the edit being on screen.
bool TDateEdit::CalendarButtonShown() const { return button_->isVisible(); }

void TDateEdit::ShowCalendar() {
  // One pop-up at a time: calendar_ turns null by itself once the closed calendar is deleted.
  if (calendar_ || isReadOnly()) return;
  calendar_ = new QCalendarWidget(this);
  calendar_->setWindowFlags(Qt::Popup);
  calendar_->setAttribute(Qt::WA_DeleteOnClose);
  calendar_->setLocale(QLocale(QLocale::Estonian, QLocale::Estonia));
  calendar_->setFirstDayOfWeek(Qt::Monday);
  const TIntDate d = Date();
  calendar_->setSelectedDate(d == NoDate ? QDate::currentDate() : lib::ToQDate(d));
  const auto take = [this](const QDate& date) {
    // The date is set before closing, so DateChanged handlers run while the pop-up still exists.
    SetDate(lib::FromQDate(date));
    calendar_->close();
  };
  connect(calendar_, &QCalendarWidget::clicked, this, take);
  connect(calendar_, &QCalendarWidget::activated, this, take);
  calendar_->move(mapToGlobal(rect().bottomLeft()));
  calendar_->show();
  calendar_->setFocus(Qt::PopupFocusReason);
}

void TDateEdit::keyPressEvent(QKeyEvent* event) {
  // With the button hidden or disabled, or the edit read-only, the key goes on to the base as any
  // other.
  if (OpensCalendar(*event) && CalendarButtonShown() && button_->isEnabled() && !isReadOnly()) {
    event->accept();
    ShowCalendar();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void OpenCalendarByKeys(QDateEdit* picker) { picker->installEventFilter(new PickerCalendarKeys(picker)); }

}  // namespace qor
