#pragma once
// The exports' database. March 2024 (day 1 = 45352):
//   subunits 100 "Ettevõte" (E) > 101 "Ladu" (AY1) > 102 "Riiul" (no code), 100 > 103
//   "Kontor "Ida"" (no code); position 110
//   "Laotööline" (LT); pay types 120 "Põhipalk" (P1), 121 "Ületöö" (YT, overtime); work
//   types 200 "Töö" (pay type 120), 230 "Puhkus" (tlPuhkus), 231 "Haigus" (tlHaigus), 240
//   "Õhtu" (tlVahetus 16:00 for 480); analytics class 130 "Projektid" with codes 131
//   "Alfa" (A1) and 132 "Beeta" (no code); extra-pay kind 500 "Õhtutasu" (OT); hour kinds
//   600 PT and 601 OT, work-hours method 701 "Täpne"; calendar 300 and norm method 330
//   "E-R" (Monday to Friday).
//   Mari Maasikas (800, 48001010000, MM1), contract 900 "L-1" from 1 January 2024 with
//   annexes 910 "A" (to 15 March; subunit 101, position 110, 8 hours, load 1, overtime
//   period 3 months from January) and 911 "B" (from 16 March, subunit 102, load 0,5, the
//   same period); items: vacation 1-3 March, work 4 March 8:00 for 9 h, sickness 5 March,
//   work 6 March 8:00 for 8 h with code Alfa and pay type 120, work 7 March 9:00 for 90
//   minutes in subunit 102 with Alfa and Beeta, work 7 March 13:00 for 60 minutes, work 18
//   March 8:00 for 8 h, work 2 April 8:00 for 90 minutes in subunit 101 with pay type 120;
//   extra pay 950 of kind 500 on 6 March, 60 minutes, 10.50.
//   Kati Kask (804), contract 905 with annex 916 from 1 January 2024 in subunit 102: work 7
//   March 8:00 for 120 minutes with Beeta. Olev Ots (805), contract 906 with annex 917 from
//   1 January 2024 in subunit 103: work 7 March 8:00 for 30 minutes.
//   Tiit Tamm & Poeg (802), contract 903 with annex 914 from 1 January 2024 (norm day 0,
//   overtime period of one month): no items.
//   Ants Hiline (803), contract 904 from 1 April 2024 with annex 915 from 1 March 2024.
//   Filter category 710 "Testid". Calculated variables 1000 "Vahetusi" (VA, shifts), 1001 "Norm" (NO, cvkNormH),
//   1002 "Puhkus" (PS, vacation balance), 1003 "Koodita" (no code, items).
#include <QByteArray>
#include <QString>

#include "lib/types.h"
#include "schedule/userrights.h"
#include "support/dmsession.h"
#include "support/testdb.h"

namespace qor::test {

vix::test::TestDatabase& ExportsDb();
using ExportsSession = SessionOn<ExportsDb>;

inline constexpr vix::TIntDate kMarch1 = 45352;
inline vix::TIntDate March(int day) { return kMarch1 + day - 1; }

// Every field, every right.
TUserRights AllRights();
// No field, no right.
TUserRights NoRights();

// The file's text with the moment of writing (aeg) as "AEG" and the program's version as
// "VER".
QString Masked(const QString& xml);
// The golden file `name` of the test folder: its lines trimmed and joined.
QString Golden(const QString& name);
// The bytes of the file; "<none>" when it cannot be read.
QByteArray ReadFile(const QString& path);

}  // namespace qor::test
