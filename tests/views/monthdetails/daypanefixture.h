#pragma once
// The database of the day pane under the details panel: one annex with a night shift on
// Tuesday 5 March 2024 (subunit, pay type, three analytics codes of two classes, remarks),
// vacation, sickness and suspension days on 7..9 March, a business trip on 10 March, and
// extra pays on 5, 7 and 10 March.
#include "support/dmsession.h"
#include "support/testdb.h"

namespace qor::test {

// Items: 5001 the night (5 March), 5002 vacation, 5003 sick, 5004 suspended, 5005 the trip
// 8:00..16:00 (10 March). Annex 3001 of Anu Aas. Extra pays: 601 "Õhtutasu" 12,50 for 1:30
// and 602 "Ööboonus" 3,00 on 5 March, 603 "Õhtutasu" 7,00 on 7 March, 604 "Ööboonus" 5,00
// for 0:30 on 10 March.
vix::test::TestDatabase& DayPaneDb();
using DayPaneSession = SessionOn<DayPaneDb>;

}  // namespace qor::test
