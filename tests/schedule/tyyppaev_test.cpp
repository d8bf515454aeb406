// Typical days: worked time, validation, clones, the shift list's removal rule, and the
// save with their items, activities and extra pays through a real database.
#include <gtest/gtest.h>

#include <algorithm>

#include "fb/error.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/dm.h"
#include "support/expect_throw.h"
#include "tyypfixture.h"

namespace qor {
namespace {

using namespace vix::opf;
using namespace test;
using vix::TBOID;

IBOTyyppaev NewDay(Session& s, const QString& name, int kategooria = kKategooria) {
  auto day = NewBOOf<TBOTyyppaev>(*s.dm);
  day->Name.Set(name);
  day->Category.Set(GetBOOf<TBOTyypaevaKategooria>(*s.dm, kategooria));
  return day;
}

QStringList Trees(TBOTyyppaev& day) {
  QStringList out;
  const auto shifts = day.Vahetused();
  for (int i = 0; i < shifts->GetCount(); ++i) out << ItemTree(*shifts->GetItem(i));
  return out;
}

// Two shifts with three activities (one inside another) and an extra pay, saved and read
// back in a new session: the same trees, codes and extra pay; the shift list holds the
// shifts only, by start.
TEST(Tyyppaev, SavedWithShiftsActivitiesAndExtraPayReadBackEqual) {
  TBOID id = 0;
  QStringList trees;
  {
    Session s;
    auto day = NewDay(s, QStringLiteral("Õhtune"));
    auto late = NewPaevaItem(*s.dm, day, 18 * 60, 240, kToo);
    auto early = NewPaevaItem(*s.dm, day, 8 * 60, 480, kToo);
    auto pause = NewPaevaItem(*s.dm, day, 240, 60, kPaus, early);
    NewPaevaItem(*s.dm, day, 10, 20, kToo, pause)->GetItemAnalyytika()->Add(GetBOOf<TBOAnalyytikaKood>(*s.dm, kKood1));
    NewPaevaItem(*s.dm, day, 60, 30, kPaus, late);
    auto pay = NewBOOf<TBOTyyppaevaLisatasu>(*s.dm);
    pay->Tasuliik.Set(GetBOOf<TBOLisatasuLiik>(*s.dm, kLisatasuLiik));
    pay->Summa.Set(vix::Currency(125000));
    pay->Tunnid.Set(90);
    pay->Analyytika()->Add(GetBOOf<TBOAnalyytikaKood>(*s.dm, kKood2));
    pay->Tyyppaev.Set(day);
    day->Lisatasud()->AddChild(pay);
    trees = Trees(*day);
    day->Save();
    id = day->GetID();
    ASSERT_NE(id, 0);
    EXPECT_EQ(day->GetState(), boID);
  }
  EXPECT_EQ(RowsOf(QStringLiteral("TAB_TyyppaevaDef"), QStringLiteral("Tyyppaev"), id), 5);
  Session s;
  auto day = GetBOOf<TBOTyyppaev>(*s.dm, id);
  EXPECT_EQ(Trees(*day), (QStringList{QStringLiteral("480+480 w200 [] {240+60 w201 [] {10+20 w200 [300]}}"),
                                      QStringLiteral("1080+240 w200 [] {60+30 w201 []}")}));
  QStringList back = Trees(*day);
  std::sort(trees.begin(), trees.end());
  std::sort(back.begin(), back.end());
  EXPECT_EQ(trees, back);
  EXPECT_EQ(day->Tooaeg(), 480u - 60u + 20u + 240u - 30u);
  ASSERT_EQ(day->Lisatasud()->GetCount(), 1);
  const auto pay = day->Lisatasud()->GetItem(0);
  EXPECT_EQ(pay->Tasuliik()->GetID(), kLisatasuLiik);
  EXPECT_EQ(pay->Summa(), vix::Currency(125000));
  EXPECT_EQ(pay->Tunnid(), 90);
  ASSERT_EQ(pay->Analyytika()->GetCount(), 1);
  EXPECT_EQ(pay->Analyytika()->GetItem(0)->GetID(), kKood2);
  EXPECT_EQ(Findings(*day), QStringList());
}

// Removed activities are deleted by the day's save at every level: one removed through the
// shift list (which hands it to its parent), one nested below another activity removed
// from its parent's own list; both stay removed after a reload.
TEST(Tyyppaev, RemovedNestedActivitiesStayRemoved) {
  TBOID id = 0;
  {
    Session s;
    auto day = NewDay(s, QStringLiteral("Pesastatud"));
    auto shift = NewPaevaItem(*s.dm, day, 8 * 60, 480, kToo);
    auto pause = NewPaevaItem(*s.dm, day, 240, 60, kPaus, shift);
    NewPaevaItem(*s.dm, day, 10, 20, kToo, pause);
    NewPaevaItem(*s.dm, day, 0, 30, kPaus, shift);
    day->Save();
    id = day->GetID();
  }
  {
    Session s;
    auto day = GetBOOf<TBOTyyppaev>(*s.dm, id);
    auto shift = day->Vahetused()->GetItem(0);
    ASSERT_EQ(shift->ChildCount(), 2);
    auto first = shift->GetChild(0);  // 0+30, by start
    auto pause = shift->GetChild(1);
    auto nested = pause->GetChild(0);
    day->Vahetused()->RemoveChild(first);
    EXPECT_EQ(shift->ChildCount(), 1);
    pause->GetChildList()->RemoveChild(nested);
    EXPECT_EQ(day->GetState(), boChanged);
    day->Save();
  }
  EXPECT_EQ(RowsOf(QStringLiteral("TAB_TyyppaevaDef"), QStringLiteral("Tyyppaev"), id), 2);
  Session s;
  auto day = GetBOOf<TBOTyyppaev>(*s.dm, id);
  EXPECT_EQ(Trees(*day), QStringList{QStringLiteral("480+480 w200 [] {240+60 w201 []}")});
}

// Editing an activity of a stored day marks the day changed, so its save writes the edit.
TEST(Tyyppaev, EditedActivityMarksTheDayAndIsSaved) {
  TBOID id = 0;
  {
    Session s;
    auto day = NewDay(s, QStringLiteral("Muudetav"));
    NewPaevaItem(*s.dm, day, 240, 60, kPaus, NewPaevaItem(*s.dm, day, 8 * 60, 480, kToo));
    day->Save();
    id = day->GetID();
  }
  {
    Session s;
    auto day = GetBOOf<TBOTyyppaev>(*s.dm, id);
    day->Vahetused()->GetItem(0)->GetChild(0)->Kestus.Set(45);
    EXPECT_EQ(day->GetState(), boChanged);
    day->Save();
  }
  Session s;
  EXPECT_EQ(Trees(*GetBOOf<TBOTyyppaev>(*s.dm, id)), QStringList{QStringLiteral("480+480 w200 [] {240+45 w201 []}")});
}

// A save that fails after the day, its items and an extra pay got identities gives all of
// them their previous identity and state back; the retry inserts them.
TEST(Tyyppaev, FailedSaveGivesEveryIdentityBack) {
  Session s;
  auto day = NewDay(s, QStringLiteral("Ebaõnnestuv"));
  auto shift = NewPaevaItem(*s.dm, day, 8 * 60, 480, kToo);
  auto activity = NewPaevaItem(*s.dm, day, 240, 60, kPaus, shift);
  auto good = NewBOOf<TBOTyyppaevaLisatasu>(*s.dm);
  good->Tasuliik.Set(GetBOOf<TBOLisatasuLiik>(*s.dm, kLisatasuLiik));
  good->Tyyppaev.Set(day);
  day->Lisatasud()->AddChild(good);
  // The second extra pay names a kind without a row: its insert fails last.
  auto bad = NewBOOf<TBOTyyppaevaLisatasu>(*s.dm);
  auto missing = GetBOOf<TBOLisatasuLiik>(*s.dm, 99999);
  bad->Tasuliik.Raw() = missing;
  bad->Tyyppaev.Set(day);
  day->Lisatasud()->AddChild(bad);
  const int lastDay = LastUidOf(QStringLiteral("TAB_Tyyppaev")),
            lastItem = LastUidOf(QStringLiteral("TAB_TyyppaevaDef"));
  const auto e = vix::test::Caught<vix::fb::Error>([&] { day->Save(); });
  ASSERT_TRUE(e) << "the database refuses the last row";
  EXPECT_TRUE(e->hasGdsCode(kForeignKeyViolation)) << e->message().toStdString();
  // The day and both its items had been written with identities before the refusal.
  EXPECT_EQ(LastUidOf(QStringLiteral("TAB_Tyyppaev")), lastDay + 1);
  EXPECT_EQ(LastUidOf(QStringLiteral("TAB_TyyppaevaDef")), lastItem + 2);
  for (const IPersistentBO& bo : std::vector<IPersistentBO>{day, shift, activity, good, bad}) {
    SCOPED_TRACE(bo->ClassName().toStdString());
    EXPECT_EQ(bo->GetID(), 0);
    EXPECT_EQ(bo->GetState(), boNew);
  }
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Tyyppaev WHERE Name = 'Ebaõnnestuv'")), 0);
  day->Lisatasud()->RemoveChild(bad);
  day->Save();
  ASSERT_NE(day->GetID(), 0);
  EXPECT_EQ(RowsOf(QStringLiteral("TAB_TyyppaevaDef"), QStringLiteral("Tyyppaev"), day->GetID()), 2);
  EXPECT_EQ(RowsOf(QStringLiteral("TAB_TyyppaevaLisatasu"), QStringLiteral("Tyyppaev"), day->GetID()), 1);
  EXPECT_NE(shift->GetID(), 0);
  EXPECT_NE(activity->GetID(), 0);
}

// The worked time and its text: a total of 24 hours or more stays a duration.
TEST(Tyyppaev, WorkedTimeText) {
  struct Case {
    std::vector<std::pair<int, int>> shifts;  // start, duration of work
    const char* text;
  };
  const Case cases[] = {
      {{{480, 510}}, "8:30"},
      {{{0, 1440}}, "24:00"},
      {{{0, 1000}, {1000, 500}}, "25:00"},
      {{}, "0:00"},
  };
  Session s;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto day = NewDay(s, QStringLiteral("Aeg"));
    for (auto [alg, kestus] : c.shifts) NewPaevaItem(*s.dm, day, alg, kestus, kToo);
    EXPECT_EQ(day->GetPropertyText(QStringLiteral("tooaeg")), QString::fromUtf8(c.text));
  }
}

// Validation: category, at least one shift, overlapping shift pairs in order, the shifts'
// own findings, and an item or extra pay without its day.
TEST(Tyyppaev, Validation) {
  Session s;
  auto day = NewDay(s, QStringLiteral("Kattuv"));
  day->Category.Set(nullptr);
  EXPECT_EQ(Findings(*day), (QStringList{QStringLiteral("0|Category|Kategooria peab olema määratud"),
                                         QStringLiteral("0|Vahetused|Vähemalt üks tegevus peab olema määratud")}));
  day->Category.Set(GetBOOf<TBOTyypaevaKategooria>(*s.dm, kKategooria));
  NewPaevaItem(*s.dm, day, 480, 240, kToo);
  NewPaevaItem(*s.dm, day, 540, 240, kToo);
  NewPaevaItem(*s.dm, day, 600, 240, kToo);
  NewPaevaItem(*s.dm, day, -1, 240, kToo);  // no start: overlaps nothing
  const QString a = QStringLiteral("\"Töö 8:00..12:00\""), b = QStringLiteral("\"Töö 9:00..13:00\""),
                c = QStringLiteral("\"Töö 10:00..14:00\"");
  const QString tail = QStringLiteral(" langevad osaliselt samale ajale");
  EXPECT_EQ(Findings(*day),
            (QStringList{QStringLiteral("0|Vahetused|Vahetused ") + a + QStringLiteral(" ja ") + b + tail,
                         QStringLiteral("0|Vahetused|Vahetused ") + a + QStringLiteral(" ja ") + c + tail,
                         QStringLiteral("0|Vahetused|Vahetused ") + b + QStringLiteral(" ja ") + c + tail,
                         QStringLiteral("0||Alguse kellaaeg peab olema määratud")}));
  auto loose = NewBOOf<TBOTyyppaevaItem>(*s.dm);
  loose->Tooliik.Set(GetBOOf<TBOTooliik>(*s.dm, kToo));
  loose->AlgMinut.Set(0);
  loose->Kestus.Set(60);
  EXPECT_EQ(Findings(*loose), QStringList{QStringLiteral("0|Tyyppaev|Tüüppäev peab olema määratud")});
  auto pay = NewBOOf<TBOTyyppaevaLisatasu>(*s.dm);
  pay->Tasuliik.Set(GetBOOf<TBOLisatasuLiik>(*s.dm, kLisatasuLiik));
  EXPECT_EQ(Findings(*pay), QStringList{QStringLiteral("0|Tyyppaev|Tüüppäev peab olema määratud")});
}

// A clone is a new day of the same category with cloned shifts and activities and copied
// extra pays, every one of them belonging to the new day.
TEST(Tyyppaev, CloneCopiesShiftsActivitiesAndExtraPays) {
  Session s;
  auto day = NewDay(s, QStringLiteral("Algne"));
  auto shift = NewPaevaItem(*s.dm, day, 480, 480, kToo);
  NewPaevaItem(*s.dm, day, 240, 60, kPaus, shift);
  NewPaevaItem(*s.dm, day, 1080, 120, kToo);
  auto pay = NewBOOf<TBOTyyppaevaLisatasu>(*s.dm);
  pay->Tasuliik.Set(GetBOOf<TBOLisatasuLiik>(*s.dm, kLisatasuLiik));
  pay->Summa.Set(vix::Currency(50000));
  pay->Tyyppaev.Set(day);
  day->Lisatasud()->AddChild(pay);
  auto copy = std::static_pointer_cast<TBOTyyppaev>(day->Clone());
  EXPECT_EQ(copy->GetState(), boNew);
  EXPECT_EQ(copy->Name(), QStringLiteral("Algne"));
  EXPECT_EQ(copy->Category(), day->Category());
  EXPECT_EQ(Trees(*copy), Trees(*day));
  const auto shifts = copy->Vahetused();
  for (int i = 0; i < shifts->GetCount(); ++i) {
    EXPECT_EQ(shifts->GetItem(i)->Tyyppaev(), copy);
    EXPECT_NE(shifts->GetItem(i), day->Vahetused()->GetItem(i));
  }
  EXPECT_EQ(shifts->GetItem(0)->GetChild(0)->Tyyppaev(), copy);
  ASSERT_EQ(copy->Lisatasud()->GetCount(), 1);
  EXPECT_EQ(copy->Lisatasud()->GetItem(0)->Tyyppaev(), copy);
  EXPECT_EQ(copy->Lisatasud()->GetItem(0)->Summa(), vix::Currency(50000));
}

// Removal from the shift list: another kind of object and a shift of another day are
// refused with the list's messages.
TEST(Tyyppaev, ShiftListRemovalErrors) {
  Session s;
  auto day = NewDay(s, QStringLiteral("Üks"));
  auto other = NewDay(s, QStringLiteral("Teine"));
  auto foreign = NewPaevaItem(*s.dm, other, 480, 60, kToo);
  EXPECT_THROW_MSG(day->Vahetused()->RemoveChild(day), EBOListError, "Object doesn't support child interface");
  EXPECT_THROW_MSG(day->Vahetused()->RemoveChild(foreign), EBOListError,
                   "Alamobjekt \"Töö 8:00..9:00\" ei kuulu antud nimekirja");
}

// Moving a day to another category has both categories' member lists read again.
TEST(Tyyppaev, SaveRefreshesOldAndNewCategory) {
  Session s;
  auto day = NewDay(s, QStringLiteral("Rändav"));
  NewPaevaItem(*s.dm, day, 480, 60, kToo);
  day->Save();
  auto x = GetBOOf<TBOTyypaevaKategooria>(*s.dm, kKategooria);
  auto y = GetBOOf<TBOTyypaevaKategooria>(*s.dm, kKategooria2);
  const auto names = [](const IBOTyypaevaKategooria& k) {
    QStringList out;
    const auto list = k->GetTyyppaevad();
    for (int i = 0; i < list->GetCount(); ++i) out << list->GetItem(i)->Name();
    return out;
  };
  EXPECT_TRUE(names(x).contains(QStringLiteral("Rändav")));
  EXPECT_FALSE(names(y).contains(QStringLiteral("Rändav")));
  day->Category.Set(y);
  day->Vahetused();  // validation looks at the shifts held in memory only
  day->Save();
  EXPECT_FALSE(names(x).contains(QStringLiteral("Rändav")));
  EXPECT_TRUE(names(y).contains(QStringLiteral("Rändav")));
}

}  // namespace
}  // namespace qor
