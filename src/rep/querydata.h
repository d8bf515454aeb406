#pragma once
#include "opf/bolist.h"
#include "opf/filter.h"

namespace vix::opf {
class IOPF;
class IProgressIndicator;
}  // namespace vix::opf

// One launch's query as the launch hands it to the report's engine: made by the launch,
// dropped after the engine has run. Nothing here is owned.
namespace vix::rep {

class IReportParamWindow;

struct TQueryData {
  vix::opf::IOPF* DataManager = nullptr;
  // The employee filter chosen in the parameter window, limited to the period; none without
  // a window or filter.
  vix::opf::IFilterPtr Filter;
  // The query's result as objects of the report's class; none when there was no query.
  vix::opf::IAnyBOList Rows;
  // The parameter window (closed, still alive) or none.
  IReportParamWindow* ParamWindow = nullptr;
  vix::opf::IProgressIndicator* Progress = nullptr;
};

}  // namespace vix::rep
