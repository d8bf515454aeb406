// Persistence of schedule items: a month saved and loaded again, single items with their
// trees, the database's refusals of overlapping shifts and locked months, and the day's
// items following saves, moves, deletes and reloads.
#include <gtest/gtest.h>

#include "dm/errors.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "grfixture.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "schedule/grsavelist.h"
#include "schedule/kuugraafik.h"
#include "support/expect_throw.h"

namespace qor::test {
namespace {

using vix::opf::GetBOOf;

TEST(ScheduleItemsPersist, MonthSavedAndLoadedAgainIsEqual) {
  const int leping = kLeping, lisa = kLisa;
  QStringList saved;
  vix::TBOID rootID = 0, remarkID = 0;
  {
    Session s;
    auto night = NewItem(*s.dm, leping, Day(2024, 2, 29), 22 * 60, 480, kToo);  // runs into March
    auto shift = ShiftTree(*s.dm, leping, Day(2024, 3, 4));
    auto pause = shift->GetChild(1);
    auto remark =
        WithRemark(*s.dm, NewItem(*s.dm, leping, Day(2024, 3, 5), 8 * 60, 240, kToo), QStringLiteral("Koolitus"));
    auto april = NewItem(*s.dm, leping, Day(2024, 4, 1), 8 * 60, 60, kToo);  // another month

    auto list = ListOf({night, shift, remark, april});
    s.dm->SaveMonthSchedule(list, nullptr);
    saved = Trees(*list);
    saved.removeLast();
    EXPECT_NE(pause->GetID(), 0);
    EXPECT_NE(pause->GetChild(0)->GetID(), 0);
    rootID = shift->GetID();
    remarkID = remark->GetID();
    EXPECT_EQ(GraafikRows(leping).size(), 7);
  }
  Session s;
  auto annex = GetBOOf<TBOToolepinguLisa>(*s.dm, lisa);
  auto month = TLepingulisaKuuGrItems::CreateForMonth(annex, 2024, 3);
  EXPECT_EQ(Trees(*month), saved);
  // the flags the database keeps: codes (2), stored colour (8 | 4), stored remarks (8 | 16)
  ASSERT_EQ(month->GetCount(), 3);
  EXPECT_EQ(month->GetItem(1)->GetID(), rootID);
  EXPECT_EQ(month->GetItem(1)->Flags(), 8 | 4);
  EXPECT_EQ(month->GetItem(1)->GetChild(1)->Flags(), 2);
  EXPECT_EQ(month->GetItem(2)->Flags(), 8 | 16);
  EXPECT_EQ(GetBOOf<TBOGrItemExtraData>(*s.dm, rootID)->BkColor(), 255);
  auto note = GetBOOf<TBOGrItemExtraData>(*s.dm, remarkID);
  note->SetLoadMarkused(true);
  EXPECT_EQ(note->Markused(), QStringLiteral("Koolitus"));
  // loading again reuses the cached objects and rebuilds their trees
  auto again = TLepingulisaKuuGrItems::CreateForMonth(annex, 2024, 3);
  EXPECT_EQ(again->GetItem(1), month->GetItem(1));
  EXPECT_EQ(Trees(*again), saved);
  EXPECT_EQ(month->CountMinutes(Day(2024, 3, 1), Day(2024, 3, 31), kgfEelnev | kgfAlgusest, nullptr),
            360 + (480 - 60 + 20 + 30 - 30) + 240);
  // removing the codes clears bit 2 again
  auto pause = month->GetItem(1)->GetChild(1);
  pause->GetItemAnalyytika()->Clear();
  pause->Kestus.Set(61);
  pause->Save();
  EXPECT_EQ(TLepingulisaKuuGrItems::CreateForMonth(annex, 2024, 3)->GetItem(1)->GetChild(1)->Flags(), 0);
}

TEST(ScheduleItemsPersist, NewShiftTakesItsIdentityAfterItsActivities) {
  const int leping = kLeping + 1;
  Session s;
  auto shift = NewItem(*s.dm, leping, Day(2024, 3, 7), 8 * 60, 480, kToo);
  auto a = NewItem(*s.dm, leping, Day(2024, 3, 7), 0, 60, kPaus, shift);
  auto b = NewItem(*s.dm, leping, Day(2024, 3, 7), 120, 60, kPaus, shift);
  shift->Save();
  ASSERT_NE(shift->GetID(), 0);
  const QString p = QString::number(shift->GetID());
  EXPECT_EQ(GraafikRows(leping),
            (QStringList{QString::number(shift->GetID()) + QStringLiteral(":-:45358:480:480:200:0"),
                         QString::number(a->GetID()) + u':' + p + QStringLiteral(":45358:0:60:201:0"),
                         QString::number(b->GetID()) + u':' + p + QStringLiteral(":45358:120:60:201:0")}));
}

TEST(ScheduleItemsPersist, OverlappingShiftIsRefusedByTheDatabase) {
  const int leping = kLeping + 2, other = kLeping + 3;  // two contracts of one person
  Session s;
  auto existing = NewItem(*s.dm, leping, Day(2024, 5, 6), 8 * 60, 480, kToo);
  existing->Save();
  const QStringList before = GraafikRows(leping);

  auto overlapping = NewItem(*s.dm, other, Day(2024, 5, 6), 15 * 60, 120, kToo);
  NewItem(*s.dm, other, Day(2024, 5, 6), 0, 30, kPaus, overlapping);
  // The item's own check finds the person busy in the other contract's schedule first.
  EXPECT_THROW_MSG(overlapping->Save(), vix::opf::EBOError,
                   "Vigased andmed:\r\n - Töötaja \"Mari Maasikas\" ei ole kuupäeval 06.05.2024 "
                   "vaba. Kattuv vahetus \"Töö 08:00 .. 16:00\"\r\n");
  // Written as a list, without that check, the database refuses it.
  auto single = ListOf({overlapping});
  try {
    s.dm->SaveMonthSchedule(single, nullptr);
    FAIL() << "saved";
  } catch (const EQOROPFKattuvGrItemError& e) {
    EXPECT_EQ(e.Arguments(), (QStringList{"1", "Mari Maasikas", QString::number(Day(2024, 5, 6)),
                                          QString::number(existing->GetID())}));
  }
  EXPECT_EQ(overlapping->GetID(), 0);
  EXPECT_EQ(overlapping->GetState(), vix::opf::boNew);
  EXPECT_EQ(overlapping->GetChild(0)->GetID(), 0);

  // a list: the first item is fine, the second collides; nothing of the list stays
  auto fine = NewItem(*s.dm, other, Day(2024, 5, 8), 8 * 60, 60, kToo);
  auto colliding = NewItem(*s.dm, other, Day(2024, 5, 5), 23 * 60, 600, kToo);  // into the 4th
  auto list = ListOf({fine, colliding});
  EXPECT_THROW(s.dm->SaveMonthSchedule(list, nullptr), EQOROPFKattuvGrItemError);
  EXPECT_EQ(fine->GetID(), 0);
  EXPECT_EQ(GraafikRows(other), QStringList{});
  EXPECT_EQ(GraafikRows(leping), before);

  // the repeated hour of the clock change may lie over a shift
  auto kellTagasi = NewItem(*s.dm, other, Day(2024, 5, 6), 9 * 60, 60, kKellTagasi);
  EXPECT_NO_THROW(kellTagasi->Save());
}

// A change list: the items to write and the stored items deleted with them.
class ChangeList final : public vix::opf::TBaseBOList<TBOGraafikuItem>, public IGraafikuMuudatused {
 public:
  explicit ChangeList(vix::opf::IBOList<TBOGraafikuItem> deleted) : deleted_(std::move(deleted)) {}
  vix::opf::IBOList<TBOGraafikuItem> GetKustutatavad() override { return deleted_; }
  bool GetJatkuPunkt(TJatkuPunkt&) override { return false; }

