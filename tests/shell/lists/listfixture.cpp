#include "shell/lists/listfixture.h"

#include <QCoreApplication>

#include "model/boisik.h"
#include "model/ids.h"
#include "opf/dm.h"
#include "support/personrows.h"

namespace qor::test {

vix::test::TestDatabase& ListDb() {
  static vix::test::TestDatabase db({QStringLiteral(R"sql(
INSERT INTO TAB_Allyksus (UID, Name, Alates) VALUES (10, 'Kassa', 45292);
INSERT INTO TAB_Allyksus (UID, Parent, Name) VALUES (11, 10, 'Kaal');
INSERT INTO TAB_Allyksus (UID, Parent, Name) VALUES (12, 11, 'Ökoala');
INSERT INTO TAB_Allyksus (UID, Name) VALUES (20, 'Ladu');
INSERT INTO TAB_Allyksus (UID, Parent, Name) VALUES (21, 20, 'Alkaan');
INSERT INTO TAB_Allyksus (UID, Name) VALUES (30, 'Kauplus');
INSERT INTO TAB_Allyksus (UID, Parent, Name) VALUES (31, 30, 'Ka');
)sql")});
  static bool filled = false;
  if (!filled) {
    filled = true;
    InsertPersons(db.attachment(), 1000, 300);
  }
  return db;
}

vix::opf::IAnyBOList ListTest::SubunitRoots() {
  const vix::opf::IAnyBOList all = s.dm->GetAllBOsByName(TBOAllyksus::StaticClass().GUID());
  return all->Select([](const vix::opf::IBaseBO& bo) { return !std::static_pointer_cast<TBOAllyksus>(bo)->Parent(); });
}

vix::opf::IAnyBOList ListTest::Persons() { return s.dm->GetPersons(); }

namespace {
void shown(const QTreeView& tree, const QModelIndex& parent, int column, QStringList& out) {
  const QAbstractItemModel* model = tree.model();
  for (int r = 0; r < model->rowCount(parent); ++r) {
    if (tree.isRowHidden(r, parent)) continue;
    const QModelIndex i = model->index(r, 0, parent);
    out << model->index(r, column, parent).data().toString();
    if (tree.isExpanded(i)) shown(tree, i, column, out);
  }
}
}  // namespace

QStringList ListTest::Shown(const QTreeView& tree, int column) {
  QStringList out;
  shown(tree, {}, column, out);
  return out;
}

void ListTest::Settle() {
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

}  // namespace qor::test
