#include "shell/month/kuugraafikwnd.h"

#include "model/bofilter.h"
#include "model/sysbo.h"

namespace qor {

TFKuuGraafikPlaceholder::TFKuuGraafikPlaceholder(std::shared_ptr<TBOSysSetup> setup) : setup_(std::move(setup)) {
  setObjectName(QStringLiteral("TFKuuGraafikWnd"));
  setAlignment(Qt::AlignCenter);
  setFrameShape(QFrame::StyledPanel);
  setMinimumSize(480, 240);
  Show();
}

void TFKuuGraafikPlaceholder::SetMonth(int year, int month) {
  year_ = year;
  month_ = month;
  Show();
}

void TFKuuGraafikPlaceholder::SetFilter(IBOFilter filter) {
  filter_ = std::move(filter);
  Show();
}

vix::opf::TFilterParameterList TFKuuGraafikPlaceholder::GetFilterParams() {
  return filter_ ? filter_->GetParameters() : vix::opf::TFilterParameterList{};
}

void TFKuuGraafikPlaceholder::ApplyView(TGraafikuVaade view, TGrDayInfo dayInfo) {
  view_ = view;
  dayInfo_ = dayInfo;
  Show();
  if (OnGridChanged) OnGridChanged();
}

bool TFKuuGraafikPlaceholder::IsMonthLocked() {
  return setup_ && year_ != 0 && IsMonthLockedBy(year_, month_, setup_->GetLockDate());
}

void TFKuuGraafikPlaceholder::Show() {
  setText(QStringLiteral("Kuugraafik %1.%2\nFilter: %3")
              .arg(month_, 2, 10, QLatin1Char('0'))
              .arg(year_)
              .arg(filter_ ? filter_->Name() : QStringLiteral("-")));
}

TMonthWindow MakeKuuGraafikPlaceholder(std::shared_ptr<TBOSysSetup> setup) {
  auto window = std::make_unique<TFKuuGraafikPlaceholder>(std::move(setup));
  IKuuGraafikWnd* seam = window.get();
  return {std::move(window), seam};
}

}  // namespace qor
