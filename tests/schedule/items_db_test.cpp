// Saves and reloads of simple schedule items and extra pays through a real embedded
// database, by the generic statements of their classes. (Items with activities, analytics
// codes and extra data are written by the schedule manager's own item save.)
#include <gtest/gtest.h>

#include "dm/dm.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/validity.h"
#include "schedule/bogritem.h"
#include "schedule/bolisatasu.h"
#include "schedule/botooleping.h"
#include "schedule/matchers.h"
#include "support/dmsession.h"
#include "support/items.h"
#include "support/testdb.h"

namespace qor {
namespace {

using namespace vix::opf;

// Day number of 15.04.2024, the date the extra pay caption prints at the end. The tests count
// other days from it, and the seeded contract and annex begin at 45292, which is 105 days earlier.
constexpr vix::TIntDate D15 = 45397;

// The tests refer to these rows by their fixed UIDs, so a changed number must be changed in the
// tests too. Work types 502 and 505 differ, apart from the name, only in TooH, and the expected
// worked minutes rest on that difference.
const char* kSeed = R"sql(
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (500, 'Mari', 'Maasikas', '48001010000');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (501, 500, 45292, 'L-1');
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NormPH, Koormus) VALUES (504, 501, 45292, 480, 1);
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (502, 'Päev', 0, 'F', 'T', 'F');
INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (503, 'Õhtutasu');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (505, 'Paus', 0, 'F', 'F', 'F');
)sql";

// The static is built on the first call and then shared by every test of this file, so saved rows
// outlive the Session that wrote them. Tests that save shifts use different days (D15, D15 + 29
// and D15 + 30) to keep out of each other's way.
vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(kSeed)});
  return db;
}

using Session = test::SessionOn<Db>;

// A night shift 22:00+480 with an unpaid break 00:00+60 inside it.
TEST(ItemsDb, MinutesOfATreeInsideAWindow) {
  Session s;
  auto shift = test::NewItem(*s.dm, 501, D15, 1320, 480, 502);
  auto paus = NewBOOf<TBOGraafikuItem>(*s.dm);
  paus->Tooliik.Set(GetBOOf<TBOTooliik>(*s.dm, 505));
  // A child's start counts from its parent's start, not from midnight: 22:00 plus 120 minutes is
  // 00:00 of the next day.
  paus->AlgMinut.Set(120);
  paus->Kestus.Set(60);
  shift->AddChild(paus);
  ITootajaFilterMatcher& worked = *SharedTootunnidFilter();
  const double day = D15;
  struct Case {
    double from, till;
    int minutes;
  };
  // Windows are day numbers with the time as a fraction, so hours are divided by 24. The expected
  // value is the part of the shift inside the window less the part of the break inside it.
  const Case cases[] = {
      {day, day + 2, 420},                            // whole tree: 480 - 60
      {day + 23.0 / 24, day + 1 + 2.0 / 24, 120},     // 23:00..02:00: 180 - 60
      {day + 1 + 0.25 / 24, day + 1 + 0.75 / 24, 0},  // inside the break only
      {day + 1 + 5.0 / 24, day + 1 + 7.0 / 24, 60},   // 05:00..07:00: the last hour
      {day + 1 + 6.0 / 24, day + 2, 0},               // after the end
  };
  for (const Case& c : cases)
    EXPECT_EQ(shift->GetMinuteid(worked, c.from, c.till), c.minutes) << c.from << ".." << c.till;
}

