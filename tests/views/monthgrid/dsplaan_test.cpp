// The plan and versions data sources over a real database: which contract and days the
// plan view shows and what each plan band says; the versions' rows, their states, keys,
// display texts and day cells.
#include "views/monthgrid/dsplaan.h"

#include <gtest/gtest.h>

#include "lib/intdate.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/persistentbo.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/grplaan.h"
#include "support/shorthand.h"
#include "views/month/planfixture.h"
#include "views/monthgrid/dssnapshots.h"

namespace qor::test {
namespace {

using vix::test::Day;

// A source of either kind, set to March 2024 and one filter. Tests declare the session first, so
// it outlives the source built on its data module.
template <class Source>
struct March {
  explicit March(PlanSession& s, int filter) : ds(*s.dm) {
    // The source type picks the view kind at compile time; gdiTime4 makes the versions' day cells
    // show time ranges.
    ds.SetViewKind(std::is_same_v<Source, TGraafikuPlaanDataSource> ? gvPlaan : gvSnapshots, gdiTime4);
    ds.SetMonth(2024, 3);
    ds.SetFilter(FilterOf(s, filter));
  }
  Source ds;
};

TEST(PlanSource, TheFiltersFirstContractGivesTheDaysOfTheMonth) {
  PlanSession s;
  const TPlanFilters& f = PlanFilters();
  struct Case {
    const char* what;
    int filter;
    int records;
  };
  for (const Case& c : {Case{"persons", f.kadriPersons, 0}, Case{"contracts", f.kadriContracts, 31},
                        Case{"annexes", f.kadriAnnexes, 31}, Case{"ended in February", f.olevContracts, 0}}) {
    SCOPED_TRACE(c.what);
    // A new source for each case, so no rows or plans carry over from the filter before.
    March<TGraafikuPlaanDataSource> m(s, c.filter);
    EXPECT_EQ(m.ds.GetRecordCount(), c.records);
    // Without records row 0 is out of range and the id reads 0; the contract and the annex filter
    // both lead to 3101.
    EXPECT_EQ(IdOf(m.ds.GetRowBO(0)), c.records ? 3101 : 0);
  }
}

TEST(PlanSource, TwoPlansSideBySide) {
  PlanSession s;
  March<TGraafikuPlaanDataSource> m(s, PlanFilters().kadriContracts);
  TGraafikuPlaanDataSource& ds = m.ds;
  EXPECT_EQ(ds.GetFirstPlan()->GetID(), StatePlanId);
  EXPECT_EQ(ds.GetSecondPlan()->GetID(), LiveSchedulePlanId);
  // 1 March: the live schedule (second plan); the confirmed state plan shows it too.
  EXPECT_EQ(Shown(ds.GetValue(0, Col(gbDays, 0))), QString::number(Day(2024, 3, 1)));
  // Record r is day r + 1 of the month, so record 0 is 1 March. Its two adjacent items stay apart
  // in the text.
  const QString live = QStringLiteral("Päev 08:00 .. 12:00; Päev 12:00 .. 16:00");
  EXPECT_EQ(Shown(ds.GetValue(0, Col(gbShift, 0))), live);
  // Tag 1 is the day's minutes over both items: 240 + 240.
  EXPECT_EQ(Shown(ds.GetValue(0, Col(gbShift, 1))), "480");
  EXPECT_EQ(Shown(ds.GetValue(0, Col(gbFirstPlan, 0))), live);
  EXPECT_EQ(ds.GetCellItems(0, Col(gbShift, 0))->GetCount(), 2);
  // A day without items gives null, not an empty list, so callers must check.
  EXPECT_EQ(ds.GetCellItems(1, Col(gbShift, 0)), nullptr);
  // The plan "Suvi" as the first plan: its own 4 March, nothing on 1 March.
  ds.SetFirstPlan(vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, kSuvi));
  EXPECT_EQ(Shown(ds.GetValue(3, Col(gbFirstPlan, 0))), "Päev 10:00 .. 18:00");
  // Replacing the first plan leaves the second band on the live schedule.
  EXPECT_EQ(Shown(ds.GetValue(3, Col(gbShift, 0))), "Päev 08:00 .. 16:00");
  EXPECT_EQ(Shown(ds.GetValue(0, Col(gbFirstPlan, 0))), "");
  // Each plan band answers with its own schedule's object; the days band belongs to neither plan
  // and gives null.
  EXPECT_NE(ds.GetRowGraafikugaObjekt(0, Col(gbFirstPlan, 0)), ds.GetRowGraafikugaObjekt(0, Col(gbShift, 0)));
  EXPECT_EQ(ds.GetRowGraafikugaObjekt(0, Col(gbDays, 0)), nullptr);
  // The plans stay across months.
  ds.SetMonth(2024, 4);
  EXPECT_EQ(ds.GetFirstPlan()->GetID(), kSuvi);
  EXPECT_EQ(ds.GetRecordCount(), 30);
}

TEST(PlanSource, CellDateIsTheRecordsDayWhateverTheColumn) {
  PlanSession s;
  March<TGraafikuPlaanDataSource> m(s, PlanFilters().kadriContracts);
  // The date comes from the record alone: record 5 is 6 March. Records 31 and -1 lie outside
  // March's 0..30 and give NoDate.
  EXPECT_EQ(m.ds.GetCellDate(0, Col(gbShift, 0)), Day(2024, 3, 1));
  EXPECT_EQ(m.ds.GetCellDate(5, Col(gbFirstPlan, 1)), Day(2024, 3, 6));
  EXPECT_EQ(m.ds.GetCellDate(30, Col(gbDays, 0)), Day(2024, 3, 31));
  EXPECT_EQ(m.ds.GetCellDate(31, Col(gbDays, 0)), vix::NoDate);
  EXPECT_EQ(m.ds.GetCellDate(-1, Col(gbDays, 0)), vix::NoDate);
}

TEST(VersionsSource, SavedPlansThenTheLiveRow) {
  PlanSession s;
  March<TSnapshotsDataSource> m(s, PlanFilters().kadriAnnexes);
  TSnapshotsDataSource& ds = m.ds;
  // One annex gives all three rows: two saved plans and the live schedule.
  ASSERT_EQ(ds.GetRecordCount(), 3);
  QStringList states, names;
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(IdOf(ds.GetRowBO(r)), 3101);
    states << Shown(ds.GetValue(r, Col(gbEmployee, -2)));
    names << Shown(ds.GetValue(r, Col(gbEmployee, -5)));
  }
  // Newest first, the live row last; the live row shows the confirmed state plan.
  EXPECT_EQ(states.join(u','), "Kinnitatud,Planeering,Kinnitatud");
  EXPECT_EQ(names.join(u','), "Plaan,Suvi,Graafik");
  EXPECT_EQ(ds.GetRowSnapshot(0)->GetID(), 702);
  // A null snapshot marks the live row; its schedule object is the annex itself.
  EXPECT_EQ(ds.GetRowSnapshot(2), nullptr);
  EXPECT_EQ(ds.GetRowGraafikugaObjekt(2, Col(gbDays, 1)),
            std::dynamic_pointer_cast<IGraafikugaObjekt>(std::static_pointer_cast<TBOToolepinguLisa>(ds.GetRowBO(2))));
  EXPECT_EQ(Shown(ds.GetValue(1, Col(gbEmployee, -6))), "2024-02-10T10:00:00.000");
  EXPECT_EQ(Shown(ds.GetValue(2, Col(gbEmployee, -6))), "<none>");
  // Each row's day under its own plan; adjacent work items are not joined.
  EXPECT_EQ(Shown(ds.GetValue(1, Col(gbDays, 4))), "10:00..18:00");
  EXPECT_EQ(Shown(ds.GetValue(2, Col(gbDays, 4))), "8:00..16:00");
  EXPECT_EQ(Shown(ds.GetValue(2, Col(gbDays, 1))), "8:00..12:00; 12:00..16:00");
  EXPECT_EQ(Shown(ds.GetValue(1, Col(gbDays, 1))), "<none>");
  EXPECT_EQ(ds.GetCellItems(1, Col(gbDays, 4))->GetCount(), 1);
  // Here the day is the column's tag, not the record as in the plan source: tag 4 is 4 March in
  // any row. The same tag in the employee band is no day.
  EXPECT_EQ(ds.GetCellDate(1, Col(gbDays, 4)), Day(2024, 3, 4));
  EXPECT_EQ(ds.GetCellDate(1, Col(gbEmployee, 4)), vix::NoDate);
}

