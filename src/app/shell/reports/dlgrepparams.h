#pragma once
#include <QList>
#include <array>
#include <memory>

#include "shell/base/basedlg.h"
#include "views/reports/repparamsmodel.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QSpinBox;
class QTabWidget;

namespace qor {

class TDateEdit;
class TFilterParamsController;

// The base report parameter window ("FBaseDlgRepParams.TFBaseDlgRepParamsWnd"): the filter,
// period and order on "&Filter", the report's own controls on "&Seaded", the font on
// "F&ont" and the paper on "&Paber". Its state and rules are the model's
// (views/reports/repparamsmodel.h): the window shows the model's values (ShowModel), writes the
// user's changes back (TakeModel) and shows what OK refused. After OK it stays alive,
// hidden, and answers the engine through Params().
class TFBaseDlgRepParamsWnd : public TFBaseDlg2BtnWnd {
  Q_OBJECT
 public:
  // Takes the model; `setupKey` is the window's class name.
  explicit TFBaseDlgRepParamsWnd(std::unique_ptr<TRepParamsModel> model,
                                 QString setupKey = QStringLiteral("TFBaseDlgRepParamsWnd"), QWidget* parent = nullptr);
  ~TFBaseDlgRepParamsWnd() override;

  TRepParamsModel& Model() const { return *model_; }
  // What the engine reads after OK.
  const vix::rep::IReportParamWindow& Params() const { return *model_; }
  // Shows a saved filter (nullptr: none) with its parameters' editors.
  void SetFilter(const IBOFilter& filter);
  // The filter edit's buttons: 0 a stored filter, 1 its parameters' values, 2 an ad hoc
  // filter of the report's class.
  void CEFilterButtonClick(int index);
  // True once the model's after-show step ran.
  bool FirstShown() const { return firstShown_; }

  QTabWidget* PCParams = nullptr;
  QWidget *TabSFilter = nullptr, *TabSSeaded = nullptr, *TabSFont = nullptr, *TabSPaber = nullptr;
  QWidget *PnlDates = nullptr, *PnlFilter = nullptr, *PnlParams = nullptr, *PnlOrder = nullptr, *PnlMonth = nullptr,
          *PnlMonthEnd = nullptr;
  QLabel *LabAlates = nullptr, *LabKuni = nullptr, *LabFilter = nullptr, *LabOrder = nullptr, *LabKuu = nullptr,
         *Label2 = nullptr, *LabFont = nullptr, *LabPageSize = nullptr;
  TDateEdit *DEAlates = nullptr, *DEKuni = nullptr;
  TBOButtonEdit* CEFilter = nullptr;
  QComboBox *CBOrderBy = nullptr, *CBKuu = nullptr, *CBLopKuu = nullptr, *CBMainFont = nullptr, *CBPageSize = nullptr,
            *CBPageOrient = nullptr;
  QSpinBox *EAasta = nullptr, *SELopAasta = nullptr, *SEFntSize = nullptr;
  QGroupBox *GBPaber = nullptr, *GBPageMargins = nullptr;
  QCheckBox *ChBPageW = nullptr, *ChBPageH = nullptr;
  QFrame* BvlPageBox = nullptr;
  QSpinBox *SEPMLft = nullptr, *SEPMTop = nullptr, *SEPMRgt = nullptr, *SEPMBtm = nullptr;

 protected:
  void InitWindow() override;
  void AfterFirstShow() override;
  void ActOKExecute() override;
  // The model's values into the controls / the controls' values into the model.
  virtual void ShowModel();
  virtual void TakeModel();
  // Shows what OK refused: the message, the tab, the control to focus.
  virtual void ShowRefusal(const TRepParamsRefusal& refusal);
  // The tab of a refusal.
  virtual QWidget* TabOf(TRepParamsTab tab) const;
  // Lays the margin group boxes out again for their present width (on every resize).
  virtual void PlaceMarginGroups();
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A group box of four side edits around a bevel: the group `groupName` captioned
  // `caption` in `parent`, its bevel `bevelName` and the edits named by `sideNames` (left,
  // top, right, bottom) into `sides`; answers the bevel.
  static QFrame* BuildSidesGroup(QWidget* parent, const char* groupName, const QString& caption, QGroupBox*& group,
                                 const char* bevelName, const std::array<const char*, 4>& sideNames,
                                 const std::array<QSpinBox**, 4>& sides);
  // Places four 53-wide spin edits around `bevel`, each centred on one of its edges.
  static void PlaceAroundBevel(QFrame* bevel, const QList<QSpinBox*>& sides);

 private:
  void BuildFilterTab();
  void BuildFontTab();
  void BuildPaperTab();
  void ShowFilter();

  std::unique_ptr<TRepParamsModel> model_;
  std::unique_ptr<TFilterParamsController> filterParams_;
  bool firstShown_ = false;
};

// Fills `combo` with the items' captions and selects its index.
void ShowCombo(QComboBox* combo, const TRepCombo& state);

}  // namespace qor