// The clock-change and shortened-day work types every database holds, as the item rules
// and the matchers meet them.
TEST(ItemsDb, SeededClockChangeAndShortenedDayWorkTypesAct) {
  Session s;
  // A list that was never created gives no messages, so a missing text fails the expectation
  // instead of dereferencing null.
  const auto messages = [](const IBOValidityInfoList& errors) {
    QStringList out;
    for (int i = 0; errors && i < errors->GetCount(); ++i) out << errors->GetItem(i)->GetMessage();
    return out;
  };
  // Both IsValid calls below fill this one variable. The two expected texts differ, so a message
  // from the first call could not satisfy the second check.
  IBOValidityInfoList errors;
  auto forward = test::NewItem(*s.dm, 501, D15 + 3, 180, 60, KellEdasiTooliikId);
  EXPECT_FALSE(forward->IsValid(errors));
  EXPECT_TRUE(messages(errors).contains(QStringLiteral("\"Kellakeeramine edasi\" ei saa olla iseseisev vahetus")))
      << messages(errors).join(u'|').toStdString();

  // The opposite rule: here the clock-change item fails because it is a child of a shift, while
  // the one above failed for standing alone.
  auto shift = test::NewItem(*s.dm, 501, D15 + 3, 0, 480, 502);
  test::NewItem(*s.dm, 501, D15 + 3, 180, 60, KellTagasiTooliikId, shift);
  EXPECT_FALSE(shift->IsValid(errors));
  EXPECT_TRUE(messages(errors).contains(QStringLiteral("\"Kellakeeramine tagasi\" peab olema iseseisev vahetus")))
      << messages(errors).join(u'|').toStdString();

  // Takes the last hour of the shift, 07:00 to 08:00. The filter must match this child itself but
  // not the shift that holds it.
  auto lyhendatud = test::NewItem(*s.dm, 501, D15 + 3, 420, 60, LyhendatudPaevTooliikId, shift);
  EXPECT_TRUE(SharedLyhendatudPaevFilter()->MatchesGrItem(lyhendatud));
  EXPECT_FALSE(SharedLyhendatudPaevFilter()->MatchesGrItem(shift));
  EXPECT_FALSE(SharedNormtundeVahendavadFilter()->MatchesGrItem(lyhendatud));
}

TEST(ItemsDb, ShiftSavesAndReloads) {
  vix::TBOID id = 0;
  {
    // The inner scope ends this Session before the reload, so the fields checked below are read
    // through a second one.
    Session s;
    auto item = test::NewItem(*s.dm, 501, D15, 1320, 480, 502);
    item->Save();
    id = item->GetID();
    ASSERT_NE(id, 0);
    EXPECT_EQ(item->GetState(), boID);
  }
  Session s;
  auto item = GetBOOf<TBOGraafikuItem>(*s.dm, id);
  EXPECT_EQ(item->Kuupaev(), D15);
  EXPECT_EQ(item->AlgMinut(), 1320);
  EXPECT_EQ(item->Kestus(), 480);
  EXPECT_EQ(item->Tooleping()->GetID(), 501);
  EXPECT_EQ(item->GetCaption(), QStringLiteral("Päev 22:00 .. 06:00"));
  EXPECT_EQ(item->ChildCount(), 0);  // the child list reads the rows whose Parent is the item
  EXPECT_FALSE(item->HasExtraData());
  EXPECT_EQ(item->BkColor(), 0x1FFFFFFF);
  item->Delete();
  EXPECT_EQ(item->GetState(), boDeleted);
}

// The innermost container of a span in a tree: a shift 08:00+480 with an activity
// 08:00+30 and a break 12:00+60 that holds work 12:10+20.
TEST(ItemsDb, FindContainerSearchesTheTreeDepthFirst) {
  Session s;
  const vix::TIntDate day = D15 + 20;
  // Nothing in this test is saved, so results are compared as object pointers and not by identity.
  auto shift = test::NewItem(*s.dm, 0, day, 480, 480, 502);
  auto first = test::NewItem(*s.dm, 0, day, 0, 30, 502, shift);
  auto paus = test::NewItem(*s.dm, 0, day, 240, 60, 505, shift);
  auto inner = test::NewItem(*s.dm, 0, day, 10, 20, 502, paus);
  const auto at = [&](int minute) { return day + minute / 1440.0; };
  struct Case {
    const char* what;
    IBOGraafikuItem exclude;
    int from, till;
    IBOGraafikuItem expected;
  };
  // A container must hold the whole span: 900 to 990 overlaps the shift (480 to 960) and still
  // finds nothing. Excluding an item skips that item alone, and its children are still searched.
  const Case cases[] = {
      {"inside the work of the break", nullptr, 735, 740, inner},
      {"the work excluded: the break", inner, 735, 740, paus},
      {"the break excluded: its child still found", paus, 735, 740, inner},
      {"exactly the break", nullptr, 720, 780, paus},
      {"the first activity's span", nullptr, 480, 510, first},
      {"between the children", nullptr, 540, 600, shift},
      {"the shift excluded", shift, 540, 600, nullptr},
      {"past the shift's end", nullptr, 900, 990, nullptr},
      {"before the shift's start", nullptr, 420, 490, nullptr},
  };
  // FindContainer takes the end of the span before its start.
  for (const Case& c : cases) EXPECT_EQ(shift->FindContainer(c.exclude, at(c.till), at(c.from)), c.expected) << c.what;
}

