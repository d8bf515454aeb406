/*
 * Builds a small row-per-annex report for tests, from a definition composed in memory to the drawn
 * pages. The run object fills in the query data and parameter values, Execute turns them into
 * rows, day columns and sum columns, and the page callback draws these. Execute must fix the
 * column counts before the pages run, because the width and drawing code derive column positions
 * from them.
 */
#include "tlrowsreport.h"

#include "model/bocalcvar.h"

namespace qor::test {

using vix::rep::TPageInfo;

std::shared_ptr<vix::rep::TBOReport> TLRowsDefinition(const QString& fields, bool twoRows, bool rowNumbers) {
  auto definition = std::make_shared<TLRowsReportDefinition>();
  QString text = QStringLiteral("[report]\nname=Tööaja test\nengine=rePDF\n[query]\nparam=2RowsPerIsik,Reanumbrid");
  // Continues the still open "param=" line, so the field list becomes a parameter only when fields
  // are given.
  if (!fields.isEmpty()) text += QStringLiteral(",TLepVeerud\n[TLepVeerud]\ndefault=") + fields;
  text += QStringLiteral("\n[2RowsPerIsik]\ntype=rptBoolean\ndefault=") + (twoRows ? u'1' : u'0');
  text += QStringLiteral("\n[Reanumbrid]\ntype=rptBoolean\ndefault=") + (rowNumbers ? u'1' : u'0') + u'\n';
  // The byte order mark marks the text as UTF-8, which the "öö" in the name needs.
  definition->SetSetupData("\xEF\xBB\xBF" + text.toUtf8());
  return definition;
}

void TTLRowsTestReport::Execute(vix::rep::TQueryData& queryData) {
  TQORPDFReportTLRows::Execute(queryData);
  SetContractRows(queryData.Rows);
  RowCount = std::int32_t(Annexes.size()) + 1;
  ContractWidth = InitTLepColumn();
  // Both ends count: day 1 to day 31 gives 31 - 1 + 1 = 31. A reversed range gives 0; a longer one
  // is cut to 31 columns, though the sums still take the whole period.
  DayCount = std::clamp(PeriodEnd - PeriodStart + 1, 0, 31);
  SumColumns.clear();
  for (const IBOCalcVariable& variable : ParseCalcVarList(Sums)) {
    SumColumns.emplace_back();
    BuildSumColumn(variable, AnnexObjects(), PeriodStart, nullptr, PeriodEnd, true, SumColumns.back());
  }
  if (RowNumbers) RowNumberColumn(rowNumbers_);
  SetColumnCount(SumColumn(int(SumColumns.size())));
  RunPages([this](TPageInfo& page) {
    // Shading comes first so that the grid and texts are painted over it.
    ShadeWeekendColumns(page, DayColumn(0), PeriodStart, DayColumn(DayCount - 1));
    DrawGrid(page);
    DrawContractColumnCaptions(page);
    DrawContractCells(page);
    if (RowNumbers) DrawRowNumbers(page, rowNumbers_);
    // Numbers count from the period's start, not the calendar: a period from the 15th begins with
    // 1.
    DrawColumnCaptions(page, DayColumn(0), DayColumn(DayCount - 1), [this](std::int32_t column) {
      return column < 0 ? QStringLiteral("Päevad") : QString::number(column - DayColumn(0) + 1);
    });
    DrawSumColumnCaptions(page, SumColumn(0), SumColumns, SumColumn(int(SumColumns.size()) - 1));
    for (std::size_t k = 0; k < SumColumns.size(); ++k) DrawSumCells(page, SumColumn(int(k)), SumColumns[k]);
  });
}

// The tests run from left to right, so whatever reaches the last line is a sum column.
int TTLRowsTestReport::InitColumnData(std::int32_t column, TPageInfo&) {
  if (RowNumbers && column == 0) return RowNumberColumn(rowNumbers_);
  if (column == ContractColumn) return ContractWidth;
  if (column < SumColumn(0)) return FontSize * 2;
  return ColumnGroupWidth(SumColumns[std::size_t(column - SumColumn(0))]);
}

void TTLRowsTestReport::InitPageBands(TPageInfo& page) {
  page.SetHeaderHeight(40);
  page.SetFooterHeight(6);
}

TLRowsRun::TLRowsRun(vix::opf::IOPF& dm, const vix::opf::IAnyBOList& annexes, vix::TIntDate start, vix::TIntDate end,
                     std::shared_ptr<vix::rep::TBOReport> definition)
    : report(std::make_unique<TTLRowsTestReport>(std::move(definition))) {
  values.Start = start;
  values.End = end;
  values.PeriodActive = true;
  values.Orientation = 1;
  data.DataManager = &dm;
  data.Rows = annexes;
  // Points into this object, as does the progress below, so the run must stay in place while the
  // data is used.
  data.ParamWindow = &values;
  data.Progress = &progress;
  report->SetClock([] { return QDateTime(QDate(2024, 4, 2), QTime(9, 5)); });
}

}  // namespace qor::test