 private:
  vix::opf::IBOList<TBOGraafikuItem> deleted_;
};

// A list refused in the middle of its save: nothing of it is stored, every item is as it
// was (new items and their children new again, a changed item still changed, a deleted one
// still cached) and the identity cache is untouched; the retry writes it all and the
// cache follows.
TEST(ScheduleItemsPersist, RefusedListLeavesEveryItemAsItWasAndTheRetryWritesIt) {
  const int leping = kLeping + 1;
  Session s;
  vix::opf::TBaseBOCache& cache = *s.dm->InfoOf(vix::opf::BOClassGUID(cid::IBOGraafikuItem)).Cache;
  const auto cached = [&](vix::TBOID id) {
    vix::opf::IPersistentBO bo;
    cache.TryGet(id, bo);
    return bo;
  };
  auto changed = NewItem(*s.dm, leping, Day(2026, 1, 5), 8 * 60, 480, kToo);
  auto blocker = NewItem(*s.dm, leping, Day(2026, 1, 7), 8 * 60, 480, kToo);
  auto doomed = NewItem(*s.dm, leping, Day(2026, 1, 9), 8 * 60, 60, kToo);
  for (const auto& item : {changed, blocker, doomed}) item->Save();
  const QStringList before = GraafikRows(leping);
  const int cachedBefore = cache.Count();

  changed->Kestus.Set(240);
  auto fresh = NewItem(*s.dm, leping, Day(2026, 1, 6), 8 * 60, 480, kToo);
  auto pause = NewItem(*s.dm, leping, Day(2026, 1, 6), 240, 30, kPaus, fresh);
  auto clash = NewItem(*s.dm, leping, Day(2026, 1, 7), 12 * 60, 60, kToo);  // over the blocker
  auto deleted = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>();
  deleted->Add(doomed);
  auto list = std::make_shared<ChangeList>(deleted);
  for (const auto& item : {changed, fresh, clash}) list->Add(item);

  EXPECT_THROW(s.dm->SaveMonthSchedule(list, nullptr), EQOROPFKattuvGrItemError);
  EXPECT_EQ(GraafikRows(leping), before);
  EXPECT_EQ(cache.Count(), cachedBefore);
  for (const auto& item : {fresh, pause, clash}) {
    EXPECT_EQ(item->GetID(), 0);
    EXPECT_EQ(item->GetState(), vix::opf::boNew);
  }
  EXPECT_EQ(changed->GetState(), vix::opf::boChanged);
  EXPECT_EQ(cached(doomed->GetID()), doomed);

  clash->SetKuupaev(Day(2026, 1, 8));
  s.dm->SaveMonthSchedule(list, nullptr);
  EXPECT_EQ(GraafikRows(leping).size(), before.size() - 1 + 3);
  for (const auto& item : {fresh, pause, clash}) {
    EXPECT_NE(item->GetID(), 0);
    EXPECT_EQ(cached(item->GetID()), item);
  }
  EXPECT_EQ(changed->GetState(), vix::opf::boData);
  EXPECT_EQ(cached(doomed->GetID()), nullptr);
}

TEST(ScheduleItemsPersist, LockedMonthRefusesEveryChange) {
  const int leping = kLeping + 4;
  Session s;
  auto shift = NewItem(*s.dm, leping, Day(2024, 6, 10), 8 * 60, 480, kToo);
  shift->Save();
  const QStringList before = GraafikRows(leping);
  Db().execute(QStringLiteral("EXECUTE PROCEDURE SetLukusKuu(%1)").arg(Day(2024, 6, 30)));
  struct Restore {
    ~Restore() { Db().execute(QStringLiteral("EXECUTE PROCEDURE SetLukusKuu(-693594)")); }
  } restore;

  const QStringList args{"1", QString::number(Day(2024, 6, 10)), QString::number(Day(2024, 6, 30))};
  shift->Kestus.Set(240);
  try {
    shift->Save();
    FAIL() << "saved";
  } catch (const EQOROPFKuuOnLukusError& e) {
    EXPECT_EQ(e.Arguments(), args);
  }
  EXPECT_EQ(shift->GetState(), vix::opf::boChanged);
  auto late = NewItem(*s.dm, leping, Day(2024, 6, 30), 8 * 60, 60, kToo);
  EXPECT_THROW(late->Save(), EQOROPFKuuOnLukusError);
  EXPECT_EQ(late->GetID(), 0);
  auto list = ListOf({NewItem(*s.dm, leping, Day(2024, 7, 1), 8 * 60, 60, kToo),  // after the lock: fine alone
                      late});
  EXPECT_THROW(s.dm->SaveMonthSchedule(list, nullptr), EQOROPFKuuOnLukusError);
  EXPECT_THROW(shift->Delete(), EQOROPFKuuOnLukusError);
  EXPECT_EQ(GraafikRows(leping), before);
  {
    vix::fb::Transaction tr(Db().attachment());
    vix::fb::Statement st(tr, QStringLiteral("EXECUTE PROCEDURE GetLukusKuu"));
    st.execute();
    EXPECT_EQ(st.asInt(0), Day(2024, 6, 30));
    tr.commit();
  }
  auto after = NewItem(*s.dm, leping, Day(2024, 7, 2), 8 * 60, 60, kToo);
  EXPECT_NO_THROW(after->Save());
}

// The items of a day as the annex answers them follow every change of the month: items
// saved, moved to another day, deleted; an item read again with the date changed behind
// the annex (a month list kept meanwhile follows it); the month read again with a row
// added behind it.
TEST(ScheduleItemsPersist, DayItemsFollowSavesMovesDeletesAndReloads) {
  const int leping = kLeping + 3;
  Session s;
  auto annex = GetBOOf<TBOToolepinguLisa>(*s.dm, kLisa + 3);
  const vix::TIntDate d = Day(2027, 3, 10);
  auto count = [&](vix::TIntDate date) {
    const auto items = annex->GetPaevaItemid(date, nullptr);
    return items ? items->GetCount() : 0;
  };
  EXPECT_EQ(count(d), 0);
  auto a = NewItem(*s.dm, leping, d, 8 * 60, 60, kToo);
  a->Save();
  auto b = NewItem(*s.dm, leping, d, 12 * 60, 60, kToo);
  b->Save();
  EXPECT_EQ(count(d), 2);
  b->SetKuupaev(d + 1);
  b->Save();
  EXPECT_EQ(count(d), 1);
  EXPECT_EQ(count(d + 1), 1);
  a->Delete();
  EXPECT_EQ(count(d), 0);

  const auto month = annex->GetKuuGraafik(2027, 3);
  ASSERT_NE(month->GetDayItems(d + 1), nullptr);
  Db().execute(QStringLiteral("UPDATE TAB_Graafik SET Kuupaev = :K WHERE UID = :U"),
               {{u"K", d + 2}, {u"U", static_cast<int>(b->GetID())}});
  b->Refresh();
  EXPECT_EQ(month->GetDayItems(d + 1), nullptr);
  ASSERT_NE(month->GetDayItems(d + 2), nullptr);
  EXPECT_EQ(month->GetDayItems(d + 2)->GetItem(0), b);

  Db().execute(QStringLiteral("INSERT INTO TAB_Graafik(Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                              "VALUES(:L, :K, 480, 60, 200)"),
               {{u"L", leping}, {u"K", d + 3}});
  EXPECT_EQ(count(d + 3), 0);  // the month as read before
  annex->ResetKuu(2027, 3);
  EXPECT_EQ(count(d + 3), 1);
  EXPECT_EQ(count(d + 2), 1);
}

TEST(ScheduleItemsPersist, ColourChangeKeepsStoredRemarks) {
  const int leping = kLeping + 4;
  vix::TBOID id = 0;
  {
    Session s;
    auto item = NewItem(*s.dm, leping, Day(2024, 9, 2), 8 * 60, 240, kToo);
    auto extra = vix::opf::NewBOOf<TBOGrItemExtraData>(*s.dm);
    extra->BkColor.Set(255);
    extra->SetMarkused(QStringLiteral("Koolitus"));
    item->AttachExtraData(extra);
    item->Save();
    id = item->GetID();
  }
  {
    // the colour is read without the remarks
    Session s;
    auto item = GetBOOf<TBOGraafikuItem>(*s.dm, id);
    EXPECT_EQ(item->BkColor(), 255);
    item->SetBkColor(0x00FF00);
    item->Save();
  }
  Session s;
  auto item = GetBOOf<TBOGraafikuItem>(*s.dm, id);
  EXPECT_EQ(item->Flags(), 8 | 4 | 16);
  EXPECT_EQ(item->Markused(), QStringLiteral("Koolitus"));
  EXPECT_EQ(item->BkColor(), 0x00FF00);
}

}  // namespace
}  // namespace qor::test
