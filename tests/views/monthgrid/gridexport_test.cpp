// Export mode and the screen export over a real database: the day cells' texts and colours
// by the cell mode while exporting, the way back, and each file kind holding the grid's
// export texts when read back.
#include "views/monthgrid/gridexport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

#include "support/testdb.h"
#include "views/monthgrid/drawfixture.h"

namespace qor::test {
namespace {

QString Text(DrawWindow& w, int annex, int day) {
  TMonthGridModel& grid = w.Grid();
  return grid.index(grid.RowOfRecord(w.RecordOf(annex)), grid.ColumnOf(gbDays, day)).data().toString();
}

TEST(ScreenExport, DayTextsAndColoursByTheCellMode) {
  DrawSession s;
  struct Case {
    TGrDayInfo mode;
    int annex, day;
    const char* shown;     // the cell mode's text
    const char* exported;  // in export mode
  };
  const Case cases[] = {
      {gdiCount, kCarl, 25, "2", "1; Puhkus"},  // a shift and a vacation
      {gdiCount, kCarl, 9, "1", "Puhkus"},
      {gdiCount, kAnna, 6, "1", "1"},
      {gdiTime, kCarl, 25, ".6; 8..12", ".6; 8..12; Puhkus"},
      {gdiTime, kCarl, 9, "", "Puhkus"},
      {gdiATooH, kAnna, 6, "8:00", "8:00"},
      {gdiATooH, kAnna, 5, "0:00", ""},  // no items
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode) * 100 + c.day);
    DrawWindow w(s, gvVahetus, c.mode);
    EXPECT_EQ(Text(w, c.annex, c.day), QString::fromUtf8(c.shown));
    w.wnd.PrepareForExport(true);
    EXPECT_EQ(Text(w, c.annex, c.day), QString::fromUtf8(c.exported));
    w.wnd.PrepareForExport(false);
    EXPECT_EQ(Text(w, c.annex, c.day), QString::fromUtf8(c.shown)) << "off restores";
  }
  // The hour modes: items without hours show their captions; colours by the first coloured
  // item, grey outside the annex.
  DrawWindow w(s, gvVahetus, gdiATooH);
  TMonthGridModel& grid = w.Grid();
  const auto items = grid.Source()->GetCellItems(w.RecordOf(kDora), TGridColumn{gbDays, 15, 0});
  w.wnd.PrepareForExport(true);
  EXPECT_EQ(Text(w, kDora, 15), grid.Source()->ItemCaptionsText(items));
  EXPECT_FALSE(Text(w, kDora, 15).isEmpty());
  EXPECT_EQ(grid.CellColors(w.RecordOf(kAnna), grid.ColumnOf(gbDays, 6)).Back, 0x0000FF);
  EXPECT_EQ(grid.CellColors(w.RecordOf(kAnna), grid.ColumnOf(gbDays, 2)).Back, 0x808080);
  EXPECT_EQ(grid.CellColors(w.RecordOf(kAnna), grid.ColumnOf(gbDays, 5)).Back, kColorNone);
  w.wnd.PrepareForExport(false);
  EXPECT_EQ(grid.CellColors(w.RecordOf(kAnna), grid.ColumnOf(gbDays, 6)).Back, kColorNone);
}

// The texts of the cells of an XML file's elements named `cell` in order.
QStringList XmlTexts(const QByteArray& bytes, const QString& cell) {
  QXmlStreamReader xml(bytes);
  QStringList texts;
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == cell) texts << xml.readElementText();
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return texts;
}

TEST(ScreenExport, EachKindHoldsTheExportTexts) {
  DrawSession s;
  DrawWindow w(s, gvVahetus, gdiCount);
  w.wnd.PrepareForExport(true);
  const TGridExportTable table = ReadGridForExport(w.Grid());
  w.wnd.PrepareForExport(false);
  ASSERT_EQ(table.Rows.size(), 4u);
  QStringList all;
  for (const auto& row : table.Rows)
    for (const TGridExportCell& cell : row) all << cell.Text;
  ASSERT_TRUE(all.contains(QStringLiteral("1; Puhkus")));
  ASSERT_TRUE(all.contains(QStringLiteral("Anna Aru")));

  // Text: the captions, then a tab between cells.
  const QStringList lines = QString::fromUtf8(WriteGridExport(table, gekText)).split(QStringLiteral("\r\n"));
  EXPECT_EQ(lines.front().split(QLatin1Char('\t')), table.Columns);
  QStringList fromText;
  for (int i = 1; i < lines.size(); ++i)
    if (!lines[i].isEmpty()) fromText += lines[i].split(QLatin1Char('\t'));
  EXPECT_EQ(fromText, all);
  // XML: a cell element per cell; the spreadsheet: the captions' row first.
  EXPECT_EQ(XmlTexts(WriteGridExport(table, gekXml), QStringLiteral("cell")), all);
  const QStringList sheet = XmlTexts(WriteGridExport(table, gekSpreadsheet), QStringLiteral("Data"));
  EXPECT_EQ(sheet.mid(0, table.Columns.size()), table.Columns);
  EXPECT_EQ(sheet.mid(table.Columns.size()), all);
  // One style per colour pair.
  const QString sheetText = QString::fromUtf8(WriteGridExport(table, gekSpreadsheet));
  EXPECT_EQ(sheetText.count(QStringLiteral("<Interior ss:Color=\"#FF0000\"")), 1);
  const QString html = QString::fromUtf8(WriteGridExport(table, gekHtml));
  EXPECT_TRUE(html.contains(QStringLiteral("<td>1; Puhkus</td>")) || html.contains(QStringLiteral(">1; Puhkus<")));
  EXPECT_TRUE(html.contains(QStringLiteral("bgcolor=\"#FF0000\"")));
  EXPECT_EQ(GridExportKindOf(1), gekSpreadsheet);
  EXPECT_EQ(GridExportKindOf(2), gekHtml);
  EXPECT_EQ(GridExportKindOf(3), gekText);
  EXPECT_EQ(GridExportKindOf(4), gekXml);
}

TEST(ScreenExport, SavesTheFileAndAnswersTheMessage) {
  DrawSession s;
  DrawWindow w(s, gvVahetus, gdiCount);
  vix::test::TempDir dir;
  const QString path = dir.path() + QStringLiteral("/graafik.xml");
  EXPECT_EQ(w.wnd.SaveScreen(path, 4),
            QStringLiteral("Ekraanil olev graafik salvestatud faili \"") + path + QLatin1Char('"'));
  EXPECT_FALSE(w.wnd.Exporting());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(XmlTexts(file.readAll(), QStringLiteral("cell")).contains(QStringLiteral("1; Puhkus")));
  const QString bad = dir.path() + QStringLiteral("/puudub/graafik.txt");
  EXPECT_THROW(w.wnd.SaveScreen(bad, 3), vix::Exception);
  EXPECT_FALSE(w.wnd.Exporting());
}

}  // namespace
}  // namespace qor::test
