// Template schedules: option and day texts, the cycle editing operations, validation,
// copies, and the save with their day items through a real database.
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

const TTyypGrOptions kTooPaevad{tgoEsmaspaev, tgoTeisipaev, tgoKolmapaev, tgoNeljapaev, tgoReede};

IBOTyypgraafik NewTemplate(Session& s, const QString& name, int paevi, TTyypGrOptions options = kTooPaevad) {
  return test::NewTemplate(*s.dm, name, kGrKategooria, paevi, options);
}

IBOList<TBOTyypgraafikuItem> GrList(std::initializer_list<IBOTyypgraafikuItem> items) {
  auto list = std::make_shared<TBaseBOList<TBOTyypgraafikuItem>>();
  for (const auto& item : items) list->Add(item);
  return list;
}

// Days 1..n each with one shift starting at d o'clock.
IBOTyypgraafik FiveDays(Session& s, const QString& name) {
  auto t = NewTemplate(s, name, 5);
  for (int d = 1; d <= 5; ++d) NewGrItem(*s.dm, t, d, d * 60, 30, kToo, kTooPaevad);
  return t;
}

// "day:start hour" of every shift, sorted.
QStringList Days(TBOTyypgraafik& t) {
  QStringList out;
  const auto list = t.Paevad();
  for (int i = 0; i < list->GetCount(); ++i)
    out << QStringLiteral("%1:%2").arg(list->GetItem(i)->Paev()).arg(list->GetItem(i)->AlgMinut() / 60);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(Tyypgraafik, OptionAndDayTexts) {
  EXPECT_EQ(TBOTyypgraafik::GetOptionsText(TTyypGrOptions{tgoEsmaspaev, tgoReede, tgoPyhadel}),
            QStringLiteral("E, R, Pühadel"));
  EXPECT_EQ(TBOTyypgraafik::GetOptionsText(TTyypGrOptions(0x3FF)),
            QStringLiteral("E, T, K, N, R, L, P, Püha eel, Pühadel, Skip day"));
  EXPECT_EQ(TBOTyypgraafik::GetOptionsText(TTyypGrOptions()), QString());
  Session s;
  auto t = NewTemplate(s, QStringLiteral("Tekstid"), 3);
  NewGrItem(*s.dm, t, 1, 480, 480, kToo, kTooPaevad);
  NewGrItem(*s.dm, t, 2, 480, 240, kToo, TTyypGrOptions{tgoEsmaspaev});
  NewGrItem(*s.dm, t, 2, 1200, 120, kToo, TTyypGrOptions{tgoLyhendatud, tgoPyhadel});
  EXPECT_EQ(t->GetPaevaText(1), QStringLiteral("Töö 8:00..16:00"));
  EXPECT_EQ(t->GetPaevaText(2), QStringLiteral("E: Töö 8:00..12:00; Püha eel, Pühadel: Töö 20:00..22:00"));
  EXPECT_EQ(t->GetPaevaText(3), QStringLiteral("Vaba päev"));
}

// MovePaev and DeletePaev on a five-day cycle, one shift a day (its start hour is its
// original day).
TEST(Tyypgraafik, MoveAndDeleteDays) {
  struct Step {
    const char* op;
    int a, b;
    int paevi;
    QStringList days;
  };
  const Step steps[] = {
      {"move", 2, 4, 5, {"1:1", "2:3", "3:4", "4:2", "5:5"}}, {"move", 4, 2, 5, {"1:1", "2:2", "3:3", "4:4", "5:5"}},
      {"move", 5, 7, 7, {"1:1", "2:2", "3:3", "4:4", "7:5"}}, {"move", 7, 5, 7, {"1:1", "2:2", "3:3", "4:4", "5:5"}},
      {"delete", 3, 0, 6, {"1:1", "2:2", "3:4", "4:5"}},      {"delete", 7, 0, 6, {"1:1", "2:2", "3:4", "4:5"}},
      {"move", 1, 1, 6, {"1:1", "2:2", "3:4", "4:5"}},
  };
  Session s;
  auto t = FiveDays(s, QStringLiteral("Liigutatav"));
  for (const Step& st : steps) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(st.op)).arg(st.a).arg(st.b).toStdString());
    if (QByteArray(st.op) == "move")
      t->MovePaev(st.a, st.b);
    else
      t->DeletePaev(st.a);
    EXPECT_EQ(t->Paevi(), st.paevi);
    EXPECT_EQ(Days(*t), st.days);
  }
  EXPECT_THROW_MSG(t->MovePaev(0, 2), EBOError, "Paeva number ei saa olla 0");
  EXPECT_THROW_MSG(t->MovePaev(2, 0), EBOError, "Paeva number ei saa olla 0");
}

