#pragma once
// The month grid's database with the people the norm, overtime-period and vacation-balance
// panes explain (persons with ExtID "Q", none of the month fixture's filters takes them):
//   Olev Org (annex 3050 from 1 Jan 2023, "E-R", load 0,5, overtime periods of three months
//     from February: November 2023 .. January 2024 is one; 10 hours of work on 20 Nov 2023);
//   Ülle Uus (annex 3051 from 1 Jan 2024, "Graafik", one-month periods; vacation days 3, 4
//     and 6 March 2024 of "Puhkus", 7 March of "Õppepuhkus");
//   Peep Pärn (annex 3052 from 1 Jan 2024, "Graafik"; a recorded balance of 10 days on
//     1 Feb 2024).
// The variable 1104 "Puhkusesaldo" (cvkPuhkuseSaldo) joins the seeded ones (5 "Perioodi
// ületunnid" is cvkPerYleH) and the month fixture's (1100 "Norm" is cvkNormH).
#include "views/monthgrid/monthfixture.h"

namespace qor::test {

vix::test::TestDatabase& PaneDb();
using PaneSession = SessionOn<PaneDb>;

inline constexpr int kOlev = 3050, kUlle = 3051, kPeep = 3052;
inline constexpr int kOppepuhkus = 304;
inline constexpr int kNormVar = 1100, kPerYleHVar = 6, kPuhkuseSaldoVar = 1104;

// The saved filter of the persons above (made once with the database).
int PaneFilter();

}  // namespace qor::test
