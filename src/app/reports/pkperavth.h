#pragma once
#include <vector>

#include "reports/qorpdfreporttlrows.h"
#include "schedule/piirangud.h"

// "Perioodi keskmine tööaeg" (id 15, definition "pkPerAvTH.ini"): one row per contract annex
// of the query with the average working time of its contract over the reference period of
// the restriction that applies (the one given, else the annex's own) from the chosen month:
// the period's end, the restriction, the average, the worked hours and an empty column for
// notes, each but the average when chosen.
namespace qor {

class TPDFReportPerioodiKeskmineTooHPiirang : public TQORPDFReportTLRows {
 public:
  using TQORPDFReportTLRows::TQORPDFReportTLRows;

  // 1. The rows (their months of the reference periods read together), the base; 2. the
  // given restriction, "Veerud", "PerAlgus", "Lisaveerg"; 3. the columns; 4. the extra
  // column's index + 3 steps, one step, "Keskmiste arvutamine..."; 5. per row the average
  // by the given restriction, else by the annex's own, else none; 6. a step, "Veergude
  // väljastamine...", the pages.
  void Execute(vix::rep::TQueryData& queryData) override;
  // Row numbers and the contract data through the base; a data column as wide as its
  // widest text (at least 10) + 5; the extra column 40 mm with a growing page, else the
  // rest of the page. A step per call.
  int InitColumnData(std::int32_t column, vix::rep::TPageInfo& page) override;
  // The base's bands, the header grown by 3 caption sizes + 3 (4 with a given restriction).
  void InitPageBands(vix::rep::TPageInfo& page) override;

  // The restriction's definition: "4 k/ 7 p/ 40 h".
  static QString RestrictionText(TBOPiirangud& piirang);

  IBOPiirangud Piirang;  // the given restriction; nullptr: each annex's own
  vix::TIntDate PerAlgus = vix::NoDate;
  bool ShowEnd = false, ShowRestriction = false, ShowWorked = false;
  bool Extra = false;
  QString ExtraCaption;
  std::vector<IPerioodiKeskmineTooH> Averages;  // per row; nullptr: no restriction applies
  // The data columns (-1: not shown).
  std::int32_t EndColumn = -1, RestrictionColumn = -1, AverageColumn = -1, WorkedColumn = -1, ExtraColumn = -1;
  std::vector<std::vector<QString>> Texts;  // per column

 private:
  QString Caption(std::int32_t column) const;
  QString CellText(std::int32_t column, std::size_t row) const;
  void DrawPage(vix::rep::TPageInfo& page);

  vix::rep::TColumnSetup rowNumbers_;
};

}  // namespace qor