// On a stored template MovePaev and DeletePaev mark the template changed, so its save writes
// the new days and cycle length.
TEST(Tyypgraafik, MovedAndDeletedDaysAreSaved) {
  TBOID id = 0;
  {
    Session s;
    auto t = FiveDays(s, QStringLiteral("Salvestatav"));
    t->Save();
    id = t->GetID();
  }
  {
    Session s;
    auto t = GetBOOf<TBOTyypgraafik>(*s.dm, id);
    t->MovePaev(5, 7);
    EXPECT_EQ(t->GetState(), boChanged);
    t->Save();
  }
  {
    Session s;
    auto t = GetBOOf<TBOTyypgraafik>(*s.dm, id);
    EXPECT_EQ(t->Paevi(), 7);
    EXPECT_EQ(Days(*t), (QStringList{"1:1", "2:2", "3:3", "4:4", "7:5"}));
    t->DeletePaev(2);
    EXPECT_EQ(t->GetState(), boChanged);
    t->Save();
  }
  Session s;
  auto t = GetBOOf<TBOTyypgraafik>(*s.dm, id);
  EXPECT_EQ(t->Paevi(), 6);
  EXPECT_EQ(Days(*t), (QStringList{"1:1", "2:3", "3:4", "6:5"}));
  EXPECT_EQ(RowsOf(QStringLiteral("TAB_TyypGrPaev"), QStringLiteral("Graafik"), id), 4);
}

// Options: removing a weekday strips it from every item (an item left with none leaves
// the list); an item never keeps tgoSkipPyha; a new day item follows the last day.
TEST(Tyypgraafik, OptionsAndNewDayItems) {
  Session s;
  TTyypGrOptions week = kTooPaevad;
  week.insert(tgoLaupaev);
  auto t = NewTemplate(s, QStringLiteral("Valikud"), 4, week);
  auto both = NewGrItem(*s.dm, t, 1, 480, 60, kToo, TTyypGrOptions{tgoReede, tgoLaupaev, tgoSkipPyha});
  auto saturday = NewGrItem(*s.dm, t, 4, 600, 60, kToo, TTyypGrOptions{tgoLaupaev});
  EXPECT_FALSE(both->Options().contains(tgoSkipPyha));
  t->SetOptions(kTooPaevad);
  EXPECT_EQ(both->Options(), TTyypGrOptions{tgoReede});
  EXPECT_FALSE(t->Paevad()->Contains(saturday));
  EXPECT_EQ(t->GetViimanePaev(), 1);
  TTyypGrOptions withSkip = kTooPaevad;
  withSkip.insert(tgoSkipPyha);
  t->SetOptions(withSkip);
  const IBOTyypgraafikuItem fresh = t->NewPaevaItem();
  EXPECT_EQ(fresh->Paev(), 2);
  TTyypGrOptions expected = kTooPaevad;
  expected.insert(tgoLyhendatud);
  EXPECT_EQ(fresh->Options(), expected);
  EXPECT_FALSE(t->Paevad()->Contains(fresh));
}

TEST(Tyypgraafik, Validation) {
  Session s;
  auto t = NewTemplate(s, QStringLiteral("Vigane"), 1, TTyypGrOptions{tgoPyhadel, tgoSkipPyha});
  t->Category.Set(nullptr);
  EXPECT_EQ(Findings(*t), (QStringList{QStringLiteral("0|Category|Kategooria peab olema määratud"),
                                       QStringLiteral("0|Options|Tööpäevad peavad olema määratud"),
                                       QStringLiteral("0|Options|Vigased pühade seaded"),
                                       QStringLiteral("0|Paevad|Ühtegi tööpäeva ei ole defineeritud")}));
  auto good = NewTemplate(s, QStringLiteral("Korras"), 1);
  NewGrItem(*s.dm, good, 1, 480, 60, kToo, kTooPaevad);
  EXPECT_EQ(Findings(*good), QStringList());
}

