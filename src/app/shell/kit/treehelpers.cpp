/*
 * Finds, focuses and restores rows of Qt item views through their models' indexes, and adds
 * keyboard, tool tip and sorting behaviour to views from outside, by event filters and signal
 * handlers. The searches share the depth-first walk of FindNode, and the Focus functions all end
 * in FocusNode, which drops the old current row and selection before it sets the new ones. To keep
 * a row over a reload, a caller takes PlaceOfCurrent or RowTextsOfCurrent before it and hands the
 * result to FocusPlace or FocusRowWithTexts afterwards. The event filters are children of the view
 * they serve and keep a plain pointer to it, so they end with it.
 */
#include "shell/kit/treehelpers.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "shell/kit/waitcursor.h"

namespace qor {

using vix::opf::IBaseBO;

// Visits a row before its children and hands out cells of column 0 only, so a visitor that needs
// another column has to take the sibling itself. The walk stops at the first true answer;
// FocusPlace uses that to end a walk whose real result it gathers in the visitor.
QModelIndex FindNode(const QAbstractItemModel* model, const QModelIndex& parent,
                     const std::function<bool(const QModelIndex&)>& visit) {
  for (int r = 0; r < model->rowCount(parent); ++r) {
    const QModelIndex i = model->index(r, 0, parent);
    if (visit(i)) return i;
    if (const QModelIndex found = FindNode(model, i, visit); found.isValid()) return found;
  }
  return {};
}

namespace {

// Answers for the row's own hidden flag only; a row under a hidden parent is the matter of
// isShown. Only a tree needs the parent to tell rows apart, as tables and lists are flat here.
bool isRowHidden(const QAbstractItemView* view, const QModelIndex& index) {
  if (auto* tree = qobject_cast<const QTreeView*>(view)) return tree->isRowHidden(index.row(), index.parent());
  if (auto* table = qobject_cast<const QTableView*>(view)) return table->isRowHidden(index.row());
  if (auto* list = qobject_cast<const QListView*>(view)) return list->isRowHidden(index.row());
  return false;
}

// Climbs from the row to the top, since hiding a parent sets no flag on its children. A collapsed
// parent does not count as hidden. An invalid index comes out as shown, so callers test validity
// first.
bool isShown(const QAbstractItemView* view, QModelIndex index) {
  for (; index.isValid(); index = index.parent())
    if (isRowHidden(view, index)) return false;
  return true;
}

bool isColumnHidden(const QAbstractItemView* view, int column) {
  if (auto* tree = qobject_cast<const QTreeView*>(view)) return tree->isColumnHidden(column);
  if (auto* table = qobject_cast<const QTableView*>(view)) return table->isColumnHidden(column);
  return false;
}

// An unticked box still holds a valid value (Qt::Unchecked, 0), so the test is for a valid variant
// and not for a true one.
bool hasBox(const QModelIndex& cell) {
  return (cell.flags() & Qt::ItemIsEnabled) && cell.data(Qt::CheckStateRole).isValid();
}

// Space on a row ticks its box from any column (InstallSpaceTick).
class SpaceTick : public QObject {
 public:
  SpaceTick(QAbstractItemView* view, std::function<void(const QModelIndex&)> tick)
      : QObject(view), view_(view), tick_(std::move(tick)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* press = static_cast<QKeyEvent*>(event);
    const int key = press->key();
    // Only the bare arrows are taken. Where MoveAmongBoxes answers false the key goes on to the
    // view, so a tree can still collapse and expand by it.
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && press->modifiers() == Qt::NoModifier)
      return MoveAmongBoxes(key == Qt::Key_Left ? -1 : 1);
    if (key != Qt::Key_Space && key != Qt::Key_Select) return false;
    const QModelIndex current = view_->currentIndex();
    const QModelIndex box = current.isValid() ? boxOf(current) : QModelIndex();
    if (!box.isValid()) return false;
    // With `tick_` set, the box of the current cell goes through it too, and the key is swallowed;
    // passed on, it would reach the delegate as well and could change the box twice.
    if (tick_) {
      tick_(box);
      return true;
    }
    // The delegate ticks the current cell's own box.
    if (box == current || !(box.flags() & Qt::ItemIsUserCheckable)) return false;
    // A partly ticked box counts as not ticked here and becomes Checked.
    view_->model()->setData(box, box.data(Qt::CheckStateRole).toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked,
                            Qt::CheckStateRole);
    return true;
  }

