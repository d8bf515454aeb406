#pragma once
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "fb/statement.h"

namespace vix::fb {

class Attachment;

struct ColumnInfo {
  QString name;  // upper case as stored
  SqlType type = SqlType::Unknown;
  int byteLength = 0;  // declared length in bytes
  int charLength = 0;  // CHAR/VARCHAR: declared length in characters; else byteLength
  int scale = 0;
  bool notNull = false;
};

struct TableInfo {
  QString name;
  std::vector<ColumnInfo> columns;      // in column order
  std::vector<QStringList> uniqueKeys;  // columns of each UNIQUE constraint

  const ColumnInfo* column(QStringView name) const;  // ASCII case ignored; null when none
  // True when one UNIQUE constraint consists of exactly this column.
  bool isUnique(QStringView column) const;
};

// The user tables and views of a database, read from its system tables in one
// read-only transaction. Keys are upper-case names.
struct Schema {
  std::map<QString, TableInfo> tables;
  const TableInfo* table(QStringView name) const;  // case ignored; null when none
};

Schema readSchema(Attachment& att);

}  // namespace vix::fb
