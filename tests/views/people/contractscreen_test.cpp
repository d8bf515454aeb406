// The contract screen and its editors without their windows, over a real embedded database:
// the fixed-norm ranges and the norm tree, the tabs, the commands by tab and right, what a new
// annex, vacation or balance starts with, the annex dialog's visible fields, its start-month
// list and the open-ended annex rule with what is saved and what a cancel leaves, the day
// count of an absence and the range of a fixed norm.
#include "views/people/contractscreen.h"

#include <gtest/gtest.h>

#include "fb/statement.h"
#include "model/boisik.h"
#include "model/botnhmeetod.h"
#include "model/puudumised.h"
#include "opf/dm.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/normhmaarang.h"
#include "schedule/normtunnid.h"
#include "support/expect_throw.h"
#include "support/scriptedquestions.h"
#include "support/shorthand.h"
#include "views/people/absencedays.h"
#include "views/people/annexrules.h"
#include "views/people/contractfixture.h"

namespace qor {
namespace {

using test::ContractDb;
using test::FieldsWithout;
using test::RoleRights;
using vix::NoDate;
using vix::opf::GetBOOf;
using vix::test::Day;

// Model tests that run against one shared database: each test gets its own session and scripted
// answers, but rows written to ContractDb() outlast the test. A test that stores something outside
// contract 502's annexes has to remove it itself, because TearDown restores just those.
class ContractScreen : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT too, so a test that stops halfway through the ending of annex 621
  // still hands contract 502 back as the fixture describes it.
  void TearDown() override {
    // The saving test stores a second annex under 502, while the refused-save test counts exactly
    // one, so a leftover row would make the result depend on test order.
    ContractDb().execute(QStringLiteral("DELETE FROM TAB_ToolepLisa WHERE Tooleping = 502 AND UID <> 621"));
    // With an end left on 621 there would be no open annex for CheckOpenEnded to ask about, and a
    // new annex of 502 would no longer start with an empty date.
    ContractDb().execute(QStringLiteral("UPDATE TAB_ToolepLisa SET Kuni = NULL WHERE UID = 621"));
  }
  IBOTooleping Contract(int id) { return GetBOOf<TBOTooleping>(*session.dm, id); }
  // Null rights stand for the administrator. Today is fixed at 2024-05-15 so that what depends on
  // it, such as the default norm range, doesn't change with the clock. The model asks through the
  // fixture's `questions`, so setting questions.answer after this call still decides its next
  // question.
  TToolepingEkrModel Screen(int id, std::shared_ptr<const TUserRights> rights = nullptr,
                            vix::TIntDate today = Day(2024, 5, 15)) {
    TToolepingEkrModel m(Contract(id), {*session.dm, questions, std::move(rights), today, vix::lib::tfTime});
    m.Rebuild();
    return m;
  }
  // Tab captions in shown order. The list depends on the contract: 501 has Normtunnid at index 1,
  // which moves Puhkused to 2 and Haiguslehed to 3, while on 500 these are 1 and 2. An index given
  // to SetCurrentIndex has to be chosen with that in mind.
  static QStringList Captions(const TToolepingEkrModel& m) {
    QStringList tabs;
    for (TContractTab t : m.Tabs()) tabs << TToolepingEkrModel::TabCaption(t);
    return tabs;
  }
  // Reads the stored end straight from the table, past the objects in memory, which is how the
  // tests tell an annex ended in memory from one ended in the database. A null column comes back
  // as the text "<NULL>", a date as its day number.
  QString Kuni(int annex) {
    return ContractDb().queryText(QStringLiteral("SELECT Kuni FROM TAB_ToolepLisa WHERE UID = %1").arg(annex));
  }
  // Counts stored rows, so an annex that was made but not saved isn't included.
  int Annexes(int contract) {
    return ContractDb().queryInt(
        QStringLiteral("SELECT COUNT(*) FROM TAB_ToolepLisa WHERE Tooleping = %1").arg(contract));
  }
  // A new annex of contract 502 from 2024-03-01 coded `kood`, as the screen makes it.
  IBOToolepinguLisa NewAnnexFrom(vix::TIntDate alates, const QString& kood = {}) {
    // The screen is needed just for making the annex; the returned pointer keeps the annex alive
    // after the model is gone.
    auto screen = Screen(test::kLepLahtine);
    IBOToolepinguLisa lisa = screen.NewAnnex(nullptr);
    // Annex 621 has no end, so NewAnnex leaves the start empty. It must be set before
    // CheckOpenEnded, which ends 621 on the day before it.
    lisa->Alates.Set(alates);
    lisa->Kood.Set(kood);
    return lisa;
  }

