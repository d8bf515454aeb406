/*
 * Runs modal edits of business objects, from finding a class's editor to saving and reading the
 * object again. The common path leads from EditBO through EditBOSavingWith to EditBOSavingIf,
 * which opens the object, creates the dialog and gives it a save action to run inside Execute. A
 * TEditedRow lives across the dialog and remembers a refusal caused by a row that is gone, for use
 * once the dialog has closed. EditBOEx shares the opening step but leaves saving to its caller.
 */
#include "views/base/editrunner.h"

#include "dm/errors.h"
#include "lib/exception.h"
#include "model/corecontext.h"
#include "model/ids.h"
#include "opf/connection.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "opf/questions.h"
#include "opf/rowgone.h"
#include "views/base/dberrortext.h"

namespace qor {

bool RunShowingRefusals(const std::function<void()>& save, const TEditContext& context) {
  try {
    save();
    return true;
  } catch (const EQORDMError& e) {
    // False means that nothing was shown yet, so the error's own message is shown instead.
    if (!ReportDatabaseError(e, context.dm, context.questions)) context.questions.Error(e.message());
  } catch (const vix::Exception& e) {
    context.questions.Error(e.message());
  }
  return false;
}

void TEditorRegistry::Register(int classId, TBOEditorClass editor) {
  if (classId < 0 || classId > MaxBOClassID)
    throw vix::Exception(QStringLiteral("No business-object class %1").arg(classId));
  // emplace would silently keep the first editor of a repeated id. Replacing an editor therefore
  // takes Unregister first.
  if (auto it = editors_.find(classId); it != editors_.end())
    throw vix::Exception(
        QStringLiteral("Editor class of class %1 is already registered (%2)").arg(classId).arg(it->second.Name));
  editors_.emplace(classId, std::move(editor));
}

void TEditorRegistry::Unregister(int classId) { editors_.erase(classId); }

// The pointer leads into the map: registering other classes leaves it valid, unregistering this id
// ends it.
const TBOEditorClass* TEditorRegistry::Find(int classId) const {
  const auto it = editors_.find(classId);
  return it == editors_.end() ? nullptr : &it->second;
}

const TBOEditorClass* EditorClassForBO(const vix::opf::TGUID& classGUID) {
  const auto& registry = CoreContext().Editors;
  return registry ? registry->Find(vix::opf::BOClassIDOfGUID(classGUID)) : nullptr;
}

bool EditBO(const TBOEditorClass& editor, const vix::opf::IBaseBO& bo, bool readOnly, const TEditContext& context) {
  // An override takes over the whole edit and gets no context; none of the steps of the common
  // path run around it.
  if (editor.EditBOOverride) return editor.EditBOOverride(editor, bo, readOnly);
  return EditBOSavingWith(editor, bo, readOnly, context, [](vix::opf::TBasePersistentBO& p) { p.Save(); });
}

bool EditBOSavingWith(const TBOEditorClass& editor, const vix::opf::IBaseBO& bo, bool readOnly,
                      const TEditContext& context, const std::function<void(vix::opf::TBasePersistentBO&)>& save) {
  // A plain save cannot decline, so returning from it counts as saved.
  return EditBOSavingIf(editor, bo, readOnly, context, [&](vix::opf::TBasePersistentBO& p) {
    save(p);
    return true;
  });
}

std::unique_ptr<vix::opf::TEditHold> OpenForEdit(const vix::opf::IBaseBO& bo) {
  const auto persistent = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(bo);
  if (!persistent) return nullptr;
  // Held before the read; if the read throws, the unique_ptr lets the hold go.
  auto hold = std::make_unique<vix::opf::TEditHold>(persistent);
  const vix::opf::TBOState state = persistent->GetState();
  // An object with ID 0 has no row to read, and reading a changed one would cost its unsaved
  // values.
  if (persistent->GetID() != 0 && (state == vix::opf::boData || state == vix::opf::boID)) {
    vix::opf::ReadForCommand(bo);
  } else if (persistent->HasDataManager()) {
    if (const auto connection = persistent->GetDataManager()->GetConnection()) connection->CheckConnected();
  }
  return hold;
}

bool EditBOSavingIf(const TBOEditorClass& editor, const vix::opf::IBaseBO& bo, bool readOnly,
                    const TEditContext& context, const std::function<bool(vix::opf::TBasePersistentBO&)>& save) {
  const auto persistent = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(bo);
  if (!persistent) return false;
  // Kept to the end of the function, so the hold also covers the refresh and the second read after
  // the dialog.
  const auto hold = OpenForEdit(bo);
  bool ok = false;
  // Must be made before the dialog, while the object is still loaded, so that a later message can
  // name it.
  TEditedRow row(bo);
  try {
    std::unique_ptr<IBOEditDialog> dialog = editor.CreateForBO(bo);
    dialog->SetIsReadOnly(readOnly);
    dialog->SetSaveOnOK([&] {
      // Starts as false on each OK. The dialog closes only when `save` returned without an
      // exception and also answered true.
      bool saved = false;
      return row.RunSave([&] { saved = save(*persistent); }, context) && saved;
    });
    ok = dialog->Execute();
  } catch (...) {
    persistent->Refresh();
    throw;
  }
  persistent->Refresh();
  // Comes after the refresh because ReadAgain reads only an object in the state boID. It may
  // throw, and then `ok` is not returned.
  row.ReadAgain(bo, ok);
  return ok;
}

TEditedRow::TEditedRow(const vix::opf::IBaseBO& bo) {
  if (const auto persistent = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(bo))
    name_ = vix::opf::NameForMessage(*persistent);
}

bool TEditedRow::RunSave(const std::function<void()>& save, const TEditContext& context) {
  return RunShowingRefusals(
      [&] {
        // The refusal is noted here, before RunShowingRefusals turns the exception into a message
        // and false; the rethrow leaves the showing to it.
        try {
          save();
        } catch (const vix::Exception& e) {
          Refused(e);
          throw;
        }
      },
      context);
}

void TEditedRow::Refused(const vix::Exception& e) {
  // A refusal of another kind keeps an earlier note, so a second press of OK does not erase it.
  if (vix::opf::IBaseBO gone = vix::opf::GoneObjectOf(e)) {
    gone_ = std::move(gone);
    goneText_ = e.message();
  }
}

void TEditedRow::ReadAgain(const vix::opf::IBaseBO& bo, bool saved) const {
  if (saved) return;
  // Reading `bo` again would not reveal that another object's row is gone, so the remembered
  // refusal is raised instead.
  if (gone_ && gone_ != bo) {
    vix::opf::EOPFRowGoneError refusal(gone_, QString(), true);
    refusal.setMessage(goneText_);
    throw refusal;
  }
  const auto persistent = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(bo);
  if (!persistent || persistent->GetID() == 0 || persistent->GetState() != vix::opf::boID) return;
  try {
    persistent->EnsureLoaded();
  } catch (const vix::opf::EOPFErrorUnknownBOID& e) {
    // An unknown id that belongs to some other object is passed over, like the other failed reads.
    if (vix::opf::IsRowOf(e, *persistent)) throw vix::opf::EOPFRowGoneError(bo, name_, gone_ != nullptr);
  } catch (const vix::Exception&) {  // read when it is next used, as before
  }
}

bool EditBOEx(const TBOEditorClass& editor, const vix::opf::IBaseBO& bo, bool check,
              const std::function<void(IBOEditDialog&)>& setup) {
  // An object that is not persistent gets a null hold and is still edited, unlike in
  // EditBOSavingIf.
  const auto hold = OpenForEdit(bo);
  std::unique_ptr<IBOEditDialog> dialog = editor.CreateForBO(bo);
  dialog->SetIsReadOnly(false);
  dialog->SetCheckOnOK(check);
  dialog->SetOKCaption(QStringLiteral("OK"));
  // Runs last, so `setup` can change the settings made above.
  if (setup) setup(*dialog);
  return dialog->Execute();
}

bool AddNewBO(const vix::opf::TGUID& classGUID, vix::opf::IBaseBO& bo, const TEditContext& context) {
  // Cleared first and set only after a confirmed edit, so an exception on the way also leaves it
  // null.
  bo.reset();
  const TBOEditorClass* editor = EditorClassForBO(classGUID);
  if (!editor) return false;
  vix::opf::IBaseBO created;
  if (!context.dm.NewBO(classGUID, created) || !created) return false;
  if (!EditBO(*editor, created, false, context)) return false;
  bo = created;
  return true;
}

}  // namespace qor
