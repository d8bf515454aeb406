#include "rep/reportbo.h"

#include <QDate>
#include <algorithm>

#include "lib/fnc.h"
#include "lib/intdate.h"
#include "opf/boclass_builder.h"
#include "opf/dm.h"
#include "opf/errors.h"
#include "opf/filter.h"

namespace vix::rep {

using namespace vix::opf;

namespace {

const QString kReport = QStringLiteral("report");
const QString kQuery = QStringLiteral("query");

[[noreturn]] void OutOfBounds(int index) {
  throw EBOListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

}  // namespace

const TBOClass& TBaseReportingBO::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBaseReportingBO>(QStringLiteral("TBaseReportingBO"), &TBaseNamedBO::StaticClass(), {}).Build();
  return cls;
}

const TBOClass& TBOReportCategory::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOReportCategory>(QStringLiteral("TBOReportCategory"), &TBaseReportingBO::StaticClass(), {})
          .Declares(IID_IReportCategory)
          .Build();
  return cls;
}

IAnyBOList TBOReportCategory::Reports() {
  const TGUID reports = ReportClassGUID();
  IFilterPtr filter = GetDataManager()->CreateFilterFor(reports);
  filter->GetRoot()->AddTermAND(reports, QStringLiteral("Category"), ftoEq, TVariant(IBaseBO(SharedThis())));
  filter->AddOrderBy(reports, QStringLiteral("Name"), false);
  return filter->Execute();
}

const TBOClass& TBOReportItem::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOReportItem>(QStringLiteral("TBOReportItem"), &TBaseReportingBO::StaticClass(), {})
          .Declares(IID_IReportItem)
          .Property(TPropType::Stream, QStringLiteral("Data"), &TBOReportItem::Data)
          .Property(TPropType::Integer, QStringLiteral("Flags"), &TBOReportItem::Flags)
          .Build();
  return cls;
}

const TBOClass& TBOReport::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOReport>(QStringLiteral("TBOReport"), &TBaseReportingBO::StaticClass(), {})
          .Declares(IID_IReport)
          .Property(TPropType::Stream, QStringLiteral("SetupData"), &TBOReport::SetupData, &TBOReport::LoadSetupData,
                    &TBOReport::SetSetupData)
          .Property(
              TPropType::Stream, QStringLiteral("ReportSrc"),
              [](TBOReport& r) { return r.ReportSrc().value_or(QByteArray()); }, nullptr, nullptr)
          .Enum(QStringLiteral("Engine"), RepEnumInfo<TReportEngine>(), &TBOReport::Engine, nullptr, nullptr)
          .Property(TPropType::String, QStringLiteral("ParamWndClass"), &TBOReport::ParamWndClass, nullptr, nullptr)
          .Property(TPropType::String, QStringLiteral("BOClassName"), &TBOReport::BOClassName, nullptr, nullptr)
          .Property(TPropType::Integer, QStringLiteral("BOClassID"), &TBOReport::BOClassID)
          .Enum(QStringLiteral("QueryKind"), RepEnumInfo<TReportQueryKind>(), &TBOReport::QueryKind, nullptr, nullptr)
          .Property(TPropType::String, QStringLiteral("OrderByIetms"), &TBOReport::OrderByIetms, nullptr, nullptr)
          .Enum(QStringLiteral("NoRecordsAction"), RepEnumInfo<TNoRecordsAction>(), &TBOReport::NoRecordsAction,
                nullptr, nullptr)
          .Enum(QStringLiteral("FilterDateReq"), RepEnumInfo<TParamReqKind>(), &TBOReport::FilterDateReq, nullptr,
                nullptr)
          .Enum(QStringLiteral("FilterDateKind"), RepEnumInfo<TDateParamKind>(), &TBOReport::FilterDateKind, nullptr,
                nullptr)
          .Build();
  return cls;
}

QByteArray TBOReport::SetupData() {
  EnsureLoaded();
  return setupData_;
}

