// The month grid's cell answers over a real database: the day cells' texts and looks in
// each of the seven content modes, and a cell whose answer fails (a sum column whose
// calculated variable's stored condition cannot be read): its mark, and one log line per
// refresh however often the grid reads it.
#include <gtest/gtest.h>

#include <QStringList>

#include "model/bocalcvar.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "views/monthgrid/drawfixture.h"

namespace qor::test {
namespace {

TUserOptions& Options(DrawSession& s) {
  return std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser())->Options();
}

struct DayCell {
  int annex, day;
};
// Grey before the annex; a day without items; a red shift; a night shift with a green
// activity; remarks; absence runs (begun in February, across a week band and inside it,
// a sick day); a night shift; a shift and a vacation on one day; work without hours; a
// vacation day; a special day; a weekend.
const DayCell kCells[] = {{kAnna, 4},  {kAnna, 5},  {kAnna, 6},  {kAnna, 7},  {kAnna, 13},
                          {kCarl, 1},  {kCarl, 8},  {kCarl, 11}, {kCarl, 22}, {kCarl, 24},
                          {kCarl, 25}, {kDora, 15}, {kDora, 18}, {kDora, 20}, {kEero, 2}};

// A look as "<kind>:<text>" with " f<fill>", " b<background>", " t<text colour>" (TColor in
// hex) when set, " *" for remarks and " <first>-<last>" for a run.
QString LookText(const TDayCellLook* look) {
  if (!look) return QStringLiteral("-");
  static const char* const kinds = "=gariN";
  QString out = QString(QLatin1Char(kinds[look->Kind])) + QLatin1Char(':') + look->Text;
  const auto colour = [&](char what, std::int32_t c) {
    if (c != kColorNone) out += QStringLiteral(" ") + QLatin1Char(what) + QString::number(c, 16);
  };
  colour('f', look->Fill);
  colour('b', look->Colors.Back);
  colour('t', look->Colors.Text);
  if (look->Remarks) out += QStringLiteral(" *");
  if (look->Kind == TDayCellLook::dcAbsenceRun) out += QStringLiteral(" %1-%2").arg(look->RunFirst).arg(look->RunLast);
  return out;
}

// Each mode's answers of kCells: the texts (DisplayRole, the cells' Text) and the looks the
// painter draws, joined by "|".
TEST(MonthCells, AnswersOfTheSevenContentModes) {
  DrawSession s;
  struct Case {
    TGrDayInfo mode;
    const char* texts;
    const char* looks;
  };
  const Case cases[] = {
      {gdiATooH, "0:00|0:00|8:00|8:00|8:00|0:00|0:00|0:00|0:00|8:00|4:00|0:00|0:00|0:00|0:00",
       "g:|=:0:00|i:8:00 fff|i:8:00 fff00|i:8:00 fff *|r: fffff00 1-2|r: fffff00 8-12|r: fffff00 8-12|r: 22-22|"
       "i:8:00 fff|r: fffff00 25-25|i:K|r: fffff00 18-18|=:0:00 bffff tff|=:0:00"},
      {gdiTTooH, "0:00|0:00|8:00|2:00|8:00|0:00|0:00|0:00|0:00|2:00|10:00|0:00|0:00|0:00|0:00",
       "g:|=:0:00|i:8:00 fff|i:2:00 fff00|i:8:00 fff *|r: fffff00 1-2|r: fffff00 8-12|r: fffff00 8-12|r: 22-22|"
       "i:2:00 fff|r:10:00;  fffff00 25-25|i:K|r: fffff00 18-18|=:0:00 bffff tff|=:0:00"},
      {gdiCount, "||1|1|1|1|1|1|1|1|2|1|1||",
       "g:|=:|i:1 fff|i:1 fff00|i:1 fff *|r: fffff00 1-2|r: fffff00 8-12|r: fffff00 8-12|r: 22-22|i:1 fff|"
       "r: fffff00 25-25|i:1|r: fffff00 18-18|=: bffff tff|=:"},
      {gdiTime, "||8..16|22.|8..16|||||22.|.6; 8..12|9..11|||",
       "g:|=:|i:8..16 fff|i:22. fff00|i:8..16 fff *|r: fffff00 1-2|r: fffff00 8-12|r: fffff00 8-12|r: 22-22|"
       "i:22. fff|r:.6; 8..12;  fffff00 25-25|i:9..11|r: fffff00 18-18|=: bffff tff|=:"},
      {gdiName, "||P|Öö|P|PH|PH|PH|HA|P|P; PH|K|PH||",
       "g:|=:|i:P fff|i:Öö fff00|i:P fff *|r: fffff00 1-2|r: fffff00 8-12|r: fffff00 8-12|r: 22-22|i:P fff|"
       "r: fffff00 25-25|i:K|r: fffff00 18-18|=: bffff tff|=:"},
      {gdiTime4, "||8:00..16:00|22:00.|8:00..16:00|||||22:00.|.6:00; 8:00..12:00|9:00..11:00|||",
       "g:|=:|i:8:00..16:00 fff|i:22:00. fff00|i:8:00..16:00 fff *|r: fffff00 1-2|r: fffff00 8-12|"
       "r: fffff00 8-12|r: 22-22|i:22:00. fff|r:.6; 8..12;  fffff00 25-25|i:9:00..11:00|r: fffff00 18-18|"
       "=: bffff tff|=:"},
      // No day values in this mode: looks without items' kinds, absences still runs.
      {gdiTH_Time, "||||||||||||||",
       "g:|=:|=:|=:|=:|r: fffff00 1-2|r: fffff00 8-12|r: fffff00 8-12|r: 22-22|=:|r: fffff00 25-25|=:|"
       "r: fffff00 18-18|=: bffff tff|=:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    DrawWindow w(s, gvVahetus, c.mode);
    TMonthGridModel& grid = w.Grid();
    QStringList texts, looks;
    for (const DayCell& cell : kCells) {
      const int record = w.RecordOf(cell.annex);
      const int column = grid.ColumnOf(gbDays, cell.day);
      ASSERT_GE(record, 0);
      const TMonthCell& answer = grid.DrawnCell(record, column);
      EXPECT_EQ(grid.index(grid.RowOfRecord(record), column).data().toString(), answer.Text);
      EXPECT_FALSE(answer.Failed);
      texts << answer.Text;
      looks << LookText(answer.Look);
    }
    EXPECT_EQ(texts.join(QLatin1Char('|')), QString::fromUtf8(c.texts));
    EXPECT_EQ(looks.join(QLatin1Char('|')), QString::fromUtf8(c.looks));
  }
}

// The warnings written while a test runs.
QStringList& Logged() {
  static QStringList lines;
  return lines;
}
void Collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtWarningMsg) Logged() << text;
}

