#include "shell/dialogs/editors.h"

#include <array>

#include "model/ids.h"
#include "opf/guid.h"
#include "shell/base/appcontext.h"
#include "shell/dialogs/dlggrtoo.h"
#include "shell/dialogs/dlgtyyptoo.h"

namespace qor {

namespace {

// The edit dialogs, one row each: {class id, [] { return EditorClassOf<TFDlg...Wnd>("TFDlg...Wnd"); }}.
// The dialogs of the business-object classes join here as they come into the program.
constexpr std::array<TProgramEditor, 3> kEditors{{
    {cid::IBOGraafikuItem, [] { return TFDlgGrTooWnd::EditorClass(); }},
    {cid::IBOTyyppaevaItem, [] { return EditorClassOf<TFDlgTyyppaevaTooWnd>(QStringLiteral("TFDlgTyyppaevaTooWnd")); }},
    {cid::IBOTyypgraafikuItem, [] { return EditorClassOf<TFDlgTyypGPTooWnd>(QStringLiteral("TFDlgTyypGPTooWnd")); }},
}};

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

void InstallEditDialogs(TAppContext& context) {
  RegisterProgramEditors();
  // The services the dialogs provide to the program join the context here.
  (void)context;
}

}  // namespace qor
