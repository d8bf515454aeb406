#pragma once
#include <functional>
#include <memory>

#include "opf/filter.h"
#include "rep/dwsdatabase.h"
#include "rep/dwsengine.h"
#include "rep/mngr.h"

// The program's report manager: the report framework's manager with the program's catalogue
// classes (ids 33 to 35), names (reports/reportnames.h), engines, the current user's
// allowed reports and the query of a parameter window.
namespace qor {

class TVIXNOXReportManager : public vix::rep::TVIXReportManager {
 public:
  explicit TVIXNOXReportManager(std::shared_ptr<vix::opf::IOPF> dataManager);

  // The class GUID of a "VIX_BO_" name; the all-FF GUID for any other text.
  vix::opf::TGUID BOClassGUIDByName(const QString& name) override;
  // The identity of a "VIX_HANDLE_CALC_" name, else the class id of a "VIX_BO_" name, as an
  // integer; Null for any other text.
  vix::opf::TVariant HandleValue(const QString& name) override;

  // reDWS: the script engine with the query unit of SetQueryUnitFactory and the database
  // driver "QOR" (the data manager's open attachment, read only; a data manager without
  // one: vix::Exception "database driver "QOR" needs the program's database"); rePDF: the PDF
  // engine with the program's report classes (reports/pdfreportclasses.h); any other kind
  // raises "Unsupported report engine: " + member.
  std::unique_ptr<vix::rep::TBaseReportEngine> CreateEngine(vix::rep::TReportEngine kind) override;
  // The script engine's query unit; the default is the framework's "VIX.Query" without
  // the program's classes.
  void SetQueryUnitFactory(vix::rep::TQueryUnitFactory factory) { queryUnit_ = std::move(factory); }
  // The dialog asking a stored filter's open parameters, handed to every PDF report the
  // manager's engines make (a report choosing a stored filter asks through it).
  void SetAskFilterParams(std::function<bool(vix::opf::TFilterParameterList&)> ask) {
    askFilterParams_ = std::move(ask);
  }
  const std::function<bool(vix::opf::TFilterParameterList&)>& AskFilterParams() const { return askFilterParams_; }

  // The window's employee filter (none: nothing more). With an active period the filter
  // (persons, contracts or annexes) is limited to PeriodStart..PeriodEnd; a filter of any
  // other class raises vix::Exception "Ei oska lisada kuupaevad filtrit classile " + its
  // class GUID's text. The window's order value, split like a comma text, adds an ascending
  // order item per element: "VIX_BO_X.Prop" orders by Prop of class X, "Prop" by the
  // filter's own class.
  void ApplyDialogQuery(vix::rep::TBOReport& report, vix::rep::TQueryData& queryData) override;

  // The reports of the current user's role; nullopt when there is no user or role.
  std::optional<std::vector<vix::TBOID>> AllowedReports() override;

 protected:
  void SetBOClasses() override;

 private:
  vix::rep::TQueryUnitFactory queryUnit_;
  std::function<bool(vix::opf::TFilterParameterList&)> askFilterParams_;
  vix::rep::TScriptDatabaseDrivers databases_;
};

}  // namespace qor