void TBOReport::SetSetupData(const QByteArray& data) {
  EnsureLoaded();
  CheckChangeable();
  BeforeChange();
  setupData_ = data;
  Name.Load(Definition().ReadString(kReport, QStringLiteral("name"), Name.Raw()));
  Modified();
}

void TBOReport::LoadSetupData(const QByteArray& data) { setupData_ = data; }

vix::lib::TIniText TBOReport::Definition() {
  return vix::lib::TIniText::FromBytes(SetupData(), vix::lib::ReportDefinitionRules);
}

TReportEngine TBOReport::Engine() {
  return RepEnumFromName(ReadSetupString(kReport, QStringLiteral("engine")), reUnknown);
}

QString TBOReport::ParamWndClass() { return ReadSetupString(kQuery, QStringLiteral("pwc")); }

QString TBOReport::BOClassName() { return ReadSetupString(kQuery, QStringLiteral("BO")); }

TReportQueryKind TBOReport::QueryKind() {
  return RepEnumFromName(ReadSetupString(kQuery, QStringLiteral("kind"), QStringLiteral("Standard")),
                         TReportQueryKind::Standard);
}

QString TBOReport::OrderByIetms() { return ReadSetupString(kQuery, QStringLiteral("order")); }

TNoRecordsAction TBOReport::NoRecordsAction() {
  return RepEnumFromName(ReadSetupString(kQuery, QStringLiteral("OnNoRecords"), QStringLiteral("Confirm")),
                         TNoRecordsAction::Confirm);
}

namespace {

// The requirement and kind texts of a dateFilter value.
std::pair<QString, QString> DateFilterParts(const QString& value) {
  const qsizetype dot = value.indexOf(u'.');
  if (dot < 0) return {value, value};
  return {value.left(dot), value.mid(dot + 1)};
}

}  // namespace

TParamReqKind TBOReport::FilterDateReq() {
  const QString text = ReadSetupString(kQuery, QStringLiteral("dateFilter"), QStringLiteral("required.month"));
  return RepEnumFromName(DateFilterParts(text).first, TParamReqKind::None);
}

TDateParamKind TBOReport::FilterDateKind() {
  const QString text = ReadSetupString(kQuery, QStringLiteral("dateFilter"), QStringLiteral("required.month"));
  return RepEnumFromName(DateFilterParts(text).second, TDateParamKind::Month);
}

bool TBOReport::ParamNames(QStringList& names) {
  names = vix::lib::SplitCommaText(ReadSetupString(kQuery, QStringLiteral("param")));
  return !names.isEmpty();
}

QString TBOReport::ReadSetupString(const QString& section, const QString& key, const QString& def) {
  return Definition().ReadString(section, key, def);
}

std::optional<QByteArray> TBOReport::ReportSrc() {
  const QString script = ReadSetupString(kReport, QStringLiteral("script"));
  for (int i = 0; i < ItemCount(); ++i) {
    const auto item = ItemAt(i);
    if (item->Name().compare(script, Qt::CaseInsensitive) == 0) return item->Data();
  }
  return std::nullopt;
}

void TBOReport::EnsureParams() {
  if (paramsRead_) return;
  const vix::lib::TIniText ini = Definition();
  const vix::TIntDate today = today_ ? today_() : vix::lib::FromQDate(QDate::currentDate());
  std::vector<TReportParameterINI> params;
  for (const QString& name : vix::lib::SplitCommaText(ini.ReadString(kQuery, QStringLiteral("param"))))
    params.emplace_back(ini, name, today);
  params_ = std::move(params);
  paramsRead_ = true;
}

int TBOReport::ParamCount() {
  EnsureParams();
  return static_cast<int>(params_.size());
}

TReportParameter& TBOReport::Params(int index) {
  EnsureParams();
  if (index < 0 || index >= static_cast<int>(params_.size())) OutOfBounds(index);
  return params_[index];
}

