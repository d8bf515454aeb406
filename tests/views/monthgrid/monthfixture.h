#pragma once
// The database of the month grid's data sources: people with one and two annexes, a
// suspended annex, vacations and sick leaves, a night shift from the day before, adjacent
// work items, plan states, a grouping, saved filters, and two crowds of annexes for the
// bulk reading (200 annexes with shifts, 1600 contracts).
#include <QString>
#include <QVariant>
#include <vector>

#include "model/filtertlep.h"
#include "support/dmsession.h"
#include "support/testdb.h"
#include "views/monthgrid/dsbase.h"

namespace qor::test {

vix::test::TestDatabase& MonthDb();
using MonthSession = SessionOn<MonthDb>;

// Work types: 300 "Päev" (code P, colour 255), 301 "Öö" (no code), 303 "Puhkus" (kind
// tlPuhkus, code PH).
inline constexpr int kPaev = 300, kOo = 301, kPuhkus = 303;

// The saved filters (made once with the database).
struct TMonthFilters {
  int persons = 0;  // persons with ExtID "F" (the fixture's people)
  int annexes = 0;  // annexes of those persons
  int byName = 0;   // annexes whose person's last name is the parameter "Perenimi" ("Maasikas")
  int crowd = 0;    // persons with ExtID "H": 200 annexes with shifts
  int large = 0;    // annexes of persons with ExtID "S": 1600 contracts
};
const TMonthFilters& MonthFilters();

// One employee term of a saved filter (main object, property, value; a parameter when
// `param` is given).
struct TTerm {
  TFilterMainObject mo;
  TFilterObjProperty prop;
  QString value;
  QString param;
};
// Saves a filter of `classId` in category 710 with the one term; answers its identity.
int SaveFilter(DmSession& s, const QString& name, int classId, const TTerm& term);

// The saved filter `id` read in the session.
IBOFilter FilterOf(DmSession& s, int id);
// The identities of the source's row objects (annexes), in order.
std::vector<int> RowIDs(TBaseQORDataSource& ds);
// A column of `band` with `tag` (and its place in the band).
inline TGridColumn Col(int band, int tag, int index = 0) { return TGridColumn{band, tag, index}; }
// A cell value as text for comparisons: "<none>" for no value, else the value's text
// (a QDate as yyyy-mm-dd).
QString Shown(const QVariant& value);

}  // namespace qor::test
