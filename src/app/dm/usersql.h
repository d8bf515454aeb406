#pragma once
#include <QString>

#include "opf/filter.h"

// Statement texts of user management and of the per-user views. Database users, roles,
// grants and view texts take no parameters, so the values that go into them are written
// here, and only here, as escaped literals and quoted identifiers.
namespace qor {

// The database user name as an identifier, spelled exactly as given: between double quotes
// with every double quote doubled (user names always reach the database quoted, so "Test1"
// and "TEST1" are two users). Raises EOPFError "Kasutajanimi puudub" for an empty name and
// "Kasutajanimes ei tohi olla juhtmärke" for a name holding a control character (below
// U+0020, or U+007F); the name itself is not repeated in the message.
QString UserNameIdentifier(const QString& userName);

// A database object or role name as a quoted identifier, trimmed of blanks around it.
QString Identifier(const QString& name);

// A password as a string literal: between single quotes with every single quote doubled.
// The text is secret: callers keep it, and any statement holding it, out of error
// messages and logs (see HidePassword).
QString PasswordLiteral(const QString& password);

// `message` with every occurrence of `password` (as given, and with its quotes doubled)
// replaced by "***"; unchanged for an empty password.
QString HidePassword(QString message, const QString& password);

// The privileges of a SYS_RRR rule: "ALL" for 31, else the names of the set bits in the
// order REFERENCES (1), SELECT (2), INSERT (4), UPDATE (8), DELETE (16), EXECUTE (32)
// joined by ",". Bits above 32 are ignored; 0 gives an empty text.
QString RulePrivileges(int rule);

// The compiled text of a filter with each parameter ":name" replaced by its value as a
// literal, in one left-to-right pass (a written value is never scanned again; nothing
// inside string literals, quoted identifiers or comments is touched):
//   empty or null: NULL; integer kinds: decimal; single, double and currency: fixed with
//   two decimals and a point; a date: its day number (the day columns hold day numbers);
//   a Boolean: 'T' or 'F'; a string: between single quotes, quotes doubled; a business
//   object: its identity (an unsaved one or another interface NULL).
// Raises vix::Exception "Unknown variant \"<name>\": <type>" for another value type and
// "Item not found" for a name the table does not hold. A value the text cannot hold
// raises EOPFError "Filtri väärtust \"<name>\" ei saa vaate teksti kirjutada: <reason>",
// so no view is written: a date that is NaN ("kuupäev ei ole arv") or outside
// 01.01.0001..31.12.9999 ("kuupäev on väljaspool vahemikku 01.01.0001 kuni 31.12.9999"),
// a NaN or infinite number ("väärtus ei ole lõplik arv"), a number of 1e16 or more either
// way or an unsigned one past the 64-bit integers ("arv on väljaspool lubatud vahemikku"),
// a string holding a NUL ("tekstis on NUL-märk").
QString SubstituteFilterLiterals(const QString& sql, const vix::opf::TFilterSQLParams& params);

}  // namespace qor
