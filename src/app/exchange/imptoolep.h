#pragma once
#include <unordered_set>

#include "exchange/basedataimporter.h"
#include "exchange/impisik.h"
#include "exchange/passindex.h"
#include "schedule/botooleping.h"

// The importer of employment contracts (class 2) with their persons. The annex importer
// embeds it and gives it the same rows.
namespace qor {

// Fields "Eesnimi", "Perenimi", "Isikukood", "Töötaja kood" (the person's fields, the last
// two required as the person importer's), "Töölepingu number" ("lepingu number", "lepingu
// kood"; required when the contract's Kood column is NOT NULL), "Töölepingu alguskuupäev"
// ("leping alates", required), "Töölepingu lõppkuupäev" ("leping kuni"), "Töölepingu
// uksekood" ("uksekood"). The options, the options page and CanImport are the embedded
// person importer's, which is given every row first and logs into this importer's log.
//
// A row with a person: among the person's contracts, in their order, one whose Kood equals
// the row's number without regard to case and starts on the row's start is the row's
// contract: it takes the row's end when the end column is mapped and the row's door code
// when that is not empty; one of that number overlapping the row's period rejects the row
// "Olemas sama koodiga leping kattuvate kuupaevadega". Else a new contract with the row's
// values, compared with this pass's contracts of the person and number (without regard to
// case): one with the same start and end is the row's contract (the new one dropped
// silently), an overlapping one rejects the row as above. A new or changed contract is
// validated and listed (an invalid one logged; a stored one given back its stored values).
//
// A row without a person: when a person column is mapped, "Isiku tuvastamine ebaonnestus"
// (after what the person importer logged for the row, if anything); else the stored contracts of the
// number (exactly, as the database compares): without a start exactly one is the contract,
// else "Koodiga \"" + number + "\" on " + count + " toolepingut"; with a start the one of
// that start ("Sama koodi ja alguskuupaevaga on mitu toolepingut" when two are), unchanged
// and unlisted; no number: "Toolepingu kood on maaramata".
//
// Saved: the selected contracts, after the persons they refer to that the pass made or
// changed, in one transaction; a person also when a row accepted its contract unchanged.
// A person of a row whose contract was rejected or left unselected is not saved.
class TToolepingBOImporter : public TBaseDataImporter {
 public:
  explicit TToolepingBOImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager);

  TIsikBOImporter& Persons() { return persons_; }
  const TIsikBOImporter& Persons() const { return persons_; }

  bool IsRequired(int index) const override;
  int HasOptions() const override { return persons_.HasOptions(); }
  void BuildOptions(TImportOptionPanel& panel, int& top, int labelWidth) override {
    persons_.BuildOptions(panel, top, labelWidth);
  }
  bool CanImport(TImportOptionPanel& panel) override { return persons_.CanImport(panel); }
  void ReadSetup(const QString& fileName) override;
  // The person importer's, then the door code a row gives a contract it may have found.
  std::vector<TPersonalDataUse> PersonalDataUses() const override;
  void BeginImport() override;
  void EndImport() override;
  void ImportRow(const TFieldArray& fields, vix::opf::IBaseBO& bo) override;
  int ExtraListCount() const override;
  vix::opf::IAnyBOList ExtraList(int index) const override;

  // The row's contract; nullptr when the row gives none (rejected rows are logged).
  IBOTooleping ImportContract(const TFieldArray& fields);

 private:
  // The persons of this pass (new or changed) that `keep` holds, in list order.
  vix::opf::IAnyBOList SavedPersons(const std::unordered_set<const vix::opf::TBaseBO*>& keep) const;
  friend class TToolepingulisaBOImporter;

  TIsikBOImporter persons_;
  bool numberNotNull_;
  TPassIndex<TBOTooleping> byNumber_{false};  // stored contracts by Kood, read on first use
  bool byNumberLoaded_ = false;
  // This pass's new contracts by person (address) and number, folded.
  std::unordered_map<const TBOIsik*, TPassIndex<TBOTooleping>> made_;
  // Persons of rows that accepted their stored contract unchanged.
  std::unordered_set<const vix::opf::TBaseBO*> kept_;
};

}  // namespace qor
