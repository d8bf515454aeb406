#pragma once
#include <vector>

#include "shell/monthdetails/subdetailswnd.h"
#include "views/monthdetails/subdpanerows.h"

class QLabel;
class QTreeWidget;
class QWidget;

namespace qor {

// The base of the panes with two information labels over a two-column list: the top panel
// PnlTop with LabInf1 and LabInf2, and VTList (the second column right-aligned,
// `valueWidth` pixels; `decorated` for a list with children).
class TFBaseSubDetailsVTWnd : public TFBaseSubDetailsWnd {
  Q_OBJECT
 public:
  TFBaseSubDetailsVTWnd(QString setupKey, int valueWidth, bool decorated, QWidget* parent = nullptr);

  QWidget* PnlTop = nullptr;
  QLabel* LabInf1 = nullptr;
  QLabel* LabInf2 = nullptr;
  QTreeWidget* VTList = nullptr;

 protected:
  // Refreshes `model` (its Refresh(Callbacks)) and shows its labels and rows, also when it
  // raised (the model is then empty) before the error passes on.
  template <class M>
  void RefreshFrom(M& model) {
    RefreshShowing(model, [&] { ShowInfo(model.LabInf1(), model.LabInf2(), model.Rows()); });
  }
  void ShowInfo(const TSubDLabel& inf1, const TSubDLabel& inf2, const std::vector<TSubDPaneRow>& rows);
};

}  // namespace qor
