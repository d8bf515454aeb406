#include "shell/pickers/comndatadlg.h"

#include "lib/exception.h"
#include "lib/setup.h"
#include "model/bofilter.h"
#include "model/ids.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "shell/base/appcontext.h"
#include "shell/base/bopicker.h"
#include "shell/lists/vtcmregistrid.h"
#include "shell/lists/vtcmtootaja.h"
#include "shell/pickers/dlgcategorisedbolist.h"
#include "shell/pickers/dlgorderbolist.h"
#include "shell/pickers/dlgselectbo.h"
#include "shell/pickers/dlgselectsetitems.h"
#include "shell/pickers/dlgselectsetordered.h"
#include "shell/pickers/dlgshowbolist.h"
#include "views/base/qorutils.h"
#include "views/base/registerrights.h"
#include "views/base/registertables.h"
#include "views/lists/useremployeefields.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

namespace {

vix::opf::IOPF& DM() {
  auto& dm = Session().DataManager;
  if (!dm) throw vix::Exception(QStringLiteral("The register windows need a data manager"));
  return *dm;
}

int TagOf(const QObject& object) {
  const QVariant tag = object.property("Tag");
  return tag.isValid() ? tag.toInt() : -1;
}

std::shared_ptr<vix::lib::ISetupStore> PickerStore() {
  if (auto& provider = Session().SetupStoreProvider)
    if (auto root = provider()) return root->GetSubStore(QStringLiteral("DlgSelectBO"));
  return std::make_shared<vix::lib::TSetupStore>();  // nothing kept
}

// The class's column table without the employee data fields the user's role hides.
void ApplyColumns(TFBaseListDlgWnd& dialog, int classId) {
  std::vector<TColDefRec> columns;
  for (const TRegisterColumn& c :
       VisibleRegisterColumns(classId, RegisterColumnsOfClassOrRaise(classId), Session().UserRights.get()))
    columns.push_back({c.Caption, c.PropName, c.Width});
  dialog.SetColumns(columns);
}

}  // namespace

bool UserHasRight(std::uint8_t op, int classId) { return RegisterRightAllows(Session().UserRights.get(), op, classId); }

vix::TBOID CurrentUserID() {
  auto& dm = Session().DataManager;
  if (!dm) return 0;
  auto user = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(dm->GetCurrentUser());
  return user ? user->GetID() : 0;
}

IAnyBOList RegisterListProvider(TFBaseDataDlgWnd& dialog) {
  int classId = TagOf(dialog);
  if (auto* list = qobject_cast<TFBaseListDlgWnd*>(&dialog))
    if (list->ColumnManager()) classId = list->ColumnManager()->GetClassId();
  IAnyBOList result = RegisterListOfClass(DM(), classId, CurrentUserID());
  vix::opf::ReloadBOs(DM(), result);  // what the database holds now, also of objects read before
  return result;
}

void SetupRegisterList(TFBaseListDlgWnd& dialog, int classId) {
  dialog.setProperty("Tag", classId);
  dialog.ListProvider = RegisterListProvider;
  ApplyColumns(dialog, classId);
}

std::unique_ptr<TVTColumnManager> NewColumnManagerForClass(int classId, std::shared_ptr<vix::lib::ISetupStore> store) {
  using K = TRegisterManagerKind;
  using M = TVTColumnManager;
  switch (RegisterManagerKindOfClass(classId)) {
    case K::Named:
      return M::Make<TVTNamedBOColumnManager>(nullptr, classId, store);
    case K::NamedEx:
      return M::Make<TVTNamedExBOColumnManager>(nullptr, classId, store);
    // The employee managers show the fields the user's role lets the user see.
    case K::Isik:
      return M::Make<TIsikVTColMngr>(nullptr, EmployeeFieldTextsOf(Session().UserRights), store);
    case K::Leping:
      return M::Make<TLepingVTColMngr>(nullptr, EmployeeFieldTextsOf(Session().UserRights), store);
    case K::LepLisa:
      return M::Make<TLepLisaVTColMngr>(nullptr, EmployeeFieldTextsOf(Session().UserRights), store);
    case K::Amet:
      return M::Make<TAmetVTColMngr>(nullptr, store);
    case K::Allyksus:
      return M::Make<TAllyksusVTColMngr>(nullptr, store);
    case K::Tasuliik:
      return M::Make<TTasuliikVTColMngr>(nullptr, store);
    case K::Tooliik:
      return M::Make<TTooliikVTColMngr>(nullptr, store);
    case K::AnalKood:
      return M::Make<TAnalKoodVTColMngr>(nullptr, store);
    case K::None:
      break;
  }
  return nullptr;
}

