#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "opf/persistentbo.h"

namespace vix::fb {
class Error;
class Statement;
}  // namespace vix::fb

// What a read found in an object's row, and the check a save on a server makes before it
// replaces the row: that nobody else changed or deleted the row since this connection read
// it. The record (TReadRow) is a hash of the stored values of the class's mapped columns
// as the read fetched them, with the set of columns the read held; the save's UPDATE
// answers the row it replaced (RETURNING OLD...), whose values must hash alike, and the
// row it wrote (RETURNING NEW...), which becomes the object's record. Comparing stored
// values with stored values, not with the object's properties, keeps the check free of
// the conversions a load makes (NULL read as a default, texts trimmed, unknown names).
namespace vix::opf {

struct TOPFBOInfoRec;

// The record of the current row of `row`: field k of the class record is read from column
// columns[k] (FieldColumns; -1: the read lacks it). Fields past the 64th are not recorded.
TReadRow ReadRowOf(const fb::Statement& row, const std::vector<int>& columns);
// True when the fields `read` holds hash alike in the columns first + k of the current
// row of `row`.
bool SameAsRead(const TReadRow& read, const fb::Statement& row, int first);

// The UPDATE of the class's row (TOPFBaseFireBirdBOM::InsertUpdateSQL) followed by
// "RETURNING OLD.UID,OLD.<column>...,NEW.<column>..." in the order of info.Fields: the
// row it replaced and the row it wrote. Raises EOPFError for a class without columns.
QString CheckedUpdateSQL(const TOPFBOInfoRec& info);

// After a checked UPDATE of `bo`'s row ran: raises EOPFRowChangedError (RowChangedText)
// when it met no row (deleted, or no longer visible to the user) or a row whose values
// differ from what the object was read from; else answers the record of the row it wrote
// (the object's record once the write commits).
TReadRow CheckReplacedRow(const fb::Statement& update, const TOPFBOInfoRec& info, TBasePersistentBO& bo);

// True for the server's refusal to write a row that another transaction changed and has
// not committed yet, or committed after this one began to wait (update conflict, lock
// conflict, deadlock): a save that meets it is refused like a changed row.
bool IsConcurrentWrite(const fb::Error& error);

// "Salvestamine katkestati: teine kasutaja on vahepeal muutnud või kustutanud objekti
// <bo.NameForUser()>. Midagi ei salvestatud. Värskenda andmeid, et näha andmebaasis olevat,
// ja tee oma muudatused uuesti."
QString RowChangedText(TBasePersistentBO& bo);

}  // namespace vix::opf