TEST(VersionsSource, KeysAndDisplayTexts) {
  PlanSession s;
  March<TSnapshotsDataSource> m(s, PlanFilters().kadriAnnexes);
  TSnapshotsDataSource& ds = m.ds;
  const QChar sep = TSnapshotsDataSource::kKeySeparator;
  // Every part of a key is followed by the separator, the last one too.
  auto key = [&](QStringList parts) { return parts.join(sep) + sep; };
  EXPECT_EQ(ds.GetValue(2, Col(gbEmployee, -4)).toString(), key({"Kuusk", "Kadri", "4900", "K", "L1", "A1"}));
  EXPECT_EQ(ds.EmployeeText(2), "K ; Kadri ; Kuusk");
  ds.SetDisplayOrder({coltLepKuni, coltLisaKood, coltPerenimi});
  // The first of the three columns has no text here and is left out together with its separator.
  EXPECT_EQ(ds.EmployeeText(0), "A1 ; Kuusk");
  // The key order gets the identifying fields; an equal order changes nothing.
  int changes = 0;
  ds.OnChanged = [&](int) { ++changes; };
  ds.SetKeyOrder({coltAmet});
  // Unlike in the display text, an empty key field keeps its place, as a space. The four
  // identifying parts follow though only coltAmet was asked for.
  EXPECT_EQ(ds.GetValue(0, Col(gbEmployee, -4)).toString(), key({" ", "4900", "K", "L1", "A1"}));
  ds.SetKeyOrder({coltAmet});
  EXPECT_EQ(changes, 1);
}

