// Persons with contracts and annexes through an embedded database, validation texts and
// the month resets of a moved absence.
#include <gtest/gtest.h>

#include "fb/error.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/intdate.h"
#include "model/boisik.h"
#include "model/bokalender.h"
#include "model/botnhmeetod.h"
#include "model/puudumised.h"
#include "model/registers.h"
#include "opf/childlist.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/normtunnid.h"
#include "session.h"
#include "support/expect_throw.h"
#include "support/shorthand.h"

namespace qor {
namespace {

using namespace vix::opf;
using test::Findings;
using test::Session;
using vix::NoDate;
using vix::TBOID;
using vix::TIntDate;
using vix::test::Day;

TEST(Isik, ValidationAndEquality) {
  Session s;
  auto isik = NewBOOf<TBOIsik>(*s.dm);
  EXPECT_EQ(Findings(*isik), (QStringList{QStringLiteral("0|Eesnimi|Eesimi peab olema määratud"),
                                          QStringLiteral("0|Perenimi|Perenimi peab olema määratud"),
                                          QStringLiteral("0|Isikukood|Isikukood peab olema määratud")}));
  isik->Eesnimi.Set(QStringLiteral("Mari"));
  isik->Perenimi.Set(QStringLiteral("Õun"));
  isik->Isikukood.Set(QStringLiteral("48001010000"));
  EXPECT_TRUE(Findings(*isik).isEmpty());
  EXPECT_EQ(isik->GetCaption(), QStringLiteral("Mari Õun 48001010000"));
  auto other = NewBOOf<TBOIsik>(*s.dm);
  other->Eesnimi.Set(QStringLiteral("MARI"));
  other->Perenimi.Set(QStringLiteral("õUN"));
  other->Isikukood.Set(QStringLiteral("48001010000"));
  other->Kood.Set(QStringLiteral("X"));
  EXPECT_TRUE(isik->IsEqual(other));
  other->Isikukood.Set(QStringLiteral("48001010001"));
  EXPECT_FALSE(isik->IsEqual(other));
  EXPECT_TRUE(isik->GetLepingud()->GetCount() == 0);
}

TEST(Puudumine, ValidationOfAbsencesAndBalances) {
  Session s;
  auto puhkus = NewBOOf<TBOPuhkus>(*s.dm);
  EXPECT_EQ(Findings(*puhkus), (QStringList{QStringLiteral("0|Alates|Alguskuupäev peab olema määratud"),
                                            QStringLiteral("0|Isik|Isik peab olema määratud"),
                                            QStringLiteral("0|Kuni|Lõppkuupäev peab olema määratud"),
                                            QStringLiteral("0|Tooliik|Puhkuseliik peab olema määratud")}));
  auto haigus = NewBOOf<TBOTooliik>(*s.dm);
  haigus->Liik.Set(tlHaigus);
  puhkus->Tooliik.Set(haigus);
  EXPECT_TRUE(Findings(*puhkus).contains(QStringLiteral("1|Tooliik|Tegemist ei ole puhkuseliigiga")));
  auto leht = NewBOOf<TBOHaigusleht>(*s.dm);
  leht->Tooliik.Set(GetBOOf<TBOTooliik>(*s.dm, 15));
  EXPECT_TRUE(Findings(*leht).contains(QStringLiteral("1|Tooliik|Tegemist ei ole haiguslehe liigiga")));

  auto saldo = NewBOOf<TBOPuhkuseSaldo>(*s.dm);
  EXPECT_EQ(Findings(*saldo), (QStringList{QStringLiteral("0|Isik|Isik peab olema defineeritud"),
                                           QStringLiteral("0|Kuupaev|Kuupäev peab olema defineeritud")}));
  auto other = NewBOOf<TBOPuhkuseSaldo>(*s.dm);
  for (auto& b : {saldo, other}) {
    b->Kuupaev.Set(Day(2012, 1, 1));
    b->Saldo.Set(vix::Currency::fromRaw(125000));
  }
  saldo->Isik.Set(NewBOOf<TBOIsik>(*s.dm));
  EXPECT_TRUE(saldo->IsEqual(other));
  EXPECT_EQ(other->GetCaption(), QStringLiteral(" 12,50 päeva 01.01.2012"));
}

struct Stored {
  TBOID isik = 0, leping = 0, leping2 = 0;
};

// A person with `lepinguid` open contracts from 2012, each with two annexes (January-June,
// July on), saved with the person in one transaction; the annexes' norm hours by `meetod`
// over a calendar without holidays, 480 minutes a day at full load.
Stored SavePerson(const QString& kood, TNormHMeetod meetod = nhmPeatatud, int lepinguid = 1) {
  Session s;
  auto kalender = NewBOOf<TBOKalender>(*s.dm);
  kalender->Name.Set(QStringLiteral("Kalender ") + kood);
  kalender->Save();
  auto nhm = NewBOOf<TBONormtundideMeetod>(*s.dm);
  nhm->Name.Set(QStringLiteral("Graafik ") + kood);
  nhm->Kalender.Set(kalender);
  nhm->Meetod.Set(meetod);
  nhm->Save();
  auto thm = NewBOOf<TBOTootundideMeetod>(*s.dm);
  thm->Name.Set(QStringLiteral("Täpne ") + kood);
  thm->Save();
  auto isik = NewBOOf<TBOIsik>(*s.dm);
  isik->Eesnimi.Set(QStringLiteral("Jaan"));
  isik->Perenimi.Set(QStringLiteral("Tamm"));
  isik->Isikukood.Set(kood);
  for (int n = 1; n <= lepinguid; ++n) {
    auto leping = NewBOOf<TBOTooleping>(*s.dm);
    leping->Isik.Set(isik);
    leping->Alates.Set(Day(2012, 1, 1));
    leping->Kood.Set(QStringLiteral("L-") + kood + (n > 1 ? QStringLiteral("-%1").arg(n) : QString()));
    (isik->GetLepingud(), isik->GetChildList())->AddChild(leping);
    for (auto [a, k] : {std::pair{Day(2012, 1, 1), Day(2012, 6, 30)}, std::pair{Day(2012, 7, 1), NoDate}}) {
      auto lisa = NewBOOf<TBOToolepinguLisa>(*s.dm);
      lisa->Tooleping.Set(leping);
      lisa->Alates.Set(a);
      lisa->Kuni.Set(k);
      lisa->NormHMeetod.Set(nhm);
      lisa->TooHMeetod.Set(thm);
      lisa->Koormus.Set(vix::Currency::fromRaw(10000));
      lisa->NormpaevaH.Set(480);
      lisa->YleHPeriood.Set(3);
      lisa->YleHPerAlgkuu.Set(1);
      EXPECT_TRUE(Findings(*lisa).isEmpty()) << Findings(*lisa).join(u'\n').toStdString();
      (leping->GetLisad(), leping->GetChildList())->AddChild(lisa);
    }
  }
  isik->Save();
  const auto lepingud = isik->GetLepingud();
  return {isik->GetID(), lepingud->GetItem(0)->GetID(), lepinguid > 1 ? lepingud->GetItem(1)->GetID() : 0};
}

TEST(Isik, SavedWithContractsAndAnnexesAndReloaded) {
  const Stored st = SavePerson(QStringLiteral("37001010001"));
  Session s;
  auto isik = GetBOOf<TBOIsik>(*s.dm, st.isik);
  ASSERT_EQ(isik->LepinguteArv(), 1);
  IBOTooleping leping = isik->GetLeping(0);
  EXPECT_EQ(leping->GetCaption(), QStringLiteral("L-37001010001 kehtib alates 01.01.2012"));
  ASSERT_EQ(leping->LisadeArv(), 2);
  EXPECT_EQ(leping->GetLisa(0)->GetCaption(), QStringLiteral("1/8:00 kehtib alates 01.01.2012 kuni 30.06.2012"));
  EXPECT_EQ(leping->GetLisa(1)->GetEelmineLisa(), leping->GetLisa(0));
  EXPECT_EQ(leping->GetLisaKuupaeval(Day(2012, 7, 1)), leping->GetLisa(1));

  // Contract rules against its annexes.
  leping->Kuni.Set(Day(2012, 6, 30));
  EXPECT_EQ(Findings(*leping),
            QStringList{QStringLiteral("1|Kuni|Ei saa panna lepingu lõppkuupäevaks 30. juuni 2012 sest on olemas "
                                       "lepingulisa hilisema/puuduva lõppkuupäevaga")});
  leping->Kuni.Set(NoDate);
  leping->Alates.Set(Day(2012, 2, 1));
  EXPECT_EQ(Findings(*leping),
            QStringList{QStringLiteral("1|Alates|Ei saa panna lepingu alguskuupäevaks 1. veebruar 2012 sest on olemas "
                                       "lepingulisa varasema alguskuupäevaga (1. jaanuar 2012)")});
  // Annex rules: an overlap with the other annex, load above 1.
  IBOToolepinguLisa lisa = leping->GetLisa(1);
  lisa->Alates.Set(Day(2012, 6, 1));
  lisa->Koormus.Set(vix::Currency::fromRaw(10001));
  EXPECT_EQ(Findings(*lisa),
            (QStringList{QStringLiteral("3|Alates|Kehtivusaeg kattub olemasoleva lepingulisaga: 1/8:00 kehtib alates "
                                        "01.01.2012 kuni 30.06.2012"),
                         QStringLiteral("1|Koormus|Koormus ei saa olla suurem kui 1 [0 < Koormus <= 1]")}));
}

// February to August 2012 in the annexes' month caches (the first annex to June, the
// second from July; quarterly periods keep each annex's months in one window).
void LoadMonths(const IBOTooleping& leping) {
  for (int kuu = 2; kuu <= 8; ++kuu) ASSERT_TRUE(leping->GetLisa(kuu <= 6 ? 0 : 1)->GetKuuGraafik(2012, kuu));
}

// The loaded months that are no longer cached, as "annex:year-month".
QStringList Resets(const IBOTooleping& leping) {
  QStringList out;
  for (int kuu = 2; kuu <= 8; ++kuu)
    if (const int i = kuu <= 6 ? 0 : 1; !leping->GetLisa(i)->IsKuuCached(2012, kuu))
      out << QStringLiteral("%1:2012-%2").arg(i).arg(kuu);
  return out;
}

// A new vacation of the person (work type 15, care leave), saved.
std::shared_ptr<TBOPuhkus> SaveVacation(test::DmSession& s, TBOID isik, TIntDate alates, TIntDate kuni) {
  auto puhkus = NewBOOf<TBOPuhkus>(*s.dm);
  puhkus->Isik.Set(GetBOOf<TBOIsik>(*s.dm, isik));
  puhkus->Tooliik.Set(GetBOOf<TBOTooliik>(*s.dm, 15));
  puhkus->Alates.Set(alates);
  puhkus->Kuni.Set(kuni);
  puhkus->Save();
  return puhkus;
}

TEST(Puudumine, MovedAbsenceResetsStoredAndSavedMonths) {
  const Stored st = SavePerson(QStringLiteral("37001010002"));
  TBOID id = 0;
  {
    Session s;
    auto leping = GetBOOf<TBOTooleping>(*s.dm, st.leping);
    LoadMonths(leping);
    auto puhkus = SaveVacation(s, st.isik, Day(2012, 3, 10), Day(2012, 3, 20));
    id = puhkus->GetID();
    EXPECT_EQ(Resets(leping), QStringList{QStringLiteral("0:2012-3")});
  }
  Session s;
  auto leping = GetBOOf<TBOTooleping>(*s.dm, st.leping);
  auto puhkus = GetBOOf<TBOPuhkus>(*s.dm, id);
  LoadMonths(leping);
  // Moved from March into June-July: the stored March is reset as well as the new months,
  // in each annex that covers them.
  puhkus->Alates.Set(Day(2012, 6, 25));
  puhkus->Kuni.Set(Day(2012, 7, 5));
  puhkus->Save();
  EXPECT_EQ(Resets(leping),
            (QStringList{QStringLiteral("0:2012-3"), QStringLiteral("0:2012-4"), QStringLiteral("0:2012-5"),
                         QStringLiteral("0:2012-6"), QStringLiteral("1:2012-7")}));
  LoadMonths(leping);
  puhkus->Delete();
  EXPECT_EQ(Resets(leping), (QStringList{QStringLiteral("0:2012-6"), QStringLiteral("1:2012-7")}));
}

TEST(Puudumine, EditedCodeBeforeTheDatesStillResetsTheStoredMonths) {
  const Stored st = SavePerson(QStringLiteral("37001010003"));
  TBOID id = 0;
  {
    Session s;
    auto puhkus = SaveVacation(s, st.isik, Day(2012, 3, 10), Day(2012, 3, 20));
    id = puhkus->GetID();
  }
  Session s;
  auto leping = GetBOOf<TBOTooleping>(*s.dm, st.leping);
  auto puhkus = GetBOOf<TBOPuhkus>(*s.dm, id);
  LoadMonths(leping);
  puhkus->Kood.Set(QStringLiteral("P-1"));
  puhkus->Alates.Set(Day(2012, 5, 2));
  puhkus->Kuni.Set(Day(2012, 5, 4));
  puhkus->Save();
  EXPECT_EQ(Resets(leping),
            (QStringList{QStringLiteral("0:2012-3"), QStringLiteral("0:2012-4"), QStringLiteral("0:2012-5")}));
}

// The days of the contract's live items of work type `tooliik` over March 2012 as
// "day:start:minutes", read through the contract's month schedules.
QStringList MarchItems(const IBOTooleping& leping, TBOID tooliik) {
  QStringList out;
  const IBOList<TBOGraafikuItem> items = leping->GetGraafik(Day(2012, 3, 1), Day(2012, 3, 31), nullptr);
  for (int i = 0; items && i < items->GetCount(); ++i) {
    const IBOGraafikuItem item = items->GetItem(i);
    if (item->Tooliik() && item->Tooliik()->GetID() == tooliik)
      out << QStringLiteral("%1:%2:%3").arg(vix::lib::DayOf(item->Kuupaev())).arg(item->AlgMinut()).arg(item->Kestus());
  }
  return out;
}

TEST(Puudumine, VacationWritesItsDaysIntoTheScheduleAndTheNorm) {
  const Stored st = SavePerson(QStringLiteral("37001010004"), nhmGraafik);
  Session s;
  auto leping = GetBOOf<TBOTooleping>(*s.dm, st.leping);
  const IBOToolepinguLisa lisa = leping->GetLisa(0);
  // March 2012 has 22 working days of 480 minutes; a day of vacation deducts a day.
  const auto norm = [&] {
    const INormtunnid n = lisa->GetNormtooaeg(Day(2012, 3, 1), Day(2012, 3, 31));
    return std::pair{n->Puhkus, n->Normtunnid};
  };
  ASSERT_EQ(norm(), (std::pair{0, 10560}));
  ASSERT_EQ(MarchItems(leping, 15), QStringList{});

  auto puhkus = SaveVacation(s, st.isik, Day(2012, 3, 5), Day(2012, 3, 9));  // Monday to Friday
  ASSERT_NE(puhkus->GetID(), 0);
  EXPECT_EQ(MarchItems(leping, 15), (QStringList{"5:0:1440", "6:0:1440", "7:0:1440", "8:0:1440", "9:0:1440"}));
  EXPECT_EQ(norm(), (std::pair{5 * 480, 10560 - 5 * 480}));

  // Friday to Monday: two working days, and the days of the old range are gone.
  puhkus->Alates.Set(Day(2012, 3, 16));
  puhkus->Kuni.Set(Day(2012, 3, 19));
  puhkus->Save();
  EXPECT_EQ(MarchItems(leping, 15), (QStringList{"16:0:1440", "17:0:1440", "18:0:1440", "19:0:1440"}));
  EXPECT_EQ(norm(), (std::pair{2 * 480, 10560 - 2 * 480}));
  // The absence colours its own items and saves them.
  puhkus->SetBkColor(0x0000FF);
  {
    Session other;  // as stored
    const IBOTooleping stored = GetBOOf<TBOTooleping>(*other.dm, st.leping);
    EXPECT_EQ(MarchItems(stored, 15), (QStringList{"16:0:1440", "17:0:1440", "18:0:1440", "19:0:1440"}));
    const IBOList<TBOGraafikuItem> items = stored->GetGraafik(Day(2012, 3, 16), Day(2012, 3, 19), nullptr);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->GetCount(), 4);
    for (int i = 0; i < items->GetCount(); ++i) EXPECT_EQ(items->GetItem(i)->BkColor(), 0x0000FF);
  }

