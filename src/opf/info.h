#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "opf/boclass.h"
#include "opf/cache.h"

// Registry records of business-object classes: which table holds a class, which column
// holds which property, how the class loads, and its identity cache.
namespace vix::opf {

class IOPFBOManager;
struct TOPFBOInfoRec;
using TOPFBOInfo = TOPFBOInfoRec*;

// A load, save or delete method of a business-object manager.
using TOPFBOMethod = std::function<void(const IPersistentBO& bo, TOPFBOInfoRec& info)>;

// One mapped column.
struct TOPFBOFieldInfoRec {
  QString Column;                       // column name
  QString Property;                     // published property name
  const TPropInfo* PropInfo = nullptr;  // that property of BOClass; nullptr when the class has none
};
using TOPFBOFieldInfo = const TOPFBOFieldInfoRec*;

// The record of one registered class, made by its manager (NewBOInfo) and owned by the
// data manager from registration on. Only Metadata (and, when the application reads the
// class through views of its own, Table and KeepStatements) change after registration.
struct TOPFBOInfoRec {
  TGUID ClassGUID;                    // written by RegisterBOClass
  const TBOClass* BOClass = nullptr;  // makes the objects (TBOClass::Create)
  QString Caption;
  std::shared_ptr<IOPFBOManager> Manager;
  QString Table;                // table or view of the rows
  QString SelectList;           // mapped columns joined by "," in the order of Fields
  TOPFBOFieldInfoRec KeyField;  // UID = ID
  std::vector<TOPFBOFieldInfoRec> Fields;
  std::unique_ptr<TBaseBOCache> Cache;  // TBOCacheDictonary unless the manager replaces it
  TOPFBOMethod LoadMethod;              // fixed at creation
  bool LoadIsGeneric = false;
  // Whether the class's reads and row writes may stay prepared from one operation to the
  // next (the database binding's kept statements): false while Table is a view the program
  // may rebuild as the program runs, which a kept statement would hold in use.
  bool KeepStatements = true;
  IOPFBOMetadataPtr Metadata;  // set on the first GetMetadata of the class
};

// The first field whose Property equals `propName` (exact), else KeyField when its
// Property does, else nullptr.
TOPFBOFieldInfo FindFieldInfo(const TOPFBOInfoRec& info, const QString& propName);

// A new record for `boClass` from a column map "Col=Prop,Col2=Prop2" (entries separated
// by "," or blanks; sorted by column without regard to case, A-Z; a repeated column takes
// the property of its first entry; the key UID=ID is implied). Manager, caption, table, a
// TBOCacheDictonary and the manager's load method (GetMethod kind 0) are filled in.
std::unique_ptr<TOPFBOInfoRec> NewBOInfo(const std::shared_ptr<IOPFBOManager>& manager, const TBOClass& boClass,
                                         const QString& caption, const QString& columnMap, const QString& table);

}  // namespace vix::opf
