#pragma once
#include <vector>

#include "reports/qorpdfreporttlrows.h"
#include "schedule/tootajamatcher.h"

// "Töölepingute lisatasude koond" (id 19, definition "TLLTKoond.ini"): one table over the
// period, a row per contract of the query (its first annex valid in the period stands for
// it), the contract-data column, then per extra-pay kind that occurs for these contracts in
// the period a "Summa" column (and with "Tootunnid" a "Töö.h" column) from the contract's
// own extra-pay sums, then the same for "Kokku", and with "GTotal" a totals line.
namespace qor {

class TPDFReportTLepinguteLisatasudeKoond : public TQORPDFReportTLRows {
 public:
  // A kind's column data: its extra-pay matcher (nullptr until the kind is gathered), the
  // rows' amount and minutes texts and the kind's totals.
  struct TColumnData {
    ITootajaFilterMatcherPtr Matcher;
    std::vector<QString> SummaTexts, MinutidTexts;
    vix::Currency Summa;
    std::int32_t Minutid = 0;
  };
  // An amount with its minutes (a row's total over the kinds, a column's total).
  struct TSumColumnData {
    vix::Currency Summa;
    std::int32_t Minutid = 0;
  };

  using TQORPDFReportTLRows::TQORPDFReportTLRows;

  // 1. The contract-rows base's Execute; the extra-pay right (CheckExtraPayRight); 2. the
  // subunit ("Allyksus"), Tootunnid and GTotal (not null and true); 3. "Andmete
  // initsialiseerimine..."; 4. the rows: each query contract's first annex valid in the
  // period (overlapping it, without a preceding annex or with one ending before the
  // period), the annexes' extra pays read together; 5. the kinds: one DISTINCT filter on
  // the kinds having extra pays of the query's contracts in the period, by Name without
  // regard to case, then identity; 6. the columns and totals; 7. columns + 2 steps, one
  // step, "Veergude väljastamine..."; 8. the pages (no outline).
  void Execute(vix::rep::TQueryData& queryData) override;
  // Row numbers, the contract-data column; a kind's column gathers the kind on its first
  // measuring (CreateFilter; each row's contract's GetLisatatasudeSumma of the period added
  // into the kind's, the row's and the column's totals), width the widest of its caption
  // ("Summa", "Töö.h") in the caption font and its texts in the report font, + 5; the
  // "Kokku" columns from the rows' totals (added into their column totals once per run),
  // + 6. One step per call.
  int InitColumnData(std::int32_t column, vix::rep::TPageInfo& page) override;
  // The base's bands, then a header of three caption-font sizes.
  void InitPageBands(vix::rep::TPageInfo& page) override;
  // The kind's extra-pay matcher: an extra pay of the kind; with a subunit, carrying it, or
  // without a subunit of its own, of a contract whose annex valid on its date is in it.
  ITootajaFilterMatcherPtr CreateFilter(const IBOLisatasuLiik& kind) const;

  // The kind of a data column (Kinds.size() for "Kokku"), and whether it is a minutes
  // column.
  std::size_t KindOf(std::int32_t column) const;
  bool IsMinutesColumn(std::int32_t column) const;

  IBOAllyksus Allyksus;
  bool Tootunnid = false;
  bool GTotal = false;
  std::vector<IBOTooleping> Contracts;
  std::vector<IBOLisatasuLiik> Kinds;
  std::vector<TColumnData> KindData;
  std::vector<TSumColumnData> RowTotals;
  std::vector<TSumColumnData> ColumnTotals;  // per kind, then "Kokku"
  std::vector<QString> KokkuSummaTexts, KokkuMinutidTexts;
  vix::rep::TColumnSetup RowNumberSetup;
  std::int32_t LastKindColumn = 0;

 private:
  void GatherKind(std::size_t kind);
  int KokkuColumn(bool minutes);
  void DrawPage(vix::rep::TPageInfo& page);
  QString ColumnTotalText(std::int32_t column) const;
  const std::vector<QString>& ColumnTexts(std::int32_t column) const;
  bool kokkuAdded_[2] = {false, false};
};

}  // namespace qor
