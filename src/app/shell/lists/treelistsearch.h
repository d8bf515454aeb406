#pragma once
#include <QModelIndex>
#include <QObject>
#include <QString>
#include <vector>

class QTreeView;

// The incremental search of a tree list over a TBOListModel: find by start or containing,
// filter by start or containing (views/lists/vtsearch.h), over one or more columns. Nodes are
// walked in tree order, collapsed ones too; a filter hides the rows that neither match nor
// lie above a match and expands the ones above. Only the searched columns' texts are read.
//
// The search state (last text, last found node) is forgotten when the model resets; a sort
// (a layout change) forgets the last found node, so the next find starts at the first row.
namespace qor {

class TBOListModel;

class TTreeListSearch {
 public:
  TTreeListSearch(QTreeView* view, TBOListModel* model);

  // Finds from the node after the last found one when `text` equals the last text, else from
  // the first; the match is focused and remembered, or nothing stays focused.
  void Find(int mode, const QString& text, const std::vector<int>& columns);
  // Filters (modes 2 and 3; an empty text shows every row); the first match is focused and
  // remembered, or nothing stays focused.
  void Filter(int mode, const QString& text, const std::vector<int>& columns);
  // Find next with the last text: containing for modes 1 and 3, by start for 0 and 2.
  void FindNext(int mode, const std::vector<int>& columns);
  // Every row visible again; the focused row (and column) stays focused.
  void ClearFilter();
  // Focuses the previous (-1) or next (+1) visible row of the focused one, or the first
  // visible row when none is focused.
  void MoveFocus(int delta);
  // Forgets the last text and node.
  void Forget();

  const QString& LastText() const { return lastText_; }
  bool HasLastText() const { return !lastText_.isEmpty(); }

 private:
  void collect();
  bool matches(int node, const class TVTSearchMatcher& matcher, const std::vector<int>& columns) const;
  void setHidden(int node, bool hidden);

  QObject context_;  // ends the reset connection with the search
  QTreeView* view_;
  TBOListModel* model_;
  QString lastText_;
  int lastNode_ = -1;
  // Every node in tree order with its parent; collected once per model reset.
  std::vector<QPersistentModelIndex> nodes_;
  std::vector<int> parents_;
  std::vector<char> hidden_;
  bool collected_ = false;
  bool anyHidden_ = false;
};

}  // namespace qor
