#include "shell/edits/boedit.h"

#include <QAction>
#include <QStyle>

namespace qor {

TBOButtonEdit::TBOButtonEdit(int buttons, QWidget* parent) : QLineEdit(parent) {
  for (int i = 0; i < buttons; ++i) {
    auto* a = new QAction(style()->standardIcon(QStyle::SP_ArrowDown), QString(), this);
    connect(a, &QAction::triggered, this, [this, i] { Q_EMIT ButtonClicked(i); });
    buttons_ << a;
  }
  // A trailing action goes left of those added before: add the last first, so that the
  // buttons read left to right in their order.
  for (qsizetype i = buttons_.size() - 1; i >= 0; --i) addAction(buttons_[i], QLineEdit::TrailingPosition);
}

}  // namespace qor
