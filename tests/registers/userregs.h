#pragma once
// The database of the tests of a user's registers (groupings, entry routines, entry
// defaults) and a session on it.
#include "dm/dm.h"
#include "support/dmsession.h"
#include "support/testdb.h"

namespace qor::test {

// Person 400 with contract 500 and its annexes 600..603; work types 200 "Töö" (tlToo),
// 201 "Öö" (tlVahetus, 22:00 for 540 minutes), 202 "Puhkus" (tlPuhkus); subunits 300
// "Ladu", 301 "Kauplus"; pay types 310 "Põhipalk", 311 "Lisatasu"; analytics class 320
// with codes 321 and 322; user 17 "MARI" beside the administrator (1); hour kinds 330
// "Päevatunnid" (PT), 331 "Öötunnid" (OT); extra-pay kinds 340 "Õhtutasu" (OH), 341
// "Ööpreemia" (OP).
inline constexpr int kLisa = 600;
inline constexpr int kToo = 200, kOo = 201, kPuhkus = 202;
inline constexpr int kLadu = 300, kKauplus = 301, kPohipalk = 310, kLisatasu = 311;
inline constexpr int kKood1 = 321, kKood2 = 322;
inline constexpr int kMari = 17;

vix::test::TestDatabase& UserDb();
using UserSession = SessionOn<UserDb>;

}  // namespace qor::test
