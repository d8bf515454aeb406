#pragma once
// The database of the person dialog's, the persons register's and the quick search's tests
// (today 15.06.2025): Mari Tamm (901) with one open contract from 2020 (911, annex 921 in
// subunit 960 as "Kokk" 950, load 1); Jaan Tammik (902) with a contract ended in 2020 (912,
// annex 922 in subunit 961) and one starting in 2030 (913); Juta Kask (903) without
// contracts; Ants Saar (904) with a contract ending today (914, annex 924 in subunit 961,
// load 0,5). The personal codes carry a unique constraint; PlainPersonsDb is the same
// without it.
#include "support/dmsession.h"
#include "support/testdb.h"

namespace qor::test {

inline constexpr int kMari = 901, kJaan = 902, kJuta = 903, kAnts = 904;
inline constexpr int kLepMari = 911, kLepJaanVana = 912, kLepJaanUus = 913, kLepAnts = 914;
inline constexpr int kKokk = 950, kKook = 960, kSaal = 961;
inline constexpr int kPersonsToday = 45823;  // 15.06.2025

vix::test::TestDatabase& PersonsDb();
vix::test::TestDatabase& PlainPersonsDb();
using PersonsSession = SessionOn<PersonsDb>;
using PlainPersonsSession = SessionOn<PlainPersonsDb>;

}  // namespace qor::test
