#pragma once
#include <QList>
#include <functional>
#include <vector>

#include "shell/reports/dlgrepparams.h"
#include "views/reports/repparamsgeneric.h"

class QCheckBox;

namespace qor {

// The generic report parameter window ("FDlgRepParamsGeneric.TFDlgRepParamsGenericWnd"): the
// base window with the period the definition asks and one control per report parameter on
// "&Seaded", placed in a label column (views/reports/repparamsgeneric.h holds the rules). Every
// window the launch opens is one of these or derives from it.
class TFDlgRepParamsGenericWnd : public TFBaseDlgRepParamsWnd {
  Q_OBJECT
 public:
  explicit TFDlgRepParamsGenericWnd(std::unique_ptr<TRepParamsGenericModel> model,
                                    QString setupKey = QStringLiteral("TFDlgRepParamsGenericWnd"),
                                    QWidget* parent = nullptr);

  TRepParamsGenericModel& Generic() const { return static_cast<TRepParamsGenericModel&>(Model()); }

  // The widgets of one parameter: its control (a month's year edit), the label or the
  // Checked tick box, and a month's combo.
  struct TParamWidgets {
    QWidget* Control = nullptr;
    QWidget* Label = nullptr;
    QCheckBox* Check = nullptr;
    QWidget* MonthCombo = nullptr;
  };
  const std::vector<TParamWidgets>& ParamWidgets() const { return params_; }
  // The panel of the parameter controls on "&Seaded" and its label column's width.
  QWidget* PnlSeaded = nullptr;
  int LabelColumn() const { return labelColumn_; }
  // The period's tick box, when the period may be left out.
  QCheckBox* PeriodCheck = nullptr;
  // The ordered choice of analysis levels an rptCustom button opens (PickSetMembersOrdered
  // unless a test replaces it): the candidates by ordinal, the choice in and out; false on
  // cancel.
  std::function<bool(const std::vector<bool>& candidates, std::vector<std::uint8_t>& ordered,
                     const QStringList& captions)>
      ChooseLevels;
  // The level edits under a crpkHStructFiltered edit, with their labels.
  const QList<QWidget*>& LevelWidgets() const { return levelWidgets_; }
  // The rptCustom button of parameter control `index`: the levels asked and shown.
  void CustomButtonClick(int index);

 protected:
  void ShowModel() override;
  void TakeModel() override;
  void ShowRefusal(const TRepParamsRefusal& refusal) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPeriodCheck();
  void BuildParamControls();
  TParamWidgets BuildControl(TRepParamControl& control, int top);
  void FitAnchored();
  void ShowLevelEdits(int index);

  std::vector<TParamWidgets> params_;
  int labelColumn_ = 0;
  bool built_ = false;
  QList<QWidget*> levelWidgets_;
};

}  // namespace qor
