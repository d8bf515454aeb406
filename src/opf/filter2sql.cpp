/*
 * Turns a filter's condition tree into one parameterised SELECT over the filtered class's table,
 * aliased m. Compile builds a root join, a parameter table and the WHERE and ORDER BY texts, and
 * only then writes the select list and the FROM part, because the joins must be known by that
 * point. CompileNode walks the tree and hands each term to CompileFilterTerm, which finds its
 * column through the join tree and either names a parameter or writes identities into the text.
 * The join tree is shared state: columns resolve to its aliases, joined loads extend it, and its
 * shape decides whether DISTINCT is needed.
 */
#include "opf/filter2sql.h"

#include <QRegularExpression>
#include <algorithm>
#include <typeinfo>

#include "opf/bolist.h"
#include "opf/dm.h"
#include "opf/errors.h"
#include "opf/info.h"
#include "opf/persistentbo.h"

namespace vix::opf {

namespace {

QString joinKindText(TSQLJoinKind kind) {
  switch (kind) {
    case joinINNER:
      return QStringLiteral("JOIN");
    case joinLEFT:
      return QStringLiteral("LEFT JOIN");
  }
  // Reached only by a number cast to the enumeration, since both named kinds return above.
  throw vix::Exception(QStringLiteral("Unknown join kind: %1").arg(int(kind)));
}

// Whether no join below `join` can repeat a row of its owner.
bool repeatsNoRow(const ISQLJOIN& join) {
  // Walks the whole join tree; a root without joins passes. A join that is not a TBaseSQLJOIN
  // counts as one that may repeat rows, so an unknown kind of join keeps DISTINCT rather than
  // losing it.
  for (int i = 0; i < join.GetCount(); ++i) {
    const ISQLJOINPtr child = join.GetJoin(i);
    const auto* known = dynamic_cast<const TBaseSQLJOIN*>(child.get());
    if (!known || !known->JoinsOneRowAtMost() || !repeatsNoRow(*child)) return false;
  }
  return true;
}

// A plain SQL identifier: letters, digits, "_" and "$", not starting with a digit or "$".
bool isPlainIdentifier(const QString& name) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]{0,62}$"));
  return re.match(name).hasMatch();
}

}  // namespace

// --- joins ---

ISQLJOINPtr TBaseSQLJOIN::GetJoin(int index) const {
  if (index < 0 || index >= GetCount()) throw EOPFError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return joins_[index];
}

// Each join's text comes with one leading space, so the result can be appended directly to the
// table and alias before it, and is empty without joins.
QString TBaseSQLJOIN::GetSQL() const {
  QString text;
  for (const auto& join : joins_) text += QLatin1Char(' ') + join->GetSQL();
  return text;
}

ISQLJOINPtr TBaseSQLJOIN::Find(const TGUID& ownerClassGUID, const QString& ownerColumn, TSQLJoinKind kind,
                               const TGUID& classGUID, const QString& joinColumn) const {
  // Depth first: a join's own subtree is searched before its next sibling, and the first match
  // wins.
  for (const auto& join : joins_)
    if (ISQLJOINPtr found = join->Find(ownerClassGUID, ownerColumn, kind, classGUID, joinColumn)) return found;
  return nullptr;
}

// Appends a join even when an equal one exists; GetOrAddJoin is the way to share. The kind is
// tested before anything is appended, so a refused call leaves the tree unchanged.
ISQLJOINPtr TBaseSQLJOIN::AddJoinOf(const QString& ownerColumn, TSQLJoinKind kind, const TGUID& classGUID,
                                    const QString& joinColumn, const QString& alias) {
  joinKindText(kind);  // refuses an unknown kind
  auto join = std::make_shared<TSQLJOIN>(*this, ownerColumn, kind, classGUID, joinColumn, alias);
  joins_.push_back(join);
  return join;
}

// When a matching join is found its own alias stays and the alias given here is ignored, so
// callers must take the alias from the answered join.
ISQLJOINPtr TBaseSQLJOIN::GetOrAddJoin(const QString& ownerColumn, TSQLJoinKind kind, const TGUID& classGUID,
                                       const QString& joinColumn, const QString& alias) {
  if (ISQLJOINPtr found = Find(GetClassGUID(), ownerColumn, kind, classGUID, joinColumn)) return found;
  return AddJoinOf(ownerColumn, kind, classGUID, joinColumn, alias);
}

