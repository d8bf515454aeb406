/*
 * Shows the persons a search found and lets the user add and delete them. TPersonsRegister holds
 * the result and does the work, while the window runs its calls, reloads the view and places the
 * current row. The window's list provider and the column manager's both read the register's list,
 * so they work on the same result. The constructor ends with the first search, once columns and
 * toolbar are in place.
 */
#include "shell/people/dlgisikuteregister.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <vector>

#include "lib/exception.h"
#include "lib/setup.h"
#include "model/ids.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "shell/base/appcontext.h"
#include "shell/base/bodlg.h"
#include "shell/kit/treehelpers.h"
#include "shell/kit/waitcursor.h"
#include "shell/lists/vtcolumnmanager.h"
#include "shell/pickers/comndatadlg.h"
#include "views/people/personsregister.h"

namespace qor {

using vix::opf::IBaseBO;

namespace {

// Throws when there is no data manager. It is called from the constructor's initializer list, so
// no window comes into being without one.
vix::opf::IOPF& DataManager() {
  auto& dm = Session().DataManager;
  if (!dm) throw vix::Exception(QStringLiteral("The persons register needs a data manager"));
  return *dm;
}

}  // namespace

TFDlgIsikuteRegisterWnd::TFDlgIsikuteRegisterWnd(QWidget* parent)
    : TFDlgShowBOListWnd(parent), register_(std::make_unique<TPersonsRegister>(DataManager(), WindowQuestions())) {
  setObjectName(QStringLiteral("FDlgIsikuteRegisterWnd"));
  setProperty("Tag", int{cid::IBOIsik});
  ListProvider = [this](TFBaseDataDlgWnd&) { return register_->List(); };
  std::shared_ptr<vix::lib::ISetupStore> store;
  // The column layout is kept in a part of the window's own settings; without those a fresh store
  // is used, so the manager is given a store either way.
  if (auto own = GetWndSetupStore()) store = own->GetSubStore(QStringLiteral("VTList"));
  if (!store) store = std::make_shared<vix::lib::TSetupStore>();
  std::unique_ptr<TVTColumnManager> manager = NewColumnManagerForClass(cid::IBOIsik, store);
  manager->SetListProvider([this](TVTColumnManager&) { return register_->List(); });
  SetColumnManager(std::move(manager));

  ActFilter = new QAction(QStringLiteral("Otsi töötajat"), this);
  ActFilter->setText(QStringLiteral("Otsi"));
  ActFilter->setToolTip(QStringLiteral("Otsi töötajat"));
  // Old click handlers to this window are removed before the button takes ActFilter as its default
  // action, so a click starts one search.
  disconnect(BtnFind, &QToolButton::clicked, this, nullptr);
  BtnFind->setDefaultAction(ActFilter);
  BtnFind->setMenu(ColumnManager()->Menu());
  connect(ActFilter, &QAction::triggered, this, [this] {
    Guarded([this] { Search(); });
    BackToList();  // a cancelled search too: the keys go back to the list, not to "Otsi"
  });
  // The search fills the list, so it leads the toolbar and never hides behind its overflow.
  const QList<QAction*> tools = ToolBar->actions();
  // The loop walks a copy of the actions, so moving one is harmless. With A, B and the button, the
  // button goes before A and then a separator before A: button, separator, A, B. A button already
  // in front is left there.
  for (QAction* tool : tools)
    if (ToolBar->widgetForAction(tool) == BtnFind && !tools.isEmpty() && tool != tools.first()) {
      ToolBar->insertAction(tools.first(), tool);
      ToolBar->insertSeparator(tools.first());
    }
  resize(560, 420);
  // Has to come last, as the search reloads the list and updates the actions prepared above.
  Guarded([this] { Search(); });
}

TFDlgIsikuteRegisterWnd::~TFDlgIsikuteRegisterWnd() = default;

void TFDlgIsikuteRegisterWnd::Search() {
  // False leaves the list, the current row and the focus as they were.
  if (!register_->Search(AppContext().PersonQuickSearch)) return;
  {
    // The inner block ends the wait cursor as soon as the list is loaded, before the focus moves.
    TWaitCursor wait;
    ReloadList();
  }
  VTList->setFocus();
  // The first person found is the current and highlighted row.
  if (!VTList->currentIndex().isValid() && VTList->model() && VTList->model()->rowCount() > 0)
    FocusNode(VTList, VTList->model()->index(0, 0));
  UpdateActions();
}

void TFDlgIsikuteRegisterWnd::AfterFirstShow() {
  TFDlgShowBOListWnd::AfterFirstShow();
  // Set after the base call, so a title given there doesn't replace it.
  setWindowTitle(QStringLiteral("Töötajad"));
}

void TFDlgIsikuteRegisterWnd::ActAddExecute() {
  const TBOEditorClass* editor = EditorClass();
  TPersonsRegister::TEditPerson edit;
  // Without an editor class the function stays empty, and Add is still called with it.
  if (editor) edit = [editor](const IBaseBO& person) { return EditBO(*editor, person, false); };
  // No person back means nothing to show, so the list isn't reloaded.
  if (const IBaseBO person = register_->Add(edit)) {
    ReloadList();
    FocusListBO(person);
  }
  UpdateActions();
}

void TFDlgIsikuteRegisterWnd::ReadListAgain() {
  TWaitCursor wait;
  register_->Reload();
}

void TFDlgIsikuteRegisterWnd::ActDeleteExecute() {
  const IBaseBO person = GetCurrentBO();
  if (!person) return;
  // Noted before the delete, because the row can't be asked for its place once the list is
  // reloaded.
  const std::vector<int> place = PlaceOfCurrent(VTList);
  if (register_->Delete(person, person->GetCaption())) {
    ReloadList();
    FocusPlace(VTList, place);  // the next person takes the deleted one's place
  }
  UpdateActions();
}

void TFDlgIsikuteRegisterWnd::LoadSettings(const vix::lib::ISetupStore& store) {
  TFDlgShowBOListWnd::LoadSettings(store);
  LoadBounds(store);
}

void TFDlgIsikuteRegisterWnd::SaveSettings(vix::lib::ISetupStore& store) {
  TFDlgShowBOListWnd::SaveSettings(store);
  SaveBounds(store);
}

}  // namespace qor
