#pragma once

// The input controls and labels that a window's header names as its members, declared
// without their headers: Qt's own and the program's edits (shell/edits).
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace qor {
class TBOButtonEdit;
class TDateEdit;
}  // namespace qor
