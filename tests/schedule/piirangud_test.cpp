// The working-time restriction checks over a fixed fortnight (1-14 April 2024) of schedules
// stored in a test database, and the reference-period average.
#include "schedule/piirangud.h"

#include <gtest/gtest.h>

#include "lib/intdate.h"
#include "model/bopiirangud.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"
#include "support/dmsession.h"
#include "support/seed.h"
#include "support/shorthand.h"
#include "support/testdb.h"

namespace qor {
namespace {

using vix::test::Day;

// Work types: 200 work (gives hours), 201 break (no hours), 203 vacation (class tlPuhkus,
// gives hours: never read as a root by the checks). Each contract 500..505 has a person of
// its own (the overlap rule spans a person's contracts) and one annex from 1 January 2024
// counting hours by the work-hours method 700.
//
// 500 continuous work: 1 Apr 08-20 with one 30-minute break; 2 Apr 08-20 with a 60-minute
//     break; 3 Apr 08-20 with two 30-minute breaks; 4 Apr 20-24 followed by 5 Apr 00-08
//     (one chain across midnight); a vacation on 6 Apr; 24-hour shifts 8..13 Apr (a chain
//     of six days, longer than the four-day map).
// 501 daily rest: 1 Apr 08-20 then 2 Apr 06-14 (10 h rest); 3 Apr 22-06 then 4 Apr 14-22
//     (8 h); 8 Apr 08-16; 10 Apr 08-20 with a break 12-13 then 11 Apr 07-15 (exactly
//     11 h); 12 Apr 08-20 then 13 Apr 06-08.
// 502 weekly rest: 08-16 on 1..7 Apr, then 08-16 on 9..14 Apr.
// 503 the period average: 480 minutes on 1..15 March and 240 on 16 March (7440 minutes).
// 504 nothing. 505 one 36-hour shift from 8 April 08:00.
const char* kSeed = R"sql(
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (201, 'Paus', 0, 'F', 'F', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (203, 'Puhkus', 1, 'F', 'T', 'F');
)sql";

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(test::kDayAndNightHoursSeed), QString::fromUtf8(kSeed)});
  static bool filled = false;
  if (!filled) {
    filled = true;
    for (int i = 0; i < 6; ++i) {
      db.execute(QStringLiteral("INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (:I, 'Isik', 'Isik')"),
                 {{u"I", 400 + i}});
      db.execute(QStringLiteral("INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (:T, :I, 45292)"),
                 {{u"T", 500 + i}, {u"I", 400 + i}});
      db.execute(QStringLiteral("INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, YHPeriood, YHPAlgKuu) "
                                "VALUES (:L, :T, 45292, 700, 3, 1)"),
                 {{u"L", 600 + i}, {u"T", 500 + i}});
    }
    int uid = 10000;
    // (contract, day of April or March, start, minutes, work type, parent uid or 0)
    auto item = [&](int leping, vix::TIntDate day, int alg, int kestus, int tooliik, int parent = 0) {
      db.execute(
          QStringLiteral("INSERT INTO TAB_Graafik(UID, Parent, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                         "VALUES(:U, NULLIF(:P, 0), :T, :K, :A, :L, :W)"),
          {{u"U", ++uid}, {u"P", parent}, {u"T", leping}, {u"K", day}, {u"A", alg}, {u"L", kestus}, {u"W", tooliik}});
      return uid;
    };
    auto apr = [](int d) { return Day(2024, 4, d); };
    int s = item(500, apr(1), 480, 720, 200);
    item(500, apr(1), 240, 30, 201, s);
    s = item(500, apr(2), 480, 720, 200);
    item(500, apr(2), 240, 60, 201, s);
    s = item(500, apr(3), 480, 720, 200);
    item(500, apr(3), 120, 30, 201, s);
    item(500, apr(3), 360, 30, 201, s);
    item(500, apr(4), 1200, 240, 200);
    item(500, apr(5), 0, 480, 200);
    item(500, apr(6), 0, 1440, 203);
    for (int d = 8; d <= 13; ++d) item(500, apr(d), 0, 1440, 200);

    item(501, apr(1), 480, 720, 200);
    item(501, apr(2), 360, 480, 200);
    item(501, apr(3), 1320, 480, 200);
    item(501, apr(4), 840, 480, 200);
    item(501, apr(8), 480, 480, 200);
    s = item(501, apr(10), 480, 720, 200);
    item(501, apr(10), 240, 60, 201, s);
    item(501, apr(11), 420, 480, 200);
    item(501, apr(12), 480, 720, 200);
    item(501, apr(13), 360, 120, 200);

    for (int d = 1; d <= 14; ++d)
      if (d != 8) item(502, apr(d), 480, 480, 200);

    for (int d = 1; d <= 16; ++d) item(503, Day(2024, 3, d), 480, d == 16 ? 240 : 480, 200);

    item(505, apr(8), 480, 2160, 200);
  }
  return db;
}

