/*
 * Adds three more people, with contracts, annexes and schedule items, to the month fixture's
 * database and saves a filter that finds them. PaneDb() runs the insert statements on the database
 * MonthDb() returns and hands back that same object, so the rows are also there for later users of
 * MonthDb() in the process. PaneFilter() goes through PaneDb(), so the people exist before the
 * filter is saved. Both keep their result in a function-local static.
 */
#include "views/monthdetails/panefixture.h"

#include <QStringList>

#include "model/ids.h"

namespace qor::test {

namespace {

// Days: 1 Jan 2023 = 44927, 20 Nov 2023 = 45250, 1 Jan 2024 = 45292, 1 Feb 2024 = 45323,
// March d = 45351 + d.
const char* const kRows[] = {
    "INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor) "
    "VALUES (304, 'Õppepuhkus', 'ÕP', 1, 'F', 'F', 'T', 536870911)",
    "INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1104, 'Puhkusesaldo', 9, 0, 'cvsGraafik')",
    "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (1050, 'Olev', 'Org', 'Q')",
    "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2050, 1050, 44927)",
    "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod, THMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu) "
    "VALUES (3050, 2050, 44927, 803, 701, 480, 0.5, 3, 2)",
    "INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2050, 45250, 480, 600, 300)",
    "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (1051, 'Ülle', 'Uus', 'Q')",
    "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2051, 1051, 45292)",
    "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod, THMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu) "
    "VALUES (3051, 2051, 45292, 801, 701, 480, 1, 1, 1)",
    "INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2051, 45354, 0, 1440, 303)",
    "INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2051, 45355, 0, 1440, 303)",
    "INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2051, 45357, 0, 1440, 303)",
    "INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2051, 45358, 0, 1440, 304)",
    "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (1052, 'Peep', 'Pärn', 'Q')",
    "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2052, 1052, 45292)",
    "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod, THMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu) "
    "VALUES (3052, 2052, 45292, 801, 701, 480, 1, 1, 1)",
    "INSERT INTO TAB_PuhkuseSaldo (UID, Isik, Kuupaev, Saldo) VALUES (1090, 1052, 45323, 10)",
};

}  // namespace

vix::test::TestDatabase& PaneDb() {
  // The explicit reference return type matters: a deduced one would drop the reference and return
  // by value.
  static vix::test::TestDatabase& db = []() -> vix::test::TestDatabase& {
    vix::test::TestDatabase& month = MonthDb();
    // Array order counts: work type 304 and each person, contract and annex come before the rows
    // that name their UID. If a statement throws, the static stays uninitialised and the next call
    // starts again from the first row.
    for (const char* sql : kRows) month.execute(QString::fromUtf8(sql));
    return month;
  }();
  return db;
}

int PaneFilter() {
  static const int id = [] {
    // The session lives only inside the lambda; just the filter's id outlasts it.
    DmSession s(PaneDb().params().database);
    return SaveFilter(s, QStringLiteral("Paanid"), cid::IBOToolepinguLisa, {fmoIsik, fopKood, QStringLiteral("Q"), {}});
  }();
  return id;
}

}  // namespace qor::test
