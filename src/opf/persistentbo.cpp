/*
 * Moves a stored object through its states and leaves the database work to the data manager. Reads
 * and setters load an object known only by identity; a different value then marks it changed, and
 * saving validates, writes and drops the fields so that the next read loads them again. State, ID
 * and read record must stay in step, so the failure paths of loading and saving put the state back
 * before the exception passes on.
 */
#include "opf/persistentbo.h"

#include "opf/binstream.h"
#include "opf/boclass_builder.h"
#include "opf/dm.h"
#include "opf/text.h"
#include "opf/validity.h"

namespace vix::opf {

namespace {
const QString kDeletedChange = QStringLiteral("Kustutatud objekti ei saa muuta");
}

const TBOClass& TBasePersistentBO::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBasePersistentBO>(QStringLiteral("TBasePersistentBO"), &TBaseBO::StaticClass(),
                                         IID_IPersistentBO)
          .Declares(IID_IStreamable)
          .Property(TPropType::Integer, QStringLiteral("ID"), &TBasePersistentBO::GetID, nullptr, nullptr)
          .Enum(QStringLiteral("State"), TBOStateInfo(), &TBasePersistentBO::GetState, nullptr, nullptr)
          .Build();
  return cls;
}

void TBasePersistentBO::ClearData() {
  // GetBOClass is virtual, so the loop covers the fields of the actual class. State and ID are
  // left to the caller.
  for (const TPropReset& reset : GetBOClass().Resets()) reset(*this);
}

void TFieldBase::LoadOwner() const {
  if (owner_->state_ == boID) owner_->EnsureLoaded();
}

void TFieldBase::BeginChange() const {
  // The check comes first so that a deleted object refuses before a subclass's BeforeChange
  // records anything.
  owner_->CheckChangeable();
  owner_->BeforeChange();
}

void TFieldBase::EndChange() const { owner_->MarkChanged(); }

QString field::Text::Normalize(const QString& v) { return trimText(v); }

void TBasePersistentBO::Construct(std::weak_ptr<IOPFInternal> dataManager, TBOID id) {
  dataManager_ = std::move(dataManager);
  id_ = id;
  // ID 42 starts in boID with nothing loaded yet; ID 0 starts as boNew.
  state_ = id != 0 ? boID : boNew;
}

std::shared_ptr<IOPFInternal> TBasePersistentBO::GetDataManager() const {
  auto dm = dataManager_.lock();
  if (!dm) throw EOPFError(QStringLiteral("BO has no data manager (%1)").arg(ClassName()));
  return dm;
}

IPersistentBO TBasePersistentBO::SharedThis() {
  return std::static_pointer_cast<TBasePersistentBO>(shared_from_this());
}

IOPFBOMetadataPtr TBasePersistentBO::GetMetadata() { return GetDataManager()->GetMetadata(GetClassGUID()); }

QString TBasePersistentBO::GetClassCaption() { return GetDataManager()->GetClassCaption(GetClassGUID()); }

bool TBasePersistentBO::IsSameBO(const IBaseBO& other) {
  if (!other) return false;
  auto* p = dynamic_cast<TBasePersistentBO*>(other.get());
  if (!p) throw EBOError(ClassName() + QStringLiteral(".IsSameBO() is not implemented"));
  return p == this;
}

IBaseBO TBasePersistentBO::Clone() {
  IBaseBO copy;
  if (!GetDataManager()->NewBO(GetClassGUID(), copy))
    throw EBOError(QStringLiteral("OPF doesn't support BO class: ") + GUIDToString(GetClassGUID()));
  return copy;
}

void TBasePersistentBO::SetID(TBOID id) {
  if (state_ != boSaving) throw EBOError(QStringLiteral("Only OPF may assign ID to a BO"));
  id_ = id;
}

void TBasePersistentBO::EnsureLoaded() {
  if (state_ != boID) return;
  // Fetched before the state changes: if there is no data manager, the exception leaves the object
  // in boID.
  auto dm = GetDataManager();
  // Leaving boID first keeps field reads during the load from starting another load.
  state_ = boLoading;
  readRow_ = {};
  try {
    dm->LoadBO(SharedThis());
  } catch (...) {
    // The load may have filled some fields before it raised; a half-read object must not remain.
    ClearData();
    state_ = boID;
    throw;
  }
  state_ = boData;
}

void TBasePersistentBO::CheckChangeable() const {
  if (state_ == boDeleted) throw EBOError(kDeletedChange);
}

void TBasePersistentBO::MarkChanged() {
  CheckChangeable();
  if (state_ == boData) state_ = boChanged;
}

void TBasePersistentBO::SetStrField(QString& field, const QString& value) {
  // The comparison below needs the stored value. With "Mari" stored, setting " Mari " trims to the
  // same text and changes nothing.
  if (state_ == boID) EnsureLoaded();
  const QString trimmed = trimText(value);
  if (trimmed == field) return;
  CheckChangeable();
  field = trimmed;
  MarkChanged();
}