using Session = test::SessionOn<Db>;

struct Limits {
  int pidevToo = 0, pidevPaus = 0, paus24h = 0, paus7d = 0;
  int keskmine = 0, perLen = 0, perDays = 0;
};

IBOPiirangud Restrictions(TDataMngrFireBirdUIB& dm, const Limits& l) {
  auto p = vix::opf::NewBOOf<TBOPiirangud>(dm);
  p->MaxPidevToovahetus.Set(l.pidevToo);
  p->MaxPidevTooVahPaus.Set(l.pidevPaus);
  p->NoutavPaus24h.Set(l.paus24h);
  p->NoutavPaus7d.Set(l.paus7d);
  p->MaxPerLubatudKeskmineTooH.Set(l.keskmine);
  p->MaxPerLKTHPerLen.Set(l.perLen);
  p->MaxPerLKTHPerDays.Set(l.perDays);
  return p;
}

// "d.m hh:nn" of each listed item; "nil" for no list.
QString ItemsText(const vix::opf::IBOList<TBOGraafikuItem>& items) {
  if (!items) return QStringLiteral("nil");
  QStringList out;
  for (int i = 0; i < items->GetCount(); ++i) {
    const IBOGraafikuItem it = items->GetItem(i);
    const auto ymd = vix::lib::DecodeDate(it->Kuupaev());
    out << QStringLiteral("%1.%2 %3:%4")
               .arg(ymd.Day)
               .arg(ymd.Month)
               .arg(it->AlgMinut() / 60, 2, 10, QChar(u'0'))
               .arg(it->AlgMinut() % 60, 2, 10, QChar(u'0'));
  }
  return out.join(QStringLiteral(", "));
}

QString DatesText(const std::vector<vix::TIntDate>& dates) {
  QStringList out;
  for (vix::TIntDate d : dates) {
    const auto ymd = vix::lib::DecodeDate(d);
    out << QStringLiteral("%1.%2").arg(ymd.Day).arg(ymd.Month);
  }
  return out.join(QStringLiteral(", "));
}

enum class Check { PidevToo, Paus24h, Paus7d };

TEST(Piirangud, ChecksOverTheFortnight) {
  struct Case {
    const char* name;
    Check check;
    int leping;
    Limits limits;
    const char* expected;
  } cases[] = {
      // 720 div 360 = 2 breaks needed: one 30-minute break is short, 60 minutes or two
      // breaks suffice (with a break length of 60 only the 60-minute one counts); 20:00-08:00 across midnight is one
      // chain reported by its first
      // item; the vacation is not read; six 24-hour shifts form one chain of 8640 minutes
      {"continuous work", Check::PidevToo, 500, {360, 30}, "1.4 08:00, 4.4 20:00, 8.4 00:00"},
      {"continuous work, long break",
       Check::PidevToo,
       500,
       {360, 60},
       "1.4 08:00, 2.4 08:00, 3.4 08:00, 4.4 20:00, 8.4 00:00"},
      {"continuous work, no violation", Check::PidevToo, 501, {800, 30}, ""},
      {"continuous work, no items", Check::PidevToo, 504, {360, 30}, "nil"},
      // 10 h and 8 h of rest are short, 11 h exactly is enough; the last shift has
      // nothing after it
      // the 24 hours from midnight of 4 April (the night shift's last minutes) hold 8 and
      // 2 hours of rest: the shift of that day is reported
      {"daily rest", Check::Paus24h, 501, {0, 0, 660}, "1.4 08:00, 3.4 22:00, 4.4 14:00, 12.4 08:00"},
      {"daily rest over 24-hour shifts",
       Check::Paus24h,
       500,
       {0, 0, 660},
       "8.4 00:00, 9.4 00:00, 10.4 00:00, 11.4 00:00, 12.4 00:00, 13.4 00:00"},
      {"daily rest, no items", Check::Paus24h, 504, {0, 0, 660}, "nil"},
      // the window of 9 April starts with the minutes the shift carries over: it is the
      // shift's (listed once), no empty entry
      {"daily rest, 36-hour shift", Check::Paus24h, 505, {0, 0, 660}, "8.4 08:00"},
      // only 16 hours of the rest after the seventh shift lie in the week from the
      // first start; six days in a row report nothing
      {"weekly rest", Check::Paus7d, 502, {0, 0, 0, 2160}, "1.4"},
      {"weekly rest over 24-hour shifts", Check::Paus7d, 500, {0, 0, 0, 2160}, "8.4"},
      {"weekly rest, no items", Check::Paus7d, 504, {0, 0, 0, 2160}, ""},
  };
  Session s;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto leping = vix::opf::GetBOOf<TBOTooleping>(*s.dm, c.leping);
    const IBOPiirangud p = Restrictions(*s.dm, c.limits);
    const vix::TIntDate a = Day(2024, 4, 1), b = Day(2024, 4, 14);
    QString got;
    switch (c.check) {
      case Check::PidevToo:
        got = ItemsText(CheckPidevToo(*p, *leping, a, b));
        break;
      case Check::Paus24h:
        got = ItemsText(CheckPaus24h(*p, *leping, a, b));
        break;
      case Check::Paus7d:
        got = DatesText(CheckPaus7d(*p, *leping, a, b));
        break;
    }
    EXPECT_EQ(got.toStdString(), c.expected);
  }
}

