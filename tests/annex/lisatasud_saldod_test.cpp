// Extra pays with their analytics codes, vacation balances and the person's kept balances,
// the refusal of a stand-alone plan's state, and overlapping fixed norms of an annex,
// through an embedded database.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "dm/dm.h"
#include "dm/errors.h"
#include "model/boisik.h"
#include "model/puudumised.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/errors.h"
#include "schedule/bolisatasu.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/normhmaarang.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"
#include "support/shorthand.h"
#include "support/testdb.h"

namespace qor {
namespace {

using namespace vix::opf;
using vix::TIntDate;
using vix::test::Day;

// Analytics codes 401 and 402 (class 400); person 800 with contract 900 (2024) of annex
// 910 (January to March) and 911 (April to December), both of the fixed norm-hours
// method 610; annex 911 has the overlapping fixed norms 981 (1..10 April, 1000 minutes)
// and 982 (6..15 April, 2000 minutes), as written before the overlap was refused. Extra
// pays 950 on 10 March with code 401 and 951 on 20 March with both codes (their Flags set
// by the database); balances 1000
// (1 January) and 1001 (1 April) of the person; the current plan of May stand-alone.
const char* kSeed = R"sql(
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (400, 'Projekt');
INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (401, 'A', 400);
INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (402, 'B', 400);
INSERT INTO TAB_TooHMeetod (UID, Name, THKuulub, PyhaHKoik) VALUES (701, 'Täpne', 1, 'F');
INSERT INTO TAB_Kalender (UID, Name) VALUES (600, 'Tavaline');
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp) VALUES (610, 'Fix', 600, 3);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (800, 'Mari', 'Maasikas');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, Kuni, ExtID) VALUES (900, 800, 45292, 45657, 'L-1');
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (910, 900, 45292, 45382, 701, 610, 9600, 1, 1, 1);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (911, 900, 45383, 45657, 701, 610, 9600, 1, 1, 1);
INSERT INTO TAB_Normtunnid (UID, LepLisa, NormH, Alates, Kuni) VALUES (981, 911, 1000, 45383, 45392);
INSERT INTO TAB_Normtunnid (UID, LepLisa, NormH, Alates, Kuni) VALUES (982, 911, 2000, 45388, 45397);
INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (500, 'Õhtutasu');
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (950, 900, 45361, 500, 60, 10);
INSERT INTO TAB_LisatasuAnalyytika (Lisatasu, AnalKood) VALUES (950, 401);
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (951, 900, 45371, 500, 0, 5);
INSERT INTO TAB_LisatasuAnalyytika (Lisatasu, AnalKood) VALUES (951, 401);
INSERT INTO TAB_LisatasuAnalyytika (Lisatasu, AnalKood) VALUES (951, 402);
INSERT INTO TAB_PuhkuseSaldo (UID, Isik, Kuupaev, Saldo) VALUES (1000, 800, 45292, 10);
INSERT INTO TAB_PuhkuseSaldo (UID, Isik, Kuupaev, Saldo) VALUES (1001, 800, 45383, 20);
INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Olek, Loodud) VALUES (300, 1, 2024, 5, 900, 2, '2024-04-20 10:00');
)sql";

constexpr int kIsik = 800, kLeping = 900, kLisaKevad = 910, kLisa = 911;

// The database is a function-local static, seeded on the first call and kept until the program
// ends, so the tests in it share one set of rows. What one test saves is still there for the next,
// which is why the tests compare with counts they took themselves or use dates that earlier writes
// do not touch.
vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(kSeed)});
  return db;
}

// Each helper loads by ID through this session's own dm. A test can therefore open a second
// Session to read back what the first one stored.
struct Session : test::SessionOn<Db> {
  IBOAnalyytikaKood Kood(int id) const { return GetBOOf<TBOAnalyytikaKood>(*dm, id); }
  IBOLisatasu Lisatasu(int id) const { return GetBOOf<TBOLisatasu>(*dm, id); }
  IBOIsik Isik() const { return GetBOOf<TBOIsik>(*dm, kIsik); }
};