 private:
  // In a row of several boxes the current cell moves to the next box in `step`'s direction
  // (a view that selects rows moves no cell of its own); false where there is none.
  bool MoveAmongBoxes(int step) const {
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid()) return false;
    const int columns = view_->model()->columnCount(current.parent());
    int boxes = 0;
    QModelIndex next;
    for (int c = 0; c < columns; ++c) {
      const QModelIndex cell = current.siblingAtColumn(c);
      if (!hasBox(cell) || isColumnHidden(view_, c)) continue;
      ++boxes;
      const bool ahead = step < 0 ? c < current.column() : c > current.column();
      // Keeps the nearest box on the wanted side, by logical column. With boxes in columns 1, 3
      // and 5 and the current cell in 5, Left takes 1 first and then replaces it by 3; from column
      // 1, Right takes 3 and keeps it when 5 comes by.
      if (ahead && (!next.isValid() || (step < 0) == (c > next.column()))) next = cell;
    }
    // A row with a single box leaves the arrows to the view, even when the current cell stands in
    // another column.
    if (boxes < 2 || !next.isValid()) return false;
    // NoUpdate moves the current cell alone; the selected rows stay as they were.
    view_->selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
    view_->scrollTo(next);
    return true;
  }

  // The current cell's own box wins, so that in a row of several boxes Space acts on the one the
  // arrows moved to. Otherwise the lowest logical column with a visible box is taken.
  QModelIndex boxOf(const QModelIndex& current) const {
    if (hasBox(current)) return current;
    for (int c = 0; c < view_->model()->columnCount(current.parent()); ++c) {
      const QModelIndex cell = current.siblingAtColumn(c);
      if (hasBox(cell) && !isColumnHidden(view_, c)) return cell;
    }
    return {};
  }

  QAbstractItemView* view_;
  std::function<void(const QModelIndex&)> tick_;
};

