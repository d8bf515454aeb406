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
// The condition: a loaded marking holds only its stream; the first FilterExpression read
// makes the tree from it through a filter of class 3, and from then on the tree is the
// truth: Save writes it into BLR. The compiled matcher (the schedule side's,
// schedule/margistusfilter.h) is kept until the condition is set again or the data cleared.
class TBOMargistus : public TBaseRegisterBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TField<std::int32_t> ColorTxt{this, 0x20000000};
  vix::opf::TField<std::int32_t> ColorBck{this, 0x20000000};
  vix::opf::TField<TToolepinguAndmevali> Veerg{this, coltNimi};
  vix::opf::TField<QByteArray> BLR{this};
  vix::opf::TField<std::int32_t> OwnerID{this, 0};
  vix::opf::TField<std::int32_t> BOClass{this, 0};
  vix::opf::IBaseBO Clone() override;

  // The condition: the held tree, else the stored stream read into a new tree of class 3
  // (held from then on); nullptr without either. A corrupt stream raises the reader's
  // EOPFError and leaves the marking as it was.
  vix::opf::IFilterNodePtr FilterExpression();
  // Holds `node` as the condition (nullptr: none), drops the stored stream and the compiled
  // matcher, and marks the marking changed, whatever the node.
  void SetFilterExpression(const vix::opf::IFilterNodePtr& node);
  // What Save writes to BLR: the held tree as a filter stream of class 3; the stored stream
  // unchanged when the tree was never read.
  QByteArray StreamForSave();
  void Save() override;

  // The compiled condition kept for the schedule side (nullptr: not compiled yet).
  const std::shared_ptr<ITootajaFilterMatcher>& CompiledFilter() const { return condition_.Compiled(); }
  bool IsCompiled() const { return condition_.IsCompiled(); }
  void SetCompiledFilter(std::shared_ptr<ITootajaFilterMatcher> matcher) { condition_.SetCompiled(std::move(matcher)); }

 protected:
  // The tree and the compiled matcher go with the fields.
  void ClearData() override;

 private:
  QString ConditionName();
  TStoredCondition condition_{3};  // streams of annex filters
};

}  // namespace qor
