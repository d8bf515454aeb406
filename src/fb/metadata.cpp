#include "fb/metadata.h"

#include "fb/connection.h"
#include "fb/transaction.h"

namespace vix::fb {

namespace {

SqlType typeOf(int fieldType, int subType, int scale) {
  switch (fieldType) {
    case 7:
      return scale < 0 ? SqlType::Numeric : SqlType::SmallInt;
    case 8:
      return scale < 0 ? SqlType::Numeric : SqlType::Integer;
    case 16:
      return scale < 0 ? SqlType::Numeric : SqlType::BigInt;
    case 10:
      return SqlType::Float;
    case 27:
      return SqlType::Double;
    case 12:
      return SqlType::Date;
    case 13:
      return SqlType::Time;
    case 35:
      return SqlType::Timestamp;
    case 14:
      return SqlType::Char;
    case 37:
      return SqlType::VarChar;
    case 261:
      return subType == 1 ? SqlType::TextBlob : SqlType::Blob;
    case 23:
      return SqlType::Boolean;
    default:
      return SqlType::Unknown;
  }
}

}  // namespace

const ColumnInfo* TableInfo::column(QStringView n) const {
  for (const ColumnInfo& c : columns)
    if (QStringView(c.name).compare(n, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

bool TableInfo::isUnique(QStringView col) const {
  for (const QStringList& k : uniqueKeys)
    if (k.size() == 1 && QStringView(k[0]).compare(col, Qt::CaseInsensitive) == 0) return true;
  return false;
}

const TableInfo* Schema::table(QStringView name) const {
  auto it = tables.find(name.toString().toUpper());
  return it == tables.end() ? nullptr : &it->second;
}

Schema readSchema(Attachment& att) {
  Schema schema;
  Transaction tr(att, TrMode::ReadOnlySnapshot);
  {
    Statement q(
        tr, QStringLiteral("SELECT TRIM(rf.RDB$RELATION_NAME), TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, "
                           "COALESCE(f.RDB$FIELD_SUB_TYPE, 0), COALESCE(f.RDB$FIELD_SCALE, 0), f.RDB$FIELD_LENGTH, "
                           "f.RDB$CHARACTER_LENGTH, COALESCE(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0) "
                           "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                           "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
                           "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 "
                           "ORDER BY rf.RDB$RELATION_NAME, rf.RDB$FIELD_POSITION"));
    while (q.fetch()) {
      TableInfo& t = schema.tables[q.asText(0)];
      t.name = q.asText(0);
      ColumnInfo c;
      c.name = q.asText(1);
      c.scale = q.asInt(4);
      c.type = typeOf(q.asInt(2), q.asInt(3), c.scale);
      c.byteLength = q.asInt(5);
      c.charLength = q.isNull(6) ? c.byteLength : q.asInt(6);
      c.notNull = q.asInt(7) != 0;
      t.columns.push_back(std::move(c));
    }
  }
  {
    Statement q(
        tr, QStringLiteral(
                "SELECT TRIM(rc.RDB$RELATION_NAME), TRIM(rc.RDB$CONSTRAINT_NAME), TRIM(s.RDB$FIELD_NAME) "
                "FROM RDB$RELATION_CONSTRAINTS rc JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME "
                "WHERE rc.RDB$CONSTRAINT_TYPE = 'UNIQUE' "
                "ORDER BY rc.RDB$RELATION_NAME, rc.RDB$CONSTRAINT_NAME, s.RDB$FIELD_POSITION"));
    QString lastTable, lastConstraint;
    while (q.fetch()) {
      auto it = schema.tables.find(q.asText(0));
      if (it == schema.tables.end()) continue;
      const QString cons = q.asText(1);
      if (q.asText(0) != lastTable || cons != lastConstraint) it->second.uniqueKeys.emplace_back();
      it->second.uniqueKeys.back().push_back(q.asText(2));
      lastTable = q.asText(0);
      lastConstraint = cons;
    }
  }
  tr.commit();
  return schema;
}

}  // namespace vix::fb
