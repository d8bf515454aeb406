// The data source of the month grid's main view over a real database: the month, the rows a
// filter gives under the hiding options, every column kind's value, and reading in bulk.
#include "views/monthgrid/dsgrlist.h"

#include <gtest/gtest.h>

#include <QDate>

#include "lib/intdate.h"
#include "model/bocalcvar.h"
#include "model/bofilter.h"
#include "model/bogrupp.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/persistentbo.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "support/expect_throw.h"
#include "support/shorthand.h"
#include "views/monthgrid/dsvahlist.h"
#include "views/monthgrid/monthfixture.h"

namespace qor::test {
namespace {

using vix::test::Day;

TUserOptions& Options(MonthSession& s) { return s.dm->CurrentUser()->Options(); }

// A source of March 2024 (or the given month) showing the saved filter `filter`.
struct Source {
  explicit Source(MonthSession& s, int filter, int year = 2024, int month = 3) : ds(*s.dm) {
    ds.SetViewKind(gvVahetus, gdiATooH);
    ds.SetMonth(year, month);
    if (filter) ds.SetFilter(FilterOf(s, filter));
  }
  int RecordOf(int annexID) {
    const std::vector<int> ids = RowIDs(ds);
    const auto at = std::find(ids.begin(), ids.end(), annexID);
    return at == ids.end() ? -1 : int(at - ids.begin());
  }
  // The value of the day column of `day` in `mode` for the row of `annexID`.
  QString Day(int annexID, TGrDayInfo mode, int day) {
    ds.SetViewKind(gvVahetus, mode);
    return Shown(ds.GetValue(RecordOf(annexID), Col(gbDays, day)));
  }
  TGraafikuteListDataSource ds;
};

std::vector<int> Sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(MonthSource, MonthGivesDaysAndTheDatesOfDayColumns) {
  MonthSession s;
  TGraafikuteListDataSource ds(*s.dm);
  ds.SetMonth(2024, 2);
  EXPECT_EQ(ds.DaysInMonth(), 29);
  EXPECT_EQ(ds.DayBefore(), Day(2024, 1, 31));
  EXPECT_EQ(ds.FirstDay(), Day(2024, 2, 1));
  EXPECT_EQ(ds.LastDay(), Day(2024, 2, 29));
  EXPECT_EQ(ds.GetCellDate(0, Col(gbDays, 29)), Day(2024, 2, 29));
  EXPECT_EQ(ds.GetCellDate(0, Col(gbDays, 0)), vix::NoDate);
  EXPECT_EQ(ds.GetCellDate(0, Col(gbEmployee, 5)), vix::NoDate);
  EXPECT_EQ(ds.GetCellDate(0, Col(gbSums, 5)), vix::NoDate);
  // A month that does not exist changes nothing.
  EXPECT_THROW_MSG(ds.SetMonth(2024, 13), vix::Exception, "Invalid argument to date encode");
  EXPECT_EQ(ds.DaysInMonth(), 29);
  EXPECT_EQ(ds.Month(), 2);
  // No filter: no query, no rows, no parameters, nothing in any cell.
  EXPECT_EQ(ds.GetRecordCount(), 0);
  EXPECT_TRUE(ds.GetFilterParams().empty());
  EXPECT_EQ(ds.GetRows(), nullptr);
  EXPECT_EQ(ds.GetRowBO(0), nullptr);
  EXPECT_FALSE(ds.GetValue(0, Col(gbEmployee, 0)).isValid());
}

TEST(MonthSource, EveryEditingRequestIsRefused) {
  MonthSession s;
  TGraafikuteListDataSource list(*s.dm);
  TVahetusteListDataSource shifts(*s.dm);
  for (TBaseQORDataSource* ds : std::initializer_list<TBaseQORDataSource*>{&list, &shifts}) {
    const QString text = QStringLiteral("Meetodi kasutamine keelatud");
    EXPECT_THROW_MSG(ds->AppendRecord(), vix::Exception, text);
    EXPECT_THROW_MSG(ds->InsertRecord(0), vix::Exception, text);
    EXPECT_THROW_MSG(ds->DeleteRecord(0), vix::Exception, text);
    EXPECT_THROW_MSG(ds->SetValue(0, Col(gbDays, 1), QVariant(1)), vix::Exception, text);
  }
}

// Rows of March by the hiding options: Mari's two annexes, no annex ended in February
// (3010), Kati's suspended annex (3004) with "AutoHideNHM" off, the annexes of the people
// absent all their March (Peeter 3005, Ants 3007 whose annex ends before his vacation, Toomas
// 3008 on an open sick leave) only with "AutoHidePH" off.
TEST(MonthSource, RowsByFilterAndHidingOptions) {
  const std::vector<int> always{3001, 3002, 3003, 3006, 3009, 3011, 3012};
  const std::vector<int> absent{3005, 3007, 3008};
  struct Case {
    const char* name;
    int nhm;  // -1: the option not stored (its default)
    bool ph;
    bool suspendedShown;
    bool absentShown;
  } cases[] = {
      {"defaults", -1, false, false, true},      {"AutoHideNHM on", 1, false, false, true},
      {"AutoHideNHM off", 0, false, true, true}, {"AutoHidePH on", -1, true, false, false},
      {"both off, PH on", 0, true, true, false},
  };
  const TMonthFilters& f = MonthFilters();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MonthSession s;
    if (c.nhm >= 0) Options(s).SetAutoHideNHM(c.nhm == 1);
    Options(s).SetAutoHidePH(c.ph);
    std::vector<int> expected = always;
    if (c.suspendedShown) expected.push_back(3004);
    if (c.absentShown) expected.insert(expected.end(), absent.begin(), absent.end());
    // Persons and annexes give the same rows.
    for (int filter : {f.persons, f.annexes}) {
      Source src(s, filter);
      EXPECT_EQ(Sorted(RowIDs(src.ds)), Sorted(expected)) << "filter " << filter;
    }
  }
}

TEST(MonthSource, ParameterValuesSurviveAMonthChange) {
  MonthSession s;
  Source src(s, MonthFilters().byName);
  EXPECT_EQ(RowIDs(src.ds), (std::vector<int>{3001, 3002}));
  vix::opf::TFilterParameterList params = src.ds.GetFilterParams();
  ASSERT_EQ(params.size(), 1U);
  EXPECT_EQ(params[0]->GetName(), QStringLiteral("Perenimi"));
  params[0]->SetValue(vix::opf::TVariant(QStringLiteral("Juurikas")));
  src.ds.ReloadRows();
  EXPECT_EQ(RowIDs(src.ds), std::vector<int>{3003});
  src.ds.SetMonth(2024, 4);
  params = src.ds.GetFilterParams();
  ASSERT_EQ(params.size(), 1U);
  EXPECT_EQ(params[0]->GetValue().ToString(), QStringLiteral("Juurikas"));
  EXPECT_EQ(RowIDs(src.ds), std::vector<int>{3003});
  // A new filter starts from its own values.
  src.ds.SetFilter(FilterOf(s, MonthFilters().byName));
  EXPECT_EQ(RowIDs(src.ds), std::vector<int>{3002});
  // No filter: no rows, no parameters.
  src.ds.SetFilter(nullptr);
  EXPECT_EQ(src.ds.GetRecordCount(), 0);
  EXPECT_TRUE(src.ds.GetFilterParams().empty());
}

// Jüri's day cells: 29 Feb a night shift to 6:00; 1 March 8:00..12:00 and 12:00..16:00;
// 2 March a vacation day; 3 March 8:00..12:00 and 22:00..6:00; 4 March 8:00..12:00 and
// 16:00..20:00; 6 March nothing.
TEST(MonthSource, DayCellsByMode) {
  struct Case {
    TGrDayInfo mode;
    int day;
    const char* shown;
  } cases[] = {
      {gdiATooH, 1, "480"},  // the items dated the day
      {gdiTTooH, 1, "840"},  // the minutes falling on the day: 6 h of the night too
      {gdiATooH, 3, "720"},  // the night shift whole on its own day
      {gdiTTooH, 3, "360"},
      {gdiATooH, 2, "0"},  // a vacation day gives no hours
      {gdiATooH, 6, "0"},
      {gdiCount, 1, "2"},
      {gdiCount, 2, "1"},
      {gdiCount, 6, "<none>"},
      {gdiName, 1, "P; P"},
      {gdiName, 3, "P; Öö"},  // a work type without a code shows its name
      {gdiName, 6, ""},
      {gdiTime4, 1, ".6:00; 8:00..16:00"},  // the night's end, adjacent work items as one span
      {gdiTime, 1, ".6; 8..16"},
      {gdiTime4, 2, ""},  // only a vacation: an empty text, not no value
      {gdiTime4, 3, "8:00..12:00; 22:00."},
      {gdiTime4, 4, ".6:00; 8:00..12:00; 16:00..20:00"},
      {gdiTime4, 6, "<none>"},
      {gdiTH_Time, 1, "<none>"},
      {gdiCount, 0, "<none>"},  // no day column
      {gdiCount, 32, "<none>"},
  };
  MonthSession s;
  Source src(s, MonthFilters().persons);
  for (const Case& c : cases)
    EXPECT_EQ(src.Day(3003, c.mode, c.day), QString::fromUtf8(c.shown))
        << vix::test::str(enumName(c.mode)) << " day " << c.day;
}

// A day column beyond the month's days shows nothing, though its Tag + DayBefore is a day
// with items (day 30 of February is 1 March).
TEST(MonthSource, DayColumnsBeyondTheMonthAreEmpty) {
  MonthSession s;
  Source src(s, MonthFilters().persons, 2024, 2);
  const int r = src.RecordOf(3003);
  ASSERT_GE(r, 0);
  EXPECT_EQ(src.Day(3003, gdiCount, 29), QStringLiteral("1"));
  for (TGrDayInfo mode : {gdiATooH, gdiTTooH, gdiCount, gdiName, gdiTime4})
    for (int day : {30, 31}) EXPECT_EQ(src.Day(3003, mode, day), QStringLiteral("<none>")) << day;
  EXPECT_EQ(src.ds.GetCellItems(r, Col(gbDays, 30)), nullptr);
}

TEST(MonthSource, TimeTextOptions) {
  struct Case {
    const char* name;
    std::function<void(TGrTimeTexts&)> set;
    int day;
    const char* shown;
  } cases[] = {
      {"GISD on", [](TGrTimeTexts& t) { t.HideCrossDayMarks = true; }, 1, "8:00..16:00"},
      {"GISD on, night", [](TGrTimeTexts& t) { t.HideCrossDayMarks = true; }, 3, "8:00..12:00; 22:00..6:00"},
      {"GISD on, after the night", [](TGrTimeTexts& t) { t.HideCrossDayMarks = true; }, 4, "8:00..12:00; 16:00..20:00"},
      {"own marks",
       [](TGrTimeTexts& t) {
         t.ItemSeparator = QStringLiteral(" | ");
         t.PrevDayPrefix = QStringLiteral("<");
         t.NextDaySuffix = QStringLiteral(">");
         t.StartEndSeparator = QStringLiteral("-");
       },
       3, "8:00-12:00 | 22:00>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MonthSession s;
    Source src(s, MonthFilters().persons);
    c.set(src.ds.TimeTexts());
    EXPECT_EQ(src.Day(3003, gdiTime4, c.day), QString::fromUtf8(c.shown));
  }
  // The user's options are read when the source is made.
  MonthSession s;
  Options(s).SetGISD(true);
  Options(s).SetGISe(QStringLiteral(" / "));
  Source src(s, MonthFilters().persons);
  EXPECT_EQ(src.Day(3003, gdiTime4, 3), QStringLiteral("8:00..12:00 / 22:00..6:00"));
}

TEST(MonthSource, EmployeeColumns) {
  MonthSession s;
  Source src(s, MonthFilters().persons);
  auto value = [&](int annex, int tag) { return Shown(src.ds.GetValue(src.RecordOf(annex), Col(gbEmployee, tag))); };
  // Plan states of March under the current plan.
  EXPECT_EQ(value(3011, -2), QStringLiteral("Kinnitatud"));
  EXPECT_EQ(value(3012, -2), QStringLiteral("Muudetud"));
  EXPECT_EQ(value(3003, -2), QString());
  // The running number is the grid model's; no grouping: empty group texts.
  EXPECT_EQ(value(3003, -3), QStringLiteral("<none>"));
  EXPECT_EQ(value(3003, -1), QString());
  EXPECT_EQ(value(3003, coltEesnimi), QStringLiteral("Jüri"));
  EXPECT_EQ(value(3001, coltLisaAlates), QStringLiteral("2024-01-01"));
  EXPECT_EQ(value(3001, coltLisaKuni), QStringLiteral("2024-03-15"));
  EXPECT_EQ(value(3002, coltLisaKuni), QStringLiteral("<none>"));
  EXPECT_EQ(value(3003, coltNormHMeetod), QStringLiteral("E-R"));
  EXPECT_EQ(value(3003, 21), QStringLiteral("<none>"));
  // Other bands and records outside the rows give nothing.
  EXPECT_EQ(Shown(src.ds.GetValue(src.RecordOf(3003), Col(gbShift, 1))), QStringLiteral("<none>"));
  EXPECT_EQ(Shown(src.ds.GetValue(src.ds.GetRecordCount(), Col(gbEmployee, coltEesnimi))), QStringLiteral("<none>"));
  // A row's annex is its object and its schedule owner.
  const int r = src.RecordOf(3003);
  EXPECT_EQ(src.ds.GetRowBO(r), std::get<vix::opf::IBaseBO>(src.ds.GetRowObject(r)));
  EXPECT_EQ(std::dynamic_pointer_cast<TBOToolepinguLisa>(src.ds.GetRowGraafikugaObjekt(r, Col(gbDays, 1))),
            std::dynamic_pointer_cast<TBOToolepinguLisa>(src.ds.GetRowBO(r)));
  const auto items = src.ds.GetCellItems(r, Col(gbDays, 1));
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->GetCount(), 2);
  EXPECT_EQ(src.ds.GetCellItems(r, Col(gbDays, 6)), nullptr);
  EXPECT_EQ(src.ds.GetRows()->GetCount(), src.ds.GetRecordCount());
}

TEST(MonthSource, GroupTexts) {
  MonthSession s;
  Source src(s, MonthFilters().persons);
  auto group = [&](int annex) { return Shown(src.ds.GetValue(src.RecordOf(annex), Col(gbEmployee, -1))); };
  src.ds.SetGrouping(vix::opf::GetBOOf<TBOGrupp>(*s.dm, 900));
  EXPECT_EQ(group(3003), QStringLiteral("Esimene"));
  EXPECT_EQ(group(3001), QString());
  // A grouping made on the fly loses its unsaved subgroups when the next one is taken.
  auto onTheFly = vix::opf::NewBOOf<TBOGrupp>(*s.dm);
  onTheFly->AddAlamgrupp(QStringLiteral("Teine"), src.ds.GetRows());
  src.ds.SetGrouping(onTheFly);
  EXPECT_EQ(group(3001), QStringLiteral("Teine"));
  src.ds.SetGrouping(nullptr);
  EXPECT_EQ(group(3001), QString());
  EXPECT_EQ(onTheFly->Items()->GetCount(), 0);
}

TEST(MonthSource, SumColumnsByKind) {
  MonthSession s;
  Source src(s, MonthFilters().persons);
  // Worked minutes (1), shifts (1103), the norm (1100), the month's overtime (1102), the
  // overtime before the month (4, none in the month itself), money (1101).
  const std::vector<int> ids{1, 1103, 1100, 1102, 4, 1101};
  int asked = 0;
  src.ds.OnGetSumList = [&](TGraafikuVaade view) {
    ++asked;
    EXPECT_EQ(view, gvVahetus);
    auto list = std::make_shared<vix::opf::TBaseBOList<TBOCalcVar>>();
    for (int id : ids) list->Add(vix::opf::GetBOOf<TBOCalcVar>(*s.dm, id));
    return vix::opf::IAnyBOList(list);
  };
  const int r = src.RecordOf(3003);
  // The column's place in the band chooses the variable, whatever its Tag.
  auto sum = [&](int index) { return src.ds.GetValue(r, Col(gbSums, 100 + index, index)); };
  // The hours falling in March: 6 h of the night from 29 February, 8 h on the 1st, 4 h and
  // the night on the 3rd, 8 h on the 4th; the vacation gives none.
  const int worked = 360 + 480 + 240 + 480 + 480;
  const int norm = 21 * 480;  // 21 working days of 8 h
  EXPECT_EQ(sum(0), QVariant(worked));
  EXPECT_EQ(sum(1), QVariant(7));
  EXPECT_EQ(sum(2), QVariant(norm));
  EXPECT_EQ(sum(3), QVariant(worked - norm));
  EXPECT_FALSE(sum(4).isValid());
  EXPECT_EQ(sum(5).typeId(), QMetaType::Double);
  EXPECT_EQ(sum(5).toDouble(), 0.0);
  EXPECT_FALSE(sum(6).isValid());  // beyond the list
  // The list is kept until the view changes.
  EXPECT_EQ(asked, 1);
  src.ds.SetViewKind(gvVahetus, gdiATooH);
  sum(0);
  EXPECT_EQ(asked, 2);
  // Without a list every sum column is empty, and nullptr is asked for again.
  src.ds.OnGetSumList = [&](TGraafikuVaade) {
    ++asked;
    return vix::opf::IAnyBOList();
  };
  src.ds.SetViewKind(gvVahetus, gdiATooH);
  EXPECT_FALSE(sum(0).isValid());
  EXPECT_FALSE(sum(0).isValid());
  EXPECT_EQ(asked, 4);
}

TEST(MonthSource, ChangesAreReported) {
  MonthSession s;
  TGraafikuteListDataSource ds(*s.dm);
  std::vector<int> reported;
  ds.OnChanged = [&](int record) { reported.push_back(record); };
  ds.SetMonth(2024, 3);                               // reloads (no rows)
  ds.SetFilter(FilterOf(s, MonthFilters().persons));  // reloads
  ds.SetViewKind(gvVahetus, gdiCount);                // the whole data
  ds.RefreshData();
  ds.ReportChanged(2);
  EXPECT_EQ(reported, (std::vector<int>{-1, -1, -1, -1, 2}));
}

// The rows of a contract's annexes (Mari's contract has two annexes in March, one in
// February), looked up again after every change of the record list.
TEST(MonthSource, RecordsOfAContractFollowTheRows) {
  MonthSession s;
  Source src(s, MonthFilters().persons);
  EXPECT_EQ(src.ds.RecordsOfContract(2001), Sorted({src.RecordOf(3001), src.RecordOf(3002)}));
  EXPECT_EQ(src.ds.RecordsOfContract(2002), std::vector<int>{src.RecordOf(3003)});
  EXPECT_TRUE(src.ds.RecordsOfContract(2009).empty());  // ended in February: no row
  EXPECT_TRUE(src.ds.RecordsOfContract(0).empty());
  src.ds.SetMonth(2024, 2);
  ASSERT_EQ(src.RecordOf(3002), -1);
  EXPECT_EQ(src.ds.RecordsOfContract(2001), std::vector<int>{src.RecordOf(3001)});
  EXPECT_EQ(src.ds.RecordsOfContract(2009), std::vector<int>{src.RecordOf(3010)});
  src.ds.SetFilter(nullptr);
  EXPECT_TRUE(src.ds.RecordsOfContract(2001).empty());
}

TEST(MonthSource, RefreshReadsTheRowsAgainWithoutRebuildingThem) {
  MonthSession s;
  Source src(s, MonthFilters().persons);
  const std::vector<int> before = RowIDs(src.ds);
  EXPECT_EQ(src.Day(3003, gdiCount, 6), QStringLiteral("<none>"));
  MonthDb().execute(
      QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                     "VALUES (2002, 45357, 600, 60, 300)"));
  // A vacation now covering Liis's whole March does not hide her until the rows are rebuilt.
  MonthDb().execute(QStringLiteral("UPDATE TAB_Puhkused SET Kuni = 45382 WHERE UID = 402"));
  Options(s).SetAutoHidePH(true);
  src.ds.RefreshData();
  EXPECT_EQ(RowIDs(src.ds), before);
  EXPECT_EQ(src.Day(3003, gdiCount, 6), QStringLiteral("1"));
  MonthDb().execute(QStringLiteral("DELETE FROM TAB_Graafik WHERE Tooleping = 2002 AND Kuupaev = 45357"));
  MonthDb().execute(QStringLiteral("UPDATE TAB_Puhkused SET Kuni = 45370 WHERE UID = 402"));
}

