#pragma once
#include <memory>
#include <vector>

#include "opf/filter.h"

// The filter-to-SQL compiler: one filter over one class becomes one Firebird SELECT
//
//   SELECT [DISTINCT ]m.UID[, m.<column>...[, R<n>.UID, R<n>.<column>...]] FROM <table> m
//     [ <joins>][ WHERE <tree>][ ORDER BY <items>][ ROWS <n>]
//
// (DISTINCT only where a join may repeat a row; the R<n> columns are the joined loads').
// with ":p1_", ":p2_"... parameters for the term values (bound by the data manager from
// the parameter table the compiler gives the filter). Nothing from a term but the
// identities of an IN list is written into the text, and those only as integers.
// Property names are resolved through the class record's column map, "ID", or a real
// column of the class's table (IOPFBOMetadata::HasColumn); any other name is refused.
//
// TOPFBaseFilterToSQLCompiler writes the statement, the tree and the order; the term
// writer is left to derived classes: TOPFSimpleFilterToSQLCompiler for TFilterTermNode
// terms, the application's compilers for their own terms and joins.
namespace vix::opf {

class IOPFBOManagerService;
class TFilterSQLParams;

enum TSQLJoinKind : std::uint8_t { joinINNER = 0, joinLEFT = 1 };

class ISQLJOIN;
using ISQLJOINPtr = std::shared_ptr<ISQLJOIN>;

// A table joined to the statement (or the root: the filtered table, alias "m").
class ISQLJOIN {
 public:
  virtual ~ISQLJOIN() = default;
  virtual QString GetAlias() const = 0;
  virtual int GetCount() const = 0;
  // Child join `index`; raises EOPFError "List index out of bounds (<index>)".
  virtual ISQLJOINPtr GetJoin(int index) const = 0;
  // The class of the table this join hangs on, and the class of the joined table.
  virtual TGUID GetOwnerClassGUID() const = 0;
  virtual TGUID GetClassGUID() const = 0;
  // The join clauses of this subtree, each preceded by one blank.
  virtual QString GetSQL() const = 0;
  // The join below this one with the same owner column, kind, class and join column
  // (the alias is not compared), or a new one with `alias` (a new "R<n>" when blank).
  // Raises vix::Exception "Unknown join kind: <n>" for a kind outside TSQLJoinKind.
  virtual ISQLJOINPtr GetOrAddJoin(const QString& ownerColumn, TSQLJoinKind kind, const TGUID& classGUID,
                                   const QString& joinColumn, const QString& alias) = 0;
  // The first join in this subtree (depth first) with those data; nullptr when none.
  virtual ISQLJOINPtr Find(const TGUID& ownerClassGUID, const QString& ownerColumn, TSQLJoinKind kind,
                           const TGUID& classGUID, const QString& joinColumn) const = 0;
  virtual ISQLJOINPtr AddInnerJoin(const QString& ownerColumn, const TGUID& classGUID, const QString& joinColumn,
                                   const QString& alias) = 0;
};

class TBaseSQLJOIN : public ISQLJOIN, public std::enable_shared_from_this<TBaseSQLJOIN> {
 public:
  explicit TBaseSQLJOIN(IOPFBOManagerService& dataManager) : dataManager_(dataManager) {}
  TBaseSQLJOIN(const TBaseSQLJOIN&) = delete;
  TBaseSQLJOIN& operator=(const TBaseSQLJOIN&) = delete;

  int GetCount() const override { return static_cast<int>(joins_.size()); }
  ISQLJOINPtr GetJoin(int index) const override;
  // The children's clauses, each preceded by a blank.
  QString GetSQL() const override;
  // Searches the children, depth first.
  ISQLJOINPtr Find(const TGUID& ownerClassGUID, const QString& ownerColumn, TSQLJoinKind kind, const TGUID& classGUID,
                   const QString& joinColumn) const override;
  ISQLJOINPtr GetOrAddJoin(const QString& ownerColumn, TSQLJoinKind kind, const TGUID& classGUID,
                           const QString& joinColumn, const QString& alias) override;
  ISQLJOINPtr AddInnerJoin(const QString& ownerColumn, const TGUID& classGUID, const QString& joinColumn,
                           const QString& alias) override;
  ISQLJOINPtr AddLeftJoin(const QString& ownerColumn, const TGUID& classGUID, const QString& joinColumn,
                          const QString& alias);
  // Appends a join made elsewhere (the application's join classes).
  void AddJoin(const ISQLJOINPtr& join) { joins_.push_back(join); }
  // Whether this join takes at most one row of its table for a row of its owner (false
  // unless a join class knows it does).
  virtual bool JoinsOneRowAtMost() const { return false; }
  // The next alias of the statement: "R1", "R2", ...
  virtual QString NewAlias() = 0;
  IOPFBOManagerService& DataManager() const { return dataManager_; }