  puhkus->Delete();
  EXPECT_EQ(MarchItems(leping, 15), QStringList{});
  EXPECT_EQ(norm(), (std::pair{0, 10560}));
}

// The days (day of the month) of the contract's stored whole-day items of work type 15, in order.
QString StoredVacationDays(TBOID leping) {
  return test::Db().queryText(
      QStringLiteral("SELECT LIST(d) FROM (SELECT EXTRACT(DAY FROM DATEADD(Kuupaev DAY TO DATE '1899-12-30')) d "
                     "FROM TAB_Graafik WHERE Tooleping = %1 AND Tooliik = 15 AND AlgMinut = 0 AND Kestus = 1440 "
                     "ORDER BY Kuupaev)")
          .arg(leping));
}

// A person working under two contracts at once: an absence writes its whole-day items into
// both, and those items of one absence do not clash with each other; a real overlap with a
// shift of either contract still refuses.
TEST(Puudumine, VacationOverTwoContractsOfOnePerson) {
  const Stored st = SavePerson(QStringLiteral("37001010006"), nhmPeatatud, 2);
  ASSERT_NE(st.leping2, 0);
  Session s;
  auto puhkus = SaveVacation(s, st.isik, Day(2012, 2, 10), Day(2012, 2, 20));
  ASSERT_NE(puhkus->GetID(), 0);
  const QString tenToTwenty = QStringLiteral("10,11,12,13,14,15,16,17,18,19,20");
  EXPECT_EQ(StoredVacationDays(st.leping), tenToTwenty);
  EXPECT_EQ(StoredVacationDays(st.leping2), tenToTwenty);

  puhkus->Alates.Set(Day(2012, 2, 15));
  puhkus->Kuni.Set(Day(2012, 2, 22));
  puhkus->Save();
  const QString moved = QStringLiteral("15,16,17,18,19,20,21,22");
  EXPECT_EQ(StoredVacationDays(st.leping), moved);
  EXPECT_EQ(StoredVacationDays(st.leping2), moved);

  // A shift of the second contract on a vacation day still clashes with the vacation in
  // the database (the program refuses it before: the contract is suspended that day).
  const auto clash = vix::test::Caught<vix::fb::Error>([&] {
    test::Db().execute(QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                                      "VALUES (:L, :D, 480, 60, 98)"),
                       {{u"L", st.leping2}, {u"D", Day(2012, 2, 16)}});
  });
  ASSERT_TRUE(clash);
  EXPECT_EQ(clash->exceptionName(), QStringLiteral("EXP_POLEVABA"));

