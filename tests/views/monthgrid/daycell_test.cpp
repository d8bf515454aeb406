// How the month grid draws its day cells, decided per row over a real database: grey days,
// the items' colours, remarks, the background's precedence, absence runs and codes, the
// previous-day text, the shift view's counts and the day headers' hints.
#include <gtest/gtest.h>

#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "views/monthgrid/drawfixture.h"

namespace qor::test {
namespace {

TUserOptions& Options(DrawSession& s) {
  return std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser())->Options();
}

struct KindCase {
  int annex;
  int day;
  TDayCellLook::TKind kind;
  std::int32_t fill;
};

TEST(DayCells, GreyOutsideTheAnnexAndUnderASuspendedMethodElseItemColours) {
  DrawSession s;
  Options(s).SetAutoHideNHM(false);  // the suspended annex shown
  DrawWindow w(s);
  Options(s).SetAutoHideNHM(true);
  const KindCase cases[] = {
      {kAnna, 1, TDayCellLook::dcGrey, kColorNone},  // before the annex's start
      {kAnna, 4, TDayCellLook::dcGrey, kColorNone},
      {kAnna, 5, TDayCellLook::dcGrid, kColorNone},   // valid, no items: the grid's
      {kAnna, 6, TDayCellLook::dcItems, 0x0000FF},    // the work type's TColor: red
      {kAnna, 7, TDayCellLook::dcItems, 0x00FF00},    // no colour: its coloured activity's
      {kBert, 10, TDayCellLook::dcGrey, kColorNone},  // suspended
      {kDora, 2, TDayCellLook::dcGrid, kColorNone},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(QStringLiteral("annex %1 day %2").arg(c.annex).arg(c.day).toStdString());
    const TDayCellLook& look = w.Look(c.annex, c.day);
    EXPECT_EQ(look.Kind, c.kind);
    EXPECT_EQ(look.Fill, c.fill);
    if (c.kind == TDayCellLook::dcGrey) {
      EXPECT_TRUE(look.Text.isEmpty());
    }
  }
  EXPECT_TRUE(w.Look(kAnna, 13).Remarks);
  EXPECT_FALSE(w.Look(kAnna, 6).Remarks);
  EXPECT_EQ(w.Look(kAnna, 6).Text, QStringLiteral("8:00"));
}

TEST(DayCells, BackgroundPrecedence) {
  const TMonthGridStyles styles = [] {
    TMonthGridStyles s;
    s.CellWeekend = 0x111111;
    s.CellPreHoliday = 0x222222;
    s.CellHoliday = 0x333333;
    return s;
  }();
  const TGridColors marking{0x0000AA, 0x00AA00};
  const TGridColors noBack{0x0000AA, kColorNone};
  const TSpecialDay special{0, QStringLiteral("Eri"), {255, 0xFFFF00}, {}};
  const TSpecialDay plain{0, QStringLiteral("Tühi"), {kColorNone, kColorNone}, {}};
  struct Case {
    const char* what;
    const TGridColors* marking;
    const TSpecialDay* special;
    TPaevaTyyp type;
    TGridColors expected;
  };
  const Case cases[] = {
      {"marking over special day and holiday", &marking, &special, ptRiigipyha, marking},
      {"marking without background: the special day", &noBack, &special, ptRiigipyha, special.Cell},
      {"special day over holiday", nullptr, &special, ptRiigipyha, special.Cell},
      {"special day without colours: the day type", nullptr, &plain, ptRiigipyha, {kColorNone, 0x333333}},
      {"weekend", nullptr, nullptr, ptNadalavahetus, {kColorNone, 0x111111}},
      {"pre-holiday", nullptr, nullptr, ptLyhendatud, {kColorNone, 0x222222}},
      {"working day: the default", nullptr, nullptr, ptToopaev, {kColorNone, kColorNone}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DayCellColors(c.marking, c.special, c.type, styles), c.expected);
  }
  // A day-type colour not set leaves the default.
  EXPECT_EQ(DayCellColors(nullptr, nullptr, ptNadalavahetus, TMonthGridStyles{}),
            (TGridColors{kColorNone, kColorNone}));
}

TEST(DayCells, BackgroundsOfARowFromSpecialDaysAndTheRowsCalendar) {
  DrawSession s;
  Options(s).SetGrNVBC(0x111111);
  Options(s).SetGrPEBC(0x222222);
  Options(s).SetGrPyBC(0x333333);
  DrawWindow w(s);
  EXPECT_EQ(w.Look(kDora, 2).Colors.Back, 0x111111);  // Saturday
  EXPECT_EQ(w.Look(kDora, 28).Colors.Back, 0x222222);
  EXPECT_EQ(w.Look(kDora, 29).Colors.Back, 0x333333);
  EXPECT_EQ(w.Look(kDora, 20).Colors, (TGridColors{255, 65535}));
  EXPECT_EQ(w.Look(kDora, 26).Colors.Back, 16711935);  // the first special day of the date
  EXPECT_EQ(w.Look(kDora, 27).Colors, (TGridColors{kColorNone, kColorNone}));
  Options(s).SetGrNVBC(kColorNone);
  Options(s).SetGrPEBC(kColorNone);
  Options(s).SetGrPyBC(kColorNone);
}

TEST(DayCells, AbsenceRunsCrossWeekBandsAndStopAtAnotherWorkType) {
  DrawSession s;
  DrawWindow w(s);
  struct Run {
    int day, first, last;
    const char* unit;
  };
  const Run runs[] = {
      {1, 1, 2, "Puhkus   "},                              // begun in February: from the month's first day
      {2, 1, 2, "Puhkus   "},    {8, 8, 12, "Puhkus   "},  // Friday to Tuesday, two week bands
      {11, 8, 12, "Puhkus   "},  {12, 8, 12, "Puhkus   "},  {20, 20, 21, "Puhkus   "},
      {21, 20, 21, "Puhkus   "}, {22, 22, 22, "Haigus   "},  // another work type ends the run
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.day);
    const TDayCellLook& look = w.Look(kCarl, r.day);
    EXPECT_EQ(look.Kind, TDayCellLook::dcAbsenceRun);
    EXPECT_EQ(look.RunFirst, r.first);
    EXPECT_EQ(look.RunLast, r.last);
    EXPECT_EQ(look.RunUnit, QString::fromUtf8(r.unit));
  }
  EXPECT_EQ(w.Look(kCarl, 8).Fill, 0xFFFF00);
  EXPECT_EQ(w.Look(kCarl, 22).Fill, kColorNone);
  EXPECT_EQ(w.Look(kCarl, 13).Kind, TDayCellLook::dcGrid);
}