// A sum column whose variable's stored condition is not a condition stream: every cell of
// it fails, shows the mark and keeps it; the other cells answer as before. The first failure
// after a refresh is logged, once, however many cells fail and however often they are read.
TEST(MonthCells, AFailingCellShowsTheMarkAndIsLoggedOncePerRefresh) {
  DrawSession s;
  DrawDb().execute(
      QStringLiteral("INSERT INTO TAB_CalcVar (UID, Name, BLR, VarType, Source) "
                     "VALUES (870, 'Katki', x'FFFFFFFF676172626167', 0, 'cvsGraafik')"));
  vix::opf::IAnyBOList sums = TBOCalcVar::StaticClass().NewList();
  sums->AddBO(vix::opf::GetBOOf<TBOCalcVar>(*s.dm, 870));
  Options(s).SetSumCols(sums);
  Logged().clear();
  const QtMessageHandler before = qInstallMessageHandler(Collect);
  {
    DrawWindow w(s);
    TMonthGridModel& grid = w.Grid();
    const int sum = grid.ColumnOf(gbSums, grid.Bands().back().Columns.front().Tag);
    const int name = grid.ColumnOf(gbEmployee, coltNimi);
    ASSERT_GE(sum, 0);
    const auto readAll = [&] {
      for (int round = 0; round < 2; ++round)
        for (int r = 0; r < grid.rowCount(); ++r) {
          const int record = grid.RecordOf(r);
          if (record < 0) continue;
          const TMonthCell& cell = grid.DrawnCell(record, sum);
          EXPECT_TRUE(cell.Failed);
          EXPECT_EQ(cell.Text, kFailedCellText.toString());
          EXPECT_EQ(cell.Colors, kFailedCellColors);
          EXPECT_EQ(grid.index(r, sum).data().toString(), kFailedCellText.toString());
          EXPECT_FALSE(grid.Cell(record, name).Failed);
        }
    };
    readAll();
    ASSERT_EQ(Logged().size(), 1);
    EXPECT_TRUE(Logged().front().startsWith(QStringLiteral("Kuugraafiku lahter"))) << Logged().front().toStdString();
    EXPECT_TRUE(Logged().front().contains(QStringLiteral("\"Katki\""))) << Logged().front().toStdString();
    w.wnd.RefreshGrid();
    readAll();
    EXPECT_EQ(Logged().size(), 2) << "one line per refresh";
  }
  qInstallMessageHandler(before);
  Options(s).SetSumCols(nullptr);
  DrawDb().execute(QStringLiteral("DELETE FROM TAB_CalcVar WHERE UID = 870"));
}

}  // namespace
}  // namespace qor::test
