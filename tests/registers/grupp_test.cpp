// Special days and groupings of contract annexes with their subgroups, in memory and
// through the register manager's loads and saves.
#include <gtest/gtest.h>

#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/boeripaev.h"
#include "model/bogrupp.h"
#include "opf/dm.h"
#include "schedule/botleplisa.h"
#include "support/expect_throw.h"
#include "support/shorthand.h"
#include "userregs.h"

namespace qor {
namespace {

using namespace vix::opf;
using test::UserSession;

// Takes an offset, not an ID: n = 2 gives the annex with ID 602, which is how it appears in the
// expected strings.
IBaseBO Lisa(TDataMngrFireBirdUIB& dm, int n) { return GetBOOf<TBOToolepinguLisa>(dm, test::kLisa + n); }

// Keeps the order of the offsets given, which Loaded later shows as the order of the annexes.
IAnyBOList Lisad(TDataMngrFireBirdUIB& dm, std::initializer_list<int> ns) {
  IAnyBOList list = std::make_shared<TBOList>(BOClassGUID(3));
  for (int n : ns) list->AddBO(Lisa(dm, n));
  return list;
}

// The stored subgroups of grouping `grupp` as "Name:annex,annex" by name, annexes ascending.
QString Stored(int grupp) {
  // Reads the tables in a transaction of its own, so the result shows what the sessions have
  // committed and not what their objects hold in memory.
  vix::fb::Transaction tr(test::UserDb().attachment());
  // The LEFT JOIN keeps a subgroup without annexes as one row with a null LepLisa; an inner join
  // would drop it and "A:" could not be told from a removed subgroup.
  vix::fb::Statement st(tr, QStringLiteral("SELECT s.Name, i.LepLisa FROM TAB_GruppSub s LEFT JOIN TAB_GruppItem i "
                                           "ON i.Grupp = s.UID WHERE s.Grupp = :G ORDER BY s.Name, i.LepLisa"));
  st.setInt(u"G", grupp);
  QStringList subs;
  QString name;
  QStringList members;
  // Closes the subgroup collected so far. The name is null until the first row is read, so the
  // first call adds nothing, and a grouping without subgroups gives an empty string.
  auto flush = [&] {
    if (!name.isNull()) subs << name + u':' + members.join(u',');
  };
  while (st.fetch()) {
    // The rows are sorted by name, so a changed name means that the previous subgroup is complete.
    // This relies on names being unique within the grouping.
    if (st.asText(0) != name) {
      flush();
      name = st.asText(0);
      members.clear();
    }
    if (!st.isNull(1)) members << QString::number(st.asInt(1));
  }
  // The last subgroup has no following row to close it.
  flush();
  tr.commit();
  return subs.join(u';');
}

// A grouping as its objects read it: "Name:annex,annex" per subgroup in list order.
QString Loaded(TBOGrupp& g) {
  // Nothing is sorted here, unlike in Stored, so the result also shows where a moved annex was
  // inserted.
  QStringList subs;
  for (int i = 0; i < g.Items()->GetCount(); ++i) {
    const auto sub = g.Items()->GetItem(i);
    QStringList members;
    for (const IBaseBO& l : sub->Items()->Items())
      members << QString::number(std::static_pointer_cast<TBasePersistentBO>(l)->GetID());
    subs << sub->Name() + u':' + members.join(u',');
  }
  return subs.join(u';');
}

TEST(Eripaev, DefaultsAndValidation) {
  UserSession s;
  auto day = NewBOOf<TBOEripaev>(*s.dm);
  day->Name.Set(QStringLiteral("Jõululaupäev"));
  EXPECT_EQ(day->Kuupaev(), vix::NoDate);
  EXPECT_EQ(day->BkColor(), 0x1FFFFFFF);
  EXPECT_EQ(day->HdrTxtColor(), 0x1FFFFFFF);
  EXPECT_EQ(test::Findings(*day), QStringList{QStringLiteral("0|Kuupaev|Kuupäev peab olema määratud")});
  // Setting 0 must leave the date unset, as if it had never been given.
  day->Kuupaev.Set(0);
  EXPECT_EQ(day->Kuupaev(), vix::NoDate);
  day->Kuupaev.Set(vix::test::Day(2024, 12, 24));
  day->BkColor.Set(0x0000FF);
  day->Save();
  // The values are read back through another session, so they have to come from the stored row and
  // not from the object just saved.
  UserSession again;
  auto back = GetBOOf<TBOEripaev>(*again.dm, day->GetID());
  EXPECT_EQ(back->Kuupaev(), vix::test::Day(2024, 12, 24));
  EXPECT_EQ(back->BkColor(), 0x0000FF);
  EXPECT_EQ(back->TxtColor(), 0x1FFFFFFF);
}

TEST(Grupp, SubgroupsInMemory) {
  UserSession s;
  auto g = NewBOOf<TBOGrupp>(*s.dm);
  EXPECT_EQ(test::Findings(*g),
            (QStringList{QStringLiteral("0|Name|Nimi peab olema määratud"),
                         QStringLiteral("0|Items|Vähemalt üks alamgrupp peab olema defineeritud")}));
  auto bare = NewBOOf<TBOAlamgrupp>(*s.dm);
  bare->Name.Set(QStringLiteral("X"));
  EXPECT_EQ(test::Findings(*bare), (QStringList{QStringLiteral("0|Grupp|Grupp peab olema määratud"),
                                                QStringLiteral("0|Items|Alamgrupis peab olema vähemalt üks liige")}));

  // names that differ in letter case name one subgroup, as last written, with the last annexes
  g->AddAlamgrupp(QStringLiteral("laud"), Lisad(*s.dm, {0, 1}));
  // "Laud" matches the existing "laud": that subgroup keeps its first place, takes the new
  // spelling, and its annexes 600 and 601 are replaced by 602.
  auto laud = g->AddAlamgrupp(QStringLiteral("Laud"), Lisad(*s.dm, {2}));
  g->AddAlamgrupp(QStringLiteral("Kassa"), Lisad(*s.dm, {3}));
  EXPECT_EQ(Loaded(*g), QStringLiteral("Laud:602;Kassa:603"));
  EXPECT_EQ(laud->Grupp(), g);
  EXPECT_EQ(g->GetAlamgrupiNimi(Lisa(*s.dm, 2), QStringLiteral("-")), QStringLiteral("Laud"));
  // Annex 600 went when the list was replaced, so it is in no subgroup and the fallback text comes
  // back.
  EXPECT_EQ(g->GetAlamgrupiNimi(Lisa(*s.dm, 0), QStringLiteral("-")), QStringLiteral("-"));

  // moves: into the subgroup holding it already or into no such name changes nothing;
  // the name is compared exactly
  struct {
    int lisa;
    const char* name;
    bool moved;
    const char* after;
  } moves[] = {
      {2, "Laud", false, "Laud:602;Kassa:603"},
      {2, "kassa", false, "Laud:602;Kassa:603"},
      {2, "Kassa", true, "Laud:;Kassa:603,602"},
      {0, "Laud", true, "Laud:600;Kassa:603,602"},
  };
  // The cases build on each other, so their order matters: each starts from the state the one
  // before left. The third takes 602 out of "Laud", which stays as an empty subgroup, and appends
  // it after 603. The fourth adds 600, which no subgroup held.
  for (const auto& m : moves) {
    SCOPED_TRACE(m.name);
    EXPECT_EQ(g->MoveToAlamgrupp(Lisa(*s.dm, m.lisa), QString::fromUtf8(m.name)), m.moved);
    EXPECT_EQ(Loaded(*g), QString::fromUtf8(m.after));
  }
}

TEST(Grupp, SavedAndReadBackWithEverySubgroup) {
  int id = 0;
  {
    UserSession s;
    auto g = NewBOOf<TBOGrupp>(*s.dm);
    g->Name.Set(QStringLiteral("Vahetused"));
    g->AddAlamgrupp(QStringLiteral("A"), Lisad(*s.dm, {0, 1}));
    g->AddAlamgrupp(QStringLiteral("B"), Lisad(*s.dm, {2}));
    g->Save();
    id = g->GetID();
    ASSERT_NE(id, 0);
    EXPECT_EQ(test::UserDb().queryInt(QStringLiteral("SELECT Owner FROM TAB_Grupp WHERE UID = :U"), {{u"U", id}}), 1);
  }
  EXPECT_EQ(Stored(id), QStringLiteral("A:600,601;B:602"));
  {
    // a subgroup added to the stored grouping: the stored ones stay
    UserSession s;
    auto g = GetBOOf<TBOGrupp>(*s.dm, id);
    g->AddAlamgrupp(QStringLiteral("C"), Lisad(*s.dm, {3}));
    g->Save();
  }
  EXPECT_EQ(Stored(id), QStringLiteral("A:600,601;B:602;C:603"));
  {
    UserSession s;
    auto g = GetBOOf<TBOGrupp>(*s.dm, id);
    EXPECT_EQ(Loaded(*g), QStringLiteral("A:600,601;B:602;C:603"));
    // an emptied subgroup and a removed one
    g->Items()->GetItem(0)->SetItems(nullptr);
    // The emptied "A" still has index 0, so index 1 is "B". After the save "A" remains as a row
    // without annexes, while "B" is gone.
    g->Items()->RemoveChild(g->Items()->GetItem(1));
    g->Save();
  }
  EXPECT_EQ(Stored(id), QStringLiteral("A:;C:603"));
  {
    UserSession s;
    auto g = GetBOOf<TBOGrupp>(*s.dm, id);
    EXPECT_EQ(Loaded(*g), QStringLiteral("A:;C:603"));
    // a named grouping saves the two subgroups of a move at once
    EXPECT_TRUE(g->MoveToAlamgrupp(Lisa(*s.dm, 3), QStringLiteral("A")));
  }
  // The block above never calls Save: MoveToAlamgrupp itself has written both the subgroup that
  // lost 603 and the one that gained it.
  EXPECT_EQ(Stored(id), QStringLiteral("A:603;C:"));
  {
    // a grouping emptied of subgroups (which validation refuses) through the manager
    UserSession s;
    auto g = GetBOOf<TBOGrupp>(*s.dm, id);
    while (g->Items()->GetCount() > 0) g->Items()->RemoveChild(g->Items()->GetItem(0));
    // Calls the register manager directly because Save on the object would stop at the validation
    // that demands at least one subgroup.
    s.dm->RegistersManager()->SaveTBOGrupp(g, s.dm->InfoOf(BOClassGUID(43)));
  }
  EXPECT_EQ(Stored(id), QString());
  EXPECT_EQ(test::UserDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_GruppItem i JOIN TAB_GruppSub s ON "
                                                   "s.UID = i.Grupp WHERE s.Grupp = :G"),
                                    {{u"G", id}}),
            0);
}

