#include "rep/enums.h"

namespace vix::rep {

namespace {

vix::opf::TEnumInfo Info(const char* typeName, std::initializer_list<const char*> names) {
  vix::opf::TEnumInfo info;
  info.TypeName = QString::fromLatin1(typeName);
  for (const char* n : names) info.Names << QString::fromLatin1(n);
  return info;
}

}  // namespace

template <>
const vix::opf::TEnumInfo& RepEnumInfo<TReportEngine>() {
  static const vix::opf::TEnumInfo info = Info("TReportEngine", {"reUnknown", "rePDF", "reDWS"});
  return info;
}

template <>
const vix::opf::TEnumInfo& RepEnumInfo<TReportParamType>() {
  static const vix::opf::TEnumInfo info =
      Info("TReportParamType",
           {"rptConst", "rptString", "rptInteger", "rptBoolean", "rptTriBool", "rptFilter", "rptBO", "rptBOList",
            "rptDate", "rptMonth", "rptList", "rptCheckList", "rptEditList", "rptFileName", "rptCustom"});
  return info;
}

template <>
const vix::opf::TEnumInfo& RepEnumInfo<TParamReqKind>() {
  static const vix::opf::TEnumInfo info = Info("TParamReqKind", {"None", "Required", "Optional", "Checked"});
  return info;
}

template <>
const vix::opf::TEnumInfo& RepEnumInfo<TDateParamKind>() {
  static const vix::opf::TEnumInfo info = Info("TDateParamKind", {"Date", "Range", "Month", "MonthRange"});
  return info;
}

template <>
const vix::opf::TEnumInfo& RepEnumInfo<TReportQueryKind>() {
  static const vix::opf::TEnumInfo info = Info("TReportQueryKind", {"None", "Standard", "Custom"});
  return info;
}

template <>
const vix::opf::TEnumInfo& RepEnumInfo<TNoRecordsAction>() {
  static const vix::opf::TEnumInfo info = Info("TNoRecordsAction", {"Confirm", "Abort", "Continue"});
  return info;
}

template <>
const vix::opf::TEnumInfo& RepEnumInfo<TCustomRepParamKind>() {
  static const vix::opf::TEnumInfo info = Info("TCustomRepParamKind", {"crpkHStruct", "crpkHStructFiltered"});
  return info;
}

}  // namespace vix::rep
