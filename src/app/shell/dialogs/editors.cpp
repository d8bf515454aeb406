#include "shell/dialogs/editors.h"

#include <array>

#include "model/bofilter.h"
#include "model/ids.h"
#include "opf/guid.h"
#include "schedule/botoodefault.h"
#include "shell/base/appcontext.h"
#include "shell/dialogs/dlgboeripaev.h"
#include "shell/dialogs/dlgbogrdefaults.h"
#include "shell/dialogs/dlgbogrupp.h"
#include "shell/dialogs/dlgboisiktll.h"
#include "shell/dialogs/dlgbokalender.h"
#include "shell/dialogs/dlgbopiirang.h"
#include "shell/dialogs/dlgboregister.h"
#include "shell/dialogs/dlgborutiin.h"
#include "shell/dialogs/dlgborutiinitoo.h"
#include "shell/dialogs/dlgbosysrole.h"
#include "shell/dialogs/dlgbosysuser.h"
#include "shell/dialogs/dlgbotooliik.h"
#include "shell/dialogs/dlgfilterparams.h"
#include "shell/dialogs/dlggrtoo.h"
#include "shell/dialogs/dlglisatasu.h"
#include "shell/dialogs/dlgnormhmeetod.h"
#include "shell/dialogs/dlgpuhkus.h"
#include "shell/dialogs/dlgquickgrfilter.h"
#include "shell/dialogs/dlgsetnormh.h"
#include "shell/dialogs/dlgstaticfilter.h"
#include "shell/dialogs/dlgsynteesireegel.h"
#include "shell/dialogs/dlgtoohmeetod.h"
#include "shell/dialogs/dlgtoolepingekr.h"
#include "shell/dialogs/dlgtoolepingulisa.h"
#include "shell/dialogs/dlgtyypgr.h"
#include "shell/dialogs/dlgtyyppaev.h"
#include "shell/dialogs/dlgtyyptoo.h"
#include "shell/dialogs/namedregisters.h"
#include "shell/lists/dlgreglisttood.h"
#include "shell/pickers/dlgisikuteregister.h"
#include "views/autocompletegr.h"

namespace qor {

namespace {

template <class D>
TBOEditorClass Editor(const char* name) {
  return EditorClassOf<D>(QString::fromLatin1(name));
}

// The edit dialogs, one row each: {class id, [] { return EditorClassOf<TFDlg...Wnd>("TFDlg...Wnd"); }}.
// The dialogs of the business-object classes join here as they come into the program.
constexpr std::array<TProgramEditor, 41> kEditors{{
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
    {cid::IBOKalender, [] { return Editor<TFDlgBOKalenderWnd>("TFDlgBOKalenderWnd"); }},
    {cid::IBOPyha, [] { return Editor<TFDlgBOPyhaWnd>("TFDlgBOPyhaWnd"); }},
    {cid::IBOPiirangud, [] { return Editor<TFDlgBOPiirangWnd>("TFDlgBOPiirangWnd"); }},
    {cid::IBOGrSynthesisRule, [] { return Editor<TDlgBOGrSynthesisRuleWnd>("TDlgBOGrSynthesisRuleWnd"); }},
    {cid::IBOTooDefaultSetup, [] { return Editor<TFDlgBOGrDefaultsWnd>("TFDlgBOGrDefaultsWnd"); }},
    {cid::IBOEripaev, [] { return Editor<TDlgBOEripaevWnd>("TDlgBOEripaevWnd"); }},
    {cid::IBOGrupp, [] { return Editor<TFDlgBOGruppWnd>("TFDlgBOGruppWnd"); }},
    {cid::IBOSisestusRutiin, [] { return Editor<TFDlgBORutiinWnd>("TFDlgBORutiinWnd"); }},
    {cid::IBOSisestusRutiiniToo, [] { return Editor<TFDlgBORutiiniTooWnd>("TFDlgBORutiiniTooWnd"); }},
    {cid::IBOTyyppaev, [] { return Editor<TFDlgBOTyyppaevWnd>("TFDlgBOTyyppaevWnd"); }},
    {cid::IBOTyypgraafik, [] { return Editor<TFDlgBOTyypgraafikWnd>("TFDlgBOTyypgraafikWnd"); }},
    {cid::IBOLisatasu, [] { return Editor<TFDlgBOLisatasuWnd>("TFDlgBOLisatasuWnd"); }},
    {cid::IBOTyyppaevaLisatasu, [] { return Editor<TFDlgBaseLisatasuWnd>("TFDlgBaseLisatasuWnd"); }},
    {cid::IBOSystemUser, [] { return TFDlgBOSysUserWnd::EditorClass(); }},
    {cid::IBOSystemRole, [] { return Editor<TFDlgBOSysRoleWnd>("TFDlgBOSysRoleWnd"); }},
    {cid::IBOFilter, [] { return Editor<TFDlgStaticFilterWnd>("TFDlgStaticFilterWnd"); }},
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

QStringList NestedEditorNames() {
  return {QStringLiteral("TFDlgPyhaAlgoWnd"), QStringLiteral("TDlgGrMergeSplitRuleWnd"),
          QStringLiteral("TDlgMergeMatchRuleWnd"), QStringLiteral("TDlgBOGrSynteesiTooWnd"),
          QStringLiteral("TFDlgDateRngBOWnd")};
}

std::optional<QString> EditEntryDefaults() {
  IAutoCompleteGraafik* autoComplete = GlobalAutoComplete();
  const auto& dm = AppContext().DataManager;
  const TBOEditorClass* editor = EditorClassForBO(vix::opf::BOClassGUID(cid::IBOTooDefaultSetup));
  if (!autoComplete || !dm || !editor) RaiseNotInProgramYet(QStringLiteral("Graafiku sisestamise seadete aken"));
  const IBOTooDefaultSetup defaults = autoComplete->GetTooDefaults();
  if (!EditBO(*editor, defaults, false, TEditContext{*dm, WindowQuestions()})) return std::nullopt;
  return defaults->GetDefaultsText();
}

void InstallEditDialogs(TAppContext& context) {
  RegisterProgramEditors();
  context.EditEntryDefaults = [](QWidget*) { return EditEntryDefaults(); };
  context.ShowWorkKindRegister = [](QWidget* parent, const TWorkKindRegisterArgs& args) {
    TFDlgRegListToodWnd window(args, WorkKindRegisterEditor(WorkKindRegisterKindOf(args.KindMask)), parent);
    window.exec();
  };
  context.FilterParamsDialog = TFDlgFilterParamsWnd::Execute;
  context.ShowNamedRegister = ShowNamedRegisterWindow;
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