// The day services of a contract with a night shift from the day before (22:00+480) and
// a shift 10:00+360 on the day.
TEST(ItemsDb, ContractDayServicesMeetTheNightShiftOfTheDayBefore) {
  Session s;
  const vix::TIntDate day = D15 + 30;
  auto leping = GetBOOf<TBOTooleping>(*s.dm, 501);
  auto night = test::NewItem(*s.dm, 501, day - 1, 1320, 480, 502);
  auto shift = test::NewItem(*s.dm, 501, day, 600, 360, 502);
  // Saving comes first because the expectations below compare the identities of the stored shifts.
  leping->SaveGraafik(test::ListOf({night, shift}));

  const auto ids = [](const IBOList<TBOGraafikuItem>& list) {
    QList<vix::TBOID> out;
    for (int i = 0; list && i < list->GetCount(); ++i) out << list->GetItem(i)->GetID();
    return out;
  };
  // Items are listed under the day they start on, so the night shift is absent here although it
  // runs until 06:00 of this day.
  EXPECT_EQ(ids(leping->GetPaevaItems(day, nullptr)), QList<vix::TBOID>{shift->GetID()});
  EXPECT_EQ(ids(leping->GetPaevaItems(day - 1, nullptr)), QList<vix::TBOID>{night->GetID()});
  EXPECT_EQ(leping->GetPaevaItems(45291, nullptr), nullptr);  // before the annex

  struct Span {
    int alg, kestus;
    bool vaba;
    vix::TBOID kattuv;
  };
  // Touching ends do not count as overlap: 360 + 240 = 600, so the second span begins as the night
  // shift ends and ends as the day shift begins, and is free.
  const Span spans[] = {
      {300, 60, false, night->GetID()},   // 05:00 in the night shift
      {360, 240, true, 0},                // 06:00..10:00 between them
      {540, 120, false, shift->GetID()},  // 09:00..11:00 into the shift
      {960, 60, true, 0},                 // after the shift
  };
  // The same span is asked about twice, as plain minutes and as an unsaved item, and both answers
  // must agree. Only the item form also reports which shift is in the way.
  for (const Span& c : spans) {
    EXPECT_EQ(leping->IsAegVaba(day, c.alg, c.kestus), c.vaba) << c.alg;
    auto item = test::NewItem(*s.dm, 501, day, c.alg, c.kestus, 502);
    IBOGraafikuItem kattuv;
    EXPECT_EQ(leping->IsItemVaba(item, nullptr, kattuv), c.vaba) << c.alg;
    EXPECT_EQ(kattuv ? kattuv->GetID() : 0, c.kattuv) << c.alg;
  }
}

TEST(ItemsDb, ExtraPayKnownByIdentityKeepsItsNewAmount) {
  vix::TBOID id = 0;
  {
    Session s;
    auto l = NewBOOf<TBOLisatasu>(*s.dm);
    l->Tasuliik.Set(GetBOOf<TBOLisatasuLiik>(*s.dm, 503));
    l->Tooleping.Set(GetBOOf<TBOTooleping>(*s.dm, 501));
    l->Kuupaev.Set(D15);
    // Raw currency counts ten-thousandths, so 125000 is 12.50 and 99900 below is 9.99.
    l->Summa.Set(vix::Currency::fromRaw(125000));
    l->Save();
    id = l->GetID();
  }
  {
    Session s;
    auto l = GetBOOf<TBOLisatasu>(*s.dm, id);
    // The object must still be known by identity only when the new amount is set. If a later load
    // of the stored row overwrote that amount, the last reload would show 12.50 again.
    ASSERT_EQ(l->GetState(), boID);
    l->Summa.Set(vix::Currency::fromRaw(99900));
    l->Tunnid.Set(45);
    l->Save();
  }
  Session s;
  auto l = GetBOOf<TBOLisatasu>(*s.dm, id);
  EXPECT_EQ(l->Summa(), vix::Currency::fromRaw(99900));
  EXPECT_EQ(l->Tunnid(), 45);
  EXPECT_EQ(l->GetCaption(), QStringLiteral("15.04.2024 Õhtutasu 9,99"));
}

}  // namespace
}  // namespace qor
