#pragma once
#include <cstdint>
#include <memory>

#include "lib/types.h"
#include "opf/bo.h"
#include "opf/errors.h"
#include "opf/field.h"

// TBasePersistentBO: the base of every stored business object.
//
// An object belongs to the data manager that created it (held as std::weak_ptr: the
// data manager owns the caches that own objects). It does no database work itself:
// loads, saves, deletes, new objects, captions and metadata go to the data manager.
//
// Lifecycle (TBOState): created by identity in boID, loaded on the first read
// (EnsureLoaded: boLoading, then boData), boChanged after a setter stored a different
// value, boSaving while the data manager writes it, boDeleted after Delete (final).
// A failed load or save leaves the object as it was before (see EnsureLoaded, Save).
namespace vix::opf {

class IOPFInternal;

// What an object was read from: a hash of the stored values of its mapped columns as the
// read found them (fb::Statement::columnHash of each, in the order of its class record's
// Fields) and which of those columns the read held. A save on a server compares it with
// the row it replaces, so that a row another connection changed or deleted since this one
// read it is not overwritten (the database binding's TFBQuery::ExecuteRow).
struct TReadRow {
  std::uint64_t Hash = 0;
  std::uint64_t Columns = 0;  // bit k: field k was read; none: nothing known of the read
  bool Known() const { return Columns != 0; }
  // Field k (0..63) read holding a value of hash `value`; each field is mixed in at its
  // place (boost's hash_combine with the field's number).
  void Add(int k, std::uint64_t value) {
    value ^= static_cast<std::uint64_t>(k + 1) * 0x9e3779b97f4a7c15ULL;
    Hash ^= value + 0x9e3779b97f4a7c15ULL + (Hash << 12) + (Hash >> 4);
    Columns |= std::uint64_t{1} << k;
  }
};

class TBasePersistentBO : public TBaseBO, public IStreamable {
 public:
  // A standalone object in boNew with ID 0 and no data manager. Objects of the system
  // are made by the data manager (TBOClass::Create), which sets both.
  TBasePersistentBO() = default;

  static const TBOClass& StaticClass();
  const TBOClass& GetBOClass() const override { return StaticClass(); }

  IOPFBOMetadataPtr GetMetadata() override;  // the data manager's metadata of the class
  QString GetClassCaption() override;        // the caption registered for the class
  // True exactly when `other` is this very object; nullptr gives False; an object that is
  // not persistent raises EBOError "<class>.IsSameBO() is not implemented". Final: list
  // membership indexes objects by address on the strength of this rule.
  bool IsSameBO(const IBaseBO& other) final;
  // A new object of the same class from the data manager (ID 0, boNew); raises EBOError
  // "OPF doesn't support BO class: {GUID}" when the data manager makes none. Descendants
  // copy their own fields after the inherited step; identity, state and children are not copied.
  IBaseBO Clone() override;

  TBasePersistentBO* GetObject() { return this; }
  long GetRefCount() const { return weak_from_this().use_count(); }
  TBOState GetState() const { return state_; }
  TBOID GetID() const { return id_; }
  // Only a business-object manager assigns the identity, during the save (boSaving);
  // otherwise raises EBOError "Only OPF may assign ID to a BO".
  void SetID(TBOID id);

  // Deletes the object through the data manager (in any state), then Unload and
  // boDeleted; an owned object's persistent owner is refreshed. A failure of the data
  // manager passes on and leaves the object as it was.
  virtual void Delete();
  // Only in boNew and boChanged, otherwise returns at once. Validates (CheckValid), sets
  // boSaving, has the data manager write the object, and ends with Refresh (boID with the
  // stored identity). When the data manager fails, the object gets back the state it had
  // (a new object keeps ID 0) and the exception passes on, so a retry saves again.
  // Raises EBOError "Unassigned UID after saving" (object back as before) when the
  // data manager answered without an identity.
  virtual void Save();
  // Drops the loaded fields: boID when ID is set (a deleted object included), else boNew
  // unless deleted.
  virtual void Refresh();
  // A child or a stream property changed: loads the object when only identified; then,
  // unless boNew or boLoading, sets boChanged and tells an IOwnerBO owner (ChildChanged).
  // On a deleted object raises EBOError "Kustutatud objekti ei saa muuta".
  virtual void Modified();

  // Stream record: Word class id, Word format 1, Int32 ID (see docs/bo-stream-record.md).
  // Writing does not load the object. Reading raises EBOError "Wrong BO class ID: n,
  // expected m" or "Wrong stream format: n for BO class m", or "Stream read error" when
  // the stream ends early; an ID read that is not 0 becomes the identity (boID).
  void LoadFromStream(QIODevice& stream) override;
  void SaveToStream(QIODevice& stream) override;

