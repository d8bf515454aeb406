// Plan states of contract months (kept in the annex's month cache for the current plan),
// plan saves and materialised plans, fixed norms and day norms of annexes, template
// continuations, extra pays of a range and the absence record behind an absence item,
// through an embedded database.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "dm/dm.h"
#include "dm/errors.h"
#include "fb/connection.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "model/boisik.h"
#include "model/botnhmeetod.h"
#include "model/ids.h"
#include "model/puudumised.h"
#include "model/registers.h"
#include "schedule/bogritem.h"
#include "schedule/bolisatasu.h"
#include "schedule/botleplisa.h"
#include "schedule/botlreziim.h"
#include "schedule/botooleping.h"
#include "schedule/grgenereerimine.h"
#include "schedule/grplaan.h"
#include "schedule/kuugraafik.h"
#include "schedule/normhmaarang.h"
#include "schedule/puhkusesaldo.h"
#include "schedule/tootajamatcher.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"
#include "support/items.h"
#include "support/shorthand.h"
#include "support/testdb.h"

namespace qor {
namespace {

using namespace vix::opf;
using test::ListOf;
using test::NewItem;
using vix::NoDate;
using vix::TIntDate;
using vix::test::Day;

// Work types 200 work, 210 vacation, 220 sick leave; calendar 600 without holidays and
// norm-hours methods 610 fixed, 611 fixed by the schedule, 612 by the schedule, 613
// stopped, 614 fixed without a calendar. Person 800 with contract 900 ("L-1", 2024) of
// annex 910 (January to March, fixed norm 9600 minutes a month) and annex 911 (April to
// December, norm day 480), and contract 901 (annex 912 from 2024 on). Plans of the
// current plan name 1 for contract 900: February confirmed, March confirmed and keeping
// its items, April stand-alone; May has plans 1 and 150 ("Suvi", the newer). Template
// continuations from 10 February and 15 April; extra pays on 10 March, 10 and 20 April
// (and one of contract 901); a vacation 5..15 April and a sick leave in May; annex 910's
// fixed norm of March.
const char* kSeed = R"sql(
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (210, 'Puhkus', 1, 'F', 'F', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (220, 'Haigus', 2, 'F', 'F', 'F');
INSERT INTO TAB_TooHMeetod (UID, Name, THKuulub, PyhaHKoik) VALUES (701, 'Täpne', 1, 'F');
INSERT INTO TAB_Kalender (UID, Name) VALUES (600, 'Tavaline');
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp) VALUES (610, 'Fix', 600, 3);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp) VALUES (611, 'Fix graafik', 600, 6);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp) VALUES (612, 'Graafik', 600, 1);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp) VALUES (613, 'Peatatud', 600, 0);
INSERT INTO TAB_NrmHMeetod (UID, Name, Tyyp) VALUES (614, 'Fix kalendrita', 3);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (800, 'Mari', 'Maasikas');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, Kuni, ExtID) VALUES (900, 800, 45292, 45657, 'L-1');
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (910, 900, 45292, 45382, 701, 610, 9600, 1, 1, 1);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (911, 900, 45383, 45657, 701, 612, 480, 1, 1, 1);
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (901, 800, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (912, 901, 45292, 701, 612, 480, 1, 1, 1);
INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (150, 'Suvi');
INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Olek, Loodud) VALUES (300, 1, 2024, 2, 900, 0, '2024-01-20 10:00');
INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Olek, Loodud) VALUES (301, 1, 2024, 3, 900, 1, '2024-02-20 10:00');
INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Olek, Loodud) VALUES (302, 1, 2024, 4, 900, 2, '2024-03-20 10:00');
INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Olek, Loodud) VALUES (303, 1, 2024, 5, 900, 0, '2024-04-20 10:00');
INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Olek, Loodud) VALUES (304, 150, 2024, 5, 900, 0, '2024-04-21 09:00');
INSERT INTO TAB_ToolepinguReziim (UID, Tooleping, NextDay, DayIdx) VALUES (1000, 900, 45332, 0);
INSERT INTO TAB_ToolepinguReziim (UID, Tooleping, NextDay, DayIdx) VALUES (1001, 900, 45397, 3);
INSERT INTO TAB_ToolepinguReziim (UID, Tooleping, NextDay, DayIdx) VALUES (1002, 901, 45300, 1);
INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (500, 'Õhtutasu');
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (950, 900, 45361, 500, 60, 10);
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (951, 900, 45392, 500, 30, 4);
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (952, 900, 45402, 500, 0, 7);
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (953, 901, 45392, 500, 0, 1);
INSERT INTO TAB_Puhkused (UID, Isik, Liik, Alates, Kuni) VALUES (960, 800, 210, 45387, 45397);
INSERT INTO TAB_Haigusleht (UID, Isik, Liik, Alates, Kuni) VALUES (970, 800, 220, 45414, 45443);
INSERT INTO TAB_Normtunnid (UID, LepLisa, NormH, Alates, Kuni) VALUES (980, 910, 9200, 45352, 45382);
)sql";

constexpr int kToo = 200, kPuhkus = 210, kHaigus = 220;
constexpr int kLeping = 900, kTeineLeping = 901;
constexpr int kLisaFix = 910, kLisaGraafik = 911;
constexpr int kSuvi = 150;

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(kSeed)});
  return db;
}

