#pragma once
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "model/strconstee.h"
#include "opf/filter.h"

class QLabel;
class QWidget;

namespace qor {

class TBOSysSetup;

// What the main window asks of the month schedule window it embeds: the month, the filter
// and its parameters, the view kind and day-cell mode, and the grid's refresh and reload.
class IKuuGraafikWnd {
 public:
  virtual ~IKuuGraafikWnd() = default;
  // The window to embed; the main window takes ownership of it.
  virtual QWidget* Widget() = 0;
  virtual void SetMonth(int year, int month) = 0;
  virtual void SetFilter(IBOFilter filter) = 0;
  virtual IBOFilter GetFilter() = 0;
  // The parameters of the shown filter (empty without a filter or parameters); a value set
  // into one is what the next refresh of the grid shows.
  virtual vix::opf::TFilterParameterList GetFilterParams() = 0;
  virtual TGraafikuVaade GetViewKind() = 0;
  virtual TGrDayInfo GetDayInfo() = 0;
  // Both at once (restoring settings), or one by one (menu commands).
  virtual void ApplyView(TGraafikuVaade view, TGrDayInfo dayInfo) = 0;
  virtual void ShowView(TGraafikuVaade view) = 0;
  virtual void SetDayInfo(TGrDayInfo dayInfo) = 0;
  virtual void RefreshGrid() = 0;
  virtual void ReloadData() = 0;
  virtual bool IsMonthLocked() = 0;
  // Takes the user's options anew (after the options dialog's OK).
  virtual void ApplyUserOptions() = 0;
  // Called after each change of view kind or day-cell mode.
  std::function<void()> OnGridChanged;
};

// Makes the month window for the main window.
using TKuuGraafikWndFactory = std::function<std::unique_ptr<IKuuGraafikWnd>(std::shared_ptr<TBOSysSetup> setup)>;
// The program's factory; unset: the stand-in below.
TKuuGraafikWndFactory& KuuGraafikWndFactory();

// Stands in for the month schedule window until it is in the program: keeps the month, filter,
// view and mode the main window gives it and shows them as text; a month is locked when its
// last day is not after the system settings' lock date.
class TKuuGraafikStandIn : public IKuuGraafikWnd {
 public:
  explicit TKuuGraafikStandIn(std::shared_ptr<TBOSysSetup> setup);
  ~TKuuGraafikStandIn() override;
  QWidget* Widget() override;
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

 private:
  void Show();
  std::shared_ptr<TBOSysSetup> setup_;
  QPointer<QLabel> label_;
  int year_ = 0, month_ = 0;
  IBOFilter filter_;
  TGraafikuVaade view_ = gvVahetus;
  TGrDayInfo dayInfo_ = gdiATooH;
};

}  // namespace qor
