#pragma once
#include "exchange/basedataimporter.h"
#include "exchange/passindex.h"
#include "model/boisik.h"

// The importer of persons (class 1). The contract and annex importers embed it and give it
// the same rows.
namespace qor {

// Fields "Eesnimi", "Perenimi" ("perekonnanimi"), both required, "Isikukood" and "Töötaja
// kood" ("tootaja kood"), each required when its column is NOT NULL or it is the key.
//
// Options: the key (setup key isikuID = the key field - 2): field 2 (Isikukood) or 3 (the
// person's Kood), by default 2 when the database keeps Isikukood unique, else 3 when it
// keeps the person's Kood unique, else 2; and whether persons found in the database take
// the row's names and codes (uuendaIsikuandmeid, default off).
//
// A row: the key value (trimmed; empty gives nothing, silently) looks up the stored persons
// as the database compares it, exactly:
// - none: a person this pass listed (new or changed) whose key equals the value without
//   regard to case is the row's person, and it takes the row's codes where its own are empty; else a new person
//   gets the row's values;
// - one: that person, given the row's values only with the update option;
// - more: the row is logged "Koodile vastab " + count + " isikut".
// Setting a person's values from a row sets only the values the row has: an empty value
// never clears a stored one. A new or changed person is validated and listed (an invalid
// one logged, and a stored one given back its stored values); a person found and left
// unchanged is answered but not listed.
class TIsikBOImporter : public TBaseDataImporter {
 public:
  explicit TIsikBOImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager);

  // The default key from the table metadata (see the class comment).
  static int DefaultKeyField(TDataMngrFireBirdUIB& dm);
  int KeyField() const { return key_; }
  void SetKeyField(int field) { key_ = field; }
  bool UpdateExisting() const { return update_; }
  void SetUpdateExisting(bool value) { update_ = value; }

  bool IsRequired(int index) const override;
  int HasOptions() const override { return 2; }
  // The check box "Uuenda olemasolevate isikute andmeid", then the option row "&Isiku
  // identifikaator" ("Isikukood", "Töötaja kood"); without a label width (0 or less) the
  // width of the caption "Isiku identifikaator".
  void BuildOptions(TImportOptionPanel& panel, int& top, int labelWidth) override;
  // Takes the update option from the check box; true when the key is field 2 or 3.
  bool CanImport(TImportOptionPanel& panel) override;
  void ReadSetup(const QString& fileName) override;
  // isikuID and uuendaIsikuandmeid of the setup's [setup] section.
  void ReadOptions(const TImportSetup& setup);
  // The key's code (field 2 or 3); with the update option the names and both codes.
  std::vector<TPersonalDataUse> PersonalDataUses() const override;
  // Raises vix::Exception "Tundmatu isiku identifitseerimise elemendi index: " + the key field
  // for a key that is not field 2 or 3; loads the stored persons by the key.
  void BeginImport() override;
  void ImportRow(const TFieldArray& fields, vix::opf::IBaseBO& bo) override;
  // The row's person; nullptr when the row gives none.
  IBOIsik ImportPerson(const TFieldArray& fields);

 private:
  void SetFromRow(TBOIsik& person, const TFieldArray& fields);

  int key_;
  bool update_ = false;
  bool codeNotNull_;
  bool koodNotNull_;
  int updateOption_ = -1;  // the options' places in the panel BuildOptions filled
  int keyOption_ = -1;
  TPassIndex<TBOIsik> stored_{false};  // stored persons by the key, as the database compares
  TPassIndex<TBOIsik> made_{true};     // the imported list (new and changed persons) by the key, folded
};

}  // namespace qor
