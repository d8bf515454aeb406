#pragma once
// A clipboard in memory for the tests of the clipboard routines and commands: one content
// at a time, as the system clipboard holds it.
#include <QByteArray>
#include <QHash>
#include <QString>

#include "views/base/clipboardstream.h"

namespace qor::test {

class TMemClipboard : public IClipboard {
 public:
  bool HasFormat(const QString& mime) override { return data.contains(mime); }
  QByteArray Data(const QString& mime) override { return data.value(mime); }
  void SetData(const QString& mime, const QByteArray& bytes) override { data = {{mime, bytes}}; }
  void SetText(const QString& t) override { text = t; }
  QHash<QString, QByteArray> data;
  QString text;
};

}  // namespace qor::test
