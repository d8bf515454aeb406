#pragma once
#include "views/base/clipboardstream.h"

// The system clipboard behind the shell routines' clipboard interface.
namespace qor {

// The application's clipboard (QGuiApplication::clipboard()); needs a running
// QGuiApplication. Setting data replaces the whole clipboard content.
class TQtClipboard final : public IClipboard {
 public:
  bool HasFormat(const QString& mime) override;
  QByteArray Data(const QString& mime) override;
  void SetData(const QString& mime, const QByteArray& data) override;
  void SetText(const QString& text) override;
};

}  // namespace qor
