#pragma once
#include "model/corecontext.h"
#include "schedule/calcvarfilter.h"
#include "views/base/editrunner.h"

// The core context of the test and benchmark programs that link the schedule side
// (model/corecontext.h): installed once as the program starts (testcore.cpp, linked by
// vix_add_test and vix_add_bench), as the program's start installs its own. Its members
// are the test program's own objects, which tests fill and switch: the context itself,
// as in the program, never changes.
namespace qor::test {

// The editors of the test program's context: empty until a test registers its own.
TEditorRegistry& TestEditors();

// The compiled conditions of the test program's context: the stored variables' (as the
// program's), a test's own source, or none.
class TTestCalcVarFilters final : public ICalcVarFilterSource {
 public:
  // Answers from `source` (nullptr: the stored variables' conditions again); `source` must
  // live until the next Use.
  void Use(ICalcVarFilterSource* source) {
    source_ = source;
    none_ = false;
  }
  // Answers as a program without the calculated variables' conditions (CalcVarFilter's
  // "waits on" error) until the next Use.
  void UseNone() { none_ = true; }

  ITootajaFilterMatcherPtr GetFilter(TBOCalcVar& variable) override;
  bool HasConditions() const override { return !none_; }

 private:
  ICalcVarFilterSource* source_ = nullptr;
  bool none_ = false;
};
TTestCalcVarFilters& TestCalcVarFilters();

}  // namespace qor::test

namespace qor {

// TestEditors' Register and Unregister, as the tests call them. Register answers true.
bool RegisterEditorClass(int classId, TBOEditorClass editor);
void UnregisterEditorClass(int classId);

}  // namespace qor