struct Session : test::SessionOn<Db> {
  IBOTooleping Leping(int id) const { return GetBOOf<TBOTooleping>(*dm, id); }
  IBOToolepinguLisa Lisa(int id) const { return GetBOOf<TBOToolepinguLisa>(*dm, id); }
  IBOSnapshotName Plaan(int id) const { return GetBOOf<TBOSnapshotName>(*dm, id); }
};

// Olek of the plan row of a plan name's month of a contract; -1 when there is no row.
int PlanRowOlek(int plan, int leping, int aasta, int kuu) {
  return Db().queryInt(QStringLiteral("SELECT Olek FROM TAB_GrSnapshot WHERE Name = :P AND Tooleping = :L "
                                      "AND Aasta = :Y AND Kuu = :M"),
                       {{u"P", plan}, {u"L", leping}, {u"Y", aasta}, {u"M", kuu}});
}

template <class T>
std::vector<int> IDs(const IBOList<T>& list) {
  std::vector<int> ids;
  for (int i = 0; list && i < list->GetCount(); ++i) ids.push_back(list->GetItem(i)->GetID());
  return ids;
}

TEST(PlaaniOlek, ContractReadsTheStateOfTheCurrentPlanByDefault) {
  Session s;
  const IBOTooleping leping = s.Leping(kLeping);
  struct Case {
    int kuu;
    int olek;
  };
  // January has no plan, February is confirmed, March confirmed and changed since (it
  // keeps its items), April stand-alone (not confirmed).
  for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 1}}) {
    EXPECT_EQ(leping->GetKuuPlaaniOlek(2024, c.kuu, nullptr), c.olek) << c.kuu;
    EXPECT_EQ(leping->GetKuuPlaaniOlek(2024, c.kuu, s.Plaan(StatePlanId)), c.olek) << c.kuu;
  }
  // Another plan name's month is its own.
  EXPECT_EQ(leping->GetKuuPlaaniOlek(2024, 2, s.Plaan(kSuvi)), 1);
  EXPECT_EQ(leping->GetKuuPlaaniOlek(2024, 5, s.Plaan(kSuvi)), 2);
}

TEST(PlaaniOlek, AnnexKeepsTheCurrentPlansStateUntilTheMonthIsReset) {
  Session s;
  const IBOTooleping leping = s.Leping(kLeping);
  const IBOToolepinguLisa lisa = s.Lisa(kLisaFix);
  EXPECT_EQ(lisa->GetKuuPlaaniOlek(2024, 2, nullptr), 2);
  EXPECT_EQ(lisa->GetKuuPlaaniOlek(2024, 3, s.Plaan(StatePlanId)), 3);
  // Months the annex does not cover answer 0.
  EXPECT_EQ(lisa->GetKuuPlaaniOlek(2024, 4, nullptr), 0);
  EXPECT_EQ(lisa->GetKuuPlaaniOlek(2023, 12, nullptr), 0);

  // The database changes behind the annex: the cached state stays until ResetKuu.
  Db().execute(QStringLiteral("EXECUTE PROCEDURE SetGrSnapshotOlek(1, 900, 2024, 2, 'F')"));
  EXPECT_EQ(leping->GetKuuPlaaniOlek(2024, 2, nullptr), 1);
  EXPECT_EQ(lisa->GetKuuPlaaniOlek(2024, 2, nullptr), 2);
  leping->ResetKuu(2024, 2);
  EXPECT_EQ(lisa->GetKuuPlaaniOlek(2024, 2, nullptr), 1);

  // The contract's change resets the month itself.
  leping->SetKuuPlaaniOlek(kpmKinnita, 2024, 2, nullptr);
  EXPECT_EQ(PlanRowOlek(StatePlanId, kLeping, 2024, 2), 0);
  EXPECT_EQ(lisa->GetKuuPlaaniOlek(2024, 2, nullptr), 2);
  leping->SetKuuPlaaniOlek(kpmTyhista, 2024, 2, nullptr);
  EXPECT_EQ(PlanRowOlek(StatePlanId, kLeping, 2024, 2), -1);
  EXPECT_EQ(lisa->GetKuuPlaaniOlek(2024, 2, nullptr), 1);
  leping->SetKuuPlaaniOlek(kpmKinnita, 2024, 2, nullptr);
}

TEST(PlaaniOlek, OtherPlansAreAskedEveryTime) {
  Session s;
  const IBOToolepinguLisa lisa = s.Lisa(kLisaGraafik);
  EXPECT_EQ(lisa->GetKuuPlaaniOlek(2024, 6, s.Plaan(kSuvi)), 1);
  Db().execute(QStringLiteral("EXECUTE PROCEDURE SetGrSnapshotOlek(150, 900, 2024, 6, 'T')"));
  EXPECT_EQ(lisa->GetKuuPlaaniOlek(2024, 6, s.Plaan(kSuvi)), 2);
}