ISQLJOINPtr TBaseSQLJOIN::AddInnerJoin(const QString& ownerColumn, const TGUID& classGUID, const QString& joinColumn,
                                       const QString& alias) {
  return AddJoinOf(ownerColumn, joinINNER, classGUID, joinColumn, alias);
}

ISQLJOINPtr TBaseSQLJOIN::AddLeftJoin(const QString& ownerColumn, const TGUID& classGUID, const QString& joinColumn,
                                      const QString& alias) {
  return AddJoinOf(ownerColumn, joinLEFT, classGUID, joinColumn, alias);
}

TRootSQLJOIN::TRootSQLJOIN(IOPFBOManagerService& dataManager, const TOPFBOInfoRec& classInfo)
    : TBaseSQLJOIN(dataManager), classInfo_(classInfo) {}

// The root has no owner, so it answers the filtered class for both.
TGUID TRootSQLJOIN::GetOwnerClassGUID() const { return classInfo_.ClassGUID; }
TGUID TRootSQLJOIN::GetClassGUID() const { return classInfo_.ClassGUID; }

TSQLJOIN::TSQLJOIN(TBaseSQLJOIN& owner, const QString& ownerColumn, TSQLJoinKind kind, const TGUID& classGUID,
                   const QString& joinColumn, const QString& alias)
    : TBaseSQLJOIN(owner.DataManager()),
      owner_(owner),
      ownerColumn_(ownerColumn),
      kind_(kind),
      classGUID_(classGUID),
      joinColumn_(joinColumn),
      alias_(alias.trimmed()) {
  // A blank alias is replaced by a generated one, because the ON condition and every column taken
  // from this join are written through it.
  if (alias_.isEmpty()) alias_ = owner.NewAlias();
}

// For example, table T with alias a, joined by UID to column C of the filtered table, gives "LEFT
// JOIN T a ON(a.UID = m.C)". The joins below follow the join itself, so an alias is introduced
// before a child's ON condition refers to it.
QString TSQLJOIN::GetSQL() const {
  return joinKindText(kind_) + QLatin1Char(' ') + DataManager().InfoOf(classGUID_).Table + QLatin1Char(' ') + alias_ +
         QStringLiteral(" ON(") + alias_ + QLatin1Char('.') + joinColumn_ + QStringLiteral(" = ") + owner_.GetAlias() +
         QLatin1Char('.') + ownerColumn_ + QLatin1Char(')') + TBaseSQLJOIN::GetSQL();
}

bool TSQLJOIN::JoinsOneRowAtMost() const {
  // UID identifies a row, so equality with it matches one row at most. A derived class may write
  // another condition in its GetSQL, so only the exact type qualifies.
  return typeid(*this) == typeid(TSQLJOIN) && joinColumn_.compare(QStringLiteral("UID"), Qt::CaseInsensitive) == 0;
}

// Tests this join first, then those below it. Column names compare without case, as unquoted SQL
// names do, while the kind must be equal: an INNER join is not answered to a request for a LEFT
// one. shared_from_this needs the join to be held by a shared_ptr, which AddJoinOf sees to.
ISQLJOINPtr TSQLJOIN::Find(const TGUID& ownerClassGUID, const QString& ownerColumn, TSQLJoinKind kind,
                           const TGUID& classGUID, const QString& joinColumn) const {
  if (kind == kind_ && ownerColumn.compare(ownerColumn_, Qt::CaseInsensitive) == 0 &&
      joinColumn.compare(joinColumn_, Qt::CaseInsensitive) == 0 && ownerClassGUID == GetOwnerClassGUID() &&
      classGUID == classGUID_)
    return std::const_pointer_cast<TBaseSQLJOIN>(shared_from_this());
  return TBaseSQLJOIN::Find(ownerClassGUID, ownerColumn, kind, classGUID, joinColumn);
}

// --- the compiler ---

TOPFBaseFilterToSQLCompiler::TOPFBaseFilterToSQLCompiler(IOPFBOManagerService& dataManager)
    : dataManager_(dataManager) {}

TOPFBaseFilterToSQLCompiler::~TOPFBaseFilterToSQLCompiler() = default;

