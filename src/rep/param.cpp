#include "rep/param.h"

#include "lib/exception.h"
#include "rep/defsyntax.h"

namespace vix::rep {

using vix::opf::TVariant;

namespace {

const vix::opf::TGUID kNoClass{0xFFFFFFFF, 0xFFFF, 0xFFFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

}  // namespace

TReportParameterINI::TReportParameterINI(const vix::lib::TIniText& ini, const QString& name, vix::TIntDate today) {
  const auto text = [&](const char* key, const QString& def = QString()) {
    return ini.ReadString(name, QString::fromLatin1(key), def);
  };
  const auto integer = [&](const char* key, std::int32_t def) {
    return ini.ReadInteger(name, QString::fromLatin1(key), def);
  };
  Name = name;
  const QString type = text("type", QStringLiteral("rptString"));
  const int ordinal = RepEnumInfo<TReportParamType>().ValueOf(type);
  if (ordinal < 0) throw vix::Exception(QStringLiteral("Tundmatu parameetri tüüp: \"%1\"").arg(type));
  ParamType = static_cast<TReportParamType>(ordinal);
  Value = TVariant::Null();

  Caption = text("label", name);
  Hint = text("hint");
  ReqKind = RepEnumFromName(text("required", QStringLiteral("Optional")), TParamReqKind::None);
  Value = TVariant(text("default"));
  Mask = text("mask");

  switch (ParamType) {
    case rptString:
    case rptInteger:
      MaxValue = integer("max", 0);
      MinValue = integer("min", 0);
      if (MinValue > MaxValue)
        throw vix::Exception(QStringLiteral("Maksimaalne väärtus ei saa olla väiksm kui minimaalne! ") + Caption);
      break;
    case rptBoolean:
      Value = TVariant(ini.ReadBool(name, QStringLiteral("default"), false));
      break;
    case rptBO:
    case rptBOList:
      BOClassGUID = kNoClass;
      Items = text("BO");
      MinValue = integer("min", 3);
      break;
    case rptDate:
    case rptMonth:
      Value = TVariant::OfDate(DateByDefaultCode(integer("default", 0), today));
      break;
    case rptList:
    case rptEditList:
      Items = text("items");
      MinValue = integer("min", 8);
      break;
    case rptCheckList:
      Items = text("items");
      MinValue = integer("min", 3);
      break;
    case rptFileName:
      Items = text("items");
      MinValue = integer("default", -1);
      break;
    case rptCustom:
      Items = text("items");
      Value = TVariant::Null();
      break;
    case rptConst:
    case rptTriBool:
    case rptFilter:
      break;
  }
}

}  // namespace vix::rep
