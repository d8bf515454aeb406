#pragma once
#include <QModelIndex>
#include <QPointer>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "shell/base/basedlg.h"
#include "shell/lists/incsearch.h"
#include "views/base/guitypes.h"

class QMenu;
class QToolBar;
class QTreeView;

// The base of dialogs that show a list of business objects in one tree list (register
// windows, pickers, ordering dialogs): the list of ListProvider shown flat or, for a name
// hierarchy (positions, subunits), as a tree; incremental search by typing into the list in
// four modes through the search pop-up; the columns from column definitions (SetColumns)
// or from a column manager that then runs the list entirely (SetColumnManager).
//
// The pop-up menu of the list: ActIsTreeList ("Näita nimekirjana"/"Näita struktuurina",
// Ctrl+M: a hierarchy shown flat gets the column "Struktuur" with each item's path; enabled
// only while the list shown, a column manager's too, is a name hierarchy),
// ActTreeExpandAll ("Ava kõik tasemed", tree view only) and ActFindNext ("Leia järgmine",
// F3, enabled once a search has a text).
namespace qor {

class TBOListModel;
class TFIncrementalSearchWnd;  // shell/incsearch.h
class TListTreeView;
class TTreeListSearch;
class TVTColumnManager;

class TFBaseListDlgWnd : public TFBaseDataDlgWnd {
  Q_OBJECT
 public:
  explicit TFBaseListDlgWnd(QString setupKey, QWidget* parent = nullptr);
  ~TFBaseListDlgWnd() override;

  QTreeView* VTList = nullptr;
  QMenu* VTListMenu = nullptr;
  QAction* ActIsTreeList = nullptr;
  QAction* ActTreeExpandAll = nullptr;
  QAction* ActFindNext = nullptr;

  // 0 find by start, 1 find containing, 2 filter by start, 3 filter containing.
  int SearchMode = 0;

  // Defines the columns; the window is widened to at least the sum of the widths (a window
  // not given a size yet asks for it when it first opens).
  void SetColumns(const std::vector<TColDefRec>& columns);
  // The list asks for at least `width` pixels of rows when the window first opens.
  void PreferListWidth(int width);
  // Takes `manager` (the previous one is freed) and hands it the list.
  void SetColumnManager(std::unique_ptr<TVTColumnManager> manager);
  TVTColumnManager* ColumnManager() const { return manager_.get(); }
  TBOListModel* Model() const { return model_; }
  void FocusListBO(const vix::opf::IBaseBO& bo);
  // An object that cannot be chosen, with everything below it; reloads.
  void SetDisabledBO(const vix::opf::IBaseBO& bo);
  // Opens the search pop-up with `text` (typing a character into the list does it).
  void StartSearch(const QString& text);
  TFIncrementalSearchWnd* SearchPopup() const;

  virtual bool GetIsTreeView() const;
  virtual void SetIsTreeView(bool tree);
  // The search pop-up closed: every row visible again, the focused one kept.
  virtual void ClearSearchFilter(bool accepted);
  // Keys of the pop-up's edit: Esc cancels, Enter accepts, Up and Down move the focus among
  // the visible rows, F3 finds next. Answers true for a key it handled.
  virtual bool SearchKeyDown(TFIncrementalSearchWnd& popup, int key);

  // Runs a command on the list's objects (through Guarded): when the object it acted on
  // turned out to have no row any more (another user deleted it: vix::opf::GoneObjectOf),
  // the object leaves the list (DropGoneBO) and the user reads why, once.
  void GuardedOnList(const std::function<void()>& command);
  // Takes an object whose row is gone off the list shown, the focus passing to a
  // neighbouring row. Windows with lists of their own read them again instead.
  virtual void DropGoneBO(const vix::opf::IBaseBO& bo);

  vix::opf::TGUID GetBOClass() override;
  vix::opf::IAnyBOList GetList() override;
  vix::opf::IBaseBO GetCurrentBO() override;
  // Asks the list anew and shows it (in the sorted column's order while a header sorts it):
  // the focused object stays focused where it still is in the list; a list with rows and
  // no current row makes its first row current.
  void ReloadList() override;

  // A window opening without stored bounds takes its first place over its owner on the
  // screen at the size it was given grown to what its controls ask for (the toolbar in
  // full, the list with room for the first TWindowPlacement::FirstListRows rows and its
  // columns). While it is open, a toolbar that comes to ask for more room (a command changed
  // its buttons) widens the window, the screen permitting.
  void setVisible(bool visible) override;

 protected:
  bool GrowsToAskedSize() const override { return true; }
  void AfterFirstShow() override;
  // The list: its rows are what the window is for.
  QWidget* FirstField() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The columns a search started in `column` compares (a row matches when any of them does).
  virtual std::vector<int> SearchColumns(int column) const { return {column}; }

 private:
  void actIsTreeListExecute();
  // ActIsTreeList's state by the list shown and the view (views/lists/namehierarchylist.h).
  void updateTreeListSwitch();
  // `bar` asks anew for its room: when it asks for more than before and more than it has,
  // the window widens by what is missing.
  void fitToolBar(QToolBar* bar);
  void findNext();
  void showStructureColumn(bool show);
  int searchColumn() const;

  TListTreeView* listView_ = nullptr;  // VTList as made here
  TBOListModel* model_ = nullptr;
  std::unique_ptr<TTreeListSearch> search_;
  std::unique_ptr<TVTColumnManager> manager_;
  std::vector<TColDefRec> columns_;
  int structureColumn_ = -1;
  int lastSearchColumn_ = 0;
  vix::opf::IAnyBOList list_;
  vix::opf::IBaseBO disabled_;
  bool treeView_ = false;
  bool placed_ = false;                                     // the first show has placed the window
  std::unordered_map<const QToolBar*, int> toolBarWidths_;  // the width each toolbar asked for last
  QPointer<TFIncrementalSearchWnd> popup_;
};

}  // namespace qor
