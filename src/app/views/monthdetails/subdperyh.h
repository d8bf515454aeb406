#pragma once
#include <cstdint>
#include <vector>

#include "lib/timefmt.h"
#include "schedule/normtunnid.h"
#include "schedule/userrights.h"
#include "views/monthdetails/subdetailscallbacks.h"
#include "views/monthdetails/subdpanerows.h"

// The overtime-period pane under the details panel without its widgets: the months of the
// focused annex's overtime period that holds the shown month, each with its overtime, worked
// hours and norm. The widget (shell/monthdetails/subdperyh.h) shows the two labels and the tree and
// paints it. Qt Core only.
namespace qor {

class TSubDPerYHModel {
 public:
  // One month of the period: its part of the period and its overtime against the norm of
  // that part (nullptr when none was counted).
  struct TMonthNode {
    QString Caption;
    QString Value;
    IYletunnid Yletunnid;
    vix::TIntDate Alates = vix::NoDate;
    vix::TIntDate Kuni = vix::NoDate;
  };

  // `rights` give the period's first month text (the annex field coltYleHPerAlgkuu);
  // minutes are written in `timeFormat`; the colours are the user's "clNN" and "clNP".
  TSubDPerYHModel(TUserRights rights, vix::lib::TTimeFormatKind timeFormat, std::int32_t negativeColour,
                  std::int32_t positiveColour);
  // The time format of the texts the next refresh makes (the user's options change it).
  void SetTimeFormat(vix::lib::TTimeFormatKind timeFormat) { timeFormat_ = timeFormat; }

  // Reads the focus through `cb`. Without a focused annex or a shown month everything is
  // empty. Otherwise the owner is the annex's contract and the period the annex's overtime
  // period of the shown month: LabInf1 "Ühekuuline periood" for a period of one month, else
  // the length + ": " + the first month's text; LabInf2 the range "d. mmm yyyy .. d. mmm
  // yyyy"; one root per calendar month the period touches (the long month name, with the
  // year for a January that is not the first root and a December that is not the last), its
  // value the overtime of its part of the period, expanded when that is not 0, selected for
  // the shown month; children "Töötunnid" (the owner's worked minutes) and "Normtunnid"
  // (the norm the overtime was counted against). An annex without an overtime period (or
  // without a contract) gets the first label alone. Database errors pass on and leave the
  // pane empty.
  void Refresh(const TSubDetailsCallbacks& cb);

  const TSubDLabel& LabInf1() const { return labInf1_; }
  const TSubDLabel& LabInf2() const { return labInf2_; }
  const std::vector<TSubDPaneRow>& Rows() const { return rows_; }
  // The month nodes, parallel to Rows().
  const std::vector<TMonthNode>& Months() const { return months_; }
  vix::TIntDate PeriodStart() const { return periodStart_; }
  vix::TIntDate PeriodEnd() const { return periodEnd_; }
  std::int32_t NegativeColour() const { return negativeColour_; }
  std::int32_t PositiveColour() const { return positiveColour_; }
  // Whether column 1's `text` is drawn in the negative colour: it begins with "-".
  static bool IsNegative(const QString& text) { return text.startsWith(u'-'); }

 private:
  void Clear();
  QString Minutes(int minutes) const { return vix::lib::MinutesToText(minutes, timeFormat_); }

  TUserRights rights_;
  vix::lib::TTimeFormatKind timeFormat_;
  std::int32_t negativeColour_;
  std::int32_t positiveColour_;
  TSubDLabel labInf1_, labInf2_;
  std::vector<TSubDPaneRow> rows_;
  std::vector<TMonthNode> months_;
  vix::TIntDate periodStart_ = vix::NoDate;
  vix::TIntDate periodEnd_ = vix::NoDate;
};

// The caption of the period's month `index` (0-based) of `count`: the long month name, with
// " " + the year for a January that is not the first and a December that is not the last.
QString PeriodMonthCaption(int year, int month, int index, int count);

}  // namespace qor
