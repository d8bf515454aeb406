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

}  // namespace vix::rep
