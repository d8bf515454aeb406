#pragma once
#include <QString>
#include <memory>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/bolist.h"

namespace vix::fb {
class Statement;
}
namespace vix::opf {
class TBaseBO;
class TBasePersistentBO;
class TFBQuery;
class IOPFBOManagerService;
struct TOPFBOInfoRec;
}  // namespace vix::opf

// What the managers' statements share: identity lists, and the rows that belong to a
// schedule or plan item besides its own (the bit set of its Flags column, its analytics
// codes and its extra data).
namespace qor {

class TBOGraafikuItem;
class TTooHItemAnalyytika;

// Identities per IN list.
inline constexpr int kChunk = 1000;
// A bulk load of more identities than kRangedBulkSize reads each run of at least
// kBulkRangeLength nearby identities (NearbyRunEnd) as one range.
inline constexpr int kRangedBulkSize = 64;
inline constexpr int kBulkRangeLength = 32;

// The end (one past) of a run of identities starting at `from` in `sorted` (ascending by
// `id(element)`), for a statement that reads the range LO..HI of a run: at most kChunk
// elements, and a range no wider than about twice the elements it holds, so that the rows
// of identities not asked for that the range also reads stay few.
template <class T, class Id>
size_t NearbyRunEnd(const std::vector<T>& sorted, size_t from, Id id) {
  size_t to = from + 1;
  while (to < sorted.size() && to - from < static_cast<size_t>(kChunk) &&
         id(sorted[to]) - id(sorted[from]) < static_cast<vix::TBOID>(2 * (to - from) + 16))
    ++to;
  return to;
}

// The bit set of a Flags column: the character's code (NULL and empty: 0).
int FlagsOf(const vix::fb::Statement& st, int column);
// Identities from..to-1 as decimal numbers joined by ",".
QString JoinIDs(const std::vector<vix::TBOID>& ids, size_t from, size_t to);
// Deletes the rows of the list's stored items (identity not 0) from `table`, kChunk
// identities per statement, in the caller's transaction; nothing for no list.
void DeleteStored(vix::opf::TFBQuery& query, const QString& table, const vix::opf::IBOList<TBOGraafikuItem>& items);
std::shared_ptr<TBOGraafikuItem> AsItem(const std::shared_ptr<vix::opf::TBaseBO>& bo);

// Writes the object's row by its class record (INSERT for a new object, else UPDATE) in
// the caller's transaction and answers its UID: the returned one for a new object, which
// is not given it here.
vix::TBOID WriteObjectRow(vix::opf::TFBQuery& query, const vix::opf::TOPFBOInfoRec& info,
                          vix::opf::TBasePersistentBO& bo);
// The analytics code of identity `id` from the data manager; nullptr when there is none.
IBOAnalyytikaKood CodeOf(vix::opf::IOPFBOManagerService& service, vix::TBOID id);
// Appends to `codes` (as loaded, not marking the owner changed) the codes of owner `uid`
// in `table` (ownerColumn, AnalKood), read in the caller's transaction.
void ReadCodeRows(vix::opf::TFBQuery& query, vix::opf::IOPFBOManagerService& service, const QString& table,
                  const QString& ownerColumn, vix::TBOID uid, TTooHItemAnalyytika& codes);
// Writes `codes` as the link rows (ownerColumn, AnalKood) of owner `uid` in `table`:
// each code upserted, bound; for an owner not `inserted` just now the stored codes it no
// longer has are deleted, one bound statement each. No list counts as empty. In the
// caller's transaction; table and column names are the program's own.
void WriteCodeRows(vix::opf::TFBQuery& query, const QString& table, const QString& ownerColumn, vix::TBOID uid,
                   const TTooHItemAnalyytika* codes, bool inserted);

// Writes the item's analytics codes into `codesTable` (GrItem, AnalKood), removing codes
// a stored row no longer has (a row `inserted` just now has none), and its extra data
// (when attached) into `extraTable`, for the item row `uid`, in the caller's transaction.
// Table names are the program's own.
void WriteItemRows(vix::opf::TFBQuery& query, TBOGraafikuItem& item, vix::TBOID uid, bool inserted,
                   const QString& codesTable, const QString& extraTable);

}  // namespace qor
