#pragma once
#include <QString>
#include <vector>

#include "reports/qorpdfreporttlrows.h"

// "Allüksuses töötanud" (id 12, definition "AYPerToot.ini"): one table per subunit of the
// contracts that worked in it during the period (schedule items booked to it, extra pay
// booked to it when a money sum of extra pay is printed, or an annex of the subunit), the
// chosen sums counted only for that subunit and a "KOKKU" row, the tables one after another.
namespace qor {

class TPDFReportAllyksusesTootanud : public TQORPDFReportTLRows {
 public:
  // One printed subunit: its contracts in table order and its matcher (the items and extra
  // pays booked to it).
  struct TYksuseData {
    IBOAllyksus Allyksus;
    std::vector<IBOTooleping> Contracts;
    ITootajaFilterMatcherPtr Matcher;
  };

  using TQORPDFReportTLRows::TQORPDFReportTLRows;

  // The contract-rows base, the period ("Alates", "Kuni"), the sums (a role without the
  // extra-pay right loses the extra-pay sums: none left, no table); the stored filter's
  // contracts ("Filter", its open parameters asked through AskFilterParams: a cancel ends
  // the run without a file); the subunits ("Allyksus" or all, by Name), each kept with its
  // contracts; progress steps subunits x 3 + 2; then one table per kept subunit, each on a
  // page of its own unless "PagePerTable" is false.
  void Execute(vix::rep::TQueryData& queryData) override;
  // The table of subunit `table`: its contracts' first annexes in the period as rows and a
  // totals row; row numbers, the contract column and the sums over the subunit's matcher;
  // header 30 (more where the sums' captions would reach the name and period over them),
  // footer 20; one step.
  void GetSubreportDimensions(int table, vix::rep::TTableLayout& layout) override;
  // The width GetSubreportDimensions measured.
  int InitColumnData(std::int32_t column, vix::rep::TPageInfo& page) override;

  // The contracts of a subunit in table order: those with a schedule item booked to it in
  // the period or an annex of it overlapping the period (by Perenimi, Eesnimi), then, with
  // extra-pay sums, those with an extra pay booked to it in the period; each passing the
  // contract test; with a stored filter only its contracts, in its order.
  std::vector<IBOTooleping> SubunitContracts(const IBOAllyksus& allyksus);

  std::int32_t FirstSumColumn() const { return ContractColumn + 1; }

  std::vector<TYksuseData> Yksused;
  TCalcVarArray Sums;
  TCalcVarColumnArray SumColumns;
  bool HourKinds = false;
  bool ExtraPaySums = false;
  // The stored filter's contracts in its order; nullopt without "Filter".
  std::optional<std::vector<IBOTooleping>> FilterContracts;
  ITootajaFilterMatcherPtr ContractTest;
  ITootajaFilterMatcherPtr AnnexTest;

 private:
  void DrawTablePage(int table, vix::rep::TPageInfo& page);
  void ReadFilterContracts(int filterID);
  std::vector<IBOAllyksus> Subunits();
  void LoadMonths();

  std::vector<int> widths_;
  vix::rep::TColumnSetup rowNumbers_;
  bool noFile_ = false;
};

}  // namespace qor
