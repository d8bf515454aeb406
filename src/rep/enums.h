#pragma once
#include <QString>
#include <cstdint>

#include "opf/boclass.h"

// The enumerations of report definitions. Their member names are the values written in
// definition texts (and read without regard to case), so neither order nor spelling may
// ever change.
namespace vix::rep {

// The engine that produces a report.
enum TReportEngine : std::uint8_t {
  reUnknown,
  rePDF,  // a table-layout PDF report
  reDWS,  // an HTML report written by a script
};

// The kinds of report parameters.
enum TReportParamType : std::uint8_t {
  rptConst,
  rptString,
  rptInteger,
  rptBoolean,
  rptTriBool,
  rptFilter,
  rptBO,
  rptBOList,
  rptDate,
  rptMonth,
  rptList,
  rptCheckList,
  rptEditList,
  rptFileName,
  rptCustom,
};

// Whether a parameter (or the report's period) is asked for: None no control, the default
// stays; Required a value must be given; Optional may stay empty; Checked a check box
// enables the control, unticked the value is empty.
enum class TParamReqKind : std::uint8_t { None, Required, Optional, Checked };

// The kind of period a report asks for.
enum class TDateParamKind : std::uint8_t { Date, Range, Month, MonthRange };

// How a report's query is built: None; Standard the employee filter of the parameter
// window limited to the period; Custom the report gathers its own data.
enum class TReportQueryKind : std::uint8_t { None, Standard, Custom };

// What the launch does when a Standard query returns no rows.
enum class TNoRecordsAction : std::uint8_t { Confirm, Abort, Continue };

// The custom parameter kinds (the `items` of an rptCustom parameter).
enum TCustomRepParamKind : std::uint8_t { crpkHStruct, crpkHStructFiltered };

// The member-name table of E, for the enumerations above (class tables publish them).
template <class E>
const vix::opf::TEnumInfo& RepEnumInfo();

template <>
const vix::opf::TEnumInfo& RepEnumInfo<TReportEngine>();
template <>
const vix::opf::TEnumInfo& RepEnumInfo<TReportParamType>();
template <>
const vix::opf::TEnumInfo& RepEnumInfo<TParamReqKind>();
template <>
const vix::opf::TEnumInfo& RepEnumInfo<TDateParamKind>();
template <>
const vix::opf::TEnumInfo& RepEnumInfo<TReportQueryKind>();
template <>
const vix::opf::TEnumInfo& RepEnumInfo<TNoRecordsAction>();
template <>
const vix::opf::TEnumInfo& RepEnumInfo<TCustomRepParamKind>();

// The member of E named `text` (letters A-Z without regard to case, no blanks trimmed);
// `fallback` when no member has that name.
template <class E>
E RepEnumFromName(const QString& text, E fallback) {
  const int n = RepEnumInfo<E>().ValueOf(text);
  return n < 0 ? fallback : static_cast<E>(n);
}

// The member's name; empty for a value outside the enumeration.
template <class E>
QString RepEnumName(E value) {
  return RepEnumInfo<E>().NameOf(static_cast<int>(value));
}

}  // namespace vix::rep
