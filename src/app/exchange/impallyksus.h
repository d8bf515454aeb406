#pragma once
#include <vector>

#include "exchange/basedataimporter.h"
#include "exchange/passindex.h"
#include "model/registers.h"

// The importer of subunits (class 5), a name hierarchy with periods of use whose parent a
// row names by its "structure".
namespace qor {

// Fields "Allüksuse nimi" ("yksuse nimi", required), "Allüksuse kood" ("yksuse kood";
// required when the subunit's Kood column is NOT NULL or it is the key), "Allüksuse
// struktuur" ("yksuse struktuur"), "Allüksus kasutusel alates" and "Allüksus kasutusel
// kuni" (each required when its column is NOT NULL). The key (option "&Allüksuse
// identifikaator", setup key allyksus): 0 the name, 1 the code; its field is always
// required.
//
// "In time" below: with both date columns mapped, a subunit's period of use overlaps the
// row's (open ends allowed); otherwise every subunit is in time. A row:
// 1. the key text or the name empty (or the key column not mapped) gives nothing;
// 2. a non-empty structure names the parent by the key: the first of this pass's subunits
//    in time, else the first stored one in time; a second candidate rejects the row
//    "Rohkem kui 1 potentsiaalne ylemstruktuur tunnusega \"" + structure + "\"", none
//    "Struktuuri \"" + structure + "\" kindlakstegemine ebaonnestus";
// 3. with a parent, its first stored child of the row's key (without regard to case) in
//    time is the row's subunit; without one, the first stored subunit of the key (exactly);
// 4. else this pass's subunits of the key, searched as the stored ones are (with a parent,
//    its children in time; a subunit of another parent is another subunit): the first is
//    taken, a later one replacing it when its Alates differs from the taken one's and
//    equals the row's start, or (key 0, a code given) when its Kood differs from the taken
//    one's and equals the row's code;
// 5. else a new subunit with the name, code, parent and period, validated and listed (or
//    logged).
// Stored subunits are found as the database compares the key, exactly (a parent's children
// without regard to case); this pass's without regard to case.
class TAllyksusBOImporter : public TBaseDataImporter {
 public:
  explicit TAllyksusBOImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager);

  int KeyField() const { return key_; }
  void SetKeyField(int key) { key_ = key; }

  bool IsRequired(int index) const override;
  int HasOptions() const override { return 1; }
  // The option row "&Allüksuse identifikaator" ("Allüksuse nimi", "Allüksuse kood").
  void BuildOptions(TImportOptionPanel& panel, int& top, int labelWidth) override;
  // True when a key is chosen.
  bool CanImport(TImportOptionPanel& panel) override;
  void ReadSetup(const QString& fileName) override;
  // Raises vix::Exception "Tundmatu allyksuse identifitseerimise elemendi index: " + key for
  // a key that is not 0 or 1; loads the stored subunits by the key.
  void BeginImport() override;
  void ImportRow(const TFieldArray& fields, vix::opf::IBaseBO& bo) override;

 private:
  QString KeyOf(TBOAllyksus& y) const { return key_ == 1 ? y.Kood() : y.Name(); }

  int key_ = 0;
  bool koodNotNull_;
  int keyOption_ = -1;
  TPassIndex<TBOAllyksus> stored_{false};       // stored subunits by the key, as the database compares
  TPassIndex<TBOAllyksus> storedFolded_{true};  // the same by the key folded (a parent's children)
  TPassIndex<TBOAllyksus> made_{true};          // this pass's subunits by the key, folded
};

}  // namespace qor
