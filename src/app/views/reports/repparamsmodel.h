#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "lib/setup.h"
#include "model/bofwd.h"
#include "opf/filter.h"
#include "rep/defsyntax.h"
#include "rep/paramwindow.h"
#include "rep/reportbo.h"
#include "views/base/mainwndui.h"

// The report parameter window without its widget: the employee filter, the period, the order,
// the font and the paper a report runs with, read from and kept in the report's settings for
// the current user (TBOReport::UserSetup). The widget (shell/reports/dlgrepparams.h) shows
// these values, writes what the user changed back before OK and shows what OK refused.
// After OK the model answers vix::rep::IReportParamWindow for the engine.
namespace qor {

class TFilterParamsValues;

// A combo box of fixed items: captions shown, values kept; Index -1 without a selection.
struct TRepCombo {
  std::vector<vix::rep::TRepItem> Items;
  int Index = -1;
  // The selected item's value; empty without a selection.
  QString Value() const;
  // Selects `index`; one outside the items leaves no selection.
  void Select(int index);
};

// The tabs of the window, in their order.
enum class TRepParamsTab { Filter, Seaded, Font, Paber, PDF };

// Why OK kept the window open: the error shown, the tab brought to the front and the control
// to focus (a control's name, or a report parameter's index in FocusParam).
struct TRepParamsRefusal {
  QString Message;
  TRepParamsTab Tab = TRepParamsTab::Filter;
  QString FocusControl;
  int FocusParam = -1;
};

// The base window's state: the filter tab, the font tab and the paper tab. Construction keeps
// the report and its settings store (throws what UserSetup throws: a report never saved, a
// malformed stored stream); InitWindow and AfterFirstShow then fill it as the window's steps
// do. The report outlives nothing: the model holds it.
class TRepParamsModel : public vix::rep::IReportParamWindow {
 public:
  TRepParamsModel(std::shared_ptr<vix::rep::TBOReport> report, TRepParamsEnvironment environment);
  ~TRepParamsModel() override;
  TRepParamsModel(const TRepParamsModel&) = delete;
  TRepParamsModel& operator=(const TRepParamsModel&) = delete;

  // The window's set-up before it shows: the month lists, the font, the paper and margins
  // from the settings, the period from the environment's month and its filter when its class
  // is the report's.
  virtual void InitWindow();
  // After the first show: the stored page size and order, then LoadReportSettings.
  virtual void AfterFirstShow();
  // OK: nullopt when the window closes (the filter's edited parameter values written in,
  // the settings stored and saved); else what kept it open, with nothing stored.
  virtual std::optional<TRepParamsRefusal> Ok();

  // Shows a saved filter (nullptr: none) and takes its parameters for editing.
  void SetFilter(const IBOFilter& filter);
  // The class of the report's query result: BOClassID when the launch set it, else the class
  // of the definition's `BO` name; -1 when neither names one.
  int BOClassID() const;

  const std::shared_ptr<vix::rep::TBOReport>& Report() const { return report_; }
  const std::shared_ptr<vix::lib::ISetupStore>& ReportSetup() const { return setup_; }
  const IBOFilter& SavedFilter() const { return savedFilter_; }
  const vix::opf::IFilterPtr& FilterQuery() const { return filterQuery_; }
  // The chosen filter's parameter values being edited; nullptr without parameters.
  TFilterParamsValues* FilterParams() const { return filterParams_.get(); }
  // The chosen filter's name (its condition for a filter without a name); empty without one.
  QString FilterText() const;

  // The controls' values: the widget writes what the user changes.
  bool TabSFilterVisible = true;
  bool PnlDates = false, PnlMonth = false, PnlMonthEnd = false, PnlParams = false, PnlOrder = true;
  TRepCombo CBKuu, CBLopKuu;  // the month names; index = month - 1
  int EAasta = 0, SELopAasta = 0;
  vix::TIntDate DEAlates = vix::NoDate, DEKuni = vix::NoDate;
  TRepCombo CBOrderBy;
  QString CBMainFont;
  int SEFntSize = 8;
  TRepCombo CBPageSize, CBPageOrient;
  bool ChBPageW = false, ChBPageH = false;
  vix::rep::TPageSides SEPM{0, 0, 0, 0};  // SEPMLft, SEPMTop, SEPMRgt, SEPMBtm

  static constexpr int MinYear = 1900, MaxYear = 2100;
  static constexpr int MinFontSize = 5, MaxFontSize = 16;
  // The margin keys by side ("SEPMLft" ...).
  static const std::array<QString, 4>& MarginKeys();

  // IReportParamWindow: the base window asks no period (PeriodStart, PeriodEnd NoDate).
  vix::TIntDate PeriodStart() const override { return vix::NoDate; }
  vix::TIntDate PeriodEnd() const override { return vix::NoDate; }
  bool PeriodFilterActive() const override { return false; }
  vix::opf::IFilterPtr Filter() const override { return filterQuery_; }
  QString FilterName() const override;
  QString OrderBy() const override { return CBOrderBy.Value(); }
  QString FontName() const override { return CBMainFont; }
  std::int32_t FontSize() const override { return SEFntSize; }
  bool GrowPageWidth() const override { return ChBPageW; }
  bool GrowPageHeight() const override { return ChBPageH; }
  vix::rep::TPageSides Margins() const override { return SEPM; }
  vix::rep::TPageSides NonPrintable() const override { return {0, 0, 0, 0}; }
  bool NoMarginsInside() const override { return false; }
  std::int32_t PageOrientation() const override;
  std::int32_t PageSize() const override;
  std::int32_t PageLayout() const override { return 0; }
  std::int32_t PageMode() const override { return 0; }
  bool IsPDFWindow() const override { return false; }
  vix::opf::IBaseBO GetSnapshotName() const override { return nullptr; }

 protected:
  // The report's own settings: read after the first show (nothing in the base), written on
  // OK before the settings are saved.
  virtual void LoadReportSettings(vix::lib::ISetupStore& store);
  virtual void SaveReportSettings(vix::lib::ISetupStore& store);
  // The base OK: writes the filter parameters, stores the settings and saves them.
  void BaseOk();

 private:
  std::shared_ptr<vix::rep::TBOReport> report_;
  std::shared_ptr<vix::lib::ISetupStore> setup_;
  TRepParamsEnvironment environment_;
  IBOFilter savedFilter_;
  vix::opf::IFilterPtr filterQuery_;
  std::unique_ptr<TFilterParamsValues> filterParams_;
};

// The twelve long month names of the program's format settings, January first.
QStringList RepMonthNames();
// A combo of the month names with `month` (1..12) selected.
TRepCombo RepMonthCombo(int month);

}  // namespace qor