TEST(Piirangud, LimitOfZeroIsNotDefined) {
  Session s;
  for (int leping : {500, 501, 502}) {
    SCOPED_TRACE(leping);
    auto l = vix::opf::GetBOOf<TBOTooleping>(*s.dm, leping);
    const vix::TIntDate a = Day(2024, 4, 1), b = Day(2024, 4, 14);
    // all zero, and a break length of 0 beside a set working time (never a division)
    for (const Limits& limits : {Limits{}, Limits{360, 0}}) {
      const IBOPiirangud p = Restrictions(*s.dm, limits);
      EXPECT_EQ(CheckPidevToo(*p, *l, a, b), nullptr);
      EXPECT_EQ(CheckPaus24h(*p, *l, a, b), nullptr);
      EXPECT_TRUE(CheckPaus7d(*p, *l, a, b).empty());
    }
  }
  // a period of no days averages 0
  auto l = vix::opf::GetBOOf<TBOTooleping>(*s.dm, 503);
  const IPerioodiKeskmineTooH k = GetPerioodiKeskmine(Restrictions(*s.dm, {}), l, Day(2024, 3, 1));
  EXPECT_EQ(k->GetKuni(), Day(2024, 2, 29));
  EXPECT_EQ(k->GetKeskmine(), 0u);
  EXPECT_FALSE(k->IsYletatud());
  const IPerioodiKeskmineTooH days0 =
      GetPerioodiKeskmine(Restrictions(*s.dm, {0, 0, 0, 0, 100, 0, 7}), l, Day(2024, 3, 1));
  EXPECT_EQ(days0->GetKeskmine(), 0u);
}

TEST(Piirangud, PeriodAverage) {
  Session s;
  auto l = vix::opf::GetBOOf<TBOTooleping>(*s.dm, 503);
  // 7440 minutes over 1 March .. 30 June (122 days) per 7 days: 52080 / 122 = 426.89
  const IPerioodiKeskmineTooH k =
      GetPerioodiKeskmine(Restrictions(*s.dm, {0, 0, 0, 0, 2400, 4, 7}), l, Day(2024, 3, 1));
  EXPECT_EQ(k->GetKuni(), Day(2024, 6, 30));
  ASSERT_NE(k->GetTootunnid(), nullptr);
  EXPECT_EQ(k->GetTootunnid()->GetKokku(), 7440);
  EXPECT_EQ(k->GetKeskmine(), 427u);
  EXPECT_FALSE(k->IsYletatud());
  k->GetPiirangud()->MaxPerLubatudKeskmineTooH.Set(420);  // the values are read at every call
  EXPECT_TRUE(k->IsYletatud());

  struct {
    vix::TIntDate alates;
    int months;
    vix::TIntDate kuni;
  } ends[] = {{Day(2024, 1, 31), 1, Day(2024, 2, 29)},
              {Day(2023, 1, 31), 1, Day(2023, 2, 28)},
              {Day(2024, 1, 28), 1, Day(2024, 2, 27)},
              {Day(2024, 11, 15), 3, Day(2025, 2, 14)}};
  for (const auto& e : ends)
    EXPECT_EQ(GetPerioodiKeskmine(Restrictions(*s.dm, {0, 0, 0, 0, 1, e.months, 1}), l, e.alates)->GetKuni(), e.kuni);
}

TEST(Piirangud, Validation) {
  Session s;
  struct {
    Limits limits;
    const char* findings;
  } cases[] = {
      {{}, ""},
      {{360, 30, 660, 2160, 2400, 4, 7}, ""},
      {{0, 0, 0, 0, 0, 4, 0}, "1|MaxPerLubatudKeskmineTooH|Perioodi keskmine tööaeg vigaselt defineeritud"},
      {{0, 30}, "1|MaxPidevToovahetus|Vahetuse järjestikune tööaeg vigaselt defineeritud"},
      {{360, 0, 0, 0, 2400, 0, 7},
       "1|MaxPerLubatudKeskmineTooH|Perioodi keskmine tööaeg vigaselt defineeritud;"
       "1|MaxPidevToovahetus|Vahetuse järjestikune tööaeg vigaselt defineeritud"},
  };
  for (const auto& c : cases) {
    const IBOPiirangud p = Restrictions(*s.dm, c.limits);
    p->Name.Set(QStringLiteral("Piirang"));
    EXPECT_EQ(test::Findings(*p).join(u';').toStdString(), c.findings);
  }
}

}  // namespace
}  // namespace qor
