/*
 * Builds the script unit through which report scripts reach business objects, with one cache of
 * script objects per run. A script either constructs a class itself, which finds the class id by
 * the class name, or calls a method such as GetBObyHandle, which goes through ScriptObjectFor and
 * finds the class by the id. Both load the object in Bind and share cache cells under the key from
 * ClassCache. A derived unit must therefore keep its AddBOClass and BindBOClass registrations in
 * step with its ScriptClassName.
 */
#include "rep/dwsquery.h"

#include "lib/exception.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "opf/guid.h"
#include "opf/namedbo.h"
#include "opf/persistentbo.h"
#include "rep/script/classes.h"

namespace vix::rep {

using vix::script::HostCall;
using vix::script::HostMethodKind;
using vix::script::Value;

namespace {

const QString kInteger = QStringLiteral("Integer");
const QString kString = QStringLiteral("String");

// Throws only when the script object has no host value at all. An object made with handle 0 is
// bound but its BO is null, which callers have to test.
std::shared_ptr<TScriptBO> BoundOf(HostCall& c) {
  auto bound = c.host<TScriptBO>(c.self());
  if (!bound) throw vix::Exception(c.method() + QStringLiteral(": the object is not bound to a business object"));
  return bound;
}

// Answers nullptr both for a null BO and for an object of another type; the script methods turn
// that into 0 or ''.
template <class T>
std::shared_ptr<T> BOAs(HostCall& c) {
  return std::dynamic_pointer_cast<T>(BoundOf(c)->BO);
}

}  // namespace

TdwsVIXQueryUnit::TdwsVIXQueryUnit(std::shared_ptr<vix::opf::IOPF> dataManager, const QString& unitName)
    : dataManager_(std::move(dataManager)), unit_(std::make_shared<vix::script::HostUnit>(unitName)) {
  auto& bo = unit_->addClass(QStringLiteral("TBaseBO"));
  bo.constructor(QStringLiteral("Create"), {{QStringLiteral("Handle"), kInteger}}, [this](HostCall& c) {
    // A repeated Create on the same object changes nothing: the first handle stays.
    if (c.hostOf(c.self())) return Value();  // already bound
    const QString cls = c.classNameOf(c.self());
    // Folded the same way as the keys that AddBOClass and BindBOClass insert. A class without a
    // registered id, such as TBaseBO itself, ends in the error below.
    const auto id = classIDs_.find(cls.toCaseFolded());
    if (id == classIDs_.end()) throw vix::Exception(QStringLiteral("abstract method %1.GetBOClassID called").arg(cls));
    // Checks the class id too, so an unusable one throws before the data manager is asked for an
    // object.
    const QString key = ClassCache(*id, c.method());
    const vix::TBOID handle = c.arg(0).i();
    c.setHost(c.self(), Bind(*id, handle));
    if (handle != 0) {
      // Only an empty cell is filled. After Create(5), a lookup of handle 5 answers this same
      // object; if the lookup came first, the cell keeps the earlier object and this one stays
      // outside the cache. Handle 0 is not cached.
      Value& cell = c.cached(key, handle);
      if (cell.kind() != vix::script::VKind::Object) cell = c.self();
    }
    return Value();
  });
  bo.method(QStringLiteral("GetBOClassID"), {}, kInteger, nullptr, HostMethodKind::Abstract);
  bo.method(QStringLiteral("GetDescription"), {}, kString, [this](HostCall& c) {
    auto bound = BoundOf(c);
    return Value::Str(bound->BO ? Description(bound->BO) : QString());
  });
  // Reads the identity from the business object, not from the handle given to Create, so it is 0
  // when no persistent object stands behind the script object.
  bo.method(QStringLiteral("GetHandle"), {}, kInteger, [](HostCall& c) {
    auto persistent = BOAs<vix::opf::TBasePersistentBO>(c);
    return Value::Int(persistent ? persistent->GetID() : 0);
  });
  bo.property(QStringLiteral("Handle"), kInteger, QStringLiteral("GetHandle"));
  // Declares the array type that "VIX.Report" names as the result of GetParamValueAsBOArray.
  unit_->arrayOf(QStringLiteral("TBaseBO"));

  auto nameOf = [](HostCall& c) {
    auto named = BOAs<vix::opf::TBaseNamedBO>(c);
    return Value::Str(named ? named->Name() : QString());
  };
  unit_->addClass(QStringLiteral("TRegisterBO"), QStringLiteral("TBaseBO"))
      .method(QStringLiteral("GetNimi"), {}, kString, nameOf);
  unit_->addClass(QStringLiteral("TRegisterExBO"), QStringLiteral("TRegisterBO"))
      .method(QStringLiteral("GetKood"), {}, kString, [](HostCall& c) {
        auto named = BOAs<vix::opf::TBaseNamedExBO>(c);
        return Value::Str(named ? named->Kood() : QString());
      });
  // UserName is virtual and is called when the script runs, so a derived unit's override applies
  // although the method is declared in this constructor.
  unit_->addClass(QStringLiteral("TBOKasutaja"), QStringLiteral("TBaseBO"))
      .method(QStringLiteral("GetNimi"), {}, kString, [this](HostCall& c) {
        auto bound = BoundOf(c);
        return Value::Str(bound->BO ? UserName(bound->BO) : QString());
      });

  auto& db = unit_->addClass(QStringLiteral("TVIXDatabase"));
  db.constant(QStringLiteral("UnassignedDate"), kInteger, Value::Int(UnassignedDate));
  db.constant(QStringLiteral("UnassignedBOID"), kInteger, Value::Int(UnassignedBOID));
  db.method(QStringLiteral("GetBObyName"), {{QStringLiteral("BOClassID"), kInteger}, {QStringLiteral("Name"), kString}},
            QStringLiteral("TRegisterBO"), [this](HostCall& c) { return GetBObyName(c); });
  // Handle 0 answers nil even for an unknown class id, because ScriptObjectFor tests the handle
  // first.
  db.method(QStringLiteral("GetBObyHandle"),
            {{QStringLiteral("BOClassID"), kInteger}, {QStringLiteral("Handle"), kInteger}}, QStringLiteral("TBaseBO"),
            [this](HostCall& c) { return ScriptObjectFor(c, static_cast<int>(c.arg(0).i()), c.arg(1).i()); });
  unit_->global(QStringLiteral("vixDatabase"), QStringLiteral("TVIXDatabase"),
                [](HostCall& c) { return c.newObject(QStringLiteral("TVIXDatabase"), nullptr); });
}

TdwsVIXQueryUnit::~TdwsVIXQueryUnit() = default;

// Records the id under the folded name for the constructor of TBaseBO, and overrides the abstract
// GetBOClassID for scripts that ask. The lambda copies the id, so it needs nothing from this call
// later.
vix::script::HostClass& TdwsVIXQueryUnit::AddBOClass(const QString& name, const QString& ancestor, int classID) {
  classIDs_.insert(name.toCaseFolded(), classID);
  auto& cls = unit_->addClass(name, ancestor);
  cls.method(
      QStringLiteral("GetBOClassID"), {}, kInteger, [classID](HostCall&) { return Value::Int(classID); },
      HostMethodKind::Override);
  return cls;
}

vix::script::HostClass& TdwsVIXQueryUnit::BindBOClass(const QString& name, int classID) {
  vix::script::HostClass* cls = unit_->findClass(name);
  // Tested before the id is recorded, so a failed call leaves classIDs_ as it was.
  if (!cls) throw vix::Exception(QStringLiteral("%1: no class %2").arg(unit_->name(), name));
  classIDs_.insert(name.toCaseFolded(), classID);
  cls->method(
      QStringLiteral("GetBOClassID"), {}, kInteger, [classID](HostCall&) { return Value::Int(classID); },
      HostMethodKind::Override);
  return *cls;
}

// An id is checked once and its key kept for the life of the unit: id 12 gives "#12". The method
// name serves only the error text.
QString TdwsVIXQueryUnit::ClassCache(int classID, const QString& method) const {
  const auto known = cacheKeys_.constFind(classID);
  if (known != cacheKeys_.cend()) return *known;
  // The GUID answered for -1 stands for "no such class", so an id that gives the same GUID is
  // unknown.
  static const vix::opf::TGUID noClass = vix::opf::BOClassGUID(-1);
  if (vix::opf::BOClassGUID(classID) == noClass || ScriptClassName(classID).isEmpty())
    throw vix::Exception(QStringLiteral("Tundmatu BO class ID (%1) %2").arg(classID).arg(method));
  return *cacheKeys_.insert(classID, QStringLiteral("#%1").arg(classID));
}

// The cell is filled on first use, and later calls with the same class id and handle answer the
// same script object without loading again.
Value TdwsVIXQueryUnit::ScriptObjectFor(HostCall& call, int classID, vix::TBOID handle) {
  if (handle == 0) return vix::script::NilValue();
  Value& cell = call.cached(ClassCache(classID, call.method()), handle);
  if (cell.kind() != vix::script::VKind::Object) cell = call.newObject(ScriptClassName(classID), Bind(classID, handle));
  return cell;
}

Value TdwsVIXQueryUnit::ScriptObjectOf(HostCall& call, int classID, const vix::opf::IBaseBO& bo, const QString& kind) {
  const vix::TBOID handle = bo ? vix::opf::IdOf(bo) : 0;
  if (handle == 0) return vix::script::NilValue();
  // The suffix keeps these objects apart from those loaded by identity: with kind "plan", id 12
  // uses "#12/plan" instead of "#12". Within one kind the first object met for an identity stays,
  // even if a later call passes another `bo`.
  Value& cell = call.cached(ClassCache(classID, call.method()) + QLatin1Char('/') + kind, handle);
  if (cell.kind() != vix::script::VKind::Object) {
    auto bound = std::make_shared<TScriptBO>();
    bound->BO = bo;
    bound->Handle = handle;
    bound->ClassID = classID;
    cell = call.newObject(ScriptClassName(classID), bound);
  }
  return cell;
}

QString TdwsVIXQueryUnit::Description(const vix::opf::IBaseBO& bo) { return bo->GetCaption(); }

// `user` must not be null; the callers here and in "VIX.Report" test it first.
QString TdwsVIXQueryUnit::UserName(const vix::opf::IBaseBO& user) {
  if (auto named = std::dynamic_pointer_cast<vix::opf::TBaseNamedBO>(user)) return named->Name();
  throw vix::Exception(QStringLiteral("%1: the name of a user of class %2 waits on the program's query unit")
                           .arg(unit_->name(), user->ClassName()));
}

std::shared_ptr<TScriptBO> TdwsVIXQueryUnit::Bind(int classID, vix::TBOID handle) const {
  auto bound = std::make_shared<TScriptBO>();
  bound->Handle = handle;
  bound->ClassID = classID;
  // For handle 0 the data manager is not asked and BO stays null.
  if (handle != 0) dataManager_->GetBO(vix::opf::BOClassGUID(classID), handle, bound->BO);
  return bound;
}

Value TdwsVIXQueryUnit::GetBObyName(HostCall& c) {
  const int classID = static_cast<int>(c.arg(0).i());
  // Called for its check alone: an unknown class id throws before a filter is made for it.
  ClassCache(classID, c.method());
  const QString name = c.arg(1).str();
  const vix::opf::TGUID guid = vix::opf::BOClassGUID(classID);
  vix::opf::IFilterPtr filter = dataManager_->CreateFilterFor(guid);
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("Name"), vix::opf::ftoEq, vix::opf::TVariant(name));
  const vix::opf::IAnyBOList found = filter->Execute();
  // The name must be unique: no match and two matches both answer nil.
  if (!found || found->GetCount() != 1) return vix::script::NilValue();
  auto bo = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(found->GetItem(0));
  // Goes through the cache by identity, so a search by name and one by handle give the same script
  // object.
  return bo ? ScriptObjectFor(c, classID, bo->GetID()) : vix::script::NilValue();
}

}  // namespace vix::rep
