#pragma once
#include <QString>

namespace vix::fb {
class Attachment;
}

// Where an import's log may go: any writable file but those the run itself reads or
// writes and database files, which a log would replace.
namespace qor {

class TImportSetup;

// Refuses (EImportSourceError) a log path that names, compared as canonical paths (links
// resolved; a file that is not there yet by its folder's canonical path), one of the files
// of the run: the database file of `db` when this machine holds it
// (vix::fb::localDatabaseFile) "Logifailiks ei sobi \"<log>\": see on programmi andmebaasi
// fail"; the setup file (`setup`, may be nullptr) "...: see on seadistusfail"; the text
// source's file of `driver` and `sql` (a relative folder taken against `baseFolder`), or
// the file the setup's [schema] lines describe, "...: see on imporditav andmefail"; the
// schema.ini the text source reads or the [schema] lines are written to "...: see on
// andmefailide kirjeldus schema.ini"; any other database file (vix::lib::IsDatabaseFile:
// by its header page, whatever its name or the links to it) "...: see on andmebaasi fail";
// a name not there yet in /dev "...: seadmete kausta /dev ei looda uusi faile"
// (vix::lib::WriteRefusal). An empty log path passes. A driver or query that cannot be read
// protects nothing of its own (the source then refuses to open).
void CheckImportLogPath(const QString& logPath, const TImportSetup* setup, const QString& driver, const QString& sql,
                        const QString& baseFolder, vix::fb::Attachment* db);

}  // namespace qor
