// The person list by last name: the program sorts the names itself where the column has
// the UTF8 collation; the order must stay the database's.
#include <gtest/gtest.h>

#include <QList>

#include "dm/dm.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "opf/persistentbo.h"
#include "support/dmsession.h"
#include "support/seed.h"
#include "support/testdb.h"

namespace qor {
namespace {

using namespace vix::opf;

// Last names by identity, inserted in this order (not the identities' order, so that
// neither stored order nor identity order gives the answer): Estonian letters, upper and
// lower case, equal names, names that differ in trailing blanks or a tab (which the
// collation pads with blanks), an empty name, a NULL, and letters outside the UTF-16 order
// of code points (U+FB00 before U+1D504 by code point, after it by UTF-16 unit).
const char* kPersons = R"sql(
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (31, 'Tamm');
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (12, 'Zeller');
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (7, 'Šmidt');
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (25, 'Ämber');
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (3, 'de Vries');
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (18, 'Õun');
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (30, NULL);
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (9, '');
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (21, '   ');
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (14, 'Ab' || ASCII_CHAR(9));
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (2, 'Ab ');
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (27, 'Ab');
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (5, 'Ab!');
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (11, 'Zeller');
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (29, 'Šmidt');
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (1, 'Žukov');
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (16, 'Üle');
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (4, 'Öö');
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (23, 'Sepp');
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (6, 'šmidt');
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (20, 'ﬀ');
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (8, '𝔄');
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (10, 'Tamm');
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (19, 'Tamm');
INSERT INTO TAB_Isik (UID, Perenimi) VALUES (15, 'Saar');
)sql";

// User 17 reads persons through a view whose last name has the collation UNICODE (letters
// in the alphabet's order, not by code point).
const char* kMariView = R"sql(
CREATE VIEW U17_1 (UID, Eesnimi, Perenimi, Isikukood, ExtID) AS
  SELECT UID, Eesnimi, Perenimi COLLATE UNICODE, Isikukood, ExtID FROM TAB_Isik WHERE UID <> 31;
GRANT SELECT ON U17_1 TO MARI;
)sql";

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db(
      {QString::fromUtf8(kPersons), QString::fromUtf8(test::kUserMariSeed), QString::fromUtf8(kMariView)});
  return db;
}
using Session = test::SessionOn<Db>;

QList<int> IdsOf(const IAnyBOList& list) {
  QList<int> ids;
  for (const IBaseBO& bo : list->Items()) ids << std::static_pointer_cast<TBasePersistentBO>(bo)->GetID();
  return ids;
}

// The first column of every row of `sql`.
QList<int> IdsOf(const QString& sql) {
  vix::fb::Transaction tr(Db().attachment());
  vix::fb::Statement st(tr, sql);
  QList<int> ids;
  while (st.fetch()) ids << st.asInt(0);
  return ids;
}

// The last names of the persons, trailing blanks left out (the collations compare names
// padded with blanks, so "Ab" and "Ab " are equal and come in either order).
QStringList LastNamesOf(const QList<int>& ids) {
  QStringList names;
  for (int id : ids) {
    QString name = Db().queryText(QStringLiteral("SELECT Perenimi FROM TAB_Isik WHERE UID = :U"), {{u"U", id}});
    while (name.endsWith(u' ')) name.chop(1);
    names << name;
  }
  return names;
}

TEST(PersonList, OrderedAsTheDatabaseOrdersTheLastNamesEqualNamesByIdentity) {
  Session s;
  const IAnyBOList persons = s.dm->GetPersons();
  // The database's ORDER BY Perenimi; it leaves equal names in no fixed order, the list
  // takes them by identity.
  const QList<int> expected = IdsOf(QStringLiteral("SELECT UID FROM TAB_Isik ORDER BY Perenimi, UID"));
  EXPECT_EQ(IdsOf(persons), expected) << LastNamesOf(IdsOf(persons)).join(u'|').toStdString();
  // Only identities: the list's window loads the rows it shows.
  for (const IBaseBO& bo : persons->Items())
    EXPECT_EQ(std::static_pointer_cast<TBasePersistentBO>(bo)->GetState(), boID);
}

TEST(PersonList, ColumnOfAnotherCollationIsOrderedByTheDatabase) {
  Session mari(QStringLiteral("MARI"));
  ASSERT_EQ(mari.dm->GetInfo(BOClassGUID(1))->Table, QStringLiteral("U17_1"));
  const IAnyBOList persons = mari.dm->GetPersons();
  // Names equal for the collation may come in any order: compare the names.
  EXPECT_EQ(LastNamesOf(IdsOf(persons)), LastNamesOf(IdsOf(QStringLiteral("SELECT UID FROM U17_1 ORDER BY Perenimi"))));
  EXPECT_FALSE(IdsOf(persons).contains(31));
}

}  // namespace
}  // namespace qor
