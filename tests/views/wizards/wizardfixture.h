#pragma once
// The wizards' database and scripted UI. Each test seeds people of its own (a person code
// of its own and a saved filter of annexes over it), so what one test changes no other sees.
#include <QStringList>
#include <functional>
#include <vector>

#include "opf/progress.h"
#include "schedule/userrights.h"
#include "support/dmsession.h"
#include "support/scriptedquestions.h"
#include "support/testdb.h"
#include "views/wizards/wizardmodel.h"

namespace qor::test {

vix::test::TestDatabase& WizardDb();
using WizardSession = SessionOn<WizardDb>;

// Plan names besides the seeded 1 "Plaan" and 2 "Graafik": 3 "Import", 10 "Eelarve",
// 11 "Varu". Work types 300 "Päev" and 303 "Puhkus" (tlPuhkus).
inline constexpr int kEelarve = 10, kVaru = 11, kPaev = 300, kPuhkus = 303;

// People of one test, `base` apart from every other test's (identities base + n):
// Ülle Ämblik with contract base+20 and two annexes in March 2024 (base+30 to the 15th,
// base+31 from the 16th), shifts on 5 and 20 March; Aadu Õun with contract base+21 and
// annex base+32, a shift on 10 March; a saved filter of annexes over their person code.
struct TWizardPeople {
  int lepA, lepB;  // contracts
  int lisaA1, lisaA2, lisaB;
  int filter;  // saved filter "<code>" of class 3
};
TWizardPeople SeedPeople(WizardSession& s, int base);
// A saved filter of annexes whose person code is `code` (in filter category 710).
int SaveCodeFilter(DmSession& s, const QString& code);
// A calendar of its own (identity base + 90, a holiday "Pyha" on 12 March 2024) under a norm
// method base + 91 (base + 92 when `suspended`: nhmPeatatud) given to the annex `lisa`.
void SetCalendar(int base, int lisa, bool suspended = false);
// Shifts of the contract in the live schedule in the month / in the plan's rows of the month.
int LiveItems(int leping, int year, int month);
int PlanItems(int leping, int plan, int year, int month);
// The plan row's Olek (-1: no row).
int PlanRow(int leping, int plan, int year, int month);

// The wizard's UI from a script: every window recorded in `opened`, the questions kept,
// each progress run done at once by a TRunProgress whose lines are kept in `runs`; an error
// of the work goes to the questions' errors. `cancelAfterPolls` cancels the next run after
// that many polls.
struct ScriptedWizardUI : IWizardUI {
  ScriptedQuestions questions;
  QStringList opened;
  std::vector<QStringList> runs;
  int cancelAfterPolls = -1;
  std::function<vix::opf::IBaseBO(const vix::opf::IAnyBOList&)> pickFromList;
  std::function<vix::opf::IBaseBO(const QString&, int)> pickFilter;
  // The analytics code picker (none: cancelled); the dates asked are kept.
  std::function<vix::opf::IBaseBO(vix::TIntDate)> pickAnal;
  std::vector<vix::TIntDate> analDates;

  // The ordered choices, answered by `pickOrdered` (none: cancelled).
  std::function<bool(const std::vector<bool>&, std::vector<std::uint8_t>&, const QStringList&)> pickOrdered;

  vix::opf::IUserQuestions& Questions() override { return questions; }
  bool PickOrderedSet(const std::vector<bool>& candidates, std::vector<std::uint8_t>& ordered,
                      const QStringList& captions) override {
    return pickOrdered && pickOrdered(candidates, ordered, captions);
  }

  vix::opf::IBaseBO PickFromList(const vix::opf::IAnyBOList& list) override;
  vix::opf::IBaseBO PickAnalyticsCode(vix::TIntDate date) override {
    analDates.push_back(date);
    return pickAnal ? pickAnal(date) : nullptr;
  }
  vix::opf::IBaseBO PickBO(const vix::opf::TGUID&, const QString&) override { return nullptr; }
  vix::opf::IBaseBO PickFilter(const QString& searchText, int classId) override;
  bool AskFilterParams(vix::opf::TFilterParameterList&) override { return false; }
  IBOFilter BuildFilter(int) override { return nullptr; }
  bool RunWithProgress(const vix::opf::TProgressWork& work) override;
};

// Rights of a role with `flags` (TRoleFlag bits) and `days` back.
TUserRights RightsOf(std::uint32_t flags, int days = 0);
std::uint32_t AllFlags();

// The environment of a wizard over the session, the UI and the rights; today 10 April 2024,
// the lock date `lock`.
TWizardEnv EnvOf(WizardSession& s, ScriptedWizardUI& ui, const TUserRights& rights, vix::TIntDate lock = vix::NoDate);

// The rows' "Eesnimi Perenimi: caption" texts, hidden rows marked "(peidus)".
QStringList RowTexts(const TWizardModel& wizard);

}  // namespace qor::test
