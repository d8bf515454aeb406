#pragma once
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "fb/keptstatements.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "opf/bolist.h"
#include "opf/firebird/fbbind.h"
#include "opf/firebird/storedrow.h"
#include "opf/manager.h"
#include "opf/persistentbo.h"

namespace vix::opf {

class TFBQuery;

// Separates an error's own message from the statement context a failed operation adds.
inline const QString kContextSeparator = QStringLiteral("\r\n\r\n");

// What a failed operation appends to its error's message: Separator, then Text(query).
// Without Text the query's Context() follows: the failing statement with its parameter
// values (ErrorContext), or the text that failed to prepare.
struct TFBFailureContext {
  QString Separator = kContextSeparator;
  std::function<QString(const TFBQuery&)> Text = nullptr;
  // Appends nothing: the error passes as it was raised.
  static TFBFailureContext None() {
    return {QString(), [](const TFBQuery&) { return QString(); }};
  }
};

// What a save changed besides its rows. The save fills it inside its transaction; Apply,
// called once the transaction committed, brings the identity cache and the objects' states
// in line with what is stored. A failed save applies nothing.
struct TFBSaved {
  std::vector<IPersistentBO> Created;  // given their identity by the save: enter the cache
  std::vector<IPersistentBO> Written;  // written while changed: read as loaded again
  IAnyBOList Deleted;                  // whose rows the save deleted: leave the cache

  // Adds Created to `cache`, marks each Written object that is still boChanged loaded,
  // removes Deleted from `cache`.
  void Apply(TBaseBOCache& cache) const;
};

// One database operation of a manager: its own transaction and the statements prepared
// in it (each text prepared once and reused). Rolled back when destroyed uncommitted.
//
// Objects that received an identity inside the transaction are remembered; Rollback
// gives them back the identity and state they had, so that a retry after a failure
// inserts them again instead of updating rows that were never committed.
//
// Read and Write are the guard every manager operation runs in: they make the query, run
// the operation's body in it and end the transaction, so the commit, the rollback, the
// error context and the identities given back are written once, here.
class TFBQuery : public TOPFTrnContext {
 public:
  using TBody = std::function<void(TFBQuery&)>;
  // A read: runs body(query) in a transaction of its own (`mode`; by default read-only,
  // which costs the engine a fraction of a read-write one) on `db` and commits.
  // When the body raises a vix::Exception, the context is appended to its message, the
  // transaction is committed all the same (a read wrote nothing) and the same exception
  // object passes on, so its class stays (EOPFErrorUnknownBOID, a named database
  // exception). Objects the body filled stay as it left them. Other exceptions pass
  // unchanged and roll the transaction back. A failing commit raises the access layer's
  // error.
  static void Read(fb::Attachment& db, fb::TrMode mode, const TFBFailureContext& context, const TBody& body);
  static void Read(fb::Attachment& db, const TBody& body) { Read(db, fb::TrMode::ReadOnly, {}, body); }
  // A write: runs body(query) in a read-write transaction of its own on `db` and commits.
  // When the body or the commit raises a vix::Exception, the transaction is rolled back,
  // every object given an identity in it (GiveIdentity) gets back the identity and state
  // it had, so a retry inserts it again, then the context is appended (not to a refused
  // changed row, EOPFRowChangedError, whose message is the user's) and the same
  // exception object passes on, so a named database exception keeps its class. Nothing
  // the body wrote stays; what it noted in a TFBSaved is not applied. Other exceptions
  // pass unchanged; the query's destructor rolls back and gives the identities back too.
  static void Write(fb::Attachment& db, const TFBFailureContext& context, const TBody& body);
  static void Write(fb::Attachment& db, const TBody& body) { Write(db, {}, body); }

  TFBQuery(fb::Attachment& db, fb::TrMode mode = fb::TrMode::ReadWrite) : tr_(db, mode) {}
  ~TFBQuery() override;