// Sorting makes the result independent of the order in which the list holds its codes, so it can
// be compared directly with an ascending list. A code held twice would show up twice and fail the
// comparison.
std::vector<int> Codes(const IBOLisatasu& lisatasu) {
  std::vector<int> ids;
  const auto list = lisatasu->Analyytika();
  for (int i = 0; i < list->GetCount(); ++i) ids.push_back(list->GetItem(i)->GetID());
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Asks the link table itself, past the object layer, whether a row exists for each of the two
// seeded codes. Trying 401 before 402 returns them in ascending order, as the cases list them. A
// further code in the seed would have to be added to this loop, or its rows would go unnoticed.
std::vector<int> StoredCodes(int lisatasu) {
  std::vector<int> ids;
  for (int kood : {401, 402})
    if (Db().queryInt(
            QStringLiteral("SELECT COUNT(*) FROM TAB_LisatasuAnalyytika WHERE Lisatasu = :L AND AnalKood = :K"),
            {{u"L", lisatasu}, {u"K", kood}}) > 0)
      ids.push_back(kood);
  return ids;
}

// ASCII_VAL yields the character code of Flags, so an expected "2" means the character with code 2
// and not the digit. Reading it as text lets a null column be told apart, as "<NULL>".
QString StoredFlags(int lisatasu) {
  return Db().queryText(QStringLiteral("SELECT ASCII_VAL(Flags) FROM TAB_Lisatasu WHERE UID = :L"), {{u"L", lisatasu}});
}

TEST(Lisatasu, AnalyticsCodesAreSavedAndReadBack) {
  // One extra pay saved over and over, each time with exactly these codes.
  struct Case {
    std::vector<int> codes;
    const char* flags;
  };
  // The order of the cases matters, because each starts from the codes the one before left stored:
  // two codes, one removed, none left, then a different one added to the empty list.
  const Case cases[] = {
      {{401, 402}, "2"},
      {{401}, "2"},  // a code removed leaves one row
      {{}, "<NULL>"},
      {{402}, "2"},
  };
  // 0 means nothing is saved yet. The first round creates the extra pay and the later ones load
  // that same row by its ID.
  int id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.codes));
    {
      // The inner scope ends this session before the checks, so the codes are read back through
      // another session and not from the objects changed here.
      Session s;
      IBOLisatasu l = id ? s.Lisatasu(id) : NewBOOf<TBOLisatasu>(*s.dm);
      // Kind, contract and date are set on the new object only. Later rounds rely on them coming
      // back with the loaded row.
      if (!id) {
        l->Tasuliik.Set(GetBOOf<TBOLisatasuLiik>(*s.dm, 500));
        l->Tooleping.Set(GetBOOf<TBOTooleping>(*s.dm, kLeping));
        l->Kuupaev.Set(Day(2024, 2, 12));
      }
      // Clearing and adding again gives Save a complete new list each time. When 401 and 402
      // shrink to 401, it must remove the row of 402 and still keep one row for 401.
      l->Analyytika()->Clear();
      for (int kood : c.codes) l->Analyytika()->Add(s.Kood(kood));
      l->Save();
      id = l->GetID();
      // With an ID of 0 the next round would create a second extra pay instead of changing the
      // first, so the test stops here.
      ASSERT_NE(id, 0);
    }
    EXPECT_EQ(StoredCodes(id), c.codes);
    EXPECT_EQ(StoredFlags(id), QString::fromUtf8(c.flags));
    Session again;
    EXPECT_EQ(Codes(again.Lisatasu(id)), c.codes);
  }
}

// Annex 910 covers March, where the seed has extra pays 950 and 951. The count of two also holds
// after the test above has run, since that one writes its extra pay on 12 February.
TEST(Lisatasu, MonthOfAnAnnexReadsTheCodesOfItsExtraPays) {
  Session s;
  const IBOToolepinguLisa lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, kLisaKevad);
  const auto month = lisa->GetKuuLisatasud(2024, 3);
  ASSERT_TRUE(month);
  ASSERT_EQ(month->GetCount(), 2);
  // Keyed by ID, so the check does not depend on the order in which the month lists its extra
  // pays.
  std::map<int, std::vector<int>> codes;
  for (int i = 0; i < month->GetCount(); ++i) {
    EXPECT_EQ(month->GetItem(i)->GetState(), boData);  // filled by the month's load
    codes[month->GetItem(i)->GetID()] = Codes(month->GetItem(i));
  }
  EXPECT_EQ(codes, (std::map<int, std::vector<int>>{{950, {401}}, {951, {401, 402}}}));
  for (int id : {950, 951}) EXPECT_EQ(StoredFlags(id), QStringLiteral("2"));
}

