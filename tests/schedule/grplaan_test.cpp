// Saved month plans: a month saved into a plan and loaded again, the plan states the
// database keeps, imports into the live schedule and the routing of plan saves.
#include <gtest/gtest.h>

#include <functional>

#include "dm/errors.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "grfixture.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/progress.h"
#include "schedule/grimportinfo.h"
#include "schedule/grplaanitems.h"

namespace qor::test {
namespace {

using vix::opf::GetBOOf;
using Items = vix::opf::TBaseBOList<TBOGraafikuItem>;

// The SQL texts below spell this id out as 150, and the contracts as 505, 506, 508 and 509, so a
// change of the constants alone would leave queries and objects looking at different rows.
constexpr int kSuvi = 150;  // a plan name of these tests

// Can be called by each test that needs the plan name, in any order: MATCHING (UID) turns a
// repeated call into an update of the same row, so no duplicate key arises.
void EnsurePlanName() {
  Db().execute(
      QStringLiteral("UPDATE OR INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (150, 'Suvi') MATCHING (UID)"));
}

// Kinnitatud and Salvestatud of a plan name's month of a contract, e.g. "TF".
QString Olek(int plan, int leping, int aasta, int kuu) {
  // Reads in a transaction of its own, apart from the session under test, so it reports what the
  // save or procedure has left in the database and not the state of loaded objects.
  vix::fb::Transaction tr(Db().attachment());
  vix::fb::Statement st(tr, QStringLiteral("SELECT Kinnitatud, Salvestatud FROM GetGrSnapshotOlek(:P, :L, :Y, :M)"));
  st.setInt(u"P", plan);
  st.setInt(u"L", leping);
  st.setInt(u"Y", aasta);
  st.setInt(u"M", kuu);
  // The two flags are joined as text: "FT" is not confirmed but saved, "TF" is confirmed with
  // nothing saved. "none" means the procedure gave no row at all, which differs from "FF".
  QString out = st.fetch() ? st.asText(0) + st.asText(1) : QStringLiteral("none");
  tr.commit();
  return out;
}

// Asks the plan month's own loader and so bypasses the annex's GetPlaaniKuuGraafik, which the
// first test compares with it.
std::shared_ptr<TLepingulisaGrPlaanItems> PlanMonth(TDataMngrFireBirdUIB& dm, int lisa, int aasta, int kuu, int plan) {
  return TLepingulisaGrPlaanItems::CreateForMonth(GetBOOf<TBOToolepinguLisa>(dm, lisa), aasta, kuu,
                                                  GetBOOf<TBOSnapshotName>(dm, plan));
}

// An importer that has read its data source already.
struct FakeImporter : IGraafikImportInfo {
  // The defaults describe an import of live items. An import into a plan has to set both classID
  // and planName, as ImportIntoAPlanWritesOnePlanRowPerContractMonth does.
  int classID = cid::IBOGraafikuItem;
  vix::opf::IBOList<TBOGraafikuItem> items = std::make_shared<Items>();
  IBOSnapshotName planName;
  TPlanAction action = paNone;
  IBOSnapshotName planToConfirm;
  bool kustuta = false;
  // Stays null unless a test sets it, so the import must cope with a null list here, while items
  // is a list from the start.
  vix::opf::IBOList<TBOGraafikuItem> replaced;

