#include "shell/kit/treehelpers.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <vector>

#include "model/registers.h"
#include "opf/dm.h"
#include "shell/shellfixture.h"
#include "support/programmem.h"

namespace qor {
namespace {

using namespace vix::opf;

// Rows "B" (objects b) and "A" (object a, its child "C" object c) of a tree view.
class TreeHelpers : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    dm = qor::test::ProgramDataManager(db);
    a = NewBOOf<TBOTooliik>(*dm);
    b = NewBOOf<TBOTooliik>(*dm);
    c = NewBOOf<TBOTooliik>(*dm);
    model.appendRow(row(QStringLiteral("B"), b));
    QStandardItem* ra = row(QStringLiteral("A"), a);
    ra->appendRow(row(QStringLiteral("C"), c));
    model.appendRow(ra);
    view.setModel(&model);
    view.show();
  }
  static QStandardItem* row(const QString& text, const IBaseBO& bo) {
    auto* item = new QStandardItem(text);
    item->setData(QVariant::fromValue(bo), BORole);
    return item;
  }

  vix::opf::test::TMemDatabase db;
  std::shared_ptr<vix::opf::test::TMemDataManager> dm;
  IBaseBO a, b, c;
  QStandardItemModel model;
  QTreeView view;
};

TEST_F(TreeHelpers, FindAndFocusObjects) {
  EXPECT_EQ(GetFocusedBO(&view), nullptr);
  const QModelIndex ic = FindNodeOfBO(&view, c);
  ASSERT_TRUE(ic.isValid());
  EXPECT_EQ(ic.data().toString(), QStringLiteral("C"));
  EXPECT_FALSE(FindNodeOfBO(&view, nullptr).isValid());
  EXPECT_FALSE(FindNodeOfBO(&view, NewBOOf<TBOTooliik>(*dm)).isValid());

  FocusBO(&view, c);  // under a collapsed row: the row is expanded
  EXPECT_EQ(view.currentIndex(), ic);
  EXPECT_TRUE(view.isExpanded(ic.parent()));
  EXPECT_TRUE(view.selectionModel()->isSelected(ic));
  EXPECT_EQ(GetFocusedBO(&view), c);

  FocusNodeByIndex(&view, 1);  // the first row in tree order that is second among its siblings
  EXPECT_EQ(GetFocusedBO(&view), a);
  FocusNodeByIndex(&view, 0);
  EXPECT_EQ(GetFocusedBO(&view), b);

  // A hidden row (or one under a hidden row) cannot be focused: nothing is left focused.
  view.setRowHidden(1, QModelIndex(), true);
  FocusBO(&view, c);
  EXPECT_FALSE(view.currentIndex().isValid());
  EXPECT_FALSE(view.selectionModel()->hasSelection());
  EXPECT_EQ(GetFocusedBO(&view), nullptr);
}

TEST_F(TreeHelpers, HeaderClickSortsAndTogglesTheDirection) {
  InstallHeaderClickSort(&view);
  QHeaderView* header = view.header();
  auto clickHeader = [&](int section) {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
  };
  auto first = [&] { return model.index(0, 0).data().toString(); };
  clickHeader(0);
  EXPECT_EQ(first(), QStringLiteral("A"));
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
  clickHeader(0);
  EXPECT_EQ(first(), QStringLiteral("B"));
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
  clickHeader(0);
  EXPECT_EQ(first(), QStringLiteral("A"));
}

// The ticks of the rows shown on the items a list has, in place, its change handlers kept
// out meanwhile; a list of other items is rebuilt only after the signal it was changed in.
class ItemsInPlace : public test::WindowTest {};

TEST_F(ItemsInPlace, TheItemsTakeTheRowsOrTheRebuildWaits) {
  QTreeWidget list;
  QTreeWidgetItem* first = new QTreeWidgetItem(&list, QStringList{QStringLiteral("1")});
  new QTreeWidgetItem(&list, QStringList{QStringLiteral("2")});
  const std::vector<bool> ticks{false, true};
  bool showing = false;
  int changes = 0, rebuilds = 0;
  QObject::connect(&list, &QTreeWidget::itemChanged, [&] { changes += !showing; });
  const auto show = [&](QTreeWidgetItem* item, int row) {
    EXPECT_TRUE(showing);
    item->setCheckState(0, ticks[std::size_t(row)] ? Qt::Checked : Qt::Unchecked);
  };
  ShowOnItemsInPlace(&list, 2, showing, show, [&] { ++rebuilds; });
  EXPECT_FALSE(showing);
  EXPECT_EQ(list.topLevelItem(0), first);
  EXPECT_EQ(first->checkState(0), Qt::Unchecked);
  EXPECT_EQ(list.topLevelItem(1)->checkState(0), Qt::Checked);
  EXPECT_EQ(changes, 0);
  // Three rows over two items: nothing now, the rebuild once the event loop runs.
  ShowOnItemsInPlace(&list, 3, showing, show, [&] { ++rebuilds; });
  EXPECT_EQ(rebuilds, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(rebuilds, 1);
}

// Space from a column without a box ticks the row's box only where the user may tick it: a
// disabled row, a box the user may not tick and a row without a box keep theirs.
class SpaceTick : public test::WindowTest {};

TEST_F(SpaceTick, FromAnotherColumnOnlyABoxTheUserMayTick) {
  struct Row {
    const char* name;
    Qt::ItemFlags flags;
    bool box;
    int after;  // the first column's check state after Space in the second; -1 none
  };
  const Qt::ItemFlags enabled = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
  const std::vector<Row> rows{
      {"a box", enabled, true, Qt::Checked},
      {"a disabled row", enabled & ~Qt::ItemIsEnabled, true, Qt::Unchecked},
      {"a box the user may not tick", enabled & ~Qt::ItemIsUserCheckable, true, Qt::Unchecked},
      {"no box", enabled, false, -1},
  };
  QTreeWidget list;
  list.setColumnCount(2);
  for (const Row& row : rows) {
    auto* item = new QTreeWidgetItem(&list, {QString::fromUtf8(row.name), QStringLiteral("teine")});
    item->setFlags(row.flags);
    if (row.box) item->setCheckState(0, Qt::Unchecked);
  }
  InstallSpaceTick(&list);
  list.show();
  list.setFocus();
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    SCOPED_TRACE(rows[std::size_t(r)].name);
    list.setCurrentIndex(list.model()->index(r, 1));
    QTest::keyClick(&list, Qt::Key_Space);
    const QVariant state = list.model()->index(r, 0).data(Qt::CheckStateRole);
    EXPECT_EQ(state.isValid() ? state.toInt() : -1, rows[std::size_t(r)].after);
  }
}

}  // namespace
}  // namespace qor
