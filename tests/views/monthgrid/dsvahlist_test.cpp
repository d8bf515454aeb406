// The data source of the month grid's shift view over a real database: which shifts make a
// row, in which order, and what the day, sum and property columns say.
#include "views/monthgrid/dsvahlist.h"

#include <gtest/gtest.h>

#include "model/registers.h"
#include "schedule/bogritem.h"
#include "support/shorthand.h"
#include "views/monthgrid/monthfixture.h"

namespace qor::test {
namespace {

using vix::test::Day;

struct Shifts {
  Shifts(MonthSession& s, int filter, TGrDayInfo mode = gdiATooH) : ds(*s.dm) {
    ds.SetViewKind(gvTootaja, mode);
    ds.SetMonth(2024, 3);
    ds.SetFilter(FilterOf(s, filter));
  }
  // The record of the shift of work type `tooliik` from `alg` for `kestus` minutes; -1.
  int RecordOf(int tooliik, int alg, int kestus) {
    for (int r = 0; r < ds.GetRecordCount(); ++r) {
      const IGraafikuVahetus row = ds.Row(r);
      if (row->GetTooliik()->GetID() == tooliik && row->GetAlgMinut() == alg && row->GetKestus() == kestus) return r;
    }
    return -1;
  }
  QString Value(int record, int band, int tag) { return Shown(ds.GetValue(record, Col(band, tag))); }
  TVahetusteListDataSource ds;
};

TEST(ShiftSource, RowsInTheOrderFirstMet) {
  MonthSession s;
  // Anu alone: 5 March 8:00 for 480, 6 March 22:00 for 480, 7 March 8:00 for 420.
  TVahetusteListDataSource ds(*s.dm);
  ds.SetMonth(2024, 3);
  ds.SetFilter(FilterOf(s, MonthFilters().byName));
  ds.GetFilterParams()[0]->SetValue(vix::opf::TVariant(QStringLiteral("Aas")));
  ds.ReloadRows();
  QStringList rows;
  for (int r = 0; r < ds.GetRecordCount(); ++r)
    rows << ds.Row(r)->GetPropertyText(vcolNimi) + u' ' + ds.Row(r)->GetPropertyText(vcolAlgKell) + u'/' +
                QString::number(ds.Row(r)->GetKestus());
  EXPECT_EQ(rows, (QStringList{QStringLiteral("Päev 8:00/480"), QStringLiteral("Öö 22:00/480"),
                               QStringLiteral("Päev 8:00/420")}));
  EXPECT_EQ(ds.Row(3), nullptr);
  EXPECT_EQ(std::get<IGraafikuVahetus>(ds.GetRowObject(0)), ds.Row(0));
  EXPECT_EQ(ds.GetRowBO(0), nullptr);
  EXPECT_EQ(ds.GetRowGraafikugaObjekt(0, Col(gbDays, 5)), nullptr);
  ASSERT_NE(ds.Annexes(), nullptr);
  EXPECT_EQ(ds.Annexes()->GetCount(), 1);
}

TEST(ShiftSource, DayValuesSumsAndProperties) {
  MonthSession s;
  Shifts sh(s, MonthFilters().persons);
  const int day8 = sh.RecordOf(kPaev, 480, 480), day7 = sh.RecordOf(kPaev, 480, 420);
  const int night = sh.RecordOf(kOo, 1320, 480), vacation = sh.RecordOf(kPuhkus, 0, 1440);
  const int morning = sh.RecordOf(kPaev, 480, 240);
  ASSERT_GE(day8, 0);
  ASSERT_GE(day7, 0);
  ASSERT_GE(night, 0);
  ASSERT_GE(vacation, 0);
  ASSERT_GE(morning, 0);
  EXPECT_NE(day8, day7);

  // Hours: Anu and Rein on 5 March, Rein alone on the 6th; nobody on the 15th.
  EXPECT_EQ(sh.Value(day8, gbDays, 5), QStringLiteral("960"));
  EXPECT_EQ(sh.Value(day8, gbDays, 6), QStringLiteral("480"));
  EXPECT_EQ(sh.Value(day8, gbDays, 15), QStringLiteral("<none>"));
  // A night shift counts whole on its day in both hour modes.
  EXPECT_EQ(sh.Value(night, gbDays, 20), QStringLiteral("480"));
  // A vacation shift gives no hours but is there.
  EXPECT_EQ(sh.Value(vacation, gbDays, 2), QStringLiteral("0"));
  // Jüri's 8:00..12:00 on 1 March is followed by 12:00..16:00 and on 4 March by 16:00..20:00
  // of the same work type: those are other shifts, not this row's hours.
  EXPECT_EQ(sh.Value(morning, gbDays, 1), QStringLiteral("240"));
  EXPECT_EQ(sh.Value(morning, gbDays, 4), QStringLiteral("240"));

  // Sums: Rein's ten days and Anu's one make 11 shifts of two employees.
  EXPECT_EQ(sh.Value(day8, gbSums, vrsCount), QStringLiteral("11"));
  EXPECT_EQ(sh.Value(day8, gbSums, vrsUniqueItems), QStringLiteral("2"));
  EXPECT_EQ(sh.Value(day8, gbSums, vrsTooH), QString::number(11 * 480));
  EXPECT_EQ(sh.Value(vacation, gbSums, vrsTooH), QStringLiteral("0"));
  EXPECT_EQ(sh.Value(vacation, gbSums, vrsCount), QStringLiteral("1"));
  // Mari's night on the last day of her first annex is held by both annexes' months and
  // counts once: Mari, Jüri (3 March), Anu and Rein.
  EXPECT_EQ(sh.Value(night, gbSums, vrsCount), QStringLiteral("4"));
  EXPECT_EQ(sh.Value(night, gbSums, vrsUniqueItems), QStringLiteral("4"));

  // Properties: numbers in minutes, texts in tfTime.
  EXPECT_EQ(sh.Value(night, gbShift, vcolAlgKell), QStringLiteral("1320"));
  EXPECT_EQ(sh.Value(night, gbShift, vcolLopKell), QStringLiteral("360"));
  EXPECT_EQ(sh.Value(night, gbShift, vcolKestus), QStringLiteral("480"));
  EXPECT_EQ(sh.ds.Row(night)->GetPropertyText(vcolLopKell), QStringLiteral("6:00"));
  EXPECT_EQ(sh.ds.Row(night)->GetPropertyText(vcolKestus), QStringLiteral("8:00"));
  EXPECT_EQ(sh.Value(night, gbShift, vcolTahis), QString());
  EXPECT_EQ(sh.Value(night, gbShift, vcolNimi), QStringLiteral("Öö"));
  EXPECT_EQ(sh.Value(day8, gbShift, vcolTahis), QStringLiteral("P"));
  EXPECT_EQ(sh.Value(vacation, gbShift, vcolTooH), QStringLiteral("Ei"));
  EXPECT_EQ(sh.Value(vacation, gbShift, vcolNormH), QStringLiteral("Jah"));
  EXPECT_EQ(sh.Value(day8, gbShift, vcolTooH), QStringLiteral("Jah"));
  EXPECT_EQ(sh.Value(vacation, gbShift, vcolLiik), QStringLiteral("Puhkus"));
  EXPECT_EQ(sh.Value(day8, gbEmployee, 0), QStringLiteral("<none>"));
  // The row's colour is its work type's; none for the default colour.
  EXPECT_EQ(sh.ds.GetRowStyle(day8), std::optional<std::int32_t>(255));
  EXPECT_EQ(sh.ds.GetRowStyle(night), std::nullopt);
  EXPECT_EQ(sh.ds.GetRowStyle(-1), std::nullopt);
  // The cells' items and dates.
  const auto items = sh.ds.GetCellItems(day8, Col(gbDays, 5));
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->GetCount(), 2);
  EXPECT_EQ(sh.ds.GetCellItems(day8, Col(gbSums, 5)), nullptr);
  EXPECT_EQ(sh.ds.GetCellDate(day8, Col(gbDays, 5)), Day(2024, 3, 5));
  EXPECT_EQ(sh.ds.GetCellDate(day8, Col(gbShift, 5)), vix::NoDate);
}

TEST(ShiftSource, ModesOfTheDayColumns) {
  struct Case {
    TGrDayInfo mode;
    int day;
    const char* shown;
  } cases[] = {
      {gdiATooH, 5, "960"}, {gdiTTooH, 5, "960"},     {gdiCount, 5, "2"},
      {gdiCount, 6, "1"},   {gdiCount, 15, "<none>"}, {gdiTime, 5, "<none>"},
  };
  MonthSession s;
  Shifts sh(s, MonthFilters().persons);
  const int day8 = sh.RecordOf(kPaev, 480, 480), night = sh.RecordOf(kOo, 1320, 480);
  for (const Case& c : cases) {
    sh.ds.SetViewKind(gvTootaja, c.mode);
    EXPECT_EQ(sh.Value(day8, gbDays, c.day), QString::fromUtf8(c.shown)) << vix::test::str(enumName(c.mode));
  }
  // gdiTTooH counts a night shift on its own day as gdiATooH does.
  for (TGrDayInfo mode : {gdiATooH, gdiTTooH}) {
    sh.ds.SetViewKind(gvTootaja, mode);
    EXPECT_EQ(sh.Value(night, gbDays, 20), QStringLiteral("480"));
    EXPECT_EQ(sh.Value(night, gbDays, 21), QStringLiteral("<none>"));
  }
}

TEST(ShiftSource, RefreshRebuildsTheRows) {
  MonthSession s;
  Shifts sh(s, MonthFilters().persons);
  EXPECT_EQ(sh.RecordOf(kPaev, 600, 60), -1);
  MonthDb().execute(
      QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                     "VALUES (2011, 45372, 600, 60, 300)"));
  sh.ds.RefreshData();
  const int added = sh.RecordOf(kPaev, 600, 60);
  ASSERT_GE(added, 0);
  EXPECT_EQ(sh.Value(added, gbDays, 21), QStringLiteral("60"));
  MonthDb().execute(QStringLiteral("DELETE FROM TAB_Graafik WHERE Tooleping = 2011 AND Kuupaev = 45372"));
}

