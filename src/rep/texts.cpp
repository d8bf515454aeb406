#include "rep/texts.h"

namespace vix::rep {

QString CancelRegistrationQuestion() { return QStringLiteral("Kas soovid aruannete registreerimise katkestada?"); }

QString PostScriptRunningText() { return QStringLiteral("Aruannete registreerimise järgse skripti käivitamine..."); }

QString PostScriptSkippedText() { return QStringLiteral("Aruannete registreerimise järgset skripti ei käivitatud."); }

QString PostScriptQuestion(const QString& script) {
  constexpr qsizetype kShown = 4000;
  return QStringLiteral("Aruandepakett sisaldab andmebaasi skripti \"postrrs.sql\". Kas soovid selle käivitada?") +
         QStringLiteral("\r\n\r\n") + (script.size() > kShown ? script.left(kShown) + QStringLiteral("...") : script);
}

QString RegisteredReportsText(int count) {
  return QStringLiteral("Registreeritud ") + QString::number(count) + QStringLiteral(" uut aruannet");
}

QString InvalidMemberNameText(const QString& name) {
  return QStringLiteral("Vigane faili nimi arhiivis: \"") + name + QLatin1Char('"');
}

QString ReportIdOrNameMissingText() { return QStringLiteral("Aruande ID voi nimi peab olema antud"); }

}  // namespace vix::rep
