#include "shell/dialogs/editors.h"

#include <array>

#include "opf/guid.h"

namespace qor {

namespace {

// The edit dialogs, one row each: {class id, [] { return EditorClassOf<TFDlg...Wnd>("TFDlg...Wnd"); }}.
// The dialogs of the business-object classes join here as they come into the program.
constexpr std::array<TProgramEditor, 0> kEditors{};

}  // namespace

std::span<const TProgramEditor> ProgramEditors() { return kEditors; }

void RegisterProgramEditors() {
  for (const TProgramEditor& e : ProgramEditors()) {
    TBOEditorClass editor = e.Make();
    if (const TBOEditorClass* held = EditorClassForBO(vix::opf::BOClassGUID(e.ClassId));
        held && held->Name == editor.Name)
      continue;
    RegisterEditorClass(e.ClassId, std::move(editor));
  }
}

}  // namespace qor
