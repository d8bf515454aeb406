#pragma once
#include <QString>
#include <exception>
#include <functional>
#include <optional>

namespace vix::opf {
class IOPF;
class IUserQuestions;
}  // namespace vix::opf

// Readable texts of the database's refusals (named exceptions of its triggers).
namespace qor {

class EQORDMError;

// The Estonian message of a refusal, or nothing when the refusal is not recognised.
//
// The arguments are the texts between the at-signs of the server's message
// (EQORDMError::Arguments); days are day numbers, shown as "d. mmmm yyyy".
// - EQOROPFKattuvGrItemError "@1@<person>@<day>@<item>@": the schedule item <item> (the
//   last argument) is loaded; "Ei saa töötajale <full name of its contract's person>
//   vahetust lisada kuna tema graafikus on kattuv vahetus "<work type> hh:nn .. hh:nn"
//   (tööleping <contract caption>)."
// - EQOROPFKuuOnLukusError "@<kind>@...": kinds 1 and 4 carry the day of the change D
//   and the lock date L ("@1@D@L@"), kinds 2, 3 and 5 the lock date ("@2@L@"), kinds 6 to
//   9 nothing more; each has its own text.
// - EQOROPFPaevadTagasiError: its own message, the text of the program's own refusal of a
//   day before the role's days back ("Sinu roll ei luba muuta graafikuid enne kuupäeva
//   dd.mm.yyyy.").
// - EQOROPFPoleNahtavError: its own message, naming what was refused and the person,
//   contract or annex the user's views do not show ("Graafikut ei saa muuta: tööleping 902
//   ei ole kasutajale nähtav.", "Isikut ei saa kustutada: tööleping 904 ei ole kasutajale
//   nähtav.").
// A refusal whose arguments are missing or are not integers, whose item no longer exists,
// whose kind is unknown, or any other class of error gives nothing, so that the caller
// passes the database's own refusal on.
std::optional<QString> DatabaseErrorText(const EQORDMError& error, vix::opf::IOPF& dm);

// Shows the text of a recognised refusal (or the words of a delete refused because other
// data still use the row, EQORRowInUseError) through `show` and answers true; answers false
// for a refusal it does not recognise (the caller raises it again). Another exception
// than the four refusals raises vix::Exception "Cant't handle exception:\r\n" + its message.
bool ReportDatabaseError(const std::exception& error, vix::opf::IOPF& dm,
                         const std::function<void(const QString&)>& show);
// The same shown as an error message (button OK) through `questions`.
bool ReportDatabaseError(const std::exception& error, vix::opf::IOPF& dm, vix::opf::IUserQuestions& questions);

}  // namespace qor
