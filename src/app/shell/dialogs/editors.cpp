#include "shell/dialogs/editors.h"

#include <array>

#include "model/ids.h"
#include "opf/guid.h"
#include "shell/base/appcontext.h"
#include "shell/dialogs/dlggrtoo.h"
#include "shell/dialogs/dlgpuhkus.h"
#include "shell/dialogs/dlgsetnormh.h"
#include "shell/dialogs/dlgtoolepingekr.h"
#include "shell/dialogs/dlgtoolepingulisa.h"
#include "shell/dialogs/dlgtyyptoo.h"

namespace qor {

namespace {

// The edit dialogs, one row each: {class id, [] { return EditorClassOf<TFDlg...Wnd>("TFDlg...Wnd"); }}.
// The dialogs of the business-object classes join here as they come into the program.
constexpr std::array<TProgramEditor, 9> kEditors{{
    {cid::IBOGraafikuItem, [] { return TFDlgGrTooWnd::EditorClass(); }},
    {cid::IBOTyyppaevaItem, [] { return EditorClassOf<TFDlgTyyppaevaTooWnd>(QStringLiteral("TFDlgTyyppaevaTooWnd")); }},
    {cid::IBOTyypgraafikuItem, [] { return EditorClassOf<TFDlgTyypGPTooWnd>(QStringLiteral("TFDlgTyypGPTooWnd")); }},
    {cid::IBOTooleping, [] { return EditorClassOf<TFDlgToolepingEkrWnd>(QStringLiteral("TFDlgToolepingEkrWnd")); }},
    {cid::IBOToolepinguLisa,
     [] { return EditorClassOf<TFDlgBOToolepinguLisaWnd>(QStringLiteral("TFDlgBOToolepinguLisaWnd")); }},
    {cid::IBONormHMaarang, [] { return EditorClassOf<TFDlgSetNormHWnd>(QStringLiteral("TFDlgSetNormHWnd")); }},
    {cid::IBOPuhkus, [] { return EditorClassOf<TFDlgBOPuhkusWnd>(QStringLiteral("TFDlgBOPuhkusWnd")); }},
    {cid::IBOHaigusleht, [] { return EditorClassOf<TFDlgBOHaiguslehtWnd>(QStringLiteral("TFDlgBOHaiguslehtWnd")); }},
    {cid::IBOPuhkuseSaldo,
     [] { return EditorClassOf<TFDlgBOPuhkuseSaldoWnd>(QStringLiteral("TFDlgBOPuhkuseSaldoWnd")); }},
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