  test::ContractSession session;
  // Answers no until a test sets `answer` to true. Plain questions are recorded in `confirms` and
  // those with No as the default button in `confirmsDefaultNo`, so a test also sees which way it
  // was asked.
  test::ScriptedQuestions questions;
};

// Annexes are joined by year, not by touching dates: an annex ending 2018-06-30 and the next from
// 2018-09-01 share 2018, so they give one range 2018-01-01..2019-03-31 although July and August
// lie between them. Ends in 2019 and starts in 2021 stay two ranges.
TEST(FixNormRangesTest, JoinsAnnexesOfTheSameYearAndClosesAnOpenEnd) {
  // An annex is given as start, end and whether its norm is fixed. `today` matters for an open
  // end: it closes on 31 December of the current year, of the next year once it is December, or of
  // the start's year when that is later still, as with 2026-03-01 seen from 2024-12-02.
  struct Case {
    const char* name;
    std::vector<TFixNHAnnex> annexes;
    vix::TIntDate today;
    std::vector<TFixNHRng> ranges;
  } cases[] = {
      {"none fixed", {{Day(2020, 1, 1), NoDate, false}}, Day(2024, 5, 1), {}},
      {"two years apart",
       {{Day(2018, 1, 1), Day(2019, 12, 31), true}, {Day(2021, 1, 1), Day(2021, 12, 31), true}},
       Day(2024, 5, 1),
       {{Day(2018, 1, 1), Day(2019, 12, 31)}, {Day(2021, 1, 1), Day(2021, 12, 31)}}},
      {"the next starts in the end's year",
       {{Day(2018, 1, 1), Day(2018, 6, 30), true}, {Day(2018, 9, 1), Day(2019, 3, 31), true}},
       Day(2024, 5, 1),
       {{Day(2018, 1, 1), Day(2019, 3, 31)}}},
      {"a method between them not counted",
       {{Day(2018, 1, 1), Day(2018, 6, 30), true}, {Day(2018, 7, 1), Day(2018, 8, 31), false}},
       Day(2024, 5, 1),
       {{Day(2018, 1, 1), Day(2018, 6, 30)}}},
      {"open end: this year",
       {{Day(2020, 3, 1), NoDate, true}},
       Day(2024, 5, 1),
       {{Day(2020, 3, 1), Day(2024, 12, 31)}}},
      {"open end in December: next year",
       {{Day(2020, 3, 1), NoDate, true}},
       Day(2024, 12, 2),
       {{Day(2020, 3, 1), Day(2025, 12, 31)}}},
      {"open end starting later",
       {{Day(2026, 3, 1), NoDate, true}},
       Day(2024, 12, 2),
       {{Day(2026, 3, 1), Day(2026, 12, 31)}}},
  };
  for (const Case& c : cases) {
    // Names the failing case in the output, since the EXPECT below is the same line for all of
    // them.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FixNormRanges(c.annexes, c.today), c.ranges);
  }
}

// A row is year, first month, last month. A range over several years is cut at the year ends:
// 2018-03-01..2019-12-31 becomes 2018 with months 3..12 and 2019 with 1..12. The order is the
// reverse of the ranges given, which run oldest first.
TEST(FixNormRangesTest, YearRowsNewestFirstWithTheirMonths) {
  EXPECT_EQ(NormYears({{Day(2018, 3, 1), Day(2019, 12, 31)}, {Day(2021, 1, 1), Day(2021, 10, 31)}}),
            (std::vector<TNormYear>{{2021, 1, 10}, {2019, 1, 12}, {2018, 3, 12}}));
  EXPECT_EQ(NormYears({{Day(2024, 5, 1), Day(2024, 8, 31)}}), (std::vector<TNormYear>{{2024, 5, 12}}));
  EXPECT_TRUE(NormYears({}).empty());
}

// With no earlier annex to copy from, the new one takes the contract's start and default values:
// full load and an eight-hour norm day.
TEST_F(ContractScreen, AContractWithoutAnnexesGetsItsFirstAnnexFromItsStart) {
  auto screen = Screen(test::kLepTyhi);
  // No Normtunnid tab, because no annex of this contract has a fixed norm.
  EXPECT_EQ(Captions(screen), (QStringList{"Lepingulisad", "Puhkused", "Haiguslehed"}));
  EXPECT_EQ(screen.PersonLine(), QStringLiteral("[T-7] Mari Maasikas, 48001010000"));
  EXPECT_EQ(screen.KoodText(), QStringLiteral("L-1"));
  EXPECT_EQ(screen.UksekoodText(), QStringLiteral("1234"));
  // The callback that writes the window's fields may be null here: it is needed when the contract
  // has to be saved first, and contract 500 is already stored.
  const IBOToolepinguLisa lisa = screen.NewAnnex(nullptr);
  ASSERT_TRUE(lisa);
  EXPECT_EQ(lisa->Alates(), Day(2024, 1, 1));
  EXPECT_EQ(lisa->Kuni(), NoDate);
  // The raw load is scaled by 10000, so 10000 is 1.0 and a half load is 5000.
  EXPECT_EQ(lisa->Koormus().raw, 10000);
  // Minutes: 480 is 8 hours.
  EXPECT_EQ(lisa->NormpaevaH(), 480);
  // A stored contract gets its annex without the question about saving first.
  EXPECT_TRUE(questions.confirms.isEmpty());
}

// The new annex takes over the norm and period length of the last one and starts the day after its
// end: 2021-12-31 gives 2022-01-01. Its own end stays open.
TEST_F(ContractScreen, LaterAnnexesContinueTheLastOne) {
  auto fixed = Screen(test::kLepFix);
  const IBOToolepinguLisa next = fixed.NewAnnex(nullptr);
  EXPECT_EQ(next->Alates(), Day(2022, 1, 1));
  EXPECT_EQ(next->Kuni(), NoDate);
  // Minutes again: 9000 is 150 hours, the norm of annex 612, which has a fixed method, and not the
  // 480 of a first annex.
  EXPECT_EQ(next->NormpaevaH(), 9000);
  EXPECT_EQ(next->YleHPeriood(), 3);
  auto open = Screen(test::kLepLahtine);
  // The last annex of 502 is open, so there is no day after its end to continue from; the start is
  // left for the user to fill in.
  EXPECT_EQ(open.NewAnnex(nullptr)->Alates(), NoDate);
}

// An annex needs a stored contract to belong to. NewAnnex therefore asks first, then runs the
// callback to take over the window's fields, then saves, and a no or a failed save ends it before
// an annex is made.
TEST_F(ContractScreen, ANewContractIsSavedBeforeItsFirstAnnexOnlyWhenTheUserAgrees) {
  const IBOIsik isik = GetBOOf<TBOIsik>(*session.dm, test::kIsikC);
  auto contract = vix::opf::NewBOOf<TBOTooleping>(*session.dm);
  contract->Isik.Set(isik);
  // Built by hand because Screen() loads a contract by id, and this one has none yet.
  TToolepingEkrModel screen(contract, {*session.dm, questions, nullptr, Day(2024, 5, 15), vix::lib::tfTime});
  screen.Rebuild();
  const QString asked =
      QStringLiteral("Enne lepingulisa lisamist tuleb tööleping salvestada. Kas soovid seda nüüd teha?");
  bool wrote = false;
  // With the answer no, the result is null and the callback doesn't run, so the contract object
  // keeps what it had before the question.
  EXPECT_FALSE(screen.NewAnnex([&] { wrote = true; }));
  EXPECT_EQ(questions.confirms, QStringList{asked});
  EXPECT_FALSE(wrote);
  // Yes writes the fields; a contract without its start is refused and nothing is made.
  questions.answer = true;
  EXPECT_THROW_MSG(screen.NewAnnex([&] { wrote = true; }), vix::Exception,
                   vix::test::StartsWith(QStringLiteral("Vigased andmed:\r\n")));
  EXPECT_TRUE(wrote);
  // The id stays 0, the mark of an unsaved object, so the refused save left no half-stored
  // contract behind.
  EXPECT_EQ(contract->GetID(), 0);
}

// Years are listed at once, but the months of a year are computed when MonthsOf first asks for
// them. ComputedMonths counts the work done, which lets the test prove that opening one year
// doesn't compute the others.
TEST_F(ContractScreen, TheFixedNormTreeComputesAYearsMonthsWhenItIsOpened) {
  auto screen = Screen(test::kLepFix);
  EXPECT_EQ(Captions(screen), (QStringList{"Lepingulisad", "Normtunnid", "Puhkused", "Haiguslehed"}));
  TNormTree& tree = screen.NormTree();
  QStringList years;
  for (const TNormYear& y : tree.Years()) years << TNormTree::YearText(y);
  EXPECT_EQ(years, (QStringList{"2021", "2019", "2018"}));
  // No year is current until one is opened.
  EXPECT_EQ(tree.CurrentYearIndex(), -1);
  EXPECT_FALSE(tree.HasMonths(1));
  EXPECT_EQ(tree.ComputedMonths(), 0);
  // Years run newest first, so index 1 is 2019. Months run newest first too: front() is December
  // and back() is January.
  const auto& months = tree.MonthsOf(1);
  EXPECT_EQ(tree.ComputedMonths(), 12);
  EXPECT_FALSE(tree.HasMonths(0));
  ASSERT_EQ(months.size(), 12U);
  EXPECT_EQ(TNormTree::MonthName(months.front()), QStringLiteral("detsember"));
  EXPECT_EQ(TNormTree::MonthName(months.back()), QStringLiteral("jaanuar"));
  for (const TNormMonth& m : months) {
    // The tree's figure must agree with what the contract itself gives for the whole month, from
    // the 1st to its last day (28 for February 2019). Both sides are compared as the text the user
    // sees.
    const auto whole =
        screen.Contract()->GetNormtooaeg(vix::lib::EncodeDate(2019, m.Month, 1),
                                         vix::lib::EncodeDate(2019, m.Month, vix::lib::DaysInMonth(2019, m.Month)));
    // Fatal on purpose: the result is dereferenced just below.
    ASSERT_TRUE(whole);
    EXPECT_EQ(TNormTree::NormText(m.NormMinutes, vix::lib::tfTime),
              TNormTree::NormText(whole->GetNormtunnid(), vix::lib::tfTime));
  }
  EXPECT_EQ(TNormTree::NormText(months.front().NormMinutes, vix::lib::tfTime), QStringLiteral("160:00"));
  // A month with a zero norm shows an empty cell, not "0:00".
  EXPECT_EQ(TNormTree::NormText(0, vix::lib::tfTime), QString());
}

// A description tells how an annex differs from the one before it. Both annexes of 501 have a
// fixed norm, so the method is named for the first and left out for the second, which still has
// other changes to show.
TEST_F(ContractScreen, AnnexRowsDescribeWhatChanged) {
  auto screen = Screen(test::kLepFix);
  EXPECT_EQ(TToolepingEkrModel::AnnexDateText(Day(2019, 12, 31)), QStringLiteral("31.12.2019"));
  EXPECT_EQ(TToolepingEkrModel::AnnexDateText(NoDate), QString());
  const QString first = screen.AnnexDescription(0), second = screen.AnnexDescription(1);
  EXPECT_TRUE(first.contains(QStringLiteral("Fikseeritud"))) << vix::test::str(first);
  EXPECT_FALSE(second.contains(QStringLiteral("Fikseeritud"))) << vix::test::str(second);
  EXPECT_NE(second, QString());
}

// Two rights divide the tabs. Annexes need rfTootajateHaldus; without it Edit stays but its
// caption becomes "Ava". Vacations, sick leaves and norm hours need rfGraafikuSisestamine; without
// it no command is left on them. A role with one of the rights can therefore change things on some
// tabs and not on others.
TEST_F(ContractScreen, CommandsFollowTheTabsRights) {
  using enum TContractTab;
  // `focused` tells whether a row is focused: without one there is nothing to edit or delete, so
  // Add alone stays enabled. `expected` is Add, Edit, Del and the caption of Edit.
  struct Case {
    const char* name;
    std::shared_ptr<const TUserRights> rights;
    TContractTab tab;
    bool focused;
    TContractCommands expected;
  } cases[] = {
      {"administrator, annexes", nullptr, Lisad, true, {true, true, true, "Muuda"}},
      {"no row", nullptr, Puhkused, false, {true, false, false, "Muuda"}},
      {"no person management, annexes", RoleRights({rfGraafikuSisestamine}), Lisad, true, {false, true, false, "Ava"}},
      {"no person management, vacations",
       RoleRights({rfGraafikuSisestamine}),
       Puhkused,
       true,
       {true, true, true, "Muuda"}},
      {"no schedule entry, sick leaves",
       RoleRights({rfTootajateHaldus}),
       Haiguslehed,
       true,
       {false, false, false, "Ava"}},
      {"no schedule entry, norm hours",
       RoleRights({rfTootajateHaldus}),
       Normtunnid,
       true,
       {false, false, false, "Ava"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Contract 501 is used because it has all four tabs, Normtunnid included.
    auto screen = Screen(test::kLepFix, c.rights);
    // The tab is looked up by its kind, as its index depends on the contract.
    for (size_t i = 0; i < screen.Tabs().size(); ++i)
      if (screen.Tabs()[i] == c.tab) screen.SetCurrentIndex(static_cast<int>(i));
    // If the role had no such tab the loop would leave another one current, and the commands
    // checked below would belong to the wrong tab.
    ASSERT_EQ(screen.CurrentTab(), c.tab);
    const TContractCommands got = screen.Commands(c.focused);
    EXPECT_EQ(got.Add, c.expected.Add);
    EXPECT_EQ(got.Edit, c.expected.Edit);
    EXPECT_EQ(got.Del, c.expected.Del);
    EXPECT_EQ(got.EditCaption, c.expected.EditCaption);
  }
  auto reader = Screen(test::kLepFix, RoleRights({rfGraafikuSisestamine}));
  EXPECT_FALSE(reader.Manages());
  // Index 2 is Puhkused on this contract. The balance menu goes by person management, unlike the
  // vacation commands on the same tab, so the schedule-entry role that may add a vacation doesn't
  // get it.
  reader.SetCurrentIndex(2);
  EXPECT_FALSE(reader.SaldoPopup());
  auto manager = Screen(test::kLepFix, RoleRights({rfTootajateHaldus}));
  manager.SetCurrentIndex(2);
  EXPECT_TRUE(manager.SaldoPopup());
}

// Hiding works both ways: a hidden field reads as empty, and WriteFields skips it. Without the
// second half, the empty text shown in place of "L-1" would overwrite the stored code when the
// window is accepted.
TEST_F(ContractScreen, HiddenContractFieldsAreNeitherShownNorWritten) {
  auto screen =
      Screen(test::kLepTyhi,
             RoleRights({rfTootajateHaldus}, FieldsWithout({coltLepKood, coltUksekood, coltIsikukood, coltIsikExtID})));
  // The number in brackets and the personal code vanish along with their punctuation, leaving just
  // the name.
  EXPECT_EQ(screen.PersonLine(), QStringLiteral("Mari Maasikas"));
  EXPECT_EQ(screen.KoodText(), QString());
  EXPECT_EQ(screen.AlatesShown(), Day(2024, 1, 1));
  // "X" and "9" differ from the stored values, so a write to a hidden field would show. The start
  // is visible to this role, so 2024-02-01 does get through.
  screen.WriteFields(QStringLiteral("X"), Day(2024, 2, 1), NoDate, QStringLiteral("9"));
  EXPECT_EQ(screen.Contract()->Kood(), QStringLiteral("L-1"));
  EXPECT_EQ(screen.Contract()->Uksekood(), QStringLiteral("1234"));
  EXPECT_EQ(screen.Contract()->Alates(), Day(2024, 2, 1));
  // The new start was set in memory and not saved; reloading drops it.
  screen.Contract()->Refresh();
}

TEST_F(ContractScreen, AbsencesOfThePersonWithTheirDayCounts) {
  auto screen = Screen(test::kLepTyhi);
  // Contract 500 has no Normtunnid tab, so index 1 is Puhkused and 2 is Haiguslehed.
  screen.SetCurrentIndex(1);
  const auto vacations = screen.Absences();
  ASSERT_TRUE(vacations);
  ASSERT_EQ(vacations->GetCount(), 1);
  EXPECT_EQ(screen.Absences(), vacations);  // kept
  QStringList cells;
  // Reads the cells through the property paths of the screen's own columns, so the order of the
  // texts also checks the order of the columns. Both end days count: 1 to 14 July is 14 days.
  for (const TColDefRec& c : TToolepingEkrModel::Columns(TContractTab::Puhkused))
    cells << TToolepingEkrModel::AbsenceText(vacations->GetItem(0), c.PropPath);
  EXPECT_EQ(cells, (QStringList{"01.07.2024", "14.07.2024", "Põhipuhkus", "14"}));
  screen.SetCurrentIndex(2);
  const auto sick = screen.Absences();
  ASSERT_TRUE(sick && sick->GetCount() == 1);
  EXPECT_EQ(TToolepingEkrModel::AbsenceText(sick->GetItem(0), QStringLiteral("Paevi")), QStringLiteral("5"));

  // The current tab decides what NewAbsence makes: on index 2 it is a sick leave, already tied to
  // the contract's person.
  const auto absence = std::dynamic_pointer_cast<TBasePuudumineBO>(screen.NewAbsence());
  ASSERT_TRUE(std::dynamic_pointer_cast<TBOHaigusleht>(absence));
  EXPECT_EQ(absence->Isik()->GetID(), test::kIsikC);
  const IBOPuhkuseSaldo saldo = screen.NewSaldo();
  EXPECT_EQ(saldo->Kuupaev(), Day(2024, 1, 1));
  EXPECT_EQ(saldo->Isik()->GetID(), test::kIsikC);
  // With no month chosen the range is the month after today, here June for 2024-05-15. A chosen
  // month gives its full length, so February 2019 ends on the 28th.
  EXPECT_EQ(screen.NormRange(std::nullopt), std::make_pair(Day(2024, 6, 1), Day(2024, 6, 30)));
  EXPECT_EQ(screen.NormRange(std::make_pair(2019, 2)), std::make_pair(Day(2019, 2, 1), Day(2019, 2, 28)));
}

// The question is built from the current tab's word and the object's caption. Delete returns false
// and touches nothing on no; on yes it removes the row and the screen's own list shrinks with it.
TEST_F(ContractScreen, DeleteAsksWithNoAsTheDefaultAndRemovesOnYes) {
  // The vacation is inserted before the screen is built so that its list finds it; dates are
  // stored as day numbers. The deletion further down removes it again, which TearDown wouldn't do.
  ContractDb().execute(
      QStringLiteral("INSERT INTO TAB_Puhkused (UID, Isik, Liik, Alates, Kuni) VALUES (801, 400, 213, 45600, 45601)"));
  auto screen = Screen(test::kLepTyhi);
  screen.SetCurrentIndex(1);
  auto list = screen.Absences();
  ASSERT_EQ(list->GetCount(), 2);
  vix::opf::IBaseBO bo;
  // Found by id, not by position, so the test doesn't depend on how the list is sorted. The list
  // hands out base objects, hence the cast to the type that has an id.
  for (int i = 0; i < list->GetCount(); ++i)
    if (std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(list->GetItem(i))->GetID() == 801) bo = list->GetItem(i);
  ASSERT_TRUE(bo);
  const QString asked =
      QStringLiteral("Kas tõesti soovid puhkuse \"") + bo->GetCaption() + QStringLiteral("\" kustutada?");
  EXPECT_FALSE(screen.Delete(bo));
  // Recorded among the questions with No preselected, so a careless Enter doesn't delete.
  EXPECT_EQ(questions.confirmsDefaultNo, QStringList{asked});
  EXPECT_EQ(ContractDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Puhkused WHERE UID = 801")), 1);
  questions.answer = true;
  EXPECT_TRUE(screen.Delete(bo));
  EXPECT_EQ(ContractDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Puhkused WHERE UID = 801")), 0);
  EXPECT_EQ(screen.Absences()->GetCount(), 1);

  // The tab's index on contract 501 with the word the question must use there.
  struct Word {
    int tab;
    const char* word;
  } words[] = {{0, "töölepingulisa"}, {1, "normtunnid"}, {2, "puhkuse"}, {3, "haiguslehe"}};
  auto fixed = Screen(test::kLepFix);
  for (const Word& w : words) {
    fixed.SetCurrentIndex(w.tab);
    // Just the text is built, nothing is deleted. The same vacation object serves on each tab,
    // which shows that the word follows the tab and not the object's type.
    EXPECT_TRUE(fixed.DeleteQuestion(bo).startsWith(QStringLiteral("Kas tõesti soovid ") + QString::fromUtf8(w.word) +
                                                    QStringLiteral(" \"")));
  }
}

// Periods that divide the year list the ways to split it: 6 has six items of two halves, 3 has
// three items of four quarters. A period such as 5 is counted from the annex's start and lists
// that many months from it, so 2024-10-15 gives October 2024 to February 2025; without a start the
// list is empty. Periods 0 and 1 have a single item and a disabled list.
TEST(AnnexStartMonths, ListsByPeriod) {
  struct Case {
    int period;
    vix::TIntDate alates;
    bool enabled;
    QStringList items;
  } cases[] = {
      {6,
       NoDate,
       true,
       {"jaan..juuni; juuli..dets", "veebr..juuli; aug..jaan", vix::test::s(u"märts..aug; sept..veebr"),
        "apr..sept; okt..märts", "mai..okt; nov..apr", "juuni..nov; dets..mai"}},
      {3,
       NoDate,
       true,
       {vix::test::s(u"jaan..märts; apr..juuni; juuli..sept; okt..dets"),
        vix::test::s(u"veebr..apr; mai..juuli; aug..okt; nov..jaan"),
        vix::test::s(u"märts..mai; juuni..aug; sept..nov; dets..veebr")}},
      {7, NoDate, true, {}},
      {5,
       Day(2024, 10, 15),
       true,
       {"oktoober 2024", "november 2024", "detsember 2024", "jaanuar 2025", "veebruar 2025"}},
      {1, NoDate, false, {vix::test::s(u"iga kuu lõpus")}},
      {0, Day(2024, 1, 1), false, {vix::test::s(u"iga kuu lõpus")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    const TAlgkuuList got = YleHPerAlgkuuItems(c.period, c.alates);
    EXPECT_EQ(got.Enabled, c.enabled);
    EXPECT_EQ(got.Items, c.items);
  }
  // A year's period may start in any month: the first item is the calendar year.
  const TAlgkuuList year = YleHPerAlgkuuItems(12, NoDate);
  ASSERT_EQ(year.Items.size(), 12);
  EXPECT_EQ(year.Items.front(), QStringLiteral("jaan..dets"));
  EXPECT_EQ(year.Items.back(), QStringLiteral("dets..nov"));
  // The counted periods are those that don't divide twelve: 5 and 7 to 11.
  for (int p = 1; p <= 12; ++p) EXPECT_EQ(IsCountedPeriod(p), p == 5 || (p >= 7 && p <= 11)) << p;
  // A new start date takes a period counted from the start back to monthly; the others stay.
  for (int p = 1; p <= 12; ++p) {
    TAnnexValues v;
    v.YleHPeriood = p;
    // Index 2 differs from the 0 a reset gives, so a kept pair can be told from a reset one:
    // period 5 ends as (1, 0), period 6 stays (6, 2).
    v.AlgkuuIndex = 2;
    StartDateChanged(v);
    EXPECT_EQ(std::pair(v.YleHPeriood, v.AlgkuuIndex), IsCountedPeriod(p) ? std::pair(1, 0) : std::pair(p, 2)) << p;
  }
}

// The one item of a monthly period's list is always the chosen start month, and it is what
// is written, whatever index the annex held; a longer period keeps the chosen index.
TEST_F(ContractScreen, AMonthlyPeriodHasItsOnlyStartMonthChosen) {
  const TAlgkuuList monthly = YleHPerAlgkuuItems(1, NoDate), quarters = YleHPerAlgkuuItems(3, NoDate);
  for (int index : {-1, 0, 4}) EXPECT_EQ(ShownAlgkuuIndex(monthly, index), 0) << index;
  EXPECT_EQ(ShownAlgkuuIndex(quarters, 2), 2);
  // Quarters have three items, so index 3 is past the end and nothing is shown as chosen. An empty
  // list gives -1 even for index 0.
  EXPECT_EQ(ShownAlgkuuIndex(quarters, 3), -1);
  EXPECT_EQ(ShownAlgkuuIndex(YleHPerAlgkuuItems(7, NoDate), 0), -1);
  const IBOToolepinguLisa lisa = GetBOOf<TBOToolepinguLisa>(*session.dm, 612);
  TAnnexRules rules(lisa, nullptr);
  // Write takes the whole set of values, so the test starts from what Read gives and changes two
  // of them.
  TAnnexValues v = rules.Read();
  v.YleHPeriood = 1;
  v.AlgkuuIndex = -1;
  rules.Write(v);
  // Stored months count from 1, list positions from 0. The -1 held for the monthly period is
  // written as position 0, month 1; position 2 of the quarters below becomes month 3.
  EXPECT_EQ(lisa->YleHPerAlgkuu(), 1);
  v.YleHPeriood = 3;
  v.AlgkuuIndex = 2;
  rules.Write(v);
  EXPECT_EQ(lisa->YleHPerAlgkuu(), 3);
  // Nothing was saved; the reload clears the values written to the object.
  lisa->Refresh();
}

// Hours times 60 plus minutes: "168:00" is 10080. A text with nothing but its colon left counts as
// empty and gives 0 instead of an error. Going back, minutes are padded to two digits, so 485 is
// "8:05".
TEST(AnnexNormTexts, EmptiedTextIsZeroMinutes) {
  EXPECT_EQ(NormTextMinutes(QStringLiteral("168:00")), 10080);
  EXPECT_EQ(NormTextMinutes(QStringLiteral("8:30")), 510);
  EXPECT_EQ(NormTextMinutes(QString()), 0);
  EXPECT_EQ(NormTextMinutes(QStringLiteral(" : ")), 0);
  EXPECT_EQ(NormMinutesText(10080), QStringLiteral("168:00"));
  EXPECT_EQ(NormMinutesText(485), QStringLiteral("8:05"));
}

TEST_F(ContractScreen, AnnexFieldsTheRoleHidesAreNotWrittenBack) {
  struct Case {
    const char* name;
    std::shared_ptr<const TUserRights> rights;
    bool manages;
    bool koormusShown;
  } cases[] = {
      {"administrator", nullptr, true, true},
      {"without the load", RoleRights({rfTootajateHaldus}, FieldsWithout({coltKoormus})), true, false},
      {"reader", RoleRights({rfGraafikuSisestamine}), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IBOToolepinguLisa lisa = GetBOOf<TBOToolepinguLisa>(*session.dm, 612);
    TAnnexRules rules(lisa, c.rights);
    EXPECT_EQ(rules.Manages(), c.manages);
    EXPECT_EQ(rules.Shown(coltKoormus), c.koormusShown);
    TAnnexValues v = rules.Read();
    // A hidden load isn't read: the value is 1.0 although the annex has 0.5. Writing that back
    // would silently double the load, which is why Write has to skip the field.
    EXPECT_EQ(v.Koormus, c.koormusShown ? 0.5 : 1.0);
    EXPECT_EQ(v.NormMinutes, 9000);
    EXPECT_TRUE(IsFixedNormMethod(v.NormHMeetod));
    EXPECT_EQ(v.YleHPeriood, 3);
    EXPECT_EQ(v.AlgkuuIndex, 0);
    v.Koormus = 0.75;
    v.NormMinutes = NormTextMinutes(QStringLiteral("168:00"));
    rules.Write(v);
    // 0.75 is stored as 7500 where the load is shown; where it is hidden the old 5000 stays. The
    // norm is visible to all three roles and changes in each case.
    EXPECT_EQ(lisa->Koormus().raw, c.koormusShown ? 7500 : 5000);
    EXPECT_EQ(lisa->NormpaevaH(), 10080);
    // The next case reads annex 612 through the same session and expects 0.5 and 9000 again.
    lisa->Refresh();
  }
  const IBOToolepinguLisa lisa = GetBOOf<TBOToolepinguLisa>(*session.dm, 612);
  EXPECT_EQ(TAnnexRules(lisa, nullptr).PersonLine(), QStringLiteral("[T-7] Mari Maasikas, 48001010000"));
  EXPECT_EQ(TAnnexRules(lisa, nullptr).ContractLine(), QStringLiteral("Tööleping L-2 kehtib alates 01.01.2018"));
  // With the code and both dates hidden, the whole line goes, its fixed words too.
  EXPECT_EQ(TAnnexRules(lisa, RoleRights({}, FieldsWithout({coltLepKood, coltLepAlates, coltLepKuni}))).ContractLine(),
            QString());
}

// The steps an annex dialog takes: CheckOpenEnded asks and, on yes, ends the old annex in memory
// and keeps it as PendingEnd; Save then stores it together with the new annex. Until Save the
// database still has 621 open.
TEST_F(ContractScreen, EndingTheOpenAnnexIsSavedWithTheNewAnnex) {
  const IBOToolepinguLisa lisa = NewAnnexFrom(Day(2024, 3, 1));
  TAnnexRules rules(lisa, nullptr);
  const QString asked =
      vix::test::s(u"Ei saa lepingulisa salvestada kuna on olemas määramata lõppkuupäevaga lepingulisa (");
  // No: the dialog stays open, nothing is ended.
  EXPECT_FALSE(rules.CheckOpenEnded(questions));
  ASSERT_EQ(questions.confirms.size(), 1);
  // Checked in two pieces because the parentheses between them hold the description of the open
  // annex, which this test leaves free.
  EXPECT_TRUE(questions.confirms[0].startsWith(asked)) << vix::test::str(questions.confirms[0]);
  EXPECT_TRUE(questions.confirms[0].endsWith(vix::test::s(
      u").\r\nKas soovid selle hetkel kehtiva lepingulisa märkida lõpetatuks 29. veebruar 2024 seisuga?")));
  EXPECT_FALSE(rules.PendingEnd());
  // Yes: ended in memory only, and the annex passes its own check.
  questions.answer = true;
  EXPECT_TRUE(rules.CheckOpenEnded(questions));
  ASSERT_TRUE(rules.PendingEnd());
  // The day before the new start: 2024-03-01 gives 29 February, as 2024 is a leap year.
  EXPECT_EQ(rules.PendingEnd()->Kuni(), Day(2024, 2, 29));
  vix::opf::IBOValidityInfoList errors;
  // The check of the new annex already sees the end set in memory; with 621 still open it would be
  // refused for overlapping.
  EXPECT_TRUE(lisa->IsValid(errors));
  EXPECT_EQ(Kuni(test::kLisaLahtine), QStringLiteral("<NULL>"));
  rules.Save();
  EXPECT_EQ(Kuni(test::kLisaLahtine), QString::number(Day(2024, 2, 29)));
  EXPECT_EQ(Annexes(test::kLepLahtine), 2);
  EXPECT_NE(lisa->GetID(), 0);
  // Cleared once stored, so that closing the dialog afterwards has no ending left to undo.
  EXPECT_FALSE(rules.PendingEnd());
}

TEST_F(ContractScreen, ACancelOrARefusedSaveLeavesTheOpenAnnexOpen) {
  questions.answer = true;
  {
    const IBOToolepinguLisa lisa = NewAnnexFrom(Day(2024, 3, 1));
    TAnnexRules rules(lisa, nullptr);
    ASSERT_TRUE(rules.CheckOpenEnded(questions));
    // Fetched before the drop, which empties PendingEnd; the pointer lets the test see that the
    // same object has its open end back.
    const IBOToolepinguLisa ended = rules.PendingEnd();
    rules.DropPendingEnd();
    EXPECT_EQ(ended->Kuni(), NoDate);
    EXPECT_EQ(Kuni(test::kLisaLahtine), QStringLiteral("<NULL>"));
  }
  {
    // The code KEELD trips the database trigger, so the failure comes while saving, after the
    // checks in memory have passed.
    const IBOToolepinguLisa lisa = NewAnnexFrom(Day(2024, 3, 1), QStringLiteral("KEELD"));
    TAnnexRules rules(lisa, nullptr);
    ASSERT_TRUE(rules.CheckOpenEnded(questions));
    // The end of 621 and the new annex are stored together or not at all: after the refusal 621 is
    // still open in the table, no row was added and the new annex has no id.
    EXPECT_THROW(rules.Save(), vix::Exception);
    EXPECT_EQ(Kuni(test::kLisaLahtine), QStringLiteral("<NULL>"));
    EXPECT_EQ(Annexes(test::kLepLahtine), 1);
    EXPECT_EQ(lisa->GetID(), 0);
    ASSERT_TRUE(rules.PendingEnd());  // kept for another try
    rules.DropPendingEnd();
    EXPECT_EQ(Kuni(test::kLisaLahtine), QStringLiteral("<NULL>"));
  }
}

// Start, end and count are kept in step. A new count moves the end, a valid end gives a new count,
// and an end that is missing or before the start is replaced from the count as long as there is
// one.
TEST(AbsenceDayCount, FollowsTheDates) {
  TAbsenceDays d;
  d.Fill(Day(2024, 7, 1), Day(2024, 7, 14));
  EXPECT_EQ(d.Days(), 14);
  // The start day counts, so ten days from 1 July end on the 10th, not the 11th.
  d.SetDays(10);
  EXPECT_EQ(d.Kuni(), Day(2024, 7, 10));
  d.SetDays(14);
  d.SetKuni(NoDate);  // cleared while 14 shows: back to 14.07
  EXPECT_EQ(d.Kuni(), Day(2024, 7, 14));
  d.SetKuni(Day(2024, 6, 20));  // before the start: the count decides
  EXPECT_EQ(d.Kuni(), Day(2024, 7, 14));
  d.SetKuni(Day(2024, 7, 3));
  EXPECT_EQ(d.Days(), 3);
  // Without a start there is nothing to count from, so the count is dropped, not kept for later.
  d.SetAlates(NoDate);
  EXPECT_EQ(d.Days(), std::nullopt);
  d.SetAlates(Day(2024, 8, 1));
  EXPECT_EQ(d.Days(), std::nullopt);  // the end is before the new start and there is no count
  EXPECT_EQ(d.Kuni(), Day(2024, 7, 3));
  // Unlike the cleared end above, there is no count to restore it from, so the end stays empty.
  d.SetKuni(NoDate);
  EXPECT_EQ(d.Days(), std::nullopt);
  // A valid pair brings the count back: 1 and 2 August are two days.
  d.SetKuni(Day(2024, 8, 2));
  EXPECT_EQ(d.Days(), 2);
}

TEST_F(ContractScreen, AFixedNormRangeIsOneMonthOfAnAnnex) {
  // Two neighbouring days are still refused when a month ends between them, because an assignment
  // belongs to one month. No value returned means that the range is accepted.
  EXPECT_EQ(NormRangeError(Day(2024, 1, 31), Day(2024, 2, 1)),
            std::optional<QString>(vix::test::s(u"Algus- ja lõppkuupäev peavad olema samas kuus!")));
  EXPECT_EQ(NormRangeError(Day(2024, 1, 31), NoDate),
            std::optional<QString>(vix::test::s(u"Nii algus- kui ka lõppkuupäev peab olema määratud!")));
  EXPECT_EQ(NormRangeError(Day(2024, 1, 1), Day(2024, 1, 31)), std::nullopt);
  const IBOTooleping contract = Contract(test::kLepFix);
  // The annexes of 501 stop at 2019-12-31 and resume on 2021-01-01, so in May 2020 there is none
  // to attach the norm to.
  EXPECT_THROW_MSG(SetRangeNorm(*contract, Day(2020, 5, 1), Day(2020, 5, 31), 600), vix::Exception,
                   vix::test::StartsWith(vix::test::s(u"Puudub kehtiv lepingulisa kuupäeval ")));
  // Stored at once, as the query below reads it from the table, and under annex 611, which covers
  // that month.
  SetRangeNorm(*contract, Day(2019, 5, 1), Day(2019, 5, 31), 9000);
  EXPECT_EQ(
      ContractDb().queryInt(
          QStringLiteral("SELECT NormH FROM TAB_Normtunnid WHERE LepLisa = 611 AND Alates = %1").arg(Day(2019, 5, 1))),
      9000);
  // Built after the assignment was stored, so the months it computes include it.
  TNormTree tree(contract, Day(2024, 5, 15));
  const auto& months = tree.MonthsOf(1);
  // Months run from December, so position 7 is May (12 - 5). The 9000 minutes assigned replace the
  // computed norm and show as 150 hours.
  EXPECT_EQ(TNormTree::NormText(months.at(7).NormMinutes, vix::lib::tfTime), QStringLiteral("150:00"));
  ASSERT_TRUE(months.at(7).Maarangud);
  // 1 May 2019 was a Wednesday, kolmapäev, hence the K before the day.
  EXPECT_EQ(TNormTree::AssignmentDay(months.at(7).Maarangud->GetItem(0)->Alates()), QStringLiteral("K 1"));
  // TearDown leaves this table alone, and other tests compute norms of the same contract's 2019.
  ContractDb().execute(QStringLiteral("DELETE FROM TAB_Normtunnid"));
}

}  // namespace
}  // namespace qor
