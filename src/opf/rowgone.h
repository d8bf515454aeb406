#pragma once
#include <QString>

#include "opf/bo.h"
#include "opf/errors.h"
#include "opf/persistentbo.h"

// An object whose row is gone: another user deleted it (or it left the rows the user's
// views show) after this connection read it. Loads say so with the load layer's own
// EOPFErrorUnknownBOID (its message names the class, the identity and the statement, for
// logs and callers outside the windows); what the user acts on says it in his words
// (EOPFRowGoneError), and the window that showed the object drops it.
namespace vix::opf {

// "Teine kasutaja on vahepeal kustutanud objekti <name>. Midagi ei salvestatud. Värskenda
// andmeid, et näha andmebaasis olevat."
QString RowGoneText(const QString& name);

// How a message to the user names `bo` (TBasePersistentBO::NameForUser); when that cannot
// be read, its class caption, else its class name. Never its identity.
QString NameForMessage(TBasePersistentBO& bo);

// The row of the object a user acted on is gone. The message is RowGoneText of the name
// the user knew the object by; Object is the object, so that the window showing it can
// drop it. Shown: the user has read the refusal already (a save refused in its dialog),
// and no message is to repeat it.
class EOPFRowGoneError : public EOPFErrorUnknownBOID {
 public:
  EOPFRowGoneError(IBaseBO bo, const QString& name, bool shown = false);
  const IBaseBO& Object() const { return bo_; }
  bool Shown() const { return shown_; }

 private:
  IBaseBO bo_;
  bool shown_;
};

// The object whose row `e` says is gone: EOPFRowGoneError's, or that of a save refused
// because its row was not there (EOPFRowChangedError::Gone); nullptr for any other.
IBaseBO GoneObjectOf(const vix::Exception& e);

// Whether `e` says that the row of `bo` itself is missing (a load of another object, one it
// refers to, raises the same class).
bool IsRowOf(const EOPFErrorUnknownBOID& e, const TBasePersistentBO& bo);

// Whether the stored object `bo` has no row any more, asked of the database by a copy of it
// that no cache holds, so the object and what it holds stay as they are (for a check after
// a failure, whatever state the object is in); any other failure of the read passes on.
// False for an object without an identity or a data manager.
bool IsRowGone(const TBasePersistentBO& bo);

// Before a command of the user acts on `bo` (an editor opens on it, it is deleted or
// chosen): a loaded unchanged stored object (boData) is read again and an unloaded one
// (boID) read, so the command sees the row as the database holds it now; a new or changed
// object keeps what it holds and nothing is read. A loaded object's read first asks the
// database whether the connection still works (IOPFDatabaseConnection::CheckConnected), so a
// connection that is gone leaves it loaded as it was, and raises. When the object's own row
// is gone, raises EOPFRowGoneError naming it as the user knew it before the read, the
// object left unloaded; any other failure passes on. An object that is not persistent, or
// has no data manager, is left alone.
void ReadForCommand(const IBaseBO& bo);

}  // namespace vix::opf
