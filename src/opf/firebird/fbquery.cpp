/*
 * Runs one database operation in one transaction: Read or Write makes a TFBQuery, passes it to the
 * body and then commits or rolls back. The body takes statements from Prepare, PrepareKept or
 * PrepareRow, which reuse them within the operation. Meanwhile given_ and reads_ note what
 * GiveIdentity and SetReadRow changed in the objects, so that Rollback can return memory to what
 * the database still holds, while Commit drops the notes.
 */
#include "opf/firebird/fbquery.h"

#include "fb/connection.h"
#include "fb/error.h"
#include "opf/errors.h"
#include "opf/firebird/fbbom.h"
#include "opf/rowgone.h"

namespace vix::opf {

// Rollback does not undo these changes to the cache and the object states, so apply them only once
// the write has committed. Written objects in a state other than boChanged are left as they are.
void TFBSaved::Apply(TBaseBOCache& cache) const {
  for (const IPersistentBO& bo : Created) cache.Add(bo);
  for (const IPersistentBO& bo : Written)
    if (bo->GetState() == boChanged) bo->SetLoaded();
  if (Deleted)
    for (const IBaseBO& bo : Deleted->Items()) cache.Remove(std::static_pointer_cast<TBasePersistentBO>(bo));
}

void TFBQuery::Read(fb::Attachment& db, fb::TrMode mode, const TFBFailureContext& context, const TBody& body) {
  TFBQuery q(db, mode);
  try {
    body(q);
  } catch (vix::Exception& e) {
    // The context is taken while the statement is still open. The commit then ends the transaction
    // even after a failure, so a body given to Read must not write.
    q.AddContext(e, context);
    q.Commit();
    throw;
  }
  q.Commit();
}

void TFBQuery::Write(fb::Attachment& db, const TFBFailureContext& context, const TBody& body) {
  TFBQuery q(db);
  try {
    body(q);
    // Committing inside the try lets a failed commit take the same path as a failed statement:
    // rollback, objects restored, context added.
    q.Commit();
  } catch (EOPFRowChangedError&) {
    q.Rollback();
    throw;
  } catch (vix::Exception& e) {
    q.Rollback();
    // Rollback closes the statements but keeps them and current_, so the context can still be
    // built here. A changed row, caught above, keeps its message without statement context.
    q.AddContext(e, context);
    throw;
  }
}

TFBQuery::~TFBQuery() {
  // current_ and the row entries point into the two statement maps, so they go first, and the
  // statements go before their transaction ends.
  current_ = nullptr;
  rows_.clear();
  statements_.clear();
  kept_.clear();  // back to the attachment, for the next operation
  // Still active when neither Commit nor Rollback ended it, for example after an exception that is
  // not a vix::Exception. The statement maps are empty by now, but Rollback still restores the
  // objects.
  if (tr_.isActive()) {
    try {
      Rollback();
    } catch (...) {
    }
  }
}

fb::Statement& TFBQuery::Prepare(const QString& sql) {
  auto it = statements_.find(sql);
  if (it == statements_.end()) {
    // Set before the constructor can throw, so Context names the text that failed to prepare and
    // not the statement used before it.
    failedText_ = sql;
    current_ = nullptr;
    auto st = std::make_unique<fb::Statement>(tr_, sql);
    failedText_.clear();
    it = statements_.emplace(sql, std::move(st)).first;
    current_ = it->second.get();
    return *current_;
  }
  return Reuse(*it->second);
}

fb::Statement& TFBQuery::PrepareKept(const QString& sql) {
  auto it = kept_.find(sql);
  if (it == kept_.end()) {
    failedText_ = sql;
    current_ = nullptr;
    fb::KeptStatement st = tr_.attachment().kept().take(tr_, sql);
    failedText_.clear();
    it = kept_.emplace(sql, std::move(st)).first;
    current_ = &*it->second;
    return *current_;
  }
  return Reuse(*it->second);
}

// Closing drops the open cursor, so asking for the same text again ends the earlier result: a body
// cannot walk two results of one text at once.
fb::Statement& TFBQuery::Reuse(fb::Statement& st) {
  st.close();
  st.clearParams();
  current_ = &st;
  return st;
}

TFBQuery::TRow TFBQuery::PrepareRow(const TOPFBOInfoRec& info, bool isInsert) {
  // The key is the record's address, so the record must stay in place for the whole operation. An
  // insert and an update of one class are separate entries.
  const std::pair<const TOPFBOInfoRec*, bool> key(&info, isInsert);
  auto it = rows_.find(key);
  if (it != rows_.end()) return {Reuse(*it->second.st), it->second.fields, info, it->second.checked};
  // An insert replaces no row, so only updates are checked. The flag is stored with the statement
  // because the checked text differs and ExecuteRow must treat it accordingly.
  const bool checked = !isInsert && ChecksRows(info);
  const QString sql = checked ? CheckedUpdateSQL(info) : TOPFBaseFireBirdBOM::InsertUpdateSQL(info, isInsert);
  fb::Statement& st = info.KeepStatements ? PrepareKept(sql) : Prepare(sql);
  it = rows_.emplace(key, Row{&st, ParamFields(st, info), checked}).first;
  return {st, it->second.fields, info, checked};
}

bool TFBQuery::ChecksRows(const TOPFBOInfoRec& info) {
  const auto* manager = dynamic_cast<const TOPFBaseFireBirdBOM*>(info.Manager.get());
  return manager && manager->ChecksStoredRows();
}

void TFBQuery::ExecuteRow(const TRow& row, TBasePersistentBO& bo) {
  if (row.Checked)
    ExecuteChecked(row.St, row.Info, bo);
  else
    row.St.execute();
}

void TFBQuery::ExecuteChecked(fb::Statement& update, const TOPFBOInfoRec& info, TBasePersistentBO& bo) {
  try {
    update.execute();
  } catch (const fb::Error& e) {
    if (IsConcurrentWrite(e)) throw EOPFRowChangedError(RowChangedText(bo));
    throw;
  }
  // The update has already run when the rows are compared, so if CheckReplacedRow raises, only the
  // rollback in Write takes the change back.
  SetReadRow(bo, CheckReplacedRow(update, info, bo));
}

void TFBQuery::CheckStoredRow(const TOPFBOInfoRec& info, TBasePersistentBO& bo, bool lock, const QString& from) {
  if (bo.GetID() == 0 || !ChecksRows(info)) return;
  const QString sql = QStringLiteral("SELECT UID,") + info.SelectList + QStringLiteral(" FROM ") +
                      (from.isEmpty() ? info.Table : from) + QStringLiteral(" WHERE UID=:OID") +
                      (lock ? QStringLiteral(" WITH LOCK") : QString());
  // Only the class's own table uses a kept statement; a text with another `from` lives for this
  // operation. UID is column 0, hence the comparison starts at 1.
  fb::Statement& st = info.KeepStatements && from.isEmpty() ? PrepareKept(sql) : Prepare(sql);
  st.setInt(u"OID", bo.GetID());
  CheckReadRow(st, bo, 1, bo);
}

void TFBQuery::CheckReadRow(fb::Statement& st, TBasePersistentBO& recorded, int first, TBasePersistentBO& named) {
  bool found = false;
  try {
    st.execute();
    found = st.fetch();
  } catch (const fb::Error& e) {
    if (IsConcurrentWrite(e)) throw EOPFRowChangedError(RowChangedText(named));
    throw;
  }
  // An object whose read is not known may have an identity without a row (written under
  // it for the first time): it is not refused for that.
  const TReadRow& read = recorded.ReadRow();
  if (read.Known() && !found) throw EOPFRowChangedError(RowGoneText(NameForMessage(named)), named.SharedThis());
  if (read.Known() && !SameAsRead(read, st, first)) throw EOPFRowChangedError(RowChangedText(named));
  st.close();
  // The previous read stays in reads_, so a rollback gives it back to the object.
  SetReadRow(recorded, {});
}

void TFBQuery::SetReadRow(TBasePersistentBO& bo, const TReadRow& read) {
  reads_.push_back({bo.SharedThis(), bo.ReadRow()});
  bo.SetReadRow(read);
}

QString TFBQuery::Context() const {
  if (current_) return ErrorContext(*current_);
  return failedText_.isEmpty() ? QString() : ErrorContextOfText(failedText_);
}

void TFBQuery::AddContext(vix::Exception& e, const TFBFailureContext& context) const {
  e.setMessage(e.message() + context.Separator + (context.Text ? context.Text(*this) : Context()));
}

void TFBQuery::GiveIdentity(TBasePersistentBO& bo, TBOID id) {
  // Noted before either setter runs, with a shared pointer that keeps the object alive until the
  // operation ends.
  given_.push_back({bo.SharedThis(), bo.GetID(), bo.GetState()});
  if (bo.GetState() == boSaving)
    bo.SetID(id);
  else
    bo.InitWithID(id);
}

void TFBQuery::Commit() {
  for (auto& [sql, st] : statements_) st->close();
  for (auto& [sql, st] : kept_) st->close();
  tr_.commit();
  // The notes go only after the commit succeeded; if it throws, the Rollback in Write still needs
  // them.
  given_.clear();
  reads_.clear();
}

void TFBQuery::Rollback() {
  for (auto& [sql, st] : statements_) {
    try {
      st->close();
    } catch (...) {
    }
  }
  for (auto& [sql, st] : kept_) {
    try {
      st->close();
    } catch (...) {
    }
  }
  std::vector<Given> given = std::move(given_);
  given_.clear();
  // Newest first, so an object noted twice ends at its oldest values: identity 0 changed to 15 and
  // then 20 goes back to 15, then 0.
  for (auto it = given.rbegin(); it != given.rend(); ++it) it->bo->RestoreIdentity(it->id, it->state);
  std::vector<KeptRead> reads = std::move(reads_);
  reads_.clear();
  for (auto it = reads.rbegin(); it != reads.rend(); ++it) it->bo->SetReadRow(it->read);
  // Comes last, so the objects are restored even if the server's rollback throws.
  if (tr_.isActive()) tr_.rollback();
}

}  // namespace vix::opf