void TBasePersistentBO::SetDateField(TIntDate& field, TIntDate value) {
  if (state_ == boID) EnsureLoaded();
  // Done before the comparison, so clearing a date that is already NoDate is no change.
  if (value == 0) value = NoDate;
  if (value == field) return;
  CheckChangeable();
  field = value;
  MarkChanged();
}

void TBasePersistentBO::Modified() {
  CheckChangeable();
  EnsureLoaded();
  if (state_ == boNew || state_ == boLoading) return;
  state_ = boChanged;
  if (auto* owned = dynamic_cast<IOwnedBO*>(this)) {
    if (auto owner = std::dynamic_pointer_cast<IOwnerBO>(owned->GetOwner())) owner->ChildChanged();
  }
}

void TBasePersistentBO::CheckValid() {
  IBOValidityInfoList errors;
  if (!IsValid(errors)) throw EBOError(QStringLiteral("Vigased andmed:\r\n") + errors->GetText());
}

void TBasePersistentBO::Save() {
  if (state_ != boNew && state_ != boChanged) return;
  // Runs before boSaving is set, so invalid data leaves the state untouched.
  CheckValid();
  auto dm = GetDataManager();
  const TBOState before = state_;
  // SetID accepts an identity only in this state.
  state_ = boSaving;
  try {
    dm->SaveBO(SharedThis());
  } catch (...) {
    state_ = before;
    // The data manager may have assigned an ID before it failed; resetting it keeps the object new
    // for a retry.
    if (before == boNew) id_ = 0;
    throw;
  }
  if (id_ == 0) {
    state_ = before;
    throw EBOError(QStringLiteral("Unassigned UID after saving"));
  }
  Refresh();
}

void TBasePersistentBO::Delete() {
  IPersistentBO owner;
  // Taken before Unload clears the object's data; the handle also keeps the owner alive until its
  // refresh.
  if (auto* owned = dynamic_cast<IOwnedBO*>(this))
    owner = std::dynamic_pointer_cast<TBasePersistentBO>(owned->GetOwner());
  GetDataManager()->DeleteBO(SharedThis());
  // Unload must precede boDeleted. An object with ID 7 passes through boID and ends deleted with
  // ID 7 still set; unloading it after boDeleted would zero the ID.
  Unload();
  state_ = boDeleted;
  // Comes last so that the owner reloads after the deletion. Its own unsaved field changes are
  // dropped too.
  if (owner) owner->Refresh();
}

void TBasePersistentBO::Unload() {
  ClearData();
  readRow_ = {};
  // boNew, boLoading and boSaving keep their state; only the fields and the read record go.
  if (state_ == boID || state_ == boData || state_ == boChanged)
    state_ = boID;
  else if (state_ == boDeleted)
    id_ = 0;
}

void TBasePersistentBO::Refresh() {
  ClearData();
  readRow_ = {};
  if (id_ != 0)
    state_ = boID;
  else if (state_ != boDeleted)
    state_ = boNew;
}

void TBasePersistentBO::InitWithID(TBOID id) {
  if (id == 0) return;
  id_ = id;
  readRow_ = {};
  state_ = boID;
}

void TBasePersistentBO::SetLoaded() { state_ = boData; }

QString TBasePersistentBO::NameForUser() {
  QString cls;
  try {
    // Locks directly instead of calling GetDataManager, which would raise for an object without a
    // data manager.
    if (auto dm = dataManager_.lock()) cls = dm->GetClassCaption(GetClassGUID());
  } catch (const vix::Exception&) {  // a class the data manager does not know: its name
  }
  const QString caption = GetCaption().trimmed();
  // With class caption "Isik" and caption "Mari" the result is Isik "Mari"; with an empty caption
  // it is Isik alone.
  if (caption.isEmpty()) return cls.isEmpty() ? ClassName() : cls;
  return (cls.isEmpty() ? ClassName() : cls) + QStringLiteral(" \"") + caption + u'"';
}

void TBasePersistentBO::SaveToStream(QIODevice& stream) {
  writeWord(stream, BOClassIDOfGUID(GetClassGUID()));
  writeWord(stream, 1);
  writeInt32(stream, id_);
}

void TBasePersistentBO::LoadFromStream(QIODevice& stream) {
  const std::uint16_t own = BOClassIDOfGUID(GetClassGUID());
  const std::uint16_t classID = readWord(stream);
  // Both header checks precede any assignment, so a rejected record leaves the object unchanged.
  if (classID != own) throw EBOError(QStringLiteral("Wrong BO class ID: %1, expected %2").arg(classID).arg(own));
  const std::uint16_t format = readWord(stream);
  if (format != 1) throw EBOError(QStringLiteral("Wrong stream format: %1 for BO class %2").arg(format).arg(own));
  const std::int32_t id = readInt32(stream);
  if (id != 0) {
    id_ = id;
    state_ = boID;
  }
}

}  // namespace vix::opf
