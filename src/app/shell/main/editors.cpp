#include "shell/main/editors.h"

#include <array>

#include "model/bofilter.h"
#include "model/ids.h"
#include "opf/guid.h"
#include "shell/base/appcontext.h"
#include "shell/filters/dlgfilterparams.h"
#include "shell/filters/dlgquickgrfilter.h"
#include "shell/filters/dlgstaticfilter.h"
#include "shell/main/namedregisters.h"
#include "shell/people/dlgboisiktll.h"
#include "shell/people/dlgisikuteregister.h"
#include "shell/people/dlgpuhkus.h"
#include "shell/people/dlgsetnormh.h"
#include "shell/people/dlgtoolepingekr.h"
#include "shell/people/dlgtoolepingulisa.h"
#include "shell/registers/dlgboeripaev.h"
#include "shell/registers/dlgbogrupp.h"
#include "shell/registers/dlgbokalender.h"
#include "shell/registers/dlgbopiirang.h"
#include "shell/registers/dlgboregister.h"
#include "shell/registers/dlgbotooliik.h"
#include "shell/registers/dlgnormhmeetod.h"
#include "shell/registers/dlgreglisttood.h"
#include "shell/registers/dlgtoohmeetod.h"
#include "shell/schedule/dlgbogrdefaults.h"
#include "shell/schedule/dlgborutiin.h"
#include "shell/schedule/dlgborutiinitoo.h"
#include "shell/schedule/dlggrtoo.h"
#include "shell/schedule/dlglisatasu.h"
#include "shell/schedule/dlgsynteesireegel.h"
#include "shell/schedule/dlgtyypgr.h"
#include "shell/schedule/dlgtyyppaev.h"
#include "shell/schedule/dlgtyyptoo.h"
#include "shell/security/dlgbosysrole.h"
#include "shell/security/dlgbosysuser.h"
#include "views/schedule/autocompletegr.h"
#include "views/schedule/autocompletegraafik.h"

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
    {cid::IBOPuhkus, [] { return TFDlgBOPuhkusWnd::EditorClass(); }},
    {cid::IBOHaigusleht, [] { return TFDlgBOHaiguslehtWnd::EditorClass(); }},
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

void RegisterProgramEditors(TEditorRegistry& registry) {
  for (const TProgramEditor& e : ProgramEditors()) {
    TBOEditorClass editor = e.Make();
    if (const TBOEditorClass* held = registry.Find(e.ClassId); held && held->Name == editor.Name) continue;
    registry.Register(e.ClassId, std::move(editor));
  }
}

std::shared_ptr<const TEditorRegistry> ProgramEditorRegistry() {
  auto registry = std::make_shared<TEditorRegistry>();
  RegisterProgramEditors(*registry);
  return registry;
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
  const auto& dm = Session().DataManager;
  const TBOEditorClass* editor = EditorClassForBO(vix::opf::BOClassGUID(cid::IBOTooDefaultSetup));
  if (!autoComplete || !dm || !editor) RaiseNotInProgramYet(QStringLiteral("Graafiku sisestamise seadete aken"));
  return qor::EditEntryDefaults(*autoComplete, *editor, TEditContext{*dm, WindowQuestions()});
}

void InstallEditDialogs(TAppContext& context) {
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