  int GetItemClassID() const override { return classID; }
  vix::opf::IBOList<TBOGraafikuItem> GetItems() const override { return items; }
  IBOSnapshotName GetPlanName() const override { return planName; }
  TPlanAction GetPlanAction() const override { return action; }
  IBOSnapshotName GetPlanToConfirm() const override { return planToConfirm; }
  bool GetKustutaGraafik() const override { return kustuta; }
  vix::opf::IBOList<TBOGraafikuItem> GetReplacedItems() const override { return replaced; }
};

// Three saves go into one plan month: a remark with a shift, an empty list, and one more shift. A
// fresh session then loads the month, compares it with the trees noted while saving, changes one
// nested item and loads it once more.
TEST(SavedPlans, MonthSavedIntoPlanLoadsAgainEqualAndLeavesTheLiveMonth) {
  EnsurePlanName();
  const int leping = kLeping + 5, lisa = kLisa + 5;
  QStringList saved;
  QStringList live;
  {
    Session s;
    NewItem(*s.dm, leping, Day(2025, 3, 3), 8 * 60, 480, kToo)->Save();
    // Taken before the first plan save, as the baseline that shows the live rows are untouched.
    live = GraafikRows(leping);

    auto shift = ShiftTree(*s.dm, leping, Day(2025, 3, 4));
    auto remark =
        WithRemark(*s.dm, NewItem(*s.dm, leping, Day(2025, 3, 3), 18 * 60, 120, kToo), QStringLiteral("Koolitus"));

    // The order matters: the 3rd comes before the 4th, as in the loaded month, because the trees
    // are compared as ordered lists and the items are later picked by index (0 the remark, 1 the
    // shift).
    auto list = ListOf({remark, shift});
    s.dm->SaveMonthScheduleTo(list, GetBOOf<TBOSnapshotName>(*s.dm, kSuvi), nullptr);
    saved = Trees(*list);
    // the items were copied into the plan: they stay new live items
    EXPECT_EQ(shift->GetID(), 0);
    EXPECT_EQ(shift->GetState(), vix::opf::boNew);
    EXPECT_EQ(GraafikRows(leping), live);
    // saving again to the same plan keeps one plan row and its creation time
    const int stamp =
        Db().queryInt(QStringLiteral("SELECT DATEDIFF(MILLISECOND FROM TIMESTAMP '2025-01-01 00:00' TO Loodud) "
                                     "FROM TAB_GrSnapshot WHERE Name = 150 AND Tooleping = 505"));
    // An empty list does not clear the plan: the month still has three items at the end, two from
    // the first save and one from the next. Saving therefore adds to the stored month and does not
    // replace it.
    s.dm->SaveMonthScheduleTo(ListOf({}), GetBOOf<TBOSnapshotName>(*s.dm, kSuvi), nullptr);
    auto again = ListOf({NewItem(*s.dm, leping, Day(2025, 3, 20), 8 * 60, 60, kToo)});
    s.dm->SaveMonthScheduleTo(again, GetBOOf<TBOSnapshotName>(*s.dm, kSuvi), nullptr);
    saved << Trees(*again);
    EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_GrSnapshot WHERE Name = 150 AND Tooleping = 505")),
              1);
    EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT DATEDIFF(MILLISECOND FROM TIMESTAMP '2025-01-01 00:00' TO Loodud) "
                                           "FROM TAB_GrSnapshot WHERE Name = 150 AND Tooleping = 505")),
              stamp);
  }
  EXPECT_EQ(Olek(kSuvi, leping, 2025, 3), QStringLiteral("FT"));
  // A new session, so that the month is built from the database and not from objects the saving
  // session still held.
  Session s;
  auto month = PlanMonth(*s.dm, lisa, 2025, 3, kSuvi);
  EXPECT_EQ(Trees(*month), saved);
  ASSERT_EQ(month->GetCount(), 3);
  for (int i = 0; i < month->GetCount(); ++i)
    EXPECT_NE(dynamic_cast<TBOPlaneeringuItem*>(month->GetItem(i).get()), nullptr) << i;
  // the flags the database keeps for plan items: codes (2), colour (8 | 4), remarks (8 | 16)
  EXPECT_EQ(month->GetItem(0)->Flags(), 8 | 16);
  EXPECT_EQ(month->GetItem(1)->Flags(), 8 | 4);
  EXPECT_EQ(month->GetItem(1)->GetChild(1)->Flags(), 2);
  EXPECT_EQ(month->GetItem(1)->BkColor(), 255);
  EXPECT_EQ(month->GetItem(0)->Markused(), QStringLiteral("Koolitus"));
  // a plan month with nested plan items is counted like a live one (its trees are walked)
  std::function<int(TBOGraafikuItem&)> nodes = [&](TBOGraafikuItem& item) {
    int n = 1;
    for (int i = 0; i < item.ChildCount(); ++i) n += nodes(*item.GetChild(i));
    return n;
  };
  int allNodes = 0;
  for (int i = 0; i < month->GetCount(); ++i) allNodes += nodes(*month->GetItem(i));
  // Guards the next check: without nested items, a count that ignored children could pass as well.
  EXPECT_GT(allNodes, month->GetCount());
  // every node but the pause, whose work type gives no hours
  EXPECT_EQ(month->CountItems(Day(2025, 3, 1), Day(2025, 3, 31), 15, nullptr), allNodes - 1);
  EXPECT_GT(month->CountMinutes(Day(2025, 3, 1), Day(2025, 3, 31), 15, nullptr), 0);
  // the annex answers the plan's month and its day minutes through the plan
  auto annex = GetBOOf<TBOToolepinguLisa>(*s.dm, lisa);
  auto viaAnnex = annex->GetPlaaniKuuGraafik(2025, 3, GetBOOf<TBOSnapshotName>(*s.dm, kSuvi));
  ASSERT_NE(viaAnnex, nullptr);
  EXPECT_EQ(Trees(*viaAnnex), saved);
  // the live month still has only its own shift
  auto liveMonth = TLepingulisaKuuGrItems::CreateForMonth(GetBOOf<TBOToolepinguLisa>(*s.dm, lisa), 2025, 3);
  // Reads as day number @ start minute + minutes, then the work type: 45719 is 3 March 2025 and
  // 480 is 8:00. Children would follow in braces.
  EXPECT_EQ(Trees(*liveMonth), QStringList{QStringLiteral("45719@480+480 w200 []")});

  // a changed plan item is written back into its plan
  auto pause = month->GetItem(1)->GetChild(1);
  pause->Kestus.Set(45);
  // Dropping the codes must also take away flag 2, which the reloaded pause shows as 0 further
  // down.
  pause->GetItemAnalyytika()->Clear();
  // Only the root is handed over; the changed pause is saved through it. As these are plan items
  // already, they are updated in place: the month still has three items afterwards, where new live
  // items would have been copied in.
  s.dm->SaveMonthScheduleTo(ListOf({month->GetItem(1)}), GetBOOf<TBOSnapshotName>(*s.dm, kSuvi), nullptr);
  EXPECT_EQ(pause->GetState(), vix::opf::boData);
  Session t;
  auto reloaded = PlanMonth(*t.dm, lisa, 2025, 3, kSuvi);
  ASSERT_EQ(reloaded->GetCount(), 3);
  EXPECT_EQ(Tree(*reloaded->GetItem(1)),
            QStringLiteral("45720@480+480 w200 [] {45720@0+30 w200 []; 45720@240+45 w201 [] {45720@10+20 w200 []}}"));
  EXPECT_EQ(reloaded->GetItem(1)->GetChild(1)->Flags(), 0);
}