TEST(Grupp, OwnerIsTheSavingUserAndNamesMatchTheUsersGrouping) {
  const int marisID = 9000;
  // The row starts with owner 17, so the 1 found after the save can only have been written by that
  // save.
  test::UserDb().execute(QStringLiteral("INSERT INTO TAB_Grupp (UID, Owner, Name) VALUES (:U, 17, 'Mari oma')"),
                         {{u"U", marisID}});
  test::UserDb().execute(QStringLiteral("INSERT INTO TAB_GruppSub (UID, Grupp, Name) VALUES (9001, :U, 'S')"),
                         {{u"U", marisID}});
  UserSession s;
  auto maris = GetBOOf<TBOGrupp>(*s.dm, marisID);
  maris->Name.Set(QStringLiteral("Mari oma 2"));
  maris->Save();
  EXPECT_EQ(test::UserDb().queryInt(QStringLiteral("SELECT Owner FROM TAB_Grupp WHERE UID = :U"), {{u"U", marisID}}),
            1);
  EXPECT_EQ(Stored(marisID), QStringLiteral("S:"));

  // a new grouping named as a stored one of the same user takes that row
  auto g = NewBOOf<TBOGrupp>(*s.dm);
  g->Name.Set(QStringLiteral("Mari oma 2"));
  g->AddAlamgrupp(QStringLiteral("T"), Lisad(*s.dm, {1}));
  g->Save();
  // The new object takes over the stored ID, and its subgroups replace the stored ones: "S" goes
  // and "T" comes.
  EXPECT_EQ(g->GetID(), marisID);
  EXPECT_EQ(Stored(marisID), QStringLiteral("T:601"));
  // From now on the data manager answers this ID with g, no longer with the object loaded earlier
  // as maris.
  EXPECT_EQ(GetBOOf<TBOGrupp>(*s.dm, marisID), g);
}

}  // namespace
}  // namespace qor