// The registers the rows' months use, in bulk: the work types of the activities inside
// the shifts (the month load itself reads the shifts' own) and the pay types, one load for
// those not loaded yet.
TEST(MonthSource, UsedRegistersLoadInBulk) {
  MonthDb().execute(QStringLiteral(
      "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (305, 'Paus', 0, 'F', 'F', 'F')"));
  MonthDb().execute(QStringLiteral(
      "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (306, 'Koolitus', 0, 'F', 'T', 'F')"));
  MonthDb().execute(QStringLiteral("INSERT INTO TAB_Tasuliik (UID, Name) VALUES (251, 'Öötasu')"));
  MonthDb().execute(QStringLiteral("INSERT INTO TAB_Tasuliik (UID, Name) VALUES (252, 'Põhitasu')"));
  MonthDb().execute(QStringLiteral("UPDATE TAB_Graafik SET Tasuliik = 251 WHERE Tooleping = 2010 AND Kuupaev = 45357"));
  MonthDb().execute(QStringLiteral("UPDATE TAB_Graafik SET Tasuliik = 252 WHERE Tooleping = 2010 AND Kuupaev = 45358"));
  for (const char* child : {"45356, 720, 30, 305", "45358, 600, 60, 306"})
    MonthDb().execute(QStringLiteral("INSERT INTO TAB_Graafik (Parent, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                                     "SELECT UID, 2010, %1 FROM TAB_Graafik WHERE Tooleping = 2010 AND Kuupaev = %2")
                          .arg(QLatin1String(child), QLatin1String(child, 5)));
  {
    MonthSession s;
    TGraafikuteListDataSource ds(*s.dm);
    ds.SetMonth(2024, 3);
    const std::vector<ILepingulisaKuuGraafik> months =
        TBOToolepinguLisa::GetKuuGraafikud({vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, 3011)}, 2024, 3);
    auto kind = [&](int id) { return vix::opf::GetBOOf<TBOTooliik>(*s.dm, id)->GetState(); };
    auto pay = [&](int id) { return vix::opf::GetBOOf<TBOTasuliik>(*s.dm, id)->GetState(); };
    EXPECT_EQ(kind(305), vix::opf::boID);
    EXPECT_EQ(pay(251), vix::opf::boID);
    ds.BulkLoadUsedRegisters(months);
    EXPECT_EQ(kind(305), vix::opf::boData);
    EXPECT_EQ(kind(306), vix::opf::boData);
    EXPECT_EQ(kind(kPuhkus), vix::opf::boID);
    EXPECT_EQ(pay(251), vix::opf::boData);
    EXPECT_EQ(pay(252), vix::opf::boData);
  }
  MonthDb().execute(QStringLiteral("DELETE FROM TAB_Graafik WHERE Tooliik IN (305, 306)"));
  MonthDb().execute(QStringLiteral("UPDATE TAB_Graafik SET Tasuliik = NULL WHERE Tooleping = 2010"));
  MonthDb().execute(QStringLiteral("DELETE FROM TAB_Tooliik WHERE UID IN (305, 306)"));
  MonthDb().execute(QStringLiteral("DELETE FROM TAB_Tasuliik WHERE UID IN (251, 252)"));
}

