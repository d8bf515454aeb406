/*
 * Installs the core context during static initialization, with condition filters and editors that
 * tests can still change afterwards through TestCalcVarFilters and TestEditors. Both live in
 * function-local statics, so a static initializer of another source file can use them first.
 */
#include "support/testcore.h"

#include "schedule/calcvar.h"
#include "schedule/modelhooks.h"

namespace qor::test {

namespace {

std::shared_ptr<TEditorRegistry>& Editors() {
  static auto editors = std::make_shared<TEditorRegistry>();
  return editors;
}

// Installed as the program starts, before any test runs.
const bool installed = [] {
  TCoreContext context = StandardCoreContext();
  context.CalcVarFilters = &TestCalcVarFilters();
  context.Editors = Editors();
  InstallCoreContext(std::move(context));
  return true;
}();

}  // namespace

TEditorRegistry& TestEditors() { return *Editors(); }

// UseNone changes only what HasConditions answers; this method does not look at none_.
ITootajaFilterMatcherPtr TTestCalcVarFilters::GetFilter(TBOCalcVar& variable) {
  return (source_ ? *source_ : StoredCalcVarFilters()).GetFilter(variable);
}

TTestCalcVarFilters& TestCalcVarFilters() {
  static TTestCalcVarFilters source;
  return source;
}

}  // namespace qor::test

namespace qor {

bool RegisterEditorClass(int classId, TBOEditorClass editor) {
  test::TestEditors().Register(classId, std::move(editor));
  return true;
}

void UnregisterEditorClass(int classId) { test::TestEditors().Unregister(classId); }

}  // namespace qor
