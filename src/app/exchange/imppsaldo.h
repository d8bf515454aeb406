#pragma once
#include <QHash>
#include <QPair>
#include <vector>

#include "exchange/basedataimporter.h"
#include "exchange/passindex.h"
#include "model/boisik.h"
#include "model/puudumised.h"

// The importer of vacation balances (class 48): a person's balance of vacation days at a
// date.
namespace qor {

// Fields "Isik" ("isikukood", "kood", "lepingu number", "lepingu kood"), "Kuupäev"
// ("kuupaev") and "Saldo" (Currency), all required. The person key (option "&Isiku
// identifikaator", setup key isikuID): 0 the personal identification code, 1 the employee
// code, 2 the number of one of the person's contracts; found as the database compares it,
// exactly.
//
// A row: the trimmed key value (empty gives nothing); unless exactly one person has it,
// "Koodile vastab " + count + " isikut". The balance of that person and day, stored or made
// by an earlier row of this pass, takes the row's value; else a new balance of the person,
// day and value. New or changed, it is validated and listed (or logged). So two rows of one
// person and day give one balance, the later row's value.
class TPuhkuseSaldoBOImporter : public TBaseDataImporter {
 public:
  explicit TPuhkuseSaldoBOImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager);
  ~TPuhkuseSaldoBOImporter() override;

  int KeyField() const { return key_; }
  void SetKeyField(int key) { key_ = key; }

  int HasOptions() const override { return 1; }
  // The option row "&Isiku identifikaator" ("Isikukood", "Töötaja kood", "Töölepingu
  // number").
  void BuildOptions(TImportOptionPanel& panel, int& top, int labelWidth) override;
  void ReadSetup(const QString& fileName) override;
  // The person's code of key 0 or 1.
  std::vector<TPersonalDataUse> PersonalDataUses() const override;
  // Raises vix::Exception "Tundmatu isiku identifitseerimise elemendi index: " + key for a
  // key outside 0..2; loads the persons by the key.
  void BeginImport() override;
  void ImportRow(const TFieldArray& fields, vix::opf::IBaseBO& bo) override;

 private:
  using TDayKey = QPair<vix::TBOID, vix::TIntDate>;
  // The listed balances' persons read their balances again.
  void ResetPersons() noexcept;
  void LoadBalances();

  int key_ = 0;
  int keyOption_ = -1;
  TPassIndex<TBOIsik> persons_{false};             // key 0 and 1
  QHash<QString, std::vector<IBOIsik>> byNumber_;  // key 2: the persons of a contract number
  bool balancesLoaded_ = false;
  QHash<TDayKey, IBOPuhkuseSaldo> balances_;  // stored, then this pass's, by person and day
};

}  // namespace qor
