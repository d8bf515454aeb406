#pragma once
#include "opf/guid.h"
#include "rep/reportbo.h"

namespace vix::rep {

// A report of no program: the framework class alone, settings under class 36.
class TestReport : public TBOReport {
 protected:
  vix::opf::TGUID ReportSetupClassGUID() const override { return vix::opf::BOClassGUID(36); }
};

}  // namespace vix::rep
