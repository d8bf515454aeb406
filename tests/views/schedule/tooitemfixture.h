#pragma once
// The database of the time-item dialog tests: one person with a contract and an annex, work
// types of every kind beside the seeded clock changes 32 and 33, a pay type, subunits,
// analytics codes valid in different ranges, one object of each other edited register, and a trigger that refuses a
// schedule row of 777 minutes (a save that fails after its deletions ran).
#include "dm/dm.h"
#include "schedule/bogritem.h"
#include "support/dmsession.h"
#include "support/testdb.h"

namespace qor::test {

// Work types by kind: kToo 210 (tlToo), 211 tlPuhkus, 212 tlHaigus, 213 tlLahetus, 214
// tlTooluus, 215 tlPeatatud, 216 tlKellTagasi, 217 tlVahetus (08:00 for 9 hours, code 300),
// 218 tlPuudumine; 219 a second work type with code 301.
inline constexpr int kTooliik0 = 210, kToo = 210, kPuhkus = 211, kVahetus = 217, kToo2 = 219;
inline constexpr int kTasuliik = 250, kAllyksus = 260, kAllyksus2 = 261;
inline constexpr int kKlass = 100, kKood1 = 300, kKood2 = 301, kKoodVana = 302;
inline constexpr int kIsik = 400, kLeping = 500, kLisa = 600;
// One stored object of each register with an edit dialog: position 270, categories of
// typical days 280, filters 281 and template schedules 282, extra-pay kind 283, hour kind
// 284, calendar 285, norm-hours method 286, work-hours method 287 with its day part 288.
inline constexpr int kAmet = 270, kTyypPCategory = 280, kFilterCategory = 281, kTyypGrCategory = 282;
inline constexpr int kLisatasuLiik = 283, kTooHLiik = 284, kKalender = 285, kNrmHMeetod = 286;
inline constexpr int kTooHMeetod = 287, kTooHOsa = 288;
inline constexpr int kPyha = 662, kPiirangud = 663, kSynteesiReeglid = 664;
// A special day 289 "Jaanipäev" (24.06.2024) in the default colours.
inline constexpr int kEripaev = 289;
// A grouping 290 "Vahetused" with the subgroups 291 "Hommik" (holding annex 600) and 292 "Õhtu".
inline constexpr int kGrupp = 290, kAlamgrupp = 291;
// An entry routine 293 "Hommik" on Ctrl+F5 with three activities: 294 work at 08:00 for an
// hour, 295 a meeting an hour after its shift's start, 296 work asked in the dialog with two
// codes and the pay type asked.
inline constexpr int kRutiin = 293, kRutiiniToo = 294, kRutiiniTooKysi = 296;
// A duration the database refuses (EXP_INVALID) when a row of it is inserted.
inline constexpr int kRefusedKestus = 777;

// Minutes of a clock time.
constexpr int h(int hours, int minutes = 0) { return hours * 60 + minutes; }

vix::test::TestDatabase& ItemDb();
using ItemSession = SessionOn<ItemDb>;

// Rows of TAB_Graafik of the contract as "Parent:Kuupaev:AlgMinut:Kestus:Tooliik" ("-" for
// no parent), by identity.
QStringList GrRows();

}  // namespace qor::test
