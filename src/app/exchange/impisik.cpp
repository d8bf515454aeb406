/*
 * Finds or creates the person each row names, keyed by one of the two code columns, and lists
 * those that are new or changed. BeginImport must come first: it checks the key and loads the
 * stored persons under it, the index ImportPerson searches before the one of persons listed in
 * this pass. The key is held as a field index, 2 or 3, while the option panel and the setup hold
 * it less 2. An importer embedding this one can call ImportPerson directly for the same result as
 * ImportRow.
 */
#include "exchange/impisik.h"

#include "dm/dm.h"
#include "exchange/impshared.h"
#include "lib/exception.h"
#include "model/ids.h"
#include "opf/errors.h"

namespace qor {

using vix::opf::IBaseBO;

namespace {

const QString kIsikukood = QStringLiteral("Isikukood");
const QString kKood = QStringLiteral("Kood");

}  // namespace

TIsikBOImporter::TIsikBOImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager)
    : TBaseDataImporter(std::move(dataManager)) {
  // The column rules come from the metadata of the person class and are kept, since IsRequired
  // needs them again whenever the key changes.
  const vix::opf::TGUID cls = TBOIsik::StaticClass().GUID();
  codeNotNull_ = IsRequiredColumn(cls, kIsikukood);
  koodNotNull_ = IsRequiredColumn(cls, kKood);
  key_ = DefaultKeyField(DataManager());
  AddField(QStringLiteral("Eesnimi"), true, TImpFieldType::ftString);
  AddField(QStringLiteral("Perenimi"), true, TImpFieldType::ftString, {QStringLiteral("perekonnanimi")});
  AddField(QStringLiteral("Isikukood"), codeNotNull_, TImpFieldType::ftString);
  AddField(QString::fromUtf8("Töötaja kood"), koodNotNull_, TImpFieldType::ftString, {QStringLiteral("tootaja kood")});
}

int TIsikBOImporter::DefaultKeyField(TDataMngrFireBirdUIB& dm) {
  const vix::opf::IOPFBOMetadataPtr meta = dm.GetMetadata(TBOIsik::StaticClass().GUID());
  // Without metadata the key falls back to field 2; a unique Isikukood wins even when Kood is
  // unique too.
  if (!meta || meta->IsUnique(kIsikukood)) return 2;
  return meta->IsUnique(kKood) ? 3 : 2;
}

// Asked anew each time, because the key may change after the fields were added: with key 3 the
// Kood field is required even if its column allows NULL.
bool TIsikBOImporter::IsRequired(int index) const {
  if (index == 2) return codeNotNull_ || key_ == 2;
  if (index == 3) return koodNotNull_ || key_ == 3;
  return TBaseDataImporter::IsRequired(index);
}

void TIsikBOImporter::BuildOptions(TImportOptionPanel& panel, int& top, int labelWidth) {
  updateOption_ = imp::AddOptionCheckBox(panel, top, QStringLiteral("Uuenda olemasolevate isikute andmeid"), update_);
  TImportOptionPanel* p = &panel;
  panel.Option(updateOption_).OnChange = [this, p] { update_ = imp::OptionValue(*p, updateOption_, 0) != 0; };
  if (labelWidth <= 0) labelWidth = CaptionWidth(panel, QStringLiteral("Isiku identifikaator"));
  // The index is taken before the combo is added, so it is the combo's own place, and the change
  // handler reads the right option.
  keyOption_ = panel.Count();
  TImportOption& key = AddOptionCombo(
      panel, top, [this, p] { key_ = imp::OptionValue(*p, keyOption_, -1) + 2; },
      QString::fromUtf8("Isikukood,Töötaja kood"), QStringLiteral("&Isiku identifikaator"), labelWidth);
  // The combo counts from 0, so key 3 shows as entry 1.
  key.Value = key_ - 2;
}

bool TIsikBOImporter::CanImport(TImportOptionPanel& panel) {
  update_ = imp::OptionValue(panel, updateOption_, update_ ? 1 : 0) != 0;
  // A selection of -1 gives key 1, which the range check below refuses.
  key_ = imp::OptionValue(panel, keyOption_, key_ - 2) + 2;
  return key_ == 2 || key_ == 3;
}

void TIsikBOImporter::ReadSetup(const QString& fileName) {
  TBaseDataImporter::ReadSetup(fileName);
  ReadOptions(*Setup());
}

