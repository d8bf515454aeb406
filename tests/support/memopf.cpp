#include "memopf.h"

#include "opf/errors.h"

#include <algorithm>

namespace vix::opf::test {

namespace {

// Three-way comparison of two non-null values of a column.
int compareValues(const TVariant& a, const TVariant& b) {
  if (a.IsString() && b.IsString()) return QString::compare(a.ToString(), b.ToString());
  const double x = a.ToDouble(), y = b.ToDouble();
  return x < y ? -1 : (x > y ? 1 : 0);
}

bool matches(const TVariant& v, TFilterTermOperator op, const TVariant& arg) {
  const bool null = v.IsEmptyOrNull();
  switch (op) {
    case ftoIsNULL: return null;
    case ftoNotNULL: return !null;
    case ftoIN:
      if (null) return false;
      for (const TVariant& item : arg.Items())
        if (compareValues(v, item) == 0) return true;
      return false;
    default: break;
  }
  if (null || arg.IsEmptyOrNull()) return false;
  const int c = compareValues(v, arg);
  switch (op) {
    case ftoEq: return c == 0;
    case ftoNotEq: return c != 0;
    case ftoLT: return c < 0;
    case ftoGT: return c > 0;
    case ftoLTEq: return c <= 0;
    case ftoGTEq: return c >= 0;
    default: throw vix::Exception(QStringLiteral("Unsupported operator %1").arg(int(op)));
  }
}

// The value a database column would hold for a property value.
TVariant columnValue(const TPropInfo& p, const TVariant& v) {
  switch (p.Type) {
    case TPropType::BO: {
      IBaseBO ref = v.ToBO();
      auto* persistent = dynamic_cast<TBasePersistentBO*>(ref.get());
      return persistent ? TVariant(persistent->GetID()) : TVariant::Null();
    }
    case TPropType::String: return v.ToString().isEmpty() ? TVariant::Null() : v;
    case TPropType::IntDate: return (v.ToInt32() == 0 || v.ToInt32() == NoDate) ? TVariant::Null() : v;
    case TPropType::Stream: return v.ToBytes().isEmpty() ? TVariant::Null() : v;
    default: return v;
  }
}

}  // namespace

TBOID TMemDatabase::Insert(const QString& table, const TMemRow& row) {
  TMemTable& t = Table(table);
  const TBOID id = ++t.lastID;
  t.rows[id] = row;
  return id;
}

std::optional<QString> TMemDatabase::TakeFailure(QHash<QString, QString>& from, const QString& table) {
  auto it = from.find(table);
  if (it == from.end()) return std::nullopt;
  QString message = it.value();
  from.erase(it);
  return message;
}

void TMemBOManager::Declare(const TBOClass& boClass, const QString& caption, const QString& columnMap,
                            const QString& table, bool cached) {
  declarations_.push_back({&boClass, caption, columnMap, table, cached});
}

void TMemBOManager::GetMethod(const TBOClass& boClass, TBOMethodKind kind, TOPFBOMethod& method, bool& isGeneric) {
  TOPFBOMethod generic;
  switch (kind) {
    case bmkLoad: generic = [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { GenericLoad(bo, info); }; break;
    case bmkSave: generic = [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { GenericSave(bo, info); }; break;
    case bmkDelete:
      generic = [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { GenericDelete(bo, info); };
      break;
  }
  methods_.GetMethod(boClass, kind, generic, method, isGeneric);
}

void TMemBOManager::RegisterClasses(IOPFBOManagerService& service) {
  service_ = &service;
  for (const Declaration& d : declarations_) {
    auto info = NewBOInfo(shared_from_this(), *d.boClass, d.caption, d.columnMap, d.table);
    if (!d.cached) info->Cache = std::make_unique<TBOCacheNOP>();
    service.RegisterBOClass(d.boClass->GUID(), std::move(info));
  }
}

void TMemBOManager::FillProperties(const TMemRow& row, TBasePersistentBO& bo, const TOPFBOInfoRec& info) {
  for (const TOPFBOFieldInfoRec& f : info.Fields) {
    const TVariant v = row.value(f.Column);
    if (v.IsEmptyOrNull() || !f.PropInfo || !f.PropInfo->Load) continue;
    if (f.PropInfo->Type == TPropType::BO) {
      IPersistentBO ref;
      service_->GetPersistentBO(f.PropInfo->RefClassGUID, v.ToInt32(), ref);
      if (ref) f.PropInfo->Load(bo, TVariant(IBaseBO(ref)));
    } else {
      f.PropInfo->Load(bo, v);
    }
  }
}

TMemRow TMemBOManager::RowOf(TBasePersistentBO& bo, const TOPFBOInfoRec& info) {
  TMemRow row;
  for (const TOPFBOFieldInfoRec& f : info.Fields) {
    if (!f.PropInfo) throw EOPFError(QStringLiteral("No property %1 in %2").arg(f.Property, bo.ClassName()));
    row.insert(f.Column, columnValue(*f.PropInfo, f.PropInfo->Get(bo)));
  }
  return row;
}

void TMemBOManager::GenericLoad(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  ++db_.loads;
  if (auto failure = db_.TakeFailure(db_.failLoad_, info.Table)) throw vix::Exception(*failure);
  const TMemTable& t = db_.Table(info.Table);
  auto it = t.rows.find(bo->GetID());
  if (it == t.rows.end())
    throw EOPFErrorUnknownBOID(QStringLiteral("Ei ole sellise ID-ga objekti! (%1: %2)").arg(bo->ClassName()).arg(bo->GetID()));
  FillProperties(it->second, *bo, info);
}

void TMemBOManager::GenericSave(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  ++db_.saves;
  TMemTable& t = db_.Table(info.Table);
  const bool isNew = bo->GetID() == 0;
  if (auto failure = db_.TakeFailure(db_.failSave_, info.Table)) {
    if (db_.failAfterID_ && isNew) bo->SetID(t.lastID + 1);
    throw vix::Exception(*failure);
  }
  const TMemRow row = RowOf(*bo, info);
  for (auto c = t.columns.cbegin(); c != t.columns.cend(); ++c) {
    const TVariant v = row.value(c.key());
    if (c.value().required && v.IsEmptyOrNull())
      throw vix::Exception(QStringLiteral("validation error for column %1, value \"*** null ***\"").arg(c.key()));
    if (!c.value().unique || v.IsEmptyOrNull()) continue;
    for (const auto& [id, other] : t.rows)
      if (id != bo->GetID() && other.value(c.key()) == v)
        throw vix::Exception(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint on %1").arg(c.key()));
  }
  if (isNew) bo->SetID(++t.lastID);
  t.rows[bo->GetID()] = row;
}

void TMemBOManager::GenericDelete(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  ++db_.deletes;
  if (auto failure = db_.TakeFailure(db_.failDelete_, info.Table)) throw vix::Exception(*failure);
  db_.Table(info.Table).rows.erase(bo->GetID());
}

TMemColumn TMemMetadata::column(const QString& propName) {
  TOPFBOFieldInfo f = FindFieldInfo(info_, propName);
  if (!f) throw EOPFError(QStringLiteral("Property %1 is not mapped").arg(propName));
  return db_.Table(info_.Table).columns.value(f->Column);
}

void TMemFilter::AddOrderBy(const TGUID&, const QString& propName, bool descending) {
  order_.push_back({propName, descending});
}

IFilterNodePtr TMemFilter::AddTermAND(const TGUID&, const QString& propName, TFilterTermOperator op,
                                      const TVariant& value) {
  terms_.push_back({propName, op, value});
  return shared_from_this();
}

IAnyBOList TMemFilter::Execute() {
  auto dm = dm_.lock();
  TOPFBOInfo info = dm->GetInfo(classGUID_);
  if (!info) throw EOPFError(QStringLiteral("Puudub BOOPFInfo antud objektile ") + GUIDToString(classGUID_) + QLatin1Char('!'));
  IAnyBOList list = info->BOClass->NewFilterList();
  if (!list) list = std::make_shared<TBOList>(classGUID_);
  result_ = list;
  list->SetLoadMode(true);
  try {
    dm->LoadFilter(*this);
  } catch (...) {
    list->SetLoadMode(false);
    result_.reset();
    throw;
  }
  list->SetLoadMode(false);
  result_.reset();
  return list;
}

void TMemFilter::AddResult(const IPersistentBO& bo) {
  if (!result_->Accepts(*bo)) throw EBOError(QStringLiteral("BO doesnt support ") + GUIDToString(result_->GetElementGUID()));
  result_->AddBO(bo);
}

void TMemDataManager::InitManagers() {
  for (const auto& m : managers_) AddManager(m);
}

IOPFBOMetadataPtr TMemDataManager::GetMetadata(const TGUID& classGUID) {
  TOPFBOInfoRec& info = InfoOf(classGUID);
  if (!info.Metadata) info.Metadata = std::make_shared<TMemMetadata>(db_, info);
  return info.Metadata;
}

IFilterPtr TMemDataManager::CreateFilterFor(const TGUID& classGUID) {
  return std::make_shared<TMemFilter>(std::static_pointer_cast<TMemDataManager>(shared_from_this()), classGUID);
}

IAnyBOList TMemDataManager::CreateListFor(const TGUID& classGUID) {
  IAnyBOList list = InfoOf(classGUID).BOClass->NewList();
  return list ? list : TOPFBaseDataManager::CreateListFor(classGUID);
}

TVariant TMemDataManager::ValueOf(const TOPFBOInfoRec& info, TBOID id, const TMemRow& row, const QString& prop) const {
  TOPFBOFieldInfo f = FindFieldInfo(info, prop);
  if (!f) throw EOPFError(QStringLiteral("Property %1 is not mapped").arg(prop));
  if (f == &info.KeyField) return TVariant(id);
  return row.value(f->Column);
}

void TMemDataManager::LoadFilter(IFilterInternal& filter) {
  ++db_.queries;
  auto& mem = dynamic_cast<TMemFilter&>(filter);
  TOPFBOInfo info = GetInfo(filter.GetBOClass());
  if (!info)
    throw EOPFError(QStringLiteral("Puudub BOOPFInfo antud objektile ") + GUIDToString(filter.GetBOClass()) + QLatin1Char('!'));
  const TMemTable& t = db_.Table(info->Table);
  std::vector<std::pair<TBOID, const TMemRow*>> found;
  for (const auto& [id, row] : t.rows) {
    bool ok = true;
    for (const auto& term : mem.Terms()) ok = ok && matches(ValueOf(*info, id, row, term.prop), term.op, term.value);
    if (ok) found.emplace_back(id, &row);
  }
  std::stable_sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
    for (const auto& o : mem.OrderBy()) {
      const TVariant x = ValueOf(*info, a.first, *a.second, o.prop), y = ValueOf(*info, b.first, *b.second, o.prop);
      if (x.IsEmptyOrNull() || y.IsEmptyOrNull()) continue;
      const int c = compareValues(x, y);
      if (c != 0) return o.descending ? c > 0 : c < 0;
    }
    return false;
  });
  auto* manager = dynamic_cast<TMemBOManager*>(info->Manager.get());
  for (const auto& [id, row] : found) {
    IPersistentBO bo;
    GetBOByInfo(*info, id, bo);
    if (!filter.GetIDsOnly() && info->LoadIsGeneric && manager && bo->GetState() != boData) {
      manager->FillProperties(*row, *bo, *info);
      bo->SetLoaded();
    }
    filter.AddResult(bo);
  }
}

void TMemDataManager::LoadChildList(IChildsBOListInternal& list) {
  ++db_.queries;
  TOPFBOInfoRec& info = InfoOf(list.GetElementGUID());
  IPersistentBO owner = list.GetOwner();
  const TBOID ownerID = owner ? owner->GetID() : 0;
  const TMemTable& t = db_.Table(info.Table);
  std::vector<std::pair<TBOID, const TMemRow*>> found;
  for (const auto& [id, row] : t.rows) {
    const TVariant link = ValueOf(info, id, row, list.GetLinkProperty());
    if (!link.IsEmptyOrNull() && link.ToInt64() == ownerID) found.emplace_back(id, &row);
  }
  const QString order = list.GetOrderProperty();
  if (!order.isEmpty()) {
    const bool desc = list.GetDescending() == 1;
    std::stable_sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
      const TVariant x = ValueOf(info, a.first, *a.second, order), y = ValueOf(info, b.first, *b.second, order);
      if (x.IsEmptyOrNull() || y.IsEmptyOrNull()) return false;
      const int c = compareValues(x, y);
      return desc ? c > 0 : c < 0;
    });
  }
  for (const auto& [id, row] : found) {
    IPersistentBO bo;
    GetBOByInfo(info, id, bo);
    list.AddLoaded(bo);
  }
}

void TMemDataManager::LoadBOData(const IAnyBOList& list) {
  if (!list) return;
  for (const IBaseBO& bo : list->Items())
    if (auto p = std::dynamic_pointer_cast<TBasePersistentBO>(bo)) p->EnsureLoaded();
}

void TMemDataManager::RunSQLScript(QIODevice&, IProgressIndicator*) {
  throw vix::Exception(QStringLiteral("No scripts in memory"));
}

}  // namespace vix::opf::test
