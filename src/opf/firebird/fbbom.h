#pragma once
#include <memory>

#include "opf/manager.h"

namespace vix::fb {
class Attachment;
class Statement;
}  // namespace vix::fb

namespace vix::opf {

class TOPFDMFireBirdUIB;
class TFBQuery;
class IProgressIndicator;

// Base of the business-object managers over Firebird. A manager declares its classes in
// RegisterClasses (CreateInfo + the service's RegisterBOClass) and publishes its own
// Load<ClassName>, Save<ClassName>, Delete<ClassName> and SaveInTrn<ClassName> methods in
// Methods(); classes without them use the generic SQL built from the class record.
//
// Every operation runs in a transaction of its own through the guard TFBQuery::Read or
// TFBQuery::Write: failures are raised with "\r\n\r\n" and the statement context
// appended, after a write was rolled back and its new objects were made new again.
class TOPFBaseFireBirdBOM : public IOPFBOManager, public std::enable_shared_from_this<TOPFBaseFireBirdBOM> {
 public:
  // The data manager outlives its managers (its class records hold them).
  explicit TOPFBaseFireBirdBOM(TOPFDMFireBirdUIB& service) : service_(service) {}

  void GetMethod(const TBOClass& boClass, TBOMethodKind kind, TOPFBOMethod& method, bool& isGeneric) override;
  // Whether this manager's saves check the rows they replace (the data manager's choice).
  bool ChecksStoredRows() const;

  // "INSERT INTO t(c1,c2) VALUES(:p1,:p2) RETURNING UID" or
  // "UPDATE t SET c1=:p1,c2=:p2 WHERE(UID = :ID)", columns in the order of info.Fields.
  // Raises EOPFError for a class without mapped columns. Row writers take the statement
  // from TFBQuery::PrepareRow, which builds the text once per transaction.
  static QString InsertUpdateSQL(const TOPFBOInfoRec& info, bool isInsert);

  // "SELECT <select list> FROM <table> WHERE UID=:OID"; no row raises
  // EOPFErrorUnknownBOID "Ei ole sellise ID-ga objekti! (<class>: <ID>)".
  void GenericLoad(const IPersistentBO& bo, TOPFBOInfoRec& info);
  // INSERT (new object: it gets the returned UID) or UPDATE (checked: TFBQuery::ExecuteRow).
  void GenericSave(const IPersistentBO& bo, TOPFBOInfoRec& info);
  // "DELETE FROM <table> WHERE UID = :OID"; failures end with the statement and "(OID = n)".
  void GenericDelete(const IPersistentBO& bo, TOPFBOInfoRec& info);

  // Writes every object of `list` (whatever its state, without validation) in the
  // caller's transaction; new ones get their identity (boID). Stops when the progress
  // reports cancelling; shows each object's caption and steps. Commits nothing.
  void SaveList(const std::vector<IPersistentBO>& list, TOPFBOInfoRec& info, IProgressIndicator* progress,
                TFBQuery& query);
  // Writes an owner (IOwnerBO) and the changes of its child list in the caller's
  // transaction: the owner's row, the removed children deleted (in chunks of 1000
  // identities), new and changed children written (SaveInTrn<ChildClass> when published,
  // as owners themselves when they are, else by generic SQL).
  void SaveWithChildren(const IPersistentBO& bo, TOPFBOInfoRec& info, TFBQuery& query);
  // SaveWithChildren in a transaction of its own: every row or none.
  void SaveOwnerInTrn(const IPersistentBO& bo, TOPFBOInfoRec& info);

 protected:
  // A new class record (NewBOInfo with this manager).
  std::unique_ptr<TOPFBOInfoRec> CreateInfo(const TBOClass& boClass, const QString& caption, const QString& columnMap,
                                            const QString& table);
  TPublishedMethods& Methods() { return methods_; }
  TOPFDMFireBirdUIB& Service() { return service_; }
  fb::Attachment& Database();
  // GenericLoad's row in the caller's transaction: "SELECT <select list><extraColumns>
  // FROM <table> WHERE UID=:OID" fetched and its fields filled into `bo`; the statement
  // stays on that row, so the extra columns follow the mapped ones; the attachment keeps
  // it prepared unless the record's KeepStatements says no. `from` names another table or view
  // with the class's columns to read instead of the class's table (empty: the class's).
  // No row raises EOPFErrorUnknownBOID "Ei ole sellise ID-ga objekti! (<class>: <ID>)".
  fb::Statement& LoadRow(TFBQuery& query, const IPersistentBO& bo, TOPFBOInfoRec& info,
                         const QString& extraColumns = QString(), const QString& from = QString());

 private:
  void WriteRow(TBasePersistentBO& bo, TOPFBOInfoRec& info, TFBQuery& query, bool readIdentity);

  TOPFDMFireBirdUIB& service_;
  TPublishedMethods methods_;
};

}  // namespace vix::opf
