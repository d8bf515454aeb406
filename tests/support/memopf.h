#pragma once
#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "opf/childlist.h"
#include "opf/dm.h"
#include "opf/manager.h"

// An in-memory stand-in for the database binding, for tests of business objects and of
// everything built on the data manager: tables of rows in memory, a business-object
// manager with generic load, save and delete over the class records and property
// tables, table metadata, filter loads (the filter is compiled to SQL as the database
// binding would, then its tree is evaluated over the rows), child-list loads, statement
// counters and injected failures.
//
//   TMemDatabase db;
//   auto bom = std::make_shared<TMemBOManager>(db);
//   bom->Declare(TBOIsik::StaticClass(), "Isik", "Name=Name,Kood=Kood", "TAB_Isik");
//   db.Table("TAB_Isik").columns["Name"] = {40, true, true};
//   auto dm = MakeDataManager<TMemDataManager>(db, std::vector<std::shared_ptr<IOPFBOManager>>{bom});
namespace vix::opf::test {

// A row: column name -> value; a reference is stored as the referenced object's ID,
// an empty text, an empty TIntDate and a null reference as Null (as the database keeps them).
using TMemRow = QHash<QString, TVariant>;

struct TMemColumn {
  int maxLength = 1000;
  bool unique = false;    // enforced on save: a second row with the value raises
  bool required = false;  // enforced on save: Null raises
};

struct TMemTable {
  std::map<TBOID, TMemRow> rows;       // by UID
  TBOID lastID = 0;                    // the generator
  QHash<QString, TMemColumn> columns;  // metadata by column name (upper case not required)
};

class TMemDatabase {
 public:
  TMemTable& Table(const QString& name) { return tables_[name]; }
  // Stores a row under a new UID and answers it.
  TBOID Insert(const QString& table, const TMemRow& row);

  // The next load, save or delete on `table` raises vix::Exception(message) once. A save
  // failing `afterID` first gives a new object its identity (as a failed commit after the
  // INSERT would).
  void FailNextLoad(const QString& table, const QString& message) { failLoad_[table] = message; }
  void FailNextSave(const QString& table, const QString& message, bool afterID = false) {
    failSave_[table] = message;
    failAfterID_ = afterID;
  }
  void FailNextDelete(const QString& table, const QString& message) { failDelete_[table] = message; }
  std::optional<QString> TakeFailure(QHash<QString, QString>& from, const QString& table);

  // Statement counters.
  int loads = 0;     // single-object loads
  int saves = 0;     // single-object writes
  int deletes = 0;   // single-object deletes
  int queries = 0;   // filter and child-list loads
  int compiles = 0;  // filter loads that compiled the filter
  QString lastSQL;   // the statement of the last filter load

  QHash<QString, QString> failLoad_, failSave_, failDelete_;
  bool failAfterID_ = false;

 private:
  QHash<QString, TMemTable> tables_;
};

// A business-object manager over a TMemDatabase. Named methods published in Methods()
// ("Save" + class name, ...) replace the generic ones, as in the real managers.
class TMemBOManager : public IOPFBOManager, public std::enable_shared_from_this<TMemBOManager> {
 public:
  explicit TMemBOManager(TMemDatabase& db) : db_(db) {}

  // Declares a class for registration; `cached` False gives it a TBOCacheNOP.
  void Declare(const TBOClass& boClass, const QString& caption, const QString& columnMap, const QString& table,
               bool cached = true);
  TPublishedMethods& Methods() { return methods_; }

  void GetMethod(const TBOClass& boClass, TBOMethodKind kind, TOPFBOMethod& method, bool& isGeneric) override;
  void RegisterClasses(IOPFBOManagerService& service) override;

  void GenericLoad(const IPersistentBO& bo, TOPFBOInfoRec& info);
  void GenericSave(const IPersistentBO& bo, TOPFBOInfoRec& info);
  void GenericDelete(const IPersistentBO& bo, TOPFBOInfoRec& info);

  // Sets the mapped properties from a row through their loading setters (Null leaves a
  // property untouched; a reference becomes the cached object of its identity).
  void FillProperties(const TMemRow& row, TBasePersistentBO& bo, const TOPFBOInfoRec& info);
  // The row of an object's mapped properties.
  TMemRow RowOf(TBasePersistentBO& bo, const TOPFBOInfoRec& info);

 private:
  struct Declaration {
    const TBOClass* boClass;
    QString caption, columnMap, table;
    bool cached;
  };
  TMemDatabase& db_;
  IOPFBOManagerService* service_ = nullptr;
  TPublishedMethods methods_;
  std::vector<Declaration> declarations_;
};

// Metadata from the TMemTable's column settings.
class TMemMetadata : public IOPFBOMetadata {
 public:
  TMemMetadata(TMemDatabase& db, const TOPFBOInfoRec& info) : db_(db), info_(info) {}
  int GetMaxLength(const QString& propName) override { return column(propName).maxLength; }
  bool IsUnique(const QString& propName) override { return column(propName).unique; }
  bool IsRequired(const QString& propName) override { return column(propName).required; }
  // UID, the mapped columns and the columns declared in the table's settings (any case).
  bool HasColumn(const QString& column) override;

 private:
  TMemColumn column(const QString& propName);
  TMemDatabase& db_;
  const TOPFBOInfoRec& info_;
};

class TMemDataManager : public TOPFBaseDataManager {
 public:
  TMemDataManager(TMemDatabase& db, std::vector<std::shared_ptr<IOPFBOManager>> managers)
      : TOPFBaseDataManager(nullptr), db_(db), managers_(std::move(managers)) {}

  IOPFBOMetadataPtr GetMetadata(const TGUID& classGUID) override;
  // The registered filter class (FilterFactories()), else a TBaseFilterCore of the class.
  IFilterPtr CreateFilterFor(const TGUID& classGUID) override;
  // The class's own list class (TBOClass::NewList).
  IAnyBOList CreateListFor(const TGUID& classGUID) override;
  void LoadFilter(IFilterInternal& filter) override;
  void LoadChildList(IChildsBOListInternal& list) override;
  // Loads every listed object that is only identified.
  void LoadBOData(const IAnyBOList& list) override;
  IBaseBO GetCurrentUser() override { return nullptr; }
  IBaseBO GetSystemSetup() override { return nullptr; }
  void RunSQLScript(QIODevice&, IProgressIndicator*) override;
  int GetConnectionCount() override { return 1; }

  TMemDatabase& Database() { return db_; }
  // The row value of a property (through the column map; "ID" is the UID; another name
  // is taken as a column).
  TVariant ValueOf(const TOPFBOInfoRec& info, TBOID id, const TMemRow& row, const QString& prop) const;

 protected:
  void InitManagers() override;

 private:
  TMemDatabase& db_;
  std::vector<std::shared_ptr<IOPFBOManager>> managers_;
};

}  // namespace vix::opf::test
