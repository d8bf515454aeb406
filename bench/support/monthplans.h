#pragma once
// Two saved plans of March for every contract of the month benchmarks' database, for the
// versions view's benchmarks.
#include <QString>

#include "support/monthdb.h"

namespace qor::bench {

inline constexpr int kSuvi = 3;  // the second plan name

// Two saved plans of March for every contract of the database, made once: plan name 1 (a
// plan being made) and "Suvi" (changed), each with the contract's shifts an hour later.
inline void AddSavedPlans() {
  static bool added = false;
  if (added) return;
  added = true;
  vix::test::TestDatabase& db = MonthDatabase();
  db.execute(QStringLiteral("INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (3, 'Suvi')"));
  struct Plan {
    int name, state, base;
    const char* created;
  };
  for (const Plan& p : {Plan{1, 0, 100000, "2024-02-20 10:00"}, Plan{kSuvi, 2, 200000, "2024-02-10 10:00"}}) {
    db.execute(QStringLiteral("INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Olek, Loodud) "
                              "SELECT :B + UID, :N, 2024, 3, UID, :S, '%1' FROM TAB_Tooleping")
                   .arg(QLatin1StringView(p.created)),
               {{u"B", p.base}, {u"N", p.name}, {u"S", p.state}});
    db.execute(QStringLiteral("INSERT INTO TAB_GrSSGraafik (UID, GrSShot, Kuupaev, AlgMinut, Kestus, Tooliik) "
                              "SELECT 2 * UID + :O, :B + Tooleping, Kuupaev, AlgMinut + 60, Kestus, Tooliik "
                              "FROM TAB_Graafik WHERE Parent IS NULL"),
               {{u"O", p.name == 1 ? 0 : 1}, {u"B", p.base}});
  }
}

}  // namespace qor::bench