// A template item copies a typical day's shift with its activities, and another template
// item with its options; SetPaevaItems puts copies on a day. Saved with codes, a nested
// activity removed later is deleted by the template's save.
TEST(Tyypgraafik, DaysFromTypicalDayAndTemplateItemsSavedWithTheirTrees) {
  TBOID id = 0;
  {
    Session s;
    auto day = NewBOOf<TBOTyyppaev>(*s.dm);
    auto shift = NewPaevaItem(*s.dm, day, 480, 480, kToo);
    auto pause = NewPaevaItem(*s.dm, day, 240, 60, kPaus, shift);
    NewPaevaItem(*s.dm, day, 10, 20, kToo, pause)->GetItemAnalyytika()->Add(GetBOOf<TBOAnalyytikaKood>(*s.dm, kKood1));
    auto t = NewTemplate(s, QStringLiteral("Tüüppäevast"), 2);
    auto fromDay = t->NewPaevaItem();
    fromDay->AssignFrom(shift);
    t->SetPaevaItems(1, GrList({fromDay}));
    auto copy = std::static_pointer_cast<TBOTyypgraafikuItem>(fromDay->Clone());
    copy->SetOptions(TTyypGrOptions{tgoReede});
    auto second = t->NewPaevaItem();
    second->AssignFrom(copy);
    t->SetPaevaItems(2, GrList({second}));
    EXPECT_EQ(second->Options(), TTyypGrOptions{tgoReede});
    EXPECT_EQ(ItemTree(*second), ItemTree(*shift));
    EXPECT_EQ(second->GetChild(0)->GetChild(0)->Paev(), 2);
    t->Save();
    id = t->GetID();
  }
  EXPECT_EQ(RowsOf(QStringLiteral("TAB_TyypGrPaev"), QStringLiteral("Graafik"), id), 6);
  {
    Session s;
    auto t = GetBOOf<TBOTyypgraafik>(*s.dm, id);
    ASSERT_EQ(Days(*t), (QStringList{"1:8", "2:8"}));
    const auto day2 = t->GetPaevaItems(2)->GetItem(0);
    EXPECT_EQ(ItemTree(*day2), QStringLiteral("480+480 w200 [] {240+60 w201 [] {10+20 w200 [300]}}"));
    EXPECT_EQ(day2->Options(), TTyypGrOptions{tgoReede});
    auto pause = day2->GetChild(0);
    pause->GetChildList()->RemoveChild(pause->GetChild(0));
    t->Save();
  }
  EXPECT_EQ(RowsOf(QStringLiteral("TAB_TyypGrPaev"), QStringLiteral("Graafik"), id), 5);
  Session s;
  EXPECT_EQ(ItemTree(*GetBOOf<TBOTyypgraafik>(*s.dm, id)->GetPaevaItems(2)->GetItem(0)),
            QStringLiteral("480+480 w200 [] {240+60 w201 []}"));
}

// A save that fails on the second shift (a work type without a row) after the template
// and the first shift got identities gives them back; the retry inserts everything.
TEST(Tyypgraafik, FailedSaveGivesEveryIdentityBack) {
  Session s;
  auto t = NewTemplate(s, QStringLiteral("Ebaõnnestuv mall"), 2);
  auto first = NewGrItem(*s.dm, t, 1, 480, 480, kToo, kTooPaevad);
  auto activity = NewGrItem(*s.dm, t, 1, 240, 30, kPaus, kTooPaevad, first);
  auto second = NewGrItem(*s.dm, t, 2, 480, 480, kToo, kTooPaevad);
  second->Tooliik.Raw() = GetBOOf<TBOTooliik>(*s.dm, 99999);
  const int lastTemplate = LastUidOf(QStringLiteral("TAB_Tyypgraafik"));
  const int lastItem = LastUidOf(QStringLiteral("TAB_TyypGrPaev"));
  const auto e = vix::test::Caught<vix::fb::Error>([&] { t->Save(); });
  ASSERT_TRUE(e) << "the database refuses the second shift";
  EXPECT_TRUE(e->hasGdsCode(kForeignKeyViolation)) << e->message().toStdString();
  // The template and the first shift with its activity had been written with identities.
  EXPECT_EQ(LastUidOf(QStringLiteral("TAB_Tyypgraafik")), lastTemplate + 1);
  EXPECT_GE(LastUidOf(QStringLiteral("TAB_TyypGrPaev")), lastItem + 2);
  for (const IPersistentBO& bo : std::vector<IPersistentBO>{t, first, activity, second}) {
    SCOPED_TRACE(bo->ClassName().toStdString());
    EXPECT_EQ(bo->GetID(), 0);
    EXPECT_EQ(bo->GetState(), boNew);
  }
  second->Tooliik.Set(GetBOOf<TBOTooliik>(*s.dm, kToo));
  t->Save();
  ASSERT_NE(t->GetID(), 0);
  EXPECT_EQ(RowsOf(QStringLiteral("TAB_TyypGrPaev"), QStringLiteral("Graafik"), t->GetID()), 3);
}

}  // namespace
}  // namespace qor
