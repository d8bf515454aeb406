/*
 * Reads the month grid into a table of texts and colours and serialises that table as tabbed text,
 * HTML, XML or an XML spreadsheet. ReadGridForExport needs the live grid, while WriteGridExport
 * works from the table alone, so the two steps can be used apart. The colours are settled while
 * reading; the writers only leave out those that are unset. The document is built as one QString
 * and encoded as UTF-8 at the very end, which is what the HTML and XML headers declare.
 */
#include "views/monthgrid/gridexport.h"

#include <QMap>

#include "model/useroptions.h"
#include "views/monthgrid/monthgridmodel.h"

namespace qor {

namespace {

// Serves the XML kinds too: the entities it writes for <, >, & and the double quote are all
// predefined in XML, and escaping the quote lets band captions stand in attributes.
QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// Two values stand for no colour of its own; the writers then omit the attribute or style part.
bool HasColour(std::int32_t c) { return c != kColorNone && c != kColorDefault; }

// A cell's colours as drawn: its own (the export colours of a day cell), else its look's
// background and fill.
TGridColors DrawnColors(const TMonthCell& cell) {
  const TGridColors& own = cell.Colors;
  // A background of its own settles both colours, even if the text colour is unset; the look is
  // not consulted.
  if (HasColour(own.Back)) return own;
  const TDayCellLook* look = cell.Look;
  if (!look) return own;
  TGridColors colors = look->Colors;
  // The order decides which background wins: the look's own, over it the fill unless the cell is
  // marked, and over both the grey of a dcGrey cell.
  if (!look->Marked && HasColour(look->Fill)) colors.Back = look->Fill;
  if (look->Kind == TDayCellLook::dcGrey) colors.Back = 0x808080;
  if (!HasColour(colors.Text)) colors.Text = own.Text;
  return colors;
}

QString SpreadsheetCells(const std::vector<TGridExportCell>& row, const QMap<std::int64_t, QString>& styles) {
  QString out;
  for (const TGridExportCell& cell : row) {
    // Background in the upper 32 bits, text colour in the lower. The unsigned cast keeps a
    // negative text colour from overwriting the upper half. The formula must stay the same as the
    // one that fills the styles in WriteGridExport, or the lookup finds nothing.
    const std::int64_t key = (std::int64_t(cell.Colors.Back) << 32) | std::uint32_t(cell.Colors.Text);
    const auto style = styles.find(key);
    out += QStringLiteral("    <Cell");
    // A cell with neither colour was given no style, so it is written without a StyleID.
    if (style != styles.end()) out += QStringLiteral(" ss:StyleID=\"%1\"").arg(*style);
    // Every cell is typed as a string, so hours and times stay the text that was shown.
    out += QStringLiteral("><Data ss:Type=\"String\">") + Escaped(cell.Text) + QStringLiteral("</Data></Cell>\n");
  }
  return out;
}

}  // namespace

// A TColor holds red in its lowest byte, so the bytes are written from the lowest up: 0x112233
// becomes "#332211".
QString HtmlColour(std::int32_t color) {
  const std::uint32_t c = std::uint32_t(color);
  return QStringLiteral("#%1%2%3")
      .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
      .toUpper();
}

TGridExportKind GridExportKindOf(int filterIndex) {
  switch (filterIndex) {
    case 1:
      return gekSpreadsheet;
    case 2:
      return gekHtml;
    case 4:
      return gekXml;
    // Index 3, the text filter, has no case of its own and arrives here with the unknown ones.
    default:
      return gekText;
  }
}

TGridExportTable ReadGridForExport(TMonthGridModel& grid) {
  // Must come before the rows are counted, since records inside a collapsed group have no row to
  // read. The groups are left expanded.
  grid.ExpandAll();
  TGridExportTable table;
  for (int c = 0; c < grid.columnCount(); ++c) {
    table.Bands << grid.BandAt(c).Caption;
    table.Columns << grid.ColumnDefAt(c).Caption;
  }
  for (int r = 0; r < grid.rowCount(); ++r) {
    std::vector<TGridExportCell> row(std::size_t(grid.columnCount()));
    const int record = grid.RecordOf(r);
    for (int c = 0; c < grid.columnCount(); ++c) {
      TGridExportCell& cell = row[std::size_t(c)];
      if (record < 0) {
        // Such a row has no record to ask for a drawn cell, so its colours keep the defaults of
        // TGridExportCell.
        cell.Text = grid.index(r, c).data(Qt::DisplayRole).toString();  // a group row or footer
        continue;
      }
      const TMonthCell& shown = grid.DrawnCell(record, c);
      cell.Text = shown.Text;
      cell.Colors = DrawnColors(shown);
    }
    table.Rows.push_back(std::move(row));
  }
  return table;
}

QByteArray WriteGridExport(const TGridExportTable& table, TGridExportKind kind) {
  QString out;
  switch (kind) {
    case gekText: {
      out = table.Columns.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
      for (const auto& row : table.Rows) {
        QStringList texts;
        for (const TGridExportCell& cell : row) texts << cell.Text;
        // Every row ends with a line break, the last one included.
        out += texts.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
      }
      break;
    }
    case gekHtml: {
      out = QStringLiteral("<html>\n<head><meta charset=\"utf-8\"></head>\n<body>\n<table border=\"1\">\n<tr>");
      for (const QString& c : table.Columns) out += QStringLiteral("<th>") + Escaped(c) + QStringLiteral("</th>");
      out += QStringLiteral("</tr>\n");
      for (const auto& row : table.Rows) {
        out += QStringLiteral("<tr>");
        for (const TGridExportCell& cell : row) {
          out += QStringLiteral("<td");
          if (HasColour(cell.Colors.Back)) out += QStringLiteral(" bgcolor=\"%1\"").arg(HtmlColour(cell.Colors.Back));
          out += QLatin1Char('>');
          // The two-argument arg fills both places in one pass, so a "%1" inside a cell's text is
          // not taken for a placeholder.
          if (HasColour(cell.Colors.Text))
            out += QStringLiteral("<font color=\"%1\">%2</font>").arg(HtmlColour(cell.Colors.Text), Escaped(cell.Text));
          else
            out += Escaped(cell.Text);
          out += QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr>\n");
      }
      out += QStringLiteral("</table>\n</body>\n</html>\n");
      break;
    }
    case gekXml: {
      out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<grid>\n  <columns>\n");
      // Bands is indexed by the column count, so a table must hold one band caption per column, as
      // ReadGridForExport fills it.
      for (int c = 0; c < table.Columns.size(); ++c)
        out += QStringLiteral("    <column band=\"%1\">%2</column>\n")
                   .arg(Escaped(table.Bands[c]), Escaped(table.Columns[c]));
      out += QStringLiteral("  </columns>\n");
      for (const auto& row : table.Rows) {
        out += QStringLiteral("  <row>\n");
        for (const TGridExportCell& cell : row) {
          out += QStringLiteral("    <cell");
          if (HasColour(cell.Colors.Back))
            out += QStringLiteral(" background=\"%1\"").arg(HtmlColour(cell.Colors.Back));
          if (HasColour(cell.Colors.Text)) out += QStringLiteral(" color=\"%1\"").arg(HtmlColour(cell.Colors.Text));
          out += QLatin1Char('>') + Escaped(cell.Text) + QStringLiteral("</cell>\n");
        }
        out += QStringLiteral("  </row>\n");
      }
      out += QStringLiteral("</grid>\n");
      break;
    }
    case gekSpreadsheet: {
      // One style per colour pair met, in the order met.
      QMap<std::int64_t, QString> styles;
      // Collected ahead of the rows because the Styles element stands before the worksheet, while
      // the pairs are known only after going through every cell.
      QString styleText;
      for (const auto& row : table.Rows)
        for (const TGridExportCell& cell : row) {
          if (!HasColour(cell.Colors.Back) && !HasColour(cell.Colors.Text)) continue;
          const std::int64_t key = (std::int64_t(cell.Colors.Back) << 32) | std::uint32_t(cell.Colors.Text);
          if (styles.contains(key)) continue;
          // Numbered from the size before the insert, so the first pair is s1 and the next new one
          // s2.
          const QString id = QStringLiteral("s%1").arg(styles.size() + 1);
          styles.insert(key, id);
          styleText += QStringLiteral("  <Style ss:ID=\"%1\">").arg(id);
          // A pair may have just one colour set; only that part is written and the other stays the
          // spreadsheet's default.
          if (HasColour(cell.Colors.Back))
            styleText +=
                QStringLiteral("<Interior ss:Color=\"%1\" ss:Pattern=\"Solid\"/>").arg(HtmlColour(cell.Colors.Back));
          if (HasColour(cell.Colors.Text))
            styleText += QStringLiteral("<Font ss:Color=\"%1\"/>").arg(HtmlColour(cell.Colors.Text));
          styleText += QStringLiteral("</Style>\n");
        }
      out = QStringLiteral(
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
          "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
          "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n <Styles>\n");
      out += styleText + QStringLiteral(" </Styles>\n <Worksheet ss:Name=\"Graafik\">\n  <Table>\n   <Row>\n");
      for (const QString& c : table.Columns)
        out += QStringLiteral("    <Cell><Data ss:Type=\"String\">") + Escaped(c) + QStringLiteral("</Data></Cell>\n");
      out += QStringLiteral("   </Row>\n");
      for (const auto& row : table.Rows)
        out += QStringLiteral("   <Row>\n") + SpreadsheetCells(row, styles) + QStringLiteral("   </Row>\n");
      out += QStringLiteral("  </Table>\n </Worksheet>\n</Workbook>\n");
      break;
    }
  }
  return out.toUtf8();
}

}  // namespace qor
