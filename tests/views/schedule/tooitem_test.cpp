// The rules of the time-item dialogs without a window: the times, the work kinds, the
// placement of typical-day and template-day activities, the nesting of schedule items, the
// check on OK with its two questions, and the schedule item's own edit runner.
#include <gtest/gtest.h>

#include "dm/dm.h"
#include "lib/exception.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/rowgone.h"
#include "opf/validity.h"
#include "schedule/botoodefault.h"
#include "schedule/botooleping.h"
#include "schedule/botyypgr.h"
#include "schedule/botyyppaev.h"
#include "support/items.h"
#include "support/scriptedquestions.h"
#include "support/shorthand.h"
#include "views/schedule/autocompletegr.h"
#include "views/schedule/grtoocheck.h"
#include "views/schedule/grtooedit.h"
#include "views/schedule/toohitemplace.h"
#include "views/schedule/tooitemfixture.h"
#include "views/schedule/tooitemrules.h"

namespace qor {
namespace {

using test::GrRows;
using vix::opf::GetBOOf;
using vix::opf::NewBOOf;
using vix::test::Day;

using test::h;

class TooItemRules : public ::testing::Test {
 protected:
  void TearDown() override { test::ItemDb().execute(QStringLiteral("DELETE FROM TAB_Graafik")); }
  TDataMngrFireBirdUIB& dm() { return *session.dm; }
  IBOTooliik Kind(int id) { return GetBOOf<TBOTooliik>(dm(), id); }
  IBOTooleping Leping() { return GetBOOf<TBOTooleping>(dm(), test::kLeping); }
  // A new item of the contract (stored with `save`), AlgMinut from midnight.
  IBOGraafikuItem Item(vix::TIntDate day, int alg, int kestus, int kind) {
    return test::NewItem(dm(), test::kLeping, day, alg, kestus, kind);
  }
  // The dialog's write of a schedule item with the clocks given (the day index from the start).
  void Edit(const IBOGraafikuItem& item, int alg, int lop, IAutoCompleteGraafik* ac = nullptr) {
    TGrTooRules rules(item, ac);
    rules.Fill();
    rules.SetAlgInt(alg >= 1440 ? 1 : 0);
    rules.SetAlgKell(alg % 1440);
    rules.SetLopKell(lop % 1440);
    rules.Write();
  }

  // A typical day with an 8:00..17:00 shift and a new item of the day, not yet placed.
  struct TTypicalDay {
    IBOTyyppaev day;
    IBOTyyppaevaItem shift, item;
  };
  TTypicalDay TypicalDayWithAShift() {
    TTypicalDay t{NewBOOf<TBOTyyppaev>(dm()), NewBOOf<TBOTyyppaevaItem>(dm()), NewBOOf<TBOTyyppaevaItem>(dm())};
    t.shift->Tyyppaev.Set(t.day);
    t.shift->Tooliik.Set(Kind(test::kVahetus));
    t.shift->AlgMinut.Set(h(8));
    t.shift->Kestus.Set(h(9));
    t.day->Vahetused()->AddChild(t.shift);
    t.item->Tyyppaev.Set(t.day);
    t.day->Vahetused()->AddChild(t.item);
    return t;
  }

