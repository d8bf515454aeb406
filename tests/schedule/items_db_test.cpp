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

constexpr vix::TIntDate D15 = 45397;

const char* kSeed = R"sql(
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (500, 'Mari', 'Maasikas', '48001010000');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (501, 500, 45292, 'L-1');
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NormPH, Koormus) VALUES (504, 501, 45292, 480, 1);
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (502, 'Päev', 0, 'F', 'T', 'F');
INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (503, 'Õhtutasu');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (505, 'Paus', 0, 'F', 'F', 'F');
)sql";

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
  paus->AlgMinut.Set(120);
  paus->Kestus.Set(60);
  shift->AddChild(paus);
  ITootajaFilterMatcher& worked = *SharedTootunnidFilter();
  const double day = D15;
  struct Case {
    double from, till;
    int minutes;
  };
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
  const auto messages = [](const IBOValidityInfoList& errors) {
    QStringList out;
    for (int i = 0; errors && i < errors->GetCount(); ++i) out << errors->GetItem(i)->GetMessage();
    return out;
  };
  IBOValidityInfoList errors;
  auto forward = test::NewItem(*s.dm, 501, D15 + 3, 180, 60, KellEdasiTooliikId);
  EXPECT_FALSE(forward->IsValid(errors));
  EXPECT_TRUE(messages(errors).contains(QStringLiteral("\"Kellakeeramine edasi\" ei saa olla iseseisev vahetus")))
      << messages(errors).join(u'|').toStdString();

  auto shift = test::NewItem(*s.dm, 501, D15 + 3, 0, 480, 502);
  test::NewItem(*s.dm, 501, D15 + 3, 180, 60, KellTagasiTooliikId, shift);
  EXPECT_FALSE(shift->IsValid(errors));
  EXPECT_TRUE(messages(errors).contains(QStringLiteral("\"Kellakeeramine tagasi\" peab olema iseseisev vahetus")))
      << messages(errors).join(u'|').toStdString();

  auto lyhendatud = test::NewItem(*s.dm, 501, D15 + 3, 420, 60, LyhendatudPaevTooliikId, shift);
  EXPECT_TRUE(SharedLyhendatudPaevFilter()->MatchesGrItem(lyhendatud));
  EXPECT_FALSE(SharedLyhendatudPaevFilter()->MatchesGrItem(shift));
  EXPECT_FALSE(SharedNormtundeVahendavadFilter()->MatchesGrItem(lyhendatud));
}

TEST(ItemsDb, ShiftSavesAndReloads) {
  vix::TBOID id = 0;
  {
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

TEST(ItemsDb, ExtraPayKnownByIdentityKeepsItsNewAmount) {
  vix::TBOID id = 0;
  {
    Session s;
    auto l = NewBOOf<TBOLisatasu>(*s.dm);
    l->Tasuliik.Set(GetBOOf<TBOLisatasuLiik>(*s.dm, 503));
    l->Tooleping.Set(GetBOOf<TBOTooleping>(*s.dm, 501));
    l->Kuupaev.Set(D15);
    l->Summa.Set(vix::Currency::fromRaw(125000));
    l->Save();
    id = l->GetID();
  }
  {
    Session s;
    auto l = GetBOOf<TBOLisatasu>(*s.dm, id);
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
