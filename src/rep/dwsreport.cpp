/*
 * Gives a script the report it runs in: constants, parameters, query rows and the progress window.
 * The constructor declares what the script can see, and that depends on the report's query kind
 * and class. Simple parameter values pass through ScriptValueOf, while business objects come from
 * the query unit's ScriptObjectFor, so an object reached both as a parameter and as a row is one
 * script object. The query unit and the query data are only referred to and must outlive the
 * script's calls.
 */
#include "rep/dwsreport.h"

#include <cmath>

#include "lib/exception.h"
#include "opf/bo.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "opf/guid.h"
#include "opf/persistentbo.h"
#include "opf/progress.h"
#include "rep/dwsquery.h"
#include "rep/paramwindow.h"
#include "rep/querydata.h"
#include "rep/reportbo.h"
#include "rep/script/classes.h"
#include "rep/script/script.h"

namespace vix::rep {

using vix::opf::TVariant;
using vix::script::HostCall;
using vix::script::Value;

namespace {

const QString kInteger = QStringLiteral("Integer");
const QString kString = QStringLiteral("String");
const QString kVariant = QStringLiteral("Variant");

}  // namespace

// The order of the tests matters: Boolean and date come before the general number cases so that
// they keep their own script form. Arrays and types not listed become Null.
Value ScriptValueOf(const TVariant& v) {
  if (v.IsEmptyOrNull() || v.IsArray()) return Value::Null();
  if (v.BaseType() == vix::opf::varBoolean) return Value::Bool(v.ToBool());
  // Drops the time of day. Floor takes 45292.75 to 45292 and -1.25 to -2, where a plain cast would
  // give -1.
  if (v.BaseType() == vix::opf::varDate) return Value::Int(static_cast<std::int64_t>(std::floor(v.ToDouble())));
  if (v.IsOrdinal()) return Value::Int(v.ToInt64());
  if (v.IsFloat()) return Value::Float(v.ToDouble());
  if (v.IsString()) return Value::Str(v.ToString());
  return Value::Null();
}

// `report` must not be null. It is moved into report_, so the code after that reads report_ and
// not the emptied argument.
TdwsReportUnit::TdwsReportUnit(std::shared_ptr<TBOReport> report, TdwsVIXQueryUnit& queryUnit,
                               const TQueryData* queryData)
    : report_(std::move(report)),
      query_(queryUnit),
      data_(queryData),
      boClass_(report_->BOClassID()),
      unit_(std::make_shared<vix::script::HostUnit>(QStringLiteral("VIX.Report"))) {
  // Makes TBaseBO and its descendants known here. The name is asked for because a derived query
  // unit may carry another than "VIX.Query".
  unit_->uses(query_.Unit()->name());
  // The positions are the ordinals that reach RepParamValue, from filterStartDate 0 to
  // defaultFontFace 6, so this order must match the constants used there.
  unit_->enumeration(QStringLiteral("repParam"),
                     {QStringLiteral("filterStartDate"), QStringLiteral("filterEndDate"), QStringLiteral("currentUser"),
                      QStringLiteral("appVersion"), QStringLiteral("dwsVersion"), QStringLiteral("defaultFontSize"),
                      QStringLiteral("defaultFontFace")});
  auto& cls = unit_->addClass(QStringLiteral("TVIXReport"));
  cls.constant(QStringLiteral("EngineVersion"), kInteger, Value::Int(EngineVersion));
  cls.constant(QStringLiteral("BOClass"), kInteger, Value::Int(boClass_));
  cls.constant(QStringLiteral("ReportName"), kString, Value::Str(report_->Name()));
  // For another query kind, or a class without a script class, GetQueryResult is not declared, and
  // a script that calls it fails to compile.
  if (report_->QueryKind() == TReportQueryKind::Standard) {
    const QString name = query_.ScriptClassName(boClass_);
    if (!name.isEmpty()) {
      // The array type may exist already, as it does for TBaseBO, so it is declared only when
      // missing.
      if (!query_.Unit()->arrays.contains(name, Qt::CaseInsensitive)) query_.Unit()->arrayOf(name);
      cls.method(QStringLiteral("GetQueryResult"), {}, QStringLiteral("TArrayOf") + name,
                 [this](HostCall& c) { return GetQueryResult(c); });
    }
  }
  // The parameter is a Variant because GetParamValue takes a repParam member, its ordinal or a
  // text.
  cls.method(QStringLiteral("GetParamValue"), {{QStringLiteral("Name"), kVariant}}, kVariant,
             [this](HostCall& c) { return GetParamValue(c); });
  cls.method(QStringLiteral("GetParamValueAsBO"), {{QStringLiteral("Name"), kString}}, QStringLiteral("TBaseBO"),
             [this](HostCall& c) { return GetParamValueAsBO(c); });
  cls.method(QStringLiteral("GetParamValueAsBOArray"), {{QStringLiteral("Name"), kString}},
             QStringLiteral("TArrayOfTBaseBO"), [this](HostCall& c) { return GetParamValueAsBOArray(c); });
  // Steps defaults to 0, which changes the text and leaves the bar where it is; negative steps are
  // ignored too. Without query data or a progress window the call does nothing.
  cls.method(QStringLiteral("SetProgressMsg"),
             {{QStringLiteral("Msg"), kString}, {QStringLiteral("Steps"), kInteger, Value::Int(0)}}, {},
             [this](HostCall& c) {
               if (vix::opf::IProgressIndicator* p = data_ ? data_->Progress : nullptr) {
                 p->SetText(c.arg(0).str());
                 if (c.arg(1).i() > 0) p->StepBy(static_cast<int>(c.arg(1).i()));
               }
               return Value();
             });
  cls.method(QStringLiteral("SetProgressSteps"), {{QStringLiteral("Steps"), kInteger}}, {}, [this](HostCall& c) {
    if (vix::opf::IProgressIndicator* p = data_ ? data_->Progress : nullptr)
      p->SetStepCount(static_cast<int>(c.arg(0).i()));
    return Value();
  });
  unit_->global(QStringLiteral("Report"), QStringLiteral("TVIXReport"),
                [](HostCall& c) { return c.newObject(QStringLiteral("TVIXReport"), nullptr); });
}

// The period and font members come from the parameter window and are Null when the report has
// none.
Value TdwsReportUnit::RepParamValue(int member) const {
  const IReportParamWindow* w = data_ ? data_->ParamWindow : nullptr;
  switch (member) {
    case filterStartDate:
      return w ? Value::Int(w->PeriodStart()) : Value::Null();
    case filterEndDate:
      return w ? Value::Int(w->PeriodEnd()) : Value::Null();
    case currentUser: {
      // Tested for null before UserName, which needs a user.
      vix::opf::IBaseBO user = query_.DataManager().GetCurrentUser();
      return user ? Value::Str(query_.UserName(user)) : Value::Null();
    }
    case dwsVersion:
      return Value::Str(vix::script::VersionText());
    case defaultFontSize:
      return w ? Value::Int(w->FontSize()) : Value::Null();
    case defaultFontFace:
      return w ? Value::Str(w->FontName()) : Value::Null();
    default:  // appVersion and anything else
      return Value::Null();
  }
}

// Tries a repParam member first, then an integer, then a text. Integers outside 0 to 6 are passed
// on as -1 and read as Null, and a member of another enumeration is Null as well.
Value TdwsReportUnit::GetParamValue(HostCall& c) const {
  const Value& name = c.arg(0);
  if (name.kind() == vix::script::VKind::Enum &&
      c.enumNameOf(name).compare(QStringLiteral("repParam"), Qt::CaseInsensitive) == 0)
    return RepParamValue(static_cast<int>(name.i()));
  // Packages written for other engines pass the member's ordinal.
  if (name.kind() == vix::script::VKind::Int) return RepParamValue(name.i() >= 0 && name.i() <= 6 ? int(name.i()) : -1);
  if (name.kind() != vix::script::VKind::Str) return Value::Null();
  const QString text = name.str();
  // A declared parameter goes before the "[section].key" form below, even if its name looks like
  // one.
  if (TReportParameter* p = report_->FindParam(text)) return ScriptValueOf(p->Value);
  // Splits "[report].script": "]." is found at 7, so the section is the 6 characters from 1,
  // "report", and the key starts at 9, "script".
  const qsizetype close = text.indexOf(QStringLiteral("]."));
  if (text.startsWith(QLatin1Char('[')) && close > 0)
    return Value::Str(report_->ReadSetupString(text.mid(1, close - 1), text.mid(close + 2)));
  return Value::Null();
}

Value TdwsReportUnit::GetParamValueAsBO(HostCall& c) const {
  TReportParameter* p = report_->FindParam(c.arg(0).str());
  // An optional object left out is nil: no value, or the empty text of a definition's default.
  if (!p || p->ParamType != rptBO || p->Value.IsEmptyOrNull() || (p->Value.IsString() && p->Value.ToString().isEmpty()))
    return vix::script::NilValue();
  // An identity of 0 also ends as nil, in ScriptObjectFor.
  return query_.ScriptObjectFor(c, vix::opf::BOClassIDOfGUID(p->BOClassGUID), p->Value.ToInt64());
}

// Answers an array in every case that does not throw: an unknown parameter, one of another type or
// one without a value gives an empty array, so scripts can loop without a nil test.
Value TdwsReportUnit::GetParamValueAsBOArray(HostCall& c) const {
  std::vector<Value> items;
  TReportParameter* p = report_->FindParam(c.arg(0).str());
  if (p && p->ParamType == rptBOList && !p->Value.IsEmptyOrNull()) {
    const int classID = vix::opf::BOClassIDOfGUID(p->BOClassGUID);
    // Called for its check: an unknown class id is an error even when the filter would find
    // nothing.
    query_.ClassCache(classID, c.method());
    std::vector<TVariant> ids;
    // A value that is not an array counts as a list of one, so 17 is searched as (17).
    for (const TVariant& id : p->Value.IsArray() ? p->Value.Items() : std::vector<TVariant>{p->Value})
      ids.push_back(TVariant(static_cast<std::int32_t>(id.ToInt64())));
    // One filter looks up all the identities together. The result follows the filter's order, not
    // the parameter's, and identities that are not found are left out, so the array can be shorter
    // than the list.
    vix::opf::IFilterPtr filter = query_.DataManager().CreateFilterFor(p->BOClassGUID);
    filter->GetRoot()->AddTermAND(p->BOClassGUID, QStringLiteral("ID"), vix::opf::ftoIN,
                                  TVariant::OfArray(vix::opf::varInteger, std::move(ids)));
    const vix::opf::IAnyBOList found = filter->Execute();
    if (found)
      for (const vix::opf::IBaseBO& bo : found->Items())
        items.push_back(query_.ScriptObjectFor(c, classID, vix::opf::IdOf(bo)));
  }
  return HostCall::newArray(std::move(items));
}

// Keeps the order of the rows. Each row is passed on by identity and not wrapped itself, so two
// rows with the same identity give the same script object twice. No query data or no rows gives an
// empty array.
Value TdwsReportUnit::GetQueryResult(HostCall& c) const {
  std::vector<Value> items;
  if (data_ && data_->Rows) {
    items.reserve(data_->Rows->Items().size());
    for (const vix::opf::IBaseBO& row : data_->Rows->Items())
      items.push_back(query_.ScriptObjectFor(c, boClass_, vix::opf::IdOf(row)));
  }
  return HostCall::newArray(std::move(items));
}

}  // namespace vix::rep