TEST(PlaaniOlek, RefusedChangesLeaveTheMonthAsItWas) {
  Session s;
  const IBOTooleping leping = s.Leping(kLeping);
  EXPECT_THROW_MSG(leping->SetKuuPlaaniOlek(static_cast<TKuuPlaaniMuutus>(3), 2024, 4, nullptr), vix::Exception,
                   "Tundmatu planeeringu oleku muutmine: 3");
  // A stand-alone plan refuses to be confirmed again.
  EXPECT_THROW_MSG(leping->SetKuuPlaaniOlek(kpmKinnita, 2024, 4, nullptr), vix::Exception,
                   vix::test::Contains(QStringLiteral("Eraldi salvestatud planeeringu olekut ei saa muuta")));
  EXPECT_EQ(PlanRowOlek(StatePlanId, kLeping, 2024, 4), 2);
  EXPECT_EQ(leping->GetKuuPlaaniOlek(2024, 4, nullptr), 1);
}

TEST(Lepinguplaanid, SavedPlansOfAMonthNewestFirst) {
  Session s;
  const IBOTooleping leping = s.Leping(kLeping);
  const IBOList<TBOGraafikuSnapshot> mai = leping->GetKuuPlaanid(2024, 5);
  EXPECT_EQ(IDs(mai), (std::vector<int>{304, 303}));
  ASSERT_TRUE(mai);
  EXPECT_EQ(mai->GetItem(0)->Nimi()->GetID(), kSuvi);
  EXPECT_FALSE(leping->GetKuuPlaanid(2024, 1));
  EXPECT_FALSE(s.Leping(kTeineLeping)->GetKuuPlaanid(2024, 5));
}

TEST(Lepinguplaanid, PlanSaveRefusesItemsOfAnotherContract) {
  Session s;
  const IBOTooleping leping = s.Leping(kLeping);
  const IBOGraafikuItem oma = NewItem(*s.dm, 0, Day(2024, 9, 2), 480, 480, kToo);
  const IBOGraafikuItem voor = NewItem(*s.dm, kTeineLeping, Day(2024, 9, 3), 480, 480, kToo);
  EXPECT_THROW_MSG(leping->SavePlaaniGraafik(ListOf({oma, voor}), s.Plaan(kSuvi)), vix::Exception,
                   "Listis peavad kõik elemendid olema sama töölepingu omad!\r\n"
                   "L-1 kehtib alates 01.01.2024 kuni 31.12.2024");
  EXPECT_EQ(oma->GetState(), boNew);
  EXPECT_FALSE(oma->Tooleping());
  EXPECT_EQ(PlanRowOlek(kSuvi, kLeping, 2024, 9), -1);

  // An empty list does nothing.
  leping->SavePlaaniGraafik(ListOf({}), s.Plaan(kSuvi));
  leping->SavePlaaniGraafik(nullptr, s.Plaan(kSuvi));
  EXPECT_EQ(PlanRowOlek(kSuvi, kLeping, 2024, 9), -1);
}

TEST(Lepinguplaanid, PlanSaveWritesIntoThePlanOrTheLiveSchedule) {
  Session s;
  const IBOTooleping leping = s.Leping(kLeping);
  const IBOToolepinguLisa lisa = s.Lisa(kLisaGraafik);
  const IBOSnapshotName suvi = s.Plaan(kSuvi);
  ASSERT_FALSE(lisa->GetGraafik(Day(2024, 9, 1), Day(2024, 9, 30), nullptr));

  const IBOGraafikuItem plaanis = NewItem(*s.dm, 0, Day(2024, 9, 2), 480, 480, kToo);
  leping->SavePlaaniGraafik(ListOf({plaanis}), suvi);
  EXPECT_TRUE(leping->IsSameBO(plaanis->Tooleping()));
  EXPECT_EQ(PlanRowOlek(kSuvi, kLeping, 2024, 9), 2);
  const IBOList<TBOGraafikuItem> plaan = lisa->GetPlaaniGraafik(suvi, Day(2024, 9, 1), Day(2024, 9, 30), nullptr);
  ASSERT_TRUE(plaan);
  EXPECT_EQ(plaan->GetCount(), 1);
  EXPECT_EQ(plaan->GetItem(0)->AlgMinut(), 480);
  EXPECT_FALSE(lisa->GetGraafik(Day(2024, 9, 1), Day(2024, 9, 30), nullptr));

  // nullptr and the plan of identity 2 are the live schedule; the cached month is reset.
  for (const IBOSnapshotName& live : {IBOSnapshotName(), s.Plaan(LiveSchedulePlanId)}) {
    const int before = [&] {
      const auto l = lisa->GetGraafik(Day(2024, 10, 1), Day(2024, 10, 31), nullptr);
      return l ? l->GetCount() : 0;
    }();
    leping->SavePlaaniGraafik(ListOf({NewItem(*s.dm, kLeping, Day(2024, 10, 1 + before), 600, 60, kToo)}), live);
    const auto after = lisa->GetGraafik(Day(2024, 10, 1), Day(2024, 10, 31), nullptr);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->GetCount(), before + 1);
  }
  EXPECT_EQ(PlanRowOlek(kSuvi, kLeping, 2024, 10), -1);
}

