/*
 * Turns import rows into employment contracts, and saves the persons they refer to along with
 * them. ImportRow hands each row to ImportContract, which first lets the embedded person importer
 * resolve the person, then finds, changes or creates a contract. BeginImport must run before the
 * rows, because the contracts made and the persons kept are remembered by raw address for one pass
 * only. After the rows, ExtraList combines the kept persons with those of the selected contracts
 * to decide which persons are saved.
 */
#include "exchange/imptoolep.h"

#include "dm/dm.h"
#include "exchange/impshared.h"
#include "lib/months.h"
#include "model/ids.h"
#include "opf/errors.h"

namespace qor {

using vix::NoDate;
using vix::TIntDate;
using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

namespace {

const QString kOverlap = QStringLiteral("Olemas sama koodiga leping kattuvate kuupaevadega");

}  // namespace

TToolepingBOImporter::TToolepingBOImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager)
    : TBaseDataImporter(dataManager), persons_(dataManager) {
  persons_.SetLogOwner(this);
  // Read before the fields are added, because the number field takes its required flag from it.
  numberNotNull_ = IsRequiredColumn(TBOTooleping::StaticClass().GUID(), QStringLiteral("Kood"));
  // The order of the AddField calls fixes the indexes used everywhere below: 0 to 3 person, 4
  // number, 5 start, 6 end, 7 door code. Inserting a field shifts them.
  AddField(QStringLiteral("Eesnimi"), false, TImpFieldType::ftString);
  AddField(QStringLiteral("Perenimi"), false, TImpFieldType::ftString);
  AddField(QStringLiteral("Isikukood"), false, TImpFieldType::ftString);
  AddField(QString::fromUtf8("Töötaja kood"), false, TImpFieldType::ftString, {QStringLiteral("tootaja kood")});
  AddField(QString::fromUtf8("Töölepingu number"), numberNotNull_, TImpFieldType::ftString,
           {QStringLiteral("lepingu number"), QStringLiteral("lepingu kood")});
  AddField(QString::fromUtf8("Töölepingu alguskuupäev"), true, TImpFieldType::ftDate,
           {QStringLiteral("leping alates")});
  AddField(QString::fromUtf8("Töölepingu lõppkuupäev"), false, TImpFieldType::ftDate, {QStringLiteral("leping kuni")});
  AddField(QString::fromUtf8("Töölepingu uksekood"), false, TImpFieldType::ftString, {QStringLiteral("uksekood")});
}

bool TToolepingBOImporter::IsRequired(int index) const {
  // Fields 2 and 3 were added as not required, but the person importer decides this by its own
  // state, so it is asked on each call. Its fields must keep the same indexes as here.
  if (index == 2 || index == 3) return persons_.IsRequired(index);
  return TBaseDataImporter::IsRequired(index);
}

void TToolepingBOImporter::ReadSetup(const QString& fileName) {
  TBaseDataImporter::ReadSetup(fileName);
  persons_.ReadOptions(*Setup());
}

std::vector<TPersonalDataUse> TToolepingBOImporter::PersonalDataUses() const {
  std::vector<TPersonalDataUse> uses = persons_.PersonalDataUses();
  uses.push_back({cid::IBOTooleping, QStringLiteral("Uksekood"), 7, TPersonalDataUse::Write});
  return uses;
}

void TToolepingBOImporter::BeginImport() {
  TBaseDataImporter::BeginImport();
  persons_.BeginImport();
  byNumber_.Clear();
  byNumberLoaded_ = false;
  // The keys are plain addresses. Left over from an earlier pass, one could match an unrelated
  // object that was later allocated at the same place.
  made_.clear();
  kept_.clear();
}

void TToolepingBOImporter::EndImport() {
  TBaseDataImporter::EndImport();
  persons_.EndImport();
}

void TToolepingBOImporter::ImportRow(const TFieldArray& fields, IBaseBO& bo) {
  const IBOTooleping contract = ImportContract(fields);
  bo = contract;
  // A contract that was accepted but is not in the import list had nothing to change. Its person
  // may still be new or changed, and without this entry would not be saved.
  if (contract && !IsImported(contract))
    if (const IBOIsik person = contract->Isik()) kept_.insert(person.get());
}