// A day's look is decided on its own first need: a day inside a run asked for first reads
// only its own and the run's first day's cells, and shows the first day's texts.
TEST(DayCells, ADayIsDecidedWhenAskedFor) {
  DrawSession s;
  DrawWindow w(s);
  TMonthGridModel& grid = w.Grid();
  grid.DropAll();
  const long long before = grid.ComputedCells();
  const TDayCellLook inside = w.Look(kCarl, 11);
  EXPECT_EQ(grid.ComputedCells() - before, 2);
  EXPECT_EQ(inside.RunFirst, 8);
  EXPECT_EQ(inside.RunUnit, QStringLiteral("Puhkus   "));
  const TDayCellLook first = w.Look(kCarl, 8);
  EXPECT_EQ(grid.ComputedCells() - before, 2);
  EXPECT_EQ(inside.Text, first.Text);
}

TEST(DayCells, AbsenceCodesAfterThePreviousDayText) {
  DrawSession s;
  Options(s).SetGrPuuduTah(true);
  struct Case {
    TGrDayInfo mode;
    bool hideCrossDay;
    const char* text;
  };
  // 25 March: the night shift of the 24th to 6:00, a shift 8:00..12:00, vacation from 12:00;
  // the codes are those of the day's items.
  const Case cases[] = {
      {gdiTime, false, ".6; 8..12; P; PH"}, {gdiTime4, false, ".6; 8..12; P; PH"},
      {gdiTime, true, "8..12; P; PH"},      {gdiTTooH, false, "10:00; P; PH"},
      {gdiATooH, false, "P; PH"},           {gdiCount, false, "P; PH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode) * 10 + int(c.hideCrossDay));
    Options(s).SetGISD(c.hideCrossDay);
    DrawWindow w(s, gvVahetus, c.mode);
    const TDayCellLook& look = w.Look(kCarl, 25);
    EXPECT_EQ(look.Kind, TDayCellLook::dcAbsence);
    EXPECT_EQ(look.Text, QString::fromUtf8(c.text));
    EXPECT_EQ(w.Look(kCarl, 9).Text, QStringLiteral("PH"));  // one item: codes only
  }
  Options(s).SetGISD(false);
  Options(s).SetGrPuuduTah(false);
}

TEST(DayCells, CodesForItemsWithoutHoursAndTheShiftViewsCount) {
  DrawSession s;
  {
    DrawWindow w(s, gvVahetus, gdiATooH);
    EXPECT_EQ(w.Look(kDora, 15).Kind, TDayCellLook::dcItems);
    EXPECT_EQ(w.Look(kDora, 15).Text, QStringLiteral("K"));
  }
  DrawWindow w(s, gvTootaja, gdiATooH);
  int shown = 0;
  for (int r = 0; r < w.Grid().Source()->GetRecordCount(); ++r) {
    const TDayCellLook* look = w.Grid().DayLook(r, 18);  // the vacation row: 0 hours
    if (look && look->Kind == TDayCellLook::dcShiftCount) {
      EXPECT_EQ(look->Text, QStringLiteral("(2)"));
      ++shown;
    }
  }
  EXPECT_EQ(shown, 1);
}

TEST(DayCells, DayHeaderHints) {
  DrawSession s;
  DrawWindow w(s);
  auto hint = w.wnd.DayHeaderHint(26);
  EXPECT_EQ(hint.Caption, QStringLiteral("teisipäev, 26 märts"));
  EXPECT_EQ(hint.Lines, (QStringList{QStringLiteral("Esimene"), QStringLiteral("Teine")}));
  EXPECT_EQ(w.Grid().ColumnDefAt(w.Grid().ColumnOf(gbDays, 26)).Caption, QStringLiteral("Esimene"));
  EXPECT_EQ(w.Grid().ColumnDefAt(w.Grid().ColumnOf(gbDays, 26)).HeaderStyle.Back, 255);
  w.wnd.SetMonth(2024, 2);
  hint = w.wnd.DayHeaderHint(23);
  EXPECT_EQ(hint.Caption, QStringLiteral("reede, 23 veebruar"));
  EXPECT_EQ(hint.Lines, QStringList{QStringLiteral("Pühadeeelne lühendatud tööpäev")});
  EXPECT_EQ(w.wnd.DayHeaderHint(24).Lines, QStringList{QStringLiteral("Iseseisvuspäev")});
  EXPECT_TRUE(w.wnd.DayHeaderHint(22).Lines.isEmpty());
  EXPECT_TRUE(w.wnd.DayHeaderHint(30).Caption.isEmpty());
}

}  // namespace
}  // namespace qor::test
