#pragma once
#include <cstdint>
#include <vector>

#include "lib/timefmt.h"
#include "schedule/normtunnid.h"
#include "schedule/userrights.h"
#include "views/monthdetails/subdetailscallbacks.h"
#include "views/monthdetails/subdpanerows.h"

// The norm pane under the details panel without its widgets: what made the focused annex's
// norm of the shown month. The widget (shell/monthdetails/subdnormh.h) shows the three labels and
// the rows. Qt Core only.
namespace qor {

class TSubDNormHModel {
 public:
  // The rows in their order.
  enum TRow : int {
    nrTooPaevi,        // "Tööpäevi kalendris"
    nrLyhendatud,      // "Lühendatud päevi kalendris"
    nrAlgnorm,         // "Algnorm"
    nrAlgnormKoormus,  // "Algnorm " + the load; hidden at load 1
    nrPyhadeEel,       // "Pühadeelne lühendus"
    nrMuud,            // "Muud lühendused"
    nrPuhkused,        // "Puhkused"
    nrHaiguslehed,     // "Haiguslehed"
    nrCount
  };

  // `rights` give the load's text (the annex field coltKoormus); minutes are written in
  // `timeFormat`.
  TSubDNormHModel(TUserRights rights, vix::lib::TTimeFormatKind timeFormat);
  // The time format of the texts the next refresh makes (the user's options change it).
  void SetTimeFormat(vix::lib::TTimeFormatKind timeFormat) { timeFormat_ = timeFormat; }

  // Reads the focus through `cb`. Without a focused annex or a shown month the labels and
  // rows are empty. Otherwise the month is clipped to the annex (from the later of its
  // first day and Alates to the earlier of its last day and Kuni when set); the working and
  // shortened days are the annex's norm-hours method's over the clipped range (0 without a
  // method), the norm is the focused schedule owner's over it, and with a norm the eight
  // rows are made. Database errors pass on and leave the pane empty.
  void Refresh(const TSubDetailsCallbacks& cb);

  // The method's name (hint "Normtundide meetod: " + name); "Normpäev: " + the annex's
  // norm day over the range (hint "Töölepingulisas normpäev " + NormpaevaH); "Koormus: "
  // + the load with "%f".
  const TSubDLabel& LabNHM() const { return labNHM_; }
  const TSubDLabel& LabNPH() const { return labNPH_; }
  const TSubDLabel& LabKoormus() const { return labKoormus_; }
  // Empty, or nrCount rows (the load row invisible at load 1).
  const std::vector<TSubDPaneRow>& Rows() const { return rows_; }
  const INormtunnid& Norm() const { return norm_; }
  int WorkDays() const { return workDays_; }
  int ShortenedDays() const { return shortenedDays_; }
  // The clipped range (NoDate before a refresh with an annex and a month).
  vix::TIntDate FirstDay() const { return firstDay_; }
  vix::TIntDate LastDay() const { return lastDay_; }

 private:
  void Clear();
  QString Minutes(int minutes) const { return vix::lib::MinutesToText(minutes, timeFormat_); }
  // Minutes, empty when 0.
  QString MinutesOrEmpty(int minutes) const { return minutes == 0 ? QString() : Minutes(minutes); }

  TUserRights rights_;
  vix::lib::TTimeFormatKind timeFormat_;
  TSubDLabel labNHM_, labNPH_, labKoormus_;
  std::vector<TSubDPaneRow> rows_;
  INormtunnid norm_;
  std::uint16_t workDays_ = 0;
  std::uint16_t shortenedDays_ = 0;
  vix::TIntDate firstDay_ = vix::NoDate;
  vix::TIntDate lastDay_ = vix::NoDate;
};

}  // namespace qor
