// The result objects: hours by kind, norm and overtime, extra-pay sums and vacation
// balances, without a database.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/botnhmeetod.h"
#include "model/puudumised.h"
#include "model/registers.h"
#include "opf/errors.h"
#include "schedule/lisatasudesumma.h"
#include "schedule/normtunnid.h"
#include "schedule/puhkusesaldo.h"
#include "schedule/tootunnid.h"
#include "support/expect_throw.h"

namespace qor {
namespace {

using vix::Currency;

// Every call makes a new object, so two kinds of the same name are still different kinds. The
// tests rely on this when they compare the returned pointers.
IBOTootundideLiik Kind(const QString& name) {
  auto kind = std::make_shared<TBOTootundideLiik>();
  kind->Name.Set(name);
  return kind;
}

IBOLisatasuLiik PayKind(const QString& name) {
  auto kind = std::make_shared<TBOLisatasuLiik>();
  kind->Name.Set(name);
  return kind;
}

// Raw units are ten-thousandths: 105000 stands for 10.5.
Currency Money(std::int64_t raw) { return Currency::fromRaw(raw); }

// Flattens the sum in the order ForEach visits it, so comparing the result checks the order of the
// entries as well as their minutes. Kinds that share a name stay separate pairs.
std::vector<std::pair<QString, int>> Entries(const TTootundideSumma& sum) {
  std::vector<std::pair<QString, int>> out;
  sum.ForEach([&](const IBOTootundideLiik& liik, std::int32_t minutes) { out.emplace_back(liik->Name(), minutes); });
  return out;
}

using E = std::vector<std::pair<QString, int>>;

// Ordinal order goes by character code, so "A" comes before "a" and "a" before "b", whatever the
// order of adding.
TEST(Tootunnid, KindsHeldInOrdinalNameOrder) {
  const IBOTootundideLiik b = Kind("b"), A = Kind("A"), a = Kind("a");
  TTootundideSumma sum;
  sum.AddMinutid(10, b);
  sum.AddMinutid(20, A);
  sum.AddMinutid(0, Kind("x"));  // nothing for 0 minutes, not even an entry
  sum.AddMinutid(30, a);
  // The second amount for b joins its entry: 10 + 5 = 15, and the total is 20 + 30 + 15 = 65.
  sum.AddMinutid(5, b);
  EXPECT_EQ(Entries(sum), (E{{"A", 20}, {"a", 30}, {"b", 15}}));
  EXPECT_EQ(sum.GetKokku(), 65);
  // A null kind asks for the minutes of all kinds together.
  EXPECT_EQ(sum.GetMinutid(nullptr), 65);
  EXPECT_EQ(sum.GetLiik(1), a);

  // Two kinds of one name: the older entry stays first.
  const IBOTootundideLiik a2 = Kind("a");
  // Entries merge by the kind object, not by its name, so a2 gets an entry of its own between a
  // and b. The pointers are compared because the names could not tell the two apart.
  sum.AddMinutid(1, a2);
  EXPECT_EQ(sum.GetLiik(1), a);
  EXPECT_EQ(sum.GetLiik(2), a2);
}

TEST(Tootunnid, TryGetAndSubtract) {
  const IBOTootundideLiik paev = Kind("Päev"), oo = Kind("Öö");
  auto sum = TTootundideSumma::CreateSingle(480, paev);
  struct Case {
    IBOTootundideLiik liik;
    bool held;
    int minutes;
  };
  for (const Case& c : {Case{paev, true, 480}, Case{oo, false, 0}}) {
    // Starting from -1 shows that a failed lookup also writes the output, setting it to 0.
    std::int32_t minutes = -1;
    EXPECT_EQ(sum->TryGetMinutid(c.liik, minutes), c.held) << c.liik->Name().toStdString();
    EXPECT_EQ(minutes, c.minutes) << c.liik->Name().toStdString();
  }

  // 480 - 500 leaves -20, and the entry stays in the sum.
  sum->SubtractMinutid(500, paev);  // may go below zero
  EXPECT_EQ(sum->GetMinutid(paev), -20);
  sum->SubtractMinutid(0, oo);  // 0 of a kind not held changes nothing and raises nothing
  EXPECT_EQ(sum->Count(), 1);
  // Any amount other than 0 needs an entry to take it from. The check after the throw shows that
  // the failed call left the sum as it was.
  EXPECT_THROW_MSG(sum->SubtractMinutid(1, oo), vix::opf::EBOError, "Seda liiki tootunde ei ole");
  EXPECT_EQ(Entries(*sum), (E{{"Päev", -20}}));

  // CreateSingle stays empty without minutes or without a kind.
  EXPECT_EQ(TTootundideSumma::CreateSingle(0, paev)->Count(), 0);
  EXPECT_EQ(TTootundideSumma::CreateSingle(10, nullptr)->Count(), 0);
}

TEST(Tootunnid, CopyAddAndKindLists) {
  const IBOTootundideLiik x = Kind("x"), y = Kind("y"), z = Kind("z");
  auto first = TTootundideSumma::CreateSingle(60, y);
  first->AddMinutid(30, x);
  auto copy = TTootundideSumma::CreateCopy(first);
  // z is new to the copy, while x grows there from 30 to 45; neither may show in first.
  copy->AddMinutid(15, z);
  copy->AddMinutid(15, x);
  EXPECT_EQ(Entries(*first), (E{{"x", 30}, {"y", 60}}));  // the copy is its own
  EXPECT_EQ(Entries(*copy), (E{{"x", 45}, {"y", 60}, {"z", 15}}));
  // A null source gives an empty sum, not a null pointer.
  EXPECT_EQ(TTootundideSumma::CreateCopy(nullptr)->Count(), 0);

  // Kinds held by both are summed, x 30 + 45 and y 60 + 60, and z is taken over with its 15.
  first->Add(copy);
  EXPECT_EQ(Entries(*first), (E{{"x", 75}, {"y", 120}, {"z", 15}}));
  // Here the source is also the target, so entries change while they are being read; x must go
  // from 75 to exactly 150.
  first->Add(first);  // into itself: every entry doubled once
  EXPECT_EQ(Entries(*first), (E{{"x", 150}, {"y", 240}, {"z", 30}}));
  // A default ITootunnid is a null pointer, and adding it changes nothing.
  first->Add(ITootunnid());
  EXPECT_EQ(first->Count(), 3);

  EXPECT_EQ(first->GetLiigid(), (TTooHLiikDynArray{x, y, z}));
  // A comparator passed to GetLiigid replaces the name order for that list.
  const auto byNameDesc = [](const IBOTootundideLiik& a, const IBOTootundideLiik& b) { return a->Name() > b->Name(); };
  EXPECT_EQ(first->GetLiigid(byNameDesc), (TTooHLiikDynArray{z, y, x}));
  EXPECT_EQ(first->GetTooHLiigid(nullptr), (TTooHLiikDynArray{x, y, z}));
}

// The inputs differ from field to field, so a sum that mixed up two fields would give a wrong
// number, such as 480 + 300 = 780 for the holidays.
TEST(Normtunnid, CreateSumFieldByField) {
  auto a = std::make_shared<TNormtundideInfo>();
  a->Normtunnid = 9600;
  a->BaasNorm = 10080;
  a->PyhadeVahendus = 480;
  a->NormiVahendavad = 60;
  a->Puhkus = 960;
  a->Haigus = 1;
  auto b = std::make_shared<TNormtundideInfo>();
  b->Normtunnid = 100;
  b->BaasNorm = 200;
  b->PyhadeVahendus = 300;
  b->NormiVahendavad = 400;
  b->Puhkus = 500;
  b->Haigus = 600;
  struct Case {
    INormtunnid a, b;
    std::vector<int> fields;  // norm, base, holidays, reducing, vacation, sickness
  };
  // A missing side counts as zeros, so the result equals the other side.
  const Case cases[] = {
      {a, b, {9700, 10280, 780, 460, 1460, 601}},
      {a, nullptr, {9600, 10080, 480, 60, 960, 1}},
      {nullptr, b, {100, 200, 300, 400, 500, 600}},
  };
  for (const Case& c : cases) {
    const INormtunnid s = TNormtundideInfo::CreateSum(c.a, c.b);
    EXPECT_EQ((std::vector<int>{s->GetNormtunnid(), s->GetBaasNorm(), s->GetPyhadeVahendus(),
                                s->GetNormiVahendavadMinutid(), s->GetPuhkuseMinutid(), s->GetHaiguseMinutid()}),
              c.fields);
  }
}

TEST(Yletunnid, TotalIsOvertimeOrMissingNorm) {
  const IBOTootundideLiik paev = Kind("Päev"), oo = Kind("Öö");
  auto norm = std::make_shared<TNormtundideInfo>();
  // Overtime of 90 + 30 = 120 minutes. The 120 downtime and 60 overtime-pay minutes below are only
  // handed back by their getters and do not enter the total.
  auto ot = TTootundideSumma::CreateSingle(90, paev);
  ot->AddMinutid(30, oo);
  auto tooluus = TTootundideSumma::CreateSingle(120, paev);
  auto tasu = TTootundideSumma::CreateSingle(60, oo);
  struct Case {
    ITootunnid yletunnid;
    int jaak;
    int kokku;
  };
  const Case cases[] = {
      {ot, 0, 120},          // overtime by kind held: its total
      {nullptr, 0, 0},       // the norm fulfilled exactly
      {nullptr, 120, -120},  // 120 minutes of the norm missing
  };
  // When overtime by kind is present its sum is the total; otherwise the total is the remaining
  // norm with its sign turned. The dates are day numbers, here 1 to 31 March 2024.
  for (const Case& c : cases) {
    const IPerioodiYletunnid p =
        TPerioodiYletundideInfo::CreateForPeriod(45352, 45382, norm, tooluus, c.yletunnid, tasu, c.jaak);
    EXPECT_EQ(p->GetYletundeKokku(), c.kokku) << c.jaak;
    EXPECT_EQ(p->GetAlates(), 45352);
    EXPECT_EQ(p->GetKuni(), 45382);
    EXPECT_EQ(p->GetNormInfo(), norm);
    EXPECT_EQ(p->GetTooluusiTunnid(), tooluus);
    EXPECT_EQ(p->GetYletunnid(), c.yletunnid);
    EXPECT_EQ(p->GetYleTasuTunnid(), tasu);
  }
  // Without a period the same rule holds: 45 minutes left of the norm give -45.
  const IYletunnid plain = std::make_shared<TYletundideInfo>(norm, nullptr, nullptr, nullptr, 45);
  EXPECT_EQ(plain->GetYletundeKokku(), -45);
}

TEST(LisatasudeSumma, EntriesMergeByKindInOrderOfFirstAppearance) {
  const IBOLisatasuLiik ohtu = PayKind("Õhtutasu"), lisa = PayKind("Lisatasu");
  TLisatasudeSumma sum;
  sum.AddKirje(ohtu, 60, Money(105000));
  // An extra pay of 0 minutes still makes an entry, since it carries money, unlike working hours
  // of 0 minutes.
  sum.AddKirje(lisa, 0, Money(70000));
  // ohtu becomes 105000 + 42500 = 147500 with 90 minutes, and keeps its first place.
  sum.AddKirje(ohtu, 30, Money(42500));  // the same kind on another day: one entry
  ASSERT_EQ(sum.Count(), 2);
  EXPECT_EQ(sum.GetLiik(0), ohtu);
  EXPECT_EQ(sum.GetLiik(1), lisa);
  EXPECT_EQ(sum.GetSummaKokku(), Money(217500));
  EXPECT_EQ(sum.GetMinutidKokku(), 90);

  struct Case {
    IBOLisatasuLiik liik;
    bool held;
    std::int64_t summa;
    int minutid;
  };
  for (const Case& c : {Case{ohtu, true, 147500, 90}, Case{lisa, true, 70000, 0}, Case{PayKind("Muu"), false, 0, 0}}) {
    // Both outputs start at -1 to show that a kind not held sets them to 0.
    Currency summa = Money(-1);
    std::int32_t minutid = -1;
    EXPECT_EQ(sum.GetLiigiSumma(c.liik, summa, minutid), c.held) << c.liik->Name().toStdString();
    EXPECT_EQ(summa, Money(c.summa)) << c.liik->Name().toStdString();
    EXPECT_EQ(minutid, c.minutid) << c.liik->Name().toStdString();
  }

  // Merging keeps the receiver's order and appends new kinds after it.
  const IBOLisatasuLiik oo = PayKind("Öötasu");
  auto other = std::make_shared<TLisatasudeSumma>();
  other->AddKirje(oo, 120, Money(-5000));
  // lisa is already in the receiver, so its amount joins that entry and only oo adds a new one,
  // giving three.
  other->AddKirje(lisa, 15, Money(1));
  auto total = std::make_shared<TLisatasudeSumma>(sum);
  total->AddSummad(other);
  // Null adds nothing.
  total->AddSummad(nullptr);
  ASSERT_EQ(total->Count(), 3);
  EXPECT_EQ(total->GetLiik(2), oo);
  EXPECT_EQ(total->GetSummaKokku(), Money(217500 - 5000 + 1));
  EXPECT_EQ(total->GetMinutidKokku(), 90 + 120 + 15);
  EXPECT_EQ(sum.Count(), 2);  // the copied-from object is unchanged
}

TEST(PuhkuseSaldo, BalanceStartsFromThePreviousElseTheRecordedBalance) {
  auto recorded = std::make_shared<TBOPuhkuseSaldo>();
  recorded->Saldo.Set(Money(105000));  // 10.5 days

  // 31 December: from the recorded balance, 2.25 days accrued.
  const IPuhkuseSaldo dec = TPuhkuseSaldo::CreateForDate(nullptr, recorded, 45200, 45291);
  // Before a period is added, the balance is just the starting one.
  EXPECT_EQ(dec->GetSaldo(), Money(105000));
  // The 92 days are October to December, 45200 to 45291 inclusive.
  dec->AddPeriood(92, nullptr, Money(22500));
  EXPECT_EQ(dec->GetSaldo(), Money(127500));

  // The next year's balance continues from the previous one even with a recorded balance
  // at hand; the change may be negative (vacation days taken).
  const IPuhkuseSaldo mar = TPuhkuseSaldo::CreateForDate(dec, recorded, 45292, 45366);
  // Days and changes add up over the periods: 40 + 35 = 75 days, the whole range 45292 to 45366,
  // and 12.75 + 5.2 - 3 = 14.95 days of balance.
  mar->AddPeriood(40, nullptr, Money(52000));
  mar->AddPeriood(35, nullptr, Money(-30000));
  EXPECT_EQ(mar->GetSaldo(), Money(127500 + 52000 - 30000));
  EXPECT_EQ(mar->GetPaevi(), 75);
  EXPECT_EQ(mar->GetEelmineSaldo(), dec);
  // The recorded balance is still handed back, although the amount was counted from dec.
  EXPECT_EQ(mar->GetAlgSaldo(), recorded);
  EXPECT_EQ(mar->GetAlates(), 45292);
  EXPECT_EQ(mar->GetKuupaev(), 45366);
  EXPECT_FALSE(mar->GetPuhkused());

  // Neither: from 0.
  const IPuhkuseSaldo none = TPuhkuseSaldo::CreateForDate(nullptr, nullptr, 45292, 45300);
  // The balance may go below zero, here to minus one day.
  none->AddPeriood(9, nullptr, Money(-10000));
  EXPECT_EQ(none->GetSaldo(), Money(-10000));
}

}  // namespace
}  // namespace qor
