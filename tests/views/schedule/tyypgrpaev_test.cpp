// The extra-pay texts, the template schedule's flags and the template-schedule day's tabs,
// without a window.
#include "views/schedule/tyypgrpaev.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "lib/errors.h"
#include "schedule/botyypgr.h"
#include "schedule/botyyppaev.h"
#include "support/scriptedquestions.h"
#include "views/schedule/lisatasurules.h"
#include "views/schedule/tooitemfixture.h"

namespace qor {
namespace {

using vix::opf::NewBOOf;
using TItems = vix::opf::IBOList<TBOTyypgraafikuItem>;

TEST(ExtraPayTexts, SumAndHours) {
  struct Shown {
    std::int64_t raw;
    const char* text;
  };
  for (const Shown& c : std::initializer_list<Shown>{
           {125000, "12,50"}, {12345, "1,2345"}, {-30000, "-3,00"}, {0, "0,00"}, {15, "0,0015"}, {10, "0,0010"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LisatasuSummaText(vix::Currency::fromRaw(c.raw)), QString::fromUtf8(c.text));
    // What is shown is read back unchanged.
    EXPECT_EQ(LisatasuSummaValue(QString::fromUtf8(c.text)).raw, c.raw);
  }
  struct Typed {
    const char* text;
    std::int64_t raw;
  };
  for (const Typed& c :
       std::initializer_list<Typed>{{"12,5", 125000}, {"-3", -30000}, {"", 0}, {"  ", 0}, {"7", 70000}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LisatasuSummaValue(QString::fromUtf8(c.text)).raw, c.raw);
  }
  for (const char* bad : {"12,34567", "abc", "1.5", "-", "1,", ",5", "1-"}) {
    SCOPED_TRACE(bad);
    try {
      LisatasuSummaValue(QString::fromUtf8(bad));
      ADD_FAILURE() << "accepted";
    } catch (const vix::lib::EConvertError& e) {
      EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid floating point value").arg(QString::fromUtf8(bad)));
    }
  }
  const QRegularExpression mask(QStringLiteral("^(") + LisatasuSummaMask() + QStringLiteral(")$"));
  EXPECT_TRUE(mask.match(QStringLiteral("-1,2345")).hasMatch());
  EXPECT_FALSE(mask.match(QStringLiteral("1,23456")).hasMatch());

  EXPECT_EQ(LisatasuTunnidText(450), "7:30");
  EXPECT_EQ(LisatasuTunnidText(0), "0:00");
  EXPECT_EQ(LisatasuTunnidValue(QStringLiteral("7:30")), 450);
  EXPECT_EQ(LisatasuTunnidValue(QStringLiteral("8")), 480);
  EXPECT_EQ(LisatasuTunnidValue(QString()), 0);
}

TEST(TemplateFlags, FromTheDialog) {
  const std::array<bool, 7> workdays{true, true, true, true, true, false, false}, none{};
  EXPECT_EQ(TyypGrFlags(workdays, TPyhadeRule::Toimub).bits(), 287);
  EXPECT_EQ(TyypGrFlags(workdays, TPyhadeRule::JaabAra).bits(), 31);
  EXPECT_EQ(TyypGrFlags(workdays, TPyhadeRule::LykkubEdasi).bits(), 543);
  for (TPyhadeRule rule : {TPyhadeRule::Toimub, TPyhadeRule::JaabAra, TPyhadeRule::LykkubEdasi})
    EXPECT_EQ(TyypGrPyhadeRule(TyypGrFlags(workdays, rule)), rule);
  EXPECT_TRUE(TyypGrOKEnabled(QStringLiteral("Viis päeva"), true, workdays));
  EXPECT_FALSE(TyypGrOKEnabled(QStringLiteral("  "), true, workdays));
  EXPECT_FALSE(TyypGrOKEnabled(QStringLiteral("Viis päeva"), false, workdays));
  EXPECT_FALSE(TyypGrOKEnabled(QStringLiteral("Viis päeva"), true, none));
}

class TemplateDayTabs : public ::testing::Test {
 protected:
  IBOTyypgraafik Template(std::uint16_t flags) {
    auto t = NewBOOf<TBOTyypgraafik>(*session.dm);
    t->SetOptions(TTyypGrOptions(flags));
    return t;
  }
  IBOTyypgraafikuItem Item(const IBOTyypgraafik& t, std::uint16_t flags) {
    auto item = NewBOOf<TBOTyypgraafikuItem>(*session.dm);
    item->SetOwner(t);
    item->SetOptions(TTyypGrOptions(flags));
    return item;
  }
  static TItems List() { return std::make_shared<vix::opf::TBaseBOList<TBOTyypgraafikuItem>>(); }
  // Each box as one character: X checked and enabled (the current tab), x checked and
  // disabled (another tab), . free, - unavailable.
  static QString Boxes(const TTyypGrPaevTabs& tabs) {
    QString s;
    for (int o = 0; o < 9; ++o) {
      const auto box = tabs.Box(o);
      s += box.Checked ? (box.Enabled ? u'X' : u'x') : (box.Enabled ? u'.' : u'-');
    }
    return s;
  }
  test::ItemSession session;
  test::ScriptedQuestions questions;
};

// (template flags, the day's item flags, the tab chosen, the boxes clicked) -> the tabs, the
// current one, and the boxes of the current tab.
TEST_F(TemplateDayTabs, TabsFromItemsAndClicks) {
  struct Case {
    std::uint16_t tyypgraafik;
    std::vector<std::uint16_t> items;
    int tab;
    std::vector<std::pair<int, bool>> clicks;
    QStringList tabs;
    int current;
    const char* boxes;
  };
  const Case cases[] = {
      // Monday to Friday, working on holidays: one tab of everything, Saturday and Sunday out.
      {287, {}, 0, {}, {"E, T, K, N, R, Püha eel, Pühal"}, 0, "XXXXX--XX"},
      // Friday unchecked: a remainder tab of its own, whose option is free for the first tab.
      {287, {}, 0, {{4, false}}, {"E, T, K, N, Püha eel, Pühal", "R"}, 0, "XXXX.--XX"},
      // Everything but Friday unchecked: the rest is the remainder.
      {287,
       {},
       0,
       {{0, false}, {1, false}, {2, false}, {3, false}, {7, false}, {8, false}},
       {"R", "E, T, K, N, Püha eel, Pühal"},
       0,
       "....X--.."},
      // Items of two sets, and the option no tab holds.
      {287, {3, 284, 3}, 0, {}, {"E, T", "K, N, R, Pühal", "Püha eel"}, 0, "XXxxx--.x"},
      // The holiday moves the day on: no holiday box; Saturday a working day.
      {575, {}, 0, {}, {"E, T, K, N, R, L, Püha eel"}, 0, "XXXXXX-X-"},
      // A box checked on the remainder tab makes a tab of that option, which stays current.
      {287, {3}, 1, {{7, true}}, {"E, T", "Püha eel", "K, N, R, Pühal"}, 1, "xx...--X."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.tyypgraafik << " " << c.tabs.join(u'/').toStdString());
    const auto t = Template(c.tyypgraafik);
    const TItems items = List();
    for (std::uint16_t flags : c.items) items->Add(Item(t, flags));
    TTyypGrPaevTabs tabs(t, items, questions);
    tabs.SetCurrent(c.tab);
    for (const auto& [option, checked] : c.clicks) EXPECT_TRUE(tabs.SetOption(option, checked));
    EXPECT_EQ(tabs.Captions(), c.tabs);
    EXPECT_EQ(tabs.Current(), c.current);
    EXPECT_EQ(Boxes(tabs), QString::fromUtf8(c.boxes));
  }
  EXPECT_TRUE(questions.confirms.isEmpty());
}

// The last option of a tab with items unchecked: asked with No as the default. Yes takes the
// tab's items, the day's and the new ones, out of the day; No keeps the option and the items.
TEST_F(TemplateDayTabs, LastOptionOfATabWithItems) {
  const auto t = Template(287);
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    questions.answer = yes;
    questions.confirmsDefaultNo.clear();
    const auto stored = Item(t, 16);
    const TItems day = List();
    day->Add(stored);
    TTyypGrPaevTabs tabs(t, day, questions);
    ASSERT_EQ(tabs.Captions(), (QStringList{"R", "E, T, K, N, Püha eel, Pühal"}));
    const auto added = Item(t, 0);
    tabs.CurrentList()->Add(added);
    EXPECT_EQ(tabs.SetOption(4, false), yes);
    EXPECT_EQ(questions.confirmsDefaultNo,
              QStringList{"Kaardil \"R\" on tegevusi. Kas soovid need päevast kustutada?"});
    tabs.Apply(3);
    if (yes) {
      EXPECT_EQ(tabs.Captions(), QStringList{"E, T, K, N, R, Püha eel, Pühal"});
      EXPECT_EQ(day->GetCount(), 0);
    } else {
      EXPECT_EQ(tabs.Captions(), (QStringList{"R", "E, T, K, N, Püha eel, Pühal"}));
      EXPECT_TRUE(tabs.Box(4).Checked);
      ASSERT_EQ(day->GetCount(), 2);
      EXPECT_EQ(day->GetItem(1), added);
      EXPECT_EQ(added->Flags(), 16);
      EXPECT_EQ(added->Paev(), 3);
    }
  }
}

// An item added on the remainder tab gives it the options left; the remainder goes.
TEST_F(TemplateDayTabs, ItemOnTheRemainderTab) {
  const auto t = Template(287);
  const TItems day = List();
  TTyypGrPaevTabs tabs(t, day, questions);
  ASSERT_TRUE(tabs.SetOption(4, false));
  tabs.SetCurrent(1);
  const auto item = Item(t, 0);
  tabs.CurrentList()->Add(item);
  tabs.ItemAdded();
  EXPECT_EQ(tabs.Captions(), (QStringList{"E, T, K, N, Püha eel, Pühal", "R"}));
  EXPECT_EQ(tabs.Current(), 1);
  tabs.Apply(2);
  ASSERT_EQ(day->GetCount(), 1);
  EXPECT_EQ(item->Flags(), 16);
  EXPECT_EQ(item->Paev(), 2);
}

}  // namespace
}  // namespace qor
