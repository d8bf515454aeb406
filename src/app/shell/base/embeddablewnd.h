#pragma once
#include "shell/base/basewnd.h"

class QKeyEvent;

namespace qor {

// A window that can live inside a control of another window (the month window inside the
// main window, the details panel inside the month window). Made with a host, or embedded
// later by CreateEmbedded; without a host it is an ordinary window.
class TFBaseEmbeddableWnd : public TFBaseChildWnd {
  Q_OBJECT
 public:
  explicit TFBaseEmbeddableWnd(QString setupKey, QWidget* parent = nullptr);

  // Makes the window a borderless child filling `host` (its layout, made when the host has
  // none), and fixes the minimum size at its designed size less a caption height and 5
  // pixels. A descendant that must shrink further clears the minimums afterwards.
  void CreateEmbedded(QWidget* host);
  // The host control; nullptr for an ordinary window.
  QWidget* Host() const { return host_; }

  // A window living inside another (not a window of its own) is part of its host's work
  // area: it is never closed by itself (Escape or a close request leave it shown), and
  // Escape goes on to the host.
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* host_ = nullptr;
};

}  // namespace qor
