#include "shell/base/embeddablewnd.h"

#include <QKeyEvent>
#include <QLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace qor {

TFBaseEmbeddableWnd::TFBaseEmbeddableWnd(QString setupKey, QWidget* parent)
    : TFBaseChildWnd(std::move(setupKey), parent) {
  // A child control until someone makes it a window of its own.
  setWindowFlags(Qt::Widget);
}

void TFBaseEmbeddableWnd::CreateEmbedded(QWidget* host) {
  host_ = host;
  setParent(host, Qt::Widget);
  QLayout* layout = host->layout();
  if (!layout) {
    layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  layout->addWidget(this);
  const int caption = style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const QSize designed = sizeHint();
  const QSize minimum(designed.width(), std::max(0, designed.height() - caption - 5));
  setMinimumSize(minimum);
  show();
}

void TFBaseEmbeddableWnd::reject() {
  if (isWindow()) TFBaseChildWnd::reject();
}

void TFBaseEmbeddableWnd::keyPressEvent(QKeyEvent* event) {
  if (!isWindow() && event->matches(QKeySequence::Cancel)) {
    event->ignore();
    return;
  }
  TFBaseChildWnd::keyPressEvent(event);
}

}  // namespace qor