IBOTooleping TToolepingBOImporter::ImportContract(const TFieldArray& fields) {
  const QString number = FieldText(fields[4]);
  const TIntDate start = FieldDate(fields[5]);
  const TIntDate end = FieldDate(fields[6]);
  const IBOIsik person = persons_.ImportPerson(fields);

  if (!person) {
    if (HasColumn(fields[0]) || HasColumn(fields[1]) || HasColumn(fields[2]) || HasColumn(fields[3])) {
      LogRowError(QStringLiteral("Isiku tuvastamine ebaonnestus"), fields);
      return nullptr;
    }
    if (number.isEmpty()) {
      LogRowError(QStringLiteral("Toolepingu kood on maaramata"), fields);
      return nullptr;
    }
    // Loaded only when a row without a person needs it, so a file that names its persons does not
    // pay for reading the stored contracts.
    if (!byNumberLoaded_) {
      byNumber_.LoadStored(DataManager(), [](TBOTooleping& c) { return c.Kood(); });
      byNumberLoaded_ = true;
    }
    const auto& found = byNumber_.Find(number);
    if (!HasColumn(fields[5]) || fields[5]->IsNull()) {
      if (found.size() == 1) return found.front();
      LogRowError(QStringLiteral("Koodiga \"%1\" on %2 toolepingut").arg(number).arg(found.size()), fields);
      return nullptr;
    }
    IBOTooleping match;
    for (const IBOTooleping& c : found) {
      if (c->Alates() != start) continue;
      if (match) {
        LogRowError(QStringLiteral("Sama koodi ja alguskuupaevaga on mitu toolepingut"), fields);
        return nullptr;
      }
      match = c;
    }
    return match;
  }

  IBOTooleping contract;
  // The search stops at the first contract with the row's number and start, so contracts after it
  // are not compared with the row.
  const vix::opf::IBOList<TBOTooleping> stored = person->GetLepingud();
  for (int i = 0; i < stored->GetCount(); ++i) {
    const IBOTooleping c = stored->GetItem(i);
    if (!imp::SameText(c->Kood(), number)) continue;
    if (c->Alates() == start) {
      contract = c;
      // With the end column unmapped, the stored end must stay. With it mapped, whatever FieldDate
      // gave is written, also for an empty cell.
      if (HasColumn(fields[6])) c->Kuni.Set(end);
      if (const QString door = FieldText(fields[7]); !door.isEmpty()) c->Uksekood.Set(door);
      break;
    }
    if (vix::lib::RangesOverlap(c->Alates(), c->Kuni(), start, end)) {
      LogRowError(kOverlap, fields);
      return nullptr;
    }
  }

  if (!contract) {
    // try_emplace returns the person's existing index or makes an empty one, which the made_.at
    // call at the end relies on.
    TPassIndex<TBOTooleping>& mine = made_.try_emplace(person.get(), true).first->second;
    for (const IBOTooleping& c : mine.Find(number)) {
      if (c->Alates() == start && c->Kuni() == end) return c;  // a repeated row
      if (vix::lib::RangesOverlap(c->Alates(), c->Kuni(), start, end)) {
        LogRowError(kOverlap, fields);
        return nullptr;
      }
    }
    contract = NewImportObjectAs<TBOTooleping>(QString::fromUtf8("Töölepingut ei saa luua"));
    contract->Isik.Set(person);
    contract->Kood.Set(number);
    contract->Alates.Set(start);
    contract->Kuni.Set(end);
    contract->Uksekood.Set(FieldText(fields[7]));
  }

  // An unchanged contract is returned without being listed, which ImportRow recognises by
  // IsImported.
  if (!imp::IsNewOrChanged(*contract)) return contract;
  const bool isNew = contract->GetState() == vix::opf::boNew;
  if (!ListIfValid(contract, fields)) {
    // The setters above wrote into the shared stored object, so the rejected values must be
    // dropped before a later row reads it. A contract already listed is left alone, since Refresh
    // would also drop what an earlier row changed.
    if (!isNew && !IsImported(contract)) contract->Refresh();
    return nullptr;
  }
  // Added only after validation, so a rejected contract does not make a later row look repeated or
  // overlapping.
  if (isNew) made_.at(person.get()).Add(number, contract);
  return contract;
}

IAnyBOList TToolepingBOImporter::SavedPersons(const std::unordered_set<const vix::opf::TBaseBO*>& keep) const {
  IAnyBOList out = std::make_shared<vix::opf::TBOList>(vix::opf::IID_IBaseBO);
  for (const IBaseBO& person : persons_.ImportedItems()->Items())
    if (keep.count(person.get()) > 0) out->AddBO(person);
  return out;
}

int TToolepingBOImporter::ExtraListCount() const { return ExtraList(0)->GetCount() > 0 ? 1 : 0; }

IAnyBOList TToolepingBOImporter::ExtraList(int index) const {
  if (index != 0) return nullptr;
  // Works on a copy, because the selection can differ from call to call while kept_ belongs to the
  // pass.
  std::unordered_set<const vix::opf::TBaseBO*> keep = kept_;
  const IAnyBOList selected = SelectedItems();
  for (const IBaseBO& bo : selected->Items())
    if (const IBOIsik person = std::static_pointer_cast<TBOTooleping>(bo)->Isik()) keep.insert(person.get());
  return SavedPersons(keep);
}

}  // namespace qor
