#pragma once
// The synthesis wizard's people, plans and rule set over the wizards' database.
#include <QStringList>
#include <initializer_list>

#include "views/wizards/wizardfixture.h"

namespace qor::test {

// A day of March 2024.
vix::TIntDate March(int d);

// Shifts "day@start+minutes" of March, of a work type.
struct Shift {
  int day, alg, kestus, tooliik = kPaev;
};
// Saves the shifts of contract `leping` into the plan `plan` (2: the schedule itself).
void SaveTo(WizardSession& s, int leping, int plan, std::initializer_list<Shift> shifts);
// The contract's March shifts "day@start+minutes" in the live schedule (plan 0) or in the
// plan's rows, by day and start.
QStringList ShiftsOf(int leping, int plan);

// The people of `base` (SeedPeople) with their plan "Eelarve" and log "Varu" of March, and
// a rule set "Põhireeglid" whose log hours leave vacations out by the stored condition of
// a calculated variable (identity base + 50): a plan shift covered at least half by the log
// gives the log shift, one covered less gives itself.
//   Ülle (live 5@480+480, 20@480+480): plan 4, 5, 6 @480+480; log 4@540+420, 5@480+480 and
//     a vacation 6@480+480;
//   Aadu (live 10@480+480): plan 5@480+480, log 5@480+480.
struct TSynthesisPeople {
  TWizardPeople p;
  IBOGrSynthesisRule rules;
};
TSynthesisPeople SeedSynthesis(WizardSession& s, int base);

}  // namespace qor::test