// Keeps the current row and the selection one (InstallCurrentRowGuard).
class CurrentRowGuard : public QObject {
 public:
  explicit CurrentRowGuard(QAbstractItemView* view) : QObject(view), view_(view) {
    view->installEventFilter(this);
    watch();
  }
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ChildAdded:
        // setModel makes the view a new selection model, set once the child is made.
        if (qobject_cast<QItemSelectionModel*>(static_cast<QChildEvent*>(event)->child()))
          QMetaObject::invokeMethod(
              this, [this] { watch(); }, Qt::QueuedConnection);
        break;
      // The filter sees an event before the view acts on it, so a selection model replaced
      // meanwhile is picked up in time. With the same model watch() returns at once.
      case QEvent::FocusIn:
      case QEvent::KeyPress:
      case QEvent::MouseButtonPress:
        watch();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void watch() {
    QItemSelectionModel* selection = view_->selectionModel();
    // Besides saving work, this keeps the signals from being connected twice to the same selection
    // model.
    if (selection == watched_) return;
    if (watched_) disconnect(watched_, nullptr, this, nullptr);
    watched_ = selection;
    if (!selection) return;
    connect(selection, &QItemSelectionModel::currentChanged, this, [this] { changed(); });
    connect(selection, &QItemSelectionModel::selectionChanged, this, [this] { changed(); });
    // Rows may already be current or selected when the model is taken over, and no signal would
    // report them.
    mend();
  }
  // Mended once the change is done: a change comes in steps (clear() drops the selection
  // before the current row; a key or a click moves the current row before it selects).
  void changed() {
    // Several signals of one change lead to one mend: a click that raises both currentChanged and
    // selectionChanged queues a single call.
    if (pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          // Cleared before mend(), whose own select() signals a change again. That queues one more
          // turn, which finds the current row selected and ends there.
          pending_ = false;
          mend();
        },
        Qt::QueuedConnection);
  }
  QItemSelectionModel::SelectionFlags behaviour() const {
    switch (view_->selectionBehavior()) {
      case QAbstractItemView::SelectRows:
        return QItemSelectionModel::Rows;
      case QAbstractItemView::SelectColumns:
        return QItemSelectionModel::Columns;
      default:
        // NoUpdate is 0, so or-ing it to the command adds nothing and only the one cell is
        // selected.
        return QItemSelectionModel::NoUpdate;
    }
  }
  void mend() {
    QItemSelectionModel* selection = view_->selectionModel();
    // A queued call can arrive after the view has got another selection model; it is then left to
    // watch(), which mends when it takes the new one over.
    if (mending_ || !selection || selection != watched_ || view_->selectionMode() == QAbstractItemView::NoSelection)
      return;
    const QScopedValueRollback<bool> busy(mending_, true);
    const QModelIndex current = selection->currentIndex();
    if (current.isValid()) {
      if (selection->isSelected(current) || !(current.flags() & Qt::ItemIsSelectable)) return;
      // The selection model knows nothing of the view's selection mode. A plain Select in a
      // SingleSelection list would leave the old row highlighted beside the new one.
      const bool single = view_->selectionMode() == QAbstractItemView::SingleSelection;
      selection->select(current,
                        (single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select) | behaviour());
      return;
    }
    if (!selection->hasSelection()) return;
    const QItemSelection ranges = selection->selection();
    for (const QItemSelectionRange& range : ranges)
      if (range.isValid()) {
        // NoUpdate keeps the whole selection, so only the missing current row is supplied.
        selection->setCurrentIndex(range.topLeft(), QItemSelectionModel::NoUpdate);
        return;
      }
  }

  QAbstractItemView* view_;
  // Turns null when the selection model is deleted, so watch() never disconnects from or compares
  // with a dead object.
  QPointer<QItemSelectionModel> watched_;
  bool pending_ = false;
  bool mending_ = false;
};

// Shows tool tips with the cell's text.
class TextAsHint : public QObject {
 public:
  explicit TextAsHint(QAbstractItemView* view) : QObject(view), view_(view) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    auto* help = static_cast<QHelpEvent*>(event);
    // The filter sits on the viewport, so the event's position is already in the coordinates
    // indexAt expects. Beside the rows the index is invalid and its data empty, which hides the
    // tip.
    const QString text = view_->indexAt(help->pos()).data(Qt::DisplayRole).toString();
    if (text.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), text, view_->viewport());
    return true;
  }

 private:
  QAbstractItemView* view_;
};

}  // namespace

// The object is read from column 0, so a cell of any column of the row will do.
IBaseBO BOOfIndex(const QModelIndex& index) {
  return index.isValid() ? index.siblingAtColumn(0).data(BORole).value<IBaseBO>() : nullptr;
}

IBaseBO GetFocusedBO(const QAbstractItemView* view) {
  // A current row without an object, such as a heading, does not end the search; the selection is
  // asked next.
  if (IBaseBO bo = BOOfIndex(view->currentIndex())) return bo;
  if (!view->selectionModel()) return nullptr;
  const QModelIndexList rows = view->selectionModel()->selectedIndexes();
  if (rows.isEmpty()) return nullptr;
  // The first selected row in tree order.
  QModelIndex first = FindNode(view->model(), view->rootIndex(), [&](const QModelIndex& i) {
    return view->selectionModel()->isSelected(i) || view->selectionModel()->isRowSelected(i.row(), i.parent());
  });
  // The walk tests cells of column 0 and whole rows, so it finds nothing when only a cell in
  // column 2, say, is selected. The first selected index then serves, and BOOfIndex goes from it
  // to its row's object.
  return BOOfIndex(first.isValid() ? first : rows.first());
}

