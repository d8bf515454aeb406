#pragma once
#include <vector>

#include "reports/qorpdfreporttlrows.h"

// "Ületundide perioodi saldod" (id 8, definition "YHPSaldo.ini"): one row per contract annex
// of the query with the annex's overtime period holding the report's month: its length,
// bounds and norm, the worked hours, the overtime balance and, when asked, the extra pay;
// worked hours and overtime also by hour kind.
namespace qor {

class TQORPDFReportYleHPerioodiSaldod : public TQORPDFReportTLRows {
 public:
  // What a row's period gives.
  struct TPeriod {
    bool Known = false;  // the annex has a period and its sums
    std::int32_t Months = 0;
    vix::TIntDate Start = vix::NoDate;
    vix::TIntDate End = vix::NoDate;
    std::int64_t Norm = 0;
    ITootunnid Worked;
    std::int64_t Balance = 0;
    ITootunnid Overtime;  // by hour kind
    vix::Currency Money;
    std::int64_t MoneyMinutes = 0;
  };

  using TQORPDFReportTLRows::TQORPDFReportTLRows;

  // The contract-rows base, the settings, the rows and each row's period sums (a step per
  // row, stopping at a cancel), the hour kinds sorted by identity, the columns, the pages.
  void Execute(vix::rep::TQueryData& queryData) override;
  // Row numbers and the contract data through the base; a column of a group its texts and
  // totals, as wide as its widest text and caption + 3 (the balance columns at least as wide
  // as "Saldo"), a group's last column so wide that the group holds the group's caption.
  int InitColumnData(std::int32_t column, vix::rep::TPageInfo& page) override;
  // The base's bands, a header of 2 x FontSize (+ 12 on the first row band) and, with the
  // totals row, a footer that holds it.
  void InitPageBands(vix::rep::TPageInfo& page) override;

  // The texts of a period's start and end ("Algus", "Lõpp").
  static void PeriodTexts(int months, vix::TIntDate start, vix::TIntDate end, QString& algus, QString& lopp);

  // The first column of each group.
  std::int32_t PeriodColumn() const { return ContractColumn + 1; }
  std::int32_t WorkedColumn() const { return PeriodColumn() + 4; }
  std::int32_t BalanceColumn() const { return WorkedColumn() + 1 + std::int32_t(WorkedKinds.size()); }
  std::int32_t ExtraPayColumn() const { return BalanceColumn() + 1 + std::int32_t(OvertimeKinds.size()); }

  bool HourKinds = false;
  bool GrandTotal = false;
  bool ExtraPay = false;
  std::vector<TPeriod> Periods;
  TTooHLiikDynArray WorkedKinds;
  TTooHLiikDynArray OvertimeKinds;
  // Per column (indexed by column): the row texts and the total.
  std::vector<std::vector<QString>> Texts;
  std::vector<QString> Totals;

 private:
  void LoadPeriodMonths();
  void DrawPage(vix::rep::TPageInfo& page);
  QString Caption(std::int32_t column) const;
  void BuildColumn(std::int32_t column);

  vix::rep::TColumnSetup rowNumbers_;
  std::vector<int> widths_;  // the group columns' widths once measured (-1: not yet)
};

}  // namespace qor
