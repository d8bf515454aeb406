/*
 * Imports contract annexes together with the contracts and persons they belong to. Each row first
 * goes to the embedded contract importer, and the contract it answers decides which stored or
 * newly made annexes the row may match. The matched or new annex is then filled from the lookups
 * BeginImport loaded, validated and listed. For saving, ExtraList combines the user's selection
 * with the contracts and persons remembered during the pass, so BeginImport has to come before the
 * rows and the rows before ExtraList.
 */
#include "exchange/imptllisa.h"

#include <algorithm>
#include <limits>

#include "dm/dm.h"
#include "exchange/impshared.h"
#include "lib/months.h"
#include "opf/errors.h"

namespace qor {

using vix::TIntDate;
using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

namespace {

// Clamps instead of letting the cast wrap: 3000000000 becomes 2147483647.
std::int32_t IntOf(const TImportField& field) {
  const std::int64_t v = field.AsInteger();
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A null pointer and a null value both count as no value.
bool HasValue(const TImportField* field) { return field && !field->IsNull(); }

// Every object of the class by its Name folded; the first of a name wins.
template <class T>
QHash<QString, std::shared_ptr<T>> LoadByName(TDataMngrFireBirdUIB& dm) {
  QHash<QString, std::shared_ptr<T>> out;
  const IAnyBOList all = dm.GetAllBOs(T::StaticClass().GUID());
  for (const IBaseBO& bo : all->Items()) {
    auto typed = std::dynamic_pointer_cast<T>(bo);
    if (!typed) continue;
    const QString key = typed->Name().toCaseFolded();
    // The test is needed because QHash::insert would replace the earlier object with the later
    // one.
    if (!out.contains(key)) out.insert(key, typed);
  }
  return out;
}

}  // namespace

// The contract importer's fields are copied first, at the same indexes, so that it can read the
// same field array. This importer's own columns follow from index 8, and ImportRow addresses them
// by fixed numbers up to 19, so adding or moving a field on either side shifts them. The data
// manager is copied into the base, not moved, because contracts_ is built from it afterwards.
TToolepingulisaBOImporter::TToolepingulisaBOImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager)
    : TBaseDataImporter(dataManager), contracts_(dataManager) {
  contracts_.SetLogOwner(this);
  const vix::opf::TGUID cls = TBOToolepinguLisa::StaticClass().GUID();
  koodNotNull_ = IsRequiredColumn(cls, QStringLiteral("Kood"));
  allyksusNullable_ = !IsRequiredColumn(cls, QStringLiteral("Allyksus"));
  ametNullable_ = !IsRequiredColumn(cls, QStringLiteral("Amet"));
  for (int i = 0; i < contracts_.FieldCount(); ++i) {
    const TImpFieldData& f = contracts_.Field(i);
    AddField(f.Name, f.Required, f.FieldType, f.AltNames);
  }
  AddField(QStringLiteral("Lepingulisa kood"), koodNotNull_, TImpFieldType::ftString,
           {QStringLiteral("Lepingulisa number")});
  AddField(QString::fromUtf8("Lepingulisa alguskuupäev"), true, TImpFieldType::ftDate,
           {QStringLiteral("lepingulisa alates"), QStringLiteral("Lisa alates")});
  AddField(QString::fromUtf8("Lepingulisa lõppkuupäev"), false, TImpFieldType::ftDate,
           {QStringLiteral("lepingulisa kuni"), QStringLiteral("Lisa kuni")});
  AddField(QString::fromUtf8("Allüksuse tunnus"), true, TImpFieldType::ftString,
           {QString::fromUtf8("Allüksus"), QStringLiteral("Allyksus")});
  AddField(QStringLiteral("Ameti tunnus"), true, TImpFieldType::ftString, {QStringLiteral("Amet")});
  AddField(QStringLiteral("Koormus"), true, TImpFieldType::ftFloat);
  AddField(QString::fromUtf8("Ületundide perioodi pikkus"), true, TImpFieldType::ftInteger,
           {QStringLiteral("YHP pikkus")});
  AddField(QString::fromUtf8("Ületundide perioodi algkuu"), true, TImpFieldType::ftInteger,
           {QStringLiteral("YHP algkuu")});
  AddField(QString::fromUtf8("Töötundide meetod"), true, TImpFieldType::ftString,
           {QStringLiteral("THM"), QStringLiteral("Tootundide meetod")});
  AddField(QStringLiteral("Normtundide meetod"), true, TImpFieldType::ftString, {QStringLiteral("NHM")});
  AddField(QString::fromUtf8("Normpäeva pikkus"), true, TImpFieldType::ftInteger,
           {QStringLiteral("NPH"), QStringLiteral("NormPH")});
  AddField(QString::fromUtf8("Tööaja piirangud"), false, TImpFieldType::ftString, {QStringLiteral("piirangud")});
}

// Index 11 is the subunit and 12 the position. Either becomes optional only when its key is -1 and
// the annex may also be stored without it; with key -1 and a column that must be filled, the field
// stays required.
bool TToolepingulisaBOImporter::IsRequired(int index) const {
  if (index < contracts_.FieldCount()) return contracts_.IsRequired(index);
  if (index == 11) return !(allyksusNullable_ && allyksusKey_ == -1);
  if (index == 12) return !(ametNullable_ && ametKey_ == -1);
  return TBaseDataImporter::IsRequired(index);
}

void TToolepingulisaBOImporter::BuildOptions(TImportOptionPanel& panel, int& top, int labelWidth) {
  // The width is settled before the contract importer adds its rows, so that both groups of
  // options use the same one.
  if (labelWidth <= 0) labelWidth = CaptionWidth(panel, QString::fromUtf8("Allüks&use identifikaator"));
  contracts_.BuildOptions(panel, top, labelWidth);
  TImportOptionPanel* p = &panel;
  // The index is captured by value, as this local is gone when the callback runs; the panel behind
  // the pointer must still exist then.
  const int subunitOption = panel.Count();
  TImportOption& subunit = AddOptionCombo(
      panel, top, [this, p, subunitOption] { allyksusKey_ = imp::OptionValue(*p, subunitOption, -1); },
      QString::fromUtf8("Allüksuse nimi,Allüksuse kood"), QString::fromUtf8("Allüks&use identifikaator"), labelWidth);
  subunit.Value = allyksusKey_;
  const int positionOption = panel.Count();
  TImportOption& position = AddOptionCombo(
      panel, top, [this, p, positionOption] { ametKey_ = imp::OptionValue(*p, positionOption, -1); },
      QStringLiteral("Ameti nimi,Ameti kood"), QStringLiteral("&Ameti identifikaator"), labelWidth);
  position.Value = ametKey_;
}

void TToolepingulisaBOImporter::ReadSetup(const QString& fileName) {
  TBaseDataImporter::ReadSetup(fileName);
  // The person options come from this importer's setup, so the base class has to read the file
  // first.
  contracts_.Persons().ReadOptions(*Setup());
  const QString section = QStringLiteral("setup");
  // Passing the current key as the default keeps it when the setup has no such entry.
  ametKey_ = Setup()->Ini().ReadInteger(section, QStringLiteral("amet"), ametKey_);
  allyksusKey_ = Setup()->Ini().ReadInteger(section, QStringLiteral("allyksus"), allyksusKey_);
}

void TToolepingulisaBOImporter::BeginImport() {
  TBaseDataImporter::BeginImport();
  contracts_.BeginImport();
  // Both containers hold bare addresses. Entries left from an earlier pass could match a new
  // object that happens to lie at the same address.
  made_.clear();
  kept_.clear();
  positions_.Clear();
  // Key 1 indexes by code, -1 leaves the index empty, and any other value, not just 0, means by
  // name. The subunits below follow the same rule.
  if (ametKey_ == 1)
    positions_.LoadStored(DataManager(), [](TBOAmet& a) { return a.Kood(); });
  else if (ametKey_ != -1)
    positions_.LoadStored(DataManager(), [](TBOAmet& a) { return a.Name(); });
  subunits_.Clear();
  if (allyksusKey_ == 1)
    subunits_.LoadStored(DataManager(), [](TBOAllyksus& y) { return y.Kood(); });
  else if (allyksusKey_ != -1)
    subunits_.LoadStored(DataManager(), [](TBOAllyksus& y) { return y.Name(); });
  tooH_ = LoadByName<TBOTootundideMeetod>(DataManager());
  normH_ = LoadByName<TBONormtundideMeetod>(DataManager());
  piirangud_ = LoadByName<TBOPiirangud>(DataManager());
}

void TToolepingulisaBOImporter::EndImport() {
  TBaseDataImporter::EndImport();
  contracts_.EndImport();
}

template <class T>
std::shared_ptr<T> TToolepingulisaBOImporter::ByName(const QHash<QString, std::shared_ptr<T>>& list,
                                                     const QString& name) {
  // The name must be folded just as LoadByName folds its keys. An unknown name gives nullptr
  // without a log entry, and ImportRow then sets the annex's reference to none.
  return name.isEmpty() ? nullptr : list.value(name.toCaseFolded());
}

void TToolepingulisaBOImporter::ImportRow(const TFieldArray& fields, IBaseBO& bo) {
  bo = nullptr;
  const QString code = FieldText(fields[8]);
  const TIntDate start = FieldDate(fields[9]);
  const TIntDate end = FieldDate(fields[10]);
  const IBOTooleping contract = contracts_.ImportContract(fields);
  if (!contract) {
    LogRowError(QStringLiteral("Lepingu identifitseerimine ebaonnestus"), fields);
    return;
  }
  // The rows of a contract that was accepted: its person and itself are saved when the
  // annex is (or is accepted unchanged).
  const auto accepted = [&](const IBOToolepinguLisa& annex) {
    bo = annex;
    // A listed annex is left to the user's selection, which Kept reads later. Remembering its
    // contract here would save the contract even if the annex were deselected.
    if (IsImported(annex)) return;
    kept_.insert(contract.get());
    if (const IBOIsik person = contract->Isik()) kept_.insert(person.get());
  };

  IBOToolepinguLisa chosen;
  const vix::opf::IBOList<TBOToolepinguLisa> stored = contract->GetLisad();
  for (int i = 0; i < stored->GetCount(); ++i) {
    const IBOToolepinguLisa l = stored->GetItem(i);
    if (l->Kood() != code) continue;
    // The search goes on after a match in order to find ambiguous annexes, and from then on
    // compares with the chosen annex, not with the row. With stored annexes of one code for
    // January to June and July to December, a row for May to August takes the first; the second
    // overlaps the row but not the first, so it is no conflict.
    if (chosen) {
      if (vix::lib::RangesOverlap(l->Alates(), l->Kuni(), chosen->Alates(), chosen->Kuni())) {
        LogRowError(QStringLiteral("Lepingul \"%1\" on rohkem kui 1 lisa koodiga %2").arg(contract->Kood(), code),
                    fields);
        return;
      }
    } else if (vix::lib::RangesOverlap(l->Alates(), l->Kuni(), start, end)) {
      chosen = l;
    }
  }
  // operator[] creates the list at the contract's first row. The reference stays valid to the end
  // of the method, where the accepted annex is added.
  std::vector<IBOToolepinguLisa>& mine = made_[contract.get()];
  if (!chosen) {
    for (const IBOToolepinguLisa& l : mine) {
      if (!vix::lib::RangesOverlap(l->Alates(), l->Kuni(), start, end)) continue;
      if (l->Kood() == code) {
        // The row's other values are not applied; the annex stays as the earlier row left it.
        accepted(l);  // a repeated row
        return;
      }
      LogRowError(QStringLiteral("Olemas lepingulisa kattuvate kuupaevadega"), fields);
      return;
    }
  }

  // Both lookups finish before any value is set, so a row rejected by them leaves a chosen annex
  // untouched.
  IBOAmet amet;
  if (const QString text = ametKey_ == -1 ? QString() : FieldText(fields[12]); !text.isEmpty()) {
    const auto& found = positions_.Find(text);
    if (found.size() == 1)
      amet = found.front();
    else if (found.size() > 1)
      AppendLog(QStringLiteral("Tunnusele \"%1\" vastab rohkem kui 1 amet").arg(text));
    // An ambiguous text arrives here as well, so it logs two entries: the ambiguity and the
    // rejected row.
    if (!amet) {
      LogRowError(QStringLiteral("Ameti identifitseerimine ebaonnestus"), fields);
      return;
    }
  }
  IBOAllyksus yksus;
  if (const QString text = allyksusKey_ == -1 ? QString() : FieldText(fields[11]); !text.isEmpty()) {
    int count = 0;
    for (const IBOAllyksus& y : subunits_.Find(text)) {
      // Subunits sharing a name or code are told apart by validity. If one is valid to June and
      // another from July, an annex for August to October counts only the second and is not
      // ambiguous.
      if (!y->ContainsRange(start, end)) continue;
      if (++count == 1) yksus = y;
    }
    if (count > 1) {
      AppendLog(QStringLiteral("Tunnusele \"%1\" vastab rohkem kui 1 allyksus").arg(text));
      // The first match was already stored while counting, so it has to be dropped again.
      yksus = nullptr;
    }
    if (!yksus) {
      LogRowError(QStringLiteral("Allyksuse identifitseerimine ebaonnestus"), fields);
      return;
    }
  }

  IBOToolepinguLisa annex = chosen;
  if (!annex) {
    annex = NewImportObjectAs<TBOToolepinguLisa>(QStringLiteral("Lepingulisa ei saa luua"));
  }
  // These values are set even when the row's are empty, so an empty cell clears them on an
  // existing annex. The four numbers further down are set only when their column has a value and
  // otherwise keep what the annex holds.
  annex->Kood.Set(code);
  annex->Alates.Set(start);
  annex->Kuni.Set(end);
  annex->Tooleping.Set(contract);
  annex->Amet.Set(amet);
  annex->Allyksus.Set(yksus);
  annex->TooHMeetod.Set(ByName(tooH_, FieldText(fields[16])));
  annex->NormHMeetod.Set(ByName(normH_, FieldText(fields[17])));
  annex->Piirangud.Set(ByName(piirangud_, FieldText(fields[19])));
  if (HasValue(fields[13])) annex->Koormus.Set(fields[13]->AsCurrency());
  if (HasValue(fields[14])) annex->YleHPeriood.Set(IntOf(*fields[14]));
  if (HasValue(fields[15])) annex->YleHPerAlgkuu.Set(IntOf(*fields[15]));
  if (HasValue(fields[18])) annex->NormpaevaH.Set(IntOf(*fields[18]));

  if (!imp::IsNewOrChanged(*annex)) {
    // An unchanged annex is not listed, so Kept could not reach its contract through the
    // selection; accepted remembers the contract and person instead.
    accepted(annex);
    return;
  }
  const bool isNew = annex->GetState() == vix::opf::boNew;
  if (!ListIfValid(annex, fields)) {
    // Gives a rejected stored annex its stored values back. One listed by an earlier row is not
    // refreshed, as that would lose the earlier change as well.
    if (!isNew && !IsImported(annex)) annex->Refresh();
    return;
  }
  // Stored annexes changed by the pass are recorded too, so later rows are checked against their
  // new periods. An annex met by a second row is already in the list and is not added twice.
  if (std::find(mine.begin(), mine.end(), annex) == mine.end()) mine.push_back(annex);
  bo = annex;
}

// Starts from a copy of kept_ and adds the contracts and persons of the selected annexes. It is
// worked out at each call, so the answer follows the current selection.
std::unordered_set<const vix::opf::TBaseBO*> TToolepingulisaBOImporter::Kept() const {
  std::unordered_set<const vix::opf::TBaseBO*> keep = kept_;
  const IAnyBOList selected = SelectedItems();
  for (const IBaseBO& bo : selected->Items()) {
    const IBOTooleping contract = std::static_pointer_cast<TBOToolepinguLisa>(bo)->Tooleping();
    if (!contract) continue;
    keep.insert(contract.get());
    if (const IBOIsik person = contract->Isik()) keep.insert(person.get());
  }
  return keep;
}

IAnyBOList TToolepingulisaBOImporter::ExtraList(int index) const {
  if (index == 0) return contracts_.SavedPersons(Kept());
  if (index != 1) return nullptr;
  const std::unordered_set<const vix::opf::TBaseBO*> keep = Kept();
  IAnyBOList out = std::make_shared<vix::opf::TBOList>(vix::opf::IID_IBaseBO);
  // Walking the imported contracts, not the set, keeps their import order and leaves out contracts
  // that the pass did not list, though the set may contain them.
  for (const IBaseBO& contract : contracts_.ImportedItems()->Items())
    if (keep.count(contract.get()) > 0) out->AddBO(contract);
  return out;
}

}  // namespace qor
