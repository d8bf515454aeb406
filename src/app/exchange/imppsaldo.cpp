/*
 * Turns rows of person key, day and amount into vacation balances, updating the balance a person
 * already has for the day or creating one. BeginImport builds the person lookup for the key in
 * force, so it has to run before ImportRow, and the key must stay the same until the pass ends.
 * Balances are read once, on demand, into a map that accepted new ones join, so later rows meet
 * the results of earlier ones.
 */
#include "exchange/imppsaldo.h"

#include "dm/dm.h"
#include "exchange/impshared.h"
#include "lib/exception.h"
#include "model/ids.h"
#include "opf/errors.h"
#include "schedule/botooleping.h"

namespace qor {

using vix::opf::IBaseBO;

TPuhkuseSaldoBOImporter::TPuhkuseSaldoBOImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager)
    : TBaseDataImporter(std::move(dataManager)) {
  // ImportRow reads the fields by position (0 person, 1 day, 2 amount), so the order of these
  // calls matters.
  AddField(QStringLiteral("Isik"), true, TImpFieldType::ftString,
           {QStringLiteral("isikukood"), QStringLiteral("kood"), QStringLiteral("lepingu number"),
            QStringLiteral("lepingu kood")});
  AddField(QString::fromUtf8("Kuupäev"), true, TImpFieldType::ftDate, {QStringLiteral("kuupaev")});
  AddField(QStringLiteral("Saldo"), true, TImpFieldType::ftCurrency);
}

// The base class part, and with it ImportedItems(), still exists while this body runs.
TPuhkuseSaldoBOImporter::~TPuhkuseSaldoBOImporter() { ResetPersons(); }

void TPuhkuseSaldoBOImporter::ResetPersons() noexcept {
  // The cast relies on this importer listing nothing but balances; a person whose weak reference
  // has expired is skipped.
  for (const IBaseBO& bo : ImportedItems()->Items())
    if (const IBOIsik person = std::static_pointer_cast<TBOPuhkuseSaldo>(bo)->Isik.Raw().lock()) person->ResetSaldod();
}

void TPuhkuseSaldoBOImporter::BuildOptions(TImportOptionPanel& panel, int& top, int labelWidth) {
  TImportOptionPanel* p = &panel;
  // Taken before the row is added, so it is the index the new row gets.
  keyOption_ = panel.Count();
  // The order of the items gives the key values 0, 1 and 2. The callback keeps a pointer to the
  // panel, which must outlive it.
  TImportOption& key = AddOptionCombo(
      panel, top, [this, p] { key_ = imp::OptionValue(*p, keyOption_, -1); },
      QString::fromUtf8("Isikukood,Töötaja kood,Töölepingu number"), QStringLiteral("&Isiku identifikaator"),
      labelWidth);
  key.Value = key_;
}

void TPuhkuseSaldoBOImporter::ReadSetup(const QString& fileName) {
  TBaseDataImporter::ReadSetup(fileName);
  key_ = Setup()->Ini().ReadInteger(QStringLiteral("setup"), QStringLiteral("isikuID"), key_);
}

std::vector<TPersonalDataUse> TPuhkuseSaldoBOImporter::PersonalDataUses() const {
  // A contract number (key 2) is not reported as a personal code.
  if (key_ != 0 && key_ != 1) return {};
  return {{cid::IBOIsik, key_ == 0 ? QStringLiteral("Isikukood") : QStringLiteral("Kood"), 0}};
}

void TPuhkuseSaldoBOImporter::BeginImport() {
  ResetPersons();
  TBaseDataImporter::BeginImport();
  // The setup file, SetKeyField and the combo (-1 when its option is missing) store the key
  // unchecked; this is where it is tested.
  if (key_ < 0 || key_ > 2)
    throw vix::Exception(QStringLiteral("Tundmatu isiku identifitseerimise elemendi index: %1").arg(key_));
  persons_.Clear();
  byNumber_.clear();
  balances_.clear();
  balancesLoaded_ = false;
  if (key_ == 0) {
    persons_.LoadStored(DataManager(), [](TBOIsik& p) { return p.Isikukood(); });
  } else if (key_ == 1) {
    persons_.LoadStored(DataManager(), [](TBOIsik& p) { return p.Kood(); });
  } else {
    for (const IBOTooleping& c : imp::LoadAll<TBOTooleping>(DataManager())) {
      const IBOIsik person = c->Isik();
      if (!person) continue;
      // Two contracts with one number and the same person give one entry, while two persons give
      // two and make ImportRow reject the number. Identities are compared because one person may
      // come as separate instances.
      std::vector<IBOIsik>& persons = byNumber_[c->Kood()];
      bool known = false;
      for (const IBOIsik& p : persons) known = known || p->GetID() == person->GetID();
      if (!known) persons.push_back(person);
    }
  }
}

void TPuhkuseSaldoBOImporter::LoadBalances() {
  // LoadAll orders by identity and insert replaces, so of several stored balances for one person
  // and day the one with the highest ID stays.
  for (const IBOPuhkuseSaldo& s : imp::LoadAll<TBOPuhkuseSaldo>(DataManager()))
    if (const IBOIsik person = s->Isik.Raw().lock()) balances_.insert({person->GetID(), s->Kuupaev()}, s);
  balancesLoaded_ = true;
}

void TPuhkuseSaldoBOImporter::ImportRow(const TFieldArray& fields, IBaseBO& bo) {
  bo = nullptr;
  const QString value = FieldText(fields[0]);
  if (value.isEmpty()) return;
  static const std::vector<IBOIsik> none;
  // Testing contains first keeps operator[] from adding an empty entry for an unknown number.
  const std::vector<IBOIsik>& persons =
      key_ == 2 ? byNumber_.contains(value) ? byNumber_[value] : none : persons_.Find(value);
  if (persons.size() != 1) {
    LogRowError(QStringLiteral("Koodile vastab %1 isikut").arg(persons.size()), fields);
    return;
  }
  const IBOIsik& person = persons.front();
  const vix::TIntDate day = FieldDate(fields[1]);
  // A missing or null amount becomes Currency{} and overwrites an existing balance instead of
  // leaving it alone.
  const vix::Currency saldo = fields[2] && !fields[2]->IsNull() ? fields[2]->AsCurrency() : vix::Currency{};
  if (!balancesLoaded_) LoadBalances();
  const TDayKey key{person->GetID(), day};
  // A row without a day matches no existing balance; it goes on as a new one to validation.
  IBOPuhkuseSaldo balance = day == vix::NoDate ? nullptr : balances_.value(key);
  if (balance) {
    balance->Saldo.Set(saldo);
  } else {
    balance = NewImportObjectAs<TBOPuhkuseSaldo>(QStringLiteral("Puhkuse saldot ei saa luua"));
    balance->Isik.Set(person);
    balance->Kuupaev.Set(day);
    balance->Saldo.Set(saldo);
  }
  if (!imp::IsNewOrChanged(*balance)) {
    bo = balance;
    return;
  }
  const bool isNew = balance->GetState() == vix::opf::boNew;
  if (!ListIfValid(balance, fields)) {
    // A rejected stored balance gets its stored values back, unless an earlier row already listed
    // it, since a refresh would discard that row's change too.
    if (!isNew && !IsImported(balance)) balance->Refresh();
    return;
  }
  // With rows of 5 and then 7 for one person and day, the second finds this object and sets it to
  // 7.
  if (isNew) balances_.insert(key, balance);
  bo = balance;
}

}  // namespace qor
