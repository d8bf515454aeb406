#pragma once
#include "dm/qorfilter2sql.h"
#include "lib/types.h"
#include "model/filtertlep.h"

// The compiler of persons, contracts and annexes: employee terms (main object, property,
// operator, value) become conditions over persons, contracts, annexes, schedule items and
// the members of static lists. The statement is always SELECT DISTINCT. Values are bound
// as parameters; only integer identities, day numbers and nested-set bounds are written
// into the text. A non-administrator's class tables are that user's views (the data
// manager sets them), so every join reaches only the employees the user may see.
namespace qor {

// From the query row to its rows in TAB_FilterItems of one static list, for a period:
//   JOIN TAB_FilterItems L ON(L.<member column> = m.UID)AND(L.FilterID = <id>)
//     [AND( ((<Alates> <= L.Kuni)or(L.Kuni is NULL)) and ((L.Alates <= <Kuni>)or(L.Alates is NULL)) )]
class TqorTootajaFixedListSQLJOIN : public vix::opf::TSQLJOIN {
 public:
  TqorTootajaFixedListSQLJOIN(vix::opf::TBaseSQLJOIN& root, int listID, vix::TIntDate alates, vix::TIntDate kuni);
  // Raises vix::Exception "Cant join {class}" for a query class other than 1, 2, 3.
  QString GetSQL() const override;

 private:
  vix::opf::TBaseSQLJOIN& root_;
  int listID_;
  vix::TIntDate alates_;
  vix::TIntDate kuni_;
};

class TOPFTootajaFilterToSQLCompiler : public TOPFQORFilterToSQLCompiler {
 public:
  using TOPFQORFilterToSQLCompiler::TOPFQORFilterToSQLCompiler;

  QString Compile(vix::opf::IFilterInternal& filter, const vix::opf::TOPFBOInfoRec& classInfo) override;

 protected:
  QString CompileWhere(vix::opf::IFilterInternal& filter) override;
  QString CompileFilterTerm(const vix::opf::IFilterNodePtr& term) override;
  QString CompileOrderBy(vix::opf::IFilterInternal& filter) override;
  // The qualified column of an employee property relative to the query class, adding the
  // joins it needs; empty when the main object has no column for the property.
  QString ColumnOfTerm(TFilterMainObject mo, TFilterObjProperty prop);
  // The logged-in user's visibility filter, a new tree; nullptr when the user has none.
  vix::opf::IFilterNodePtr VisibilityFilter();

  vix::TIntDate Alates = vix::NoDate;
  vix::TIntDate Kuni = vix::NoDate;

 private:
  vix::opf::ISQLJOINPtr RowOf(TFilterMainObject mo);
  QString OperatorPart(const QString& column, const vix::opf::IFilterNodePtr& node, vix::opf::TFilterTermOperator op);
  QString PlanState(const vix::opf::IFilterNodePtr& node, vix::opf::TFilterTermOperator op);
  QString StaticList(const vix::opf::IFilterNodePtr& node, vix::opf::TFilterTermOperator op);
  QString SubunitSubtree(const vix::opf::ISQLJOINPtr& owner, const vix::opf::IFilterNodePtr& node,
                         vix::opf::TFilterTermOperator op, const QString& nullTest);
  QString ScheduleItem(const vix::opf::IFilterNodePtr& node);
  int QueryClass() const;
};

}  // namespace qor
