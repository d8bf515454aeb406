/*
 * Builds the labels and the month tree of the overtime-period pane as plain data, without touching
 * a widget. A refresh clears the old state, takes the focused annex and shown month from the
 * callbacks, asks the annex for the period's limits and then walks the period month by month,
 * asking the contract for the figures of each part. Results gather in local variables and reach
 * the members after the last query, so an exception halfway leaves the cleared state and not a
 * half-filled tree.
 */
#include "views/monthdetails/subdperyh.h"

#include <algorithm>

#include "lib/formatdatetime.h"
#include "lib/formatsettings.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"

namespace qor {

using vix::NoDate;
using vix::TIntDate;

// `month` is 1..12, as it indexes the name table after subtracting one. For a period from November
// 2023 to February 2024 (count 4), December has index 1 and January index 2, so these two carry
// 2023 and 2024 while November and February stay bare.
QString PeriodMonthCaption(int year, int month, int index, int count) {
  QString caption = vix::lib::FormatSettings().LongMonthNames[static_cast<std::size_t>(month - 1)];
  if ((month == 1 && index > 0) || (month == 12 && index < count - 1)) caption += u' ' + QString::number(year);
  return caption;
}

TSubDPerYHModel::TSubDPerYHModel(TUserRights rights, vix::lib::TTimeFormatKind timeFormat, std::int32_t negativeColour,
                                 std::int32_t positiveColour)
    : rights_(rights), timeFormat_(timeFormat), negativeColour_(negativeColour), positiveColour_(positiveColour) {}

void TSubDPerYHModel::Clear() {
  labInf1_ = labInf2_ = {};
  rows_.clear();
  months_.clear();
  periodStart_ = periodEnd_ = NoDate;
}

void TSubDPerYHModel::Refresh(const TSubDetailsCallbacks& cb) {
  Clear();
  const auto annex = std::dynamic_pointer_cast<TBOToolepinguLisa>(cb.FocusedRow());
  const auto month = cb.ShownMonth();
  if (!annex || !month) return;
  const IGraafikugaObjektPtr owner = annex->Tooleping();
  TIntDate start = NoDate, end = NoDate;
  annex->GetYleHPerioodiPiirid(month->first, month->second, start, end);
  const int length = annex->YleHPeriood();
  const TSubDLabel inf1{
      length == 1 ? QStringLiteral("Ühekuuline periood")
                  : QString::number(length) + QStringLiteral(": ") + rights_.AnnexFieldText(*annex, coltYleHPerAlgkuu),
      {}};
  // The first label needs just the annex, so it is set even here. The limits are checked before
  // the loop because the month count and the clipping below rely on start <= end.
  if (!owner || start == NoDate || end == NoDate || end < start) {
    labInf1_ = inf1;
    return;
  }

  std::vector<TSubDPaneRow> rows;
  std::vector<TMonthNode> months;
  const int count = vix::lib::MonthSpan(start, end);
  int year = vix::lib::YearOf(start), m = vix::lib::MonthOf(start);
  for (int i = 0; i < count; ++i, vix::lib::IncYearMonth(year, m, 1)) {
    TMonthNode node;
    node.Caption = PeriodMonthCaption(year, m, i, count);
    // The first and last months are cut to the period. With 15 January to 10 March the parts are
    // 15-31 January, the whole of February and 1-10 March.
    node.Alates = std::max(start, vix::lib::MonthFirstDay(year, m));
    node.Kuni = std::min(end, vix::lib::MonthLastDay(year, m));
    node.Yletunnid = owner->GetYletunnid(node.Alates, node.Kuni, owner->GetNormtooaeg(node.Alates, node.Kuni));
    const int overtime = node.Yletunnid ? node.Yletunnid->GetYletundeKokku() : 0;
    node.Value = node.Yletunnid ? Minutes(overtime) : QString();
    const ITootunnid worked = owner->GetTootunnid(node.Alates, node.Kuni, nullptr);
    // The conditional yields a temporary, which the const reference keeps alive to the end of this
    // pass. It may be null, and the norm text is then empty.
    const INormtunnid& norm = node.Yletunnid ? node.Yletunnid->GetNormInfo() : INormtunnid();

    TSubDPaneRow row;
    row.Caption = node.Caption;
    row.Value = node.Value;
    // A negative total expands the row as well.
    row.Expanded = overtime != 0;
    row.Selected = year == month->first && m == month->second;
    row.Children.resize(2);
    row.Children[0].Caption = QStringLiteral("Töötunnid");
    row.Children[0].Value = Minutes(worked ? worked->GetKokku() : 0);
    row.Children[1].Caption = QStringLiteral("Normtunnid");
    row.Children[1].Value = norm ? Minutes(norm->GetNormtunnid()) : QString();
    // Both vectors grow in the same pass, which keeps an index valid for the two of them.
    rows.push_back(std::move(row));
    months.push_back(std::move(node));
  }
  labInf1_ = inf1;
  labInf2_ = {vix::lib::FormatIntDate(QStringLiteral("d. mmm yyyy"), start) + QStringLiteral(" .. ") +
                  vix::lib::FormatIntDate(QStringLiteral("d. mmm yyyy"), end),
              {}};
  periodStart_ = start;
  periodEnd_ = end;
  rows_ = std::move(rows);
  months_ = std::move(months);
}

}  // namespace qor
