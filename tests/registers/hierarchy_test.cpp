/*
 * Tests the tree of subunits and positions: walking up and down it, the stored left and right
 * bounds, the refusal of cycles, and the rules for periods of use. Trees are usually saved in one
 * session and read in another, so that the expectations meet what was stored. Cycles are tried in
 * two ways: set on objects, where validation must refuse them, and written straight into the
 * table, where each walk still has to end. The period tests first check single date ranges, then
 * how a parent's range limits its children. Equality of positions closes the file.
 */
#include <gtest/gtest.h>

#include "model/ids.h"
#include "model/registers.h"
#include "opf/errors.h"
#include "session.h"
#include "support/expect_throw.h"

namespace qor {
namespace {

using namespace vix::opf;
using test::Db;
using test::Findings;
using test::Names;
using test::Session;
using vix::NoDate;
using vix::TBOID;
using vix::TIntDate;

// Shared by the tests of cycles made in memory and of cycles found in stored rows, since both must
// lead to the same finding.
const QString kOwnParent = QStringLiteral("1|Parent|Element ei saa olla iseenda parentiks");

// Creates and saves a subunit, so the result has an ID and can serve as parent of the next one. A
// null parent makes it top-level, and dates left out stay NoDate, meaning no bound on that side.
IBOAllyksus SavedYksus(Session& s, const QString& name, const IBOAllyksus& parent, TIntDate alates = NoDate,
                       TIntDate kuni = NoDate) {
  auto y = NewBOOf<TBOAllyksus>(*s.dm);
  y->Name.Set(name);
  y->SetParent(parent);
  y->Alates.Set(alates);
  y->Kuni.Set(kuni);
  y->Save();
  return y;
}

TEST(NameHierarchy, PathsChildrenAndSubtreeOfAThreeLevelTree) {
  TBOID a, b, b2, c;
  {
    Session s;
    auto keskus = SavedYksus(s, QStringLiteral("Keskus"), nullptr);
    auto ladu = SavedYksus(s, QStringLiteral("Ladu"), keskus);
    auto kontor = SavedYksus(s, QStringLiteral("Kontor"), keskus);
    auto oine = SavedYksus(s, QStringLiteral("Öine vahetus"), ladu);
    // Only the IDs leave this block; the objects belong to a session that ends here, and the
    // checks below load their own.
    a = keskus->GetID(), b = ladu->GetID(), b2 = kontor->GetID(), c = oine->GetID();
  }
  Session s;
  auto keskus = GetBOOf<TBOAllyksus>(*s.dm, a);
  struct Case {
    TBOID id;
    const char* path;
    const char* rootFirst;
    int nodes;
    bool underKeskus;
  };
  // Path goes from the nearest parent up and puts the separator after each name; with rootFirst
  // the order turns round and the separator comes before each name. NodeCount counts direct
  // children only: the root has three descendants but a count of 2.
  const Case cases[] = {
      {a, "", "", 2, false},
      {b, "Keskus <- ", " / Keskus", 1, true},
      {b2, "Keskus <- ", " / Keskus", 0, true},
      {c, "Ladu <- Keskus <- ", " / Keskus / Ladu", 0, true},
  };
  for (const Case& k : cases) {
    auto y = GetBOOf<TBOAllyksus>(*s.dm, k.id);
    SCOPED_TRACE(y->Name().toStdString());
    EXPECT_EQ(y->Path(), QString::fromUtf8(k.path));
    EXPECT_EQ(y->PathText(QStringLiteral(" <- "), false), QString::fromUtf8(k.path));
    EXPECT_EQ(y->PathText(QStringLiteral(" / "), true), QString::fromUtf8(k.rootFirst));
    EXPECT_EQ(y->NodeCount(), k.nodes);
    EXPECT_EQ(y->HasAncestor(keskus), k.underKeskus);
    // In a tree without a cycle an item is not its own ancestor; the test with stored cycles below
    // expects the opposite.
    EXPECT_FALSE(y->HasAncestor(y));
    EXPECT_EQ(y->GetOwner().get(), y->Parent().get());
  }
  // Children are ordered by Name and are the cached objects of their rows.
  EXPECT_EQ(Names(keskus->GetChildren()), (QStringList{QStringLiteral("Kontor"), QStringLiteral("Ladu")}));
  // "Kontor" sorts before "Ladu", so index 1 is "Ladu". Comparing pointers shows that the child
  // list holds the same object that GetBOOf returns, not a second copy.
  EXPECT_EQ(keskus->GetChild(1).get(), GetBOOf<TBOAllyksus>(*s.dm, b).get());
  EXPECT_THROW_MSG(keskus->GetChild(2), EBOListError, "List index out of bounds (2)");
  // Pre-order: each parent before its children.
  EXPECT_EQ(Names(keskus->GetSubtree()), (QStringList{QStringLiteral("Keskus"), QStringLiteral("Kontor"),
                                                      QStringLiteral("Ladu"), QStringLiteral("Öine vahetus")}));
  EXPECT_EQ(Names(GetBOOf<TBOAllyksus>(*s.dm, b)->GetSubtree()),
            (QStringList{QStringLiteral("Ladu"), QStringLiteral("Öine vahetus")}));
  // The list of top-level subunits holds the root and none of its descendants.
  const IAnyBOList tops = s.dm->GetTopSubunits();
  EXPECT_TRUE(tops->Contains(keskus));
  EXPECT_FALSE(tops->Contains(GetBOOf<TBOAllyksus>(*s.dm, c)));
}

TEST(NameHierarchy, SubunitBoundsFollowTheTreeAsItChanges) {
  TBOID a, b, c, d;
  {
    Session s;
    auto juur = SavedYksus(s, QStringLiteral("Juur"), nullptr);
    auto vasak = SavedYksus(s, QStringLiteral("Vasak"), juur);
    auto parem = SavedYksus(s, QStringLiteral("Parem"), juur);
    auto leht = SavedYksus(s, QStringLiteral("Leht"), vasak);
    a = juur->GetID(), b = vasak->GetID(), c = parem->GetID(), d = leht->GetID();
  }
  // Opens a new session for each call, because an object loaded earlier could still hold the
  // bounds from before a change.
  auto bounds = [](TBOID id) {
    Session s;
    auto y = GetBOOf<TBOAllyksus>(*s.dm, id);
    return std::make_pair(y->ID_Left(), y->ID_Right());
  };
  // subtree test: a descendant's Lft lies inside its ancestor's bounds
  auto inside = [&](TBOID child, TBOID parent) {
    const auto c = bounds(child), p = bounds(parent);
    // Both ends must lie strictly inside, so a subunit is never inside itself, and siblings fail
    // because their ranges do not nest.
    return p.first < c.first && c.second < p.second;
  };
  EXPECT_TRUE(inside(b, a));
  EXPECT_TRUE(inside(d, b));
  EXPECT_TRUE(inside(c, a));
  EXPECT_FALSE(inside(d, c));
  {
    Session s;  // the leaf moves under the other branch
    auto leht = GetBOOf<TBOAllyksus>(*s.dm, d);
    leht->SetParent(GetBOOf<TBOAllyksus>(*s.dm, c));
    leht->Save();
  }
  // Moving the leaf must change the bounds of both branches: it leaves the range of its old
  // parent, enters that of the new one, and stays within the root.
  EXPECT_TRUE(inside(d, c));
  EXPECT_FALSE(inside(d, b));
  EXPECT_TRUE(inside(d, a));
  // Taken after the move, so the comparison below covers only the effect of the rename.
  const auto before = bounds(a);
  {
    Session s;  // a rename with stale bounds in the object leaves the stored bounds alone
    auto juur = GetBOOf<TBOAllyksus>(*s.dm, a);
    // Puts a wrong left bound into the object; if Save wrote it, the stored pair would differ from
    // the one read before.
    juur->SetID_Left(-1);
    juur->Name.Set(QStringLiteral("Juur 2"));
    juur->Save();
  }
  EXPECT_EQ(bounds(a), before);
}

TEST(NameHierarchy, OwnerIsTheParentOfTheSameClassOnly) {
  Session s;
  auto y = NewBOOf<TBOAllyksus>(*s.dm);
  auto p = NewBOOf<TBOAllyksus>(*s.dm);
  y->SetOwner(p);
  EXPECT_EQ(y->Parent().get(), p.get());
  y->SetOwner(NewBOOf<TBOAmet>(*s.dm));  // a position is no subunit: the parent goes
  EXPECT_EQ(y->Parent(), nullptr);
}

// A parent that is the item or one of its descendants would close a cycle: refused, with
// the cycle of one item as well as longer ones.
TEST(NameHierarchy, ParentsThatCloseACycleAreRefused) {
  // The three items form one chain, A over B over C, with a separate root D; the cases below are
  // set against this starting shape.
  Session s;
  auto a = SavedYksus(s, QStringLiteral("Tsükkel A"), nullptr);
  auto b = SavedYksus(s, QStringLiteral("Tsükkel B"), a);
  auto c = SavedYksus(s, QStringLiteral("Tsükkel C"), b);
  auto other = SavedYksus(s, QStringLiteral("Tsükkel D"), nullptr);
  struct Case {
    IBOAllyksus item, parent;
    bool refused;
  };
  const Case cases[] = {
      {a, a, true},      // itself
      {a, b, true},      // its child
      {a, c, true},      // its grandchild
      {b, c, true},      // its child, one level down
      {c, a, false},     // moving up the tree
      {a, other, false}  // under another tree
  };
  for (const Case& k : cases) {
    SCOPED_TRACE((k.item->Name() + QStringLiteral(" under ") + k.parent->Name()).toStdString());
    // Remembered so that each case starts from the same chain; without the reset a refused parent
    // would stay and spoil the following cases.
    const IBOAllyksus before = k.item->Parent();
    k.item->SetParent(k.parent);
    // Looks for this one finding instead of comparing the whole list, since only the cycle rule is
    // at stake here.
    EXPECT_EQ(Findings(*k.item).contains(kOwnParent), k.refused);
    // Only refused parents are tried with Save, so the accepted moves stay in memory and the
    // stored chain is not changed.
    if (k.refused) {
      EXPECT_THROW_MSG(k.item->Save(), EBOError, "Vigased andmed:\r\n - Element ei saa olla iseenda parentiks\r\n");
    }
    k.item->SetParent(before);
  }
  // Positions follow the same rule.
  auto amet = NewBOOf<TBOAmet>(*s.dm);
  amet->Name.Set(QStringLiteral("Juhataja"));
  // This item has never been saved, so the check has to recognise it as its own parent before it
  // has a stored row.
  amet->SetParent(amet);
  EXPECT_EQ(Findings(*amet), QStringList{kOwnParent});
}

// Rows that already form a cycle (written by another program or by hand) end every walk.
TEST(NameHierarchy, CycleInStoredRowsEndsEveryWalk) {
  // The rows go in without a parent first, because a ring has no order in which each parent exists
  // before its child; the updates then close it.
  for (int id : {9001, 9002, 9003, 9004})
    Db().execute(QStringLiteral("INSERT INTO TAB_Allyksus(UID, Name) VALUES(:U, 'Ring ' || CAST(:N AS VARCHAR(10)))"),
                 {{u"U", id}, {u"N", id}});
  // 9001 -> 9002 -> 9003 -> 9001, and 9004 its own parent.
  const std::pair<int, int> parents[] = {{9001, 9002}, {9002, 9003}, {9003, 9001}, {9004, 9004}};
  for (const auto& [id, parent] : parents)
    Db().execute(QStringLiteral("UPDATE TAB_Allyksus SET Parent = :P WHERE UID = :U"), {{u"P", parent}, {u"U", id}});

  Session s;
  auto x = GetBOOf<TBOAllyksus>(*s.dm, 9001);
  // The walk goes from 9001 to 9002 and 9003 and stops when the next parent would be 9001 again,
  // so the starting item is not part of its own path.
  EXPECT_EQ(x->Path(), QStringLiteral("Ring 9002 <- Ring 9003 <- "));
  EXPECT_EQ(x->PathText(QStringLiteral("/"), true), QStringLiteral("/Ring 9003/Ring 9002"));
  // Here the walk up does come back to x, which makes it its own ancestor. Asking for 9004, which
  // is not in the ring, must end with false and not circle on.
  EXPECT_TRUE(x->HasAncestor(x));
  EXPECT_FALSE(x->HasAncestor(GetBOOf<TBOAllyksus>(*s.dm, 9004)));
  // Going down reverses the direction: the child of 9001 is the row whose Parent is 9001, which is
  // 9003, and its child is 9002. The child of 9002 would be 9001, already listed, so the walk
  // ends.
  EXPECT_EQ(Names(x->GetSubtree()),
            (QStringList{QStringLiteral("Ring 9001"), QStringLiteral("Ring 9003"), QStringLiteral("Ring 9002")}));
  EXPECT_EQ(Findings(*x), QStringList{kOwnParent});

  auto self = GetBOOf<TBOAllyksus>(*s.dm, 9004);
  // The first parent is the item itself, so the path is empty although Parent is set.
  EXPECT_EQ(self->Path(), QString());
  EXPECT_TRUE(self->HasAncestor(self));
  EXPECT_EQ(Names(self->GetSubtree()), QStringList{QStringLiteral("Ring 9004")});
  EXPECT_EQ(Findings(*self), QStringList{kOwnParent});
}

// After a move the old and the new parent read their children again.
TEST(NameHierarchy, SaveOfAMovedItemRefreshesBothParents) {
  Session s;
  auto p1 = SavedYksus(s, QStringLiteral("Vana struktuur"), nullptr);
  auto p2 = SavedYksus(s, QStringLiteral("Uus struktuur"), nullptr);
  auto child = SavedYksus(s, QStringLiteral("Liikuv osakond"), p1);
  // Asking for the counts before the move makes both parents read their children, so the later
  // counts show that the save made them read again.
  ASSERT_EQ(p1->NodeCount(), 1);
  ASSERT_EQ(p2->NodeCount(), 0);
  child->SetParent(p2);
  child->Save();
  EXPECT_EQ(p1->NodeCount(), 0);
  EXPECT_EQ(p2->NodeCount(), 1);
  // The refreshed list holds the very object that was moved.
  EXPECT_EQ(p2->GetChild(0).get(), child.get());
  EXPECT_EQ(child->Path(), QStringLiteral("Uus struktuur <- "));
  // A parent with unsaved edits keeps them; it only reads its children again.
  p2->Name.Set(QStringLiteral("Uus struktuur, muudetud"));
  child->SetParent(p1);
  child->Save();
  // The refresh must not reload the parent's own fields: p2 stays changed with its unsaved name,
  // while its child count falls to 0.
  EXPECT_EQ(p2->GetState(), boChanged);
  EXPECT_EQ(p2->Name(), QStringLiteral("Uus struktuur, muudetud"));
  EXPECT_EQ(p2->NodeCount(), 0);
  EXPECT_EQ(p1->NodeCount(), 1);
}

TEST(Allyksus, PeriodTests) {
  struct Case {
    TIntDate alates, kuni;  // the subunit's period
    TIntDate d;             // IsValidOn
    TIntDate a, b;          // ContainsRange, OverlapsRange
    bool validOn, contains, overlaps;
  };
  const TIntDate N = NoDate;
  // NoDate means no limit on that side, and both ends belong to the period. For 10..20, the range
  // 15..25 overlaps but is not contained, and 15 without an end is not contained either, since it
  // runs past 20.
  const Case cases[] = {
      {N, N, 5, N, N, true, true, true},        // no bounds: everything
      {10, 20, 10, 10, 20, true, true, true},   // bounds inclusive
      {10, 20, 21, 5, 9, false, false, false},  // outside
      {10, 20, 9, 15, 25, false, false, true},  // overlapping
      {10, 20, 20, 15, N, true, false, true},   // an open end never fits a closed one
      {10, N, 1000, 15, N, true, true, true},   // open end
      {10, N, 9, 1, 9, false, false, false},    {N, 20, -5000, N, 20, true, true, true},  // open start
      {N, 20, 21, 21, 30, false, false, false},
  };
  for (const Case& k : cases) {
    // Built without a session or data manager, as the three date tests work from the object's own
    // two dates.
    auto y = std::make_shared<TBOAllyksus>();
    y->Alates.Set(k.alates);
    y->Kuni.Set(k.kuni);
    SCOPED_TRACE(testing::Message() << k.alates << ".." << k.kuni << " d " << k.d << " " << k.a << ".." << k.b);
    EXPECT_EQ(y->IsValidOn(k.d), k.validOn);
    EXPECT_EQ(y->ContainsRange(k.a, k.b), k.contains);
    EXPECT_EQ(y->OverlapsRange(k.a, k.b), k.overlaps);
  }
}

TEST(Allyksus, PeriodsOfParentsAndChildren) {
  TBOID parentID, childID;
  {
    Session s;
    // The stored periods are 100..200 for the parent and 120..150 for its child; the cases below
    // change one of them at a time.
    auto p = SavedYksus(s, QStringLiteral("Struktuur"), nullptr, 100, 200);
    auto c = SavedYksus(s, QStringLiteral("Osakond"), p, 120, 150);
    parentID = p->GetID();
    childID = c->GetID();
  }
  const QString reversed = QStringLiteral("1|Alates|Alguskuupäev peab olema varasem kui lõppkuupäev");
  const QString outsideParent = QStringLiteral(
      "1|Alates|Allüksuse kasutuseloleku kuupäevad peavad olema samas vahemikus kui struktuuril mille koosseisu see "
      "kuulub");
  const QString childOutside = QStringLiteral(
      "1|Alates|Alam-allüksuse \"Osakond\" kasutuseloleku kuupäevad peavad olema samas vahemikus kui allüksusel "
      "Struktuur");
  struct Case {
    const char* what;
    bool editParent;
    TIntDate alates, kuni;
    QStringList findings;
  };
  const TIntDate N = NoDate;
  // The order of the dates and the fit with the relative are checked separately, so one edit can
  // give two findings: 250..50 is reversed and also outside 100..200, while 150..120 is only
  // reversed. With the parent at 130..200, the child's start at 120 falls outside and the finding
  // names the child.
  const Case cases[] = {
      {"child inside", false, 100, 200, {}},
      {"child starts early", false, 90, 150, {outsideParent}},
      {"child without end", false, 120, N, {outsideParent}},
      {"child reversed inside", false, 150, 120, {reversed}},
      {"child reversed outside", false, 250, 50, {reversed, outsideParent}},
      {"parent narrowed", true, 130, 200, {childOutside}},
      {"parent reversed", true, 200, 100, {reversed, childOutside}},
      {"parent without bounds", true, N, N, {}},
      {"parent open end", true, 110, N, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new session for each case and no Save, so each edit starts from the stored periods and the
    // cases do not affect each other.
    Session s;
    auto y = GetBOOf<TBOAllyksus>(*s.dm, k.editParent ? parentID : childID);
    y->Alates.Set(k.alates);
    y->Kuni.Set(k.kuni);
    EXPECT_EQ(Findings(*y), k.findings);
  }
  // A subunit without bounds takes a child of any period.
  Session s;
  auto open = SavedYksus(s, QStringLiteral("Avatud"), nullptr);
  auto any = SavedYksus(s, QStringLiteral("Igal ajal"), open, 1, 5);
  EXPECT_EQ(Findings(*open), QStringList());
  EXPECT_EQ(Findings(*any), QStringList());
}

TEST(Amet, EqualityNeedsTheSameParent) {
  Session s;
  // Two separate unsaved positions that serve only as parents; neither has a name, so it is which
  // object is the parent that tells them apart.
  auto juht = NewBOOf<TBOAmet>(*s.dm);
  auto teine = NewBOOf<TBOAmet>(*s.dm);
  auto make = [&](const char* name, const char* kood, const IBOAmet& parent) {
    auto a = NewBOOf<TBOAmet>(*s.dm);
    a->Name.Set(QString::fromUtf8(name));
    a->Kood.Set(QString::fromUtf8(kood));
    a->SetParent(parent);
    return a;
  };
  struct Case {
    IBOAmet x, y;
    bool equal;
  };
  // Name and code are compared without regard to case, but the parent must be the same, and having
  // none on both sides counts as the same.
  const Case cases[] = {
      {make("Kokk", "K1", nullptr), make("KOKK", "k1", nullptr), true},
      {make("Kokk", "K1", juht), make("kokk", "K1", juht), true},
      {make("Kokk", "K1", juht), make("Kokk", "K1", teine), false},
      {make("Kokk", "K1", juht), make("Kokk", "K1", nullptr), false},
      {make("Kokk", "K1", nullptr), make("Kokk", "K2", nullptr), false},
  };
  for (const Case& k : cases) {
    // Compared in both directions, so that a parent missing on one side only is noticed whichever
    // object is asked.
    EXPECT_EQ(k.x->IsEqual(k.y), k.equal);
    EXPECT_EQ(k.y->IsEqual(k.x), k.equal);
  }
}

}  // namespace
}  // namespace qor