  puhkus->Delete();
  EXPECT_EQ(StoredVacationDays(st.leping), QStringLiteral("<NULL>"));
  EXPECT_EQ(StoredVacationDays(st.leping2), QStringLiteral("<NULL>"));
}

// The bulk delete of items and absences calls the same procedure: the absence goes with
// the items of every contract of the person.
TEST(Puudumine, BulkDeleteTakesTheAbsenceWithItsItems) {
  const Stored st = SavePerson(QStringLiteral("37001010007"), nhmPeatatud, 2);
  Session s;
  auto puhkus = SaveVacation(s, st.isik, Day(2012, 4, 2), Day(2012, 4, 3));
  ASSERT_EQ(StoredVacationDays(st.leping2), QStringLiteral("2,3"));
  IAnyBOList absences = TBOPuhkus::StaticClass().NewList();
  absences->AddBO(puhkus);
  s.dm->DeleteItemsAndAbsences(nullptr, absences, nullptr);
  EXPECT_EQ(test::Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Puhkused WHERE Isik = %1").arg(st.isik)), 0);
  EXPECT_EQ(StoredVacationDays(st.leping), QStringLiteral("<NULL>"));
  EXPECT_EQ(StoredVacationDays(st.leping2), QStringLiteral("<NULL>"));
}

TEST(Puudumine, DatabaseRefusesWhatIsNoAbsence) {
  const Stored person = SavePerson(QStringLiteral("37001010005"));
  TBOID haigus = 0;
  {
    Session s;
    auto liik = NewBOOf<TBOTooliik>(*s.dm);
    liik->Name.Set(QStringLiteral("Haigus"));
    liik->Liik.Set(tlHaigus);
    liik->AlgMinut.Set(0);
    liik->Kestus.Set(1440);
    liik->Save();
    haigus = liik->GetID();
  }
  struct Case {
    const char* what;
    bool kustuta;        // KustutaPuudumine (days as day numbers), else SalvestaPuudumine (dates)
    TBOID uid, tooliik;  // uid 0: none
    TIntDate alates, kuni;
    QString exception;
  };
  const TIntDate a = Day(2012, 3, 20), k = Day(2012, 3, 10), noDate = vix::lib::EncodeDate(1, 1, 1);
  const Case cases[] = {
      {"a sick leave starting after its end", false, 0, haigus, a, k,
       QStringLiteral("EXP_INVALID @1@%1@%2@").arg(a).arg(k)},
      {"a sick leave without an end (sent as the first day of the calendar)", false, 0, haigus, a, noDate,
       QStringLiteral("EXP_INVALID @1@%1@-693593@").arg(a)},
      {"a vacation of a work type that is no absence", false, 0, 98, k, a, QStringLiteral("EXP_INVALID @2@98@0@")},
      {"a vacation that names no record", false, 999999, 15, k, a, QStringLiteral("EXP_UM @1@999999@")},
      {"deleting by a work type that is no absence", true, 1, 98, k, a, QStringLiteral("EXP_INVALID @2@98@0@")},
      {"deleting a vacation that names no record", true, 999999, 15, k, a, QStringLiteral("EXP_UM @1@999999@")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vix::fb::Transaction tr(test::Db().attachment());
    vix::fb::Statement st(tr, c.kustuta ? QStringLiteral("EXECUTE PROCEDURE KustutaPuudumine(:U,:I,:T,:A,:K)")
                                        : QStringLiteral("EXECUTE PROCEDURE SalvestaPuudumine(:U,:I,:T,:A,:K,NULL)"));
    if (c.uid != 0)
      st.setInt(u"U", c.uid);
    else
      st.setNull(u"U");
    st.setInt(u"I", person.isik);
    st.setInt(u"T", c.tooliik);
    for (const auto& [name, day] : {std::pair{u"A", c.alates}, std::pair{u"K", c.kuni}}) {
      if (c.kustuta)
        st.setInt(name, day);
      else
        st.setDate(name, day);
    }
    const auto e = vix::test::Caught<vix::fb::Error>([&] { st.execute(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->exceptionName() + u' ' + e->exceptionText(), c.exception);
  }
}

}  // namespace
}  // namespace qor
