// Month schedules of many annexes loaded together: the same items, trees and counts as
// the months loaded one by one, and the annexes' month caches kept as a single load keeps
// them.
#include <gtest/gtest.h>

#include <functional>

#include "fb/error.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "grfixture.h"
#include "lib/months.h"
#include "model/tooajaanal.h"
#include "schedule/kuugraafik.h"
#include "support/expect_throw.h"

namespace qor::test {
namespace {

using vix::opf::GetBOOf;

// Persons 420..422 of their own (a person's shifts may not overlap), with contracts 520,
// 521 and 522. Contracts 520 and 521 with one annex each (620, 621) for all of 2024; contract 522 with
// annex 622 up to 15 March 2024 and annex 623 from 16 March 2024.
// The annexes asked for: 600 of the shared fixture (a contract far from the others), not
// 621, whose contract lies between those asked for and whose shifts no month takes.
constexpr int kAnnexes[] = {kLisa, 620, 622, 623};
constexpr int kTalv = 151;  // a plan name

void SeedOnce() {
  static bool seeded = false;
  if (seeded) return;
  seeded = true;
  for (const QString& sql : {
           QStringLiteral("INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (420, 'Jüri', 'Kask')"),
           QStringLiteral("INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (421, 'Kati', 'Karu')"),
           QStringLiteral("INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (422, 'Peeter', 'Puu')"),
           QStringLiteral("INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (520, 420, 45292)"),
           QStringLiteral("INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (620, 520, 45292)"),
           QStringLiteral("INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (521, 421, 45292)"),
           QStringLiteral("INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (621, 521, 45292)"),
           QStringLiteral("INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (522, 422, 45292)"),
       })
    Db().execute(sql);
  Db().execute(QStringLiteral("INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni) VALUES (622, 522, 45292, :K)"),
               {{u"K", Day(2024, 3, 15)}});
  Db().execute(QStringLiteral("INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (623, 522, :A)"),
               {{u"A", Day(2024, 3, 16)}});
  Session s;
  const auto save = [&](std::initializer_list<IBOGraafikuItem> items) {
    s.dm->SaveMonthSchedule(ListOf(items), nullptr);
  };
  save({NewItem(*s.dm, 520, Day(2024, 2, 29), 22 * 60, 480, kToo),  // runs into March
        ShiftTree(*s.dm, 520, Day(2024, 3, 4)),
        NewItem(*s.dm, 520, Day(2024, 3, 31), 22 * 60, 480, kToo),  // runs into April
        NewItem(*s.dm, 520, Day(2024, 4, 2), 8 * 60, 60, kToo)});
  save({ShiftTree(*s.dm, 521, Day(2024, 3, 10)), NewItem(*s.dm, 521, Day(2024, 3, 11), 6 * 60, 120, kToo)});
  save({NewItem(*s.dm, 522, Day(2024, 2, 28), 2000, 1000, kToo),  // from 29 February 09:20 to 1 March 02:00
        NewItem(*s.dm, 522, Day(2024, 3, 14), 8 * 60, 480, kToo),
        NewItem(*s.dm, 522, Day(2024, 3, 15), 22 * 60, 480, kToo),  // into the next annex's first day
        ShiftTree(*s.dm, 522, Day(2024, 3, 20))});
  // Plan "Talv": March of contract 520 saved with shifts of its own, March of contract 522
  // confirmed as it stands (its items are the live ones); none for contract 500.
  Db().execute(QStringLiteral("INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (151, 'Talv')"));
  const IBOSnapshotName talv = vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, kTalv);
  s.dm->SaveMonthScheduleTo(
      ListOf({ShiftTree(*s.dm, 520, Day(2024, 3, 5)), NewItem(*s.dm, 520, Day(2024, 3, 31), 20 * 60, 300, kToo)}), talv,
      nullptr);
  vix::opf::GetBOOf<TBOTooleping>(*s.dm, 522)->SetKuuPlaaniOlek(kpmKinnita, 2024, 3, talv);
}

std::vector<IBOToolepinguLisa> Annexes(TDataMngrFireBirdUIB& dm) {
  std::vector<IBOToolepinguLisa> annexes;
  for (int id : kAnnexes) annexes.push_back(GetBOOf<TBOToolepinguLisa>(dm, id));
  return annexes;
}

// The month's trees, then its counts: every day cell, the month's minutes, items and roots.
// {"none"} for no month.
QStringList Summary(const ILepingulisaKuuGraafik& month, int aasta, int kuu) {
  if (!month) return {QStringLiteral("none")};
  QStringList out = Trees(*month);
  const vix::TIntDate first = vix::lib::MonthFirstDay(aasta, kuu), last = vix::lib::MonthLastDay(aasta, kuu);
  QStringList days;
  for (vix::TIntDate d = first; d <= last; ++d)
    days << QString::number(month->CountDayMinutes(d, kgfPaeva | kgfPaevaSees | kgfYleKeskoo, nullptr));
  out << days.join(u' ');
  out << QStringLiteral("%1 %2 %3 %4")
             .arg(month->CountMinutes(first, last, kgfThkTapne, nullptr))
             .arg(month->CountItems(first, last, kgfTerved, nullptr))
             .arg(month->CountRootItems(first, last, kgfTerved, nullptr))
             .arg(month->GetCount());
  return out;
}

struct Month {
  int aasta, kuu;
};

TEST(MonthSchedulesTogether, EqualTheMonthsLoadedOneByOne) {
  SeedOnce();
  // February: annex 623 does not cover it; March: a shift dated two days before it that
  // runs into it, a night shift into April and one from annex 622's last day into annex
  // 623's first; April: the night shift of 31 March.
  for (const Month m : {Month{2024, 2}, Month{2024, 3}, Month{2024, 4}}) {
    SCOPED_TRACE(QStringLiteral("%1-%2").arg(m.aasta).arg(m.kuu).toStdString());
    std::vector<QStringList> single;
    {
      Session s;
      for (const IBOToolepinguLisa& annex : Annexes(*s.dm))
        single.push_back(Summary(annex->GetKuuGraafik(m.aasta, m.kuu), m.aasta, m.kuu));
    }
    Session s;
    const std::vector<IBOToolepinguLisa> annexes = Annexes(*s.dm);
    const std::vector<ILepingulisaKuuGraafik> together = TBOToolepinguLisa::GetKuuGraafikud(annexes, m.aasta, m.kuu);
    ASSERT_EQ(together.size(), annexes.size());
    for (size_t i = 0; i < annexes.size(); ++i) {
      SCOPED_TRACE(kAnnexes[i]);
      EXPECT_EQ(Summary(together[i], m.aasta, m.kuu), single[i]);
      // kept in the annex's cache: a later request answers the same object
      EXPECT_EQ(annexes[i]->IsKuuCached(m.aasta, m.kuu), together[i] != nullptr);
      EXPECT_EQ(annexes[i]->GetKuuGraafik(m.aasta, m.kuu), together[i]);
    }
  }
}

TEST(MonthSchedulesTogether, SeveralMonthsOfEachAnnexInOneReadEqualTheSingleLoads) {
  SeedOnce();
  const Month months[] = {{2024, 2}, {2024, 3}, {2024, 4}};
  std::vector<QStringList> single;
  {
    Session s;
    for (const Month m : months)
      for (const IBOToolepinguLisa& annex : Annexes(*s.dm))
        single.push_back(Summary(annex->CoversMonth(m.aasta, m.kuu)
                                     ? TLepingulisaKuuGrItems::CreateForMonth(annex, m.aasta, m.kuu)
                                     : nullptr,
                                 m.aasta, m.kuu));
  }
  Session s;
  std::vector<TLepingulisaKuuGrItems::TAnnexMonth> asked;
  for (const Month m : months)
    for (const IBOToolepinguLisa& annex : Annexes(*s.dm))
      if (annex->CoversMonth(m.aasta, m.kuu)) asked.push_back({annex, m.aasta, m.kuu});
  const auto loaded = TLepingulisaKuuGrItems::CreateForAnnexMonths(asked);
  size_t k = 0, i = 0;
  for (const Month m : months)
    for (const IBOToolepinguLisa& annex : Annexes(*s.dm)) {
      SCOPED_TRACE(QStringLiteral("%1-%2 annex %3").arg(m.aasta).arg(m.kuu).arg(annex->GetID()).toStdString());
      const bool covers = annex->CoversMonth(m.aasta, m.kuu);
      EXPECT_EQ(Summary(covers ? ILepingulisaKuuGraafik(loaded[k]) : nullptr, m.aasta, m.kuu), single[i++]);
      if (covers) ++k;
    }
  // an annex's range of months answers the same items through the months read together
  const IBOToolepinguLisa lisa = Annexes(*s.dm)[1];
  QStringList apart, together;
  {
    Session t;
    // the months loaded one by one into the annex's cache first
    const IBOToolepinguLisa other = Annexes(*t.dm)[1];
    for (const Month m : months) ASSERT_TRUE(other->GetKuuGraafik(m.aasta, m.kuu));
    apart << Trees(*other->GetGraafik(Day(2024, 2, 1), Day(2024, 4, 30), nullptr));
  }
  together << Trees(*lisa->GetGraafik(Day(2024, 2, 1), Day(2024, 4, 30), nullptr));
  EXPECT_EQ(together, apart);
}

TEST(MonthSchedulesTogether, PlanMonthsEqualTheOnesLoadedOneByOne) {
  SeedOnce();
  for (const Month m : {Month{2024, 2}, Month{2024, 3}}) {
    SCOPED_TRACE(QStringLiteral("%1-%2").arg(m.aasta).arg(m.kuu).toStdString());
    std::vector<QStringList> single;
    {
      Session s;
      const IBOSnapshotName talv = GetBOOf<TBOSnapshotName>(*s.dm, kTalv);
      for (const IBOToolepinguLisa& annex : Annexes(*s.dm))
        single.push_back(Summary(annex->GetPlaaniKuuGraafik(m.aasta, m.kuu, talv), m.aasta, m.kuu));
    }
    if (m.kuu == 3) {
      // the plan's own shifts, the confirmed month's live ones, no plan of contract 500
      EXPECT_EQ(single[0], QStringList{QStringLiteral("none")});
      EXPECT_EQ(single[1].size(), 2 + 2);
      EXPECT_GT(single[3].size(), 2);
    }
    Session s;
    const IBOSnapshotName talv = GetBOOf<TBOSnapshotName>(*s.dm, kTalv);
    const std::vector<IBOToolepinguLisa> annexes = Annexes(*s.dm);
    const std::vector<ILepingulisaKuuGraafik> together =
        TBOToolepinguLisa::GetKuuGraafikud(annexes, m.aasta, m.kuu, talv);
    ASSERT_EQ(together.size(), annexes.size());
    for (size_t i = 0; i < annexes.size(); ++i) {
      SCOPED_TRACE(kAnnexes[i]);
      EXPECT_EQ(Summary(together[i], m.aasta, m.kuu), single[i]);
      // kept: a later request answers the same object, and a missing plan stays missing
      EXPECT_EQ(annexes[i]->GetPlaaniKuuGraafik(m.aasta, m.kuu, talv), together[i]);
    }
    // asked again together, every month comes from the annexes' caches
    EXPECT_EQ(TBOToolepinguLisa::GetKuuGraafikud(annexes, m.aasta, m.kuu, talv), together);
  }
}

TEST(MonthSchedulesTogether, NightShiftAcrossTheAnnexesBorderIsInBothMonths) {
  SeedOnce();
  Session s;
  const std::vector<ILepingulisaKuuGraafik> together = TBOToolepinguLisa::GetKuuGraafikud(Annexes(*s.dm), 2024, 3);
  // annex 622: the shift into 1 March, the 14th and the night of the 15th; annex 623: that
  // night and the 20th
  ASSERT_EQ(together[2]->GetCount(), 3);
  ASSERT_EQ(together[3]->GetCount(), 2);
  EXPECT_EQ(together[2]->GetItem(2), together[3]->GetItem(0));
  EXPECT_EQ(Tree(*together[3]->GetItem(1)),
            Trees(*TLepingulisaKuuGrItems::CreateForMonth(Annexes(*s.dm)[3], 2024, 3))[1]);
}

TEST(MonthSchedulesTogether, CachedMonthKeepsItsObjectAndRepeatedAnnexSharesItsMonth) {
  SeedOnce();
  Session s;
  const std::vector<IBOToolepinguLisa> annexes = Annexes(*s.dm);
  const ILepingulisaKuuGraafik cached = annexes[1]->GetKuuGraafik(2024, 3);
  const std::vector<ILepingulisaKuuGraafik> together =
      TBOToolepinguLisa::GetKuuGraafikud({annexes[0], annexes[1], annexes[0]}, 2024, 3);
  ASSERT_EQ(together.size(), 3u);
  EXPECT_EQ(together[1], cached);
  EXPECT_EQ(together[0], together[2]);
  EXPECT_EQ(annexes[0]->GetKuuGraafik(2024, 3), together[0]);
  // a month the annex does not cover answers nullptr
  EXPECT_EQ(TBOToolepinguLisa::GetKuuGraafikud({annexes[2]}, 2024, 4).front(), nullptr);
}

// The live months and a plan's read together: every plan's month is kept for the later
// questions (none reads again), and the pay types of both the live items and the plan's own
// items are loaded with them, in one bulk load.
TEST(MonthSchedulesTogether, SeveralPlansReadTogetherWithTheRegistersTheirItemsUse) {
  SeedOnce();
  Db().execute(QStringLiteral("INSERT INTO TAB_Tasuliik (UID, Name) VALUES (261, 'Ohtune')"));
  Db().execute(QStringLiteral("INSERT INTO TAB_Tasuliik (UID, Name) VALUES (262, 'Plaaniline')"));
  Db().execute(QStringLiteral("UPDATE TAB_Graafik SET Tasuliik = 261 WHERE Tooleping = 520 AND Kuupaev = :K"),
               {{u"K", Day(2024, 3, 4)}});
  Db().execute(QStringLiteral("UPDATE TAB_GrSSGraafik SET Tasuliik = 262 WHERE Kuupaev = :K AND GrSShot IN "
                              "(SELECT UID FROM TAB_GrSnapshot WHERE Name = 151 AND Tooleping = 520)"),
               {{u"K", Day(2024, 3, 5)}});
  {
    Session s;
    const IBOSnapshotName talv = GetBOOf<TBOSnapshotName>(*s.dm, kTalv);
    const std::vector<IBOToolepinguLisa> annexes = Annexes(*s.dm);
    auto pay = [&](int id) { return GetBOOf<TBOTasuliik>(*s.dm, id)->GetState(); };
    TBOToolepinguLisa::LoadMonthsOfPlansTogether(annexes, {vix::lib::MonthNumber(2024, 3)}, {nullptr, talv}, false);
    EXPECT_EQ(pay(261), vix::opf::boData);
    EXPECT_EQ(pay(262), vix::opf::boData);
    const vix::fb::Attachment::Counts before = s.dm->GetDatabase().counts();
    for (const IBOToolepinguLisa& annex : annexes) {
      SCOPED_TRACE(annex->GetID());
      EXPECT_TRUE(annex->GetKuuGraafik(2024, 3));
      annex->GetPlaaniKuuGraafik(2024, 3, talv);
    }
    EXPECT_EQ((s.dm->GetDatabase().counts() - before).executes, 0u);
  }
  Db().execute(QStringLiteral("UPDATE TAB_Graafik SET Tasuliik = NULL WHERE Tasuliik = 261"));
  Db().execute(QStringLiteral("UPDATE TAB_GrSSGraafik SET Tasuliik = NULL WHERE Tasuliik = 262"));
  Db().execute(QStringLiteral("DELETE FROM TAB_Tasuliik WHERE UID IN (261, 262)"));
}

// Contract 530 (annex 630) with twelve one-hour shifts a day from 28 February to 31 March
// 2024, each with an activity: about 800 rows, more than the load hands over at once and
// many packed to a row; pay types, subunits and codes on some, so that every field the
// load fills differs from row to row.
void SeedManyRows() {
  static bool seeded = false;
  if (seeded) return;
  seeded = true;
  vix::fb::Transaction tr(Db().attachment());
  vix::fb::executeImmediate(tr, QStringLiteral("INSERT INTO TAB_Tasuliik (UID, Name) VALUES (160, 'Tavaline')"));
  vix::fb::executeImmediate(tr, QStringLiteral("INSERT INTO TAB_Allyksus (UID, Name) VALUES (170, 'Ladu')"));
  vix::fb::executeImmediate(
      tr, QStringLiteral("INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (430, 'Tiit', 'Tamm')"));
  vix::fb::executeImmediate(tr,
                            QStringLiteral("INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (530, 430, 45292)"));
  vix::fb::executeImmediate(
      tr, QStringLiteral("INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (630, 530, 45292)"));
  vix::fb::Statement shift(tr, QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, "
                                              "Tooliik, Tasuliik, Allyksus) VALUES (530, :K, :A, 60, 200, :T, :Y) "
                                              "RETURNING UID"));
  vix::fb::Statement activity(tr, QStringLiteral("INSERT INTO TAB_Graafik (Parent, Tooleping, Kuupaev, AlgMinut, "
                                                 "Kestus, Tooliik, Allyksus) VALUES (:P, 530, :K, 10, 15, 201, :Y) "
                                                 "RETURNING UID"));
  vix::fb::Statement code(tr, QStringLiteral("INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (:G, :C)"));
  int n = 0;
  for (vix::TIntDate day = Day(2024, 2, 28); day <= Day(2024, 3, 31); ++day)
    for (int hour = 0; hour < 24; hour += 2, ++n) {
      shift.setInt(u"K", day);
      shift.setInt(u"A", hour * 60);
      if (n % 2)
        shift.setInt(u"T", 160);
      else
        shift.setNull(u"T");
      if (n % 3)
        shift.setNull(u"Y");
      else
        shift.setInt(u"Y", 170);
      shift.execute();
      activity.setInt(u"P", shift.asInt(0));
      activity.setInt(u"K", day);
      if (n % 5)
        activity.setNull(u"Y");
      else
        activity.setInt(u"Y", 170);
      activity.execute();
      if (n % 7 == 0) {
        code.setInt(u"G", n % 2 ? shift.asInt(0) : activity.asInt(0));
        code.setInt(u"C", kKood1);
        code.execute();
      }
    }
  tr.commit();
}

