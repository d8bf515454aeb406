#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "opf/bo.h"
#include "opf/variant.h"

class QIODevice;

// Filters: queries over one business-object class.
//
// A filter holds a tree of nodes (AND, OR and NOT nodes over terms; a term compares one
// property of a class with a value by an operator), an order-by list, a row limit and
// two switches (identities only, DISTINCT). The data manager runs it: it compiles the
// filter to one parameterised SELECT (filter2sql.h), binds the parameters from the
// filter's parameter table and hands each found object back to the filter.
//
// Nodes, filters and compilers are shared through std::shared_ptr. A node owns the list
// of its children; the children are shared references, so a shallow clone shares them.
// The implementations live in filternode.h (nodes), basefilter.h (filters and their
// factories by class id) and filter2sql.h (the SQL compiler).
namespace vix::opf {

class TBOList;
using IAnyBOList = std::shared_ptr<TBOList>;
class IOPF;
class TFilterStreamReader;
struct TOPFBOInfoRec;

// Kind of a node (stored as one byte).
enum TFilterNodeKind : std::uint8_t {
  fnkRoot = 0,
  fnkTerm = 1,
  fnkNOT = 2,
  fnkAND = 3,
  fnkOR = 4,
  fnkParam = 5,
};
inline constexpr int MaxFilterNodeKind = fnkParam;

// Comparison of a filter term (stored as one byte).
enum TFilterTermOperator : std::uint8_t {
  ftoConst = 0,
  ftoEq = 1,
  ftoLT = 2,
  ftoGT = 3,
  ftoLTEq = 4,
  ftoGTEq = 5,
  ftoNotEq = 6,
  ftoBetween = 7,
  ftoNotBetween = 8,
  ftoIsNULL = 9,
  ftoNotNULL = 10,
  ftoStarting = 11,
  ftoNotStarting = 12,
  ftoContaining = 13,
  ftoNotContaining = 14,
  ftoLike = 15,
  ftoNotLike = 16,
  ftoExists = 17,
  ftoNotExists = 18,
  ftoIN = 19,
  ftoNotIN = 20,
};
inline constexpr int MaxFilterTermOperator = ftoNotIN;

// What a term's value is, by its variant type (see IFilterTerm::GetValueKind).
enum TFilterValueKind : std::uint8_t { fvkOther = 0, fvkBO = 1, fvkText = 2, fvkNumber = 3, fvkDate = 4 };

// Member names ("fnkRoot", "ftoEq"); a value outside the enumeration gives its number.
QString FilterNodeKindName(int kind);
QString FilterTermOperatorName(int op);

class IFilterNode;
class IFilterNodeInternal;
class IFilterTerm;
class TFilterParameter;
using IFilterNodePtr = std::shared_ptr<IFilterNode>;
using IFilterNodeInternalPtr = std::shared_ptr<IFilterNodeInternal>;
using IFilterTermPtr = std::shared_ptr<IFilterTerm>;
using IFilterParameter = std::shared_ptr<TFilterParameter>;
using TFilterTermList = std::vector<IFilterTermPtr>;
using TFilterParameterList = std::vector<IFilterParameter>;
using TFilterNodeList = std::vector<IFilterNodeInternalPtr>;

// The readable text of the tree below `node`, as IFilter::GetText gives it: a term its
// GetDisplayText(terms); a NOT node "ei ole täidetud tingimus \"<its operand's text>\""; an
// AND or OR node its operands' texts "(a) JA (b)" ("VÕI"); a root without conditions
// EmptyFilterText(). An AND or OR without operands raises EOPFError "Node <kind> has no
// operands" (a NOT without its one operand "Node fnkNOT has <n> operands"), another kind
// "Unknown Node <kind>".
QString FilterTreeText(const IFilterNode& node, const TFilterTermList* terms);
// "<tingimusi ei ole>": the text of a filter without conditions, which every row passes.
QString EmptyFilterText();

// A node of a filter's condition tree. Nodes change in place: AddAND on a term makes
// the term object an AND node of a copy of its old self and the added node.
class IFilterNode {
 public:
  virtual ~IFilterNode() = default;
  virtual TFilterNodeKind GetKind() const = 0;
  // Child `index` (0-based); raises EOPFError "List index out of bounds (<index>)".
  virtual IFilterNodePtr GetChild(int index) const = 0;
  virtual int GetCount() const = 0;
  // "<class>: <kind> ..." with the node's data, for logs and error texts.
  virtual QString GetDebugText() const = 0;
  // "on täidetud kõik tingimused" (AND), "on täidetud vähemalt üks tingimus" (OR); a NOT
  // node and a root without conditions their FilterTreeText; else "<class>: <kind>".
  virtual QString GetNodeText() const = 0;
  // The user's readable condition; `terms` (may be nullptr) are the parameter terms whose
  // values the user entered. The base answers GetDebugText for a term (and a tree it cannot
  // read), else FilterTreeText: it never raises.
  virtual QString GetDisplayText(const TFilterTermList* terms) const = 0;