  test::ItemSession session;
};

TEST_F(TooItemRules, TimeTexts) {
  struct Case {
    int alg, lop;
    const char* kestus;
  } cases[] = {{h(22), h(6), "8:00"}, {h(8), h(8), "24:00"}, {h(8), h(16, 30), "8:30"}, {h(0), h(0, 5), "0:05"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kestus);
    TTooHItemRules rules(NewBOOf<TBOTyyppaevaItem>(dm()));
    rules.SetAlgKell(c.alg);
    rules.SetLopKell(c.lop);
    EXPECT_EQ(rules.Kestus(), c.kestus);
  }
  EXPECT_EQ(KestusMinutes(QString()), 0);
  EXPECT_EQ(KestusMinutes(QStringLiteral(" ")), 0);
  EXPECT_EQ(KestusMinutes(QStringLiteral("7:45")), 465);
}

// An item whose start is not set (a new one without a default start) has no clocks: none
// is made up from -1; the duration follows the clocks only once both are set, and without
// a start the item is written without one (its own check names it).
TEST_F(TooItemRules, AnItemWithoutAStartHasNoClocks) {
  auto item = Item(Day(2024, 3, 5), -1, 0, test::kToo);
  TGrTooRules rules(item, nullptr);
  rules.Fill();
  EXPECT_EQ(std::tuple(rules.AlgKell(), rules.LopKell(), rules.StartMinutes()), std::tuple(-1, -1, -1));
  EXPECT_EQ(rules.Kestus(), "0:00");
  rules.SetKestus(QStringLiteral("2"));
  rules.KestusLeft();
  EXPECT_EQ(rules.LopKell(), -1);
  rules.Write();
  EXPECT_EQ(item->AlgMinut(), -1);
  rules.SetLopKell(h(17));
  EXPECT_EQ(rules.Kestus(), "2:00");
  rules.SetAlgKell(h(8));
  EXPECT_EQ(rules.Kestus(), "9:00");
  rules.Write();
  EXPECT_EQ(std::tuple(item->AlgMinut(), item->Kestus()), std::tuple(h(8), h(9)));
  rules.Clear();
  EXPECT_EQ(std::tuple(rules.AlgKell(), rules.LopKell()), std::tuple(-1, -1));
}

TEST_F(TooItemRules, TypicalDayActivityTimes) {
  auto day = NewBOOf<TBOTyyppaev>(dm());
  auto item = NewBOOf<TBOTyyppaevaItem>(dm());
  item->Tyyppaev.Set(day);
  item->Tooliik.Set(Kind(test::kToo));
  TTyypTooRules rules(item, nullptr);
  rules.Fill();
  rules.SetTooliik(Kind(test::kToo));
  // 1:00 "järgmisel päeval": 1500 minutes from the day's midnight.
  rules.SetAlgKell(h(1));
  rules.SetAlgInt(1);
  rules.SetLopKell(h(2));
  rules.Write();
  EXPECT_EQ(item->AlgMinut(), 1500);
  EXPECT_EQ(item->Kestus(), 60);
  EXPECT_EQ(day->Vahetused()->GetCount(), 1);
  // 39:00 typed into the duration and left: 36:00, the end 36 hours after 8:00.
  rules.SetAlgInt(0);
  rules.SetAlgKell(h(8));
  rules.SetKestus(QStringLiteral("39:00"));
  rules.KestusLeft();
  EXPECT_EQ(rules.Kestus(), "36:00");
  EXPECT_EQ(rules.LopKell(), h(20));
  rules.Write();
  EXPECT_EQ(item->Kestus(), 2160);
  // An emptied duration: no conversion error, the item's own validation speaks.
  rules.SetKestus(QString());
  rules.KestusLeft();
  EXPECT_EQ(rules.Kestus(), "");
  EXPECT_NO_THROW(rules.Write());
  EXPECT_EQ(item->Kestus(), 0);
  vix::opf::IBOValidityInfoList errors;
  EXPECT_FALSE(item->IsValid(errors));
  EXPECT_FALSE(errors->GetText().isEmpty());
}

TEST_F(TooItemRules, WorkKinds) {
  struct Case {
    int kind;
    int alg, lop;
    const char* kestus;
    bool cleared, times, tasuliik;
  } cases[] = {
      {210, h(10), h(12), "2:00", false, true, true},  // tlToo: times kept
      {211, 0, 0, "24:00", true, false, false},        // tlPuhkus
      {212, 0, 0, "24:00", true, false, false},        // tlHaigus
      {213, h(10), h(12), "2:00", false, true, true},  // tlLahetus
      {214, h(10), h(12), "2:00", false, true, true},  // tlTooluus
      {215, 0, 0, "24:00", true, false, false},        // tlPeatatud
      {216, h(10), h(12), "2:00", false, true, true},  // tlKellTagasi
      {217, h(8), h(17), "9:00", false, false, true},  // tlVahetus: the kind's times
      {218, 0, 0, "24:00", true, false, false},        // tlPuudumine
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto item = Item(Day(2024, 3, 5), h(10), 120, test::kToo2);
    TGrTooRules rules(item, nullptr);
    rules.Fill();
    rules.SetTasuliik(GetBOOf<TBOTasuliik>(dm(), test::kTasuliik));
    rules.SetAllyksus(GetBOOf<TBOAllyksus>(dm(), test::kAllyksus));
    rules.AddCode(GetBOOf<TBOAnalyytikaKood>(dm(), test::kKood1));
    rules.SetTooliik(Kind(c.kind));
    EXPECT_EQ(rules.AlgKell(), c.alg);
    EXPECT_EQ(rules.LopKell(), c.lop);
    EXPECT_EQ(rules.AlgInt(), 0);
    EXPECT_EQ(rules.Kestus(), c.kestus);
    EXPECT_EQ(rules.Tasuliik() == nullptr, c.cleared);
    EXPECT_EQ(rules.Allyksus() == nullptr, c.cleared);
    EXPECT_EQ(rules.Codes()->GetCount() == 0, c.cleared);
    EXPECT_EQ(rules.TimesEnabled(), c.times);
    EXPECT_EQ(rules.TasuliikEnabled(), c.tasuliik);
    rules.SetReadOnly(true);
    EXPECT_FALSE(rules.TimesEnabled());
    EXPECT_FALSE(rules.TasuliikEnabled());
  }
  // No work type: nothing but an entry-defaults record takes times.
  TTooHItemRules none(Item(Day(2024, 3, 5), h(10), 60, test::kToo));
  none.SetTooliik(nullptr);
  EXPECT_FALSE(none.TimesEnabled());
  TTooHItemRules defaults(NewBOOf<TBOTooDefaultSetup>(dm()));
  EXPECT_TRUE(defaults.TimesEnabled());
  EXPECT_TRUE(defaults.TasuliikEnabled());
  // A kind's own codes join the item's.
  auto kind = Kind(test::kToo);
  kind->Analyytika()->Add(GetBOOf<TBOAnalyytikaKood>(dm(), test::kKood2));
  auto item = Item(Day(2024, 3, 5), h(10), 60, test::kToo2);
  TGrTooRules rules(item, nullptr);
  rules.SetTooliik(kind);
  ASSERT_EQ(item->GetItemAnalyytika()->GetCount(), 1);
  EXPECT_EQ(item->GetItemAnalyytika()->GetItem(0)->GetID(), test::kKood2);
  kind->Refresh();
}

// The remarks are written only when they were changed in the dialog, cut at 1000 characters.
TEST_F(TooItemRules, RemarksWrittenWhenChanged) {
  auto item = Item(Day(2024, 3, 5), h(10), 60, test::kToo);
  item->SetMarkused(QStringLiteral("vana"));
  item->Save();
  TGrTooRules rules(item, nullptr);
  rules.Fill();
  EXPECT_EQ(rules.Markused(), "vana");
  item->SetMarkused(QStringLiteral("uus"));  // as the auto-completer may do meanwhile
  rules.Write();
  EXPECT_EQ(item->Markused(), "uus");
  rules.SetMarkused(QString(1001, u'x'));
  rules.Write();
  EXPECT_EQ(item->Markused(), QString(1000, u'x'));
}

TEST_F(TooItemRules, NestedDateTruncates) {
  const vix::TIntDate d = Day(2024, 3, 5);
  EXPECT_EQ(NestedKuupaev(d, 0, 0), d);  // at the very start of a midnight shift
  EXPECT_EQ(NestedKuupaev(d, h(22), h(3)), d + 1);
  EXPECT_EQ(NestedKuupaev(d, h(8), h(2)), d);
  EXPECT_EQ(NestedKuupaev(d, h(22), h(2)), d);  // exactly midnight stays
}

TEST_F(TooItemRules, NestingIntoAShift) {
  const vix::TIntDate d = Day(2024, 3, 5);
  auto shift = Item(d, h(8), h(9), test::kVahetus);
  shift->Save();
  // A 10:00-11:00 under the shift; B 12:00-12:30 too.
  auto a = Item(d, 0, 0, test::kToo);
  Edit(a, h(10), h(11));
  EXPECT_TRUE(a->Parent() && a->Parent()->IsSameBO(shift));
  EXPECT_EQ(a->AlgMinut(), 120);
  SaveGrToo(a, nullptr, false);
  auto b = Item(d, 0, 0, test::kToo);
  Edit(b, h(12), h(12, 30));
  SaveGrToo(b, nullptr, false);
  const QString s = QString::number(shift->GetID()), day = QString::number(d);
  EXPECT_EQ(GrRows(),
            QStringList({"-:" + day + ":480:540:217", s + ":" + day + ":120:60:210", s + ":" + day + ":240:30:210"}));
  // A widened to 09:00-13:00 takes B, whose moments stay.
  a = GetBOOf<TBOGraafikuItem>(dm(), a->GetID());
  Edit(a, h(9), h(13));
  SaveGrToo(a, nullptr, false);
  const QString sa = QString::number(a->GetID());
  EXPECT_EQ(GrRows(),
            QStringList({"-:" + day + ":480:540:217", s + ":" + day + ":60:240:210", sa + ":" + day + ":180:30:210"}));
  auto stored = GetBOOf<TBOGraafikuItem>(dm(), b->GetID());
  stored->Refresh();
  EXPECT_EQ(stored->AlgHetk(), d + h(12) / 1440.0);
  // 18:00-19:00 gets no parent; a vacation inside the span is not nested.
  auto late = Item(d, 0, 0, test::kToo);
  Edit(late, h(18), h(19));
  EXPECT_EQ(late->Parent(), nullptr);
  EXPECT_EQ(late->AlgMinut(), h(18));
  auto vacation = Item(d, 0, 0, test::kPuhkus);
  Edit(vacation, h(10), h(11));
  EXPECT_EQ(vacation->Parent(), nullptr);
}

TEST_F(TooItemRules, NestingKeepsTheShiftsDate) {
  const vix::TIntDate d = Day(2024, 3, 5);
  auto night = Item(d, h(22), h(8), test::kVahetus);
  night->Save();
  auto a = Item(d, 0, 0, test::kToo);
  Edit(a, 1440 + h(1), h(2));  // 01:00 "järgmisel päeval"
  ASSERT_TRUE(a->Parent());
  EXPECT_EQ(a->Kuupaev(), d);
  EXPECT_EQ(a->AlgMinut(), h(3));
  auto midnight = Item(d + 2, 0, h(8), test::kVahetus);
  midnight->Save();
  auto b = Item(d + 2, 0, 0, test::kToo);
  Edit(b, 0, h(1));
  ASSERT_TRUE(b->Parent());
  EXPECT_EQ(b->Kuupaev(), d + 2);
  EXPECT_EQ(b->AlgMinut(), 0);
}

TEST_F(TooItemRules, TypicalAndTemplateDayPlacement) {
  const auto [day, root, item] = TypicalDayWithAShift();
  TTyypTooRules rules(item, nullptr);
  rules.Fill();
  rules.SetTooliik(Kind(test::kToo));
  rules.SetAlgKell(h(10));
  rules.SetLopKell(h(11));
  rules.Write();  // into the root's span
  EXPECT_TRUE(item->Parent() && item->Parent()->IsSameBO(root));
  EXPECT_EQ(item->AlgMinut(), 120);
  EXPECT_EQ(day->Vahetused()->GetCount(), 1);
  EXPECT_EQ(root->ChildCount(), 1);
  rules.SetAlgKell(h(18));
  rules.SetLopKell(h(19));
  rules.Write();  // out again
  EXPECT_EQ(item->Parent(), nullptr);
  EXPECT_EQ(item->AlgMinut(), h(18));
  EXPECT_EQ(day->Vahetused()->GetCount(), 2);
  EXPECT_EQ(root->ChildCount(), 0);

  // A template-day activity takes its new parent's day.
  auto list = std::make_shared<vix::opf::TBaseBOList<TBOTyypgraafikuItem>>();
  auto shift = NewBOOf<TBOTyypgraafikuItem>(dm());
  shift->SetPaev(3);
  shift->Tooliik.Set(Kind(test::kVahetus));
  shift->AlgMinut.Set(h(8));
  shift->Kestus.Set(h(9));
  list->Add(shift);
  auto activity = NewBOOf<TBOTyypgraafikuItem>(dm());
  activity->SetPaev(1);
  TTyypTooRules grRules(activity, [list] { return vix::opf::IAnyBOList(list); });
  grRules.SetTooliik(Kind(test::kToo));
  grRules.SetAlgKell(h(9));
  grRules.SetLopKell(h(10));
  grRules.Write();
  EXPECT_TRUE(activity->Parent() && activity->Parent()->IsSameBO(shift));
  EXPECT_EQ(activity->Paev(), 3);
  EXPECT_EQ(activity->AlgMinut(), 60);
  EXPECT_EQ(list->GetCount(), 1);
}

// A start clock emptied in the dialog moves nothing: the item stays under its shift and
// its own check refuses it for the missing start.
TEST_F(TooItemRules, AnEmptiedStartKeepsTheItemsParent) {
  const auto [day, root, item] = TypicalDayWithAShift();
  TTyypTooRules rules(item, nullptr);
  rules.Fill();
  rules.SetTooliik(Kind(test::kToo));
  rules.SetAlgKell(h(10));
  rules.SetLopKell(h(11));
  rules.Write();
  ASSERT_TRUE(item->Parent() && item->Parent()->IsSameBO(root));
  rules.SetAlgKell(-1);
  rules.Write();
  EXPECT_TRUE(item->Parent() && item->Parent()->IsSameBO(root));
  EXPECT_EQ(std::tuple(root->ChildCount(), day->Vahetused()->GetCount()), std::tuple(1, 1));
  EXPECT_EQ(item->AlgMinut(), -1);
  vix::opf::IBOValidityInfoList errors;
  EXPECT_FALSE(item->IsValid(errors));
  EXPECT_TRUE(errors->GetText().contains(QStringLiteral("Alguse kellaaeg peab olema määratud")));

  // A schedule activity nested in its shift alike.
  const vix::TIntDate d = Day(2024, 3, 5);
  auto shift = Item(d, h(8), h(9), test::kVahetus);
  shift->Save();
  auto a = Item(d, 0, 0, test::kToo);
  Edit(a, h(10), h(11));
  ASSERT_TRUE(a->Parent() && a->Parent()->IsSameBO(shift));
  Edit(a, -1, h(11));
  EXPECT_TRUE(a->Parent() && a->Parent()->IsSameBO(shift));
  EXPECT_EQ(std::tuple(a->AlgMinut(), shift->ChildCount()), std::tuple(-1, 1));
}

TEST_F(TooItemRules, OverlapsDeletedInTheSameSave) {
  const vix::TIntDate d = Day(2024, 3, 5);
  Item(d, h(8), h(8), test::kVahetus)->Save();
  const QStringList before = GrRows();
  auto item = Item(d, 0, 0, test::kVahetus);
  Edit(item, h(12), h(20));
  test::ScriptedQuestions questions;
  vix::opf::IBOList<TBOGraafikuItem> overlap;
  // No: nothing is kept for deletion.
  EXPECT_FALSE(CheckGrToo(item, questions, overlap));
  ASSERT_EQ(questions.confirms.size(), 1);
  EXPECT_EQ(questions.confirms[0].toStdString(),
            "Töötajal Mari Maasikas on graafikus vahetused mis kattuvad lisatavaga:\r\n\tPäev 08:00 .. 16:00\r\n"
            "Kas soovid need kustutada?");
  EXPECT_EQ(overlap, nullptr);
  EXPECT_TRUE(questions.errors.isEmpty());
  // Yes, but the save fails after the deletion ran: both rows stay as they were.
  questions.answer = true;
  item->Kestus.Set(test::kRefusedKestus);
  ASSERT_TRUE(CheckGrToo(item, questions, overlap));
  ASSERT_TRUE(overlap);
  EXPECT_THROW(SaveGrToo(item, overlap, false), vix::Exception);
  EXPECT_EQ(GrRows(), before);
  // Yes and a save that passes: the other shift goes, the new one is stored.
  item->Kestus.Set(h(8));
  ASSERT_TRUE(CheckGrToo(item, questions, overlap));
  SaveGrToo(item, overlap, false);
  EXPECT_EQ(GrRows(), QStringList({QString("-:%1:720:480:217").arg(d)}));
  // A second failure (no date): only the error.
  questions.confirms.clear();
  auto dateless = Item(vix::NoDate, h(12), h(2), test::kVahetus);
  EXPECT_FALSE(CheckGrToo(dateless, questions, overlap));
  EXPECT_TRUE(questions.confirms.isEmpty());
  ASSERT_EQ(questions.errors.size(), 1);
  EXPECT_TRUE(questions.errors[0].startsWith("Ei saa andmeid salvestada kuna:\r\n"))
      << questions.errors[0].toStdString();
}

TEST_F(TooItemRules, ClockChangeOffSundays) {
  struct Case {
    int kind;
    vix::TIntDate day;
    int alg;
    const char* question;
  } cases[] = {
      {33, Day(2024, 3, 30), h(3),
       "Kellakeeramine toimub reeglina pühapäeva varahommikul kell 3:00 kuni 4:00, hetkel on tegevuse "
       "toimumisajaks valitud laupäev, 30. märts 2024. kell 03:00 kuni 04:00.\r\nKas soovid tegevuse siiski "
       "salvestada?"},
      {32, Day(2024, 3, 30), h(3), "laupäev, 30. märts 2024. kell 03:00"},
      {33, Day(2024, 3, 31), h(14), nullptr},
      {216, Day(2024, 3, 29), h(3), "reede, 29. märts 2024. kell 03:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Kind 33 lies inside a shift of the day; tlKellTagasi is a shift of its own.
    const auto shift = Item(c.day, 0, h(24), test::kVahetus);  // held: a child holds it weakly
    auto item = c.kind == 33 ? test::NewItem(dm(), test::kLeping, c.day, c.alg, 60, c.kind, shift)
                             : Item(c.day, c.alg, 60, c.kind);
    test::ScriptedQuestions questions;
    vix::opf::IBOList<TBOGraafikuItem> overlap;
    EXPECT_EQ(CheckGrToo(item, questions, overlap), c.question == nullptr);
    if (!c.question) {
      EXPECT_TRUE(questions.confirms.isEmpty());
      continue;
    }
    ASSERT_EQ(questions.confirms.size(), 1) << questions.errors.join("|").toStdString();
    EXPECT_TRUE(questions.confirms[0].contains(QString::fromUtf8(c.question))) << questions.confirms[0].toStdString();
    questions.answer = true;
    EXPECT_TRUE(CheckGrToo(item, questions, overlap));
  }
}

// An item another user deleted opens no dialog: its day is dropped, so what shows it reads it
// again, and the refusal names it in the user's words.
TEST_F(TooItemRules, ARowDeletedMeanwhileOpensNothing) {
  const vix::TIntDate d = Day(2024, 3, 5);
  auto item = Item(d, h(8), h(8), test::kVahetus);
  item->Save();
  auto leping = Leping();
  ASSERT_EQ(leping->GetPaevaGraafik(d, nullptr)->GetCount(), 1);
  item = leping->GetPaevaGraafik(d, nullptr)->GetItem(0);
  test::ItemDb().execute(QStringLiteral("DELETE FROM TAB_Graafik"));  // another connection
  int made = 0;
  TBOEditorClass editor{QStringLiteral("TFDlgGrTooWnd"),
                        [&](const vix::opf::IBaseBO&) -> std::unique_ptr<IBOEditDialog> {
                          ++made;
                          return nullptr;
                        },
                        nullptr};
  test::ScriptedQuestions questions;
  // the window that ran it says so and drops the item: the refusal passes on
  try {
    EditGrToo(editor, item, false, {dm(), questions});
    ADD_FAILURE() << "opened";
  } catch (const vix::opf::EOPFRowGoneError& e) {
    EXPECT_EQ(e.Object(), item);
    EXPECT_FALSE(e.Shown());
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("Teine kasutaja on vahepeal kustutanud objekti Tegevus")))
        << e.message().toStdString();
  }
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(questions.errors.isEmpty());
  const auto day = leping->GetPaevaGraafik(d, nullptr);
  EXPECT_TRUE(!day || day->GetCount() == 0);
}

// The auto-completer's stand-in: counts ApplyTooliik and sets the kind and a pay type.
struct AutoCompleteStub : IAutoCompleteGraafik {
  int applied = 0;
  IBOTasuliik tasuliik;
  IBOTooDefaultSetup GetTooDefaults() override { return nullptr; }
  bool ApplyTooliik(const IBOGraafikuItem& item, const IBOTooliik& tooliik) override {
    ++applied;
    item->Tooliik.Set(tooliik);
    item->Tasuliik.Set(tasuliik);
    return true;
  }
  IBOGraafikuItem NewGrItem(const IBOTooleping&, vix::TIntDate) override { return nullptr; }
  IBOLisatasu NewLisatasu(const IBOTooleping&, vix::TIntDate) override { return nullptr; }
  std::shared_ptr<TGenereeritudGraafik> GenerateFromTyyppaev(const IBOTyyppaev&, vix::TIntDate) override {
    return nullptr;
  }
  vix::opf::IBOList<TBOLisatasu> LisatasudFromTyyppaev(const IBOTyyppaev&, const IBOTooleping&,
                                                       vix::TIntDate) override {
    return nullptr;
  }
  std::shared_ptr<TGenereeritudGraafik> ExecRutiin(const IBOSisestusRutiin&, const IBOTooleping&,
                                                   vix::TIntDate) override {
    return nullptr;
  }
};

TEST_F(TooItemRules, AutoCompleterOnTheFirstKindOnly) {
  AutoCompleteStub stub;
  stub.tasuliik = GetBOOf<TBOTasuliik>(dm(), test::kTasuliik);
  auto item = Item(Day(2024, 3, 5), h(8), 60, test::kToo);
  item->Tooliik.Set(nullptr);
  TGrTooRules rules(item, &stub);
  rules.Fill();
  rules.SetTooliik(Kind(test::kToo));
  EXPECT_EQ(stub.applied, 1);
  EXPECT_TRUE(rules.Refilled());
  EXPECT_TRUE(rules.Tasuliik() && rules.Tasuliik()->IsSameBO(stub.tasuliik));  // filled again from the item
  rules.SetTooliik(Kind(test::kToo2));                                         // a later change: the base only
  EXPECT_EQ(stub.applied, 1);
  // An item that had a kind never calls it.
  TGrTooRules other(Item(Day(2024, 3, 5), h(8), 60, test::kToo), &stub);
  other.Fill();
  other.SetTooliik(Kind(test::kToo2));
  EXPECT_EQ(stub.applied, 1);
}

}  // namespace
}  // namespace qor