QModelIndex FindNodeOfBO(const QAbstractItemView* view, const IBaseBO& bo) {
  if (!bo || !view->model()) return {};
  return FindNode(view->model(), view->rootIndex(), [&](const QModelIndex& i) { return IsSameRow(BOOfIndex(i), bo); });
}

void InstallCurrentRowGuard(QAbstractItemView* view) {
  if (!view || view->property("qorCurrentRowGuard").toBool()) return;
  // The mark lives on the view itself, so it goes when the view goes and no list of guarded views
  // is needed.
  view->setProperty("qorCurrentRowGuard", true);
  new CurrentRowGuard(view);
}

void InstallCurrentRowGuards(QWidget* window) {
  if (!window) return;
  // Searches at any depth but does not return `window` itself, so a view passed as `window` gets
  // no guard. Table views are passed over below.
  const QList<QAbstractItemView*> views = window->findChildren<QAbstractItemView*>();
  for (QAbstractItemView* view : views)
    if (view->window() == window->window() && (qobject_cast<QTreeView*>(view) || qobject_cast<QListView*>(view)))
      InstallCurrentRowGuard(view);
}

namespace {

// `index`, or its sibling in the first shown column when its own column is hidden.
QModelIndex shownCell(const QAbstractItemView* view, const QModelIndex& index) {
  const auto* tree = qobject_cast<const QTreeView*>(view);
  if (!tree || !tree->isColumnHidden(index.column())) return index;
  const QHeaderView* header = tree->header();
  // Goes by visual position, since the user may have moved sections: with the columns shown in the
  // order 2, 0, 1 and column 2 hidden, the cell in column 0 is taken. With every column hidden the
  // index is returned unchanged.
  for (int visual = 0; visual < header->count(); ++visual)
    if (const int column = header->logicalIndex(visual); !header->isSectionHidden(column))
      return index.siblingAtColumn(column);
  return index;
}

}  // namespace

void FocusNode(QAbstractItemView* view, const QModelIndex& index) {
  QItemSelectionModel* selection = view->selectionModel();
  if (!selection) return;
  // Clearing first makes even a row that was already current count as a change. Handlers of
  // currentChanged therefore see no current row for a moment and must cope with an invalid index.
  selection->clear();
  selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  if (!index.isValid() || !isShown(view, index)) return;
  // The parents are opened before the scroll, because a row under a collapsed parent has no place
  // to scroll to.
  if (auto* tree = qobject_cast<QTreeView*>(view))
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) tree->expand(p);
  const QModelIndex cell = shownCell(view, index);
  // Rows selects the whole row, whatever the view's own selection behaviour is.
  selection->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view->scrollTo(cell);
}

std::vector<int> PlaceOfCurrent(const QAbstractItemView* view) {
  std::vector<int> place;
  // The climb goes upwards, so each number is put in front. The third child of the second top row
  // gives {1, 2}.
  for (QModelIndex i = view->currentIndex(); i.isValid(); i = i.parent()) place.insert(place.begin(), i.row());
  return place;
}

