#pragma once
#include <vector>

#include "reports/lisatasuelement.h"
#include "reports/qorpdfreporttlrows.h"

// "Lisatasu saanud töölepingud" (id 4, definition "LTSaanud.ini"): per extra-pay kind (the
// one given, else every kind by name) a table of the contract annexes that received it in
// the period, one row per annex with the contract-data column and the element columns, each
// table on its own pages with its outline entry.
namespace qor {

class TPDFReportLisatasuSaanud : public TQORPDFReportTLRows, public TLisatasuElementColumns {
 public:
  explicit TPDFReportLisatasuSaanud(std::shared_ptr<vix::rep::TBOReport> definition);

  // 1. The contract-rows base's Execute; the extra-pay right (CheckExtraPayRight); 2. the
  // kinds: the one "Tasuliik" names (a filter on its identity), else all by Name; 3. the
  // subunit ("Allyksus"), the period ("Alates", "Kuni"), the elements ("AndmeVeerud"),
  // FirstElementColumn 2 with row numbers, else 1, and the column count; 4. the progress:
  // kinds x (columns + 2) + 2 steps, one step; 5. per kind until the user stops: its Name as
  // progress text, the rows (KindRows), one step; with rows the pages titled PageTitle and
  // an outline entry with the kind's Name, without rows columns + 2 steps; the grid cleared
  // and one step.
  void Execute(vix::rep::TQueryData& queryData) override;
  // Row numbers, the contract-data column (InitTLepColumn), the element columns; one step
  // per call.
  int InitColumnData(std::int32_t column, vix::rep::TPageInfo& page) override;
  // The base's bands, then a header of three caption-font sizes.
  void InitPageBands(vix::rep::TPageInfo& page) override;

  // The rows of a kind: the contracts having an extra pay of the kind in the period (and of
  // the subunit, when one is given) found by one DISTINCT filter, ordered by the person's
  // Perenimi (then by identity), turned into their annexes valid in the period
  // (ConvertList) and set as the contract rows (their extra pays read together); each row's
  // extra pays are the annex's own in the period (ForEachLisatasu) of the kind and, with a
  // subunit, carrying it.
  void KindRows(const IBOLisatasuLiik& kind);
  // "[" + Kood + "] " (when not empty), Name, ", ", the subunit's Name + ", " (when
  // given), the period's text.
  QString KindTitle(TBOLisatasuLiik& kind) const;

  std::vector<IBOLisatasuLiik> Kinds;
  IBOAllyksus Allyksus;
  IBOLisatasuLiik Kind;
  TRowLisatasud RowLisatasud;
  vix::rep::TColumnSetup RowNumberSetup;
  QString PageTitle;

 private:
  void DrawPage(vix::rep::TPageInfo& page);
};

}  // namespace qor
