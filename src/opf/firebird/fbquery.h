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
  // it had, so a retry inserts it again, then the context is appended and the same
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
  // as Prepare gives it, with the field of each of its parameters (ParamFields); the
  // statement and its fields are found once per transaction.
  struct TRow {
    fb::Statement& St;
    const std::vector<TOPFBOFieldInfo>& Fields;
  };
  TRow PrepareRow(const TOPFBOInfoRec& info, bool isInsert);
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

  struct Given {
    IPersistentBO bo;
    TBOID id;
    TBOState state;
  };
  struct Row {
    fb::Statement* st;
    std::vector<TOPFBOFieldInfo> fields;
  };
  fb::Statement& Reuse(fb::Statement& st);

  fb::Transaction tr_;
  std::map<QString, std::unique_ptr<fb::Statement>> statements_;
  std::map<QString, fb::KeptStatement> kept_;
  std::map<std::pair<const TOPFBOInfoRec*, bool>, Row> rows_;  // PrepareRow's, by class record and kind
  fb::Statement* current_ = nullptr;
  QString failedText_;
  std::vector<Given> given_;
};

}  // namespace vix::opf
