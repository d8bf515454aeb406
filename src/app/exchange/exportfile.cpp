#include "exchange/exportfile.h"

#include <QSaveFile>
#include <QStringList>

#include "lib/exception.h"

namespace qor {

bool WriteWholeFile(const QString& fileName, const std::function<bool(QIODevice&)>& write) {
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly))
    throw vix::Exception(QStringLiteral("Faili \"%1\" ei saa luua: %2").arg(fileName, file.errorString()));
  if (!write(file)) {
    file.cancelWriting();
    return false;
  }
  if (!file.commit())
    throw vix::Exception(QStringLiteral("Faili \"%1\" ei saa kirjutada: %2").arg(fileName, file.errorString()));
  return true;
}

QString QuotedField(const QString& text) {
  QString quoted = text;
  quoted.replace(u'"', QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

QString ProgramVersionText() {
  QStringList parts = QStringLiteral(QOR_VERSION).split(u'.');
  while (parts.size() < 4) parts << QStringLiteral("0");
  return parts.mid(0, 4).join(u'.');
}

}  // namespace qor
