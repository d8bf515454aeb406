/*
 * Commits an export file as its last step and, apart from files, builds three texts: a quoted
 * field, a variable's code and a four-part version.
 */
#include "exchange/exportfile.h"

#include <QIODevice>
#include <QStringList>

#include "lib/exception.h"
#include "lib/savefile.h"
#include "model/bocalcvar.h"

namespace qor {

bool WriteWholeFile(const QString& fileName, const std::function<bool(QIODevice&)>& write) {
  vix::lib::TSaveFile file(fileName);
  if (!file.open())
    throw vix::Exception(QStringLiteral("Faili \"%1\" ei saa luua: %2").arg(fileName, file.errorString()));
  if (!write(file.device())) {
    // Returns before commit(), so a cancelled run gives false instead of an exception.
    file.cancelWriting();
    return false;
  }
  if (!file.commit())
    throw vix::Exception(QStringLiteral("Faili \"%1\" ei saa kirjutada: %2").arg(fileName, file.errorString()));
  return true;
}

QString QuotedField(const QString& text) {
  QString quoted = text;
  // Inner quotes are doubled before the outer pair is added, which must stay single: a"b becomes
  // "a""b".
  quoted.replace(u'"', QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

QString CalcVarCode(TBOCalcVar& variable) {
  static constexpr const char16_t* handles[] = {u"TooH",  u"NormH", u"YleH",  u"PYHSKA", u"PYHSKL",
                                                u"PerYH", u"LuusH", u"PyhaH", u"PlaanH", u"LisaTasu"};
  const QString code = variable.Kood();
  const vix::TBOID id = variable.GetID();
  // Ids start at 1 and the array at 0: id 4 without a code gives handles[3], PYHSKA.
  if (code.isEmpty() && id >= 1 && id <= 10) return QString::fromUtf16(handles[id - 1]);
  return code;
}

QString ProgramVersionText() {
  QStringList parts = QStringLiteral(QOR_VERSION).split(u'.');
  while (parts.size() < 4) parts << QStringLiteral("0");
  return parts.mid(0, 4).join(u'.');
}

}  // namespace qor
