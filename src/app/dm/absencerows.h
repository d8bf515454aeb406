#pragma once
#include "lib/types.h"
#include "model/bofwd.h"

namespace vix::fb {
class Statement;
}
namespace vix::opf {
class TFBQuery;
}

// The calls of the database procedures that write and delete a vacation or sick leave
// together with its whole-day schedule items (SalvestaPuudumine, KustutaPuudumine), used by
// the absences' own save and delete and by the bulk delete of items and absences.
namespace qor {

class TBasePuudumineBO;

// SalvestaPuudumine prepared in the caller's transaction and run for `absence`: its
// identity (NULL for a new one), person, work type and code bound (NULL for none), its
// days as dates (a missing day as 0001-01-01, which the procedure refuses as a start after
// the end), and for a sick leave the sheet it continues. Answers the record's identity,
// the procedure's first column. The procedure's refusals (EXP_INVALID, EXP_UM) pass on.
vix::TBOID SalvestaPuudumine(vix::opf::TFBQuery& query, TBasePuudumineBO& absence);

// "EXECUTE PROCEDURE KustutaPuudumine(:ID, :Isik, :Liik, :Alates, :Kuni)" prepared in the
// caller's transaction (once per query).
vix::fb::Statement& PrepareKustutaPuudumine(vix::opf::TFBQuery& query);
// Runs the prepared statement for `absence`: its identity, its person's, its work type's
// (the work type's class tells the procedure a vacation from a sick leave) and its first
// and last day as day numbers; a missing reference or day is bound NULL. Reading the
// properties loads the absence (an absence whose row is gone raises
// EOPFErrorUnknownBOID); the procedure's refusals (EXP_INVALID, EXP_UM) pass on.
void KustutaPuudumine(vix::fb::Statement& st, TBasePuudumineBO& absence);

}  // namespace qor