// Every item of the month, shifts and their activities in order, with every field the
// load fills: identity, parent, contract, day, start, length, work type, pay type,
// subunit, flags and codes.
QStringList ItemFields(const ILepingulisaKuuGraafik& month) {
  QStringList out;
  std::function<void(TBOGraafikuItem&)> add = [&](TBOGraafikuItem& item) {
    const auto id = [](const auto& ref) { return ref ? ref->GetID() : 0; };
    out << QStringLiteral("%1^%2 c%3 %4@%5+%6 w%7 p%8 u%9")
                   .arg(item.GetID())
                   .arg(id(item.Parent()))
                   .arg(id(item.Tooleping()))
                   .arg(item.Kuupaev())
                   .arg(item.AlgMinut())
                   .arg(item.Kestus())
                   .arg(id(item.Tooliik()))
                   .arg(id(item.Tasuliik()))
                   .arg(id(item.Allyksus())) +
               QStringLiteral(" f%1 k%2").arg(item.Flags()).arg(item.GetItemAnalyytika()->GetCount());
    for (int i = 0; i < item.ChildCount(); ++i) add(*item.GetChild(i));
  };
  for (int i = 0; i < month->GetCount(); ++i) add(*month->GetItem(i));
  return out;
}

TEST(MonthSchedulesTogether, ManyRowsCarryEveryFieldAsTheSingleLoad) {
  SeedOnce();
  SeedManyRows();
  const int ids[] = {630, 620, 600};
  std::vector<QStringList> single;
  {
    Session s;
    for (int id : ids) single.push_back(ItemFields(GetBOOf<TBOToolepinguLisa>(*s.dm, id)->GetKuuGraafik(2024, 3)));
  }
  ASSERT_EQ(single[0].size(), 2 * 12 * 31);  // the rows of 28 and 29 February are read and left out
  EXPECT_TRUE(single[0].filter(QStringLiteral(" p160 u170 f2 k1")).size() > 0);
  Session s;
  std::vector<IBOToolepinguLisa> annexes;
  for (int id : ids) annexes.push_back(GetBOOf<TBOToolepinguLisa>(*s.dm, id));
  const std::vector<ILepingulisaKuuGraafik> together = TBOToolepinguLisa::GetKuuGraafikud(annexes, 2024, 3);
  for (size_t i = 0; i < annexes.size(); ++i) {
    SCOPED_TRACE(ids[i]);
    EXPECT_EQ(ItemFields(together[i]), single[i]);
  }
}

