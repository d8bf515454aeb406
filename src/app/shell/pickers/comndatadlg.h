#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "lib/types.h"
#include "opf/bolist.h"
#include "opf/filter.h"
#include "opf/guid.h"

// The routines through which the program asks the user to choose: register windows by class
// id, the object pickers, the analytics-code and stored-filter pickers, set members plain
// and ordered, and the order of a list. They tie the list dialogs to the register tables of
// views/base/registertables.h. The data manager, the questions, the user's rights and allowed
// analytics classes and the quick contract search come from the program context
// (shell/base/appcontext.h).
namespace vix::lib {
class ISetupStore;
}

namespace qor {

class TFBaseListDlgWnd;
class TFBaseDataDlgWnd;
class TUserRights;
class TVTColumnManager;

// The context's user rights (nullptr: the administrator's, every right) allow `op` on the class.
bool UserHasRight(std::uint8_t op, int classId);

// The data manager's current user's identity; 0 when there is none.
vix::TBOID CurrentUserID();

// Tag = class id, the register-list provider, the class's columns (without the employee
// data fields the context's user rights hide). A class without a column table raises
// vix::Exception "Puudub veergude definitsioon klassile $<hex>".
void SetupRegisterList(TFBaseListDlgWnd& dialog, int classId);
// The register list of the dialog's class id (its Tag), completed in bulk.
vix::opf::IAnyBOList RegisterListProvider(TFBaseDataDlgWnd& dialog);

// The column manager of the class without a tree (nullptr: the column table is used), its
// settings in `store`; the employee managers show the fields the context's user rights let
// the user see (no rights: every field).
std::unique_ptr<TVTColumnManager> NewColumnManagerForClass(int classId, std::shared_ptr<vix::lib::ISetupStore> store);
// The picker's Tag = class id, its list provider the register list; the manager of the
// class with the settings section "DlgSelectBO" (nullptr when the class has none).
std::unique_ptr<TVTColumnManager> PickerColumnManager(TFBaseListDlgWnd& picker, int classId);

// The register window of the class, modal.
void ShowRegisterWindow(int classId);
// The categorised register window of 11, 21 or 26, modal; other ids raise vix::Exception
// "Ei tea objekti kategooriat: $<hex>".
void ShowCategorisedRegisterWindow(int classId);

// One object of the class: persons through the quick contract search (one person found is
// answered at once), others through the picker. nullptr when cancelled.
vix::opf::IBaseBO PickBO(const vix::opf::TGUID& classGUID, const QString& searchText,
                         const vix::opf::IBaseBO& disabled);
// One object of `list` (nullptr list: nullptr) through the picker.
vix::opf::IBaseBO PickBOFromListDlg(const vix::opf::IAnyBOList& list, const QString& searchText,
                                    const vix::opf::IBaseBO& disabled, const vix::opf::IBaseBO& preselected);

// An analytics code the user may enter; `date` NoDate: among all allowed codes, else among
// those valid on the date. nullptr when cancelled or nothing is allowed.
vix::opf::IBaseBO PickAnalyticsCode(const QString& searchText, vix::TIntDate date);
// A stored filter made for class `classId` (-1: every stored filter); nullptr when cancelled.
vix::opf::IBaseBO PickFilter(const QString& searchText, int classId);

// Members 0..highest of a set of up to 256 members, each captioned by `captions[value]`;
// `hidden` members are not shown. On OK writes the chosen members into `set`; true on OK.
using TSetBits = std::vector<bool>;
bool PickSetMembers(TSetBits& set, int highest, const QStringList& captions, bool allowEmpty,
                    const TSetBits& hidden = {});
// The candidates in the order the user checks them, starting from `ordered` checked in its
// order (the field's choice); `elementSize` the result array's element width (only 1 is
// supported). True on OK.
bool PickSetMembersOrdered(const TSetBits& candidates, std::vector<std::uint8_t>& ordered, int elementSize,
                           bool allowEmpty, const QStringList& captions);
// The list reordered (and added to from `allowed`, when given); nullptr on cancel.
vix::opf::IAnyBOList EditListOrder(const vix::opf::IAnyBOList& list, const vix::opf::IAnyBOList& allowed);

}  // namespace qor