TReportParameter* TBOReport::FindParam(const QString& name) {
  EnsureParams();
  const auto found = std::find_if(params_.begin(), params_.end(), [&](const TReportParameter& p) {
    return p.Name.compare(name, Qt::CaseInsensitive) == 0;
  });
  return found == params_.end() ? nullptr : &*found;
}

TVariant TBOReport::ParamValue(const QString& name) {
  const TReportParameter* p = FindParam(name);
  return p ? p->Value : TVariant::Null();
}

int TBOReport::ItemCount() {
  EnsureLoaded();
  return static_cast<int>(items_.size());
}

std::shared_ptr<TBOReportItem> TBOReport::ItemAt(int index) {
  EnsureLoaded();
  if (index < 0 || index >= static_cast<int>(items_.size())) OutOfBounds(index);
  return items_[index];
}

void TBOReport::AddItem(const std::shared_ptr<TBOReportItem>& item) {
  EnsureLoaded();
  if (!item || std::find(items_.begin(), items_.end(), item) != items_.end()) return;
  CheckChangeable();
  items_.push_back(item);
  Modified();
}

void TBOReport::RemoveItem(int index) {
  EnsureLoaded();
  if (index < 0 || index >= static_cast<int>(items_.size())) OutOfBounds(index);
  CheckChangeable();
  items_.erase(items_.begin() + index);
  Modified();
}

void TBOReport::ClearItems() {
  EnsureLoaded();
  if (items_.empty()) return;
  CheckChangeable();
  items_.clear();
  Modified();
}

void TBOReport::AddLoadedItem(const std::shared_ptr<TBOReportItem>& item) {
  if (item && std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
}

std::shared_ptr<vix::lib::TSetupStore> TBOReport::UserSetup() {
  if (!setup_) {
    if (GetID() == 0) throw EBOError(QStringLiteral("TBOReport.UserSetup: the report has no identity"));
    IBaseBO bo;
    GetDataManager()->GetBO(ReportSetupClassGUID(), GetID(), bo);
    auto setup = std::dynamic_pointer_cast<TBOReportSetup>(bo);
    if (!setup)
      throw EBOError(QStringLiteral("TBOReport.UserSetup: no settings class ") + GUIDToString(ReportSetupClassGUID()));
    setup_ = std::move(setup);
  }
  return setup_->UserSetup();
}

void TBOReport::SaveUserSetup() {
  if (setup_) setup_->Save();
}

void TBOReport::ClearData() {
  TBaseReportingBO::ClearData();
  setupData_.clear();
  items_.clear();
  params_.clear();
  paramsRead_ = false;
  setup_.reset();
}

const TBOClass& TBOReportSetup::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOReportSetup>(QStringLiteral("TBOReportSetup"), &TBasePersistentBO::StaticClass(), {})
          .Declares(IID_IReportSetup)
          .Property(TPropType::Stream, QStringLiteral("Data"), &TBOReportSetup::Data)
          .Build();
  return cls;
}

std::shared_ptr<vix::lib::TSetupStore> TBOReportSetup::UserSetup() {
  EnsureLoaded();
  if (!store_) {
    auto store = std::make_shared<vix::lib::TSetupStore>();
    if (!Data().isEmpty()) store->LoadFromBytes(Data());
    store_ = store;
  }
  return store_;
}

QByteArray TBOReportSetup::GetDataStream() {
  EnsureLoaded();
  return store_ ? store_->SaveToBytes() : Data.Raw();
}

void TBOReportSetup::LoadDataStream(const QByteArray& data) {
  store_.reset();
  Data.Load(data);
}

void TBOReportSetup::Save() {
  EnsureLoaded();
  if (GetState() == boData) SetState(boChanged);
  TBasePersistentBO::Save();
}

void TBOReportSetup::ClearData() {
  TBasePersistentBO::ClearData();
  store_.reset();
}

}  // namespace vix::rep