// A day's minutes are the contract's minutes of the row's shift on that day, counted once
// per contract: a second item of the same shift, contract and day cannot be stored (the
// two overlap), so a day cell holds one item per contract.
TEST(ShiftSource, OneItemPerContractAndDay) {
  MonthSession s;
  const QString insert = QStringLiteral(
      "INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2011, 45372, 600, 60, 300)");
  MonthDb().execute(insert);
  EXPECT_ANY_THROW(MonthDb().execute(insert));
  Shifts sh(s, MonthFilters().persons);
  const int added = sh.RecordOf(kPaev, 600, 60);
  MonthDb().execute(QStringLiteral("DELETE FROM TAB_Graafik WHERE Tooleping = 2011 AND Kuupaev = 45372"));
  ASSERT_GE(added, 0);
  EXPECT_EQ(sh.Value(added, gbSums, vrsCount), QStringLiteral("1"));
  EXPECT_EQ(sh.Value(added, gbDays, 21), QStringLiteral("60"));
  EXPECT_EQ(sh.Value(added, gbSums, vrsTooH), QStringLiteral("60"));
}

// Mari's nights on 15 March (her first annex) and 21 March (her second): each day's hours
// come from the annex valid on it.
TEST(ShiftSource, AContractsDaysInTwoAnnexes) {
  MonthSession s;
  MonthDb().execute(
      QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                     "VALUES (2001, 45372, 1320, 480, 301)"));
  Shifts sh(s, MonthFilters().persons);
  MonthDb().execute(QStringLiteral("DELETE FROM TAB_Graafik WHERE Tooleping = 2001 AND Kuupaev = 45372"));
  const int night = sh.RecordOf(kOo, 1320, 480);
  ASSERT_GE(night, 0);
  EXPECT_EQ(sh.Value(night, gbDays, 15), QStringLiteral("480"));
  EXPECT_EQ(sh.Value(night, gbDays, 21), QStringLiteral("480"));
  EXPECT_EQ(sh.Value(night, gbSums, vrsCount), QStringLiteral("5"));
}

}  // namespace
}  // namespace qor::test