// Walks plan name 1 through its states for April: FF, confirmed TF, TT after a live change, TF
// when confirmed again, FF when the confirmation goes. Plan 150, saved on its own, then stays FT
// whatever is asked of it.
TEST(SavedPlans, PlanStateFollowsConfirmationAndLiveChanges) {
  const int leping = kLeping + 6, lisa = kLisa + 6;
  Session s;
  auto first = NewItem(*s.dm, leping, Day(2025, 4, 7), 8 * 60, 480, kToo);
  first->Save();
  EXPECT_EQ(Olek(1, leping, 2025, 4), QStringLiteral("FF"));
  Db().execute(QStringLiteral("EXECUTE PROCEDURE SetGrSnapshotOlek(1, 506, 2025, 4, 'T')"));
  EXPECT_EQ(Olek(1, leping, 2025, 4), QStringLiteral("TF"));
  // a confirmed plan without changes shows the live month
  EXPECT_EQ(Trees(*PlanMonth(*s.dm, lisa, 2025, 4, 1)), QStringList{QStringLiteral("45754@480+480 w200 []")});

  // a live change keeps the month as confirmed in the plan
  NewItem(*s.dm, leping, Day(2025, 4, 8), 8 * 60, 240, kToo)->Save();
  EXPECT_EQ(Olek(1, leping, 2025, 4), QStringLiteral("TT"));
  // Only the shift of 7 April (45754): the one of the 8th came after the confirmation, so the plan
  // does not have it although the live schedule does.
  EXPECT_EQ(Trees(*PlanMonth(*s.dm, lisa, 2025, 4, 1)), QStringList{QStringLiteral("45754@480+480 w200 []")});
  EXPECT_EQ(GraafikRows(leping).size(), 2);
  // a change in another month leaves it alone
  NewItem(*s.dm, leping, Day(2025, 5, 8), 8 * 60, 240, kToo)->Save();
  EXPECT_EQ(Olek(1, leping, 2025, 5), QStringLiteral("FF"));

  // confirming again stores the month anew; removing the confirmation drops the plan
  Db().execute(QStringLiteral("EXECUTE PROCEDURE SetGrSnapshotOlek(1, 506, 2025, 4, 'T')"));
  EXPECT_EQ(Olek(1, leping, 2025, 4), QStringLiteral("TF"));
  // Both shifts now, since confirming again discards the older copy and the plan follows the live
  // month once more.
  EXPECT_EQ(PlanMonth(*s.dm, lisa, 2025, 4, 1)->GetCount(), 2);
  Db().execute(QStringLiteral("EXECUTE PROCEDURE SetGrSnapshotOlek(1, 506, 2025, 4, 'F')"));
  EXPECT_EQ(Olek(1, leping, 2025, 4), QStringLiteral("FF"));
  // An unconfirmed plan shows nothing, even though the live April still has its two shifts.
  EXPECT_EQ(PlanMonth(*s.dm, lisa, 2025, 4, 1)->GetCount(), 0);

  // a plan saved on its own keeps its state
  EnsurePlanName();
  s.dm->SaveMonthScheduleTo(ListOf({NewItem(*s.dm, leping, Day(2025, 4, 9), 60, 60, kToo)}),
                            GetBOOf<TBOSnapshotName>(*s.dm, kSuvi), nullptr);
  EXPECT_EQ(Olek(kSuvi, leping, 2025, 4), QStringLiteral("FT"));
  // Caught by hand because the name of the database exception is checked too, so that another
  // database error cannot pass for the refusal.
  try {
    Db().execute(QStringLiteral("EXECUTE PROCEDURE SetGrSnapshotOlek(150, 506, 2025, 4, 'T')"));
    FAIL() << "confirmed";
  } catch (const vix::fb::Error& e) {
    EXPECT_EQ(e.exceptionName(), QStringLiteral("EXP_PLAANIOLEK"));
  }
  // Unlike for plan 1 above, removing a confirmation here is accepted without an error and does
  // not drop the saved plan.
  Db().execute(QStringLiteral("EXECUTE PROCEDURE SetGrSnapshotOlek(150, 506, 2025, 4, 'F')"));
  EXPECT_EQ(Olek(kSuvi, leping, 2025, 4), QStringLiteral("FT"));
}

