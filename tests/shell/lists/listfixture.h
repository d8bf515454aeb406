#pragma once
#include <QStringList>
#include <QTreeView>

#include "model/registers.h"
#include "shell/shellfixture.h"
#include "support/dmsession.h"

namespace qor::test {

// The list tests' database: subunits in a tree (by name: Kassa > Kaal > Ökoala, Kauplus > Ka,
// Ladu > Alkaan; Kassa valid from 01.01.2024, open-ended) and persons 1000..1299
// (support/personrows.h).
vix::test::TestDatabase& ListDb();
using ListSession = SessionOn<ListDb>;

class ListTest : public WindowTest {
 protected:
  // The root subunits, by name.
  vix::opf::IAnyBOList SubunitRoots();
  vix::opf::IAnyBOList Persons();
  // The texts of `column` of the rows a user sees: rows not hidden, children of expanded rows.
  static QStringList Shown(const QTreeView& tree, int column = 0);
  // Lets the event loop run a few turns.
  static void Settle();

  ListSession s;
};

}  // namespace qor::test
