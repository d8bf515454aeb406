/*
 * Extends the base parameter window with a period, an order list and one control per report
 * parameter, all taken from the report's definition. AfterFirstShow sets the panel flags, and the
 * period methods later read those same flags to decide which fields count. It adjusts months and
 * dates that InitWindow must already have filled. Ok checks the filter, reads the controls into
 * the report and its settings store, and only then runs the base's saving step.
 */
#include "views/reports/repparamsgeneric.h"

#include "lib/intdate.h"

namespace qor {

using namespace vix::rep;

TRepParamsGenericModel::TRepParamsGenericModel(std::shared_ptr<TBOReport> report, TRepParamsEnvironment environment,
                                               vix::opf::IOPF& dm)
    : TRepParamsModel(std::move(report), std::move(environment)), dm_(dm) {}

void TRepParamsGenericModel::AfterFirstShow() {
  TBOReport& report = *Report();
  Caption = report.Name();
  TabSFilterVisible = report.QueryKind() == TReportQueryKind::Standard;
  if (TabSFilterVisible) {
    CBOrderBy.Items = ParseRepItems(report.OrderByIetms());
    PnlOrder = !CBOrderBy.Items.empty();
  }
  const TParamReqKind req = report.FilterDateReq();
  if (req != TParamReqKind::None) {
    const TDateParamKind kind = report.FilterDateKind();
    PnlMonth = kind == TDateParamKind::Month || kind == TDateParamKind::MonthRange;
    PnlMonthEnd = kind == TDateParamKind::MonthRange;
    PnlDates = !PnlMonth;
    if (kind == TDateParamKind::MonthRange) {
      LabKuu = QStringLiteral("&Algkuu");
      // The twelve months ending with the shown one.
      if (CBKuu.Index == 11) {
        CBKuu.Select(0);
      } else {
        // With March 2024 shown, Index goes from 2 to 3 and the year to 2023, so the range runs
        // from April 2023 to March 2024.
        CBKuu.Select(CBKuu.Index + 1);
        --EAasta;
      }
    }
    if (kind == TDateParamKind::Date) {
      KuniVisible = false;
      LabAlates = QStringLiteral("&Kuupäev");
    }
    HasPeriodCheck = req == TParamReqKind::Optional || req == TParamReqKind::Checked;
    PeriodChecked = true;
  }
  Controls = BuildRepParamControls(report, *ReportSetup(), dm_, DEAlates);
  // The base step comes last because it selects the stored order, and Select on a still empty
  // CBOrderBy would leave no selection.
  TRepParamsModel::AfterFirstShow();
}

std::optional<TRepParamsRefusal> TRepParamsGenericModel::Ok() {
  if (Report()->QueryKind() == TReportQueryKind::Standard && !SavedFilter())
    return TRepParamsRefusal{QStringLiteral("Palun vali filter millele vastavad kirjed aruandesse kaasata."),
                             TRepParamsTab::Filter, QStringLiteral("CEFilter"), -1};
  // Stops at the first missing value and returns its index for the focus; BaseOk, which saves the
  // settings, is not reached then.
  for (std::size_t i = 0; i < Controls.size(); ++i)
    if (std::optional<QString> missing = ReadRepParamControl(Controls[i], *Report(), *ReportSetup()))
      return TRepParamsRefusal{*missing, TRepParamsTab::Seaded, QString(), int(i)};
  BaseOk();
  return std::nullopt;
}

bool TRepParamsGenericModel::PeriodShown() const {
  if (!PnlMonth && !PnlDates) return false;
  return !HasPeriodCheck || PeriodChecked;
}

vix::TIntDate TRepParamsGenericModel::PeriodStart() const {
  if (!PeriodShown()) return vix::NoDate;
  if (PnlMonth) return vix::lib::EncodeDate(EAasta, CBKuu.Index + 1, 1);
  return DEAlates;
}

vix::TIntDate TRepParamsGenericModel::PeriodEnd() const {
  if (!PeriodShown()) return vix::NoDate;
  const auto lastDay = [](int year, int month) {
    return vix::lib::EncodeDate(year, month, vix::lib::DaysInMonth(year, month));
  };
  // A month range sets PnlMonth as well, so the end pair has to be tested first.
  if (PnlMonthEnd) return lastDay(SELopAasta, CBLopKuu.Index + 1);
  if (PnlMonth) return lastDay(EAasta, CBKuu.Index + 1);
  return KuniVisible ? DEKuni : DEAlates;
}

bool TRepParamsGenericModel::PeriodFilterActive() const {
  const TParamReqKind req = Report()->FilterDateReq();
  if (req == TParamReqKind::None) return false;
  return req == TParamReqKind::Required || (HasPeriodCheck && PeriodChecked);
}

vix::opf::IAnyBOList TRepParamsGenericModel::LimitedChoices(const TRepParamControl& control) const {
  if (control.Kind != TRepParamControlKind::BOEdit || control.Mask.isEmpty()) return nullptr;
  return CalcVarsOfMask(dm_, control.Mask);
}

}  // namespace qor
