#pragma once
#include <QString>

#include "opf/bo.h"

class QLineEdit;
class QWidget;

// The edits the wizards' windows share: a reference's caption and an activity's duration
// edit.
namespace qor {

// The caption of `bo`; empty for nullptr.
inline QString CaptionOf(const vix::opf::IBaseBO& bo) { return bo ? bo->GetCaption() : QString(); }

// A duration edit "h:mm", centred; the hours may pass 39.
QLineEdit* NewKestusEdit(QWidget* parent, const char* name);

}  // namespace qor
