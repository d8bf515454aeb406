/*
 * Writes door codes from import rows into existing employment contracts. The key option decides
 * what the first column identifies; BeginImport loads the contracts into a map by that key, and
 * ImportRow looks each row up in it, so the key must be set before the pass begins. A row changes
 * a contract only if its key leads to one person and the latest contract does not overlap the
 * others.
 */
#include "exchange/impuksekood.h"

#include <algorithm>

#include "dm/dm.h"
#include "exchange/impshared.h"
#include "lib/exception.h"
#include "lib/months.h"
#include "model/boisik.h"
#include "model/ids.h"

namespace qor {

using vix::opf::IBaseBO;

TUksekoodImporter::TUksekoodImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager)
    : TBaseDataImporter(std::move(dataManager)) {
  AddField(QString::fromUtf8("Töötaja tunnus"), true, TImpFieldType::ftString,
           {QStringLiteral("isikukood"), QStringLiteral("kood"), QStringLiteral("tabnr"),
            QStringLiteral("lepingu number"), QStringLiteral("lepingu kood")});
  AddField(QStringLiteral("Uksekood"), true, TImpFieldType::ftString, {QStringLiteral("kaart")});
}

// Key 3 forces the update option on, but moving from key 3 to another key does not turn it off
// again.
void TUksekoodImporter::SetKeyField(int key) {
  key_ = key;
  if (key_ == 3) update_ = true;
}

void TUksekoodImporter::BuildOptions(TImportOptionPanel& panel, int& top, int labelWidth) {
  TImportOptionPanel* p = &panel;
  // Count before the combo is added is the index the combo gets, so this must come first.
  keyOption_ = panel.Count();
  TImportOption& key = AddOptionCombo(
      panel, top,
      [this, p] {
        SetKeyField(imp::OptionValue(*p, keyOption_, -1));
        // The check box is added after the combo, so its index may still be -1 or lie outside the
        // panel when this runs.
        if (key_ == 3 && updateOption_ >= 0 && updateOption_ < p->Count()) p->Option(updateOption_).Value = 1;
      },
      QString::fromUtf8("Isikukood,Töötaja kood,Töölepingu number,Uksekood"), QStringLiteral("&Isiku identifikaator"),
      labelWidth);
  key.Value = key_;
  updateOption_ = imp::AddOptionCheckBox(panel, top, QStringLiteral("Uuenda olemasolevaid uksekoode"), update_);
  TImportOption& box = panel.Option(updateOption_);
  box.Enabled = [this] { return key_ >= 0 && key_ <= 2; };
  box.OnChange = [this, p] { SetUpdateExisting(imp::OptionValue(*p, updateOption_, 0) != 0); };
}

void TUksekoodImporter::ReadSetup(const QString& fileName) {
  TBaseDataImporter::ReadSetup(fileName);
  const QString section = QStringLiteral("setup");
  update_ = Setup()->Ini().ReadBool(section, QStringLiteral("Update"), update_);
  // The key is read after Update so that key 3 has the last word: with Update false and isikuID 3,
  // update_ first becomes false and then true.
  SetKeyField(Setup()->Ini().ReadInteger(section, QStringLiteral("isikuID"), key_));
}

std::vector<TPersonalDataUse> TUksekoodImporter::PersonalDataUses() const {
  const QString uksekood = QStringLiteral("Uksekood");
  std::vector<TPersonalDataUse> uses;
  if (key_ == 0 || key_ == 1)
    uses.push_back({cid::IBOIsik, key_ == 0 ? QStringLiteral("Isikukood") : QStringLiteral("Kood"), 0});
  else if (key_ == 3)
    uses.push_back({cid::IBOTooleping, uksekood, 0});
  uses.push_back({cid::IBOTooleping, uksekood, 1, TPersonalDataUse::Write});
  return uses;
}

void TUksekoodImporter::BeginImport() {
  TBaseDataImporter::BeginImport();
  // The option handler stores -1 when the combo has no value, and the setup file can hold any
  // integer, so the range is checked here before the key picks a branch.
  if (key_ < 0 || key_ > 3)
    throw vix::Exception(QStringLiteral("Tundmatu isiku identifitseerimise elemendi index: %1").arg(key_));
  if (key_ == 3) update_ = true;
  contracts_.clear();
  if (key_ == 2 || key_ == 3) {
    // The descending order by Alates is kept by push_back, and ImportRow depends on it to find the
    // latest contract at the front.
    for (const IBOTooleping& c : imp::LoadAll<TBOTooleping>(DataManager(), QStringLiteral("Alates"), true))
      contracts_[key_ == 2 ? c->Kood() : c->Uksekood()].push_back(c);
    return;
  }
  // By the person's code: the persons first, so that the contracts find them loaded.
  QHash<vix::TBOID, QString> keyOf;
  for (const IBOIsik& p : imp::LoadAll<TBOIsik>(DataManager()))
    keyOf.insert(p->GetID(), key_ == 0 ? p->Isikukood() : p->Kood());
  for (const IBOTooleping& c : imp::LoadAll<TBOTooleping>(DataManager(), QStringLiteral("Alates"), true))
    if (const IBOIsik person = c->Isik(); person && keyOf.contains(person->GetID()))
      contracts_[keyOf.value(person->GetID())].push_back(c);
}

void TUksekoodImporter::ImportRow(const TFieldArray& fields, IBaseBO& bo) {
  bo = nullptr;
  const QString value = FieldText(fields[0]);
  if (value.isEmpty()) return;
  // The map is not rebuilt while rows are imported. With key 3, rows therefore look up the codes
  // as they were loaded: after a row changes A to B, a row for B still finds the contract that had
  // B at the start.
  const auto found = contracts_.constFind(value);
  if (found == contracts_.constEnd() || found->empty()) {
    LogRowError(QString::fromUtf8("Tunnusele \"%1\" ei vasta ükski tööleping").arg(value), fields);
    return;
  }
  const std::vector<IBOTooleping>& list = *found;
  const IBOTooleping contract = list.front();
  const IBOIsik person = contract->Isik();
  for (size_t i = 1; i < list.size(); ++i) {
    const IBOIsik other = list[i]->Isik();
    // One key value can lead to contracts of different persons, for instance when two persons'
    // contracts share a number, and then no contract can be chosen.
    if (!imp::SameBO(other.get(), person.get())) {
      LogRowError(QStringLiteral("Tunnusele \"%1\" vastab rohkem kui yks isik").arg(value), fields);
      return;
    }
  }
  for (size_t i = 1; i < list.size(); ++i) {
    // Only the latest contract is compared with the rest. If it runs from 1 March to 31 December,
    // an older one ending on 31 March rejects the row, while one ending on 28 February does not.
    if (vix::lib::RangesOverlap(contract->Alates(), contract->Kuni(), list[i]->Alates(), list[i]->Kuni())) {
      LogRowError(QStringLiteral("Samaaegselt kehtib rohkem kui yks tooleping"), fields);
      return;
    }
  }
  // Without the update option, a contract with code 12 keeps it when the row says 34; one with no
  // code takes 34.
  if (contract->Uksekood().isEmpty() || update_) contract->Uksekood.Set(FieldText(fields[1]));
  if (!imp::IsNewOrChanged(*contract)) {
    bo = contract;
    return;
  }
  if (!ListIfValid(contract, fields)) {
    // The contract object stays in the map for later rows, so the rejected code has to be taken
    // back unless the contract was already listed.
    if (!IsImported(contract)) contract->Refresh();
    return;
  }
  bo = contract;
}

}  // namespace qor
