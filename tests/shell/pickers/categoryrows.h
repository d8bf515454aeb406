#pragma once
#include <QAbstractItemModel>
#include <QStringList>
#include <QTreeView>

namespace qor::test {

// What a categorised register shows: "Category: member, member" for every category row
// that is not hidden, in row order.
inline QStringList CategoryRows(const QTreeView& tree) {
  QStringList out;
  const QAbstractItemModel* m = tree.model();
  for (int r = 0; r < m->rowCount(); ++r) {
    if (tree.isRowHidden(r, {})) continue;
    const QModelIndex c = m->index(r, 0);
    QStringList members;
    for (int k = 0; k < m->rowCount(c); ++k) members << m->index(k, 0, c).data().toString();
    out << c.data().toString() + QStringLiteral(": ") + members.join(QStringLiteral(", "));
  }
  return out;
}

}  // namespace qor::test