// Without a separator 1 and 23 would run together as 123, just as 12 and 3 do, and two different
// annexes would share a key.
TEST(VersionsSource, FieldTextsThatRunTogetherGiveDifferentKeys) {
  PlanSession s;
  TSnapshotsDataSource ds(*s.dm);
  ds.SetKeyOrder({coltNormpaev, coltYleHPeriood});
  auto a = vix::opf::NewBOOf<TBOToolepinguLisa>(*s.dm);
  a->NormpaevaH.Set(1);
  a->YleHPeriood.Set(23);
  auto b = vix::opf::NewBOOf<TBOToolepinguLisa>(*s.dm);
  b->NormpaevaH.Set(12);
  b->YleHPeriood.Set(3);
  // RowKeyText works on the object passed in, so the annexes need no saving and the source no
  // month or filter.
  EXPECT_NE(ds.RowKeyText(*a), ds.RowKeyText(*b));
}

TEST(VersionsSource, NoDayValueBeforeTheAnnexStarts) {
  PlanSession s;
  March<TSnapshotsDataSource> m(s, PlanFilters().matiAnnexes);
  TSnapshotsDataSource& ds = m.ds;
  ASSERT_EQ(ds.GetRecordCount(), 2);
  // The order of the two rows is not assumed: 3102 is looked up, and 1 - later is then the other
  // row.
  const int later = IdOf(ds.GetRowBO(0)) == 3102 ? 0 : 1;
  for (TGrDayInfo mode : {gdiATooH, gdiTTooH, gdiCount, gdiName, gdiTime, gdiTime4}) {
    SCOPED_TRACE(int(mode));
    ds.SetViewKind(gvSnapshots, mode);
    EXPECT_EQ(Shown(ds.GetValue(later, Col(gbDays, 9))), "<none>");
    // The other annex has a value on 9 March in each mode, so the missing one comes from the
    // annex's start and not from an empty day.
    EXPECT_NE(Shown(ds.GetValue(1 - later, Col(gbDays, 9))), "<none>");
  }
}

}  // namespace
}  // namespace qor::test
