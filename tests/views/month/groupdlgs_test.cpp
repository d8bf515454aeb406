// The grouping dialog and the delete confirmation without their windows, the questions
// answered from a script.
#include <gtest/gtest.h>

#include "dm/dm.h"
#include "model/bogrupp.h"
#include "opf/dm.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "support/shorthand.h"
#include "views/month/confirmdelgr.h"
#include "views/month/creategroups.h"
#include "views/wizards/wizardfixture.h"

namespace qor::test {
namespace {

using vix::test::Day;

// Five annexes: Ülle's two and Aadu's one of two seeded pairs, less the last.
vix::opf::IAnyBOList FiveAnnexes(WizardSession& s, int base) {
  auto list = std::make_shared<vix::opf::TBOList>(vix::opf::IID_IPersistentBO);
  // SeedPeople is called with base and base + 100, so the tests here pass bases 200 apart to keep
  // their ids from meeting.
  for (int b : {base, base + 100}) {
    const TWizardPeople p = SeedPeople(s, b);
    // Two pairs offer six annexes and the sixth is skipped. The order is fixed: indexes 0 and 1
    // are Ülle's, 2 is Aadu's, 3 and 4 are the second Ülle's.
    for (int id : {p.lisaA1, p.lisaA2, p.lisaB})
      if (list->GetCount() < 5) list->AddBO(vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, id));
  }
  return list;
}

// "name: members" of each sub-group.
QStringList Groups(const IBOGrupp& g) {
  QStringList texts;
  for (int i = 0; i < g->Items()->GetCount(); ++i) {
    const auto sub = g->Items()->GetItem(i);
    texts << sub->Name() + ": " + QString::number(sub->Items()->GetCount());
  }
  return texts;
}

TEST(GroupingDialog, NothingTickedMakesOneGroupOfAll) {
  WizardSession s;
  ScriptedQuestions q;
  TCreateGroupsModel m(*s.dm, q, FiveAnnexes(s, 210000));
  EXPECT_EQ(m.RowCount(), 5);
  EXPECT_EQ(m.RowText(2), "Aadu Õun, " + m.RowItem(2)->GetCaption());
  // OK needs a ticked row or a group already added, and there is neither yet.
  EXPECT_FALSE(m.OkEnabled());
  // Names the grouping as a whole. The sub-group's name is still asked for, unlike in the callback
  // variant below.
  m.SetName(QStringLiteral("Vahetused"));
  q.textAnswers = {QStringLiteral("Grupp 1")};
  // With nothing ticked, AddGroup takes the rows that are left. It returns true when the list has
  // become empty.
  EXPECT_TRUE(m.AddGroup());  // nothing left: the dialog closes with OK
  EXPECT_EQ(q.textPrompts, QStringList({"Alamgrupi nimi|Alamgrupi nimi|Grupp 1"}));
  const IBOGrupp g = m.Close(true);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Name(), "Vahetused");
  EXPECT_EQ(Groups(g), QStringList({"Grupp 1: 5"}));
}

TEST(GroupingDialog, TickedGroupsCancelledPromptAndCancel) {
  WizardSession s;
  ScriptedQuestions q;
  const vix::opf::IAnyBOList rows = FiveAnnexes(s, 210200);
  TCreateGroupsModel m(*s.dm, q, rows);
  int changed = 0;
  m.RowsChanged = [&] { ++changed; };
  m.SetChecked(1, true);
  m.SetChecked(3, true);
  EXPECT_TRUE(m.OkEnabled());

  // A cancelled name question keeps the members listed and ticked, and the number unused.
  q.textAnswers = {std::nullopt};
  EXPECT_FALSE(m.AddGroup());
  EXPECT_EQ(m.RowCount(), 5);
  EXPECT_TRUE(m.Checked(1));
  EXPECT_FALSE(m.GroupAdded());

  q.textAnswers = {QStringLiteral("Öised")};
  EXPECT_FALSE(m.AddGroup());
  EXPECT_EQ(m.RowCount(), 3);
  // Rows 1 and 3 have left, so 0, 2 and 4 remain and the former row 2 is now row 1.
  EXPECT_EQ(m.RowItem(1), rows->GetItem(2));  // the others in their order
  EXPECT_TRUE(m.OkEnabled());                 // a group was added
  q.textAnswers = {QStringLiteral("Ülejäänud")};
  EXPECT_TRUE(m.AddGroup());
  // The third call proposes number 2: the cancelled one did not use up a number.
  EXPECT_EQ(q.textPrompts.last(), "Alamgrupi nimi|Alamgrupi nimi|Grupp 2");
  EXPECT_GT(changed, 0);
  const IBOGrupp g = m.Close(true);
  EXPECT_EQ(Groups(g), QStringList({"Öised: 2", "Ülejäänud: 3"}));
  // The former row 3 was ticked and must be in the first sub-group. The list passed in still has
  // it, so the model removes rows from a list of its own.
  EXPECT_TRUE(g->Items()->GetItem(0)->ContainsLisa(rows->GetItem(3)));

  // Cancel drops the grouping.
  TCreateGroupsModel cancelled(*s.dm, q, rows);
  q.textAnswers = {QStringLiteral("X")};
  cancelled.SetChecked(0, true);
  cancelled.AddGroup();
  EXPECT_EQ(cancelled.Close(false), nullptr);
}

