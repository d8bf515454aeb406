#pragma once
#include <QStringList>

#include "lib/types.h"
#include "model/bofilter.h"
#include "views/month/kuugraafikwnd.h"

namespace qor::test {

// The month window as the main window's tests see it: keeps the month, filter, view and mode
// it is given and records every call that changes or rebuilds something in `log`
// ("SetMonth 2024-1", "SetFilter 700" (0: a filter without identity), "RefreshGrid",
// "ReloadData", "ApplyUserOptions", "StoreSettings", "LayoutSaving 1", "BuildRoutineActions",
// "BuildTyyppaevMenu", "ReadGroupingAgain", "PrepareForExport 1", "SaveScreen <file> <filter
// index>", answering "Saved <file>"). Locked by IsMonthLockedBy with `lockDate`.
struct TKuuGraafikStandIn : IKuuGraafikWnd {
  QStringList log;
  int year = 0, month = 0;
  IBOFilter filter;
  TGraafikuVaade view = gvVahetus;
  TGrDayInfo dayInfo = gdiATooH;
  vix::TIntDate lockDate = vix::NoDate;

  void SetMonth(int y, int m) override {
    log << QStringLiteral("SetMonth %1-%2").arg(y).arg(m);
    year = y;
    month = m;
  }
  void SetFilter(IBOFilter f) override {
    log << QStringLiteral("SetFilter %1").arg(f ? f->GetID() : 0);
    filter = std::move(f);
  }
  IBOFilter GetFilter() override { return filter; }
  vix::opf::TFilterParameterList GetFilterParams() override {
    return filter ? filter->GetParameters() : vix::opf::TFilterParameterList{};
  }
  TGraafikuVaade GetViewKind() override { return view; }
  TGrDayInfo GetDayInfo() override { return dayInfo; }
  void ApplyView(TGraafikuVaade v, TGrDayInfo d) override {
    view = v;
    dayInfo = d;
    if (OnGridChanged) OnGridChanged();
  }
  void ShowView(TGraafikuVaade v) override { ApplyView(v, dayInfo); }
  void SetDayInfo(TGrDayInfo d) override { ApplyView(view, d); }
  void RefreshGrid() override { log << QStringLiteral("RefreshGrid"); }
  void ReloadData() override { log << QStringLiteral("ReloadData"); }
  bool IsMonthLocked() override { return year != 0 && IsMonthLockedBy(year, month, lockDate); }
  void ApplyUserOptions() override { log << QStringLiteral("ApplyUserOptions"); }
  void StoreSettings() override { log << QStringLiteral("StoreSettings"); }
  void SetLayoutSaving(bool on) override { log << QStringLiteral("LayoutSaving %1").arg(int(on)); }
  void BuildRoutineActions() override { log << QStringLiteral("BuildRoutineActions"); }
  void BuildTyyppaevMenu() override { log << QStringLiteral("BuildTyyppaevMenu"); }
  void ReadGroupingAgain() override { log << QStringLiteral("ReadGroupingAgain"); }
  void PrepareForExport(bool on) override { log << QStringLiteral("PrepareForExport %1").arg(int(on)); }
  QString SaveScreen(const QString& fileName, int filterIndex) override {
    log << QStringLiteral("SaveScreen %1 %2").arg(fileName).arg(filterIndex);
    return QStringLiteral("Saved ") + fileName;
  }
};

}  // namespace qor::test
