/*
 * Answers questions about a class's columns from a copy of its table description. Property queries
 * go through columnOf, whose null covers an unmapped name, a missing table and a missing column
 * alike. The class record is only referred to and must outlive this object.
 */
#include "opf/firebird/fbmeta.h"

namespace vix::opf {

TBOMetadataFireBirdUIB::TBOMetadataFireBirdUIB(const fb::TableInfo* table, const TOPFBOInfoRec& info)
    : table_(table ? *table : fb::TableInfo{}), hasTable_(table != nullptr), info_(info) {}

const fb::ColumnInfo* TBOMetadataFireBirdUIB::columnOf(const QString& propName) const {
  TOPFBOFieldInfo f = FindFieldInfo(info_, propName);
  if (!f || !hasTable_) return nullptr;
  return table_.column(f->Column);
}

int TBOMetadataFireBirdUIB::GetMaxLength(const QString& propName) {
  const fb::ColumnInfo* c = columnOf(propName);
  if (!c) return 0;
  // Text limits count characters, not bytes: a VARCHAR(20) answers 20 even in a multi-byte
  // character set.
  return (c->type == fb::SqlType::Char || c->type == fb::SqlType::VarChar) ? c->charLength : c->byteLength;
}

bool TBOMetadataFireBirdUIB::IsUnique(const QString& propName) {
  const fb::ColumnInfo* c = columnOf(propName);
  return c && table_.isUnique(c->name);
}

bool TBOMetadataFireBirdUIB::IsRequired(const QString& propName) {
  const fb::ColumnInfo* c = columnOf(propName);
  return c && c->notNull;
}

bool TBOMetadataFireBirdUIB::HasColumn(const QString& column) { return hasTable_ && table_.column(column); }

}  // namespace vix::opf