  // Creates a term (property `propName` of class `classGUID` compared with `value` by
  // `op`), ANDs (ORs) it to this node and answers the term.
  virtual IFilterNodePtr AddTermAND(const TGUID& classGUID, const QString& propName, TFilterTermOperator op,
                                    const TVariant& value) = 0;
  virtual IFilterNodePtr AddTermOR(const TGUID& classGUID, const QString& propName, TFilterTermOperator op,
                                   const TVariant& value) = 0;
  // AND node: appends `node`. Term, NOT and OR: this node becomes an AND of a clone of
  // itself and `node`. An empty root takes `node` as its only child and becomes AND.
  // Other kinds raise vix::Exception "Unknown NodeKind: <kind>". `node` must be a tree
  // node (IFilterNodeInternal), else EOPFError "Not a filter tree node".
  virtual void AddAND(const IFilterNodePtr& node) = 0;
  virtual void AddOR(const IFilterNodePtr& node) = 0;  // the same with OR
  // NOT node: takes over its child's kind and children. Term, AND, OR: becomes a NOT of a
  // clone of itself (a simple term negates its operator instead where one exists). An
  // empty root raises vix::Exception "Can't apply NOT operation to empty root node";
  // other kinds "Unknown NodeKind: <kind>".
  virtual void Negate() = 0;
  // A new unattached term of this tree's node class.
  virtual IFilterNodePtr NewTerm(const TGUID& classGUID, const QString& propName, TFilterTermOperator op,
                                 const TVariant& value) = 0;

