#pragma once
// The database of the generation benchmarks (bench/schedule/generate_bench.cpp) and of the
// template-schedule wizard's (bench/wizards/tyypgrwiz_bench.cpp): 1000 persons, each with a
// contract and an annex from 1 January 2024 counting by a calendar whose 29 March 2024 is a
// holiday, and one five-day template schedule.
#include <QString>

#include "dm/dm.h"
#include "fb/transaction.h"
#include "lib/intdate.h"
#include "opf/dm.h"
#include "schedule/botyypgr.h"
#include "support/annexrows.h"
#include "support/dmsession.h"
#include "support/size.h"
#include "support/testdb.h"
#include "support/tyypitems.h"

namespace qor::bench::generate {

inline const int kContracts = Sized(1000, 10);
inline constexpr int kFirstID = 1000;
inline const vix::TIntDate kFirst = vix::lib::EncodeDate(2024, 3, 1);
inline const vix::TIntDate kLast = vix::lib::EncodeDate(2024, 3, 31);
inline const TTyypGrOptions kWeekdays{tgoEsmaspaev, tgoTeisipaev, tgoKolmapaev, tgoNeljapaev, tgoReede};

inline vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QStringLiteral(
      "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');\n"
      "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (201, 'Paus', 0, 'F', 'F', 'F');\n"
      "INSERT INTO TAB_TyypGrCategory (UID, Name) VALUES (120, 'Vahetused');\n"
      "INSERT INTO TAB_Kalender (UID, Name) VALUES (140, 'Kalender');\n"
      "INSERT INTO TAB_Pyhad (UID, Name, Kalender, Liik, CalcAlgo, Kuu, Paev, AlgAasta, LopAasta, Lyhendus, Param) "
      "VALUES (141, 'Kevadpüha', 140, 1, 'calFixDate', 3, 29, 2000, 0, 180, 0);\n"
      "INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) "
      "VALUES (150, 'Graafik', 140, 1, 'T', 'F', 28);\n")});
  static bool filled = false;
  if (!filled) {
    filled = true;
    vix::fb::Transaction tr(db.attachment());
    AnnexRows annexes(tr, QStringLiteral(", NHMeetod"), QStringLiteral(", 150"));
    for (int c = 0; c < kContracts; ++c) annexes.add(kFirstID + c, 45292);
    tr.commit();
  }
  return db;
}

// A five-day Monday-to-Friday template: 8:00-17:00 with a half-hour break at 12:00,
// 8:00-14:00 on a shortened day.
inline vix::TBOID TemplateID() {
  static vix::TBOID id = [] {
    test::DmSession s(Db().params().database);
    auto t = test::NewTemplate(*s.dm, QStringLiteral("Viis päeva"), 120, 5, kWeekdays);
    TTyypGrOptions normal = kWeekdays;
    normal.insert(tgoPyhadel);
    for (int d = 1; d <= 5; ++d) {
      test::NewGrItem(*s.dm, t, d, 240, 30, 201, normal, test::NewGrItem(*s.dm, t, d, 480, 540, 200, normal));
      test::NewGrItem(*s.dm, t, d, 480, 360, 200, TTyypGrOptions{tgoLyhendatud});
    }
    t->Save();
    return t->GetID();
  }();
  return id;
}

// Rows written per contract (shifts and breaks), to show both benchmarks write the same.
inline double RowsPerContract() {
  return Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping BETWEEN :A AND :B"),
                       {{u"A", kFirstID}, {u"B", kFirstID + kContracts - 1}}) /
         static_cast<double>(kContracts);
}

inline void ClearMonth() {
  Db().execute(QStringLiteral("DELETE FROM TAB_Graafik WHERE Tooleping BETWEEN :A AND :B AND Parent IS NULL"),
               {{u"A", kFirstID}, {u"B", kFirstID + kContracts - 1}});
  Db().execute(QStringLiteral("DELETE FROM TAB_ToolepinguReziim"));
}

}  // namespace qor::bench::generate
