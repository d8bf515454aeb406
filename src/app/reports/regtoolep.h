#pragma once
#include <vector>

#include "reports/qorpdfreport.h"

// "Kehtivad töölepingud" (id 17, definition "regToolep.ini"): the employment contracts valid
// in the period ("Alates", "Kuni"), kept by whether they have annexes and whether an annex
// is valid in the period ("Kaasa"), one row per contract with the person and contract fields
// the role shows, in the chosen order ("OrderBy").
namespace qor {

class TPDFReportKehtivadToolepingud : public TQORPDFReport {
 public:
  using TQORPDFReport::TQORPDFReport;

  // 1. The period, the base; 2. the printed fields: the "TLepVeerud" members the role shows,
  // in the given order; 3. "OrderBy" (Null or below 1: 1); 4. the contracts overlapping the
  // period ordered by 2 the person's Kood, 3 the contract's Kood, 4 Alates, 5 Kuni then
  // Alates, then always Perenimi, Eesnimi, Isikukood; 5. contracts + columns x 2 + 2 steps,
  // a step, "Töölepingute kontroll..."; 6. the contracts a ticked "Kaasa" choice holds for
  // (their annexes read together; a step each); 7. none: an empty document; else a step,
  // "Veergude väljastamine...", the pages.
  void Execute(vix::rep::TQueryData& queryData) override;
  // Row numbers; a field column as wide as its caption or its widest text, + 3; a step per
  // call.
  int InitColumnData(std::int32_t column, vix::rep::TPageInfo& page) override;
  // The base's bands, a header of 2 caption sizes + 4 on row band 0, 1 size + 2 below.
  void InitPageBands(vix::rep::TPageInfo& page) override;

  // Whether a contract is printed under the "Kaasa" choices `choices` (digits 0 to 3): 0
  // it has no annexes, 1 it has one, 2 no annex overlaps the period, 3 one does.
  static bool Included(TBOTooleping& contract, const std::vector<int>& choices, vix::TIntDate start, vix::TIntDate end);

  TOrderOfToolepinguAndmevaljad Fields;
  std::vector<IBOTooleping> Contracts;
  // Per field column, the row texts (released after the last row's page).
  std::vector<std::vector<QString>> Texts;
  int OrderBy = 1;

 private:
  std::int32_t FirstFieldColumn() const { return RowNumbers ? 1 : 0; }
  void OrderContracts(std::vector<IBOTooleping>& contracts) const;
  void DrawPage(vix::rep::TPageInfo& page);

  vix::rep::TColumnSetup rowNumbers_;
};

}  // namespace qor
