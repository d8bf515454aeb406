#pragma once
#include "shell/reports/dlgrepparamsgeneric.h"
#include "views/reports/repparamspdf.h"

namespace qor {

// The PDF report parameter window ("FBaseDlgRepPDF.TFBaseDlgRepPDFWnd"): the generic window
// with the PDF writer's paper sizes, margins only on the outer sheets, and the tab "PD&F"
// (page layout, page mode, the non-printable area).
class TFBaseDlgRepPDFWnd : public TFDlgRepParamsGenericWnd {
  Q_OBJECT
 public:
  explicit TFBaseDlgRepPDFWnd(std::unique_ptr<TRepParamsPDFModel> model,
                              QString setupKey = QStringLiteral("TFBaseDlgRepPDFWnd"), QWidget* parent = nullptr);

  TRepParamsPDFModel& PDF() const { return static_cast<TRepParamsPDFModel&>(Model()); }

  QCheckBox* ChBNoMarginsInside = nullptr;
  QWidget* TabSPDF = nullptr;
  QLabel *LabPgLayout = nullptr, *Label1 = nullptr;
  QComboBox *CBPageLayout = nullptr, *CBPageMode = nullptr;
  QGroupBox* GBNonPrntMrgn = nullptr;
  QFrame* BvlNPBox = nullptr;
  QSpinBox *NPLft = nullptr, *NPTop = nullptr, *NPRgt = nullptr, *NPBtm = nullptr;

 protected:
  void PlaceMarginGroups() override;
  void ShowModel() override;
  void TakeModel() override;
  QWidget* TabOf(TRepParamsTab tab) const override;
};

// The schedule reports' window ("FDlgRepPDFGraafik.TFDlgRepPDFGraafikWnd"): the PDF window
// with the saved plan to report (`CEGraafik`, saved plans of class 50).
class TFDlgRepPDFGraafikWnd : public TFBaseDlgRepPDFWnd {
  Q_OBJECT
 public:
  explicit TFDlgRepPDFGraafikWnd(std::unique_ptr<TRepParamsGraafikModel> model,
                                 QString setupKey = QStringLiteral("TFDlgRepPDFGraafikWnd"), QWidget* parent = nullptr);

  TRepParamsGraafikModel& Graafik() const { return static_cast<TRepParamsGraafikModel&>(Model()); }
  // A saved plan is kept and shown; anything else clears both.
  void SetSnapshotName(const vix::opf::IBaseBO& plan);

  QWidget* pnlGraafik = nullptr;
  QLabel* Label3 = nullptr;
  TBOButtonEdit* CEGraafik = nullptr;

 protected:
  void ShowModel() override;
};

}  // namespace qor