TEST(SavedPlans, ImportConfirmsThePlanAndReplacesTheMonth) {
  const int leping = kLeping + 7, lisa = kLisa + 7;
  Session s;
  NewItem(*s.dm, leping, Day(2025, 5, 5), 8 * 60, 480, kToo)->Save();
  NewItem(*s.dm, leping, Day(2025, 5, 6), 8 * 60, 480, kToo)->Save();
  ASSERT_EQ(GraafikRows(leping).size(), 2);

  FakeImporter imp;
  imp.action = IGraafikImportInfo::paAlways;
  imp.planToConfirm = GetBOOf<TBOSnapshotName>(*s.dm, 1);
  // The shift of 6 May, which no imported item overlaps, disappears as well: the month is replaced
  // as a whole.
  imp.kustuta = true;
  auto imported = NewItem(*s.dm, leping, Day(2025, 5, 5), 9 * 60, 240, kToo);  // over the old shift of the 5th
  NewItem(*s.dm, leping, Day(2025, 5, 5), 60, 30, kPaus, imported);
  imp.items->Add(imported);
  vix::opf::TLogProgress progress;
  s.dm->SaveImportedSchedule(imp, &progress);

  // The id is part of the expected rows below, so the test stops here if none was given.
  ASSERT_NE(imported->GetID(), 0);
  const QString id = QString::number(imported->GetID());
  // A row starts with its id, its parent's id ("-" for a root), the day, start and minutes. The
  // child's start is kept as the 60 passed in, not as 540 + 60.
  EXPECT_EQ(GraafikRows(leping), (QStringList{id + QStringLiteral(":-:45782:540:240:200:0"),
                                              QString::number(imported->GetChild(0)->GetID()) + u':' + id +
                                                  QStringLiteral(":45782:60:30:201:0")}));
  // the plan keeps the month as it was before the import
  EXPECT_EQ(Olek(1, leping, 2025, 5), QStringLiteral("TT"));
  EXPECT_EQ(Trees(*PlanMonth(*s.dm, lisa, 2025, 5, 1)),
            (QStringList{QStringLiteral("45782@480+480 w200 []"), QStringLiteral("45783@480+480 w200 []")}));
}