  // Unattached trees over a range of validity [FromProp, UntilProp] (TIntDate values;
  // NoDate is the empty date). Raise vix::Exception with the Estonian texts when a
  // required date is missing:
  //   NewValidOnDate: ((Until IS NULL) OR (Until >= d)) AND (From <= d).
  //   NewOpenValidOnDate: ((Until IS NULL) OR (Until >= d)) AND ((From IS NULL) OR (From <= d)).
  //   NewBoundInRange: ((Until >= d1) AND (Until <= d2)) OR ((From >= d1) AND (From <= d2)).
  //   NewRangeOverlap: d2 empty: (Until IS NULL) OR (Until >= d1); else
  //     ((From >= d1) AND (From <= d2)) OR ((From <= d1) AND ((Until >= d1) OR (Until IS NULL))).
  //   NewOpenRangeOverlap: ((From IS NULL) AND (Until IS NULL)) OR the open overlap.
  virtual IFilterNodePtr NewValidOnDate(const TGUID& classGUID, const QString& fromProp, const QString& untilProp,
                                        TIntDate date) = 0;
  virtual IFilterNodePtr NewOpenValidOnDate(const TGUID& classGUID, const QString& fromProp, const QString& untilProp,
                                            TIntDate date) = 0;
  virtual IFilterNodePtr NewOpenRangeOverlap(const TGUID& classGUID, const QString& fromProp, const QString& untilProp,
                                             TIntDate rangeFrom, TIntDate rangeUntil) = 0;
  virtual IFilterNodePtr NewBoundInRange(const TGUID& classGUID, const QString& fromProp, const QString& untilProp,
                                         TIntDate rangeFrom, TIntDate rangeUntil) = 0;
  virtual IFilterNodePtr NewRangeOverlap(const TGUID& classGUID, const QString& fromProp, const QString& untilProp,
                                         TIntDate rangeFrom, TIntDate rangeUntil) = 0;
};

// The tree's own face of a node: children, copies, the node stream.
class IFilterNodeInternal : public virtual IFilterNode {
 public:
  virtual const TFilterNodeList& Children() const = 0;
  // A copy of the node with the same children (shallow).
  virtual IFilterNodeInternalPtr Clone() const = 0;
  // A fresh node of the tree's node class with the given kind and no data.
  virtual IFilterNodeInternalPtr CreateNode(TFilterNodeKind kind) const = 0;
  // Reads the node's record (and its children's); see docs/filter-stream-format.md.
  // Corrupt or truncated records raise EOPFError naming the filter (TFilterStreamReader).
  virtual void LoadFromStream(TFilterStreamReader& reader) = 0;
  // Writes the node's record; raises vix::Exception "Unknown variant type: ..." for a
  // value the stream cannot hold.
  virtual void SaveToStream(QIODevice& stream) const = 0;
  // Appends everything of this subtree that the compiled SQL text depends on (node
  // identities, kinds, classes, properties, operators, parameter names, the values that
  // are written into the text), but not the values bound as parameters. A filter drops
  // its compiled SQL when the shape of its tree changed. A node class with own fields
  // that reach the SQL text must append them too.
  virtual void AppendShape(QByteArray& shape) const = 0;
};

// A node that carries a value and maybe a parameter name.
class IFilterTerm : public virtual IFilterNode {
 public:
  virtual QString GetParamName() const = 0;
  // Stores `name` with blanks and control characters trimmed at both ends; empty makes
  // the term no parameter.
  virtual void SetParamName(const QString& name) = 0;
  virtual TVariant GetValue() const = 0;
  virtual void SetValue(const TVariant& value) = 0;
  // Integers: fvkNumber; date: fvkDate; strings: fvkText; an object or list: fvkBO;
  // everything else (empty, null, floats, currency, Boolean, arrays): fvkOther.
  virtual TFilterValueKind GetValueKind() const = 0;
  // The class whose property the term compares.
  virtual TGUID GetValueClass() const = 0;
  // Display text of the value ("NULL", 7, "ab" between double quotes, ...).
  virtual QString GetValueText() const = 0;
};

// A term over one property of one class.
class ISimpleFilterTerm : public virtual IFilterNode {
 public:
  virtual TGUID GetClassGUID() const = 0;
  virtual TFilterTermOperator GetOperator() const = 0;
  virtual QString GetPropName() const = 0;
  virtual TVariant GetValue() const = 0;
};

// A named parameter: the terms of one filter that share a parameter name and value kind.
class TFilterParameter {
 public:
  explicit TFilterParameter(IFilterTermPtr term) { terms_.push_back(std::move(term)); }
  void AddTerm(IFilterTermPtr term) { terms_.push_back(std::move(term)); }
  const TFilterTermList& Terms() const { return terms_; }

  // From the first term.
  TFilterValueKind GetValueKind() const { return terms_.front()->GetValueKind(); }
  QString GetName() const { return terms_.front()->GetParamName(); }
  TVariant GetValue() const { return terms_.front()->GetValue(); }
  TGUID GetValueClass() const { return terms_.front()->GetValueClass(); }
  QString GetValueText() const { return terms_.front()->GetValueText(); }
  // Sets the value of every term.
  void SetValue(const TVariant& value);
  // Same parameter name (exact, case included) and same value kind.
  bool Matches(const IFilterTerm& term) const;

