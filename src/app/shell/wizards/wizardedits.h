#pragma once
#include <QString>
#include <QTime>

#include "opf/bo.h"

class QLineEdit;
class QTimeEdit;
class QWidget;

// The edits the wizards' windows share: a reference's caption, the clock edits of an
// activity's start and end, and its duration edit.
namespace qor {

// The caption of `bo`; empty for nullptr.
inline QString CaptionOf(const vix::opf::IBaseBO& bo) { return bo ? bo->GetCaption() : QString(); }

// A minute of the day as a clock time and back.
inline QTime ClockOf(int minutes) { return QTime(minutes / 60 % 24, minutes % 60); }
inline int MinutesOf(const QTime& t) { return t.hour() * 60 + t.minute(); }

// A clock edit in the program's time format, 73 pixels wide.
QTimeEdit* NewClockEdit(QWidget* parent, const char* name);
// A duration edit "h:mm", centred; the hours may pass 39.
QLineEdit* NewKestusEdit(QWidget* parent, const char* name);

}  // namespace qor
