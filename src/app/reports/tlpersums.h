#pragma once
#include <QStringList>
#include <vector>

#include "reports/qorpdfreport.h"

// "Töölepingu perioodi summad" (id 13, definition "TLPerSums.ini"): one table per contract of
// the query with the chosen sums month by month over whole overtime periods, a total row per
// period, the annexes' data beside the rows, the years and months down the left, alternate
// periods shaded and, when asked, the grand totals under the table.
namespace qor {

class TPDFReportToolepinguPerioodiSummad : public TQORPDFReport {
 public:
  // Row flags.
  static constexpr std::uint8_t rfMonth = 1;      // a month row
  static constexpr std::uint8_t rfTotal = 2;      // the total row of an overtime period
  static constexpr std::uint8_t rfFirst = 4;      // the first row of an overtime period
  static constexpr std::uint8_t rfLast = 8;       // the last row of an overtime period
  static constexpr std::uint8_t rfDecember = 16;  // the row ends in December

  // One row of a table: its days, the months of its period still to come (this row counted;
  // 0 for a total row), its caption (column 2) and flags.
  struct TRowSetup {
    vix::TIntDate From = vix::NoDate;
    vix::TIntDate To = vix::NoDate;
    std::uint8_t Months = 0;
    QString Caption;
    std::uint8_t Flags = 0;
  };

  using TQORPDFReport::TQORPDFReport;

  // Prepare; progress steps 2 x contracts + 2 and a first one; then RunTables, every table on
  // a new page when "TablePerPage" is Null or true.
  void Execute(vix::rep::TQueryData& queryData) override;
  // The base's Execute, the settings and the heading pattern, the contracts of the query
  // (objects of other classes are refused with vix::Exception) with their annexes, persons
  // and the months of their tables read together.
  void Prepare(vix::rep::TQueryData& queryData);
  // The table of contract `table`: its range, rows, annex lines, sum columns and widths.
  // RowHeight rows, ColCount 3 + sums, header 30, footer 10 (30 with grand totals); a
  // contract without rows gives no rows (the run skips it). Shows the person's full name
  // and steps once (twice for an empty table).
  void GetSubreportDimensions(int table, vix::rep::TTableLayout& layout) override;
  // The width the table's layout gave the column.
  int InitColumnData(std::int32_t column, vix::rep::TPageInfo& page) override;

  // The table's days of a contract: from the later of its start and the report's first day
  // to the earlier of its end and the report's last day, widened to whole overtime periods
  // and kept inside its annexes.
  void TableRange(TBOTooleping& contract, vix::TIntDate& first, vix::TIntDate& last);
  // The rows of first..last: the overtime periods walked from first, a row per month each
  // touches and, with period totals, a total row for a period of several months.
  std::vector<TRowSetup> BuildRows(TBOTooleping& contract, vix::TIntDate first, vix::TIntDate last);
  // "kokku", "mmm" for a whole month, "mmm d" (of To) for a row from the 1st ending inside the
  // month, else "d mmm" (of From).
  static QString RowCaption(const TRowSetup& row);
  // A total row, the row of a one-month period, or without period totals each period's last.
  bool IsPeriodRow(const TRowSetup& row) const;
  // The annexes overlapping first..last: the first one's fields of the annex-field set, each
  // later one's "Alates dd.mm.yyyy" and the fields that changed (nothing when none did).
  QStringList AnnexLines(TBOTooleping& contract, vix::TIntDate first, vix::TIntDate last) const;
  // The heading over the contract's table (the chosen fields the role shows, those without
  // a value left out with their separators), and its outline title.
  QString Heading(TBOTooleping& contract) const;
  QString OutlineTitle(TBOTooleping& contract) const;
  // One sum column of the table's rows; the whole-range entries follow the rows.
  void FillSumColumn(const IBOCalcVariable& variable, TBOTooleping& contract, TCalcVarColumn& column) const;
  // The whole-range entries a column of this kind has behind its rows (0, 1 or 2).
  static int WholeEntries(TCalcVarKind kind);

  // Settings.
  TCalcVarArray Sums;
  bool GrandTotal = false;
  bool HourKinds = false;
  bool PeriodTotals = false;
  TToolepinguAndmevaljad ColumnSet;
  TToolepinguAndmevaljad AnnexFieldSet;
  std::vector<IBOTooleping> Contracts;

  // The table being laid out and drawn; emptied after its last page.
  vix::TIntDate First = vix::NoDate;
  vix::TIntDate Last = vix::NoDate;
  std::vector<TRowSetup> Rows;
  TCalcVarColumnArray SumColumns;
  QStringList Lines;
  std::vector<int> Widths;

 private:
  void LoadTogether();
  void DrawTablePage(int table, vix::rep::TPageInfo& page);
  void DrawHeading(int table, vix::rep::TPageInfo& page);
  void ShadePeriods(vix::rep::TPageInfo& page);
  void DrawAnnexLines(vix::rep::TPageInfo& page);
  void DrawYears(vix::rep::TPageInfo& page);
  void DrawCaptions(vix::rep::TPageInfo& page);
  void DrawSumTexts(vix::rep::TPageInfo& page, std::int32_t column);
  void DrawGrandTotals(vix::rep::TPageInfo& page);
  void ReleaseTable();

  std::vector<std::pair<vix::TIntDate, vix::TIntDate>> ranges_;  // each contract's table days
  vix::pdf::IPDFFontHandle bold_;
};

}  // namespace qor
