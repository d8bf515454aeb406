#pragma once
#include <vector>

#include "model/bofwd.h"
#include "opf/bolist.h"
#include "schedule/puhkusesaldo.h"
#include "views/monthdetails/subdetailscallbacks.h"
#include "views/monthdetails/subdpanerows.h"

// The vacation-balance pane under the details panel without its widgets: the focused
// schedule owner's balance at the end of the shown month and the vacation periods it took.
// The widget (shell/monthdetails/subdpuhkusesaldo.h) shows the two labels and the rows. Qt Core
// only.
namespace qor {

// One vacation period: consecutive days of one work type.
struct TPuhkuseInfo {
  vix::TIntDate Alates = vix::NoDate;
  vix::TIntDate Kuni = vix::NoDate;
  IBOTooliik Tooliik;
};

// The periods of vacation items taken in date order: the first item opens a period; an
// item dated the day after the period's last day with the same work type (the same object,
// or both without one) extends it; any other item opens a new period.
std::vector<TPuhkuseInfo> PuhkusePerioodid(const vix::opf::IBOList<TBOGraafikuItem>& items);

class TSubDPuhkuseSaldoModel {
 public:
  // Reads the focus through `cb`. Without a schedule owner or a shown month, or when the
  // owner gives no balance at the month's last day, everything is empty. Otherwise:
  // LabInf1 "Saldo " + the day after the computed balance's date + " ≈ " + its value when
  // the balance continues a computed one, else "Saldo " + the recorded balance's date +
  // " = " + its value, else "Algsaldo " + the start + ": 0" (dates "dd.mm.yyyy", values
  // with "%f"); LabInf2 "Lepingu päevi " + the contract days counted; one row per vacation
  // period: the work type's name + " " + its first day, followed by " .. " + its last day
  // for a longer period, and its number of days. Database errors pass on and leave the
  // pane empty.
  void Refresh(const TSubDetailsCallbacks& cb);

  const TSubDLabel& LabInf1() const { return labInf1_; }
  const TSubDLabel& LabInf2() const { return labInf2_; }
  const std::vector<TSubDPaneRow>& Rows() const { return rows_; }
  const IPuhkuseSaldo& Balance() const { return balance_; }
  const std::vector<TPuhkuseInfo>& Periods() const { return periods_; }

  // The texts of a period's row.
  static QString PeriodText(const TPuhkuseInfo& period);
  static QString PeriodDays(const TPuhkuseInfo& period);
  // The first label of `balance`.
  static QString BalanceText(TPuhkuseSaldo& balance);

 private:
  TSubDLabel labInf1_, labInf2_;
  std::vector<TSubDPaneRow> rows_;
  IPuhkuseSaldo balance_;
  std::vector<TPuhkuseInfo> periods_;
};

}  // namespace qor
