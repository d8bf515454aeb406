#pragma once
#include "model/bofwd.h"
#include "rep/reportbo.h"

// The program's report catalogue classes (ids 33 to 36) over the report framework's
// (rep/reportbo.h): each answers the program's class GUIDs.
namespace qor {

// A report category of the program (class 33); its reports are class 35.
class TBONOXReportCategory : public TBOReportCategory {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

 protected:
  vix::opf::TGUID ReportClassGUID() const override;
};

// A report item of the program (class 34).
class TBONOXReportItem : public TBOReportItem {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
  vix::opf::IBaseBO Clone() override;
};

// A report of the program (class 35): publishes Category as a category of class 33; its
// users' settings are class 36.
class TBONOXReport : public TBOReport {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
  vix::opf::IBaseBO Clone() override;

 protected:
  vix::opf::TGUID ReportSetupClassGUID() const override;
};

// A user's report settings (class 36, no interface of its own). Not cached: every request
// gives a new object.
class TBONOXReportSetup : public TBOReportSetup {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
  vix::opf::IBaseBO Clone() override;
};

}  // namespace qor
