#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <span>

#include "views/base/editrunner.h"
#include "views/registers/workkindregister.h"

// The program's edit dialogs and their registration. Each editor the program links is one
// row of the table in editors.cpp; the program's start makes their registry with one
// explicit call (no static registration object, which a static library may leave out) and
// hands it to the core context (model/corecontext.h).
namespace qor {

// One editor: the class id it edits and its editor class (the dialog's designed name and
// its constructor).
struct TProgramEditor {
  int ClassId;
  TBOEditorClass (*Make)();
};

// Every editor of the program, by class id.
std::span<const TProgramEditor> ProgramEditors();

// Registers every editor of ProgramEditors in `registry`. A class already holding an
// editor of the same name is left as it is, so calling it again changes nothing; one holding
// another editor raises TEditorRegistry::Register's error.
void RegisterProgramEditors(TEditorRegistry& registry);
// A new registry of every editor of ProgramEditors, for the program's core context.
std::shared_ptr<const TEditorRegistry> ProgramEditorRegistry();

// The editors the work-kind registers open instead of the editor of class 7: the shift
// dialog for the shifts, the absence-kind dialog for the absence kinds; nullptr for the
// work kinds. Not in ProgramEditors: no class is edited by them alone.
const TBOEditorClass* WorkKindRegisterEditor(TWorkKindRegisterKind kind);
// Names of the edit dialogs that only the registers open (WorkKindRegisterEditor).
QStringList RegisterOnlyEditorNames();

// Names of the edit dialogs that only another edit dialog opens, on the object that dialog
// edits or on its parts (a holiday's date rule; a synthesis rule set's split rule, match
// rules and activity templates; a static list member's dates). Not in ProgramEditors.
QStringList NestedEditorNames();

// The main window's entry-defaults command: the auto-completer's defaults record edited by
// its editor (class 42) and saved on OK; the record's summary (GetDefaultsText) after OK,
// nullopt after Cancel. Without an auto-completer, a data manager or the editor it raises
// the "waits on" error of "Graafiku sisestamise seadete aken".
std::optional<QString> EditEntryDefaults();

struct TAppContext;
// What the program calls where it builds its context: puts the services the dialogs
// provide into `context`: the
// work-kind registers (ShowWorkKindRegister, TFDlgRegListToodWnd, modal), the
// entry-defaults editor (EditEntryDefaults), the filter parameter dialog
// (FilterParamsDialog, "Filtri parameetrid"), the quick search of persons
// (PersonQuickSearch, "Otsi Töölepingut..." without plan conditions) and the persons
// register (ShowPersonsRegister, TFDlgIsikuteRegisterWnd, modal).
void InstallEditDialogs(TAppContext& context);

}  // namespace qor
