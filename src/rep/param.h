#pragma once
#include <QObject>
#include <QString>
#include <cstdint>

#include "lib/initext.h"
#include "lib/types.h"
#include "opf/guid.h"
#include "opf/variant.h"
#include "rep/enums.h"

// Report parameters: one per parameter section of a report definition.
namespace vix::rep {

// A parameter as its definition section gives it; the launch and the parameter window
// change Value in place. Owned by the report object that read it (TBOReport::Params).
struct TReportParameter {
  vix::opf::TVariant Value;  // the default after reading; Null for types without one
  std::int32_t MaxValue = 0;
  std::int32_t MinValue = 0;  // range, visible rows or drop-down rows by type
  QString Name;               // the section name
  QString Hint;
  TReportParamType ParamType = rptString;
  TParamReqKind ReqKind = TParamReqKind::Optional;
  QString Caption;
  QString Items;  // `items`; for rptBO and rptBOList the `BO` kind name
  // The controls the parameter window built for it: not owned, nullptr outside a window.
  QObject* Control = nullptr;
  QObject* CheckControl = nullptr;
  // The class of rptBO and rptBOList values: all-FF when read, resolved by the launch.
  vix::opf::TGUID BOClassGUID;
  QString Mask;
};

// A parameter read from the section `name` of a definition:
//   type      (rptString) a TReportParamType member name; any other text throws
//             vix::Exception "Tundmatu parameetri tüüp: "<type>"";
//   label     (the name) Caption; hint; required (Optional; an unknown name gives None);
//   default   (empty) Value as text; mask.
// By type: rptString and rptInteger read max and min (0, 0) and throw vix::Exception
// "Maksimaalne väärtus ei saa olla väiksm kui minimaalne! <caption>" for max below min;
// rptBoolean's Value is default read as a boolean; rptBO and rptBOList take Items from BO,
// MinValue from min (3) and the all-FF class; rptDate and rptMonth's Value is the date of
// the date default code `default` (0) on `today` (a TDateTime value, see DateByDefaultCode
// for its error); rptList and rptEditList take items and min (8), rptCheckList items and
// min (3), rptFileName items and `default` read as an integer (-1) in MinValue, rptCustom
// items and a Null Value. A missing section gives an rptString parameter captioned with
// the name, Optional.
class TReportParameterINI : public TReportParameter {
 public:
  TReportParameterINI(const vix::lib::TIniText& ini, const QString& name, vix::TIntDate today);
};

}  // namespace vix::rep