// The column holds a plain day number, for example 45292 for 1 January 2024, so the result can be
// compared with a TIntDate as it is.
int BalanceDate(int uid) {
  return Db().queryInt(QStringLiteral("SELECT Kuupaev FROM TAB_PuhkuseSaldo WHERE UID = :U"), {{u"U", uid}});
}
int BalanceCount() {
  return Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_PuhkuseSaldo WHERE Isik = :I"), {{u"I", kIsik}});
}

// The refused case comes first on purpose: balance 1001 already stands on 1 April, so 1000 has to
// stay on 1 January. Only then does the second case move it to 1 February. In the opposite order
// the expected dates would no longer fit.
TEST(PuhkuseSaldo, DateChangeOfAStoredBalanceUpdatesItsOwnRow) {
  struct Case {
    TIntDate kuupaev;
    const char* refusal;  // nullptr: saved
    TIntDate expected1000, expected1001;
  };
  const Case cases[] = {
      {Day(2024, 4, 1), "Isikul on kuupäeval 01.04.2024 juba puhkuse saldo", Day(2024, 1, 1), Day(2024, 4, 1)},
      {Day(2024, 2, 1), nullptr, Day(2024, 2, 1), Day(2024, 4, 1)},
  };
  const int count = BalanceCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kuupaev);
    // A session for each case keeps the date that was set but refused from being carried into the
    // next one.
    Session s;
    auto saldo = GetBOOf<TBOPuhkuseSaldo>(*s.dm, 1000);
    saldo->Kuupaev.Set(c.kuupaev);
    if (c.refusal) {
      EXPECT_THROW_MSG(saldo->Save(), EBOError, c.refusal);
      // After the refusal the object still counts as changed: it keeps the new date unsaved while
      // the row keeps the old one.
      EXPECT_EQ(saldo->GetState(), boChanged);
    } else {
      saldo->Save();
      EXPECT_EQ(saldo->GetID(), 1000);
    }
    EXPECT_EQ(BalanceDate(1000), c.expected1000);
    EXPECT_EQ(BalanceDate(1001), c.expected1001);
    EXPECT_EQ(BalanceCount(), count);  // no row left at the old date, none added
  }
}

TEST(PuhkuseSaldo, SaveAndDeleteRefreshTheKeptBalancesOfAChangedPerson) {
  Session s;
  const IBOIsik isik = s.Isik();
  // Asked before the new balance exists, so that the calls after Save and Delete test the refresh
  // of what the person already holds and not a first read. The balance of 1 April is the latest
  // here, whichever date the test above left on 1000.
  ASSERT_TRUE(isik->GetViimaneSaldo(Day(2024, 12, 31)));
  EXPECT_EQ(isik->GetViimaneSaldo(Day(2024, 12, 31))->Kuupaev(), Day(2024, 4, 1));
  // This name is never saved. If the refresh reloaded the whole person instead of the balances
  // alone, "Maria" and the changed state would be lost, and the checks after Save and Delete would
  // show it.
  isik->Eesnimi.Set(QStringLiteral("Maria"));
  ASSERT_EQ(isik->GetState(), boChanged);

  auto saldo = NewBOOf<TBOPuhkuseSaldo>(*s.dm);
  saldo->Isik.Set(isik);
  saldo->Kuupaev.Set(Day(2024, 6, 1));
  saldo->Saldo.Set(vix::Currency::fromRaw(50000));
  saldo->Save();
  ASSERT_TRUE(isik->GetViimaneSaldo(Day(2024, 12, 31)));
  EXPECT_EQ(isik->GetViimaneSaldo(Day(2024, 12, 31))->Kuupaev(), Day(2024, 6, 1));
  EXPECT_EQ(isik->GetState(), boChanged);
  EXPECT_EQ(isik->Eesnimi(), QStringLiteral("Maria"));

  // Deleting brings the latest balance back from 1 June to 1 April, and it also leaves the shared
  // database with the balances it had before this test.
  saldo->Delete();
  EXPECT_EQ(isik->GetViimaneSaldo(Day(2024, 12, 31))->Kuupaev(), Day(2024, 4, 1));
  EXPECT_EQ(isik->GetState(), boChanged);
  EXPECT_EQ(isik->Eesnimi(), QStringLiteral("Maria"));
}