 protected:
  ISQLJOINPtr AddJoinOf(const QString& ownerColumn, TSQLJoinKind kind, const TGUID& classGUID,
                        const QString& joinColumn, const QString& alias);

 private:
  IOPFBOManagerService& dataManager_;
  std::vector<ISQLJOINPtr> joins_;
};

// The filtered table: alias "m". Keeps the statement's alias counter (from 0).
class TRootSQLJOIN : public TBaseSQLJOIN {
 public:
  TRootSQLJOIN(IOPFBOManagerService& dataManager, const TOPFBOInfoRec& classInfo);
  QString GetAlias() const override { return QStringLiteral("m"); }
  TGUID GetOwnerClassGUID() const override;
  TGUID GetClassGUID() const override;
  QString NewAlias() override { return QStringLiteral("R") + QString::number(++aliasCounter_); }

 private:
  const TOPFBOInfoRec& classInfo_;
  int aliasCounter_ = 0;
};

// "<JOIN|LEFT JOIN> <table> <alias> ON(<alias>.<JoinColumn> = <owner alias>.<OwnerColumn>)".
// Column names and aliases come from code, never from a filter's data.
class TSQLJOIN : public TBaseSQLJOIN {
 public:
  // `owner` is not held (it owns this join). A blank alias takes the owner's NewAlias.
  TSQLJOIN(TBaseSQLJOIN& owner, const QString& ownerColumn, TSQLJoinKind kind, const TGUID& classGUID,
           const QString& joinColumn, const QString& alias);
  QString GetAlias() const override { return alias_; }
  TGUID GetOwnerClassGUID() const override { return owner_.GetClassGUID(); }
  TGUID GetClassGUID() const override { return classGUID_; }
  // Raises EOPFError "Puudub BO OPF info! ({GUID})" when the joined class has no record.
  QString GetSQL() const override;
  // This join when it matches (columns without regard to case), else its children.
  ISQLJOINPtr Find(const TGUID& ownerClassGUID, const QString& ownerColumn, TSQLJoinKind kind, const TGUID& classGUID,
                   const QString& joinColumn) const override;
  QString NewAlias() override { return owner_.NewAlias(); }
  TSQLJoinKind Kind() const { return kind_; }
  // Joined on the joined table's UID, by this class's own clause (a derived join class
  // writes a clause of its own and is not taken to join one row).
  bool JoinsOneRowAtMost() const override;

 private:
  TBaseSQLJOIN& owner_;
  QString ownerColumn_;
  TSQLJoinKind kind_;
  TGUID classGUID_;
  QString joinColumn_;
  QString alias_;
};

class TOPFBaseFilterToSQLCompiler : public IFilterSQLCompiler {
 public:
  // `dataManager` gives the class records and table metadata; it must outlive the compiler.
  explicit TOPFBaseFilterToSQLCompiler(IOPFBOManagerService& dataManager);
  ~TOPFBaseFilterToSQLCompiler() override;

  QString Compile(IFilterInternal& filter, const TOPFBOInfoRec& classInfo) override;

  // Identity lists longer than this are split into several IN(...) lists.
  static constexpr int MaxInListSize = 1000;
  // The identities in order as the contents of IN(...) lists ("1,2,3"), at most
  // MaxInListSize in each; none for no identities.
  static QStringList InLists(const std::vector<qint64>& ids);
  // A term's identity list longer than this has its runs of at least MinRangeLength
  // consecutive identities written as ranges (see InListText).
  static constexpr int MinRangedListSize = 64;
  static constexpr int MinRangeLength = 4;

