#pragma once
#include <QString>
#include <functional>

class QIODevice;

namespace qor {
class TBOCalcVar;
}

// What the exports share: the file written whole or not at all, the quoted fields of the
// delimited texts and the program's version.
namespace qor {

// Writes `fileName` through `write` (vix::lib::TSaveFile): into a new temporary file in the
// same folder, which replaces the file of that name only when `write` returned true. When
// `write` answers false (a cancelled run) or raises, no new file is left behind and an
// existing file of that name stays as it was; a device or a pipe is given nothing then. A
// database file is refused before `write` runs. Answers what `write` answered. Raises
// vix::Exception "Faili \"<file>\" ei saa luua: <reason>" (the database file's reason
// "see on andmebaasi fail") / "Faili \"<file>\" ei saa kirjutada: <reason>".
bool WriteWholeFile(const QString& fileName, const std::function<bool(QIODevice&)>& write);

// `text` in double quotes, each double quote inside doubled: a field of a delimited text
// that a quote in a name cannot shift.
QString QuotedField(const QString& text);

// The code an export writes for a calculated variable: its Kood; the program's own
// variables 1 to 10, which the database seeds without codes, by the names of their report
// handles (TooH, NormH, YleH, PYHSKA, PYHSKL, PerYH, LuusH, PyhaH, PlaanH, LisaTasu).
QString CalcVarCode(TBOCalcVar& variable);

// The program's version "major.minor.release.build" of the build, missing parts 0.
QString ProgramVersionText();

}  // namespace qor
