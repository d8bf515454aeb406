#include "rep/dwsdatabase.h"

#include "fb/cancellable.h"
#include "lib/exception.h"
#include "rep/scriptdb.h"

namespace vix::rep {

using vix::script::HostCall;
using vix::script::HostParam;
using vix::script::Value;
using vix::script::VKind;

namespace {

const QString kString = QStringLiteral("String");
const QString kInteger = QStringLiteral("Integer");
const QString kFloat = QStringLiteral("Float");
const QString kBoolean = QStringLiteral("Boolean");
const QString kVariant = QStringLiteral("Variant");
const QString kConstArray = QStringLiteral("array of const");

// The attachment a DataBase object reads, and how its queries' calls run.
struct DatabaseHost {
  vix::fb::Attachment* attachment;
  std::shared_ptr<vix::fb::CancellableCalls> calls;
};

// A DataField: one column of its data set's current row.
struct FieldHost {
  std::shared_ptr<TScriptDataSet> dataSet;
  int index;
};

std::shared_ptr<TScriptDataSet> DataSetOf(HostCall& c) {
  auto ds = c.host<TScriptDataSet>(c.self());
  if (!ds) throw vix::Exception(QStringLiteral("DataSet: not open"));
  return ds;
}

std::vector<TScriptDBValue> ParamsOf(const Value& array) {
  std::vector<TScriptDBValue> params;
  const auto* items = vix::script::ArrayOf(array);
  if (!items) return params;
  for (const Value& v : items->items) {
    TScriptDBValue p;
    switch (v.kind()) {
      case VKind::Null:
      case VKind::Unassigned:
        break;
      case VKind::Int:
        p.kind = TScriptDBValue::Kind::Integer;
        p.i = v.i();
        break;
      case VKind::Float:
        p.kind = TScriptDBValue::Kind::Float;
        p.f = v.f();
        break;
      case VKind::Bool:
        p.kind = TScriptDBValue::Kind::Boolean;
        p.b = v.b();
        break;
      case VKind::Str:
        p.kind = TScriptDBValue::Kind::String;
        p.s = v.str();
        break;
      default:
        throw vix::Exception(QStringLiteral("DataSet: parameter %1 is not an Integer, Float, String, Boolean or Null")
                                 .arg(params.size() + 1));
    }
    params.push_back(std::move(p));
  }
  return params;
}

std::int64_t AsInteger(const TScriptDBValue& v) {
  switch (v.kind) {
    case TScriptDBValue::Kind::Integer:
      return v.i;
    case TScriptDBValue::Kind::Float:
      return static_cast<std::int64_t>(v.f);
    case TScriptDBValue::Kind::Boolean:
      return v.b ? 1 : 0;
    case TScriptDBValue::Kind::String: {
      bool ok = false;
      const qlonglong n = v.s.trimmed().toLongLong(&ok);
      if (!ok) throw vix::Exception(QStringLiteral("\"%1\" is not a valid integer").arg(v.s));
      return n;
    }
    case TScriptDBValue::Kind::Null:
      break;
  }
  return 0;
}

double AsFloat(const TScriptDBValue& v) {
  switch (v.kind) {
    case TScriptDBValue::Kind::Float:
      return v.f;
    case TScriptDBValue::Kind::String: {
      bool ok = false;
      const double f = v.s.trimmed().toDouble(&ok);
      if (!ok) throw vix::Exception(QStringLiteral("\"%1\" is not a valid floating point value").arg(v.s));
      return f;
    }
    default:
      return static_cast<double>(AsInteger(v));
  }
}

bool AsBoolean(const TScriptDBValue& v) {
  if (v.kind == TScriptDBValue::Kind::String) {
    const QString t = v.s.trimmed();
    return t.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1");
  }
  return v.kind == TScriptDBValue::Kind::Float ? v.f != 0 : AsInteger(v) != 0;
}

Value AsVariant(const TScriptDBValue& v) {
  switch (v.kind) {
    case TScriptDBValue::Kind::Integer:
      return Value::Int(v.i);
    case TScriptDBValue::Kind::Float:
      return Value::Float(v.f);
    case TScriptDBValue::Kind::String:
      return Value::Str(v.s);
    case TScriptDBValue::Kind::Boolean:
      return Value::Bool(v.b);
    case TScriptDBValue::Kind::Null:
      break;
  }
  return Value::Null();
}

Value NewField(HostCall& c, std::shared_ptr<TScriptDataSet> ds, int index) {
  ds->FieldName(index);  // a bad index fails here
  return c.newObject(QStringLiteral("DataField"), std::make_shared<FieldHost>(FieldHost{std::move(ds), index}));
}

}  // namespace

void TScriptDatabaseDrivers::Register(const QString& name, TAttachmentFn attachment) {
  drivers_.insert(name.toCaseFolded(), std::move(attachment));
}

const TScriptDatabaseDrivers::TAttachmentFn* TScriptDatabaseDrivers::Find(const QString& name) const {
  const auto it = drivers_.constFind(name.toCaseFolded());
  return it == drivers_.cend() ? nullptr : &*it;
}

TdwsDatabaseUnit::TdwsDatabaseUnit(const TScriptDatabaseDrivers& drivers)
    : drivers_(drivers), unit_(std::make_shared<vix::script::HostUnit>(QStringLiteral("System.Data"))) {
  auto field = [](HostCall& c) {
    auto f = c.host<FieldHost>(c.self());
    return f->dataSet->Value(f->index);
  };
  auto& fieldClass = unit_->addClass(QStringLiteral("DataField"));
  fieldClass.method(QStringLiteral("Name"), {}, kString, [](HostCall& c) {
    auto f = c.host<FieldHost>(c.self());
    return Value::Str(f->dataSet->FieldName(f->index));
  });
  fieldClass.method(QStringLiteral("AsString"), {}, kString, [](HostCall& c) {
    auto f = c.host<FieldHost>(c.self());
    return Value::Str(f->dataSet->AsString(f->index));
  });
  fieldClass.method(QStringLiteral("AsInteger"), {}, kInteger,
                    [field](HostCall& c) { return Value::Int(AsInteger(field(c))); });
  fieldClass.method(QStringLiteral("AsFloat"), {}, kFloat,
                    [field](HostCall& c) { return Value::Float(AsFloat(field(c))); });
  fieldClass.method(QStringLiteral("AsBoolean"), {}, kBoolean,
                    [field](HostCall& c) { return Value::Bool(AsBoolean(field(c))); });
  fieldClass.method(QStringLiteral("IsNull"), {}, kBoolean,
                    [field](HostCall& c) { return Value::Bool(field(c).kind == TScriptDBValue::Kind::Null); });
  fieldClass.method(QStringLiteral("Value"), {}, kVariant, [field](HostCall& c) { return AsVariant(field(c)); });

  const std::vector<HostParam> index = {{QStringLiteral("Index"), kInteger}};
  auto& ds = unit_->addClass(QStringLiteral("DataSet"));
  ds.method(QStringLiteral("Eof"), {}, kBoolean, [](HostCall& c) { return Value::Bool(DataSetOf(c)->Eof()); });
  ds.method(QStringLiteral("Next"), {}, {}, [](HostCall& c) {
    DataSetOf(c)->Next();
    return Value();
  });
  ds.method(QStringLiteral("Step"), {}, kBoolean, [](HostCall& c) { return Value::Bool(DataSetOf(c)->Step()); });
  ds.method(QStringLiteral("FieldCount"), {}, kInteger,
            [](HostCall& c) { return Value::Int(DataSetOf(c)->FieldCount()); });
  ds.method(QStringLiteral("GetField"), index, QStringLiteral("DataField"),
            [](HostCall& c) { return NewField(c, DataSetOf(c), static_cast<int>(c.arg(0).i())); });
  ds.indexedProperty(QStringLiteral("Fields"), QStringLiteral("DataField"), QStringLiteral("GetField"), {kInteger},
                     true);
  ds.method(QStringLiteral("FieldByName"), {{QStringLiteral("Name"), kString}}, QStringLiteral("DataField"),
            [](HostCall& c) {
              auto set = DataSetOf(c);
              const int k = set->FieldIndex(c.arg(0).str());
              if (k < 0) throw vix::Exception(QStringLiteral("DataSet: no field \"%1\"").arg(c.arg(0).str()));
              return NewField(c, set, k);
            });
  ds.method(QStringLiteral("AsString"), index, kString,
            [](HostCall& c) { return Value::Str(DataSetOf(c)->AsString(static_cast<int>(c.arg(0).i()))); });
  ds.method(QStringLiteral("AsInteger"), index, kInteger,
            [](HostCall& c) { return Value::Int(AsInteger(DataSetOf(c)->Value(static_cast<int>(c.arg(0).i())))); });
  ds.method(QStringLiteral("AsFloat"), index, kFloat,
            [](HostCall& c) { return Value::Float(AsFloat(DataSetOf(c)->Value(static_cast<int>(c.arg(0).i())))); });
  ds.method(QStringLiteral("IsNull"), index, kBoolean, [](HostCall& c) {
    return Value::Bool(DataSetOf(c)->Value(static_cast<int>(c.arg(0).i())).kind == TScriptDBValue::Kind::Null);
  });
  ds.method(QStringLiteral("Close"), {}, {}, [](HostCall& c) {
    DataSetOf(c)->Close();
    return Value();
  });

  const std::vector<HostParam> sql = {{QStringLiteral("SQL"), kString},
                                      {QStringLiteral("Params"), kConstArray, HostCall::newArray({})}};
  auto& db = unit_->addClass(QStringLiteral("DataBase"));
  db.constructor(
      QStringLiteral("Create"),
      {{QStringLiteral("Driver"), kString}, {QStringLiteral("Parameters"), kConstArray, HostCall::newArray({})}},
      [this](HostCall& c) {
        const auto* driver = drivers_.Find(c.arg(0).str());
        if (!driver)
          throw vix::Exception(QStringLiteral("database driver \"%1\" is not available").arg(c.arg(0).str()));
        vix::fb::Attachment& att = (*driver)();
        c.setHost(c.self(),
                  std::make_shared<DatabaseHost>(DatabaseHost{
                      &att, cancelled_ ? std::make_shared<vix::fb::CancellableCalls>(att, cancelled_) : nullptr}));
        return Value();
      });
  db.method(QStringLiteral("Query"), sql, QStringLiteral("DataSet"), [this](HostCall& c) { return Query(c); });
  db.method(QStringLiteral("Exec"), sql, {}, [](HostCall&) -> Value { throw vix::Exception(ScriptDBReadOnlyText()); });
}

TdwsDatabaseUnit::~TdwsDatabaseUnit() { CloseAll(); }

Value TdwsDatabaseUnit::Query(HostCall& c) {
  auto db = c.host<DatabaseHost>(c.self());
  if (!db) throw vix::Exception(QStringLiteral("DataBase: not created"));
  auto ds = std::make_shared<TScriptDataSet>(*db->attachment, c.arg(0).str(), ParamsOf(c.arg(1)), db->calls);
  std::erase_if(dataSets_, [](const std::weak_ptr<TScriptDataSet>& w) {
    auto s = w.lock();
    return !s || !s->IsOpen();
  });
  dataSets_.push_back(ds);
  return c.newObject(QStringLiteral("DataSet"), ds);
}

void TdwsDatabaseUnit::CloseAll() {
  for (const auto& w : dataSets_)
    if (auto s = w.lock()) s->Close();
  dataSets_.clear();
}

int TdwsDatabaseUnit::OpenCount() const {
  int n = 0;
  for (const auto& w : dataSets_)
    if (auto s = w.lock(); s && s->IsOpen()) ++n;
  return n;
}

}  // namespace vix::rep
