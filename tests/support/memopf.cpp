#include "memopf.h"

#include <algorithm>
#include <optional>

#include "opf/basefilter.h"
#include "opf/errors.h"
#include "opf/filter2sql.h"
#include "opf/persistentbo.h"

namespace vix::opf::test {

namespace {

// Three-way comparison of two non-null values of a column.
int compareValues(const TVariant& a, const TVariant& b) {
  if (a.IsString() && b.IsString()) return QString::compare(a.ToString(), b.ToString());
  const double x = a.ToDouble(), y = b.ToDouble();
  return x < y ? -1 : (x > y ? 1 : 0);
}

// The identity a term's object value binds as; nullopt for no object or one that is not
// stored (bound as NULL, which matches nothing).
std::optional<TBOID> objectID(const IBaseBO& bo) {
  auto persistent = std::dynamic_pointer_cast<TBasePersistentBO>(bo);
  if (!persistent || persistent->GetID() == 0) return std::nullopt;
  return persistent->GetID();
}

// The identities or values of an IN term (the SQL text writes 0 for an object that is
// not stored).
std::vector<TVariant> inValues(const TVariant& arg) {
  std::vector<TVariant> out;
  if (arg.IsBOList()) {
    if (IAnyBOList list = arg.ToBOList())
      for (const IBaseBO& bo : list->Items()) out.emplace_back(objectID(bo).value_or(0));
    return out;
  }
  return arg.Items();
}

bool matches(const TVariant& v, TFilterTermOperator op, const TVariant& arg) {
  const bool null = v.IsEmptyOrNull();
  switch (op) {
    case ftoIsNULL:
      return null;
    case ftoNotNULL:
      return !null;
    case ftoIN:
    case ftoNotIN: {
      if (null) return false;
      bool found = false;
      for (const TVariant& item : inValues(arg)) found = found || compareValues(v, item) == 0;
      return op == ftoIN ? found : !found;
    }
    default:
      break;
  }
  if (null || arg.IsEmptyOrNull()) return false;
  if (op == ftoContaining || op == ftoNotContaining)
    return v.ToString().contains(arg.ToString(), Qt::CaseInsensitive) == (op == ftoContaining);
  TVariant a = arg;
  if (arg.VarType() == varUnknown) {
    // A list or no stored object binds NULL: nothing matches.
    const std::optional<TBOID> id = arg.IsBOList() ? std::nullopt : objectID(arg.ToBO());
    if (!id) return false;
    a = TVariant(*id);
  }
  const int c = compareValues(v, a);
  switch (op) {
    case ftoEq:
      return c == 0;
    case ftoNotEq:
      return c != 0;
    case ftoLT:
      return c < 0;
    case ftoGT:
      return c > 0;
    case ftoLTEq:
      return c <= 0;
    case ftoGTEq:
      return c >= 0;
    default:
      throw vix::Exception(QStringLiteral("Unsupported operator %1").arg(int(op)));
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
    case TPropType::String:
      return v.ToString().isEmpty() ? TVariant::Null() : v;
    case TPropType::IntDate:
      return (v.ToInt32() == 0 || v.ToInt32() == NoDate) ? TVariant::Null() : v;
    case TPropType::Stream:
      return v.ToBytes().isEmpty() ? TVariant::Null() : v;
    default:
      return v;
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
    case bmkLoad:
      generic = [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { GenericLoad(bo, info); };
      break;
    case bmkSave:
      generic = [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { GenericSave(bo, info); };
      break;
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
    throw EOPFErrorUnknownBOID(
        QStringLiteral("Ei ole sellise ID-ga objekti! (%1: %2)").arg(bo->ClassName()).arg(bo->GetID()));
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

bool TMemMetadata::HasColumn(const QString& name) {
  auto same = [&](const QString& c) { return c.compare(name, Qt::CaseInsensitive) == 0; };
  if (same(QStringLiteral("UID"))) return true;
  for (const TOPFBOFieldInfoRec& f : info_.Fields)
    if (same(f.Column)) return true;
  const auto& columns = db_.Table(info_.Table).columns;
  for (auto it = columns.cbegin(); it != columns.cend(); ++it)
    if (same(it.key())) return true;
  return false;
}

TMemColumn TMemMetadata::column(const QString& propName) {
  TOPFBOFieldInfo f = FindFieldInfo(info_, propName);
  if (!f) throw EOPFError(QStringLiteral("Property %1 is not mapped").arg(propName));
  return db_.Table(info_.Table).columns.value(f->Column);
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
  if (FilterFactories().HasFilter(BOClassIDOfGUID(classGUID))) return TOPFBaseDataManager::CreateFilterFor(classGUID);
  return std::make_shared<TBaseFilterCore>(std::weak_ptr<IOPFInternal>(shared_from_this()), *InfoOf(classGUID).BOClass);
}

IAnyBOList TMemDataManager::CreateListFor(const TGUID& classGUID) {
  IAnyBOList list = InfoOf(classGUID).BOClass->NewList();
  return list ? list : TOPFBaseDataManager::CreateListFor(classGUID);
}

TVariant TMemDataManager::ValueOf(const TOPFBOInfoRec& info, TBOID id, const TMemRow& row, const QString& prop) const {
  TOPFBOFieldInfo f = FindFieldInfo(info, prop);
  if (f == &info.KeyField || (!f && prop == QLatin1String("ID"))) return TVariant(id);
  if (!f) {
    for (auto it = row.cbegin(); it != row.cend(); ++it)
      if (it.key().compare(prop, Qt::CaseInsensitive) == 0) return it.value();
    return TVariant::Null();
  }
  return row.value(f->Column);
}

namespace {

// The tree's condition over one row of the filtered class (terms of other classes are
// not evaluated in memory).
bool evaluate(const TMemDataManager& dm, const TOPFBOInfoRec& info, const IFilterNodePtr& node, TBOID id,
              const TMemRow& row) {
  switch (node->GetKind()) {
    case fnkRoot:
      return true;
    case fnkNOT:
      return !evaluate(dm, info, node->GetChild(0), id, row);
    case fnkAND:
      for (int i = 0; i < node->GetCount(); ++i)
        if (!evaluate(dm, info, node->GetChild(i), id, row)) return false;
      return true;
    case fnkOR:
      for (int i = 0; i < node->GetCount(); ++i)
        if (evaluate(dm, info, node->GetChild(i), id, row)) return true;
      return false;
    case fnkTerm: {
      auto term = std::dynamic_pointer_cast<ISimpleFilterTerm>(node);
      if (!term) throw EOPFError(QStringLiteral("Not a simple filter term: ") + node->GetDebugText());
      return matches(dm.ValueOf(info, id, row, term->GetPropName()), term->GetOperator(), term->GetValue());
    }
    default:
      throw EOPFError(QStringLiteral("Unknown Node ") + FilterNodeKindName(node->GetKind()));
  }
}

}  // namespace

void TMemDataManager::LoadFilter(IFilterInternal& filter) {
  ++db_.queries;
  TOPFBOInfo info = GetInfo(filter.GetBOClass());
  if (!info)
    throw EOPFError(QStringLiteral("Puudub BOOPFInfo antud objektile ") + GUIDToString(filter.GetBOClass()) +
                    QLatin1Char('!'));
  // As the database binding does: compile when the filter holds no statement.
  QString sql = filter.GetSQL();
  if (sql.isEmpty()) {
    sql = CreateSQLCompiler(filter.GetBOClass())->Compile(filter, *info);
    ++db_.compiles;
  }
  db_.lastSQL = sql;
  const TMemTable& t = db_.Table(info->Table);
  IFilterNodePtr root = filter.GetRoot();
  std::vector<std::pair<TBOID, const TMemRow*>> found;
  for (const auto& [id, row] : t.rows)
    if (evaluate(*this, *info, root, id, row)) found.emplace_back(id, &row);
  std::stable_sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
    for (int i = 0; i < filter.GetOrderByCount(); ++i) {
      const TOrderByRec& o = filter.GetOrderBy(i);
      if (o.ClassGUID != info->ClassGUID) continue;
      const TVariant x = ValueOf(*info, a.first, *a.second, o.PropName),
                     y = ValueOf(*info, b.first, *b.second, o.PropName);
      if (x.IsEmptyOrNull() || y.IsEmptyOrNull()) continue;
      const int c = compareValues(x, y);
      if (c != 0) return o.Descending ? c > 0 : c < 0;
    }
    return false;
  });
  if (filter.GetRows() != 0 && found.size() > filter.GetRows()) found.resize(filter.GetRows());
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
