#pragma once
#include "fb/error.h"
#include "opf/errors.h"

namespace qor {

// A named database exception of the application's triggers.
// Its message carries a kind and arguments between at-signs ("@1@Mari Maasikas@45383@").
class EQORDMError : public vix::fb::Error {
 public:
  explicit EQORDMError(const vix::fb::Error& e) : vix::fb::Error(e) {}
  // The texts between the at-signs of the exception's own message, in order (the kind
  // first); empty when it has fewer than two at-signs.
  QStringList Arguments() const;
};
// "EXP_PoleVaba": a shift overlaps another of the same employee.
class EQOROPFKattuvGrItemError : public EQORDMError {
 public:
  using EQORDMError::EQORDMError;
};
// "EXP_KuuOnLukus": the month is locked.
class EQOROPFKuuOnLukusError : public EQORDMError {
 public:
  using EQORDMError::EQORDMError;
};

// "EXP_PaevadTagasi": the user's role may not change schedules that far back. Its message
// is the database exception's own ("Sinu roll ei luba muuta graafikuid enne kuupäeva
// dd.mm.yyyy.", the first day the user may change), the program's own refusal's text.
class EQOROPFPaevadTagasiError : public EQORDMError {
 public:
  explicit EQOROPFPaevadTagasiError(const vix::fb::Error& e);
};

// "EXP_PoleNahtav": the row belongs to a person, contract or annex that the user's views do
// not show. Its message is the database exception's own, naming what was refused ("Graafikut
// ei saa muuta: tööleping 902 ei ole kasutajale nähtav."), fit to show as it is.
class EQOROPFPoleNahtavError : public EQORDMError {
 public:
  explicit EQOROPFPoleNahtavError(const vix::fb::Error& e);
};

// "EXP_PlaaniOlek": a stand-alone plan month refuses another state. Its message is the
// database exception's own ("Eraldi salvestatud planeeringu olekut ei saa muuta").
class EQOROPFPlaaniOlekError : public EQORDMError {
 public:
  explicit EQOROPFPlaaniOlekError(const vix::fb::Error& e);
};

// "EXP_PlaaniNimi": the plan names of identity 1 and 2 are the program's own and refuse a
// delete. Its message is the database exception's own ('Planeeringu nime "Plaan" ei saa
// kustutada: programm kasutab seda'), fit to show as it is.
class EQOROPFPlaaniNimiError : public EQORDMError {
 public:
  explicit EQOROPFPlaaniNimiError(const vix::fb::Error& e);
};

// The server refused a user-management statement of a user's save (CREATE USER or ALTER
// USER: a database user of that name already exists, a user missing from the server, a
// password the server does not take). Its message is the server's, with the password
// replaced by "***"; the statement text is never part of it.
class EUIBGSecError : public vix::opf::EOPFError {
 public:
  using EOPFError::EOPFError;
};

// A delete the database refused because other data still refer to the object's row (a
// FOREIGN KEY constraint, say a category that typical days still name): nothing was
// deleted, and the object stays as it was shown. Its message is RowInUseText; the
// database's own text goes to the log only.
class EQORRowInUseError : public vix::opf::EOPFError {
 public:
  using EOPFError::EOPFError;
};

// "Objekti <name> ei saa kustutada, sest seda kasutavad veel teised andmed (<users>). Midagi
// ei kustutatud." `name` as the user knows the object (vix::opf::NameForMessage), `users`
// what still refers to it (a class caption, "Tüüppäev"); without `users` the brackets are
// left out.
QString RowInUseText(const QString& name, const QString& users);

// The user cancelled the save of imported objects; the save was rolled back and wrote
// nothing ("cancelled after n of m").
class EImportCancelled : public vix::opf::EOPFError {
 public:
  using EOPFError::EOPFError;
};

// Makes the access layer raise the classes above for their database exceptions.
void RegisterNamedDatabaseExceptions();

}  // namespace qor
