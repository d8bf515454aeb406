// The schedule questions of annexes and contracts over an embedded database: worked and
// downtime minutes by hour kind, item counts, extra-pay sums, the period sums, and the
// questions that wait on computations built elsewhere.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dm/dm.h"
#include "lib/intdate.h"
#include "model/botnhmeetod.h"
#include "model/registers.h"
#include "opf/errors.h"
#include "schedule/analyytikakombinatsioonid.h"
#include "schedule/bogritem.h"
#include "schedule/bolisatasu.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/grplaan.h"
#include "schedule/matchers.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"
#include "support/items.h"
#include "support/seed.h"
#include "support/shorthand.h"
#include "support/testdb.h"

namespace qor {
namespace {

using namespace vix::opf;
using test::Hours;
using test::HoursOf;
using test::ListOf;
using test::NewItem;
using vix::Currency;
using vix::TIntDate;
using vix::test::Day;

// Work types 200 work, 220 downtime (gives no worked hours); hour kinds 600
// "Päevatunnid", 601 "Öötunnid", 602 "Aaa" (in no day part); work-hours methods 700 (hours
// belong to the shift's start day) and 701 (exact), both with night 0-6, day 6-22, night
// 22-24 (all but 602 from kDayAndNightHoursSeed); person 800 with contract 900: annex 910
// from 1 January to 14 March 2024 by the start day, annex 911 from 15 March 2024 exact.
// Extra-pay kinds 500 and 501 and extra pays of contract 900 on 5 and 20 March. The
// database has no calculated variable 102.
const char* kSeed = R"sql(
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (220, 'Luus', 4, 'F', 'F', 'F');
INSERT INTO TAB_TooHLiik (UID, Name, ExtID) VALUES (602, 'Aaa', 'A');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (800, 'Mari', 'Maasikas');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (900, 800, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni, THMeetod, YHPeriood, YHPAlgKuu)
  VALUES (910, 900, 45292, 45365, 700, 3, 1);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, YHPeriood, YHPAlgKuu)
  VALUES (911, 900, 45366, 701, 3, 1);
INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (500, 'Õhtutasu');
INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (501, 'Lisatasu');
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (950, 900, 45356, 500, 60, 10.5);
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (951, 900, 45371, 500, 30, 4.25);
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (952, 900, 45371, 501, 0, 7);
DELETE FROM TAB_CalcVar WHERE UID = 102;
)sql";

constexpr int kToo = 200, kTooluus = 220;
constexpr int kPaevaH = 600, kOoH = 601, kAaa = 602;
constexpr int kLeping = 900, kLisaAlgus = 910, kLisaTapne = 911;
constexpr int kOhtutasu = 500, kLisatasu = 501;
constexpr int kTapneMeetod = 701;

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(test::kDayAndNightHoursSeed), QString::fromUtf8(kSeed)});
  return db;
}

using Session = test::SessionOn<Db>;

// The March schedule of contract 900, saved once: a day shift on the 13th and a night
// shift on the 14th (start-day annex), a day shift on the 15th, downtime on the 16th, and
// on the 20th a morning hour and an evening shift running from 20:00 to midnight (exact
// annex).
void SaveMarch() {
  static bool saved = false;
  if (saved) return;
  Session s;
  GetBOOf<TBOTooleping>(*s.dm, kLeping)
      ->SaveGraafik(ListOf({NewItem(*s.dm, kLeping, Day(2024, 3, 13), 8 * 60, 480, kToo),
                            NewItem(*s.dm, kLeping, Day(2024, 3, 14), 22 * 60, 480, kToo),
                            NewItem(*s.dm, kLeping, Day(2024, 3, 15), 8 * 60, 480, kToo),
                            NewItem(*s.dm, kLeping, Day(2024, 3, 16), 10 * 60, 120, kTooluus),
                            NewItem(*s.dm, kLeping, Day(2024, 3, 20), 8 * 60, 60, kToo),
                            NewItem(*s.dm, kLeping, Day(2024, 3, 20), 20 * 60, 240, kToo)}));
  saved = true;
}

