#include "shell/dialogs/editors.h"

#include <array>

#include "model/bofilter.h"
#include "model/ids.h"
#include "opf/guid.h"
#include "shell/base/appcontext.h"
#include "shell/dialogs/dlgboisiktll.h"
#include "shell/dialogs/dlgboregister.h"
#include "shell/dialogs/dlgbotooliik.h"
#include "shell/dialogs/dlgfilterparams.h"
#include "shell/dialogs/dlggrtoo.h"
#include "shell/dialogs/dlgnormhmeetod.h"
#include "shell/dialogs/dlgpuhkus.h"
#include "shell/dialogs/dlgquickgrfilter.h"
#include "shell/dialogs/dlgsetnormh.h"
#include "shell/dialogs/dlgtoohmeetod.h"
#include "shell/dialogs/dlgtoolepingekr.h"
#include "shell/dialogs/dlgtoolepingulisa.h"
#include "shell/dialogs/dlgtyyptoo.h"
#include "shell/lists/dlgreglisttood.h"
#include "shell/pickers/dlgisikuteregister.h"

namespace qor {

namespace {

template <class D>
TBOEditorClass Editor(const char* name) {
  return EditorClassOf<D>(QString::fromLatin1(name));
}

// The edit dialogs, one row each: {class id, [] { return EditorClassOf<TFDlg...Wnd>("TFDlg...Wnd"); }}.
// The dialogs of the business-object classes join here as they come into the program.
constexpr std::array<TProgramEditor, 25> kEditors{{
    {cid::IBOGraafikuItem, [] { return TFDlgGrTooWnd::EditorClass(); }},
    {cid::IBOTyyppaevaItem, [] { return Editor<TFDlgTyyppaevaTooWnd>("TFDlgTyyppaevaTooWnd"); }},
    {cid::IBOTyypgraafikuItem, [] { return Editor<TFDlgTyypGPTooWnd>("TFDlgTyypGPTooWnd"); }},
    {cid::IBOTyypaevaKategooria, [] { return Editor<TFDlgBORegisterWnd>("TFDlgBORegisterWnd"); }},
    {cid::IBOFilterCategory, [] { return Editor<TFDlgBORegisterWnd>("TFDlgBORegisterWnd"); }},
    {cid::IBOAnalyytikaKlass, [] { return Editor<TFDlgBORegisterWnd>("TFDlgBORegisterWnd"); }},
    {cid::IBOTyypgraafikuCategory, [] { return Editor<TFDlgBORegisterWnd>("TFDlgBORegisterWnd"); }},
    {cid::IBOSnapshotName, [] { return Editor<TFDlgBORegisterWnd>("TFDlgBORegisterWnd"); }},
    {cid::IBOTootundideLiik, [] { return Editor<TFDlgBORegisterExWnd>("TFDlgBORegisterExWnd"); }},
    {cid::IBOLisatasuLiik, [] { return Editor<TFDlgBORegisterExWnd>("TFDlgBORegisterExWnd"); }},
    {cid::IBOTasuliik, [] { return Editor<TFDlgBOTasuliikWnd>("TFDlgBOTasuliikWnd"); }},
    {cid::IBOAmet, [] { return Editor<TFDlgBONameHierarchyWnd>("TFDlgBONameHierarchyWnd"); }},
    {cid::IBOAllyksus, [] { return Editor<TFDlgBOAllyksusWnd>("TFDlgBOAllyksusWnd"); }},
    {cid::IBOTooliik, [] { return Editor<TFDlgBOTooliikWnd>("TFDlgBOTooliikWnd"); }},
    {cid::IBOAnalyytikaKood, [] { return Editor<TFDlgBOAnalKoodWnd>("TFDlgBOAnalKoodWnd"); }},
    {cid::IBONormtundideMeetod, [] { return Editor<TFDlgBONormHMeetodWnd>("TFDlgBONormHMeetodWnd"); }},
    {cid::IBOTootundideMeetod, [] { return Editor<TFDlgBOTooHMeetodWnd>("TFDlgBOTooHMeetodWnd"); }},
    {cid::IBOTooHMaarang, [] { return Editor<TFDlgBOToopaevaOsaWnd>("TFDlgBOToopaevaOsaWnd"); }},
    {cid::IBOIsik, [] { return Editor<TFDlgBOIsikTLLWnd>("TFDlgBOIsikTLLWnd"); }},
    {cid::IBOTooleping, [] { return Editor<TFDlgToolepingEkrWnd>("TFDlgToolepingEkrWnd"); }},
    {cid::IBOToolepinguLisa, [] { return Editor<TFDlgBOToolepinguLisaWnd>("TFDlgBOToolepinguLisaWnd"); }},
    {cid::IBONormHMaarang, [] { return Editor<TFDlgSetNormHWnd>("TFDlgSetNormHWnd"); }},
    {cid::IBOPuhkus, [] { return Editor<TFDlgBOPuhkusWnd>("TFDlgBOPuhkusWnd"); }},
    {cid::IBOHaigusleht, [] { return Editor<TFDlgBOHaiguslehtWnd>("TFDlgBOHaiguslehtWnd"); }},
    {cid::IBOPuhkuseSaldo, [] { return Editor<TFDlgBOPuhkuseSaldoWnd>("TFDlgBOPuhkuseSaldoWnd"); }},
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

const TBOEditorClass* WorkKindRegisterEditor(TWorkKindRegisterKind kind) {
  static const TBOEditorClass shift =
      EditorClassOf<TFDlgVahetusWnd>(WorkKindRegisterEditorName(TWorkKindRegisterKind::Shift));
  static const TBOEditorClass absence =
      EditorClassOf<TFDlgPuudumineWnd>(WorkKindRegisterEditorName(TWorkKindRegisterKind::Absence));
  switch (kind) {
    case TWorkKindRegisterKind::Shift:
      return &shift;
    case TWorkKindRegisterKind::Absence:
      return &absence;
    case TWorkKindRegisterKind::Work:
      break;
  }
  return nullptr;
}

QStringList RegisterOnlyEditorNames() {
  return {WorkKindRegisterEditor(TWorkKindRegisterKind::Shift)->Name,
          WorkKindRegisterEditor(TWorkKindRegisterKind::Absence)->Name};
}

void InstallEditDialogs(TAppContext& context) {
  RegisterProgramEditors();
  context.ShowWorkKindRegister = [](QWidget* parent, const TWorkKindRegisterArgs& args) {
    TFDlgRegListToodWnd window(args, WorkKindRegisterEditor(WorkKindRegisterKindOf(args.KindMask)), parent);
    window.exec();
  };
  context.FilterParamsDialog = TFDlgFilterParamsWnd::Execute;
  context.PersonQuickSearch = []() -> vix::opf::IFilterPtr {
    const IBOFilter filter = TFDlgQuickGrFilterWnd::CreateFilter(cid::IBOIsik, false);
    return filter ? filter->CreateFilter() : nullptr;
  };
  context.ShowPersonsRegister = [](QWidget* parent) {
    TFDlgIsikuteRegisterWnd window(parent);
    window.exec();
  };
}

}  // namespace qor