std::unique_ptr<TVTColumnManager> PickerColumnManager(TFBaseListDlgWnd& picker, int classId) {
  picker.setProperty("Tag", classId);
  picker.ListProvider = RegisterListProvider;
  return NewColumnManagerForClass(classId, PickerStore());
}

void ShowRegisterWindow(int classId) {
  TFDlgShowBOListWnd window;
  SetupRegisterList(window, classId);
  window.exec();
}

void ShowCategorisedRegisterWindow(int classId) {
  TFDlgCategorisedBOListWnd window(CategoryClassOf(classId));  // an unsupported class is the caller's error
  SetupRegisterList(window, classId);
  window.ListProvider = nullptr;  // the window reads its categories itself
  window.exec();
}

namespace {

// Runs a picker over `list` (the register list of the class when `list` is nullptr).
IBaseBO RunPicker(int classId, const IAnyBOList& list, const QString& searchText, const IBaseBO& disabled,
                  const IBaseBO& preselected) {
  TFDlgSelectBOWnd picker(classId);
  std::unique_ptr<TVTColumnManager> manager = PickerColumnManager(picker, classId);
  if (list) picker.ListProvider = [list](TFBaseDataDlgWnd&) { return list; };
  if (manager) {
    auto provider = picker.ListProvider;
    manager->SetListProvider([provider, &picker](TVTColumnManager&) { return provider(picker); });
    picker.SetColumnManager(std::move(manager));
  } else {
    ApplyColumns(picker, classId);
  }
  IBaseBO bo;
  picker.Execute(searchText, disabled, bo, preselected);
  return bo;
}

}  // namespace

IBaseBO PickBOFromListDlg(const IAnyBOList& list, const QString& searchText, const IBaseBO& disabled,
                          const IBaseBO& preselected) {
  if (!list) return nullptr;
  vix::opf::ReloadBOs(DM(), list);
  return RunPicker(vix::opf::BOClassIDOfGUID(list->GetElementGUID()), list, searchText, disabled, preselected);
}

IBaseBO PickBO(const vix::opf::TGUID& classGUID, const QString& searchText, const IBaseBO& disabled) {
  const int classId = vix::opf::BOClassIDOfGUID(classGUID);
  if (classId == cid::IBOIsik) {
    const IAnyBOList persons = FindPersonsByQuickSearch(AppContext().PersonQuickSearch);
    if (!persons) return nullptr;
    if (persons->GetCount() == 1) return persons->GetItem(0);
    return PickBOFromListDlg(persons, searchText, disabled, nullptr);
  }
  return RunPicker(classId, nullptr, searchText, disabled, nullptr);
}

IBaseBO PickAnalyticsCode(const QString& searchText, vix::TIntDate date) {
  const auto& provider = Session().AllowedAnalyticsClasses;
  const IAnyBOList codes = AnalyticsCodesToPick(DM(), provider ? provider() : nullptr, date);
  return codes ? PickBOFromListDlg(codes, searchText, nullptr, nullptr) : nullptr;
}

IBaseBO PickFilter(const QString& searchText, int classId) {
  return PickBOFromListDlg(StoredFiltersFor(DM(), classId), searchText, nullptr, nullptr);
}

}  // namespace qor

// The set member choosers and the list-order dialog.
namespace qor {

bool PickSetMembers(TSetBits& set, int highest, const QStringList& captions, bool allowEmpty, const TSetBits& hidden) {
  TFDlgSelectSetItemsWnd dialog(set, allowEmpty, hidden, captions, highest);
  if (dialog.exec() != QDialog::Accepted) return false;
  set = dialog.Result();
  return true;
}

bool PickSetMembersOrdered(const TSetBits& candidates, std::vector<std::uint8_t>& ordered, int elementSize,
                           bool allowEmpty, const QStringList& captions) {
  // A caller's array the answer cannot be written into is refused before the user chooses.
  if (elementSize != 1) throw vix::Exception(QStringLiteral("Element size %1 is not supported").arg(elementSize));
  TFDlgSelectSetOrderedWnd dialog(candidates, allowEmpty, captions, elementSize, ordered);
  if (dialog.exec() != QDialog::Accepted) return false;
  ordered = dialog.Result();
  return true;
}

IAnyBOList EditListOrder(const IAnyBOList& list, const IAnyBOList& allowed) {
  if (!list) return nullptr;
  TFDlgOrderBOListWnd dialog;
  SetupRegisterList(dialog, vix::opf::BOClassIDOfGUID(list->GetElementGUID()));
  dialog.ListProvider = nullptr;  // the dialog shows its own copy of the list
  IAnyBOList result;
  dialog.Execute(list, allowed, result);
  return result;
}

}  // namespace qor
