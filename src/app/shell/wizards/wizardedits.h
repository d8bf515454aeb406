#pragma once
#include <QString>

#include "opf/bo.h"

class QLineEdit;
class QWidget;

// The edits the wizards' windows share: a reference's caption, the clock edits of an
// activity's start and end, and its duration edit.
namespace qor {

// The caption of `bo`; empty for nullptr.
inline QString CaptionOf(const vix::opf::IBaseBO& bo) { return bo ? bo->GetCaption() : QString(); }

class TClockEdit;

// A clock edit (the common resources' time edit) that always holds a time, 73 pixels wide.
TClockEdit* NewClockEdit(QWidget* parent, const char* name);
// A duration edit "h:mm", centred; the hours may pass 39.
QLineEdit* NewKestusEdit(QWidget* parent, const char* name);

}  // namespace qor