TEST(SavedPlans, RefusedImportLeavesEverythingAsItWas) {
  const int leping = kLeping + 8, other = kLeping + 9;  // contracts of one person
  Session s;
  auto existing = NewItem(*s.dm, leping, Day(2025, 6, 10), 8 * 60, 480, kToo);
  existing->Save();
  auto replacedItem = NewItem(*s.dm, leping, Day(2025, 6, 20), 8 * 60, 480, kToo);
  replacedItem->Save();
  const QStringList before = GraafikRows(leping);

  FakeImporter imp;
  imp.replaced = std::make_shared<Items>();
  // Named as replaced by the import, so its row must still be there after the refusal.
  imp.replaced->Add(replacedItem);
  auto fine = NewItem(*s.dm, leping, Day(2025, 6, 3), 8 * 60, 480, kToo);
  NewItem(*s.dm, leping, Day(2025, 6, 3), 60, 30, kPaus, fine);
  // 12:00 to 13:00 lies inside the existing shift of 8:00 to 16:00 on the 10th. It is on the other
  // contract, so the check has to go by person and not by contract.
  auto clash = NewItem(*s.dm, other, Day(2025, 6, 10), 12 * 60, 60, kToo);
  imp.items->Add(fine);
  imp.items->Add(clash);
  EXPECT_THROW(s.dm->SaveImportedSchedule(imp, nullptr), EQOROPFKattuvGrItemError);

  EXPECT_EQ(GraafikRows(leping), before);
  EXPECT_TRUE(GraafikRows(other).isEmpty());
  // The valid item came first in the list, yet it and its child must read as never saved, with id
  // 0 and state new, or a later save would take them for existing rows.
  EXPECT_EQ(fine->GetID(), 0);
  EXPECT_EQ(fine->GetChild(0)->GetID(), 0);
  EXPECT_EQ(fine->GetState(), vix::opf::boNew);
}

TEST(SavedPlans, ImportIntoAPlanWritesOnePlanRowPerContractMonth) {
  EnsurePlanName();
  const int leping = kLeping + 8, lisa = kLisa + 8;
  Session s;
  FakeImporter imp;
  imp.classID = cid::IBOPlaneeringuItem;
  imp.planName = GetBOOf<TBOSnapshotName>(*s.dm, kSuvi);
  // Two days in August and one in September: three items but two contract months, hence the two
  // plan rows expected below.
  for (int day : {4, 5}) imp.items->Add(NewItem(*s.dm, leping, Day(2025, 8, day), 8 * 60, 60, kToo));
  imp.items->Add(NewItem(*s.dm, leping, Day(2025, 9, 1), 8 * 60, 60, kToo));
  vix::opf::TLogProgress progress;
  s.dm->SaveImportedSchedule(imp, &progress);
  EXPECT_EQ(Db().queryInt(QStringLiteral(
                "SELECT COUNT(*) FROM TAB_GrSnapshot WHERE Name = 150 AND Tooleping = 508 AND Olek = 2")),
            2);
  EXPECT_EQ(Olek(kSuvi, leping, 2025, 8), QStringLiteral("FT"));
  EXPECT_EQ(Trees(*PlanMonth(*s.dm, lisa, 2025, 8, kSuvi)),
            (QStringList{QStringLiteral("45873@480+60 w200 []"), QStringLiteral("45874@480+60 w200 []")}));
  EXPECT_EQ(PlanMonth(*s.dm, lisa, 2025, 9, kSuvi)->GetCount(), 1);
  // The text ":4587" matches days 45870 to 45879, that is 1 to 10 August. The filter is needed
  // because the contract has live rows in June from the test before.
  EXPECT_TRUE(GraafikRows(leping).filter(QStringLiteral(":4587")).isEmpty());
}

TEST(SavedPlans, SaveToTheLiveSchedulePlanNameWritesTheLiveSchedule) {
  EnsurePlanName();
  const int leping = kLeping + 9;
  Session s;
  // Both queries end in an open comparison; the loop appends the day number.
  const QString live = QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping = 509 AND Kuupaev = ");
  const QString plan = QStringLiteral(
      "SELECT COUNT(*) FROM TAB_GrSSGraafik G JOIN TAB_GrSnapshot S ON S.UID = G.GrSShot WHERE S.Tooleping = 509 "
      "AND S.Name = 150 AND G.Kuupaev = ");
  // Each case has its own day, so the row written by one cannot be counted in the other.
  struct Case {
    int planName;
    int day;
    int liveRows, planRows;
  } cases[] = {{ReservedPlanName2Id, 1, 1, 0}, {kSuvi, 2, 0, 1}};
  for (const Case& c : cases) {
    const auto day = Day(2025, 7, c.day);
    auto item = NewItem(*s.dm, leping, day, 8 * 60, 60, kToo);
    s.dm->SaveMonthScheduleTo(ListOf({item}), GetBOOf<TBOSnapshotName>(*s.dm, c.planName), nullptr);
    EXPECT_EQ(Db().queryInt(live + QString::number(day)), c.liveRows) << c.planName;
    EXPECT_EQ(Db().queryInt(plan + QString::number(day)), c.planRows) << c.planName;
    // Only a save into the live schedule gives the item itself an id; a save into a plan stores a
    // copy and leaves it at 0.
    EXPECT_EQ(item->GetID() != 0, c.liveRows == 1) << c.planName;
  }
}

}  // namespace
}  // namespace qor::test