QString TOPFBaseFilterToSQLCompiler::Compile(IFilterInternal& filter, const TOPFBOInfoRec& classInfo) {
  // Only the address is kept, so the record must stay alive throughout the compile. These three
  // members are set first because resolving columns and naming parameters work on them.
  classInfo_ = &classInfo;
  rootJoin_ = std::make_shared<TRootSQLJOIN>(dataManager_, classInfo);
  params_ = std::make_shared<TFilterSQLParams>();

  QString where = CompileWhere(filter);
  if (!where.isEmpty()) where = QStringLiteral(" WHERE ") + where;
  QString order;
  if (filter.GetOrderByCount() >= 1) {
    order = CompileOrderBy(filter);
    if (!order.isEmpty()) order = QStringLiteral(" ORDER BY ") + order;
  }
  // The filtered table's identities are unique: joins that each take at most one row
  // cannot repeat a found row, and DISTINCT would only sort the rows for nothing.
  const bool distinct = filter.GetDistinct() && !repeatsNoRow(*rootJoin_);
  QString sql = distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
  sql += QStringLiteral("m.UID");
  std::vector<IFilterInternal::TJoinedColumns> joined;
  if (!filter.GetIDsOnly()) {
    for (const TOPFBOFieldInfoRec& f : classInfo.Fields) sql += QStringLiteral(", m.") + f.Column;
    if (!distinct) {
      // Column 0 is m.UID and the class's fields follow. With 3 fields the first joined UID is
      // column 4; if that joined class has 2 fields, the next one is at 7.
      int column = 1 + static_cast<int>(classInfo.Fields.size());
      std::vector<const ISQLJOIN*> loaded;
      for (const QString& path : filter.GetJoinedLoads()) AddJoinedLoad(path, sql, column, joined, loaded);
    }
  }
  sql += QStringLiteral(" FROM ") + classInfo.Table + QStringLiteral(" m");
  // The joins are written only here, after the joined loads, which may have added some.
  sql += rootJoin_->GetSQL() + where + order;
  if (filter.GetRows() != 0) sql += QStringLiteral(" ROWS ") + QString::number(filter.GetRows());
  // Stored only once the whole text is complete: an exception raised earlier leaves nothing of
  // this compile in the filter.
  filter.SetSQL(sql, params_);
  filter.SetJoinedColumns(std::move(joined));
  return sql;
}

void TOPFBaseFilterToSQLCompiler::AddJoinedLoad(const QString& path, QString& select, int& column,
                                                std::vector<IFilterInternal::TJoinedColumns>& columns,
                                                std::vector<const ISQLJOIN*>& loaded) {
  // Follows the path one reference at a time, from the filtered class to the class each step
  // refers to. For "Tooleping.Isik" the second step is looked up in the record of Tooleping's
  // class and joined to its alias.
  std::shared_ptr<TBaseSQLJOIN> owner = rootJoin_;
  const TOPFBOInfoRec* ownerInfo = classInfo_;
  for (const QString& step : path.split(QLatin1Char('.'))) {
    const TOPFBOFieldInfo field = FindFieldInfo(*ownerInfo, step);
    if (!field || !field->PropInfo || field->PropInfo->Type != TPropType::BO)
      throw EOPFError(QStringLiteral("Filter joined load \"%1\" is not a reference path of %2")
                          .arg(path, classInfo_->BOClass ? classInfo_->BOClass->ClassName() : classInfo_->Table));
    const TGUID refClass = field->PropInfo->RefClassGUID;
    const TOPFBOInfoRec& refInfo = dataManager_.InfoOf(refClass);
    const QString uid = QStringLiteral("UID");
    // An INNER join that the conditions already made serves here too, and saves joining the table
    // again. Otherwise a LEFT JOIN is used, since an INNER one would drop found rows whose
    // reference is empty.
    ISQLJOINPtr join = owner->Find(ownerInfo->ClassGUID, field->Column, joinINNER, refClass, uid);
    if (!join) join = owner->GetOrAddJoin(field->Column, joinLEFT, refClass, uid, QString());
    auto next = std::dynamic_pointer_cast<TBaseSQLJOIN>(join);
    // A join of another type cannot be extended, so the path ends here, before any of this step's
    // columns are selected.
    if (!next) return;
    // Paths may share steps: "Tooleping" and "Tooleping.Isik" meet in the same join, whose columns
    // are then selected once. A class without a generic load gets no columns, but its join still
    // carries the later steps.
    if (refInfo.LoadIsGeneric && std::find(loaded.begin(), loaded.end(), join.get()) == loaded.end()) {
      loaded.push_back(join.get());
      const QString alias = join->GetAlias() + QLatin1Char('.');
      columns.push_back({refClass, column});
      select += QStringLiteral(", ") + alias + uid;
      // These columns, their order and the advance of the counter below must stay in step, because
      // the reader finds the fields by position after the UID column.
      for (const TOPFBOFieldInfoRec& f : refInfo.Fields) select += QStringLiteral(", ") + alias + f.Column;
      column += 1 + static_cast<int>(refInfo.Fields.size());
    }
    owner = std::move(next);
    // The pointer is used in the next step, so it relies on InfoOf answering a reference to a
    // record that lasts.
    ownerInfo = &refInfo;
  }
}

