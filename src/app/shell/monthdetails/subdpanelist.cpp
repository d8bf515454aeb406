/*
 * Builds and fills the two-column lists and the labels of the detail panes. A fill makes two
 * passes over the rows: MakeItem turns each row and its children into a detached item tree, then
 * ApplyStates walks the same rows again once the items belong to the list. The second pass pairs
 * items with rows by position, so both passes must keep the same order.
 */
#include "shell/monthdetails/subdpanelist.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include "shell/kit/treehelpers.h"

namespace qor {

QTreeWidget* MakeSubDPaneList(QWidget* parent, const char* name, int valueWidth, bool decorated) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(QLatin1String(name));
  list->setColumnCount(2);
  list->setHeaderHidden(true);
  list->setRootIsDecorated(decorated);
  list->setUniformRowHeights(true);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setFrameShape(QFrame::NoFrame);
  QHeaderView* header = list->header();
  // A stretching last section would override the fixed width of column 1.
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  header->setSectionResizeMode(1, QHeaderView::Fixed);
  header->resizeSection(1, valueWidth);
  InstallTextAsHint(list);
  return list;
}

namespace {

QTreeWidgetItem* MakeItem(const TSubDPaneRow& row) {
  auto* item = new QTreeWidgetItem(QStringList{row.Caption, row.Value});
  item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  for (const TSubDPaneRow& child : row.Children) item->addChild(MakeItem(child));
  return item;
}

// Applies the rows' states once the items are in the list (hiding and expanding need it).
void ApplyStates(QTreeWidget& list, QTreeWidgetItem* item, const TSubDPaneRow& row) {
  item->setHidden(!row.Visible);
  item->setExpanded(row.Expanded);
  // Parents come before their children, and with several rows marked the last one visited ends up
  // current.
  if (row.Selected) list.setCurrentItem(item);
  for (std::size_t i = 0; i < row.Children.size(); ++i)
    ApplyStates(list, item->child(static_cast<int>(i)), row.Children[i]);
}

}  // namespace

void FillSubDPaneList(QTreeWidget& list, const std::vector<TSubDPaneRow>& rows) {
  // Deletes the old items, so a pointer kept to one is invalid after a fill.
  list.clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows.size()));
  for (const TSubDPaneRow& row : rows) items << MakeItem(row);
  list.addTopLevelItems(items);
  for (std::size_t i = 0; i < rows.size(); ++i) ApplyStates(list, items[static_cast<qsizetype>(i)], rows[i]);
}

QLabel* MakeSubDLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  // The default format would render text that looks like markup as rich text.
  label->setTextFormat(Qt::PlainText);
  return label;
}

void ShowSubDLabel(QLabel& label, const TSubDLabel& shown) {
  label.setText(shown.Text);
  label.setToolTip(shown.Hint);
}

}  // namespace qor
