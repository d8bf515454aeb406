#pragma once
// The month benchmarks' database: 1000 persons (20 when run as a test) (1000..1999), each with a contract and an
// annex of the same identity from 1 January 2024, and in March 2024 about 25 shifts each
// (mostly 8:00 for 540 minutes, every fifth a night from 22:00 for 480, the annexes' days
// shifted by their identity) with a 30-minute break inside every shift; work types 200
// "Töö" and 201 "Paus". Made and filled on the first call, once per program.
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/intdate.h"
#include "support/annexrows.h"
#include "support/size.h"
#include "support/testdb.h"

namespace qor::bench {

inline int MonthAnnexes() { return Sized(1000, 20); }
inline constexpr int kMonthFirstID = 1000;

inline vix::test::TestDatabase& MonthDatabase() {
  static vix::test::TestDatabase db({QStringLiteral(
      "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');\n"
      "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (201, 'Paus', 0, 'F', 'F', 'F');\n")});
  static bool filled = false;
  if (!filled) {
    filled = true;
    const vix::TIntDate first = vix::lib::EncodeDate(2024, 3, 1);
    vix::fb::Transaction tr(db.attachment());
    AnnexRows annexes(tr);
    vix::fb::Statement shift(tr, QStringLiteral("INSERT INTO TAB_Graafik(Tooleping, Kuupaev, AlgMinut, Kestus, "
                                                "Tooliik) VALUES(:T, :K, :A, :L, 200) RETURNING UID"));
    vix::fb::Statement pause(tr, QStringLiteral("INSERT INTO TAB_Graafik(Parent, Tooleping, Kuupaev, AlgMinut, "
                                                "Kestus, Tooliik) VALUES(:P, :T, :K, 240, 30, 201)"));
    for (int a = 0; a < MonthAnnexes(); ++a) {
      const int id = kMonthFirstID + a;
      annexes.add(id, vix::lib::EncodeDate(2024, 1, 1));
      // 25 shifts: mostly days, every fifth a night shift into the next day
      for (int d = 0; d < 25; ++d) {
        const bool night = d % 5 == 4;
        shift.setInt(u"T", id);
        shift.setInt(u"K", first + d + (a % 6));
        shift.setInt(u"A", night ? 22 * 60 : 8 * 60);
        shift.setInt(u"L", night ? 480 : 540);
        shift.execute();
        pause.setInt(u"P", shift.asInt(0));
        pause.setInt(u"T", id);
        pause.setInt(u"K", first + d + (a % 6));
        pause.execute();
      }
    }
    tr.commit();
  }
  return db;
}

}  // namespace qor::bench
