#include "shell/boedit.h"

#include <QAction>
#include <QStyle>

namespace qor {

TBOButtonEdit::TBOButtonEdit(int buttons, QWidget* parent) : QLineEdit(parent) {
  for (int i = 0; i < buttons; ++i) {
    QAction* a = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(a, &QAction::triggered, this, [this, i] { Q_EMIT ButtonClicked(i); });
    buttons_ << a;
  }
}

}  // namespace qor
