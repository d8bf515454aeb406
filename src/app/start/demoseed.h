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
//   - the subunit "Kontor" and the position "Spetsialist".
// An object is looked for by its name (its class's, without regard to case) and left as it
// is when found, so a second run adds nothing. Answers a line per object added. Errors of
// the database and of validation pass on.
QStringList SeedDemoDatabase(const std::shared_ptr<TDataMngrFireBirdUIB>& dm, vix::TIntDate today);

}  // namespace qor