TEST(GraafikugaObjekt, WorkedMinutesByHourKindOfAnnexesAndTheirContract) {
  SaveMarch();
  Session s;
  auto algus = GetBOOf<TBOToolepinguLisa>(*s.dm, kLisaAlgus);
  auto tapne = GetBOOf<TBOToolepinguLisa>(*s.dm, kLisaTapne);
  auto leping = GetBOOf<TBOTooleping>(*s.dm, kLeping);
  const TIntDate m1 = Day(2024, 3, 1), m31 = Day(2024, 3, 31);
  struct Case {
    const char* what;
    IGraafikugaObjekt* objekt;
    TIntDate alates, kuni;
    Hours tunnid;
  };
  const Case cases[] = {
      // The start-day annex takes the whole night shift of its last day.
      {"start-day annex", algus.get(), m1, m31, {{kPaevaH, 480}, {kOoH, 480}}},
      // The exact annex does not take the night shift's morning again; 20:00-24:00 is
      // two hours of day and two of night.
      {"exact annex", tapne.get(), m1, m31, {{kPaevaH, 480 + 60 + 120}, {kOoH, 120}}},
      {"contract", leping.get(), m1, m31, {{kPaevaH, 1140}, {kOoH, 600}}},
      {"contract, one day", leping.get(), Day(2024, 3, 20), Day(2024, 3, 20), {{kPaevaH, 180}, {kOoH, 120}}},
      {"contract, February to April", leping.get(), Day(2024, 2, 1), Day(2024, 4, 30), {{kPaevaH, 1140}, {kOoH, 600}}},
      {"annex, range before it", tapne.get(), m1, Day(2024, 3, 14), {}},
      {"contract, range before it", leping.get(), Day(2023, 1, 1), Day(2023, 12, 31), {}},
      {"contract, month without items", leping.get(), Day(2024, 5, 1), Day(2024, 5, 31), {}},
  };
  for (const Case& c : cases) {
    const ITootunnid t = c.objekt->GetTootunnid(c.alates, c.kuni, nullptr);
    EXPECT_EQ(HoursOf(t), c.tunnid) << c.what;
    if (c.tunnid.empty()) {
      EXPECT_EQ(t, nullptr) << c.what;
    }
  }
  EXPECT_FALSE(tapne->GetTootunnid(m1, Day(2024, 3, 14), nullptr)) << "a range before the annex gives nullptr";

  // Downtime: only the downtime work type, whose minutes are not worked hours.
  EXPECT_EQ(HoursOf(leping->GetTooluusiTunnid(m1, m31)), (Hours{{kPaevaH, 120}}));
  EXPECT_FALSE(algus->GetTooluusiTunnid(m1, m31));
  // A matcher of its own decides which items count.
  EXPECT_EQ(HoursOf(leping->GetTootunnid(m1, m31, SharedTooluusFilter().get())), (Hours{{kPaevaH, 120}}));
}

TEST(GraafikugaObjekt, KindsSortedByTheDayPartsOfTheMethod) {
  Session s;
  auto sum = std::make_shared<TTootundideSumma>();
  for (int id : {kPaevaH, kOoH, kAaa}) sum->AddMinutid(60, GetBOOf<TBOTootundideLiik>(*s.dm, id));
  const auto ids = [](const TTooHLiikDynArray& kinds) {
    std::vector<int> out;
    for (const IBOTootundideLiik& k : kinds) out.push_back(k->GetID());
    return out;
  };
  EXPECT_EQ(ids(sum->GetLiigid()), (std::vector<int>{kAaa, kPaevaH, kOoH}));  // by name
  // Without a day part first, then by the first day part's start: night from 0:00.
  EXPECT_EQ(ids(sum->GetTooHLiigid(GetBOOf<TBOTootundideMeetod>(*s.dm, kTapneMeetod))),
            (std::vector<int>{kAaa, kOoH, kPaevaH}));
}

