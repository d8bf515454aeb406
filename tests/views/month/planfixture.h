#pragma once
// The database of the plan and versions views and the month's plan commands: saved plans
// of March 2024 (a stand-alone plan "Suvi" and a confirmed state plan), an annex starting
// mid-month, a contract ended in February, and people whose March schedules the commands
// confirm, restore and delete (shifts, a business trip, downtime, a suspension, vacations
// within March and reaching into April, a sick leave, an absence without a record).
#include "views/monthgrid/monthfixture.h"

namespace qor::test {

vix::test::TestDatabase& PlanDb();
using PlanSession = SessionOn<PlanDb>;

// Work types.
inline constexpr int kTooP = 300, kPuhkusPH = 303, kHaigusHL = 304, kLahetusLH = 305, kLuusTL = 306, kPeatatudPT = 307,
                     kPuuduminePU = 308;
// Plan name 3 "Suvi".
inline constexpr int kSuvi = 3;

// People (person, contract, annex):
//   Kadri 1101/2101/3101 ("K"): live 1 March 8:00..12:00 and 12:00..16:00, 4 March
//     8:00..16:00; plans "Suvi" (701, stand-alone, 4 March 10:00..18:00, created 10 Feb)
//     and the state plan (702, confirmed, created 20 Feb).
//   Mati 1102/2102 ("M"): annex 3103 to 9 March (a shift on 9 March), 3102 from 10 March
//     (a shift on 12 March).
//   Olev 1103/2103/3104 ("V"): ended in February.
//   Tiit 1104/2104/3105 ("T"): 5 March a shift, 6 a business trip, 7 downtime, 8 a
//     suspension, 11..12 vacation 411 within March, 20 an absence without record, 21 sick
//     leave 511, 28 March vacation 412 of 28 March..11 April.
//   Tõnu 1105/2105/3106 ("U"): no items in March.
//   Urve 1106/2106/3107 ("R"): a shift on 5 March, plan "Suvi" (703, stand-alone, 6
//     March 9:00..17:00) and the state plan (704, confirmed, created 25 Feb).
// Grouping 900 "Grupid" of the administrator: "Esimene" (901) holds Kadri's annex, "Teine"
// (902) Urve's.
struct TPlanFilters {
  int kadriPersons = 0;    // persons "K"
  int kadriContracts = 0;  // contracts "K"
  int kadriAnnexes = 0;    // annexes "K"
  int matiAnnexes = 0;     // annexes "M"
  int olevContracts = 0;   // contracts "V"
  int tiitAnnexes = 0;     // annexes "T"
  int tonuAnnexes = 0;     // annexes "U"
  int urveAnnexes = 0;     // annexes "R"
};
const TPlanFilters& PlanFilters();

}  // namespace qor::test
