#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "views/monthgrid/monthgridbands.h"

// The month grid saved to a file ("Salvesta ekraan"): the shown texts and colours of every
// row (all groups expanded) read into a plain table, written as text, an HTML table, XML or
// an XML spreadsheet kept under the ".xls" name (docs/screen-export.md describes the XML
// layouts). Qt Core only.
namespace qor {

class TMonthGridModel;

// The kinds by the save dialog's filter index.
enum TGridExportKind : std::uint8_t {
  gekSpreadsheet = 1,  // "Exceli failid": the XML spreadsheet
  gekHtml = 2,         // "HTML failid"
  gekText = 3,         // "Tekstifailid": a tab between cells
  gekXml = 4,          // "XML failid"
};

// The save dialog's title and filters.
inline constexpr QStringView kScreenExportTitle = u"Salvesta ekraanil olev graafik faili";
inline constexpr QStringView kScreenExportFilter =
    u"Exceli failid|*.xls|HTML failid|*.htm;*.html|Tekstifailid|*.txt;*.csv|XML failid|*.xml";
// The message after the save: this, a blank and the file name in double quotes.
inline constexpr QStringView kScreenExportDone = u"Ekraanil olev graafik salvestatud faili";

struct TGridExportCell {
  QString Text;
  TGridColors Colors;  // TColor, kColorNone: the default
};

// The table as shown: band captions over the columns, the columns' captions, the rows
// (group rows hold their text in the first cell).
struct TGridExportTable {
  QStringList Bands;    // per column: its band's caption
  QStringList Columns;  // per column: its caption
  std::vector<std::vector<TGridExportCell>> Rows;
};

// Expands every group of `grid` and reads every row's shown texts and colours: a record's
// cells from their drawn answers (their own colours, else a day cell's look's background
// and fill), group rows and footers from the grid's texts.
TGridExportTable ReadGridForExport(TMonthGridModel& grid);

// The file's bytes (UTF-8): text rows joined by "\r\n" with a tab between cells (the
// column captions first); HTML, XML and the spreadsheet as docs/screen-export.md says.
QByteArray WriteGridExport(const TGridExportTable& table, TGridExportKind kind);

// The kind of a filter index (1 to 4; any other index writes text).
TGridExportKind GridExportKindOf(int filterIndex);

// "#RRGGBB" of a TColor.
QString HtmlColour(std::int32_t color);

}  // namespace qor
