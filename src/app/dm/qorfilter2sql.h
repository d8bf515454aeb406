#pragma once
#include <cstdint>

#include "opf/filter2sql.h"

// The application's general filter compiler: a simple term or an order item on a class
// related to the filtered one makes the joins it needs (a contract's annexes, an annex's
// subunit, an extra pay's annex on its date ...). Persons, contracts and annexes use the
// employee compiler (dm/filtertl2sql.h), which derives from this one.
namespace qor {

// From an extra-pay row to the annex valid on the extra pay's date:
//   JOIN <contracts> X ON(X.UID = P.Tooleping)JOIN <annexes> A ON(A.Tooleping = X.UID)
//     AND(P.Kuupaev >= A.Alates)AND((A.Kuni IS NULL)OR(P.Kuupaev <= A.Kuni))
// Found again by Find (extra pay, "Tooleping", inner, annex, "Tooleping").
class TqorLisatasu2ToolepingulisaSQLJOIN : public vix::opf::TSQLJOIN {
 public:
  explicit TqorLisatasu2ToolepingulisaSQLJOIN(vix::opf::TBaseSQLJOIN& owner);
  QString GetSQL() const override;

 private:
  vix::opf::TBaseSQLJOIN& owner_;
  mutable QString contractAlias_;
};

// From an annex row to the schedule items within the annex's period. Mode 4: all items,
// 5: shifts (no parent), 6: activities inside a shift.
class TqorLepingulisa2GrItemSQLJOIN : public vix::opf::TSQLJOIN {
 public:
  TqorLepingulisa2GrItemSQLJOIN(vix::opf::TBaseSQLJOIN& owner, std::uint8_t mode);
  QString GetSQL() const override;
  std::uint8_t Mode() const { return mode_; }

 private:
  vix::opf::TBaseSQLJOIN& owner_;
  std::uint8_t mode_;
  mutable QString contractAlias_;
};

class TOPFQORFilterToSQLCompiler : public vix::opf::TOPFSimpleFilterToSQLCompiler {
 public:
  using TOPFSimpleFilterToSQLCompiler::TOPFSimpleFilterToSQLCompiler;

 protected:
  // The column of the filtered class, or of a related class through the fixed join paths
  // (other filtered classes: a join already made). No path raises vix::Exception
  // "JOINimine ebaõnnestus {class}.<prop> TO {filtered class}".
  QString ResolveColumn(const vix::opf::TGUID& classGUID, const QString& propName) override;

  // GetOrAddJoin on `owner` to the class with id `classID`.
  static vix::opf::ISQLJOINPtr Step(const vix::opf::ISQLJOINPtr& owner, const QString& ownerColumn,
                                    vix::opf::TSQLJoinKind kind, int classID, const QString& joinColumn);
  // The extra-pay-to-annex join under `owner`, made once.
  static vix::opf::ISQLJOINPtr LisatasuToLisa(const vix::opf::ISQLJOINPtr& owner);
};

// Queries over the members of static lists: the member rows asked by a user other than the
// administrator join each member's person, contract or annex, whose tables are that user's
// views, so the list keeps only the employees the user may see.
class TOPFStaticFilterItemToSQLCompiler : public TOPFQORFilterToSQLCompiler {
 public:
  using TOPFQORFilterToSQLCompiler::TOPFQORFilterToSQLCompiler;

 protected:
  QString CompileFilterTerm(const vix::opf::IFilterNodePtr& term) override;
};

}  // namespace qor
