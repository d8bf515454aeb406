#pragma once
#include <functional>

#include "views/reports/repparamcontrols.h"
#include "views/reports/repparamsmodel.h"

// The generic report parameter window without its widget: the filter tab only for reports
// of the standard query, the period the definition's `dateFilter` asks, one control per
// report parameter (views/reports/repparamcontrols.h), and OK's checks. Every parameter window the
// launch opens is one of these or derives from it.
namespace qor {

class TRepParamsGenericModel : public TRepParamsModel {
 public:
  // `dm` reads the objects of the parameters' lists; it outlives the model.
  TRepParamsGenericModel(std::shared_ptr<vix::rep::TBOReport> report, TRepParamsEnvironment environment,
                         vix::opf::IOPF& dm);

  // The caption, the filter tab, the order entries, the period panels and the parameter
  // controls, then the base's steps. Throws the parameters' errors ("Tundmatu parameetri
  // tyyp: rptConst"); the window does not open then.
  void AfterFirstShow() override;
  // Refuses a standard report without a filter and a missing required value (the values
  // read before it stay in their parameters); else the parameters' values stored, then the
  // base's OK.
  std::optional<TRepParamsRefusal> Ok() override;

  // The window's caption: the report's name.
  QString Caption;
  // The period's tick box in place of its first label (requirement Optional or Checked).
  bool HasPeriodCheck = false;
  bool PeriodChecked = true;
  // The period labels' captions and whether the end-date pair shows.
  QString LabKuu = QStringLiteral("&Kuu");
  QString LabAlates = QStringLiteral("&Alates");
  bool KuniVisible = true;
  // The report parameters' controls, in definition order.
  std::vector<TRepParamControl> Controls;

  // The chosen period (NoDate without one or with the tick box cleared) and whether the
  // report is limited to it.
  // The objects a BOEdit offers when its choice is limited (calculated variables with a kind
  // mask); nullptr when the class's own picker chooses.
  vix::opf::IAnyBOList LimitedChoices(const TRepParamControl& control) const;

  vix::TIntDate PeriodStart() const override;
  vix::TIntDate PeriodEnd() const override;
  bool PeriodFilterActive() const override;

 protected:
  vix::opf::IOPF& dm_;

 private:
  bool PeriodShown() const;
};

}  // namespace qor
