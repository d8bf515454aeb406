// The static list dialog's and the add dialog's rules without their windows: the member
// class and its lock, adding through a filter with its parameters, the candidates' validity
// in the dates, the question before an invalid one is checked, the OK rule, what a save
// stores, and the members read in bulk; over a real database.
#include "views/filters/staticlist.h"

#include <gtest/gtest.h>

#include "model/bofilter.h"
#include "model/filtertlepnode.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "model/tootajatefilter.h"
#include "opf/dm.h"
#include "schedule/botooleping.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"
#include "support/scriptedquestions.h"
#include "views/filters/addtostaticlist.h"
#include "views/filters/staticlistfixture.h"

namespace qor {
namespace {

using namespace vix::opf;
using vix::TBOID;
using vix::TIntDate;

using namespace test::staticlist;
using Session = test::StaticListSession;

TSysBOSysUser& UserOf(Session& s) { return *std::dynamic_pointer_cast<TSysBOSysUser>(s.dm->GetCurrentUser()); }

// The list starts unsaved and with the static flag alone, so name, category and member class are
// left for the rules or the test to set.
IBOFilter NewList(Session& s) {
  IBOFilter list = NewBOOf<TBOFilter>(*s.dm);
  list->IsStaticList.Set(true);
  return list;
}

// A filter without terms: run as it is, it gives the bulk test all 42 seeded contracts, while the
// other callers add their terms first.
IFilterPtr AllOf(Session& s, int classId) { return s.dm->CreateFilterFor(BOClassGUID(classId)); }

std::vector<int> Ids(const IAnyBOList& list) {
  std::vector<int> ids;
  // A null list gives no ids, because the pointer is tested before GetCount is called.
  for (int i = 0; list && i < list->GetCount(); ++i)
    ids.push_back(std::dynamic_pointer_cast<TBasePersistentBO>(list->GetItem(i))->GetID());
  return ids;
}

// A filter of persons among `ids`.
IFilterPtr PersonsAmong(Session& s, std::vector<int> ids) {
  // The class is the person even where the list holds contracts: Add turns the persons found into
  // their contracts, as 701 and 702 become 711 and 712 in the quick search test.
  IFilterPtr f = AllOf(s, cid::IBOIsik);
  std::vector<TVariant> values;
  for (int id : ids) values.emplace_back(std::int32_t{id});
  f->GetRoot()->AddTermAND(BOClassGUID(cid::IBOIsik), QStringLiteral("ID"), ftoIN,
                           TVariant::OfArray(varInteger, std::move(values)));
  return f;
}

TEST(StaticListRules, NewListStartsWithAnnexesAndLocksAfterTheFirstAdd) {
  Session s;
  TStaticListRules rules(NewList(s), UserOf(s));
  EXPECT_EQ(rules.ChosenClass(), cid::IBOToolepinguLisa);
  EXPECT_EQ(rules.OfferedClasses(), (std::vector<int>{3, 2, 1}));
  EXPECT_TRUE(rules.CanAdd());
  EXPECT_EQ(rules.Members(), nullptr);  // no class yet
  rules.ChooseClass(cid::IBOTooleping);

  // A filter that finds nothing adds nothing, silently, and still locks the class.
  int selects = 0;
  // The hooks take the place of the dialogs: Add calls FindFilter for a filter and SelectItems for
  // the choice among its candidates, so a test can steer or count each step.
  TStaticListAddHooks hooks;
  hooks.FindFilter = [&](TStaticListAddWay, int classId) {
    EXPECT_EQ(classId, cid::IBOTooleping);
    return PersonsAmong(s, {kJuta});  // a person without contracts: no contract remains
  };
  hooks.SelectItems = [&](const IAnyBOList&, TIntDate&, TIntDate&) {
    ++selects;
    return IAnyBOList();
  };
  // Juta (703) has no contract, so the filter's person leads to no candidate and Add returns 0
  // before SelectItems.
  EXPECT_EQ(rules.Add(TStaticListAddWay::QuickSearch, hooks), 0);
  EXPECT_EQ(selects, 0);
  EXPECT_TRUE(rules.ClassLocked());
  EXPECT_EQ(rules.OfferedClasses(), (std::vector<int>{cid::IBOTooleping}));
  EXPECT_THROW_MSG(rules.ChooseClass(cid::IBOIsik), vix::Exception, "Nimekirja objektide klassi ei saa muuta");

  // A cancelled filter locks too.
  TStaticListRules cancelled(NewList(s), UserOf(s));
  // A null filter stands for a dialog closed without a choice. ChooseClass was not called on these
  // rules, so the default class is the one locked.
  hooks.FindFilter = [](TStaticListAddWay, int) { return IFilterPtr(); };
  EXPECT_EQ(cancelled.Add(TStaticListAddWay::PickFilter, hooks), 0);
  EXPECT_TRUE(cancelled.ClassLocked());
}

TEST(StaticListRules, OtherMemberClassesAreRefused) {
  // The message gives the class in hexadecimal with two digits: 7 is $07 and 53 = 3 * 16 + 5 is
  // $35.
  EXPECT_THROW_MSG(CheckStaticListMemberClass(7), vix::Exception, "Cant create columns for boClass $07");
  EXPECT_THROW_MSG(CheckStaticListMemberClass(53), vix::Exception, "Cant create columns for boClass $35");
  for (int id : {1, 2, 3}) EXPECT_NO_THROW(CheckStaticListMemberClass(id));
  EXPECT_EQ(StaticListDateText(kJan31), "31.01.2024");
  EXPECT_EQ(StaticListDateText(vix::NoDate), "");
}

TEST(StaticListRules, ContractsThroughTheQuickSearchWithJanuary) {
  // Declared outside the block so that only the id passes to the second session, whose data
  // manager has to load the list from the database instead of reusing the objects built here.
  TBOID saved = 0;
  {
    Session s;
    TStaticListRules rules(NewList(s), UserOf(s));
    rules.ChooseClass(cid::IBOTooleping);
    test::ScriptedQuestions questions;
    TStaticListAddHooks hooks;
    hooks.FindFilter = [&](TStaticListAddWay way, int) {
      EXPECT_EQ(way, TStaticListAddWay::QuickSearch);
      return PersonsAmong(s, {kMari, kJaan, kJuta});
    };
    // The dates are passed by reference: they arrive empty, and what the hook leaves in them
    // becomes the period of the members added.
    hooks.SelectItems = [&](const IAnyBOList& candidates, TIntDate& alates, TIntDate& kuni) {
      TAddToStaticListModel add(candidates);
      EXPECT_EQ(add.ClassId(), cid::IBOTooleping);
      EXPECT_EQ(alates, vix::NoDate);
      EXPECT_EQ(kuni, vix::NoDate);
      // Both contracts, all checked at start.
      EXPECT_EQ(Ids(candidates), (std::vector<int>{kLepMari, kLepJaan}));
      EXPECT_TRUE(add.Checked(0) && add.Checked(1));
      EXPECT_EQ(add.CellText(1, 0), "Jaan Tammik");
      EXPECT_EQ(add.CellText(1, 3), "31.12.2023");
      // kJan1 is 45292 and Jaan's contract ends on 45291, one day earlier, so setting the dates
      // clears row 1; Mari's contract has no end and stays checked.
      add.SetDates(kJan1, kJan31);
      EXPECT_TRUE(add.Checked(0));
      EXPECT_FALSE(add.Checked(1));  // ended in December
      // Checking it by hand asks, No being the default; No leaves it unchecked.
      questions.answer = false;
      EXPECT_FALSE(add.UserCheck(1, questions));
      EXPECT_EQ(questions.confirmsDefaultNo,
                QStringList{"Tööleping ei kehti antud kuupäevadel. Kas soovid selle siiski nimekirja lisada?"});
      EXPECT_FALSE(add.Checked(1));
      // A valid one checks without a question.
      add.Uncheck(0);
      EXPECT_FALSE(add.CanOK());
      EXPECT_TRUE(add.UserCheck(0, questions));
      EXPECT_EQ(questions.confirmsDefaultNo.size(), 1);
      EXPECT_TRUE(add.CanOK());
      // Without handing the dates back, the members would be stored with the empty dates that Add
      // passed in.
      alates = add.Alates();
      kuni = add.Kuni();
      return add.Chosen();
    };
    EXPECT_EQ(rules.Add(TStaticListAddWay::QuickSearch, hooks), 1);
    rules.Write(QStringLiteral("Jaanuar"), GetBOOf<TBOFilterCategory>(*s.dm, kCategory));
    rules.List()->Save();
    saved = rules.List()->GetID();
  }
  Session s;
  const IBOFilter list = GetBOOf<TBOFilter>(*s.dm, saved);
  EXPECT_TRUE(list->IsStaticList());
  EXPECT_EQ(list->Name(), "Jaanuar");
  EXPECT_EQ(list->BOClassID(), cid::IBOTooleping);
  const auto members = list->GetItems();
  ASSERT_EQ(members->GetCount(), 1);
  EXPECT_EQ(members->GetItem(0)->Item()->GetID(), kLepMari);
  EXPECT_EQ(members->GetItem(0)->Alates(), kJan1);
  EXPECT_EQ(members->GetItem(0)->Kuni(), kJan31);
  // A stored list with members opens with its class locked.
  TStaticListRules rules(list, UserOf(s));
  EXPECT_EQ(rules.ChosenClass(), cid::IBOTooleping);
  EXPECT_TRUE(rules.ClassLocked());
}

TEST(StaticListRules, SavedFilterWithParameterIsAskedFirst) {
  Session s;
  // The annex of a code asked as "Kood".
  auto query = std::dynamic_pointer_cast<TTootajateFilterCore>(AllOf(s, cid::IBOToolepinguLisa));
  auto term = query->GetTootajaRoot()->AddTerm(fmoLepLisa, fopKood, TVariant(QString()), ftoEq);
  // The name makes the term a parameter. The stored expression keeps it, so the filter made later
  // by CreateFilter reports one parameter to AskParams.
  std::dynamic_pointer_cast<IFilterTerm>(term)->SetParamName(QStringLiteral("Kood"));
  IBOFilter saved = NewBOOf<TBOFilter>(*s.dm);
  saved->Name.Set(QStringLiteral("Lisa koodiga"));
  saved->Category.Set(GetBOOf<TBOFilterCategory>(*s.dm, kCategory));
  saved->BOClassID.Set(cid::IBOToolepinguLisa);
  saved->SetFilterExpression(query->GetRoot());
  saved->Save();

  TStaticListRules rules(NewList(s), UserOf(s));
  QStringList steps;
  TStaticListAddHooks hooks;
  hooks.FindFilter = [&](TStaticListAddWay way, int) {
    EXPECT_EQ(way, TStaticListAddWay::PickFilter);
    steps << "pick";
    return saved->CreateFilter();
  };
  hooks.AskParams = [&](TFilterParameterList& params) {
    steps << "params";
    EXPECT_EQ(params.size(), 1u);
    // "A-21" is the ExtID of annex 721, and the value is set before the filter runs, so 721 is the
    // only candidate.
    params[0]->SetValue(TVariant(QStringLiteral("A-21")));
    return true;
  };
  hooks.SelectItems = [&](const IAnyBOList& candidates, TIntDate&, TIntDate&) {
    steps << "select";
    EXPECT_EQ(Ids(candidates), std::vector<int>{kLisaMari});
    return candidates;
  };
  EXPECT_EQ(rules.Add(TStaticListAddWay::PickFilter, hooks), 1);
  EXPECT_EQ(steps, (QStringList{"pick", "params", "select"}));
  EXPECT_EQ(rules.List()->BOClassID(), cid::IBOToolepinguLisa);
  EXPECT_EQ(rules.Members()->GetCount(), 1);

  // Cancelling the parameters adds nothing.
  TStaticListRules other(NewList(s), UserOf(s));
  // The new hook does not record itself, so "pick" alone means that Add stopped before
  // SelectItems.
  hooks.AskParams = [](TFilterParameterList&) { return false; };
  steps.clear();
  EXPECT_EQ(other.Add(TStaticListAddWay::PickFilter, hooks), 0);
  EXPECT_EQ(steps, QStringList{"pick"});
}

TEST(AddToStaticList, ValidityPerClassAndTheOkRule) {
  Session s;
  // inJanuary follows ids by index. The last row of each case has to be invalid in January,
  // because the Yes answer below is tried on row Count() - 1.
  struct Case {
    int classId;
    std::vector<int> ids;
    std::vector<bool> inJanuary;
    const char* invalid;
  } cases[] = {
      {cid::IBOIsik, {kMari, kJaan, kJuta}, {true, false, false}, "Isikul puudub antud kuupäevadel kehtiv tööleping"},
      {cid::IBOTooleping, {kLepMari, kLepJaan}, {true, false}, "Tööleping ei kehti antud kuupäevadel"},
      {cid::IBOToolepinguLisa, {kLisaMari, kLisaJaan}, {true, false}, "Lepingulisa ei kehti antud kuupäevadel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.classId);
    IAnyBOList list = s.dm->CreateListFor(BOClassGUID(c.classId));
    for (int id : c.ids) {
      IBaseBO bo;
      ASSERT_TRUE(s.dm->GetBO(BOClassGUID(c.classId), id, bo));
      list->AddBO(bo);
    }
    TAddToStaticListModel add(list);
    EXPECT_EQ(add.InvalidText(), QString::fromUtf8(c.invalid));
    for (int i = 0; i < add.Count(); ++i) EXPECT_TRUE(add.Checked(i));  // both dates empty
    // A person is valid through a contract in the dates: Mari's is open, Jaan's ended on 45291 and
    // Juta has none, hence true, false, false.
    add.SetDates(kJan1, kJan31);
    for (int i = 0; i < add.Count(); ++i) EXPECT_EQ(add.Checked(i), c.inJanuary[std::size_t(i)]) << i;
    // Clearing first makes the next checks depend on CheckAll and not on what SetDates left
    // checked.
    add.UncheckAll();
    EXPECT_FALSE(add.CanOK());
    add.CheckAll();  // "Vali kõik" checks the valid ones only
    for (int i = 0; i < add.Count(); ++i) EXPECT_EQ(add.Checked(i), c.inJanuary[std::size_t(i)]) << i;
    EXPECT_TRUE(add.CanOK());
    // Yes checks an invalid one.
    test::ScriptedQuestions yes;
    yes.answer = true;
    EXPECT_TRUE(add.UserCheck(add.Count() - 1, yes));
    // An end before the start disables OK; open ends do not.
    add.SetDates(kJan31, kJan1);
    EXPECT_FALSE(add.CanOK());
    add.SetDates(kJan31, vix::NoDate);
    EXPECT_TRUE(add.CanOK());
    // Rows that January had cleared are checked again: SetDates sets the checks anew from the
    // dates, and with both empty every row is valid.
    add.SetDates(vix::NoDate, vix::NoDate);
    for (int i = 0; i < add.Count(); ++i) EXPECT_TRUE(add.Checked(i));
  }
}

TEST(AddToStaticList, PersonsContractsReadOnceNotAtEachDateChange) {
  Session s;
  // Run before the first count is taken, so that the statements finding the persons do not fall
  // under the limit for building the model.
  const IAnyBOList persons = AllOf(s, cid::IBOIsik)->Execute();
  ASSERT_GE(persons->GetCount(), 40);
  const auto start = s.dm->GetDatabase().executedStatements();
  TAddToStaticListModel add(persons);
  const auto built = s.dm->GetDatabase().executedStatements() - start;
  EXPECT_LE(built, 4u);  // the contracts of every person together, not one read per person
  const auto before = s.dm->GetDatabase().executedStatements();
  add.SetDates(kJan1, kJan31);
  add.SetDates(44927, vix::NoDate);
  add.CheckAll();
  // Zero means that validity is worked out from the contracts read in the constructor; a query at
  // a date change would show up here.
  EXPECT_EQ(s.dm->GetDatabase().executedStatements() - before, 0u);
}

TEST(StaticListRules, StoredMembersAreReadInBulk) {
  TBOID saved = 0;
  {
    Session s;
    IBOFilter list = NewList(s);
    list->Name.Set(QStringLiteral("Suur"));
    list->Category.Set(GetBOOf<TBOFilterCategory>(*s.dm, kCategory));
    list->BOClassID.Set(cid::IBOTooleping);
    // AddItems does not test validity: contract 712, which ended before January, is added too,
    // giving 42 members, the 40 generated contracts plus 711 and 712.
    list->AddItems(AllOf(s, cid::IBOTooleping)->Execute(), kJan1, vix::NoDate);
    list->Save();
    saved = list->GetID();
  }
  Session s;
  // Counted from before the list is loaded until after the loop, so reads set off by Item() are
  // included; one per member would make at least 42 against the limit of 6.
  const auto before = s.dm->GetDatabase().executedStatements();
  const IBOFilter list = GetBOOf<TBOFilter>(*s.dm, saved);
  TStaticListRules rules(list, UserOf(s));
  const IAnyBOList members = rules.Members();
  ASSERT_EQ(members->GetCount(), 42);
  for (int i = 0; i < members->GetCount(); ++i) {
    auto member = std::dynamic_pointer_cast<TBOStaticFilterItem>(members->GetItem(i));
    EXPECT_EQ(member->Alates(), kJan1);
    EXPECT_NE(member->Item(), nullptr);
  }
  // The list, its members' identities, their rows: not one read per member.
  EXPECT_LE(s.dm->GetDatabase().executedStatements() - before, 6u);
}

}  // namespace
}  // namespace qor
