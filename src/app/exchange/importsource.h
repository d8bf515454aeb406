#pragma once
#include <QString>
#include <memory>

#include "exchange/importtable.h"

namespace vix::fb {
class Attachment;
}

// The import source, our replacement for the platform's data providers: a `driver` text
// names the provider and its data, an `SQL` text the rows (docs/import-sources.md).
namespace qor {

struct TImportDriver {
  enum class TProvider { Text, Database };
  TProvider Provider = TProvider::Text;
  QString DataSource;  // Text: the folder as written (empty: the setup file's folder)
};

// Reads "name=value" pairs separated by ";" (names without regard to case, values trimmed
// and optionally in double quotes, in which a ";" does not separate; other names ignored).
// Provider "Text" (also when missing) or "Database"; any other raises EImportSourceError
// "Andmeallikas \"" + provider + "\" ei ole toetatud". A text without any pair (a plain
// path, trimmed, one pair of enclosing double quotes removed) is the folder of the text
// files; beside pairs, a piece that is no pair raises EImportSourceError "Andmeallika
// kirjelduse osa \"<piece>\" ei ole kujul nimi=väärtus. ..." (never read past silently).
TImportDriver ParseImportDriver(const QString& driver);

// A path of a setup file: "\" read as "/", a relative path taken against `baseFolder`.
QString ResolveImportPath(const QString& path, const QString& baseFolder);

// True when the statement's first word, after blanks and comments ("--" to the line's end,
// "/* */"), is SELECT.
bool BeginsWithSelect(const QString& sql);

// The rows of one SELECT over the program's own database, prepared and fetched in a
// read-only transaction of `db` (the logged-in user's attachment, so his grants and views
// apply). Anything but a SELECT raises EImportSourceError "Andmebaasi päring peab algama
// sõnaga SELECT", and a SELECT that would change the attachment although the transaction
// is read-only (vix::fb::changesAttachmentState: a sequence advanced, a context variable
// set, SQL run from inside) "Andmebaasi päring tohib andmebaasi ainult lugeda", before it
// is prepared; a trailing ";" is dropped. CHAR, VARCHAR and text blobs read as text;
// SMALLINT, INTEGER, BIGINT and BOOLEAN (1 or 0) as integers; NUMERIC and DECIMAL, FLOAT
// and DOUBLE as fixed point with four decimals, rounded half to even; DATE, TIME and
// TIMESTAMP as date-times; NULL as empty. A column of another type raises
// EImportSourceError "Veergu \"" + name + "\" ei saa importida (binaarandmed)".
TImportTable ReadDatabaseSource(vix::fb::Attachment& db, const QString& sql);

// Opens the source of `driver` and `sql`: the whole table read and checked now, before any
// row is imported. `baseFolder` resolves a relative Data Source; `db` is the program's
// database for the Database provider.
std::unique_ptr<TImportDataSet> OpenImportSource(const QString& driver, const QString& sql, const QString& baseFolder,
                                                 vix::fb::Attachment* db);

}  // namespace qor
