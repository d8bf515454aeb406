/*
 * Tells a row that another user deleted from other load failures, and words it for the user.
 * ReadForCommand takes the object's name first, then reads the row; a load error that IsRowOf ties
 * to this very object becomes EOPFRowGoneError, which carries the object so that GoneObjectOf can
 * hand it to the window. IsRowGone asks the same question through a separate copy.
 */
#include "opf/rowgone.h"

#include "opf/boclass.h"
#include "opf/connection.h"
#include "opf/dm.h"

namespace vix::opf {

QString RowGoneText(const QString& name) {
  return QStringLiteral("Teine kasutaja on vahepeal kustutanud objekti ") + name +
         QStringLiteral(". Midagi ei salvestatud. Värskenda andmeid, et näha andmebaasis olevat.");
}

QString NameForMessage(TBasePersistentBO& bo) {
  // Each step may need a read that fails, so a failure only moves on to the next; the class name
  // is the last resort and needs no data manager.
  try {
    return bo.NameForUser();
  } catch (const vix::Exception&) {  // what names it could not be read
  }
  try {
    if (bo.HasDataManager()) return bo.GetClassCaption();
  } catch (const vix::Exception&) {
  }
  return bo.ClassName();
}

// The base is initialised before bo_, so `bo` is still filled when its class name and identity are
// taken and is moved only afterwards.
EOPFRowGoneError::EOPFRowGoneError(IBaseBO bo, const QString& name, bool shown)
    : EOPFErrorUnknownBOID(bo ? bo->ClassName() : QString(), IdOf(bo)), bo_(std::move(bo)), shown_(shown) {
  setMessage(RowGoneText(name));
}

IBaseBO GoneObjectOf(const vix::Exception& e) {
  if (const auto* gone = dynamic_cast<const EOPFRowGoneError*>(&e)) return gone->Object();
  if (const auto* refused = dynamic_cast<const EOPFRowChangedError*>(&e)) return refused->Object();
  return nullptr;
}

bool IsRowOf(const EOPFErrorUnknownBOID& e, const TBasePersistentBO& bo) {
  // Identity 0 never matches, and the class is compared too because objects of two classes can
  // carry the same number.
  return bo.GetID() != 0 && e.ID() == bo.GetID() && e.ClassName() == bo.ClassName();
}

bool IsRowGone(const TBasePersistentBO& bo) {
  if (bo.GetID() == 0 || !bo.HasDataManager()) return false;
  const std::shared_ptr<TBasePersistentBO> copy = bo.GetBOClass().Create(bo.GetDataManager(), bo.GetID());
  try {
    copy->EnsureLoaded();
  } catch (const EOPFErrorUnknownBOID& e) {
    // The error may concern another object that the copy's load reached; then the row itself is
    // not proven gone and the answer is false.
    return IsRowOf(e, *copy);
  }
  return false;
}

void ReadForCommand(const IBaseBO& bo) {
  const auto persistent = std::dynamic_pointer_cast<TBasePersistentBO>(bo);
  if (!persistent || !persistent->HasDataManager() || persistent->GetID() == 0) return;
  QString name;
  if (persistent->GetState() == boData) {
    // What the user knew it by, while its fields are there to tell it.
    name = NameForMessage(*persistent);
    // Must come before Refresh: once the object is unloaded, a dead connection could not fill it
    // again.
    if (const auto connection = persistent->GetDataManager()->GetConnection()) connection->CheckConnected();
    persistent->Refresh();
  }
  if (persistent->GetState() != boID) return;
  try {
    persistent->EnsureLoaded();
  } catch (const EOPFErrorUnknownBOID& e) {
    if (!IsRowOf(e, *persistent)) throw;
    // The name is empty when the object came in unloaded, so it is looked up only now.
    throw EOPFRowGoneError(bo, name.isEmpty() ? NameForMessage(*persistent) : name);
  }
}

}  // namespace vix::opf
