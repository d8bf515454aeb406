#pragma once
#include "fb/statement.h"
#include "fb/transaction.h"
#include "opf/firebird/fbbind.h"
#include "opf/manager.h"
#include "opf/persistentbo.h"
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace vix::opf {

// One database operation of a manager: its own transaction and the statements prepared
// in it (each text prepared once and reused). Rolled back when destroyed uncommitted.
//
// Objects that received an identity inside the transaction are remembered; Rollback
// gives them back the identity and state they had, so that a retry after a failure
// inserts them again instead of updating rows that were never committed.
class TFBQuery : public TOPFTrnContext {
 public:
  TFBQuery(fb::Attachment& db, fb::TrMode mode = fb::TrMode::ReadWrite) : tr_(db, mode) {}
  ~TFBQuery() override;

  // The statement of that text, prepared on first use; its parameters are cleared.
  fb::Statement& Prepare(const QString& sql);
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
  // Appends `separator` and Context() to the exception's message.
  void AddContext(vix::Exception& e, const QString& separator) const;

  // Gives a new object the identity the database returned: SetID when it is being saved
  // (boSaving), else InitWithID; remembers what it had before.
  void GiveIdentity(TBasePersistentBO& bo, TBOID id);

  void Commit();
  // Rolls back and restores the remembered objects.
  void Rollback();
  fb::Transaction& Transaction() { return tr_; }

 private:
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
  std::map<std::pair<const TOPFBOInfoRec*, bool>, Row> rows_;  // PrepareRow's, by class record and kind
  fb::Statement* current_ = nullptr;
  QString failedText_;
  std::vector<Given> given_;
};

}  // namespace vix::opf
