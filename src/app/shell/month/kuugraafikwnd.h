#pragma once
#include <QLabel>
#include <memory>

#include "shell/base/appcontext.h"
#include "views/kuugraafikwnd.h"

namespace qor {

class TBOSysSetup;

// The month window of the program until the month schedule views are in it: keeps the
// month, filter, view and mode the main window gives it and shows the month and the
// filter's name as text. A month is locked by IsMonthLockedBy with the system settings'
// lock date. It has no layouts, routines or typical-day menu of its own.
class TFKuuGraafikPlaceholder final : public QLabel, public IKuuGraafikWnd {
 public:
  explicit TFKuuGraafikPlaceholder(std::shared_ptr<TBOSysSetup> setup);

  void SetMonth(int year, int month) override;
  void SetFilter(IBOFilter filter) override;
  IBOFilter GetFilter() override { return filter_; }
  // The filter's own parameters.
  vix::opf::TFilterParameterList GetFilterParams() override;
  TGraafikuVaade GetViewKind() override { return view_; }
  TGrDayInfo GetDayInfo() override { return dayInfo_; }
  void ApplyView(TGraafikuVaade view, TGrDayInfo dayInfo) override;
  void ShowView(TGraafikuVaade view) override { ApplyView(view, dayInfo_); }
  void SetDayInfo(TGrDayInfo dayInfo) override { ApplyView(view_, dayInfo); }
  void RefreshGrid() override { Show(); }
  void ReloadData() override { Show(); }
  bool IsMonthLocked() override;
  void ApplyUserOptions() override { Show(); }
  void StoreSettings() override {}
  void SetLayoutSaving(bool) override {}
  void BuildRoutineActions() override {}
  void BuildTyyppaevMenu() override {}

 private:
  void Show();
  std::shared_ptr<TBOSysSetup> setup_;
  int year_ = 0, month_ = 0;
  IBOFilter filter_;
  TGraafikuVaade view_ = gvVahetus;
  TGrDayInfo dayInfo_ = gdiATooH;
};

// The program's month-window factory: the placeholder.
TMonthWindow MakeKuuGraafikPlaceholder(std::shared_ptr<TBOSysSetup> setup);

}  // namespace qor