  // The statement of that text, prepared on first use; its parameters are cleared.
  fb::Statement& Prepare(const QString& sql);
  // The same for a query that repeats from one operation to the next (a month load, a
  // plan state): the attachment keeps it prepared (fb::KeptStatements, whose rules say
  // which texts may be kept) and lends it to this query until the query ends.
  fb::Statement& PrepareKept(const QString& sql);
  // The class's INSERT (isInsert) or UPDATE statement (TOPFBaseFireBirdBOM::InsertUpdateSQL)
  // as PrepareKept gives it (Prepare where the class record's KeepStatements says no), with
  // the field of each of its parameters (ParamFields); the statement and its fields are
  // found once per transaction. Where the class's manager
  // checks stored rows (a server), the UPDATE answers the row it replaced and the row it
  // wrote (CheckedUpdateSQL) for ExecuteRow to check.
  struct TRow {
    fb::Statement& St;
    const std::vector<TOPFBOFieldInfo>& Fields;
    const TOPFBOInfoRec& Info;
    bool Checked;  // a checked UPDATE
  };
  TRow PrepareRow(const TOPFBOInfoRec& info, bool isInsert);
  // Runs the row statement (bound by the caller) for `bo`. A checked UPDATE that met no
  // row, a row another connection changed since `bo` was read (CheckReplacedRow), or a row
  // another transaction holds changed (IsConcurrentWrite) raises EOPFRowChangedError;
  // else the row written becomes `bo`'s read record (TBasePersistentBO::ReadRow), given
  // back as it was when the transaction rolls back.
  void ExecuteRow(const TRow& row, TBasePersistentBO& bo);
  // The same for a writer's own checked UPDATE of the class's row: its text ends as
  // CheckedUpdateSQL's does (RETURNING OLD.UID, OLD and NEW of every field of `info`).
  void ExecuteChecked(fb::Statement& update, const TOPFBOInfoRec& info, TBasePersistentBO& bo);
  // Whether the manager of the class checks the rows its saves replace (a server).
  static bool ChecksRows(const TOPFBOInfoRec& info);
  // For a save that does not replace the object's row with the class's own UPDATE (a
  // procedure, statements of its own): before anything is written, reads the stored row
  // of `bo` (an object with an identity, where the class's manager checks rows) from
  // `from` (the class's table when empty) and refuses it as ExecuteRow would: no row or a
  // row that differs from what `bo` was read from (an object not read from its row is not
  // refused for these), or one another transaction holds changed (EOPFRowChangedError). With `lock` (a table, not a
  // view) the row stays locked against other writers until this transaction ends. The object's read record is then
  // dropped: what the save stores is known only from the next read.
  void CheckStoredRow(const TOPFBOInfoRec& info, TBasePersistentBO& bo, bool lock = true,
                      const QString& from = QString());
  // The same for a row read by the caller's own statement `st` (bound, at most one row),
  // whose columns from `first` on are those `recorded` was read from; the refusal names
  // `named` (the object the user saves, which `recorded` may belong to).
  void CheckReadRow(fb::Statement& st, TBasePersistentBO& recorded, int first, TBasePersistentBO& named);
  // The statement last prepared or reused; null before the first.
  fb::Statement* Current() const { return current_; }
  // The statement context of the current statement (or of the text that failed to prepare).
  QString Context() const;

  // Gives a new object the identity the database returned: SetID when it is being saved
  // (boSaving), else InitWithID; remembers what it had before.
  void GiveIdentity(TBasePersistentBO& bo, TBOID id);

  void Commit();
  // Rolls back and restores the remembered objects.
  void Rollback();
  fb::Transaction& Transaction() { return tr_; }

 private:
  // Appends the failure context (its separator and text) to the exception's message.
  void AddContext(vix::Exception& e, const TFBFailureContext& context) const;
  // Makes `read` the object's record, the one it had coming back if the transaction rolls
  // back.
  void SetReadRow(TBasePersistentBO& bo, const TReadRow& read);

  struct Given {
    IPersistentBO bo;
    TBOID id;
    TBOState state;
  };
  struct KeptRead {
    IPersistentBO bo;
    TReadRow read;  // what it had before this transaction
  };
  struct Row {
    fb::Statement* st;
    std::vector<TOPFBOFieldInfo> fields;
    bool checked;
  };
  fb::Statement& Reuse(fb::Statement& st);

  fb::Transaction tr_;
  std::map<QString, std::unique_ptr<fb::Statement>> statements_;
  std::map<QString, fb::KeptStatement> kept_;
  std::map<std::pair<const TOPFBOInfoRec*, bool>, Row> rows_;  // PrepareRow's, by class record and kind
  fb::Statement* current_ = nullptr;
  QString failedText_;
  std::vector<Given> given_;
  std::vector<KeptRead> reads_;
};

}  // namespace vix::opf
