/*
 * Detects that a row changed between an object's read and its save by comparing hashes of stored
 * column values. ReadRowOf records the columns a read held; CheckedUpdateSQL makes the UPDATE
 * answer both the replaced and the written row; CheckReplacedRow compares the OLD values with the
 * record through SameAsRead and makes a new record from the NEW values. Field k means position k
 * in info.Fields throughout, so that order must not change between a read and the save.
 */
#include "opf/firebird/storedrow.h"

#include <algorithm>

#include "fb/error.h"
#include "fb/statement.h"
#include "opf/errors.h"
#include "opf/firebird/fbbom.h"
#include "opf/info.h"
#include "opf/rowgone.h"

namespace vix::opf {

namespace {

// Each field takes one bit of the 64-bit Columns mask, so a field past index 63 is never compared.
constexpr int kMaxFields = 64;

bool isBlob(fb::SqlType type) { return type == fb::SqlType::Blob || type == fb::SqlType::TextBlob; }

// The record of the row an UPDATE wrote, answered in the columns first..first + count - 1:
// blob columns are left out, as a blob written through a view may be stored under another
// identity than the one the write answers.
TReadRow writtenRowOf(const fb::Statement& row, int first, int count) {
  TReadRow read;
  const int n = std::min(count, kMaxFields);
  for (int k = 0; k < n; ++k)
    if (!isBlob(row.columnType(first + k))) read.Add(k, row.columnHash(first + k));
  return read;
}

}  // namespace

TReadRow ReadRowOf(const fb::Statement& row, const std::vector<int>& columns) {
  TReadRow read;
  const int n = std::min(static_cast<int>(columns.size()), kMaxFields);
  for (int k = 0; k < n; ++k) {
    if (columns[k] < 0) continue;
    read.Add(k, row.columnHash(columns[k]));
  }
  return read;
}

bool SameAsRead(const TReadRow& read, const fb::Statement& row, int first) {
  TReadRow stored;
  // Only fields the record holds are hashed, in the same ascending order as when it was made; with
  // first = 1, field 2 is column 3.
  for (int k = 0; k < kMaxFields; ++k)
    if (read.Columns & (std::uint64_t{1} << k)) {
      if (first + k >= row.columnCount()) return false;
      stored.Add(k, row.columnHash(first + k));
    }
  return stored.Hash == read.Hash;
}

QString CheckedUpdateSQL(const TOPFBOInfoRec& info) {
  QString old = QStringLiteral(" RETURNING OLD.UID"), written;
  for (const TOPFBOFieldInfoRec& f : info.Fields) {
    old += QStringLiteral(",OLD.") + f.Column;
    written += QStringLiteral(",NEW.") + f.Column;
  }
  return TOPFBaseFireBirdBOM::InsertUpdateSQL(info, false) + old + written;
}

TReadRow CheckReplacedRow(const fb::Statement& update, const TOPFBOInfoRec& info, TBasePersistentBO& bo) {
  const int n = static_cast<int>(info.Fields.size());
  // With n = 3 the answer needs seven columns: OLD.UID at 0, the OLD values at 1 to 3 and the NEW
  // values at 4 to 6.
  if (update.columnCount() < 1 + 2 * n) throw EOPFRowChangedError(RowChangedText(bo));
  if (update.rowsAffected() == 0 || update.isNull(0))
    throw EOPFRowChangedError(RowGoneText(NameForMessage(bo)), bo.SharedThis());
  // An object without a known record skips the comparison, but a missing row has already been
  // refused above.
  if (const TReadRow& read = bo.ReadRow(); read.Known() && !SameAsRead(read, update, 1))
    throw EOPFRowChangedError(RowChangedText(bo));
  return writtenRowOf(update, 1 + n, n);
}

bool IsConcurrentWrite(const fb::Error& error) {
  constexpr std::intptr_t kDeadlock = 335544336;        // isc_deadlock
  constexpr std::intptr_t kLockConflict = 335544345;    // isc_lock_conflict
  constexpr std::intptr_t kUpdateConflict = 335544451;  // isc_update_conflict
  return error.hasGdsCode(kUpdateConflict) || error.hasGdsCode(kLockConflict) || error.hasGdsCode(kDeadlock);
}

QString RowChangedText(TBasePersistentBO& bo) {
  return QStringLiteral("Salvestamine katkestati: teine kasutaja on vahepeal muutnud või kustutanud objekti ") +
         NameForMessage(bo) +
         QStringLiteral(
             ". Midagi ei salvestatud. Värskenda andmeid, et näha andmebaasis olevat, ja tee oma muudatused uuesti.");
}

}  // namespace vix::opf