 private:
  TFilterTermList terms_;
};

// One order-by item: a property of the class `ClassGUID`.
struct TOrderByRec {
  TGUID ClassGUID;
  QString PropName;
  std::uint8_t Descending = 0;  // 0 ascending, 1 descending
};

// The parameter table of a compiled statement: for each ":Name" of the statement text
// the term whose current value binds it, in the order the compiler named them. The
// table holds the terms, not copies of their values, so values changed after compiling
// (SetParameterValues, a parameter dialog) bind without recompiling.
class TFilterSQLParams {
 public:
  void Add(const QString& name, IFilterTermPtr term);
  int Count() const { return static_cast<int>(entries_.size()); }
  const QString& Name(int index) const { return entries_.at(index).name; }
  const IFilterTermPtr& Term(int index) const { return entries_.at(index).term; }
  // The term of a parameter name (exact); nullptr when none.
  IFilterTermPtr Find(const QString& name) const;
  // The current value of the parameter's term. Raises vix::Exception "Item not found"
  // for a name the table does not hold.
  TVariant Value(const QString& name) const;

 private:
  struct Entry {
    QString name;
    IFilterTermPtr term;
  };
  std::vector<Entry> entries_;
};
using TFilterSQLParamsPtr = std::shared_ptr<const TFilterSQLParams>;

// A query over one business-object class. Made by the data manager's CreateFilterFor.
class IFilter {
 public:
  virtual ~IFilter() = default;
  // True for fixed-list filters (their rows are a stored list).
  virtual bool IsStatic() const = 0;
  // True (the default): the load fetches identities only; False: full rows.
  virtual bool GetIDsOnly() const = 0;
  virtual void SetIDsOnly(bool value) = 0;
  // False by default; True: SELECT DISTINCT, left out by the compiler where the filter's
  // joins cannot repeat a row (each joins at most one row by its identity).
  virtual bool GetDistinct() const = 0;
  virtual void SetDistinct(bool value) = 0;
  // Objects the found rows refer to, read by the filter's own statement: property paths
  // of the filtered class whose every step is a reference ("Tooleping",
  // "Tooleping.Isik"). With full rows (GetIDsOnly false) the statement also reads the rows
  // the references name (through the filter's own join to them, else a LEFT JOIN) and the
  // load fills those objects that are still unloaded, as it fills the found ones. Left
  // out where the statement must be DISTINCT (the wider rows would cost more to sort than
  // reading them apart). None by default.
  virtual const QStringList& GetJoinedLoads() const = 0;
  virtual void SetJoinedLoads(const QStringList& paths) = 0;
  // The root of the condition tree, created on first use.
  virtual IFilterNodePtr GetRoot() = 0;
  // Order-by item `index`; raises EOPFError "List index out of bounds (<index>)".
  virtual const TOrderByRec& GetOrderBy(int index) const = 0;
  virtual int GetOrderByCount() const = 0;
  // Row limit; 0: none.
  virtual std::uint32_t GetRows() const = 0;
  virtual void SetRows(std::uint32_t value) = 0;
  // The filtered class and its GUID.
  virtual const TBOClass& GetElementTypeData() const = 0;
  virtual TGUID GetBOClass() const = 0;
  // Appends an order-by item (property of the class `classGUID`).
  virtual void AddOrderBy(const TGUID& classGUID, const QString& propName, bool descending) = 0;
  // Runs the query through the data manager's LoadFilter and answers the found objects
  // in a new filter-result list of the class. Database errors pass on.
  virtual IAnyBOList Execute() = 0;
  // Readable Estonian text of the tree: "<filter puudub>" before the root exists, else
  // FilterTreeText of the root ("(a) JA (b)", "(a) VÕI (b)", "ei ole täidetud tingimus
  // "..."", EmptyFilterText for a root without conditions). `parameters` (may be nullptr)
  // give the entered parameter values.
  virtual QString GetText(const TFilterParameterList* parameters) = 0;
  // The named parameters and the terms with a parameter name, depth first.
  virtual TFilterParameterList GetParameters() = 0;
  virtual TFilterTermList GetTerms() = 0;
  // Copies into every term with a parameter name the value of the first given term whose
  // name equals it (A-Z case-insensitive) and whose value kind is the same.
  virtual void SetParameterValues(const TFilterTermList& terms) = 0;
};
using IFilterPtr = std::shared_ptr<IFilter>;

// The data manager's view of a filter during its load, and the stream of its tree.
//
// The database binding's LoadFilter runs a filter like this:
//   QString sql = filter.GetSQL();
//   if (sql.isEmpty()) sql = CreateSQLCompiler(filter.GetBOClass())->Compile(filter, info);
//   TFilterSQLParamsPtr params = filter.GetSQLParams();   // set by Compile
//   for each ":Name" of the statement: bind params->Value(Name)
//   for each row: column 1 is UID; GetIDsOnly() or !info.LoadIsGeneric: identities only,
//     else the remaining columns are info.Fields in order; filter.AddResult(object)
class IFilterInternal : public IFilter {
 public:
  // Adds one found object to the running Execute's result; raises EBOError
  // "BO doesnt support {GUID}" for an object of another class.
  virtual void AddResult(const IPersistentBO& bo) = 0;
  // Stores a compiled statement and its parameter table (the compiler calls it). An
  // empty text clears both.
  virtual void SetSQL(const QString& text, TFilterSQLParamsPtr params) = 0;
  // The compiled statement; empty when the filter was never compiled or when its tree,
  // switches, row limit or order changed since (the filter then drops its SQL and
  // parameter table). Changed parameter values keep the statement.
  virtual QString GetSQL() = 0;
  // The parameter table of GetSQL(); nullptr whenever GetSQL() is empty.
  virtual TFilterSQLParamsPtr GetSQLParams() = 0;
  // Where the compiled statement reads the joined loads' rows: per loaded object, the
  // column of its UID (0-based), its class's fields following in the order of its
  // record's Fields. Set by the compiler after SetSQL; cleared with the statement.
  struct TJoinedColumns {
    TGUID ClassGUID;
    int UIDColumn = 0;
  };
  virtual void SetJoinedColumns(std::vector<TJoinedColumns> columns) = 0;
  virtual const std::vector<TJoinedColumns>& GetJoinedColumns() = 0;
  // The stored list of a fixed-list filter; 0 otherwise.
  virtual int GetStaticListID() const = 0;
  // Replaces the tree by the one in `stream` (its root becomes a node of the tree's own
  // node class). Object values are looked up through `opf`. A corrupt stream raises
  // EOPFError "Corrupt filter stream (<filter>) at byte <n>: ..." and leaves the filter as it was.
  virtual void LoadFromStream(QIODevice& stream, IOPF& opf) = 0;
  // Writes the tree (the root created first when missing).
  virtual void SaveToStream(QIODevice& stream) = 0;
  // Replaces the root (nullptr: none yet).
  virtual void SetRoot(const IFilterNodePtr& node) = 0;
};
using IFilterInternalPtr = std::shared_ptr<IFilterInternal>;

// Compiles a filter to one SELECT statement with ":Name" parameters.
class IFilterSQLCompiler {
 public:
  virtual ~IFilterSQLCompiler() = default;
  // Compiles `filter` over the class record `classInfo`, stores the text and its
  // parameter table in the filter (SetSQL) and answers the text. Raises EOPFError for a
  // tree it cannot write (unknown node or operator, a property that is no column);
  // the filter then keeps no SQL. One compiler instance compiles one filter once.
  virtual QString Compile(IFilterInternal& filter, const TOPFBOInfoRec& classInfo) = 0;
};
using IFilterSQLCompilerPtr = std::shared_ptr<IFilterSQLCompiler>;

}  // namespace vix::opf
