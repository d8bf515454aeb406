#include "shell/month/kuugraafikwnd.h"

#include <QDate>
#include <QLabel>
#include <QPointer>

#include "lib/intdate.h"
#include "model/bofilter.h"
#include "model/sysbo.h"

namespace qor {

TKuuGraafikWndFactory& KuuGraafikWndFactory() {
  static TKuuGraafikWndFactory factory;
  return factory;
}

TKuuGraafikStandIn::TKuuGraafikStandIn(std::shared_ptr<TBOSysSetup> setup)
    : setup_(std::move(setup)), label_(new QLabel) {
  label_->setObjectName(QStringLiteral("TFKuuGraafikWnd"));
  label_->setAlignment(Qt::AlignCenter);
  label_->setFrameShape(QFrame::StyledPanel);
  label_->setMinimumSize(480, 240);
  Show();
}

TKuuGraafikStandIn::~TKuuGraafikStandIn() = default;

QWidget* TKuuGraafikStandIn::Widget() { return label_; }

void TKuuGraafikStandIn::SetMonth(int year, int month) {
  year_ = year;
  month_ = month;
  Show();
}

void TKuuGraafikStandIn::SetFilter(IBOFilter filter) {
  filter_ = std::move(filter);
  Show();
}

vix::opf::TFilterParameterList TKuuGraafikStandIn::GetFilterParams() {
  return filter_ ? filter_->GetParameters() : vix::opf::TFilterParameterList{};
}

void TKuuGraafikStandIn::ApplyView(TGraafikuVaade view, TGrDayInfo dayInfo) {
  view_ = view;
  dayInfo_ = dayInfo;
  Show();
  if (OnGridChanged) OnGridChanged();
}

bool TKuuGraafikStandIn::IsMonthLocked() {
  if (!setup_ || year_ == 0) return false;
  const QDate last = QDate(year_, month_, 1).addMonths(1).addDays(-1);
  return vix::lib::FromQDate(last) <= setup_->GetLockDate();
}

void TKuuGraafikStandIn::Show() {
  if (!label_) return;
  label_->setText(QStringLiteral("Kuugraafik %1.%2\nFilter: %3")
                      .arg(month_, 2, 10, QLatin1Char('0'))
                      .arg(year_)
                      .arg(filter_ ? filter_->Name() : QStringLiteral("-")));
}

}  // namespace qor