// A save per contract is the wizards' pattern, and preparing costs the engine far more
// than a row: a save of items without codes or extra data finds its row statement kept
// from the save before and prepares only a plan's upsert of its month row: nothing per row
// or for codes it has not got.
TEST(Lepinguplaanid, SaveOfItemsWithoutCodesPreparesOnlyItsRowStatements) {
  Session s;
  const IBOTooleping leping = s.Leping(kLeping);
  vix::fb::Attachment& db = s.dm->GetDatabase();
  const struct {
    IBOSnapshotName plan;
    std::uint64_t prepares;
  } cases[] = {{s.Plaan(kSuvi), 1}, {nullptr, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plan ? "plan" : "live");
    leping->SavePlaaniGraafik(ListOf({NewItem(*s.dm, 0, Day(2024, 8, 5), 480, 480, kToo)}), c.plan);
    const vix::fb::Attachment::Counts before = db.counts();
    leping->SavePlaaniGraafik(ListOf({NewItem(*s.dm, 0, Day(2024, 8, 6), 480, 480, kToo),
                                      NewItem(*s.dm, 0, Day(2024, 8, 7), 480, 480, kToo)}),
                              c.plan);
    const vix::fb::Attachment::Counts used = db.counts() - before;
    EXPECT_EQ(used.prepares, c.prepares);
    EXPECT_EQ(used.writeTransactions, 1u);
  }
}

// A change list goes into every month of the plan it spans in one save, with its
// deletions, which take only the plan's own rows of the contract: a row of another plan
// on the delete list stays.
TEST(Lepinguplaanid, PlanSaveOfAChangeListOverTwoMonths) {
  Session s;
  const IBOTooleping leping = s.Leping(kLeping);
  const IBOSnapshotName suvi = s.Plaan(kSuvi), current = s.Plaan(StatePlanId);
  const auto rows = [](int plan, int kuu) {
    return Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_GrSSGraafik g JOIN TAB_GrSnapshot p ON p.UID = "
                                        "g.GrSShot WHERE p.Name = :P AND p.Tooleping = :L AND p.Aasta = 2024 AND "
                                        "p.Kuu = :M"),
                         {{u"P", plan}, {u"L", kLeping}, {u"M", kuu}});
  };
  auto written = std::make_shared<TGraafikuMuutusteList>();
  written->Add(NewItem(*s.dm, 0, Day(2024, 6, 28), 480, 480, kToo));
  written->Add(NewItem(*s.dm, 0, Day(2024, 7, 1), 480, 480, kToo));
  leping->SavePlaaniGraafik(written, suvi);
  EXPECT_EQ(PlanRowOlek(kSuvi, kLeping, 2024, 6), 2);
  EXPECT_EQ(PlanRowOlek(kSuvi, kLeping, 2024, 7), 2);
  EXPECT_EQ(rows(kSuvi, 6) + rows(kSuvi, 7), 2);

  leping->SavePlaaniGraafik(ListOf({NewItem(*s.dm, 0, Day(2024, 6, 27), 480, 480, kToo)}), current);
  const IBOList<TBOGraafikuItem> other =
      leping->GetMaterialiseeritudGraafik(current, Day(2024, 6, 27), Day(2024, 6, 27));
  const IBOList<TBOGraafikuItem> own = leping->GetMaterialiseeritudGraafik(suvi, Day(2024, 6, 28), Day(2024, 6, 28));
  ASSERT_TRUE(other && own);
  auto deleting = std::make_shared<TGraafikuMuutusteList>();  // deletions alone
  deleting->AddToDelete(own->GetItem(0));
  deleting->AddToDelete(other->GetItem(0));
  leping->SavePlaaniGraafik(deleting, suvi);
  EXPECT_EQ(rows(kSuvi, 6), 0);
  EXPECT_EQ(rows(kSuvi, 7), 1);
  EXPECT_EQ(rows(StatePlanId, 6), 1);

  // An item of another contract on the delete list refuses the save.
  const IBOTooleping teine = s.Leping(kTeineLeping);
  teine->SaveGraafik(ListOf({NewItem(*s.dm, kTeineLeping, Day(2024, 6, 3), 480, 480, kToo)}));
  auto foreign = std::make_shared<TGraafikuMuutusteList>();
  foreign->AddListToDelete(teine->GetGraafik(Day(2024, 6, 3), Day(2024, 6, 3), nullptr));
  EXPECT_THROW(leping->SavePlaaniGraafik(foreign, nullptr), vix::Exception);
  EXPECT_EQ(teine->GetGraafik(Day(2024, 6, 3), Day(2024, 6, 3), nullptr)->GetCount(), 1);
}

