/*
 * Keeps a tree of filter nodes with its load options and caches the SQL statement stored for them.
 * A cached statement is valid only for the shape it was stored under: the option setters drop it
 * at once, and GetSQL drops it when the current shape differs. Execute makes a list and LoadInto
 * hands the filter to the data manager, while AddResult accepts objects only during that load.
 * TFilterFactories maps class ids to the functions that create filters and SQL compilers.
 */
#include "opf/basefilter.h"

#include "opf/dm.h"
#include "opf/errors.h"
#include "opf/filter2sql.h"
#include "opf/filternode.h"
#include "opf/filterstream.h"

namespace vix::opf {

namespace {

// Depth first, parents before children, children in order.
template <class F>
void walk(const IFilterNodeInternalPtr& node, const F& visit) {
  // Lets callers pass a root_ that was never created; such a filter simply has no terms.
  if (!node) return;
  visit(node);
  for (const auto& child : node->Children()) walk(child, visit);
}

// The node when it is a term with a parameter name, else nullptr.
IFilterTermPtr parameterTerm(const IFilterNodeInternalPtr& node) {
  if (node->GetKind() != fnkTerm) return nullptr;
  auto term = std::dynamic_pointer_cast<IFilterTerm>(node);
  return term && !term->GetParamName().isEmpty() ? term : nullptr;
}

}  // namespace

// Only the address of elementClass is kept, so it must outlive the filter; the static object
// behind StaticClass() does.
TBaseFilterCore::TBaseFilterCore(std::weak_ptr<IOPFInternal> dataManager, const TBOClass& elementClass)
    : dataManager_(std::move(dataManager)), elementClass_(&elementClass) {}

QString TBaseFilterCore::GetFilterName() const { return elementClass_->ClassName(); }

// The root refers back through a weak pointer because the filter owns the root. weak_from_this is
// empty inside a constructor, which is why Root() creates the node on first use.
IFilterNodeInternalPtr TBaseFilterCore::NewRoot() {
  return std::make_shared<TFilterRootNode>(std::weak_ptr<IFilter>(weak_from_this()));
}

IFilterNodeInternalPtr TBaseFilterCore::Root() {
  if (!root_) root_ = NewRoot();
  return root_;
}

// Parameters, shape and joined columns all describe the one statement, so they go together with
// it.
void TBaseFilterCore::DropSQL() {
  sql_.clear();
  sqlParams_.reset();
  sqlShape_.clear();
  joinedColumns_.clear();
}

void TBaseFilterCore::SetIDsOnly(bool value) {
  // Setting the value already held keeps the compiled statement.
  if (value != idsOnly_) DropSQL();
  idsOnly_ = value;
}

void TBaseFilterCore::SetDistinct(bool value) {
  if (value != distinct_) DropSQL();
  distinct_ = value;
}

void TBaseFilterCore::SetJoinedLoads(const QStringList& paths) {
  if (paths != joinedLoads_) DropSQL();
  joinedLoads_ = paths;
}

void TBaseFilterCore::SetRows(std::uint32_t value) {
  if (value != rows_) DropSQL();
  rows_ = value;
}

const TOrderByRec& TBaseFilterCore::GetOrderBy(int index) const {
  if (index < 0 || index >= GetOrderByCount())
    throw EOPFError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return orderBy_[index];
}

void TBaseFilterCore::AddOrderBy(const TGUID& classGUID, const QString& propName, bool descending) {
  orderBy_.push_back({classGUID, propName, static_cast<std::uint8_t>(descending ? 1 : 0)});
  DropSQL();
  result_.reset();
}

// The cast is checked before anything is stored, so a foreign node raises and leaves the old tree
// and statement in place. A null node removes the tree, and Root() makes a new one when next
// asked.
void TBaseFilterCore::SetRoot(const IFilterNodePtr& node) {
  IFilterNodeInternalPtr root;
  if (node) {
    root = std::dynamic_pointer_cast<IFilterNodeInternal>(node);
    if (!root) throw EOPFError(QStringLiteral("Not a filter tree node"));
  }
  root_ = root;
  DropSQL();
}

IAnyBOList TBaseFilterCore::Execute() {
  IAnyBOList list = elementClass_->NewFilterList();
  if (!list) list = std::make_shared<TBOList>(GetBOClass());
  LoadInto(list);
  return list;
}

void TBaseFilterCore::LoadInto(const IAnyBOList& list) {
  auto dm = DataManager();
  if (!dm) throw EOPFError(QStringLiteral("Filter has no data manager (") + GetFilterName() + QLatin1Char(')'));
  // Must run before result_ is set, since GetSQL skips the shape comparison while a result list is
  // present.
  GetSQL();  // drops a statement that changes of the filter made stale
  result_ = list;
  list->SetLoadMode(true);
  try {
    dm->LoadFilter(*this);
  } catch (...) {
    // Load mode is switched off and the list released on failure as on success; otherwise the
    // caller's list would stay in load mode and AddResult would still accept objects.
    list->SetLoadMode(false);
    result_.reset();
    throw;
  }
  list->SetLoadMode(false);
  result_.reset();
}

void TBaseFilterCore::AddResult(const IPersistentBO& bo) {
  if (!result_) throw EOPFError(QStringLiteral("Filter is not running (") + GetFilterName() + QLatin1Char(')'));
  if (!bo || !result_->Accepts(*bo))
    throw EBOError(QStringLiteral("BO doesnt support ") + GUIDToString(result_->GetElementGUID()));
  result_->AddBO(bo);
}

// Fingerprint of what the statement depends on. A filter with default options, no joined loads, no
// ordering and no tree gives "IA0;;"; distinct, 50 rows and joined loads a and b begin with
// "ID50;a,b,;".
QByteArray TBaseFilterCore::Shape() const {
  QByteArray shape;
  shape.append(idsOnly_ ? 'I' : 'F').append(distinct_ ? 'D' : 'A').append(QByteArray::number(rows_)).append(';');
  for (const QString& path : joinedLoads_) shape.append(path.toUtf8()).append(',');
  shape.append(';');
  for (const TOrderByRec& o : orderBy_)
    shape.append(o.ClassGUID.toRfc4122()).append(o.PropName.toUtf8()).append(char(o.Descending)).append(';');
  if (root_) root_->AppendShape(shape);
  return shape;
}

// Storing a statement clears the joined columns, so SetJoinedColumns has to be called after this.
// A null params becomes an empty table, so GetSQLParams answers nullptr only when no statement is
// held.
void TBaseFilterCore::SetSQL(const QString& text, TFilterSQLParamsPtr params) {
  if (text.isEmpty()) {
    DropSQL();
    return;
  }
  sql_ = text;
  joinedColumns_.clear();
  sqlParams_ = params ? std::move(params) : std::make_shared<const TFilterSQLParams>();
  sqlShape_ = Shape();
}

QString TBaseFilterCore::GetSQL() {
  // While Execute runs (result_ set) the filter does not change; its start checked it.
  if (!sql_.isEmpty() && !result_ && Shape() != sqlShape_) DropSQL();
  return sql_;
}

TFilterSQLParamsPtr TBaseFilterCore::GetSQLParams() {
  // Called for its check alone: a stale statement takes its parameter table with it.
  GetSQL();
  return sqlParams_;
}

const std::vector<IFilterInternal::TJoinedColumns>& TBaseFilterCore::GetJoinedColumns() {
  GetSQL();
  return joinedColumns_;
}

void TBaseFilterCore::LoadFromStream(QIODevice& stream, IOPF& opf) {
  TFilterStreamReader reader(stream, opf, GetFilterName());
  IFilterNodeInternalPtr current = root_ ? root_ : NewRoot();
  // The existing root, or a temporary one, only serves to create the new node. root_ is replaced
  // after the read succeeds, so a stream error leaves the old tree and statement untouched.
  IFilterNodeInternalPtr node = current->CreateNode(fnkTerm);
  node->LoadFromStream(reader);
  root_ = node;
  DropSQL();
}

void TBaseFilterCore::SaveToStream(QIODevice& stream) { Root()->SaveToStream(stream); }

QString TBaseFilterCore::GetText(const TFilterParameterList* parameters) {
  // Tests root_ directly, so asking for the text does not create a root.
  if (!root_) return QStringLiteral("<filter puudub>");
  TFilterTermList terms;
  if (parameters)
    for (const IFilterParameter& p : *parameters) terms.insert(terms.end(), p->Terms().begin(), p->Terms().end());
  // Null parameters and an empty list stay distinct: the first passes nullptr, the second an empty
  // term list.
  return FilterTreeText(*root_, parameters ? &terms : nullptr);
}

TFilterTermList TBaseFilterCore::GetTerms() {
  TFilterTermList terms;
  walk(root_, [&](const IFilterNodeInternalPtr& node) {
    if (IFilterTermPtr term = parameterTerm(node)) terms.push_back(term);
  });
  return terms;
}

// Groups the named terms: each joins the first parameter that matches it, or starts a new one.
// Parameters therefore come in the order their first term appears in the tree.
TFilterParameterList TBaseFilterCore::GetParameters() {
  TFilterParameterList parameters;
  walk(root_, [&](const IFilterNodeInternalPtr& node) {
    IFilterTermPtr term = parameterTerm(node);
    if (!term) return;
    for (const IFilterParameter& p : parameters) {
      if (p->Matches(*term)) {
        p->AddTerm(term);
        return;
      }
    }
    parameters.push_back(std::make_shared<TFilterParameter>(term));
  });
  return parameters;
}

// For each named term the first given term with the same name, ignoring case, and the same value
// kind supplies the value. Terms without a match keep theirs. The statement is not dropped here;
// GetSQL's shape comparison decides whether it still fits.
void TBaseFilterCore::SetParameterValues(const TFilterTermList& terms) {
  walk(root_, [&](const IFilterNodeInternalPtr& node) {
    IFilterTermPtr term = parameterTerm(node);
    if (!term) return;
    for (const IFilterTermPtr& given : terms) {
      if (given && QString::compare(given->GetParamName(), term->GetParamName(), Qt::CaseInsensitive) == 0 &&
          given->GetValueKind() == term->GetValueKind()) {
        term->SetValue(given->GetValue());
        return;
      }
    }
  });
}

// --- TFilterFactories ---

TFilterFactories::TFilterFactories()
    : defaultCompiler_([](IOPFBOManagerService& dm) -> IFilterSQLCompilerPtr {
        return std::make_shared<TOPFSimpleFilterToSQLCompiler>(dm);
      }) {}

void TFilterFactories::RegisterFilter(int classID, TFilterFactory factory) {
  if (classID < 0 || classID > 0xFFFE) throw EOPFError(QStringLiteral("Bad class id %1").arg(classID));
  // Grows the table up to this id, leaving empty functions in the gaps: id 5 in an empty table
  // gives six slots, of which 0 to 4 count as unregistered. Registering an id again replaces its
  // factory.
  if (classID >= static_cast<int>(filters_.size())) filters_.resize(classID + 1);
  filters_[classID] = std::move(factory);
}

bool TFilterFactories::HasFilter(int classID) const {
  return classID >= 0 && classID < static_cast<int>(filters_.size()) && filters_[classID];
}

IFilterPtr TFilterFactories::CreateFilter(std::weak_ptr<IOPFInternal> dataManager, const TGUID& classGUID) const {
  const int id = BOClassIDOfGUID(classGUID);
  if (!IsStandardBOClassGUID(classGUID) || !HasFilter(id))
    throw EOPFError(QStringLiteral("Puudub filter factory: BOClass ") + GUIDToString(classGUID));
  return filters_[id](std::move(dataManager));
}

void TFilterFactories::RegisterCompiler(int classID, TSQLCompilerFactory factory) {
  if (classID < 0 || classID > 0xFFFE) throw EOPFError(QStringLiteral("Bad class id %1").arg(classID));
  if (classID >= static_cast<int>(compilers_.size())) compilers_.resize(classID + 1);
  // Storing an empty function gives the class back to the default compiler.
  compilers_[classID] = std::move(factory);
}

// The factory must not be empty, as CreateSQLCompiler calls it without a test.
void TFilterFactories::SetDefaultCompiler(TSQLCompilerFactory factory) { defaultCompiler_ = std::move(factory); }

IFilterSQLCompilerPtr TFilterFactories::CreateSQLCompiler(IOPFBOManagerService& dataManager,
                                                          const TGUID& classGUID) const {
  const int id = BOClassIDOfGUID(classGUID);
  if (id < static_cast<int>(compilers_.size()) && compilers_[id]) return compilers_[id](dataManager);
  return defaultCompiler_(dataManager);
}

}  // namespace vix::opf
