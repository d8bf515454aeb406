#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/enums.h"
#include "model/registers.h"
#include "model/storedcondition.h"
#include "opf/filter.h"

// Markings of the month grid.
namespace qor {

class ITootajaFilterMatcher;

// A marking of the month grid (class 45): colours, the employee data column a row marking
// paints (Veerg, stored by its member name), its condition (an employee filter tree kept
// as a filter stream in BLR), its owner's identity and the class of the objects it marks (3:
// contract annexes, a row marking; 8: schedule items, an item marking). The properties are
// fields (opf/field.h): reading loads the object first, Set marks it changed only when the
// value differs. New and cleared objects hold kColorDefault colours and BOClass 0.
//
// The condition (FilterExpression), a tree of an annex filter (class 3), is kept as
// TConditionBO keeps it (model/storedcondition.h); the compiled matcher is the schedule
// side's (schedule/margistusfilter.h).
class TBOMargistus : public TConditionBO<TBaseRegisterBO> {
 public:
  TBOMargistus() : TConditionBO(3, "Margistus") {}  // streams of annex filters
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TField<std::int32_t> ColorTxt{this, 0x20000000};
  vix::opf::TField<std::int32_t> ColorBck{this, 0x20000000};
  vix::opf::TField<TToolepinguAndmevali> Veerg{this, coltNimi};
  vix::opf::TField<std::int32_t> OwnerID{this, 0};
  vix::opf::TField<std::int32_t> BOClass{this, 0};
  vix::opf::IBaseBO Clone() override;

  // The condition (TConditionBO's Condition and SetCondition).
  vix::opf::IFilterNodePtr FilterExpression() { return Condition(); }
  void SetFilterExpression(const vix::opf::IFilterNodePtr& node) { SetCondition(node); }
};

}  // namespace qor
