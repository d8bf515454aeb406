#pragma once
#include <optional>

#include "shell/base/basedlg.h"

#ifndef Q_MOC_RUN
#include "views/month/confirmdelgr.h"
#endif

class QCheckBox;
class QLabel;

namespace qor {

// "Kustuta graafikust" over TConfirmDelGrModel (views/month/confirmdelgr.h): Label1 "Palun vali
// mida soovid graafikust kustutada", LabInfo, chbTooVah "töövahetused", chbPuudumised
// "puudumised"; OK captioned "Kustuta" and enabled when a box is ticked.
class TDlgConfirmDelGrWnd final : public TFBaseDlg2BtnWnd {
  Q_OBJECT
 public:
  TDlgConfirmDelGrWnd(const IBOTooleping& contract, vix::TIntDate firstDay, const TDeleteMonthChoice& preset,
                      QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;
  QLabel* LabInfo = nullptr;
  QCheckBox* chbTooVah = nullptr;
  QCheckBox* chbPuudumised = nullptr;

  const TDeleteMonthChoice& Choice() const { return model_.Choice(); }

 private:
  void UpdateOK();

  TConfirmDelGrModel model_;
};

// AskDeleteMonthSchedule: the boxes preset from `preset`; the choice when "Kustuta" was
// pressed, none on cancel.
std::optional<TDeleteMonthChoice> AskDeleteMonthSchedule(const IBOTooleping& contract, vix::TIntDate firstDay,
                                                         const TDeleteMonthChoice& preset);

}  // namespace qor