// The loads read a month's rows from two days before it and take an activity by its own
// contract and day: the database keeps every tree to that shape.
TEST(ScheduleItemTrees, ActivitiesCarryTheirShiftsContractAndDay) {
  SeedOnce();
  Db().execute(QStringLiteral("INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                              "VALUES (9001, 521, :D, 480, 480, 200)"),
               {{u"D", Day(2024, 5, 6)}});
  // written with another contract and day, and without any
  Db().execute(QStringLiteral("INSERT INTO TAB_Graafik (UID, Parent, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                              "VALUES (9002, 9001, 520, :D, 60, 30, 201)"),
               {{u"D", Day(2024, 5, 20)}});
  Db().execute(QStringLiteral(
      "INSERT INTO TAB_Graafik (UID, Parent, AlgMinut, Kestus, Tooliik) VALUES (9003, 9002, 0, 10, 200)"));
  const auto rows = [] {
    return Db().queryText(QStringLiteral(
        "SELECT LIST(UID || ':' || Tooleping || ':' || Kuupaev, ' ') FROM "
        "(SELECT UID, Tooleping, Kuupaev FROM TAB_Graafik WHERE UID BETWEEN 9001 AND 9003 ORDER BY UID)"));
  };
  const QString may6 = QString::number(Day(2024, 5, 6)), may7 = QString::number(Day(2024, 5, 7));
  EXPECT_EQ(rows(), QStringLiteral("9001:521:%1 9002:521:%1 9003:521:%1").arg(may6));
  // a moved shift moves its activities, and an activity cannot move away on its own
  Db().execute(QStringLiteral("UPDATE TAB_Graafik SET Kuupaev = Kuupaev + 1, Tooleping = 522 WHERE UID = 9001"));
  Db().execute(QStringLiteral("UPDATE TAB_Graafik SET Kuupaev = Kuupaev + 5 WHERE UID = 9003"));
  EXPECT_EQ(rows(), QStringLiteral("9001:522:%1 9002:522:%1 9003:522:%1").arg(may7));
  Db().execute(QStringLiteral("DELETE FROM TAB_Graafik WHERE UID = 9001"));
}

TEST(ScheduleItemTrees, ShiftStartAndLengthStayInTheirRange) {
  SeedOnce();
  struct Case {
    int alg, kestus;
    const char* refusal;  // nullptr: stored
  };
  const Case cases[] = {{-1, 0, nullptr},
                        {2159, 2160, nullptr},
                        {2160, 60, "@3@AlgMinut@2160@"},
                        {-2, 60, "@3@AlgMinut@-2@"},
                        {0, 2161, "@3@Kestus@2161@"},
                        {0, -1, "@3@Kestus@-1@"}};
  int day = Day(2024, 6, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1+%2").arg(c.alg).arg(c.kestus).toStdString());
    const auto insert = [&] {
      Db().execute(QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                                  "VALUES (521, :D, :A, :K, 200)"),
                   {{u"D", day}, {u"A", c.alg}, {u"K", c.kestus}});
    };
    if (c.refusal)
      EXPECT_THROW_MSG(insert(), vix::fb::Error, vix::test::Contains(QString::fromUtf8(c.refusal)));
    else
      EXPECT_NO_THROW(insert());
    day += 4;
  }
  Db().execute(QStringLiteral("DELETE FROM TAB_Graafik WHERE Tooleping = 521 AND Kuupaev >= :D"),
               {{u"D", Day(2024, 6, 3)}});
}

}  // namespace
}  // namespace qor::test
