#pragma once
#include <QStringList>
#include <memory>

#include "lib/types.h"

// The demo database of the run command (scripts/run): what a first look needs, built from
// the program's own objects through the data manager, so that a new user can enter a
// contract annex and print a report at once. A database made with the program's "create"
// gets none of it.
namespace qor {

class TDataMngrFireBirdUIB;

// Adds to the database of `dm` (connected as the administrator) what it lacks of:
//   - the program's own reports registered (as the program's start registers them, for the
//     administrator) and every PDF report of the catalogue but the debugging ones (category
//     "Debug") granted to the administrator's role;
//   - the calendar "Eesti" with Estonia's public holidays (the fixed-date ones and "Suur
//     reede", "Ülestõusmispühade 1. püha" and "Nelipühade 1. püha" from Easter) holding in
//     the year of `today` and the next, the working day before New Year's Day,
//     Independence Day, Victory Day and Christmas Eve shortened by three hours;
//   - the norm-hours method "Eesti tööpäevad" (Monday to Friday on that calendar);
//   - the hour kinds "Päevatunnid" (PT) and "Öötunnid" (ÖT) and the work-hours method
//     "Päev ja öö" (day hours 6:00..22:00, night hours 22:00..6:00, exactly within the
//     month);
//   - the subunit "Kontor" and the position "Spetsialist";
//   - the shifts "Päev" (P, 8:00) and "Öö" (Ö, 22:00) of eight hours, which give worked
//     hours;
//   - the annual leave "Põhipuhkus" (PP), a whole-day vacation kind that gives no worked
//     hours and lowers the norm (the program's own work types hold only care leave);
//   - the categories "Üldine" of typical days and of template schedules, one of which every
//     typical day and template needs;
//   - the working-time restriction "Töölepingu seadus" and the extra-pay kind "Öötasu" (ÖT);
//   - in the filter category "Üldine", the filters "Kehtivad töölepingud" (every contract)
//     and "Kehtivad töölepingulisad" (every annex), which the month window and the reports
//     limit to their period;
//   - the calculated variable "Öötunnid" (the worked minutes of the night hour kind) and,
//     when the administrator's list of sums is empty, that list: worked hours, norm hours,
//     the month's overtime and the night hours.
// So every PDF report of the administrator's role prints figures once a user has entered an
// annex and some items. An object is looked for by its name (its class's, without regard to
// case) and left as it is when found, so a second run adds nothing and a database seeded by
// an earlier version gets only what it lacks. Answers a line per object added. Errors of the
// database and of validation pass on.
QStringList SeedDemoDatabase(const std::shared_ptr<TDataMngrFireBirdUIB>& dm, vix::TIntDate today);

}  // namespace qor
