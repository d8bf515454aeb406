#pragma once
// What keeps the number fields of a window from showing and taking the Estonian decimal
// comma, from being typed over when a key reaches them, and from saying in words that a text
// is no number: the check the editor, contract and wizard tables run over every such field.
#include <QStringList>

class QWidget;

namespace qor::test {

struct ScriptedQuestions;

// The number fields of `window` (shown, its first show done): its spin boxes (not date or
// time edits) and the edits (not date fields) that take "12" but neither "7:30" nor "Ab", each shown, enabled
// and not read-only. Their names (object name, and the caption of a label for it) go to
// `names` when given.
QList<QWidget*> NumberFields(QWidget& window, QStringList* names = nullptr);

// What keeps each number field of `window` from doing what a user of the keyboard expects,
// one line each, driven with keys as a user would:
// - it shows a decimal point ("0.00") where the comma belongs, when opened or when its Alt
//   letter reaches it;
// - Tab, Shift+Tab or its Alt letter reach it without its whole text selected, or a number
//   typed then does not replace the text;
// - "." typed as the decimal separator does not give the comma;
// - it takes a decimal more than it keeps;
// - a text that is no number ("1,", "-", or an empty spin box), confirmed by Return, is not
//   refused in words (an error naming the text, the window open, the focus in the field and
//   the text kept): the window moved on, or the field put another number back (a window
//   whose default button is disabled, a page not complete yet, need not say anything).
// The fields are left holding what they held. `questions` are the window's questions.
QStringList NumberFieldFaults(QWidget& window, ScriptedQuestions& questions);

}  // namespace qor::test
