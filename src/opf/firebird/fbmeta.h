#pragma once
#include "fb/metadata.h"
#include "opf/bo.h"
#include "opf/info.h"

namespace vix::opf {

// Table metadata of one class, from the table's schema read once per data manager.
// Properties are found through the class's column map (FindFieldInfo); a name that is
// not mapped, or whose column the table lacks, answers 0 / false.
class TBOMetadataFireBirdUIB : public IOPFBOMetadata {
 public:
  // `table` may be null (the class's table is missing): every answer is then 0 / false.
  TBOMetadataFireBirdUIB(const fb::TableInfo* table, const TOPFBOInfoRec& info);
  // CHAR and VARCHAR: the declared length in characters; other columns: their byte length.
  int GetMaxLength(const QString& propName) override;
  bool IsUnique(const QString& propName) override;
  bool IsRequired(const QString& propName) override;
  // True when the table has a column of that name (case ignored).
  bool HasColumn(const QString& column) override;

 private:
  const fb::ColumnInfo* columnOf(const QString& propName) const;
  fb::TableInfo table_;
  bool hasTable_;
  const TOPFBOInfoRec& info_;
};

}  // namespace vix::opf