TEST(PlaaniOlek, StandAlonePlanRefusesAStateWithItsOwnClassAndMessage) {
  Session s;
  const IBOTooleping leping = GetBOOf<TBOTooleping>(*s.dm, kLeping);
  EXPECT_THROW_MSG(leping->SetKuuPlaaniOlek(kpmKinnita, 2024, 5, nullptr), EQOROPFPlaaniOlekError,
                   "Eraldi salvestatud planeeringu olekut ei saa muuta");
  // The stored state is read directly to show that the refusal came without a write: snapshot 300
  // still has the 2 it was seeded with.
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT Olek FROM TAB_GrSnapshot WHERE UID = 300")), 2);
}

TEST(Normtunnid, OverlappingAssignmentsAreRefused) {
  Session s;
  const IBOToolepinguLisa lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, kLisa);
  const QString first =
      QStringLiteral("Periood kattub sama töölepingu lisa normtundide määranguga 01.04.2024 .. 10.04.2024");
  const QString second =
      QStringLiteral("Periood kattub sama töölepingu lisa normtundide määranguga 06.04.2024 .. 15.04.2024");
  struct Case {
    int uid;  // 0: a new assignment
    TIntDate alates, kuni;
    QStringList findings;
  };
  // Both ends of a range belong to it, so 1..6 April meets 6..15 April on a single day. The range
  // 8..9 April lies within both stored norms, yet one finding is expected, naming the first. From
  // 16 April on, no norm is met.
  const Case cases[] = {
      {0, Day(2024, 4, 8), Day(2024, 4, 9), {QStringLiteral("1|Alates|") + first}},
      {0, Day(2024, 4, 12), Day(2024, 4, 20), {QStringLiteral("1|Alates|") + second}},
      {0, Day(2024, 4, 16), Day(2024, 4, 30), {}},
      {981, Day(2024, 4, 1), Day(2024, 4, 5), {}},  // its own range does not count
      {981, Day(2024, 4, 1), Day(2024, 4, 6), {QStringLiteral("1|Alates|") + second}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alates);
    // Nothing in this loop is saved. A nonzero uid loads the stored norm and changes it in memory,
    // which shows that a norm is not compared with its own row.
    auto m = c.uid ? GetBOOf<TBONormHMaarang>(*s.dm, c.uid) : NewBOOf<TBONormHMaarang>(*s.dm);
    m->Tooleping.Set(lisa);
    m->Alates.Set(c.alates);
    m->Kuni.Set(c.kuni);
    // A small norm that fits into even the shortest range, two days, so that no finding about the
    // length of the period mixes with the overlap.
    m->NormH.Set(60);
    EXPECT_EQ(test::Findings(*m), c.findings);
  }

  const int count = Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Normtunnid WHERE LepLisa = 911"));
  // The same rule must hold when the annex sets a norm itself: 10..20 April meets the stored 6..15
  // April. The equal row count below shows that the refusal left no new row behind.
  EXPECT_THROW_MSG(lisa->SetNormH(Day(2024, 4, 10), Day(2024, 4, 20), 600), EBOError, vix::test::Contains(second));
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Normtunnid WHERE LepLisa = 911")), count);
}

TEST(Normtunnid, OverlappingDaysCountOnce) {
  Session s;
  const auto maarangud = GetBOOf<TBOToolepinguLisa>(*s.dm, kLisa)->GetNormHMaarangud();
  struct Case {
    TIntDate a, b;
    int expected;
  };
  // Norm 981 gives 1000 / 10 = 100 minutes a day and 982 gives 2000 / 10 = 200. On the shared days
  // 6..10 April the first one wins, so 1..15 April makes 1000 + 5 * 200 = 2000, where adding both
  // norms in full would make 3000.
  const Case cases[] = {
      {Day(2024, 4, 1), Day(2024, 4, 15), 1000 + 5 * 200},  // 6..10 April by the first only
      {Day(2024, 4, 6), Day(2024, 4, 10), 5 * 100},
      {Day(2024, 4, 11), Day(2024, 4, 15), 5 * 200},
      {Day(2024, 4, 1), Day(2024, 4, 10), 1000},  // exactly the first
  };
  for (const Case& c : cases) EXPECT_EQ(maarangud->GetNormH(c.a, c.b), c.expected) << c.a << ".." << c.b;
}

}  // namespace
}  // namespace qor