QString TOPFBaseFilterToSQLCompiler::CompileWhere(IFilterInternal& filter) {
  IFilterNodePtr root = filter.GetRoot();
  if (!root) return {};
  // A root without conditions gives no WHERE at all. CompileNode has no case for fnkRoot and would
  // raise.
  if (root->GetKind() == fnkRoot && root->GetCount() == 0) return {};
  return CompileNode(root);
}

// Recursive. Every operand gets its own parentheses, so SQL precedence cannot regroup the tree: an
// AND over a, b and c becomes "(a)AND(b)AND(c)", and one with a single operand "(a)". Operands
// compile left to right, which fixes the numbering of the parameters.
QString TOPFBaseFilterToSQLCompiler::CompileNode(const IFilterNodePtr& node) {
  const TFilterNodeKind kind = node->GetKind();
  switch (kind) {
    case fnkTerm:
      return CompileFilterTerm(node);
    case fnkNOT:
    case fnkAND:
    case fnkOR: {
      if (node->GetCount() == 0)
        throw EOPFError(QStringLiteral("Node %1 has no operands").arg(FilterNodeKindName(kind)));
      if (kind == fnkNOT) return QStringLiteral("NOT(") + CompileNode(node->GetChild(0)) + QLatin1Char(')');
      const QString connective = kind == fnkAND ? QStringLiteral("AND") : QStringLiteral("OR");
      QString text = QLatin1Char('(') + CompileNode(node->GetChild(0));
      for (int i = 1; i < node->GetCount(); ++i)
        text += QLatin1Char(')') + connective + QLatin1Char('(') + CompileNode(node->GetChild(i));
      return text + QLatin1Char(')');
    }
    default:
      throw EOPFError(QStringLiteral("Unknown Node ") + FilterNodeKindName(kind));
  }
}

