#pragma once
#include <QList>

class QAbstractButton;
class QString;
class QWidget;

// How the keyboard walks a window: its focus stops in the order of its layout, its first
// field, and the Alt letters of its captions. The dialog bases (shell/base/basedlg.h) take
// Tab, Shift+Tab, the first focus and the letters from here, so that no dialog walks its
// controls in the order they were made in.
namespace qor {

// The focus stops of `root` in reading order: every widget inside it (not a window of its
// own) that Tab may reach, shown (with a size), enabled, and handing its focus to no other
// widget (a spin box, not its inner line edit). A container's widgets come in the order of
// its layout (a grid by row and column, a form by row, a box from its start), those its
// layout does not place (set by hand, as a tab widget's bar and pages) by their place: top
// to bottom in rows (widgets whose heights overlap by half are one row), left to right in a
// row; a container's stops come where the container stands. Over the whole tree each time.
QList<QWidget*> TabStops(const QWidget* root);

// The stop that Tab (`next`) or Shift+Tab goes to from `from` in `root`: the stop after (or
// before) the place `from` has in the order, round the end; `from` may be a stop, a widget
// inside one, or a widget no longer shown (its place in the order counts). nullptr when
// `root` has no stop.
QWidget* NextTabStop(const QWidget* root, const QWidget* from, bool next);

// The first field of `root`: its first stop that takes input (not a tab bar, not a push or
// tool button); nullptr when it has none.
QWidget* FirstField(const QWidget* root);

// Gives captions of `window` that share an Alt letter with one before them (in the order of
// TabStops), or with an Alt+letter shortcut of the window's actions, a letter of their own,
// and push buttons without a letter ("Salvesta", "Tühista") one: the first letter of a word
// of the caption that no other caption of the window uses, else any letter of it that none
// uses; a caption without a free letter loses its letter (Tab still reaches its field). The
// words stay as they are. Captions are the texts of labels with a buddy, buttons and check
// boxes, group boxes and the tabs of tab bars; captions that are never shown together (on
// two pages of one stack, as a wizard's or a tab widget's pages) may share a letter; hidden
// ones (but for such a page) do not count.
void SpreadAltLetters(QWidget* window);

// Shows `caption` on `button` (a button that follows its action's caption): a button that
// shows those words already keeps the letter its window gave it; new words get a letter of
// their own in a shown window (SpreadAltLetters).
void SetButtonCaption(QAbstractButton* button, const QString& caption);

}  // namespace qor
