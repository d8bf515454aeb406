#pragma once
#include <cstdint>
#include <memory>

#include "shell/monthdetails/subdetailsvtwnd.h"

namespace qor {

class TSubDPerYHModel;

// The overtime-period pane of a cvkPerYleH sum (settings key "TFSubDPerYHWnd"): LabInf1 the
// period's length and first months, LabInf2 its range, VTList one row per month of the
// period with its overtime (the second column 60 pixels) and the children "Töötunnid" and
// "Normtunnid". Rows not selected are painted with child rows on $CDEBFF and values in the
// user's "clNN" when they begin with "-", "clNP" otherwise. Its rules are
// TSubDPerYHModel's (views/monthdetails/subdperyh.h).
class TFSubDPerYHWnd : public TFBaseSubDetailsVTWnd {
  Q_OBJECT
 public:
  // The background of child rows (a TColor).
  static constexpr std::int32_t kChildColour = 0xCDEBFF;

  explicit TFSubDPerYHWnd(QWidget* parent = nullptr);
  ~TFSubDPerYHWnd() override;

  void RefreshPane() override;
  const TSubDPerYHModel& Model() const { return *model_; }

 private:
  std::unique_ptr<TSubDPerYHModel> model_;
};

}  // namespace qor
