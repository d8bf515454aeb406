/*
 * Seeds one database with a small staff and their March 2024 schedule, and opens month windows
 * over it for the drawing tests. The database and the ID of its one saved filter are made on first
 * use and then shared by the whole test process, while a window belongs to the session it is
 * given. A window needs the filter, and the filter needs the seeded database, so asking for a
 * window sets up whatever is still missing. Cells are then looked up by annex ID and day of the
 * month, which keeps the tests independent of row order.
 */
#include "views/monthgrid/drawfixture.h"

#include "dm/managers.h"
#include "model/bofilter.h"
#include "model/filtertlepnode.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "model/tootajatefilter.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"

namespace qor::test {

namespace {

// Days: 1 March 2024 (a Friday) = 45352, March d = 45351 + d; 27 February = 45349.
const char* kSeed = R"sql(
-- The default calendar: Iseseisvuspäev on 24 February and Suur reede on 29 March shorten
-- the days before them.
INSERT INTO TAB_Kalender (UID, Name) VALUES (1, 'Vaikimisi');
INSERT INTO TAB_Pyhad (UID, Name, Kalender, Liik, CalcAlgo, Kuu, Paev, AlgAasta, LopAasta, Lyhendus, Param)
  VALUES (810, 'Iseseisvuspäev', 1, 1, 'calFixDate', 2, 24, 2000, 0, 180, 0);
INSERT INTO TAB_Pyhad (UID, Name, Kalender, Liik, CalcAlgo, Kuu, Paev, AlgAasta, LopAasta, Lyhendus, Param)
  VALUES (811, 'Suur reede', 1, 1, 'calFixDate', 3, 29, 2000, 0, 180, 0);
-- Special days: 20 March yellow with red text; two on 26 March, the first magenta.
INSERT INTO TAB_Eripaev (UID, Name, Kuupaev, BkColor, TxtColor, HBkColor, HTxtColor) VALUES (820, 'Spordipäev', 45371, 65535, 255, 16711680, 65280);
INSERT INTO TAB_Eripaev (UID, Name, Kuupaev, BkColor, TxtColor, HBkColor, HTxtColor) VALUES (821, 'Esimene', 45377, 16711935, 536870911, 255, 536870911);
INSERT INTO TAB_Eripaev (UID, Name, Kuupaev, BkColor, TxtColor, HBkColor, HTxtColor) VALUES (822, 'Teine', 45377, 65280, 536870911, 65280, 536870911);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (801, 'Graafik', 1, 1, 'T', 'F', 28);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (802, 'Peatatud', 1, 0, 'T', 'F', 28);
INSERT INTO TAB_FilterCategory (UID, Name) VALUES (710, 'Testid');
INSERT INTO TAB_Allyksus (UID, Name) VALUES (720, 'Ladu');
-- Work types: Päev red (TColor 0x0000FF), Öö and Koolitus without a colour (Koolitus no
-- hours), Puhkus cyan (0xFFFF00), Haigus without a colour.
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor) VALUES (400, 'Päev', 'P', 0, 'F', 'T', 'F', 255);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor) VALUES (401, 'Öö', NULL, 0, 'F', 'T', 'F', 536870911);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor) VALUES (402, 'Koolitus', 'K', 0, 'F', 'F', 'F', 536870911);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor) VALUES (403, 'Puhkus', 'PH', 1, 'F', 'F', 'T', 16776960);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor) VALUES (404, 'Haigus', 'HA', 2, 'F', 'F', 'T', 536870911);

INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (1101, 'Anna', 'Aru', 'D');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2101, 1101, 45356);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod, Allyksus) VALUES (3101, 2101, 45356, 801, 720);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (1102, 'Bert', 'Berg', 'D');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2102, 1102, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (3102, 2102, 45292, 802);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (1103, 'Carl', 'Cirk', 'D');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2103, 1103, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (3103, 2103, 45292, 801);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (1104, 'Dora', 'Dets', 'D');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2104, 1104, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (3104, 2104, 45292, 801);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (1105, 'Eero', 'Ess', 'D');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2105, 1105, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (3105, 2105, 45292, 801);

-- Anna: 6 March a red day shift; 7 March a night shift without a colour holding a green
-- activity; 13 March a day shift with remarks.
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (5001, 2101, 45357, 480, 480, 400);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (5002, 2101, 45358, 1320, 480, 401);
INSERT INTO TAB_Graafik (UID, Parent, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (5003, 5002, 2101, 45358, 1380, 60, 402);
INSERT INTO TAB_GrExtData (GrItem, BkColor) VALUES (5003, 65280);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (5004, 2101, 45364, 480, 480, 400);
INSERT INTO TAB_GrExtData (GrItem, Markused) VALUES (5004, 'Märkus');
-- Carl: vacation 27 February .. 2 March, 8 .. 12 March (Friday to Tuesday), 20 .. 21 March
-- then sick on 22 March; a night shift on 24 March, on 25 March a shift 8:00..12:00 and
-- the vacation from 12:00.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE d INTEGER;
BEGIN
  d = 45349;
  WHILE (d <= 45353) DO BEGIN
    INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2103, :d, 0, 1440, 403);
    d = d + 1;
  END
  d = 45359;
  WHILE (d <= 45363) DO BEGIN
    INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2103, :d, 0, 1440, 403);
    d = d + 1;
  END