void FocusPlace(QAbstractItemView* view, const std::vector<int>& place) {
  const QAbstractItemModel* model = view->model();
  if (!model || place.empty()) return;
  QModelIndex at;
  // Each number is cut to the rows there now. For {1, 4}, if row 1 has three children left, its
  // child 2 is taken; if it has none, the loop stops on row 1 itself. After a cut higher up, the
  // deeper numbers still apply under the row found.
  for (const int row : place) {
    const int count = model->rowCount(at);
    if (count == 0) break;
    at = model->index(std::min(row, count - 1), 0, at);
  }
  if (at.isValid() && !isShown(view, at)) {
    // A row not shown (a category left without members): the first shown row after it in
    // tree order, else the last one before it.
    QModelIndex before, after;
    bool passed = false;
    // Until `at` is met, `before` is overwritten by each shown row, so it ends as the nearest one;
    // the first shown row after `at` ends the walk. Children of `at` cannot be chosen while it is
    // hidden, as isShown checks their parents.
    FindNode(model, view->rootIndex(), [&](const QModelIndex& i) {
      if (i == at) {
        passed = true;
      } else if (isShown(view, i)) {
        (passed ? after : before) = i;
      }
      return after.isValid();
    });
    at = after.isValid() ? after : before;
  }
  // Tested here because FocusNode would clear the current row for an invalid index; with nothing
  // to show, the view stays as it is.
  if (at.isValid()) FocusNode(view, at);
}

// Depth first matters in a tree: for row 2, the third child of the first top row comes before the
// third top row. When no row fits, FocusNode clears the current row.
void FocusNodeByIndex(QAbstractItemView* view, int row) {
  if (!view->model()) return;
  FocusNode(view, FindNode(view->model(), view->rootIndex(), [row](const QModelIndex& i) { return i.row() == row; }));
}

void FocusFirstRow(QAbstractItemView* view) {
  const QAbstractItemModel* model = view->model();
  if (!model || view->currentIndex().isValid()) return;
  const QModelIndex root = view->rootIndex();
  for (int row = 0; row < model->rowCount(root); ++row) {
    const QModelIndex index = model->index(row, 0, root);
    if (!isRowHidden(view, index) && (index.flags() & Qt::ItemIsEnabled)) {
      FocusNode(view, index);
      return;
    }
  }
}

void FocusBO(QAbstractItemView* view, const IBaseBO& bo) { FocusNode(view, FindNodeOfBO(view, bo)); }

namespace {

// Takes in hidden columns too, so two rows that look alike on the screen can still differ here.
QStringList cellTexts(const QModelIndex& row) {
  QStringList texts;
  for (int c = 0; c < row.model()->columnCount(row.parent()); ++c) texts << row.siblingAtColumn(c).data().toString();
  return texts;
}

}  // namespace

std::vector<QStringList> RowTextsOfCurrent(const QAbstractItemView* view) {
  std::vector<QStringList> texts;
  const QModelIndex current = view->currentIndex();
  if (!current.isValid()) return texts;
  texts.push_back(cellTexts(current.siblingAtColumn(0)));
  // Parents give their first cell only, while the row itself gives all. A row "Apple", "3" under
  // "Fruit" becomes {{"Fruit"}, {"Apple", "3"}}, the form FocusRowWithTexts reads.
  for (QModelIndex p = current.parent(); p.isValid(); p = p.parent())
    texts.insert(texts.begin(), QStringList{p.siblingAtColumn(0).data().toString()});
  return texts;
}

void FocusRowWithTexts(QAbstractItemView* view, const std::vector<QStringList>& texts) {
  const QAbstractItemModel* model = view->model();
  if (texts.empty() || !model) return;
  // Level by level: under the parent found so far, the first row that reads the level's texts.
  QModelIndex at = view->rootIndex();
  for (std::size_t level = 0; level < texts.size(); ++level) {
    const bool last = level + 1 == texts.size();
    QModelIndex found;
    for (int r = 0; r < model->rowCount(at) && !found.isValid(); ++r) {
      const QModelIndex row = model->index(r, 0, at);
      // Only the last level compares all cells, which tells apart rows that share their first
      // text.
      if (last ? cellTexts(row) == texts[level] : row.data().toString() == texts[level].value(0)) found = row;
    }
    // Leaves without calling FocusNode, so the present current row stays when a level is not
    // found.
    if (!found.isValid()) return;
    at = found;
  }
  FocusNode(view, at);
}

