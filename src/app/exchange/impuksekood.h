#pragma once
#include <QHash>
#include <vector>

#include "exchange/basedataimporter.h"
#include "exchange/passindex.h"
#include "schedule/botooleping.h"

// The importer of door codes: writes the code (Uksekood) of employment contracts (class 2)
// found by a person or contract key.
namespace qor {

// Fields "Töötaja tunnus" ("isikukood", "kood", "tabnr", "lepingu number", "lepingu kood")
// and "Uksekood" ("kaart"), both required. The key (option "&Isiku identifikaator", setup
// key isikuID): 0 the person's personal identification code, 1 the person's employee code,
// 2 the contract's number, 3 the contract's door code, found as the database compares them,
// exactly. The update option (check box "Uuenda olemasolevaid uksekoode", setup key Update):
// whether a contract that has a door code takes the row's; key 3 always updates (a contract
// found by its door code has one), on every road.
//
// A row: the trimmed key value (empty gives nothing); the contracts of the key, latest
// start first: none: "Tunnusele \"" + value + "\" ei vasta ükski tööleping"; of several
// persons: "Tunnusele \"" + value + "\" vastab rohkem kui yks isik"; else the latest, unless
// its period overlaps another's: "Samaaegselt kehtib rohkem kui yks tooleping". The
// contract takes the row's code when it has none or with the update option; changed, it is
// validated and listed (or logged); unchanged, it is not listed.
class TUksekoodImporter : public TBaseDataImporter {
 public:
  explicit TUksekoodImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager);

  int KeyField() const { return key_; }
  // Key 3 turns the update option on.
  void SetKeyField(int key);
  bool UpdateExisting() const { return update_; }
  void SetUpdateExisting(bool value) { update_ = value || key_ == 3; }

  int HasOptions() const override { return 2; }
  // The option row "&Isiku identifikaator" ("Isikukood", "Töötaja kood", "Töölepingu
  // number", "Uksekood"), then the check box "Uuenda olemasolevaid uksekoode" at left 7 and
  // top + 8, showing the update option and enabled only for keys 0 to 2; choosing key 3
  // checks it.
  void BuildOptions(TImportOptionPanel& panel, int& top, int labelWidth) override;
  void ReadSetup(const QString& fileName) override;
  // The person's code of key 0 or 1 or the door code of key 3, and the door code written.
  std::vector<TPersonalDataUse> PersonalDataUses() const override;
  // Raises vix::Exception "Tundmatu isiku identifitseerimise elemendi index: " + key for a
  // key outside 0..3; loads the contracts by the key.
  void BeginImport() override;
  void ImportRow(const TFieldArray& fields, vix::opf::IBaseBO& bo) override;

 private:
  int key_ = 0;
  bool update_ = false;
  int keyOption_ = -1;
  int updateOption_ = -1;
  // The contracts of a key value, latest start first.
  QHash<QString, std::vector<IBOTooleping>> contracts_;
};

}  // namespace qor