END^
SET TERM ; ^
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2103, 45371, 0, 1440, 403);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2103, 45372, 0, 1440, 403);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2103, 45373, 0, 1440, 404);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2103, 45375, 1320, 480, 400);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2103, 45376, 480, 240, 400);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2103, 45376, 720, 720, 403);
-- Dora and Eero: training without hours on 15 March, 9:00 for two hours; a vacation day on
-- 18 March.
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2104, 45369, 0, 1440, 403);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2105, 45369, 0, 1440, 403);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2104, 45366, 540, 120, 402);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2105, 45366, 540, 120, 402);
)sql";

// Builds and saves a filter on persons and returns its ID, not the object, because the object
// belongs to the session `s` while the ID can be loaded in any later session.
int SaveFilter(DmSession& s) {
  auto filter = vix::opf::NewBOOf<TBOFilter>(*s.dm);
  filter->Name.Set(QStringLiteral("Joonistus"));
  filter->BOClassID.Set(cid::IBOIsik);
  // 710 is the TAB_FilterCategory row of the seed; the two must change together.
  filter->Category.Set(vix::opf::GetBOOf<TBOFilterCategory>(*s.dm, 710));
  auto query = std::dynamic_pointer_cast<TTootajateFilterCore>(s.dm->CreateFilterFor(vix::opf::BOClassGUID(1)));
  // The single term compares with "D", the ExtID the seed gives to all five persons. A person
  // added to the seed needs the same value to appear in the window.
  query->GetTootajaRoot()->AddTerm(fmoIsik, fopKood, vix::opf::TVariant(QStringLiteral("D")), vix::opf::ftoEq);
  // The expression is taken from the query's root only after the term has been added, and has to
  // be set before Save for the stored filter to hold it.
  filter->SetFilterExpression(query->GetRoot());
  filter->Save();
  return filter->GetID();
}

}  // namespace

// The function's static is built on the first call and lives until the process ends, so rows that
// one test saves are still there for the next. A test that changes stored data has to put it back.
// The seed holds Estonian letters, hence the conversion from UTF-8.
vix::test::TestDatabase& DrawDb() {
  static vix::test::TestDatabase db({QString::fromUtf8(kSeed)});
  return db;
}

// The lambda runs once per process, so repeated windows reuse one stored filter instead of adding
// a new "Joonistus" each time.
int DrawFilter() {
  static const int id = [] {
    DmSession s(DrawDb().params().database);
    // A session of its own, closed when the lambda returns; only the integer outlives it. Calling
    // DrawDb() here also makes sure the seeded database exists before the filter is saved.
    return SaveFilter(s);
  }();
  return id;
}

// `setup` is declared before `wnd` in the struct and is therefore initialised first; swapping the
// two members would hand `wnd` an unset pointer. The window works on the session's `dm`, so the
// session must outlive it.
DrawWindow::DrawWindow(DrawSession& s, TGraafikuVaade view, TGrDayInfo mode)
    : setup(s.dm->SystemManager()->GetSystemSetup()), wnd(*s.dm, setup) {
  // The seeded items run from 27 February to 25 March 2024, so this month shows them, including
  // the vacation begun before it. A test may move to another month afterwards.
  wnd.SetMonth(2024, 3);
  wnd.ApplyView(view, mode);
  // The filter comes last, when month, view and mode are already in place for the rows it brings.
  // It is loaded by ID through this session's own `dm`, not shared with the session that saved it.
  wnd.SetFilter(vix::opf::GetBOOf<TBOFilter>(*s.dm, DrawFilter()));
}

// Searches the rows afresh on each call, so an index never goes stale when a test changes the
// month or the filter.
int DrawWindow::RecordOf(int annexID) {
  TBaseQORDataSource* source = Grid().Source();
  // Without a source the loop does not run and the result is -1. A row whose object is null or not
  // a persistent one is skipped by the cast.
  for (int r = 0; source && r < source->GetRecordCount(); ++r)
    if (const auto bo = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(source->GetRowBO(r));
        bo && bo->GetID() == annexID)
      return r;
  return -1;
}

// Turns the annex into its current record and asks the grid for that day. Look(kAnna, 6) finds the
// row with ID 3101 and reads 6 March, stored as 45351 + 6 = 45357: the red shift starting at
// minute 480, shown as "8:00".
const TDayCellLook& DrawWindow::Look(int annexID, int day) {
  // Stands in when the grid has no look to give, so a test fails on the compared values instead of
  // dereferencing null. Being static, it can be returned by reference.
  static const TDayCellLook none;
  const TDayCellLook* look = Grid().DayLook(RecordOf(annexID), day);
  return look ? *look : none;
}

}  // namespace qor::test