  // In boID: boLoading, the data manager's load, boData. Every other state: nothing.
  // When the load fails the fields are dropped, the state is boID again and the
  // exception passes on, so the next read tries again.
  void EnsureLoaded();
  // After a setter stored a different value: boData becomes boChanged; in boDeleted it
  // raises EBOError "Kustutatud objekti ei saa muuta"; other states stay.
  void MarkChanged();
  // ClearData; boID, boData, boChanged become boID; a deleted object loses its ID.
  void Unload();
  // Raises EBOError "Vigased andmed:\r\n" + the findings' text when IsValid answers False.
  void CheckValid();
  // For managers that build objects from their own rows: ID (when not 0) and boID.
  void InitWithID(TBOID id);
  // For managers that filled the fields themselves: boData.
  void SetLoaded();
  // Whether an editor shows the object now (TEditHold): a reload of a list
  // (ReloadBOs) leaves it as it is, so the user's edit is not read over.
  bool IsHeldForEdit() const { return editHolds_ != 0; }
  // Whether a reload may read the object again: loaded, unchanged (boData) and held by no
  // editor. New, changed, saving and deleted objects keep what they hold.
  bool IsReloadable() const { return state_ == boData && editHolds_ == 0; }
  // For managers whose transaction was rolled back after they gave the object an
  // identity: puts back the identity and state it had before the write.
  void RestoreIdentity(TBOID id, TBOState state) {
    id_ = id;
    state_ = state;
  }
  // What the object's stored fields were read from (see TReadRow); empty while nothing is
  // known (a new object, one not loaded, or one whose loader keeps no record). Dropped with
  // the loaded fields (Refresh, Unload); a failed save keeps it.
  const TReadRow& ReadRow() const { return readRow_; }
  // For the database binding, as it reads or writes the object's row.
  void SetReadRow(const TReadRow& row) { readRow_ = row; }

  // How a message to the user names this object: its class caption and its caption in
  // quotes. Classes whose caption alone does not tell the user which object it is (a
  // schedule activity: whose, which day) say more.
  virtual QString NameForUser();

  // The data manager; raises EOPFError "BO has no data manager (<class>)" when the object
  // was made without one or the data manager is gone.
  std::shared_ptr<IOPFInternal> GetDataManager() const;
  // Whether GetDataManager answers one.
  bool HasDataManager() const { return !dataManager_.expired(); }
  // This object as a counted handle (the object must be owned by a shared_ptr).
  IPersistentBO SharedThis();

 protected:
  // Drops loaded field values and child lists. The base resets every property field of
  // the class's table (TPropInfo::Reset, ancestors' too); a class that keeps more (child
  // lists, caches, values outside the table) drops them after the inherited step.
  virtual void ClearData();
  // Run by a field's Set (and the setters that are written out) after the object was
  // loaded and before a different value is stored; the base does nothing. Classes that
  // must remember their stored state before the first change override it.
  virtual void BeforeChange() {}

  // Setter helpers: load when only identified, store only a different value, then mark
  // changed. A deleted object refuses a different value before anything is stored.
  void SetStrField(QString& field, const QString& value);  // trims the value
  void SetDateField(TIntDate& field, TIntDate value);      // 0 becomes NoDate
  template <class V>
  void SetField(V& field, const V& value) {
    if (state_ == boID) EnsureLoaded();
    if (field == value) return;
    CheckChangeable();
    field = value;
    MarkChanged();
  }
  template <class P>
  void SetBOField(std::shared_ptr<P>& field, const std::shared_ptr<P>& value) {
    if (state_ == boID) EnsureLoaded();
    if (!BOsDiffer(field, value)) return;
    CheckChangeable();
    field = value;
    MarkChanged();
  }
  // Raises EBOError "Kustutatud objekti ei saa muuta" in boDeleted.
  void CheckChangeable() const;
  // For subclasses that manage their state themselves (and tests).
  void SetState(TBOState state) { state_ = state; }

 private:
  friend class TBOClass;
  friend class TFieldBase;
  friend class TEditHold;
  void Construct(std::weak_ptr<IOPFInternal> dataManager, TBOID id);

  TBOID id_ = 0;
  TBOState state_ = boNew;
  std::uint16_t editHolds_ = 0;  // open editors showing the object (TEditHold)
  TReadRow readRow_;
  std::weak_ptr<IOPFInternal> dataManager_;
};

// Marks an object as shown by an editor while it lives (editors nest: an object may be
// held more than once). Holds the object with a count, so it outlives the edit.
class TEditHold {
 public:
  // nullptr holds nothing.
  explicit TEditHold(IPersistentBO bo) : bo_(std::move(bo)) {
    if (bo_) ++bo_->editHolds_;
  }
  ~TEditHold() {
    if (bo_) --bo_->editHolds_;
  }
  TEditHold(const TEditHold&) = delete;
  TEditHold& operator=(const TEditHold&) = delete;

 private:
  IPersistentBO bo_;
};

// The identity of `bo`: 0 for nullptr and for an object that is not persistent.
inline TBOID IdOf(const IBaseBO& bo) {
  const auto persistent = std::dynamic_pointer_cast<TBasePersistentBO>(bo);
  return persistent ? persistent->GetID() : 0;
}

}  // namespace vix::opf
