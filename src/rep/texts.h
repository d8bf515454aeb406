#pragma once
#include <QString>

// The report framework's texts shown to users, in one place.
namespace vix::rep {

// Registration.
QString CancelRegistrationQuestion();                // "Kas soovid aruannete registreerimise katkestada?"
QString PostScriptRunningText();                     // "Aruannete registreerimise järgse skripti käivitamine..."
QString PostScriptSkippedText();                     // "Aruannete registreerimise järgset skripti ei käivitatud."
QString PostScriptQuestion(const QString& script);   // the question before a package's script
QString RegisteredReportsText(int count);            // "Registreeritud <n> uut aruannet"
QString InvalidMemberNameText(const QString& name);  // "Vigane faili nimi arhiivis: "<name>""
QString ReportIdOrNameMissingText();                 // "Aruande ID voi nimi peab olema antud"

// The launch and its output.
QString ReportNotFoundText(const QString& id);             // "Aruannet ID-ga "<id>" ei leitud."
QString UnsupportedEngineText(const QString& member);      // "Unsupported report engine: <member>"
QString ParamWindowClassMissingText(const QString& name);  // "Ei leidnud parameetrite dialoogi andmetyypi: <name>"
QString DateFilterClassText(const QString& guidText);      // "Ei oska lisada kuupaevad filtrit classile <guid>"
QString QueryResultClassText(const QString& boText);       // "Aruande päringu tulemuse klass peab olema isik, ..."
QString NoRecordsQuestion();                               // "Päringule vastavaid kirjeid ei ole. Kas soovid ..."
QString NoRecordsAbortText();                              // "Aruannet ei käivitata kuna päringule vastavad ..."
QString ReportCancelledText(const QString& name);          // "Aruande "<name>" koostamine katkestati."
// "Aruande koostamine peatati, sest skript vajas rohkem kui <mb> MB mälu."
QString ReportMemoryLimitText(int mb);
// "Aruandes ei ole andmeid: valitud parameetritele vastavaid ridu ei leitud."
QString NoReportDataText();
QString UniqueFileNameFailedText(const QString& folder, const QString& extension);
// "Aruande faili "<file>" ei õnnestunud avada: arvutis puudub programm selle avamiseks."
QString ReportOpenFailedText(const QString& file);

}  // namespace vix::rep
