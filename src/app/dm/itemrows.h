#pragma once
#include <QString>
#include <memory>
#include <vector>

#include "lib/types.h"
#include "opf/bolist.h"

namespace vix::fb {
class Statement;
}
namespace vix::opf {
class TBaseBO;
class TFBQuery;
}  // namespace vix::opf

// What the managers' statements share: identity lists, and the rows that belong to a
// schedule or plan item besides its own (the bit set of its Flags column, its analytics
// codes and its extra data).
namespace qor {

class TBOGraafikuItem;

// Identities per IN list.
inline constexpr int kChunk = 1000;

// The bit set of a Flags column: the character's code (NULL and empty: 0).
int FlagsOf(const vix::fb::Statement& st, int column);
// Identities from..to-1 as decimal numbers joined by ",".
QString JoinIDs(const std::vector<vix::TBOID>& ids, size_t from, size_t to);
// Deletes the rows of the list's stored items (identity not 0) from `table`, kChunk
// identities per statement, in the caller's transaction; nothing for no list.
void DeleteStored(vix::opf::TFBQuery& query, const QString& table, const vix::opf::IBOList<TBOGraafikuItem>& items);
std::shared_ptr<TBOGraafikuItem> AsItem(const std::shared_ptr<vix::opf::TBaseBO>& bo);

// Writes the item's analytics codes into `codesTable` (GrItem, AnalKood), removing codes
// a stored row no longer has (a row `inserted` just now has none), and its extra data
// (when attached) into `extraTable`, for the item row `uid`, in the caller's transaction.
// Table names are the program's own.
void WriteItemRows(vix::opf::TFBQuery& query, TBOGraafikuItem& item, vix::TBOID uid, bool inserted,
                   const QString& codesTable, const QString& extraTable);

}  // namespace qor
