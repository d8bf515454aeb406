#pragma once
#include <memory>

#include "rep/mngr.h"

// The program's report manager: the report framework's manager with the program's catalogue
// classes (ids 33 to 35) and names (reports/reportnames.h).
namespace qor {

class TVIXNOXReportManager : public vix::rep::TVIXReportManager {
 public:
  explicit TVIXNOXReportManager(std::shared_ptr<vix::opf::IOPF> dataManager);

  // The class GUID of a "VIX_BO_" name; the all-FF GUID for any other text.
  vix::opf::TGUID BOClassGUIDByName(const QString& name) override;
  // The identity of a "VIX_HANDLE_CALC_" name, else the class id of a "VIX_BO_" name, as an
  // integer; Null for any other text.
  vix::opf::TVariant HandleValue(const QString& name) override;

 protected:
  void SetBOClasses() override;
};

}  // namespace qor
