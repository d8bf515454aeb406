#pragma once
#include <optional>

#include "fb/metadata.h"
#include "opf/dm.h"

namespace vix::fb {
class Attachment;
}

namespace vix::opf {

class TOPFFireBirdDatabaseConnectionUIB;
class IUserQuestions;

// The data manager over a Firebird connection: table metadata from the database's
// schema (read once), child-list loads, the connection count and SQL scripts. The
// application derives it to add its managers, factories and bulk loads.
class TOPFDMFireBirdUIB : public TOPFBaseDataManager {
 public:
  explicit TOPFDMFireBirdUIB(const std::shared_ptr<TOPFFireBirdDatabaseConnectionUIB>& connection);

  // The connection's attachment; raises EOPFError when the connection is gone.
  fb::Attachment& GetDatabase();

  // The class's metadata, made on its first request from the schema (read from the
  // database once per data manager; later structure changes are not seen).
  IOPFBOMetadataPtr GetMetadata(const TGUID& classGUID) override;
  // The number of attachments of the database.
  int GetConnectionCount() override;
  // Runs a script in one transaction (COMMIT statements commit along the way) with its
  // comment commands; see RunScriptWithCommands.
  void RunSQLScript(QIODevice& stream, IProgressIndicator* log) override;
  // "SELECT UID FROM <table> WHERE <link column>=<owner ID> [ORDER BY <column> ASC|DESC]";
  // each identity through the identity map into the list (AddLoaded). Errors get "\r\n"
  // and the statement context appended.
  void LoadChildList(IChildsBOListInternal& list) override;
  // Runs a filter: its statement (compiled when it holds none) with the parameters bound
  // from the filter's terms. Classes loaded generically and filters that want full rows
  // fill the objects from the rows, but only objects that are not loaded yet (boID):
  // loaded, changed or saving objects keep their values. Others get identities only. The
  // objects of the filter's joined loads are filled from the same rows in the same way.
  // Errors get "\r\n" and the statement context appended.
  void LoadFilter(IFilterInternal& filter) override;

  // Who answers the scripts' confirmations and messages; none refuses confirmations.
  void SetQuestions(IUserQuestions* questions) { questions_ = questions; }

  // Whether saves refuse a row another connection changed or deleted since this one read
  // it (IOPFBOManagerService). On when the connection goes through a server (several
  // users), off for the embedded engine (one user: a save writes as it always has).
  bool ChecksStoredRows() const override { return checksStoredRows_; }
  // For tests and benchmarks, which measure and try both ways on one database.
  void SetChecksStoredRows(bool on) { checksStoredRows_ = on; }

 protected:
  const fb::Schema& Schema();

 private:
  std::optional<fb::Schema> schema_;
  IUserQuestions* questions_ = nullptr;
  bool checksStoredRows_ = false;
};

}  // namespace vix::opf