void InstallTextAsHint(QAbstractItemView* view) { view->viewport()->installEventFilter(new TextAsHint(view)); }

void InstallHeaderClickSort(QTreeView* view) {
  QHeaderView* header = view->header();
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(true);
  // The sort state is kept here: the header flips its own indicator on a click, by rules of
  // its own, before it reports the click.
  auto column = std::make_shared<int>(-1);
  // Both handlers outlive this function, so the state is held by shared pointers that the
  // connections keep alive.
  auto order = std::make_shared<Qt::SortOrder>(Qt::AscendingOrder);
  // A list shown unsorted again (its mark taken off) starts a column's sort ascending.
  QObject::connect(header, &QHeaderView::sortIndicatorChanged, view, [column](int section) {
    if (section < 0) *column = -1;
  });
  QObject::connect(header, &QHeaderView::sectionClicked, view, [view, header, column, order](int clicked) {
    if (clicked < 0) return;
    TWaitCursor wait;
    if (*column == clicked) *order = *order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    *column = clicked;
    header->setSortIndicator(clicked, *order);
    view->sortByColumn(clicked, *order);
    // The current row stays current (the model moves it along) and is shown where it now stands.
    if (view->currentIndex().isValid()) view->scrollTo(view->currentIndex());
    view->viewport()->update();
  });
}

// Adds the text, a margin on both sides, the sort mark and 4 pixels to spare. A caption of 50
// pixels with a margin of 4 and a mark of 16 needs 50 + 8 + 16 + 4 = 78. The mark's room is
// counted even for an unsorted column, so the caption still fits once it is sorted.
int CaptionWidth(const QHeaderView* header, int section) {
  const QString caption =
      header->model() ? header->model()->headerData(section, header->orientation()).toString() : QString();
  const QStyle* style = header->style();
  return header->fontMetrics().horizontalAdvance(caption) +
         2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
         style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + 4;
}

void ResizeSectionToFit(QHeaderView* header, int section, int width) {
  header->resizeSection(section, std::max(width, CaptionWidth(header, section)));
}

int CellWidthToShow(const QAbstractItemView& view, const QString& sample) {
  if (sample.isEmpty()) return 0;
  const QFontMetrics metrics = view.fontMetrics();
  QChar widest = u'0';
  for (char16_t digit = u'1'; digit <= u'9'; ++digit)
    if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest)) widest = QChar(digit);
  QString text = sample;
  // If 8 is the widest digit, "12.50" is measured as "88.88"; other characters keep their own
  // width.
  for (QChar& c : text)
    if (c.isDigit()) c = widest;
  QStyleOptionViewItem option;
  option.initFrom(&view);
  option.font = view.font();
  // Without HasDisplay the style leaves the text out of the size.
  option.features = QStyleOptionViewItem::HasDisplay;
  option.text = text;
  return view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).width();
}

void InstallSpaceTick(QAbstractItemView* view, std::function<void(const QModelIndex& box)> tick) {
  view->installEventFilter(new SpaceTick(view, std::move(tick)));
}

void ShowOnItemsInPlace(QTreeWidget* list, int rowCount, bool& showing,
                        const std::function<void(QTreeWidgetItem* item, int row)>& show,
                        const std::function<void()>& rebuild) {
  if (list->topLevelItemCount() != rowCount) {
    // Passing `list` as the context drops the call if the list is destroyed first. `rebuild` is
    // copied into the queue, so what it captures must live until then.
    QMetaObject::invokeMethod(list, rebuild, Qt::QueuedConnection);
    return;
  }
  // Keeping the old value makes nesting work: a call made while `showing` is true leaves it true
  // for the outer one.
  const bool was = std::exchange(showing, true);
  // The count was compared once, so `show` must neither add nor remove top-level items.
  for (int row = 0; row < rowCount; ++row) show(list->topLevelItem(row), row);
  showing = was;
}

}  // namespace qor
