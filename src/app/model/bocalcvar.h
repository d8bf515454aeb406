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
// The condition (Expression) is an employee filter tree kept as TConditionBO keeps it
// (model/storedcondition.h). The computations and the compiled condition (Filter) are the
// schedule side's (schedule/calcvar.h).
class TBOCalcVar : public TConditionBO<vix::opf::TBaseNamedExBO> {
 public:
  TBOCalcVar() : TConditionBO(1, "CalcVar") {}  // streams of person filters
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TField<TCalcVarKind> Liik{this, cvkMinutes};
  vix::opf::TField<TCalcVarSource> Source{this, cvsGraafik};
  vix::opf::TRefField<TBOTootundideLiik> TooHLiik{this};
  vix::opf::TField<TCalcVarFlags> Flags{this};
  // Writes outside 0..9 are ignored.
  std::int32_t Liik_ORD() { return Liik(); }
  void SetLiik_ORD(std::int32_t value) {
    if (value >= 0 && value <= cvkPuhkuseSaldo) Liik.Raw() = static_cast<TCalcVarKind>(value);
  }
  std::int32_t Flags_ORD() { return Flags().bits(); }
  void SetFlags_ORD(std::int32_t value) { Flags.Raw() = TCalcVarFlags(static_cast<std::uint8_t>(value)); }
  vix::opf::IBaseBO Clone() override;

  // The condition, an employee tree (TConditionBO's Condition and SetCondition).
  vix::opf::IFilterNodePtr Expression() { return Condition(); }
  void SetExpression(const vix::opf::IFilterNodePtr& node) { SetCondition(node); }

 protected:
  // Flags is not in the class table: reset here; the tree and the compiled matcher go.
  void ClearData() override;
};

}  // namespace qor