TEST(GroupingDialog, CallbackVariant) {
  WizardSession s;
  ScriptedQuestions q;
  QStringList got;
  // With a callback, each group is handed over as it is made and the model builds no grouping,
  // which is why Close(true) gives null at the end.
  TCreateGroupsModel m(*s.dm, q, FiveAnnexes(s, 210400), [&](const vix::opf::IAnyBOList& members, const QString& name) {
    got << name + ": " + QString::number(members->GetCount());
  });
  m.SetChecked(0, true);
  m.SetName(QStringLiteral("Hommik"));  // a name given: no question
  EXPECT_FALSE(m.AddGroup());
  // The name is used up by the group it was given for, so the next group has to ask.
  EXPECT_TRUE(m.Name().isEmpty());
  q.textAnswers = {std::nullopt, QStringLiteral("Õhtu")};
  EXPECT_FALSE(m.AddGroup());  // cancelled: nothing goes
  EXPECT_EQ(m.RowCount(), 4);
  EXPECT_TRUE(m.AddGroup());
  // The proposal starts at 2 because the first group counted although its name was typed in. It
  // stays at 2 after the cancelled question.
  EXPECT_EQ(q.textPrompts, QStringList({"Grupi nimi|Grupi nimi|Grupp 2", "Grupi nimi|Grupi nimi|Grupp 2"}));
  EXPECT_EQ(got, QStringList({"Hommik: 1", "Õhtu: 4"}));
  EXPECT_EQ(m.Close(true), nullptr);
}

TEST(DeleteConfirmation, InfoBoxesAndOk) {
  WizardSession s;
  const TWizardPeople p = SeedPeople(s, 210600);
  // Renamed before the contract is loaded, so the person is read with the name the info text is
  // checked for. 210610 is the seed's base plus 10.
  WizardDb().execute(
      QStringLiteral("UPDATE TAB_Isik SET Eesnimi = 'Mari', Perenimi = 'Maasikas' WHERE UID = %1").arg(210610));
  const auto contract = vix::opf::GetBOOf<TBOTooleping>(*s.dm, p.lepA);
  TConfirmDelGrModel m(contract, Day(2024, 3, 1), TDeleteMonthChoice{});
  EXPECT_EQ(m.Info(), "Mari Maasikas, märts 2024");
  // The month window's preset: shifts on, absences off.
  EXPECT_TRUE(m.Choice().Shifts);
  EXPECT_FALSE(m.Choice().Absences);
  EXPECT_TRUE(m.OkEnabled());
  // Choice() gives access to the model's own boxes, so a change shows in OkEnabled at once. At
  // least one box must be ticked.
  m.Choice().Shifts = false;
  EXPECT_FALSE(m.OkEnabled());
  m.Choice().Absences = true;
  EXPECT_TRUE(m.OkEnabled());
  // A preset passed in replaces the default one; its values are shifts first, then absences.
  TConfirmDelGrModel other(contract, Day(2024, 3, 1), TDeleteMonthChoice{false, true});
  EXPECT_FALSE(other.Choice().Shifts);
  EXPECT_TRUE(other.Choice().Absences);
}

}  // namespace
}  // namespace qor::test