void TIsikBOImporter::ReadOptions(const TImportSetup& setup) {
  const QString section = QStringLiteral("setup");
  // The present key is the default, so a missing entry changes nothing; isikuID=1 gives key 3. An
  // out-of-range number is kept here and stopped later by CanImport or BeginImport.
  key_ = setup.Ini().ReadInteger(section, QStringLiteral("isikuID"), key_ - 2) + 2;
  update_ = setup.Ini().ReadBool(section, QStringLiteral("uuendaIsikuandmeid"), update_);
}

std::vector<TPersonalDataUse> TIsikBOImporter::PersonalDataUses() const {
  std::vector<TPersonalDataUse> uses;
  if (key_ == 2 || key_ == 3) uses.push_back({cid::IBOIsik, key_ == 2 ? kIsikukood : kKood, key_});
  if (update_) {
    // The list below must keep the order of the fields, as the counter gives each property its
    // field index.
    int field = 0;
    for (const QString& property : {QStringLiteral("Eesnimi"), QStringLiteral("Perenimi"), kIsikukood, kKood})
      uses.push_back({cid::IBOIsik, property, field++, TPersonalDataUse::Update});
  }
  return uses;
}

void TIsikBOImporter::BeginImport() {
  TBaseDataImporter::BeginImport();
  if (key_ != 2 && key_ != 3)
    throw vix::Exception(QStringLiteral("Tundmatu isiku identifitseerimise elemendi index: %1").arg(key_));
  made_.Clear();
  // Both indexes must use the same key as the row value looked up in ImportPerson.
  if (key_ == 2)
    stored_.LoadStored(DataManager(), [](TBOIsik& p) { return p.Isikukood(); });
  else
    stored_.LoadStored(DataManager(), [](TBOIsik& p) { return p.Kood(); });
}

void TIsikBOImporter::SetFromRow(TBOIsik& person, const TFieldArray& fields) {
  if (const QString v = FieldText(fields[0]); !v.isEmpty()) person.Eesnimi.Set(v);
  if (const QString v = FieldText(fields[1]); !v.isEmpty()) person.Perenimi.Set(v);
  if (const QString v = FieldText(fields[2]); !v.isEmpty()) person.Isikukood.Set(v);
  if (const QString v = FieldText(fields[3]); !v.isEmpty()) person.Kood.Set(v);
}

void TIsikBOImporter::ImportRow(const TFieldArray& fields, IBaseBO& bo) { bo = ImportPerson(fields); }

IBOIsik TIsikBOImporter::ImportPerson(const TFieldArray& fields) {
  const QString value = FieldText(fields[key_]);
  if (value.isEmpty()) return nullptr;
  const auto& stored = stored_.Find(value);
  IBOIsik person;
  if (stored.empty()) {
    // Reached only when no stored key matches exactly. With Kood as key, if a row changed stored
    // person "AB1", a later "ab1" misses the stored index but finds that person here, and only
    // empty codes are filled, not names.
    if (const auto& made = made_.Find(value); !made.empty()) {
      person = made.front();
      if (person->Isikukood().isEmpty()) person->Isikukood.Set(FieldText(fields[2]));
      if (person->Kood().isEmpty()) person->Kood.Set(FieldText(fields[3]));
      return person;
    }
    person = NewImportObjectAs<TBOIsik>(QStringLiteral("Isikut ei saa luua"));
    SetFromRow(*person, fields);
  } else if (stored.size() == 1) {
    person = stored.front();
    if (update_) SetFromRow(*person, fields);
  } else {
    LogRowError(QStringLiteral("Koodile vastab %1 isikut").arg(stored.size()), fields);
    return nullptr;
  }
  if (!imp::IsNewOrChanged(*person)) return person;
  const bool isNew = person->GetState() == vix::opf::boNew;
  // Read before ListIfValid, which itself lists the person and would make the answer true for
  // everyone it accepts.
  const bool wasListed = IsImported(person);
  if (!ListIfValid(person, fields)) {
    // A stored person the row changed returns to its stored values, unless an earlier row's
    // valid change listed it.
    if (!isNew && !wasListed) person->Refresh();
    return nullptr;
  }
  // A person listed earlier is already indexed, so adding it again would only duplicate the entry.
  if (!wasListed) made_.Add(value, person);
  return person;
}

}  // namespace qor
