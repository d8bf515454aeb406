#pragma once
#include <memory>

#include "shell/monthdetails/subdetailsvtwnd.h"

namespace qor {

class TSubDPuhkuseSaldoModel;

// The vacation-balance pane of a cvkPuhkuseSaldo sum (settings key "TFSubDPuhkuseSaldoWnd"):
// LabInf1 the balance it continues, LabInf2 the contract days counted, VTList the vacation
// periods with their days (the second column 40 pixels). Its rules are
// TSubDPuhkuseSaldoModel's (views/monthdetails/subdpuhkusesaldo.h).
class TFSubDPuhkuseSaldoWnd : public TFBaseSubDetailsVTWnd {
  Q_OBJECT
 public:
  explicit TFSubDPuhkuseSaldoWnd(QWidget* parent = nullptr);
  ~TFSubDPuhkuseSaldoWnd() override;

  void RefreshPane() override;
  const TSubDPuhkuseSaldoModel& Model() const { return *model_; }

 private:
  std::unique_ptr<TSubDPuhkuseSaldoModel> model_;
};

}  // namespace qor
