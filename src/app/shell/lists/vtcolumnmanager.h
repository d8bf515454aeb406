#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "opf/bolist.h"
#include "shell/lists/bolistmodel.h"
#include "shell/lists/incsearch.h"
#include "views/lists/vtcolumnlayout.h"

class QAction;
class QIODevice;
class QMenu;
#include <QTreeView>

namespace vix::lib {
class ISetupStore;
}

// A column manager runs a tree list for a list of business objects of one class: its
// descendants define the columns (CreateColumns) and the cells (GetCellText); the manager
// fills the tree lazily from the list provider (TBOListModel), shows name hierarchies flat
// or as a tree ("Struktuurina"), runs the incremental search in four modes over chosen
// columns, lets the user show, hide, move and size columns, and keeps that per user in its
// settings store under keys that begin with the key prefix (the decimal class id):
//   "SM" search mode, "CM" column mode (0 the focused column, 1 the sort column, 2 the
//   columns "SCID" names by tag), "SCID" search column tags, "IsT" tree mode, "VTVC" and
//   "VTCW" the visible columns' tags and widths by position, "VTFC" the focused column,
//   "DlgH" and "DlgW" the search options dialog's size.
//
// Made by Make<M>(...) (construction, then Init: the settings read and the tree attached);
// owned by whoever made it; destroying it saves the settings and leaves the tree empty.
// User-interface thread only.
namespace qor {

class TFIncrementalSearchWnd;  // shell/incsearch.h
class TTreeListSearch;

class TVTColumnManager : public QObject {
  Q_OBJECT
 public:
  using TListProvider = std::function<vix::opf::IAnyBOList(TVTColumnManager& manager)>;

  template <class M, class... A>
  static std::unique_ptr<M> Make(A&&... args) {
    std::unique_ptr<M> m(new M(std::forward<A>(args)...));
    static_cast<TVTColumnManager*>(m.get())->Init();
    return m;
  }
  ~TVTColumnManager() override;

  // Called with true when a filter search is closed with Enter; the filter then stays.
  std::function<void(bool accepted)> OnSearchClosed;

  // Drops the cached list, takes the provider, offers "Struktuurina" only for a list of
  // name-hierarchy items (leaving tree mode otherwise), then reloads.
  void SetListProvider(TListProvider provider);
  // Detaches the current tree (emptied, the manager's handlers removed) and attaches `tree`
  // (nullptr: none): columns, stored layout, handlers, menu, tree mode "IsT".
  void SetTree(QTreeView* tree);
  QTreeView* Tree() const { return tree_.data(); }
  TBOListModel* Model() const { return model_; }
  bool IsTree() const { return treeMode_; }
  void SetIsTree(bool tree);
  // Asks the list anew and shows it; the focused object stays focused when it still is in
  // the list, else the first row is.
  void ReloadTree();
  void FocusBO(const vix::opf::IBaseBO& bo);
  void FocusNode(const QModelIndex& index);
  vix::opf::IBaseBO GetFocusedBO() const;
  // An object that cannot be chosen, with everything below it; reloads.
  void SetDisabledBO(const vix::opf::IBaseBO& bo);

  int SearchMode() const { return searchMode_; }
  void SetSearchMode(int mode);  // a change clears the filter
  int ColumnMode() const { return columnMode_; }
  void SetColumnMode(int mode) { columnMode_ = mode; }
  const std::vector<int>& SearchColumnIds() const { return searchColumnIds_; }
  void SetSearchColumnIds(std::vector<int> tags) { searchColumnIds_ = std::move(tags); }
  // The columns the last search used.
  const std::vector<int>& SearchColumns() const { return searchColumns_; }

  // Opens the search pop-up over the tree with `text`.
  void StartSearch(const QString& text);
  void FindNext();
  void ClearFilter();
  // The open search pop-up, nullptr when none.
  TFIncrementalSearchWnd* SearchPopup() const { return popup_; }
  // "Seaded...": the search options dialog, run modally.
  void ShowSetupDialog();
  int GetClassId() const { return classId_; }
  QMenu* Menu() const { return menu_.get(); }
  QAction* StructureAction() const { return actStruct_; }

  // Writes the settings (see the class comment) to the store.
  void SaveSettings();
  // The "VTCD" stream of the tree's header (views/lists/vtcolumnlayout.h); errors as there.
  void ReadColumnLayout(QIODevice& stream);
  void WriteColumnLayout(QIODevice& stream) const;
  // The header's layout and its application (columns by index).
  TVTHeaderState HeaderState() const;
  void ApplyHeaderState(const TVTHeaderState& state);

  vix::lib::ISetupStore& Store() const { return *store_; }
  QString Key(const QString& name) const { return keyPrefix_ + name; }

 protected:
  // `keyPrefix` empty: the decimal class id.
  TVTColumnManager(QTreeView* tree, int classId, std::shared_ptr<vix::lib::ISetupStore> store, QString keyPrefix = {});
  // Reads "SM", "CM", "SCID", attaches the tree and builds the menu. A descendant that
  // overrides it calls the inherited one first.
  virtual void Init();
  virtual void CreateColumns() = 0;
  // The text of column `column` (index) for `bo`; only called with a loaded object.
  virtual QString GetCellText(const vix::opf::IBaseBO& bo, int column) = 0;
  virtual int DefaultSearchMode() const { return 0; }
  virtual int DefaultColumnMode() const { return 0; }
  // Applies "VTVC", "VTCW" and "VTFC"; with fewer than two columns only sets the focused
  // column and the column mode to 0.
  virtual void RestoreLayout();

  // Adds a column at the next index.
  void AddColumn(const TBOColumnDef& column);
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  // The column of `tag`; -1 when none.
  int ColumnOfTag(int tag) const;
  // The provider's list, asked once per reload.
  vix::opf::IAnyBOList GetList();

  std::vector<TBOColumnDef> columns_;
  // Positions, widths and visibility that CreateColumns may set beyond the columns'
  // definitions; applied before the stored layout.
  std::optional<TVTHeaderState> designedLayout_;
  int searchMode_ = 0;
  int columnMode_ = 0;
  std::vector<int> searchColumnIds_;

 private:
  void attach(QTreeView* tree);
  // The width column `column` starts at, given `width`: at least what its caption and its
  // width sample need (a stored layout keeps the user's widths).
  int startWidth(int column, int width) const;
  void detach();
  void reload(bool keepList);
  void buildMenu();
  void checkMenu();
  int focusedColumn() const;
  int autoSizeColumn() const;
  std::vector<int> searchColumnsByMode() const;
  void searchClosed(bool accepted);
  bool keyInPopup(TFIncrementalSearchWnd& popup, int key);
  void showHeaderMenu(const QPoint& pos);
  bool eventFilter(QObject* watched, QEvent* event) override;

  QPointer<QTreeView> tree_;
  TBOListModel* model_ = nullptr;  // owned by the manager (parented), set on the tree
  std::unique_ptr<TTreeListSearch> search_;
  int classId_;
  std::shared_ptr<vix::lib::ISetupStore> store_;
  QString keyPrefix_;
  TListProvider provider_;
  vix::opf::IAnyBOList list_;
  bool treeMode_ = false;
  int focusedColumn_ = 0;
  std::vector<int> searchColumns_;
  vix::opf::IBaseBO disabled_;
  std::unique_ptr<QMenu> menu_;
  std::vector<QAction*> modeActions_;
  QAction* actStruct_ = nullptr;
  QPointer<TFIncrementalSearchWnd> popup_;
  std::vector<QMetaObject::Connection> connections_;
  QTreeView* initialTree_;
};

}  // namespace qor