// Showing a month of 200 annexes, every day cell in three modes and the names, reads in a
// small fixed number of transactions (a read per row would take hundreds); so does reading
// it again ("Värskenda graafikuid": the annexes, contracts, persons and months).
TEST(MonthSource, AMonthOf200AnnexesReadsInBulk) {
  const QString next = QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE");
  for (bool hidePH : {false, true}) {
    SCOPED_TRACE(hidePH ? "AutoHidePH" : "");
    MonthSession s;
    Options(s).SetAutoHidePH(hidePH);
    const IBOFilter filter = FilterOf(s, MonthFilters().crowd);
    filter->Name();  // the filter itself is read before counting
    TGraafikuteListDataSource ds(*s.dm);
    ds.SetViewKind(gvVahetus, gdiATooH);
    ds.SetMonth(2024, 3);
    const int before = MonthDb().queryInt(next);
    ds.SetFilter(filter);
    ASSERT_EQ(ds.GetRecordCount(), hidePH ? 150 : 200);
    int total = 0;
    for (TGrDayInfo mode : {gdiATooH, gdiTime4, gdiName}) {
      ds.SetViewKind(gvVahetus, mode);
      for (int r = 0; r < ds.GetRecordCount(); ++r) {
        total += ds.GetValue(r, Col(gbEmployee, coltPerenimi)).toString().size();
        for (int d = 1; d <= 31; ++d) total += ds.GetValue(r, Col(gbDays, d)).toString().size();
      }
    }
    EXPECT_GT(total, 0);
    EXPECT_LT(MonthDb().queryInt(next) - before, 20);

    const int refreshed = MonthDb().queryInt(next);
    ds.RefreshData();
    int again = 0;
    for (int r = 0; r < ds.GetRecordCount(); ++r) {
      again += ds.GetValue(r, Col(gbEmployee, coltPerenimi)).toString().size();
      for (int d = 1; d <= 31; ++d) again += ds.GetValue(r, Col(gbDays, d)).toString().size();
    }
    EXPECT_GT(again, 0);
    EXPECT_LT(MonthDb().queryInt(next) - refreshed, 20);
  }
}

// 1600 contracts: the work types of their items are found with identity lists longer than
// Firebird's IN list takes, which the filter compiler splits.
TEST(MonthSource, AMonthOf1600ContractsLoads) {
  MonthSession s;
  Source src(s, MonthFilters().large);
  EXPECT_EQ(src.ds.GetRecordCount(), 1600);
  EXPECT_EQ(vix::opf::GetBOOf<TBOTooliik>(*s.dm, kPaev)->GetState(), vix::opf::boData);
  EXPECT_EQ(vix::opf::GetBOOf<TBOTooliik>(*s.dm, kOo)->GetState(), vix::opf::boData);
  src.ds.SetViewKind(gvVahetus, gdiATooH);
  EXPECT_EQ(Shown(src.ds.GetValue(1599, Col(gbDays, 1))), QStringLiteral("480"));
}

}  // namespace
}  // namespace qor::test
