#pragma once
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "model/bofwd.h"
#include "opf/bo.h"
#include "opf/bolist.h"
#include "opf/dm.h"

// What the register windows and pickers show for a class id, without a window: the column
// table, which column manager runs the list, the register list itself, the category class
// of the categorised registers, and the bulk completion of lists of objects known only by
// identity.
namespace qor {

// A column of a register table: caption, the property path of its cells, width (-1: the
// column that takes the rest of the width).
struct TRegisterColumn {
  QString Caption;
  QString PropName;
  int Width = -1;
};

// The column table of the class; nullopt when the class has none.
std::optional<std::vector<TRegisterColumn>> RegisterColumnsOfClass(int classId);
// The same; a class without a table raises vix::Exception
// "Puudub veergude definitsioon klassile $" followed by the id as two hex digits.
std::vector<TRegisterColumn> RegisterColumnsOfClassOrRaise(int classId);

// The column manager that runs the lists of a class.
enum class TRegisterManagerKind {
  None,      // the column table is used
  Named,     // TVTNamedBOColumnManager
  NamedEx,   // TVTNamedExBOColumnManager
  Isik,      // TIsikVTColMngr (with the current user)
  Leping,    // TLepingVTColMngr
  LepLisa,   // TLepLisaVTColMngr
  Amet,      // TAmetVTColMngr
  Allyksus,  // TAllyksusVTColMngr
  Tasuliik,  // TTasuliikVTColMngr
  Tooliik,   // TTooliikVTColMngr
  AnalKood,  // TAnalKoodVTColMngr
};
TRegisterManagerKind RegisterManagerKindOfClass(int classId);

// The list a register window of the class shows, read through `dm`; `userID` is the current
// user's (the own groupings and routines; the administrator's routines come with those
// stored without an owner, TUserRights::RegisterRoutines). Any other class raises vix::Exception
// "Tundmatu BO class: TDummy.GetBOList($" + the id as two hex digits + ")".
vix::opf::IAnyBOList RegisterListOfClass(vix::opf::IOPF& dm, int classId, vix::TBOID userID);

// The category class of a categorised register: 9 for 11, 31 for 21, 32 for 26; any other
// raises vix::Exception "Ei tea objekti kategooriat: $" + the id as two hex digits.
int CategoryClassOf(int classId);
// True for the classes shown under categories (11, 21, 26).
bool IsCategorisedClass(int classId);

// Why a register window refuses to delete `bo` of `classId` before it asks anything: the
// plan names the program relies on (class 50, identities 1 and 2) give "Planeeringu nime
// "<caption>" ei saa kustutada: programm kasutab seda."; the users who may not be deleted
// (class 24: the administrator's account and the administrator's role) their refusal,
// UserDeleteRefusal; empty when the delete may be asked.
QString RegisterDeleteRefusal(int classId, const vix::opf::IBaseBO& bo);

// Most identities one bulk load takes.
inline constexpr int LoadUnloadedBatch = 1500;
// Completes the objects of `list` that are known only by identity (state boID), each once:
// walks from the last item to the first and hands batches of at most `batch` objects to
// `load` (the data manager's LoadBOData). A list of fewer than two items is left alone.
void LoadUnloadedItems(const vix::opf::IAnyBOList& list,
                       const std::function<void(const vix::opf::IAnyBOList& batch)>& load,
                       int batch = LoadUnloadedBatch);
void LoadUnloadedItems(vix::opf::IOPF& dm, const vix::opf::IAnyBOList& list);

// The reload of a register of categories with their members (the categorised registers,
// the filter register): the categories read again (vix::opf::ReloadBOs; a category read
// again forgets its members), every category's members asked again, and the members read
// again together, in bulk. Categories of one class; none does nothing.
void ReloadCategories(vix::opf::IOPF& dm, const std::vector<ICategory>& categories);

}  // namespace qor
