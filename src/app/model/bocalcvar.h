#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/bofwd.h"
#include "model/enums.h"
#include "model/storedcondition.h"
#include "opf/filter.h"
#include "opf/namedbo.h"

// Calculated variables.
namespace qor {

class ITootajaFilterMatcher;

// A calculated variable (class 25). The properties are fields (opf/field.h): reading loads
// the object first, Set marks it changed when the value differs. Liik_ORD and Flags_ORD are
// Liik and Flags as stored; their setters store without marking the object changed. BLR,
// the condition as a filter stream, is read-only (the expression writes it with the
// variable's behaviour). Flags is published only through Flags_ORD.
//
// The condition (Expression) is an employee filter tree. A loaded variable holds only its
// stream (BLR); the first Expression read makes the tree from it, and from then on the
// tree is the truth: Save writes it into BLR. The computations and the compiled condition
// (Filter) are the schedule side's (schedule/calcvar.h); the variable keeps the compiled
// matcher it is given until the condition changes or the data are cleared.
class TBOCalcVar : public vix::opf::TBaseNamedExBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TField<TCalcVarKind> Liik{this, cvkMinutes};
  vix::opf::TField<TCalcVarSource> Source{this, cvsGraafik};
  vix::opf::TRefField<TBOTootundideLiik> TooHLiik{this};
  vix::opf::TField<QByteArray> BLR{this};
  vix::opf::TField<TCalcVarFlags> Flags{this};
  // Writes outside 0..9 are ignored.
  std::int32_t Liik_ORD() { return Liik(); }
  void SetLiik_ORD(std::int32_t value) {
    if (value >= 0 && value <= cvkPuhkuseSaldo) Liik.Raw() = static_cast<TCalcVarKind>(value);
  }
  std::int32_t Flags_ORD() { return Flags().bits(); }
  void SetFlags_ORD(std::int32_t value) { Flags.Raw() = TCalcVarFlags(static_cast<std::uint8_t>(value)); }
  vix::opf::IBaseBO Clone() override;

  // The condition: the held tree, else the stored stream read into a new employee tree
  // (held from then on); nullptr without either. A corrupt stream raises the reader's
  // EOPFError and leaves the variable as it was.
  vix::opf::IFilterNodePtr Expression();
  // Holds `node` as the condition (nullptr: none), drops the stored stream and the compiled
  // matcher, and marks the variable changed.
  void SetExpression(const vix::opf::IFilterNodePtr& node);
  // What Save writes to BLR: the held tree as a filter stream (empty for an empty tree);
  // the stored stream unchanged when the tree was never read.
  QByteArray StreamForSave();
  // Writes the held tree into BLR (StreamForSave), then saves as every object.
  void Save() override;

  // The compiled condition kept for the schedule side (nullptr: not compiled yet).
  const std::shared_ptr<ITootajaFilterMatcher>& CompiledFilter() const { return condition_.Compiled(); }
  bool IsCompiled() const { return condition_.IsCompiled(); }
  void SetCompiledFilter(std::shared_ptr<ITootajaFilterMatcher> matcher) { condition_.SetCompiled(std::move(matcher)); }

 protected:
  // Flags is not in the class table: reset here; the tree and the compiled matcher go.
  void ClearData() override;

 private:
  QString ConditionName();
  TStoredCondition condition_{1};  // streams of person filters
};

}  // namespace qor
