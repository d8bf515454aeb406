// Date ranges of annexes: ClipPeriod's ownership flags and the overtime periods.
#include <gtest/gtest.h>

#include "lib/intdate.h"
#include "model/botnhmeetod.h"
#include "opf/childlist.h"
#include "opf/dm.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "session.h"
#include "support/shorthand.h"

namespace qor {
namespace {

using namespace vix::opf;
using test::Session;
using vix::NoDate;
using vix::TIntDate;
using vix::test::Day;

struct Lisa {
  TIntDate alates, kuni;
  TTooajaKuuluvus thk = thkTapne;
  int periood = 1, algkuu = 1;
};

// A new contract holding new annexes (nothing is saved).
IBOTooleping Contract(Session& s, std::initializer_list<Lisa> lisad) {
  auto leping = NewBOOf<TBOTooleping>(*s.dm);
  leping->Alates.Set(Day(2000, 1, 1));
  for (const Lisa& l : lisad) {
    auto lisa = NewBOOf<TBOToolepinguLisa>(*s.dm);
    auto meetod = NewBOOf<TBOTootundideMeetod>(*s.dm);
    meetod->TooajaKuuluvus.Set(l.thk);
    lisa->Tooleping.Set(leping);
    lisa->TooHMeetod.Set(meetod);
    lisa->Alates.Set(l.alates);
    lisa->Kuni.Set(l.kuni);
    lisa->YleHPeriood.Set(l.periood);
    lisa->YleHPerAlgkuu.Set(l.algkuu);
    (leping->GetLisad(), leping->GetChildList())->AddChild(lisa);
  }
  return leping;
}

TEST(ClipPeriod, RangeAndOwnershipFlags) {
  Session s;
  struct Case {
    const char* what;
    std::vector<Lisa> lisad;
    int index;
    TIntDate alates, kuni, wantAlates, wantKuni;
    int flags;
  } cases[] = {
      {"thkTapne from 15 March after thkAlgus, open end",
       {{Day(2012, 1, 1), Day(2012, 3, 14), thkAlgus}, {Day(2012, 3, 15), NoDate, thkTapne}},
       1,
       Day(2012, 3, 1),
       Day(2012, 3, 31),
       Day(2012, 3, 15),
       Day(2012, 3, 31),
       62},
      {"last annex thkLopp ending 30 June",
       {{Day(2012, 1, 1), Day(2012, 6, 30), thkLopp}},
       0,
       Day(2012, 6, 1),
       Day(2012, 6, 30),
       Day(2012, 6, 1),
       Day(2012, 6, 30),
       15},
      {"thkTapne at its last day without a next annex",
       {{Day(2012, 1, 1), Day(2012, 6, 30), thkTapne}},
       0,
       Day(2012, 6, 1),
       Day(2012, 7, 31),
       Day(2012, 6, 1),
       Day(2012, 6, 30),
       31},
      {"thkTapne continued by an annex of the same kind keeps its tail",
       {{Day(2012, 1, 1), Day(2012, 6, 30)}, {Day(2012, 7, 1), NoDate}},
       0,
       Day(2012, 6, 1),
       Day(2012, 7, 31),
       Day(2012, 6, 1),
       Day(2012, 6, 30),
       63},
      {"thkAlgus keeps its flags at both edges",
       {{Day(2012, 1, 1), Day(2012, 6, 30), thkTapne}, {Day(2012, 7, 1), Day(2012, 7, 31), thkAlgus}},
       1,
       Day(2012, 6, 1),
       Day(2012, 8, 31),
       Day(2012, 7, 1),
       Day(2012, 7, 31),
       30},
      {"inside the validity nothing is cleared",
       {{Day(2012, 1, 1), Day(2012, 6, 30), thkLopp}},
       0,
       Day(2012, 2, 1),
       Day(2012, 2, 29),
       Day(2012, 2, 1),
       Day(2012, 2, 29),
       39},
      {"thkLopp after thkTapne loses the lead-in",
       {{Day(2012, 1, 1), Day(2012, 1, 31), thkTapne}, {Day(2012, 2, 1), NoDate, thkLopp}},
       1,
       Day(2012, 1, 15),
       Day(2012, 2, 29),
       Day(2012, 2, 1),
       Day(2012, 2, 29),
       38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IBOTooleping l = Contract(s, {});
    for (const Lisa& x : c.lisad) {
      IBOTooleping one = Contract(s, {x});
      auto lisa = one->GetLisa(0);
      lisa->Tooleping.Set(l);
      (l->GetLisad(), l->GetChildList())->AddChild(lisa);
    }
    TIntDate a = c.alates, k = c.kuni;
    std::uint8_t flags = 0;
    l->GetLisa(c.index)->ClipPeriod(a, k, flags);
    EXPECT_EQ(a, c.wantAlates);
    EXPECT_EQ(k, c.wantKuni);
    EXPECT_EQ(flags, c.flags);
  }
}

QString RangeText(TIntDate a, TIntDate k) {
  if (a == NoDate) return QStringLiteral("none");
  const auto t = [](TIntDate d) {
    const auto ymd = vix::lib::DecodeDate(d);
    return QStringLiteral("%1-%2-%3").arg(ymd.Year).arg(ymd.Month, 2, 10, QChar(u'0')).arg(ymd.Day, 2, 10, QChar(u'0'));
  };
  return t(a) + QStringLiteral("..") + t(k);
}

QString Period(const IBOToolepinguLisa& lisa, int aasta, int kuu) {
  TIntDate a = NoDate, k = NoDate;
  lisa->GetYleHPerioodiPiirid(aasta, kuu, a, k);
  return RangeText(a, k);
}

TEST(Overtime, PeriodOfOneAnnex) {
  Session s;
  struct Case {
    int periood, algkuu;
    TIntDate alates;
    int aasta, kuu;
    const char* want;
  } cases[] = {
      {3, 2, Day(2000, 1, 1), 2012, 1, "2011-11-01..2012-01-31"},
      {3, 2, Day(2000, 1, 1), 2012, 3, "2012-02-01..2012-04-30"},
      {3, 2, Day(2000, 1, 1), 2012, 12, "2012-11-01..2013-01-31"},
      {1, 7, Day(2000, 1, 1), 2012, 2, "2012-02-01..2012-02-29"},
      {12, 1, Day(2000, 1, 1), 2012, 5, "2012-01-01..2012-12-31"},
      {5, 1, Day(2012, 3, 15), 2012, 3, "2012-03-01..2012-07-31"},
      {5, 1, Day(2012, 3, 15), 2012, 9, "2012-08-01..2012-12-31"},
      {5, 1, Day(2012, 3, 15), 2013, 5, "2013-01-01..2013-05-31"},
      {5, 1, Day(2012, 3, 15), 2012, 2, "2011-10-01..2012-02-29"},
      {0, 1, Day(2000, 1, 1), 2012, 2, "none"},
      {13, 1, Day(2000, 1, 1), 2012, 2, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.periood << "/" << c.algkuu << " " << c.aasta << "-" << c.kuu);
    IBOToolepinguLisa lisa = Contract(s, {{c.alates, NoDate, thkTapne, c.periood, c.algkuu}})->GetLisa(0);
    TIntDate a = NoDate, k = NoDate;
    lisa->ArvutaYleHPeriood(c.aasta, c.kuu, a, k);
    EXPECT_EQ(RangeText(a, k), QString::fromUtf8(c.want));
  }
}

TEST(Overtime, PeriodJoinedAcrossAnnexes) {
  Session s;
  struct Case {
    const char* what;
    std::vector<Lisa> lisad;
    int index, aasta, kuu;
    const char* want;
  } cases[] = {
      {"P=3 ending 31 January before P=1",
       {{Day(2011, 1, 1), Day(2012, 1, 31), thkTapne, 3, 1}, {Day(2012, 2, 1), NoDate, thkTapne, 1, 1}},
       0,
       2012,
       1,
       "2012-01-01..2012-01-31"},
      {"P=3 ending 15 February before P=1",
       {{Day(2011, 1, 1), Day(2012, 2, 15), thkTapne, 3, 1}, {Day(2012, 2, 16), NoDate, thkTapne, 1, 1}},
       0,
       2012,
       1,
       "2012-01-01..2012-02-29"},
      {"same settings: the period reaches into the next annex",
       {{Day(2011, 1, 1), Day(2012, 2, 15), thkTapne, 3, 1}, {Day(2012, 2, 16), NoDate, thkTapne, 3, 1}},
       0,
       2012,
       1,
       "2012-01-01..2012-03-31"},
      {"same settings: the period reaches back into the previous annex",
       {{Day(2011, 1, 1), Day(2012, 2, 15), thkTapne, 3, 1}, {Day(2012, 2, 16), NoDate, thkTapne, 3, 1}},
       1,
       2012,
       3,
       "2012-01-01..2012-03-31"},
      {"first annex: the period starts with the annex",
       {{Day(2012, 2, 16), NoDate, thkTapne, 3, 1}},
       0,
       2012,
       3,
       "2012-02-16..2012-03-31"},
      {"last annex: the period ends with the annex",
       {{Day(2011, 1, 1), Day(2012, 2, 15), thkTapne, 3, 1}},
       0,
       2012,
       1,
       "2012-01-01..2012-02-15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IBOTooleping l = Contract(s, {});
    for (const Lisa& x : c.lisad) {
      auto lisa = Contract(s, {x})->GetLisa(0);
      lisa->Tooleping.Set(l);
      (l->GetLisad(), l->GetChildList())->AddChild(lisa);
    }
    EXPECT_EQ(Period(l->GetLisa(c.index), c.aasta, c.kuu), QString::fromUtf8(c.want));
  }
}

TEST(Overtime, ErinebYleHPeriood) {
  Session s;
  struct Case {
    int p1, s1, p2, s2;
    bool differ;
  } cases[] = {{1, 1, 1, 5, false}, {3, 1, 3, 1, false}, {3, 1, 3, 2, true},
               {3, 1, 4, 1, true},  {5, 1, 5, 1, true},  {12, 1, 12, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p1 << "/" << c.s1 << " " << c.p2 << "/" << c.s2);
    auto a = Contract(s, {{Day(2012, 1, 1), NoDate, thkTapne, c.p1, c.s1}})->GetLisa(0);
    auto b = Contract(s, {{Day(2012, 1, 1), NoDate, thkTapne, c.p2, c.s2}})->GetLisa(0);
    EXPECT_EQ(a->ErinebYleHPeriood(b), c.differ);
  }
}

}  // namespace
}  // namespace qor
