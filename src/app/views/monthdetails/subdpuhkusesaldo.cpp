/*
 * Turns a schedule owner's vacation balance into two labels and one row per vacation period. The
 * refresh asks for the balance at the last day of the shown month, and its vacation items are
 * sorted and joined into runs of days before the rows are made. The balance and the periods are
 * kept beside the texts, with periods and rows in the same order.
 */
#include "views/monthdetails/subdpuhkusesaldo.h"

#include <algorithm>

#include "lib/format.h"
#include "lib/formatdatetime.h"
#include "lib/months.h"
#include "model/puudumised.h"
#include "model/registers.h"
#include "schedule/bogritem.h"

namespace qor {

using vix::lib::DayText;

std::vector<TPuhkuseInfo> PuhkusePerioodid(const vix::opf::IBOList<TBOGraafikuItem>& items) {
  std::vector<TPuhkuseInfo> periods;
  if (!items) return periods;
  std::vector<std::pair<vix::TIntDate, IBOTooliik>> days;
  days.reserve(static_cast<std::size_t>(items->GetCount()));
  for (int i = 0; i < items->GetCount(); ++i) {
    const auto item = items->GetItem(i);
    days.emplace_back(item->Kuupaev(), item->Tooliik());
  }
  // Joining looks just at the latest period, so the days must be in date order. The stable sort
  // keeps items of one date in their list order.
  std::stable_sort(days.begin(), days.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [day, tooliik] : days) {
    // Days 3, 4, 5 of one type and 6, 7 of another give 3..5 and 6..7. A repeated date is not Kuni
    // + 1 and opens a new period: 3, 4, 4, 5 of one type give 3..4 and 4..5.
    if (!periods.empty() && day == periods.back().Kuni + 1 && tooliik == periods.back().Tooliik)
      periods.back().Kuni = day;
    else
      periods.push_back({day, day, tooliik});
  }
  return periods;
}

QString TSubDPuhkuseSaldoModel::PeriodText(const TPuhkuseInfo& period) {
  QString text = (period.Tooliik ? period.Tooliik->Name() : QString()) + u' ' + DayText(period.Alates);
  if (period.Kuni > period.Alates) text += QStringLiteral(" .. ") + DayText(period.Kuni);
  return text;
}

// Both ends count, so 3..5 is 3 days and a single day is 1.
QString TSubDPuhkuseSaldoModel::PeriodDays(const TPuhkuseInfo& period) {
  return QString::number(period.Kuni - period.Alates + 1);
}

QString TSubDPuhkuseSaldoModel::BalanceText(TPuhkuseSaldo& balance) {
  const QString f = QStringLiteral("%f");
  // A computed balance takes precedence over a recorded one. Its date is moved on by a day, so one
  // dated 31.12 is shown as of 01.01, while a recorded balance shows its own date.
  if (const auto& computed = balance.GetEelmineSaldo())
    return QStringLiteral("Saldo ") + DayText(computed->GetKuupaev() + 1) + QStringLiteral(" ≈ ") +
           vix::lib::Format(f, computed->GetSaldo());
  if (const auto& recorded = balance.GetAlgSaldo())
    return QStringLiteral("Saldo ") + DayText(recorded->Kuupaev()) + QStringLiteral(" = ") +
           vix::lib::Format(f, recorded->Saldo());
  return QStringLiteral("Algsaldo ") + DayText(balance.GetAlates()) + QStringLiteral(": 0");
}

void TSubDPuhkuseSaldoModel::Refresh(const TSubDetailsCallbacks& cb) {
  labInf1_ = labInf2_ = {};
  rows_.clear();
  periods_.clear();
  balance_ = nullptr;
  const auto owner = cb.FocusedGraafikugaObjekt();
  const auto month = cb.ShownMonth();
  if (!owner || !month) return;
  IPuhkuseSaldo balance = owner->GetPuhkuseSaldo(vix::lib::MonthLastDay(month->first, month->second));
  if (!balance) return;
  std::vector<TPuhkuseInfo> periods = PuhkusePerioodid(balance->GetPuhkused());
  labInf1_ = {BalanceText(*balance), {}};
  labInf2_ = {QStringLiteral("Lepingu päevi ") + QString::number(balance->GetPaevi()), {}};
  for (const TPuhkuseInfo& p : periods) {
    TSubDPaneRow row;
    row.Caption = PeriodText(p);
    row.Value = PeriodDays(p);
    rows_.push_back(std::move(row));
  }
  // Moved last, because the labels above still read through the local pointer.
  balance_ = std::move(balance);
  periods_ = std::move(periods);
}

}  // namespace qor