TEST(Lepinguplaanid, AnnexKeepsPlanMonthsUntilTheMonthIsResetOrTheWindowMoves) {
  Session s;
  const IBOTooleping leping = s.Leping(kLeping);
  const IBOToolepinguLisa lisa = s.Lisa(kLisaGraafik);
  const IBOSnapshotName suvi = s.Plaan(kSuvi);
  // No plan of that name saved for the month: no month schedule.
  EXPECT_FALSE(lisa->GetPlaaniKuuGraafik(2024, 11, suvi));

  leping->SavePlaaniGraafik(ListOf({NewItem(*s.dm, 0, Day(2024, 11, 5), 480, 480, kToo)}), suvi);
  const ILepingulisaKuuGraafik first = lisa->GetPlaaniKuuGraafik(2024, 11, suvi);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetRangeItems(Day(2024, 11, 1), Day(2024, 11, 30))->GetCount(), 1);
  EXPECT_EQ(lisa->GetPlaaniKuuGraafik(2024, 11, suvi), first);
  // Other plan names are kept apart; the live month is not the plan's.
  EXPECT_FALSE(lisa->GetPlaaniKuuGraafik(2024, 11, s.Plaan(StatePlanId)));
  EXPECT_NE(lisa->GetKuuGraafik(2024, 11), first);

  // A save into the plan resets the month: the next request reads the plan again.
  leping->SavePlaaniGraafik(ListOf({NewItem(*s.dm, 0, Day(2024, 11, 6), 480, 480, kToo)}), suvi);
  const ILepingulisaKuuGraafik second = lisa->GetPlaaniKuuGraafik(2024, 11, suvi);
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->GetRangeItems(Day(2024, 11, 1), Day(2024, 11, 30))->GetCount(), 2);

  // Moving the window away and back drops the plan month and has the month's loaded plans
  // read again.
  const IBOGraafikuSnapshot plaan = leping->GetKuuPlaanid(2024, 11)->GetItem(0);
  ASSERT_TRUE(lisa->GetKuuGraafik(2024, 5));
  EXPECT_EQ(plaan->GetState(), boData);
  ASSERT_TRUE(lisa->GetKuuGraafik(2024, 11));
  EXPECT_EQ(plaan->GetState(), boID);
  const ILepingulisaKuuGraafik third = lisa->GetPlaaniKuuGraafik(2024, 11, suvi);
  EXPECT_NE(third, second);
  EXPECT_EQ(lisa->GetPlaaniKuuGraafik(2024, 11, suvi), third);
}

TEST(Lepinguplaanid, AnnexRemembersAMonthWithoutThePlanUntilTheMonthIsReset) {
  Session s;
  const IBOToolepinguLisa lisa = s.Lisa(kLisaGraafik);
  const IBOSnapshotName suvi = s.Plaan(kSuvi);
  EXPECT_FALSE(lisa->GetPlaaniKuuGraafik(2024, 12, suvi));
  // A plan written past the objects is not looked for again until the month is reset.
  Db().execute(
      QStringLiteral("INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Olek, Loodud) "
                     "VALUES (390, 150, 2024, 12, 900, 2, '2024-11-20 10:00')"));
  EXPECT_FALSE(lisa->GetPlaaniKuuGraafik(2024, 12, suvi));
  lisa->ResetKuu(2024, 12);
  EXPECT_TRUE(lisa->GetPlaaniKuuGraafik(2024, 12, suvi));
  Db().execute(QStringLiteral("DELETE FROM TAB_GrSnapshot WHERE UID = 390"));
}