QString TOPFBaseFilterToSQLCompiler::CompileOrderBy(IFilterInternal& filter) {
  QStringList items;
  for (int i = 0; i < filter.GetOrderByCount(); ++i) {
    const TOrderByRec& o = filter.GetOrderBy(i);
    const QString column = ResolveColumn(o.ClassGUID, o.PropName);
    // An item whose class is not joined is left out, unlike a condition, which raises in that
    // case. A property unknown to a class that is present still raises in ColumnOf.
    if (column.isEmpty()) continue;
    items << column + (o.Descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
  }
  return items.join(QStringLiteral(", "));
}

// Gives "p1_", "p2_" and so on; the caller writes the colon. The closing underscore keeps one name
// from being the beginning of another, as p1 would be of p10. The table receives the term itself,
// so its value is read when the statement is bound.
QString TOPFBaseFilterToSQLCompiler::NewParamName(const IFilterTermPtr& term) {
  const QString name = QLatin1Char('p') + QString::number(params_->Count() + 1) + QLatin1Char('_');
  params_->Add(name, term);
  return name;
}

// The filtered class comes first, so its properties mean alias m even where a join reads the same
// class again. Otherwise the first join of that class, depth first, gives the alias. An empty
// answer means that the class is not in the statement.
QString TOPFBaseFilterToSQLCompiler::ResolveColumn(const TGUID& classGUID, const QString& propName) {
  if (classGUID == classInfo_->ClassGUID) return ColumnOf(*classInfo_, propName, QStringLiteral("m"));
  ISQLJOINPtr join = FindJoin(rootJoin_, classGUID);
  if (!join) return {};
  return ColumnOf(dataManager_.InfoOf(classGUID), propName, join->GetAlias());
}

ISQLJOINPtr TOPFBaseFilterToSQLCompiler::FindJoin(const ISQLJOINPtr& join, const TGUID& classGUID) const {
  for (int i = 0; i < join->GetCount(); ++i) {
    ISQLJOINPtr child = join->GetJoin(i);
    if (child->GetClassGUID() == classGUID) return child;
    if (ISQLJOINPtr found = FindJoin(child, classGUID)) return found;
  }
  return nullptr;
}

QString TOPFBaseFilterToSQLCompiler::NewAlias() { return rootJoin_->NewAlias(); }

// Looks in the mapped fields, then the key field, then takes "ID" for UID, and last asks the
// table's metadata. Mapped names must match exactly, case included.
QString TOPFBaseFilterToSQLCompiler::ColumnOf(const TOPFBOInfoRec& info, const QString& propName,
                                              const QString& alias) {
  for (const TOPFBOFieldInfoRec& f : info.Fields)
    if (f.Property == propName) return alias + QLatin1Char('.') + f.Column;
  if (info.KeyField.Property == propName) return alias + QLatin1Char('.') + info.KeyField.Column;
  if (propName == QLatin1String("ID")) return alias + QStringLiteral(".UID");
  // Here the property name itself goes into the SQL text, so it must be a plain identifier and
  // also a column the metadata knows.
  if (isPlainIdentifier(propName)) {
    IOPFBOMetadataPtr meta = dataManager_.GetMetadata(info.ClassGUID);
    if (meta && meta->HasColumn(propName)) return alias + QLatin1Char('.') + propName;
  }
  const QString className = info.BOClass ? info.BOClass->ClassName() : GUIDToString(info.ClassGUID);
  throw EOPFError(
      QStringLiteral("Filter property \"%1\" is not a column of %2 (%3)").arg(propName, className, info.Table));
}

// Splits the identities into comma-separated texts of at most MaxInListSize each, in the given
// order. One identity more than that size gives two texts, and no identities give none.
QStringList TOPFBaseFilterToSQLCompiler::InLists(const std::vector<qint64>& ids) {
  QStringList lists;
  for (std::size_t start = 0; start < ids.size(); start += MaxInListSize) {
    QString text;
    const std::size_t end = std::min(ids.size(), start + MaxInListSize);
    for (std::size_t i = start; i < end; ++i) {
      if (i > start) text += QLatin1Char(',');
      text += QString::number(ids[i]);
    }
    lists << text;
  }
  return lists;
}

QString TOPFBaseFilterToSQLCompiler::InListText(const QString& column, bool notIn, const TVariant& value,
                                                TOneObjectForm oneObject) {
  std::vector<qint64> ids;
  bool objects = false;
  if (value.IsBOList()) {
    objects = true;
    if (IAnyBOList list = value.ToBOList()) {
      for (const IBaseBO& bo : list->Items()) {
        auto persistent = std::dynamic_pointer_cast<TBasePersistentBO>(bo);
        // An entry that is no persistent object still takes a place in the list, as identity 0.
        ids.push_back(persistent ? persistent->GetID() : 0);
      }
    }
  } else if (value.IsArray() && value.VarType() != (varArray | varByte)) {
    for (const TVariant& item : value.Items()) ids.push_back(item.ToInt64());
  } else {
    throw vix::Exception(QStringLiteral("Unknown argument for fto{Not}IN, type $") +
                         QStringLiteral("%1").arg(value.VarType(), 4, 16, QLatin1Char('0')).toUpper());
  }
  // SQL has no empty IN list. Nothing is in an empty set, so IN becomes a condition that is false
  // for every row and NOT IN one that is true.
  if (ids.empty()) return notIn ? QStringLiteral("1=1") : QStringLiteral("1=0");
  // Only a list of objects takes this short form: one object with ID 7 gives "= 7", while an array
  // holding just 7 gives "IN(7)".
  if (objects && ids.size() == 1)
    return column + QLatin1Char(' ') + (notIn ? QStringLiteral("<>") : QStringLiteral("=")) +
           (oneObject == TOneObjectForm::Spaced ? QStringLiteral(" ") : QString()) + QString::number(ids[0]);
  QStringList lists;
  if (ids.size() > static_cast<std::size_t>(MinRangedListSize)) {
    // A long list: Firebird prepares and tests an IN list in time growing with its length
    // (quadratic to prepare), so runs of consecutive identities become ranges, which the
    // index reads as such, and only the rest is listed. The same rows either way.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::vector<qint64> single;
    // Supposing a MinRangeLength of 3, the identities 5, 6, 7, 8 and 20 give BETWEEN 5 AND 8 and
    // leave 20 for the IN list. The run test needs the sorted, duplicate-free order; it also means
    // that a larger identity follows whenever 1 is added, so the addition cannot overflow.
    for (std::size_t from = 0, to = 0; from < ids.size(); from = to) {
      to = from + 1;
      while (to < ids.size() && ids[to] == ids[to - 1] + 1) ++to;
      if (to - from >= static_cast<std::size_t>(MinRangeLength)) {
        lists << column + (notIn ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) +
                     QString::number(ids[from]) + QStringLiteral(" AND ") + QString::number(ids[to - 1]);
      } else {
        single.insert(single.end(), ids.begin() + static_cast<std::ptrdiff_t>(from),
                      ids.begin() + static_cast<std::ptrdiff_t>(to));
      }
    }
    ids = std::move(single);
  }
  for (const QString& list : InLists(ids))
    lists << column + QLatin1Char(' ') + (notIn ? QStringLiteral("NOT IN(") : QStringLiteral("IN(")) + list +
                 QLatin1Char(')');
  if (lists.size() == 1) return lists.front();
  // Being in the set means matching any part, being outside it means missing every part, hence OR
  // against AND. The outer parentheses keep the parts together wherever the caller puts the text.
  return QLatin1Char('(') + lists.join(notIn ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString TOPFSimpleFilterToSQLCompiler::CompileFilterTerm(const IFilterNodePtr& node) {
  auto term = std::dynamic_pointer_cast<ISimpleFilterTerm>(node);
  auto valued = std::dynamic_pointer_cast<IFilterTerm>(node);
  // Both faces are needed: one gives the class, property and operator, the other the value and the
  // entry for the parameter table.
  if (!term || !valued) throw EOPFError(QStringLiteral("Not a simple filter term: ") + node->GetDebugText());
  const QString column = ResolveColumn(term->GetClassGUID(), term->GetPropName());
  if (column.isEmpty())
    throw EOPFError(QStringLiteral("Filter property \"%1\" of %2 is neither in the filtered class nor in a joined one")
                        .arg(term->GetPropName(), GUIDToString(term->GetClassGUID())));
  QString text = column + QLatin1Char(' ');
  switch (term->GetOperator()) {
    case ftoEq:
      text += QStringLiteral("=");
      break;
    case ftoLT:
      text += QStringLiteral("<");
      break;
    case ftoGT:
      text += QStringLiteral(">");
      break;
    case ftoLTEq:
      text += QStringLiteral("<=");
      break;
    case ftoGTEq:
      text += QStringLiteral(">=");
      break;
    case ftoNotEq:
      text += QStringLiteral("<>");
      break;
    // The NULL tests return before a parameter is named, so the table holds no entry that the
    // statement text lacks.
    case ftoIsNULL:
      return text + QStringLiteral("IS NULL");
    case ftoNotNULL:
      return text + QStringLiteral("IS NOT NULL");
    case ftoContaining:
      text += QStringLiteral("CONTAINING");
      break;
    case ftoNotContaining:
      text += QStringLiteral("NOT CONTAINING");
      break;
    case ftoLike:
      text += QStringLiteral("LIKE");
      break;
    // The condition is the bound value alone, without a column. The column was still resolved
    // above, so the term's class and property must be valid here too.
    case ftoConst:
      text.clear();
      break;
    // The identities become part of the statement text instead of a parameter, so a changed list
    // needs a new compile.
    case ftoIN:
      return InListText(column, false, valued->GetValue());
    case ftoNotIN:
      return InListText(column, true, valued->GetValue());
    default:
      throw EOPFError(QStringLiteral("Unknown operator ") + FilterTermOperatorName(term->GetOperator()));
  }
  // A comparison comes out as, for example, "m.C >= :p1_".
  return text + QStringLiteral(" :") + NewParamName(valued);
}

}  // namespace vix::opf
