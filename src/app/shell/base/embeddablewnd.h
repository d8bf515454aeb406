#pragma once
#include "shell/base/basewnd.h"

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

 private:
  QWidget* host_ = nullptr;
};

}  // namespace qor
