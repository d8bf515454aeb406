/*
 * Shows the filter register's model as a two-level tree, categories with their filters below, and
 * passes the user's commands to it. The model holds the truth: a command first copies the focused
 * row into it with takeFocus, lets it act, and then showRows rebuilds the tree from its rows.
 * UpdateActions follows, to enable the commands for the new focus. The model reaches dialogs
 * through the hooks set in the constructor. Searching works the same way, through a pop-up that
 * calls back into this window.
 */
#include "shell/filters/dlgreglistfilter.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <vector>

#include "lib/exception.h"
#include "model/bofilter.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/guid.h"
#include "shell/base/appcontext.h"
#include "shell/base/bodlg.h"
#include "shell/filters/dlgfiltereditor.h"
#include "shell/filters/dlgstaticfilter.h"
#include "shell/kit/treehelpers.h"
#include "shell/kit/waitcursor.h"
#include "shell/lists/incsearch.h"
#include "views/base/editrunner.h"
#include "views/lists/cellorder.h"

namespace qor {

using vix::opf::IBaseBO;

namespace {

// Called while the window is being constructed, so without a data manager the window fails to open
// with this exception. The result is null when the current user is not a TSysBOSysUser.
std::shared_ptr<TSysBOSysUser> ContextUser() {
  const auto& dm = Session().DataManager;
  if (!dm) throw vix::Exception(QStringLiteral("The register windows need a data manager"));
  return std::dynamic_pointer_cast<TSysBOSysUser>(dm->GetCurrentUser());
}

// A row of the register: sorted by its text as the lists' columns are (views/lists/cellorder.h).
class TRowItem final : public QStandardItem {
 public:
  using QStandardItem::QStandardItem;
  // QStandardItemModel sorts siblings with this operator, so a click on the header orders the
  // categories, and the filters within each category, by the same rule.
  bool operator<(const QStandardItem& other) const override {
    return Compare(TCellSortKey(text()), TCellSortKey(other.text())) < 0;
  }
};

QStandardItem* RowItem(const IBaseBO& bo) {
  auto* item = new TRowItem(bo->GetCaption());
  item->setEditable(false);
  // The row carries its object under BORole; the tree's focus is turned back into a filter or
  // category from it.
  item->setData(QVariant::fromValue(bo), BORole);
  return item;
}

}  // namespace

// A read-only visit returns false however the dialog was closed, so the caller does not take the
// filter as changed.
bool EditFilterInRegister(const IBOFilter& filter, bool readOnly, QWidget* parent) {
  TFDlgBuildFilterWnd dialog(filter, {filter->BOClassID()}, true, parent);
  if (readOnly) {
    // Only looked at: nothing to confirm.
    dialog.ActOK->setVisible(false);
    dialog.BtnOK->setVisible(false);
    if (dialog.ActCancel) dialog.ActCancel->setText(QStringLiteral("Sulge"));
    if (dialog.BtnCancel) dialog.BtnCancel->setText(QStringLiteral("Sulge"));
  }
  return dialog.exec() == QDialog::Accepted && !readOnly;
}

std::unique_ptr<TFDlgRegListFilterWnd> TFDlgRegListFilterWnd::CreateForList(std::vector<IBOFilterCategory> categories,
                                                                            bool staticLists, QWidget* parent) {
  return std::make_unique<TFDlgRegListFilterWnd>(std::move(categories), staticLists, parent);
}

TFDlgRegListFilterWnd::TFDlgRegListFilterWnd(std::vector<IBOFilterCategory> categories, bool staticLists,
                                             QWidget* parent)
    : TFDlgShowBOListWnd(parent),
      register_(std::make_unique<TFilterRegisterModel>(std::move(categories), staticLists, ContextUser())) {
  setObjectName(staticLists ? QStringLiteral("FDlgRegListNimekirjadWnd") : QStringLiteral("FDlgRegListFilterWnd"));
  setProperty("Tag", cid::IBOFilter);
  // The model decides when a dialog is needed and calls these hooks; the window supplies the
  // dialogs. They capture this, which holds because the window owns the model.
  register_->NewFilter = [this] {
    return CreateFilterForClassesDlg({cid::IBOIsik, cid::IBOTooleping, cid::IBOToolepinguLisa}, false, true,
                                     cid::IBOToolepinguLisa, this);
  };
  register_->EditFilter = [this](const IBOFilter& filter, bool readOnly) {
    return EditFilterInRegister(filter, readOnly, this);
  };
  // The list dialog gates the edit by the user's right itself.
  register_->NewStaticList = [] { return TFDlgStaticFilterWnd::BuildNew(true); };
  register_->EditStaticList = [](const IBOFilter& list) {
    const TBOEditorClass* editor = EditorClassForBO(vix::opf::BOClassGUID(cid::IBOFilter));
    // With no editor found for the filter class the hook returns false, the same as a cancelled
    // edit.
    return editor && EditBO(*editor, list, false);
  };
  rows_ = new QStandardItemModel(this);
  rows_->setHorizontalHeaderLabels({QStringLiteral("Nimi")});
  // Always the category tree: no flat list, no clone.
  ActIsTreeList->setVisible(false);
  ActKlooni->setVisible(false);
  // Removes whatever the base connected to the button's click. Otherwise one click would start the
  // base's search as well as the register's own.
  disconnect(BtnFind, &QToolButton::clicked, nullptr, nullptr);
  connect(BtnFind, &QToolButton::clicked, this, [this] { Guarded([this] { StartFilterSearch({}); }); });
  resize(560, 420);
}

// The pop-up's callbacks capture this window, so it is disarmed and deleted before the members
// they use are gone. popup_ is a QPointer and is null if the pop-up was already deleted.
TFDlgRegListFilterWnd::~TFDlgRegListFilterWnd() {
  if (popup_) {
    popup_->Disarm();
    delete popup_.data();
  }
}

vix::opf::TGUID TFDlgRegListFilterWnd::GetBOClass() { return vix::opf::BOClassGUID(cid::IBOFilter); }

// Answers from the model, not from the tree, so it is as current as the last takeFocus. On a
// category row takeFocus leaves Focused null.
IBaseBO TFDlgRegListFilterWnd::GetCurrentBO() { return register_->Focused; }

void TFDlgRegListFilterWnd::AfterFirstShow() {
  // Setting the model gives the view its selection model, without which takeFocus does nothing.
  // That is why it comes before the base's step and ReloadList.
  VTList->setModel(rows_);
  VTList->setRootIsDecorated(true);
  VTList->header()->setVisible(true);
  VTList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  TFDlgShowBOListWnd::AfterFirstShow();
  setWindowTitle(register_->StaticLists() ? QStringLiteral("Nimekirjad") : QStringLiteral("Filtrid"));
  ReloadList();
  if (!register_->Focused)  // the first row
    for (const TFilterRegisterRow& row : register_->Rows())
      if (row.Visible) {
        FocusNode(VTList, rows_->index(0, 0));
        break;
      }
  takeFocus();
  UpdateActions();
}

// takeFocus comes first so that the model knows the focused filter before it reads everything
// again; showRows then looks for that filter among the new rows.
void TFDlgRegListFilterWnd::ReloadList() {
  TWaitCursor wait;
  takeFocus();
  register_->Reload();
  showRows();
  FocusFirstRow(VTList);  // a list that got rows gets a current row
}

// Rebuilds the tree in three steps: add the rows in the model's order, set hidden, expanded and
// focused state by row number, then sort. The order matters, because after the sort the row
// numbers no longer match Rows().
void TFDlgRegListFilterWnd::showRows() {
  VTList->setUpdatesEnabled(false);
  // Removing rows moves the current index, and a handler that ran takeFocus then would overwrite
  // the focus kept in the model. The block lasts to the end of the method, FocusNode included, so
  // the commands call UpdateActions themselves.
  const QSignalBlocker block(VTList->selectionModel());
  rows_->removeRows(0, rows_->rowCount());
  QPersistentModelIndex focus;  // over the sort below
  for (const TFilterRegisterRow& row : register_->Rows()) {
    QStandardItem* category = RowItem(row.Category);
    for (const IBOFilter& filter : row.Filters) category->appendRow(RowItem(filter));
    rows_->appendRow(category);
  }
  // Here row r of the tree is still entry r of Rows(). QTreeView keeps hidden and expanded rows by
  // persistent index, so these states move along when the rows are sorted.
  for (int r = 0; r < static_cast<int>(register_->Rows().size()); ++r) {
    const TFilterRegisterRow& row = register_->Rows()[static_cast<std::size_t>(r)];
    const QModelIndex parent = rows_->index(r, 0);
    VTList->setRowHidden(r, {}, !row.Visible);
    for (int c = 0; c < static_cast<int>(row.Filters.size()); ++c) {
      VTList->setRowHidden(c, parent, !row.FilterVisible[static_cast<std::size_t>(c)]);
      if (row.Filters[static_cast<std::size_t>(c)] == register_->Focused) focus = rows_->index(c, 0, parent);
    }
    VTList->setExpanded(parent, row.Expanded);
  }
  // Sorted by the header, the rows read again come in its order.
  const QHeaderView* header = VTList->header();
  if (header->isSortIndicatorShown() && header->sortIndicatorSection() >= 0)
    rows_->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
  VTList->setUpdatesEnabled(true);
  FocusNode(VTList, focus);  // nothing focused when the focused filter is gone
}

// On a filter row the parent is the category, so both are set. On a category row the parent is
// invalid: Focused becomes null and FocusedCategory is the row itself.
void TFDlgRegListFilterWnd::takeFocus() {
  if (!VTList->selectionModel()) return;
  const QModelIndex current = VTList->currentIndex();
  register_->Focused = std::dynamic_pointer_cast<TBOFilter>(BOOfIndex(current));
  register_->FocusedCategory =
      std::dynamic_pointer_cast<TBOFilterCategory>(BOOfIndex(current.parent().isValid() ? current.parent() : current));
}

void TFDlgRegListFilterWnd::UpdateActions() {
  TFDlgShowBOListWnd::UpdateActions();
  if (!register_) return;
  // The three answers below depend on the focused row, so the model must have it first.
  takeFocus();
  ActAdd->setEnabled(register_->CanAdd());
  ActEdit->setEnabled(register_->CanEdit());
  ActDelete->setEnabled(register_->CanDelete());
}

void TFDlgRegListFilterWnd::ActAddExecute() {
  if (register_->Add()) showRows();
  UpdateActions();
}

void TFDlgRegListFilterWnd::ActEditExecute() {
  takeFocus();
  // Kept before the edit, so that its row can still be found when Edit returns false.
  const IBOFilter filter = register_->Focused;
  if (register_->Edit()) {
    showRows();
  } else if (filter) {
    // A cancelled list was read again: its caption too.
    const QModelIndex index = FindNodeOfBO(VTList, filter);
    if (index.isValid()) rows_->setData(index, filter->GetCaption());
  }
  UpdateActions();
}

void TFDlgRegListFilterWnd::ActDeleteExecute() {
  takeFocus();
  // Recorded before the deletion, because showRows throws away the old rows and any index into
  // them.
  const std::vector<int> place = PlaceOfCurrent(VTList);
  if (register_->Delete(WindowQuestions())) {
    showRows();
    FocusPlace(VTList, place);  // the next row takes the deleted one's place
  }
  UpdateActions();
}

void TFDlgRegListFilterWnd::DropGoneBO(const IBaseBO&) {
  ReloadList();
  UpdateActions();
}

// Starts a search, ending a running one first. The old pop-up is disarmed before it closes, so
// that its end does not clear the search now starting.
void TFDlgRegListFilterWnd::StartFilterSearch(const QString& text) {
  if (popup_) {
    popup_->Disarm();
    popup_->close();
  }
  // Copied for the life of the pop-up: a later change of SearchMode takes effect with the next
  // search.
  const int mode = SearchMode;
  popup_ = new TFIncrementalSearchWnd(
      text, [this](TFIncrementalSearchWnd& p, QKeyEvent& key) { return SearchKeyDown(p, key.key()); },
      [this](bool accepted) { ClearSearchFilter(accepted); }, true, VTList,
      [this, mode](const QString& t) {
        register_->Search(mode, t);
        showRows();
        UpdateActions();
      });
}

bool TFDlgRegListFilterWnd::SearchKeyDown(TFIncrementalSearchWnd& popup, int key) {
  return popup.ListSearchKey(
      key,
      [this](int delta) {
        const QModelIndex current = VTList->currentIndex();
        // Only the sign of delta counts, so a key moves the focus by one row. Past the first or
        // last row the index is invalid and the focus stays.
        const QModelIndex next = delta > 0 ? VTList->indexBelow(current) : VTList->indexAbove(current);
        if (next.isValid()) FocusNode(VTList, next);
        UpdateActions();
      },
      [] {});
}

// Confirmed and cancelled searches end alike. The focus is taken before the search is lifted, so
// the row reached while searching is still focused in the full list.
void TFDlgRegListFilterWnd::ClearSearchFilter(bool) {
  takeFocus();
  register_->ClearSearch();
  showRows();
  UpdateActions();
}

bool TFDlgRegListFilterWnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == VTList && event->type() == QEvent::KeyPress) {
    const QString text = TFIncrementalSearchWnd::SearchStartText(*static_cast<QKeyEvent*>(event));
    // A key that begins no search goes on to the tree, for instance to move the focus. One that
    // does is consumed here and becomes the first text of the pop-up.
    if (text.isEmpty()) return false;
    Guarded([&] { StartFilterSearch(text); });
    return true;
  }
  return TFDlgShowBOListWnd::eventFilter(watched, event);
}

}  // namespace qor