TEST(GraafikugaObjekt, ItemCountsByKind) {
  SaveMarch();
  Session s;
  auto leping = GetBOOf<TBOTooleping>(*s.dm, kLeping);
  auto tapne = GetBOOf<TBOToolepinguLisa>(*s.dm, kLisaTapne);
  const TIntDate m1 = Day(2024, 3, 1), m31 = Day(2024, 3, 31);
  struct Case {
    IGraafikugaObjekt* objekt;
    int kind;
    ITootajaFilterMatcher* matcher;
    int count;
  };
  const Case cases[] = {
      {leping.get(), 0, nullptr, 5},                                  // the work items, downtime gives no hours
      {leping.get(), 1, nullptr, 5},  {leping.get(), 2, nullptr, 4},  // the 20th once
      {leping.get(), 3, nullptr, 0},                                  // no such kind
      {leping.get(), -1, nullptr, 0}, {leping.get(), 1, SharedTooluusFilter().get(), 1},
      {tapne.get(), 1, nullptr, 3},  // not the night shift of the 14th
      {tapne.get(), 2, nullptr, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.objekt->CountGrItems(c.kind, m1, m31, c.matcher), c.count) << c.kind << " " << c.count;
  EXPECT_EQ(leping->CountGrItems(1, Day(2023, 1, 1), Day(2023, 12, 31), nullptr), 0);
}

// Refuses extra pays of 30 minutes.
class NotHalfHours : public TTootunnidFilter {
 public:
  bool MatchesLisatasu(const IBOLisatasu& l) override { return l->Tunnid() != 30; }
};

TEST(GraafikugaObjekt, ExtraPaySumsByKind) {
  Session s;
  auto algus = GetBOOf<TBOToolepinguLisa>(*s.dm, kLisaAlgus);
  auto tapne = GetBOOf<TBOToolepinguLisa>(*s.dm, kLisaTapne);
  auto leping = GetBOOf<TBOTooleping>(*s.dm, kLeping);
  NotHalfHours notHalf;
  const TIntDate m1 = Day(2024, 3, 1), m31 = Day(2024, 3, 31);
  struct Entry {
    int kind;
    std::int64_t summa;
    int minutid;
  };
  struct Case {
    const char* what;
    IGraafikugaObjekt* objekt;
    ITootajaFilterMatcher* matcher;
    std::vector<Entry> entries;
    std::int64_t kokku;
  };
  const Case cases[] = {
      // The 5th lies before the exact annex, though in its month.
      {"exact annex", tapne.get(), nullptr, {{kOhtutasu, 42500, 30}, {kLisatasu, 70000, 0}}, 112500},
      {"start-day annex", algus.get(), nullptr, {{kOhtutasu, 105000, 60}}, 105000},
      // The contract merges the annexes' sums: one entry per kind.
      {"contract", leping.get(), nullptr, {{kOhtutasu, 147500, 90}, {kLisatasu, 70000, 0}}, 217500},
      {"contract, matcher", leping.get(), &notHalf, {{kOhtutasu, 105000, 60}, {kLisatasu, 70000, 0}}, 175000},
  };
  for (const Case& c : cases) {
    const ILisatasudeSumma sum = c.objekt->GetLisatatasudeSumma(m1, m31, c.matcher);
    ASSERT_TRUE(sum) << c.what;
    ASSERT_EQ(sum->Count(), static_cast<int>(c.entries.size())) << c.what;
    for (int i = 0; i < sum->Count(); ++i) {
      EXPECT_EQ(sum->GetLiik(i)->GetID(), c.entries[i].kind) << c.what;
      Currency summa;
      std::int32_t minutid = 0;
      EXPECT_TRUE(sum->GetLiigiSumma(sum->GetLiik(i), summa, minutid));
      EXPECT_EQ(summa, Currency::fromRaw(c.entries[i].summa)) << c.what;
      EXPECT_EQ(minutid, c.entries[i].minutid) << c.what;
    }
    EXPECT_EQ(sum->GetSummaKokku(), Currency::fromRaw(c.kokku)) << c.what;
  }
  EXPECT_EQ(leping->GetLisatatasudRahas(m1, m31, nullptr), Currency::fromRaw(217500));
  EXPECT_EQ(tapne->GetLisatatasudRahas(m1, m31, &notHalf), Currency::fromRaw(70000));
  // Outside the annex: nullptr and 0; inside but without extra pays: an empty sum.
  EXPECT_FALSE(tapne->GetLisatatasudeSumma(Day(2024, 1, 1), Day(2024, 2, 29), nullptr));
  EXPECT_EQ(tapne->GetLisatatasudRahas(Day(2024, 1, 1), Day(2024, 2, 29), nullptr), Currency{});
  EXPECT_FALSE(leping->GetLisatatasudeSumma(Day(2023, 1, 1), Day(2023, 12, 31), nullptr));
  const ILisatasudeSumma april = leping->GetLisatatasudeSumma(Day(2024, 4, 1), Day(2024, 4, 30), nullptr);
  ASSERT_TRUE(april);
  EXPECT_EQ(april->Count(), 0);
}

TEST(GraafikugaObjekt, PeriodSumsLiveObjectsAndTheScheduleThroughTheInterface) {
  SaveMarch();
  Session s;
  auto tapne = GetBOOf<TBOToolepinguLisa>(*s.dm, kLisaTapne);
  auto leping = GetBOOf<TBOTooleping>(*s.dm, kLeping);
  const TIntDate m1 = Day(2024, 3, 1), m31 = Day(2024, 3, 31);

  // The annex's period sums are its contract's.
  const IPerioodiSummad summad = tapne->GetPerioodiSummad(m1, m31);
  ASSERT_TRUE(summad);
  EXPECT_EQ(summad->GetObjekt().get(), static_cast<IGraafikugaObjekt*>(leping.get()));
  EXPECT_EQ(std::pair(summad->GetAlates(), summad->GetKuni()), std::pair(m1, m31));
  EXPECT_EQ(HoursOf(summad->GetTootunnid(nullptr)), (Hours{{kPaevaH, 1140}, {kOoH, 600}}));
  EXPECT_EQ(HoursOf(summad->GetTooluusiTunnid()), (Hours{{kPaevaH, 120}}));
  EXPECT_EQ(summad->GetTooluusiTunnid(), summad->GetTooluusiTunnid());  // kept
  EXPECT_EQ(summad->CountGrItems(2, nullptr), 4);
  EXPECT_EQ(summad->GetLisatatasudeSumma(nullptr)->GetSummaKokku(), Currency::fromRaw(217500));

  // The live schedule is the object itself.
  const IBOSnapshotName graafik = GetBOOf<TBOSnapshotName>(*s.dm, 2);
  for (IGraafikugaObjekt* o :
       {static_cast<IGraafikugaObjekt*>(tapne.get()), static_cast<IGraafikugaObjekt*>(leping.get())}) {
    EXPECT_EQ(o->GetGraafikugaObjekt(nullptr, m1, m31).get(), o);
    EXPECT_EQ(o->GetGraafikugaObjekt(graafik, m1, m31).get(), o);
  }

  // Schedule, overtime period and the day reset through the interface.
  IGraafikugaObjekt& g = *tapne;
  const IBOList<TBOGraafikuItem> items = g.GetGraafik(Day(2024, 3, 20), Day(2024, 3, 20), nullptr);
  ASSERT_TRUE(items);
  EXPECT_EQ(items->GetCount(), 2);
  TIntDate a = 0, b = 0;
  g.GetYleHPerioodiPiirid(2024, 5, a, b);
  EXPECT_EQ(std::pair(a, b), std::pair(Day(2024, 4, 1), Day(2024, 6, 30)));
  ASSERT_TRUE(tapne->IsKuuCached(2024, 3));
  g.ResetPaev(Day(2024, 3, 20));
  EXPECT_FALSE(tapne->IsKuuCached(2024, 3));
}

// A root that writes down what the annexes feed it: "day/start" of each schedule item,
// the identity of each extra pay, and "N" for each normalisation.
class RecordingRoot : public IAnalyytikaKombinatsioonid {
 public:
  void AddGrItem(const IBOGraafikuItem& item) override {
    fed.push_back(std::to_string(vix::lib::DayOf(item->Kuupaev())) + "/" + std::to_string(item->AlgMinut() / 60));
  }
  void AddLisatasu(const IBOLisatasu& l) override { fed.push_back(std::to_string(l->GetID())); }
  void NormalizeItems() override { fed.push_back("N"); }
  int GetTotalCount() const override { return 0; }
  int GetCount() const override { return 0; }
  IBaseAnalyytikaKombinatsiooniElementPtr GetItem(int) const override { return nullptr; }
  void AddGrItems(const vix::opf::IBOList<TBOGraafikuItem>&) override { fed.push_back("list"); }
  void ForEach(std::uint8_t, const TAnalKomboCallback&) override {}
  std::vector<std::string> fed;
};

TEST(GraafikugaObjekt, CombinationTreesAreFedTheRangesItems) {
  SaveMarch();
  Session s;
  auto algus = GetBOOf<TBOToolepinguLisa>(*s.dm, kLisaAlgus);
  auto tapne = GetBOOf<TBOToolepinguLisa>(*s.dm, kLisaTapne);
  auto leping = GetBOOf<TBOTooleping>(*s.dm, kLeping);
  const TIntDate m1 = Day(2024, 3, 1), m31 = Day(2024, 3, 31);
  const TOrderOfGrAnalyysLevels levels{gaiTooliik};
  using Fed = std::vector<std::string>;
  const auto feed = [&](auto ask) {
    auto root = std::make_shared<RecordingRoot>();
    EXPECT_EQ(ask(root), root);
    return root->fed;
  };
  // Schedule items: the annex's own roots of the range, in list order; the contract
  // feeds both annexes into one root and normalises it once.
  EXPECT_EQ(feed([&](auto r) { return tapne->GetAnalyytikaKombinatsioonid(m1, m31, levels, r); }),
            (Fed{"15/8", "16/10", "20/8", "20/20"}));
  EXPECT_EQ(feed([&](auto r) { return algus->GetAnalyytikaKombinatsioonid(m1, m31, levels, r); }),
            (Fed{"13/8", "14/22"}));
  EXPECT_EQ(feed([&](auto r) { return leping->GetAnalyytikaKombinatsioonid(m1, m31, levels, r); }),
            (Fed{"13/8", "14/22", "15/8", "16/10", "20/8", "20/20", "N"}));
  // Extra pays: the 5th lies before the exact annex, though in its month.
  EXPECT_EQ(feed([&](auto r) { return tapne->GetLisatasuKombinatsioonid(m1, m31, levels, r); }), (Fed{"951", "952"}));
  EXPECT_EQ(feed([&](auto r) { return leping->GetLisatasuKombinatsioonid(m1, m31, levels, r); }),
            (Fed{"950", "951", "952", "N"}));
  // An empty range: the extra-pay tree is the given root unchanged, the item tree nullptr.
  auto root = std::make_shared<RecordingRoot>();
  EXPECT_EQ(tapne->GetLisatasuKombinatsioonid(Day(2024, 2, 1), Day(2024, 2, 29), levels, root), root);
  EXPECT_TRUE(root->fed.empty());
  EXPECT_FALSE(tapne->GetAnalyytikaKombinatsioonid(Day(2024, 2, 1), Day(2024, 2, 29), levels, root));
  // Without a root the contract's annexes fill a tree of their own, normalised once.
  const auto texts = [](const IAnalyytikaKombinatsioonidPtr& tree) {
    QStringList out;
    tree->ForEach(akfAll, [&](const IBaseAnalyytikaKombinatsiooniElementPtr& e) { out << e->GetText(); });
    return out;
  };
  EXPECT_EQ(texts(leping->GetAnalyytikaKombinatsioonid(m1, m31, levels, nullptr)),
            (QStringList{QStringLiteral(u"Luus"), QStringLiteral(u"Töö")}));
  EXPECT_EQ(texts(leping->GetLisatasuKombinatsioonid(m1, m31, {gaiTasuliik}, nullptr)),
            (QStringList{QStringLiteral(u"Lisatasu"), QStringLiteral(u"Õhtutasu")}));
}

TEST(GraafikugaObjekt, QuestionsWaitingOnLaterComputationsRaise) {
  Session s;
  auto tapne = GetBOOf<TBOToolepinguLisa>(*s.dm, kLisaTapne);
  auto leping = GetBOOf<TBOTooleping>(*s.dm, kLeping);
  const IBOSnapshotName plaan = GetBOOf<TBOSnapshotName>(*s.dm, 1);
  const TIntDate m1 = Day(2024, 3, 1), m31 = Day(2024, 3, 31);
  const TOrderOfGrAnalyysLevels levels{gaiTooliik};
  struct Case {
    std::function<void()> ask;
    const char* message;
  };
  const Case cases[] = {
      // Without a root of their own the combination trees make one, which needs a level.
      {[&] { tapne->GetAnalyytikaKombinatsioonid(m1, m31, {}, nullptr); },
       "TBOToolepinguLisa.GetAnalyytikaKombinatsioonid: no analytics levels given"},
      {[&] { leping->GetLisatasuKombinatsioonid(m1, m31, {}, nullptr); },
       "TBOToolepinguLisa.GetLisatasuKombinatsioonid: no analytics levels given"},
  };
  for (const Case& c : cases) EXPECT_THROW_MSG(c.ask(), vix::Exception, c.message);
  // The vacation balance reads calculated variable 102, which this database lacks: the
  // data manager's error passes on and nothing is kept.
  EXPECT_THROW_MSG(leping->GetPuhkuseSaldo(m31), EOPFErrorUnknownBOID,
                   vix::test::StartsWith(QStringLiteral("Ei ole sellise ID-ga objekti! (TBOCalcVar: 102)\r\n")));
  EXPECT_FALSE(leping->GetPuhkuseSaldoCache());
  // Annexes without a norm-hours method have a zero norm and no holidays; no plan month
  // has been saved.
  const INormtunnid norm = leping->GetNormtooaeg(m1, m31);
  ASSERT_TRUE(norm);
  EXPECT_EQ(norm->Normtunnid, 0);
  EXPECT_EQ(norm->BaasNorm, 0);
  EXPECT_FALSE(leping->GetPyhadeTunnid(m1, m31, nullptr));
  const ITootunnid plan = leping->GetPlaneeritudTunnid(m1, m31, nullptr);
  EXPECT_TRUE(!plan || plan->GetKokku() == 0);
  // No annex to ask: the contract's norm is nullptr, not an error.
  EXPECT_FALSE(leping->GetNormtooaeg(Day(2023, 1, 1), Day(2023, 12, 31)));
  // Period overtime stays nullptr without a norm.
  EXPECT_FALSE(leping->GetPerioodiSummad(Day(2023, 1, 1), Day(2023, 12, 31))->GetYletunnid());
}

}  // namespace
}  // namespace qor
