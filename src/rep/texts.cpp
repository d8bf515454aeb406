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

QString ReportNotFoundText(const QString& id) {
  return QStringLiteral("Aruannet ID-ga \"") + id + QStringLiteral("\" ei leitud.");
}

QString UnsupportedEngineText(const QString& member) { return QStringLiteral("Unsupported report engine: ") + member; }

QString ParamWindowClassMissingText(const QString& name) {
  return QStringLiteral("Ei leidnud parameetrite dialoogi andmetyypi: ") + name;
}

QString DateFilterClassText(const QString& guidText) {
  return QStringLiteral("Ei oska lisada kuupaevad filtrit classile ") + guidText;
}

QString QueryResultClassText(const QString& boText) {
  return QStringLiteral("Aruande päringu tulemuse klass peab olema isik, tööleping või lepingu lisa: ") + boText;
}

QString NoRecordsQuestion() {
  return QStringLiteral("Päringule vastavaid kirjeid ei ole. Kas soovid sellest hoolimata aruande käivitada?");
}

QString NoRecordsAbortText() {
  return QStringLiteral("Aruannet ei käivitata kuna päringule vastavad kirjed puuduvad.");
}

QString ReportCancelledText(const QString& name) {
  return QStringLiteral("Aruande \"") + name + QStringLiteral("\" koostamine katkestati.");
}

QString NoReportDataText() {
  return QStringLiteral("Aruandes ei ole andmeid: valitud parameetritele vastavaid ridu ei leitud.");
}

QString ReportMemoryLimitText(int mb) {
  return QStringLiteral("Aruande koostamine peatati, sest skript vajas rohkem kui %1 MB mälu.").arg(mb);
}

QString ReportOpenFailedText(const QString& file) {
  return QStringLiteral("Aruande faili \"%1\" ei õnnestunud avada: arvutis puudub programm selle avamiseks.").arg(file);
}

QString UniqueFileNameFailedText(const QString& folder, const QString& extension) {
  return QStringLiteral("Failed to create unique filename! (\"") + folder + QStringLiteral("\", \"") + extension +
         QStringLiteral("\")");
}

}  // namespace vix::rep