// The roots of the live month as "day start+duration work type [children]".
std::vector<QString> LiveMonth(const IBOToolepinguLisa& lisa, int aasta, int kuu) {
  std::vector<QString> out;
  const IBOList<TBOGraafikuItem> items =
      lisa->GetGraafik(vix::lib::MonthFirstDay(aasta, kuu), vix::lib::MonthLastDay(aasta, kuu), nullptr);
  for (int i = 0; items && i < items->GetCount(); ++i) {
    const IBOGraafikuItem it = items->GetItem(i);
    out.push_back(QStringLiteral("%1 %2+%3 %4 [%5]")
                      .arg(vix::lib::DayOf(it->Kuupaev()))
                      .arg(it->AlgMinut())
                      .arg(it->Kestus())
                      .arg(it->Tooliik()->GetID())
                      .arg(it->ChildCount()));
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(Lepinguplaanid, RestoringAPlanReplacesTheLiveShiftsOfTheMonth) {
  Session s;
  const IBOTooleping leping = s.Leping(kTeineLeping);
  const IBOToolepinguLisa lisa = s.Lisa(912);
  const IBOSnapshotName suvi = s.Plaan(kSuvi);
  // Live February 2025: a shift on the 3rd and a vacation day on the 10th.
  leping->SaveGraafik(ListOf({NewItem(*s.dm, kTeineLeping, Day(2025, 2, 3), 480, 480, kToo),
                              NewItem(*s.dm, kTeineLeping, Day(2025, 2, 10), 480, 480, kPuhkus)}));
  // The plan: a shift on the 4th with a break inside it, and a vacation day on the 20th.
  const IBOGraafikuItem vahetus = NewItem(*s.dm, 0, Day(2025, 2, 4), 540, 300, kToo);
  vahetus->AddChild(NewItem(*s.dm, 0, Day(2025, 2, 4), 120, 30, kToo));
  leping->SavePlaaniGraafik(ListOf({vahetus, NewItem(*s.dm, 0, Day(2025, 2, 20), 480, 480, kPuhkus)}), suvi);
  const std::vector<QString> live = {QStringLiteral("10 480+480 210 [0]"), QStringLiteral("3 480+480 200 [0]")};
  ASSERT_EQ(LiveMonth(lisa, 2025, 2), live);

  // A month without the plan, and a locked month, change nothing.
  leping->SetKuuPlaaniOlek(kpmTaasta, 2025, 2, s.Plaan(StatePlanId));
  EXPECT_EQ(LiveMonth(lisa, 2025, 2), live);
  {
    Db().execute(QStringLiteral("EXECUTE PROCEDURE SetLukusKuu(%1)").arg(Day(2025, 2, 28)));
    struct Unlock {
      ~Unlock() { Db().execute(QStringLiteral("EXECUTE PROCEDURE SetLukusKuu(-693594)")); }
    } unlock;
    EXPECT_THROW(leping->SetKuuPlaaniOlek(kpmTaasta, 2025, 2, suvi), EQOROPFKuuOnLukusError);
  }
  leping->ResetKuu(2025, 2);  // read the month from the database again
  EXPECT_EQ(LiveMonth(lisa, 2025, 2), live);

  // The plan's shift with its break replaces the live shift; absences stay as recorded.
  leping->SetKuuPlaaniOlek(kpmTaasta, 2025, 2, suvi);
  EXPECT_EQ(LiveMonth(lisa, 2025, 2),
            (std::vector<QString>{QStringLiteral("10 480+480 210 [0]"), QStringLiteral("4 540+300 200 [1]")}));
  // The plan keeps its own items.
  EXPECT_EQ(lisa->GetPlaaniKuuGraafik(2025, 2, suvi)->GetRangeItems(Day(2025, 2, 1), Day(2025, 2, 28))->GetCount(), 2);
}

TEST(Lepinguplaanid, MaterialisedPlanKeepsTheItemsItShowed) {
  Session s;
  const IBOTooleping leping = s.Leping(kTeineLeping);
  const IBOSnapshotName jooksev = s.Plaan(StatePlanId);
  leping->SaveGraafik(ListOf({NewItem(*s.dm, kTeineLeping, Day(2024, 7, 1), 480, 480, kToo),
                              NewItem(*s.dm, kTeineLeping, Day(2024, 7, 2), 480, 240, kToo)}));
  leping->SetKuuPlaaniOlek(kpmKinnita, 2024, 7, nullptr);  // July confirmed: it shows the live month
  ASSERT_EQ(PlanRowOlek(StatePlanId, kTeineLeping, 2024, 7), 0);

  // The live schedule is answered as it is, nothing stored.
  EXPECT_EQ(leping->GetMaterialiseeritudGraafik(nullptr, Day(2024, 7, 1), Day(2024, 7, 31))->GetCount(), 2);
  EXPECT_EQ(PlanRowOlek(StatePlanId, kTeineLeping, 2024, 7), 0);

  const IBOGraafikuSnapshot juuli = leping->GetKuuPlaanid(2024, 7)->GetItem(0);
  ASSERT_EQ(juuli->Olek(), gsoKinnitatud);

  const IBOList<TBOGraafikuItem> plaan =
      leping->GetMaterialiseeritudGraafik(jooksev, Day(2024, 7, 1), Day(2024, 8, 31));
  EXPECT_EQ(juuli->Olek(), gsoStandalone);  // the loaded plan read its state again
  ASSERT_TRUE(plaan);
  EXPECT_EQ(plaan->GetCount(), 2);
  EXPECT_EQ(PlanRowOlek(StatePlanId, kTeineLeping, 2024, 7), 2);
  EXPECT_EQ(PlanRowOlek(StatePlanId, kTeineLeping, 2024, 8), 2);
  EXPECT_EQ(leping->GetKuuPlaaniOlek(2024, 7, nullptr), 1);
  // Months before the contract get no plan.
  EXPECT_FALSE(leping->GetMaterialiseeritudGraafik(jooksev, Day(2023, 11, 1), Day(2023, 12, 31)));
  EXPECT_EQ(PlanRowOlek(StatePlanId, kTeineLeping, 2023, 12), -1);

  // A later change of the live month leaves the stand-alone plan as it was.
  leping->SaveGraafik(ListOf({NewItem(*s.dm, kTeineLeping, Day(2024, 7, 3), 480, 480, kToo)}));
  EXPECT_EQ(s.Lisa(912)->GetGraafik(Day(2024, 7, 1), Day(2024, 7, 31), nullptr)->GetCount(), 3);
  EXPECT_EQ(leping->GetMaterialiseeritudGraafik(jooksev, Day(2024, 7, 1), Day(2024, 7, 31))->GetCount(), 2);
}

TEST(Lepinguplaanid, DayOfTheCurrentPlan) {
  Session s;
  const IBOTooleping leping = s.Leping(kTeineLeping);
  const IBOToolepinguLisa lisa = s.Lisa(912);
  // A night shift from 4 November 22:00 into the 5th; the current plan confirmed as the
  // live month stands.
  leping->SaveGraafik(ListOf({NewItem(*s.dm, kTeineLeping, Day(2024, 11, 4), 1320, 240, kToo)}));
  leping->SetKuuPlaaniOlek(kpmKinnita, 2024, 11, nullptr);
  struct Case {
    TIntDate kuupaev;
    bool exact;
    int count;
  };
  for (const Case c :
       {Case{Day(2024, 11, 4), true, 1}, Case{Day(2024, 11, 4), false, 1}, Case{Day(2024, 11, 5), true, 0},
        Case{Day(2024, 11, 5), false, 1}, Case{Day(2024, 11, 6), false, 0}}) {
    const IBOList<TBOGraafikuItem> paev = lisa->GetJooksvaPlaaniPaev(c.kuupaev, c.exact);
    EXPECT_EQ(paev ? paev->GetCount() : 0, c.count) << c.kuupaev << " " << c.exact;
  }
  ASSERT_TRUE(lisa->GetJooksvaPlaaniKuuGraafik(2024, 11));
  EXPECT_EQ(lisa->GetJooksvaPlaaniKuuGraafik(2024, 11)->GetDayItems(Day(2024, 11, 4))->GetCount(), 1);
}

TEST(Normtunnid, SetNormHStoresTheFixedNormOfACoveredRange) {
  Session s;
  const IBOToolepinguLisa lisa = s.Lisa(kLisaFix);
  const auto enne = lisa->GetNormHMaarangud();
  ASSERT_TRUE(enne);
  EXPECT_EQ(lisa->GetNormHMaarangud(), enne);
  EXPECT_EQ(enne->GetCount(), 1);

  lisa->SetNormH(Day(2024, 1, 1), Day(2024, 1, 31), 9000);
  const auto parast = lisa->GetNormHMaarangud();
  EXPECT_NE(parast, enne);
  EXPECT_EQ(parast->GetCount(), 2);
  EXPECT_EQ(parast->GetNormH(Day(2024, 1, 1), Day(2024, 1, 31)), 9000);

  // Through the contract: the annex valid on the first day.
  s.Leping(kLeping)->SetNormH(Day(2024, 2, 1), Day(2024, 2, 29), 8000);
  EXPECT_EQ(lisa->GetNormHMaarangud()->GetNormH(Day(2024, 2, 1), Day(2024, 2, 29)), 8000);

  // A copy of the annex takes the norms built so far.
  const auto koopia = std::dynamic_pointer_cast<TBOToolepinguLisa>(lisa->Clone());
  EXPECT_EQ(koopia->GetNormHMaarangud(), lisa->GetNormHMaarangud());
}

TEST(Normtunnid, ContractCollectsTheFixedNormsMeetingTheRange) {
  Session s;
  struct Case {
    TIntDate alates, kuni;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {Day(2024, 3, 15), Day(2024, 6, 30), {980}},
      {Day(2024, 3, 31), Day(2024, 3, 31), {980}},
      {Day(2024, 4, 1), Day(2024, 12, 31), {}},  // the annex of April on counts by the schedule
      {Day(2023, 1, 1), Day(2023, 12, 31), {}},  // before the contract
  };
  for (const Case& c : cases)
    EXPECT_EQ(IDs(s.Leping(kLeping)->GetNormtundideMaarangud(c.alates, c.kuni)), c.ids) << c.alates << ".." << c.kuni;
  EXPECT_FALSE(s.Leping(kLeping)->GetNormtundideMaarangud(Day(2024, 4, 1), Day(2024, 12, 31)));
}

TEST(Normtunnid, RefusedNorms) {
  Session s;
  struct Case {
    std::function<void()> f;
    const char* message;
  };
  const IBOToolepinguLisa lisa = s.Lisa(kLisaFix);
  const IBOTooleping leping = s.Leping(kLeping);
  const Case cases[] = {
      {[&] { lisa->SetNormH(Day(2023, 12, 31), Day(2024, 1, 31), 100); },
       "Lepingulisa ei kethi etteantud kuupäevade vahemikus (31.12.2023 .. 31.01.2024)"},
      {[&] { lisa->SetNormH(Day(2024, 3, 1), Day(2024, 4, 1), 100); },
       "Lepingulisa ei kethi etteantud kuupäevade vahemikus (01.03.2024 .. 01.04.2024)"},
      {[&] { leping->SetNormH(Day(2025, 1, 5), Day(2025, 1, 31), 100); },
       "Puudub kehtiv lepingulisa kuupäeval 5. jaanuar 2025"},
      {[&] { s.Lisa(kLisaGraafik)->GetNormHMaarangud(); }, "Töötundide meetod peab olema FIX"},
  };
  for (const Case& c : cases) EXPECT_THROW_MSG(c.f(), vix::Exception, c.message);
}

TEST(Normtunnid, DayNormByMethod) {
  Session s;
  struct Case {
    int meetod;  // 0: none
    int normpaev;
    TIntDate alates, kuni;
    int norm;
  };
  const Case cases[] = {
      {610, 9600, Day(2024, 4, 1), Day(2024, 4, 30), 320},  // fixed: calendar days
      {610, 9600, Day(2024, 4, 1), Day(2024, 4, 7), 1371},  // 1371.43
      {610, 10, Day(2024, 4, 1), Day(2024, 4, 4), 2},       // 2.5: to the even neighbour
      {610, 14, Day(2024, 4, 1), Day(2024, 4, 4), 4},       // 3.5
      {611, 9600, Day(2024, 4, 1), Day(2024, 4, 30), 436},  // 22 working days
      {611, 9600, Day(2024, 4, 6), Day(2024, 4, 7), 0},     // a weekend: no working days
      {612, 480, Day(2024, 4, 1), Day(2024, 4, 30), 480},  {613, 480, Day(2024, 4, 1), Day(2024, 4, 30), 0},
      {614, 9600, Day(2024, 4, 1), Day(2024, 4, 30), 0},  // fixed without a calendar
      {0, 480, Day(2024, 4, 1), Day(2024, 4, 30), 0},
  };
  for (const Case& c : cases) {
    auto lisa = NewBOOf<TBOToolepinguLisa>(*s.dm);
    if (c.meetod) lisa->NormHMeetod.Set(GetBOOf<TBONormtundideMeetod>(*s.dm, c.meetod));
    lisa->NormpaevaH.Set(c.normpaev);
    EXPECT_EQ(lisa->GetPaevaNorm(c.alates, c.kuni), c.norm) << c.meetod << " " << c.normpaev;
  }
}

TEST(Lepinguandmed, ReziimIsTheLastContinuationOnOrBeforeTheDay) {
  Session s;
  struct Case {
    int leping;
    TIntDate kuupaev;
    int reziim;  // 0: none
  };
  const Case cases[] = {
      {kLeping, Day(2024, 2, 9), 0},      {kLeping, Day(2024, 2, 10), 1000},  {kLeping, Day(2024, 4, 14), 1000},
      {kLeping, Day(2024, 4, 15), 1001},  {kLeping, Day(2024, 12, 31), 1001}, {kTeineLeping, Day(2024, 4, 15), 1002},
      {kTeineLeping, Day(2024, 1, 1), 0},
  };
  for (const Case& c : cases) {
    const IBOToolepinguReziim r = s.Leping(c.leping)->GetReziim(c.kuupaev);
    EXPECT_EQ(r ? r->GetID() : 0, c.reziim) << c.leping << " " << c.kuupaev;
  }
}

// Accepts the extra pays dated from a day on.
class FromDay final : public ITootajaFilterMatcher {
 public:
  explicit FromDay(TIntDate day) : day_(day) {}
  bool MatchesIsik(const IBOIsik&) override { return true; }
  bool MatchesTooleping(const IBOTooleping&) override { return true; }
  bool MatchesLepinguLisa(const IBOToolepinguLisa&) override { return true; }
  bool MatchesGrItem(const IBOGraafikuItem&) override { return true; }
  bool MatchesLisatasu(const IBOLisatasu& l) override { return l->Kuupaev() >= day_; }

 private:
  TIntDate day_;
};

TEST(Lepinguandmed, ExtraPaysOfARange) {
  Session s;
  FromDay fromApril15(Day(2024, 4, 15));
  struct Case {
    int leping;
    TIntDate alates, kuni;
    ITootajaFilterMatcher* matcher;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {kLeping, Day(2024, 1, 1), Day(2024, 12, 31), nullptr, {950, 951, 952}},
      {kLeping, Day(2023, 1, 1), Day(2025, 12, 31), nullptr, {950, 951, 952}},
      {kLeping, Day(2024, 3, 10), Day(2024, 3, 10), nullptr, {950}},  // one day
      {kLeping, Day(2024, 3, 11), Day(2024, 4, 15), nullptr, {951}},  // across both annexes
      {kLeping, Day(2024, 1, 1), Day(2024, 12, 31), &fromApril15, {952}},
      {kLeping, Day(2023, 1, 1), Day(2023, 12, 31), nullptr, {}},  // before the contract
      {kTeineLeping, Day(2024, 4, 1), Day(2024, 4, 30), nullptr, {953}},
  };
  for (const Case& c : cases) {
    const IBOList<TBOLisatasu> list = s.Leping(c.leping)->GetLisatasud(c.alates, c.kuni, c.matcher);
    ASSERT_TRUE(list);
    EXPECT_EQ(IDs(list), c.ids) << c.leping << " " << c.alates << ".." << c.kuni;
  }
}

TEST(Lepinguandmed, AbsenceRecordOfAnAbsenceItem) {
  Session s;
  struct Case {
    int tooliik;
    TIntDate kuupaev;
    int puudumine;  // 0: none
  };
  const Case cases[] = {
      {kPuhkus, Day(2024, 4, 5), 960}, {kPuhkus, Day(2024, 4, 15), 960}, {kPuhkus, Day(2024, 4, 16), 0},
      {kPuhkus, Day(2024, 5, 10), 0},  {kHaigus, Day(2024, 5, 10), 970}, {kHaigus, Day(2024, 4, 10), 0},
      {kToo, Day(2024, 4, 10), 0},
  };
  const IBOTooleping leping = s.Leping(kLeping);
  for (const Case& c : cases) {
    const IPuudumine p = leping->GetPuudumine(NewItem(*s.dm, kLeping, c.kuupaev, 0, 480, c.tooliik));
    EXPECT_EQ(p ? p->GetID() : 0, c.puudumine) << c.tooliik << " " << c.kuupaev;
  }
  EXPECT_FALSE(leping->GetPuudumine(nullptr));
}

TEST(Lepinguandmed, VacationBalanceCacheIsDroppedByScheduleChanges) {
  Session s;
  const IBOTooleping leping = s.Leping(kLeping);
  const auto reset = std::vector<std::function<void()>>{
      [&] { leping->ResetKuu(2024, 6); },
      [&] { leping->ResetPaev(Day(2024, 6, 3)); },
  };
  for (const auto& f : reset) {
    leping->SetPuhkuseSaldoCache(TPuhkuseSaldo::CreateForDate(nullptr, nullptr, Day(2024, 1, 1), Day(2024, 6, 1)));
    ASSERT_TRUE(leping->GetPuhkuseSaldoCache());
    leping->ResetPaevaLisatasud(Day(2024, 6, 3));  // extra pays do not touch it
    EXPECT_TRUE(leping->GetPuhkuseSaldoCache());
    f();
    EXPECT_FALSE(leping->GetPuhkuseSaldoCache());
  }
}

}  // namespace
}  // namespace qor
