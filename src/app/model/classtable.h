#pragma once
#include <QStringView>
#include <span>
#include <vector>

// The persistent classes of the program as plain data: for each class id its names,
// the business-object manager that registers it, its table or view, caption, cache kind
// and the map from table columns to published properties. The data manager's
// registration reads these rows; nothing here touches a database.
namespace qor {

enum class BOManager : unsigned char { Registers, Schedule, System };

// Identity: one object per identity while cached. None: every request makes a new object.
enum class BOCacheKind : unsigned char { Identity, None };

struct BOClassRecord {
  int id;                       // 0..58
  QStringView interfaceName;    // "IBOIsik"; empty for ids 36 and 52 (no interface of their own)
  QStringView parentInterface;  // the interface it derives ("IBaseBO"); empty when none
  QStringView className;        // "TBOIsik"
  QStringView unitName;         // where the class lives ("BOIsik")
  QStringView baseClass;        // "TBasePersistentBO"
  BOManager manager;
  QStringView table;    // table or view, as spelt in statements
  QStringView caption;  // the class caption shown to users
  BOCacheKind cache;
  // Comma-separated "Column=Property" pairs; empty for class 37 (no map) and the
  // placeholder "c=p" for classes 22 and 52, which generic SQL never reads or writes.
  QStringView columnMap;
};

// All 59 classes, ordered by id (row i has id i).
std::span<const BOClassRecord> ClassTable();

// The class with this id, or nullptr outside 0..58.
const BOClassRecord* findBOClass(int id);

// The ids a manager registers, in its order of registration.
std::span<const int> registrationOrder(BOManager manager);

// False for the classes whose map generic SQL cannot use (37, 22, 52).
bool hasColumnMap(const BOClassRecord& record);

struct ColumnMapEntry {
  QStringView column;
  QStringView property;
};

// The pairs of a column map in their order, split at "," and "="; an entry without
// "=" has an empty property. Views into `map`, which must outlive the result.
std::vector<ColumnMapEntry> splitColumnMap(QStringView map);

// The columns, link tables and procedures that the managers use besides the maps.
enum class OutsideKind : unsigned char { Column, Table, Procedure };

struct OutsideMapRecord {
  OutsideKind kind;
  QStringView name;     // table (Column, Table) or procedure names joined by ", " (Procedure)
  QStringView columns;  // comma-separated column names; empty for procedures
  QStringView holds;    // what it holds
};

std::span<const OutsideMapRecord> OutsideMapTable();

}  // namespace qor