 protected:
  // The condition of the tree; empty for no root or an empty root.
  virtual QString CompileWhere(IFilterInternal& filter);
  // One term (kind fnkTerm).
  virtual QString CompileFilterTerm(const IFilterNodePtr& term) = 0;
  // The order items joined by ", "; items of classes neither filtered nor joined are left out.
  virtual QString CompileOrderBy(IFilterInternal& filter);
  // "p<n>_" with n one more than the parameters so far; records the term under it.
  virtual QString NewParamName(const IFilterTermPtr& term);
  // "<alias>.<column>" of a property of the filtered class or of a joined class; empty
  // for any other class. A name that is no column raises EOPFError (ColumnOf).
  virtual QString ResolveColumn(const TGUID& classGUID, const QString& propName);

  // NOT(x), (a)AND(b), (a)OR(b) and the terms. Raises EOPFError "Unknown Node <kind>"
  // for a root with children or a parameter node, "Node <kind> has no operands" for an
  // empty AND, OR or NOT.
  QString CompileNode(const IFilterNodePtr& node);
  // The first join below `join` (depth first, a child before its children) of `classGUID`.
  ISQLJOINPtr FindJoin(const ISQLJOINPtr& join, const TGUID& classGUID) const;
  // The select list's columns of a joined load `path` (GetJoinedLoads), each reference
  // step through the filter's own inner join of it or else a LEFT JOIN, appended to
  // `select` from column `column` on; `loaded` keeps the joins already read. Raises
  // EOPFError "Filter joined load \"<path>\" is not a reference path of <class>" for a
  // step that is no reference property.
  void AddJoinedLoad(const QString& path, QString& select, int& column,
                     std::vector<IFilterInternal::TJoinedColumns>& columns, std::vector<const ISQLJOIN*>& loaded);
  QString NewAlias();
  // "<alias>.<column>": the mapped column of `propName` (exact), "UID" for "ID", or the
  // name itself when it is a column of the class's table (metadata HasColumn). Any other
  // name raises EOPFError "Filter property \"<prop>\" is not a column of <class> (<table>)".
  QString ColumnOf(const TOPFBOInfoRec& info, const QString& propName, const QString& alias);
  // How a one-object list is written: "=7" (this compiler's form) or "= 7" (the employee
  // compiler's form, a blank after the operator).
  enum class TOneObjectForm { Joined, Spaced };
  // The identity list of an IN or NOT IN term: "<column> =7" (or "<column> = 7") for a
  // one-object list, "<column> [NOT ]IN(1,2,3)", several lists in parentheses joined by OR
  // (AND for NOT IN) beyond MaxInListSize values, "1=0" (IN) or "1=1" (NOT IN) for no
  // values. A list of more than MinRangedListSize values is sorted and its runs of
  // consecutive identities become "<column> [NOT ]BETWEEN a AND b" parts, joined with the
  // lists of the rest in the same way; shorter lists keep their order and their form.
  // Raises vix::Exception "Unknown argument for fto{Not}IN, type $<hex4>" for a
  // value that is neither a list of objects nor an array.
  static QString InListText(const QString& column, bool notIn, const TVariant& value,
                            TOneObjectForm oneObject = TOneObjectForm::Joined);

  IOPFBOManagerService& DataManager() const { return dataManager_; }
  const TOPFBOInfoRec& ClassInfo() const { return *classInfo_; }
  const std::shared_ptr<TBaseSQLJOIN>& RootJoin() const { return rootJoin_; }

 private:
  IOPFBOManagerService& dataManager_;
  const TOPFBOInfoRec* classInfo_ = nullptr;
  std::shared_ptr<TBaseSQLJOIN> rootJoin_;
  std::shared_ptr<TFilterSQLParams> params_;
};

// Writes TFilterTermNode terms (ISimpleFilterTerm): "<column> <op> :pN_" for =, <, >,
// <=, >=, <>, CONTAINING, NOT CONTAINING and LIKE; IS NULL and IS NOT NULL without a
// parameter; ftoConst as the bare parameter; IN and NOT IN by InListText. Other
// operators raise EOPFError "Unknown operator <name>"; a term of a class that is neither
// filtered nor joined raises EOPFError naming the class and property.
class TOPFSimpleFilterToSQLCompiler : public TOPFBaseFilterToSQLCompiler {
 public:
  using TOPFBaseFilterToSQLCompiler::TOPFBaseFilterToSQLCompiler;

 protected:
  QString CompileFilterTerm(const IFilterNodePtr& term) override;
};

}  // namespace vix::opf
