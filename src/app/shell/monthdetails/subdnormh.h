#pragma once
#include <memory>

#include "shell/monthdetails/subdetailswnd.h"

class QLabel;
class QTreeWidget;
class QWidget;

namespace qor {

class TSubDNormHModel;

// The norm pane of a cvkNormH sum (settings key "TFSubDNormHWnd"): the top panel PnlNHM with
// the norm-hours method LabNHM, the norm day LabNPH and the load LabKoormus, and the list
// VTList of what made the norm of the focused annex in the shown month (the second column
// right-aligned, 60 pixels). Its rules are TSubDNormHModel's (views/monthdetails/subdnormh.h).
class TFSubDNormHWnd : public TFBaseSubDetailsWnd {
  Q_OBJECT
 public:
  explicit TFSubDNormHWnd(QWidget* parent = nullptr);
  ~TFSubDNormHWnd() override;

  void RefreshPane() override;
  const TSubDNormHModel& Model() const { return *model_; }

  QWidget* PnlNHM = nullptr;
  QLabel* LabNHM = nullptr;
  QLabel* LabNPH = nullptr;
  QLabel* LabKoormus = nullptr;
  QTreeWidget* VTList = nullptr;

 private:
  void Show();

  std::unique_ptr<TSubDNormHModel> model_;
};

}  // namespace qor
