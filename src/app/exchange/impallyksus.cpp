/*
 * Turns rows into TBOAllyksus objects, matched by name or by code as key_ says. BeginImport
 * indexes the stored objects by that key, so the key must be settled by the setup file or the
 * option panel before it runs. ImportRow first resolves the row's parent, then looks for the
 * object among the stored ones, then among those made in this pass, and creates one only when both
 * fail. New valid objects join made_, where later rows find them as parents or as repeats.
 */
#include "exchange/impallyksus.h"

#include "dm/dm.h"
#include "exchange/impshared.h"
#include "lib/exception.h"
#include "lib/months.h"
#include "opf/errors.h"

namespace qor {

using vix::TIntDate;
using vix::opf::IBaseBO;

TAllyksusBOImporter::TAllyksusBOImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager)
    : TBaseDataImporter(std::move(dataManager)) {
  const vix::opf::TGUID cls = TBOAllyksus::StaticClass().GUID();
  koodNotNull_ = IsRequiredColumn(cls, QStringLiteral("Kood"));
  // The order of the AddField calls is fixed: ImportRow reads fields 0 to 4 by number, and key_ (0
  // name, 1 code) serves as a field index too.
  AddField(QString::fromUtf8("Allüksuse nimi"), true, TImpFieldType::ftString, {QStringLiteral("yksuse nimi")});
  AddField(QString::fromUtf8("Allüksuse kood"), koodNotNull_, TImpFieldType::ftString, {QStringLiteral("yksuse kood")});
  AddField(QString::fromUtf8("Allüksuse struktuur"), false, TImpFieldType::ftString,
           {QStringLiteral("yksuse struktuur")});
  AddField(QString::fromUtf8("Allüksus kasutusel alates"), IsRequiredColumn(cls, QStringLiteral("Alates")),
           TImpFieldType::ftDate);
  AddField(QString::fromUtf8("Allüksus kasutusel kuni"), IsRequiredColumn(cls, QStringLiteral("Kuni")),
           TImpFieldType::ftDate);
}

bool TAllyksusBOImporter::IsRequired(int index) const {
  if (index == 1) return koodNotNull_ || key_ == 1;
  return TBaseDataImporter::IsRequired(index);
}

void TAllyksusBOImporter::BuildOptions(TImportOptionPanel& panel, int& top, int labelWidth) {
  TImportOptionPanel* p = &panel;
  // Taken before the option is added, so the count is the index the new option gets. The callback
  // keeps a pointer to the panel, which must outlive it.
  keyOption_ = panel.Count();
  TImportOption& key = AddOptionCombo(
      panel, top, [this, p] { key_ = imp::OptionValue(*p, keyOption_, -1); },
      QString::fromUtf8("Allüksuse nimi,Allüksuse kood"), QString::fromUtf8("&Allüksuse identifikaator"), labelWidth);
  key.Value = key_;
}

bool TAllyksusBOImporter::CanImport(TImportOptionPanel& panel) {
  key_ = imp::OptionValue(panel, keyOption_, key_);
  // -1 stands for no choice made; other values outside 0 and 1 pass here and are refused by
  // BeginImport.
  return key_ != -1;
}

void TAllyksusBOImporter::ReadSetup(const QString& fileName) {
  // The base call comes first because Setup() is nullptr until it has read the file.
  TBaseDataImporter::ReadSetup(fileName);
  key_ = Setup()->Ini().ReadInteger(QStringLiteral("setup"), QStringLiteral("allyksus"), key_);
}

void TAllyksusBOImporter::BeginImport() {
  TBaseDataImporter::BeginImport();
  if (key_ != 0 && key_ != 1)
    throw vix::Exception(QStringLiteral("Tundmatu allyksuse identifitseerimise elemendi index: %1").arg(key_));
  made_.Clear();
  stored_.Clear();
  storedFolded_.Clear();
  for (const IBOAllyksus& y : imp::LoadAll<TBOAllyksus>(DataManager())) {
    stored_.Add(KeyOf(*y), y);
    storedFolded_.Add(KeyOf(*y), y);
  }
}

void TAllyksusBOImporter::ImportRow(const TFieldArray& fields, IBaseBO& bo) {
  bo = nullptr;
  const QString key = FieldText(fields[key_]);
  if (key.isEmpty()) return;
  const QString name = FieldText(fields[0]);
  if (name.isEmpty()) return;
  const TIntDate start = FieldDate(fields[3]);
  const TIntDate end = FieldDate(fields[4]);
  // Depends on the columns being mapped, not on their values: with only one date column mapped,
  // every candidate counts as in time.
  const bool dated = HasColumn(fields[3]) && HasColumn(fields[4]);
  const auto inTime = [&](TBOAllyksus& y) {
    return !dated || vix::lib::RangesOverlap(y.Alates(), y.Kuni(), start, end);
  };

  IBOAllyksus parent;
  if (const QString structure = FieldText(fields[2]); !structure.isEmpty()) {
    const auto single = [&](const std::vector<IBOAllyksus>& candidates, int& count) {
      IBOAllyksus first;
      count = 0;
      for (const IBOAllyksus& y : candidates)
        if (inTime(*y) && ++count == 1) first = y;
      return first;
    };
    int count = 0;
    // The structure text is matched against the same key as the rows, so with key_ 1 it must hold
    // the parent's code. Stored objects are asked only when this pass made no match, and a parent
    // that is not stored must stand in an earlier row than its children.
    parent = single(made_.Find(structure), count);
    if (count == 0) parent = single(stored_.Find(structure), count);
    if (count > 1) {
      LogRowError(QStringLiteral("Rohkem kui 1 potentsiaalne ylemstruktuur tunnusega \"%1\"").arg(structure), fields);
      return;
    }
    if (!parent) {
      LogRowError(QStringLiteral("Struktuuri \"%1\" kindlakstegemine ebaonnestus").arg(structure), fields);
      return;
    }
  }

  const QString code = FieldText(fields[1]);
  // Stored: the parent's first child of the key (without regard to case) in time, or the
  // first of the key.
  for (const IBOAllyksus& y : parent ? storedFolded_.Find(key) : stored_.Find(key)) {
    // Without a parent the first object of the key is taken, whatever its dates or its own parent.
    // A found object is answered unchanged and not listed.
    if (parent && !(imp::SameBO(y->Parent().get(), parent.get()) && inTime(*y))) continue;
    bo = y;
    return;
  }
  // This pass's as the stored ones (with a parent its children in time), by the
  // replacement rule.
  IBOAllyksus taken;
  for (const IBOAllyksus& y : made_.Find(key)) {
    if (parent && !(y->Parent().get() == parent.get() && inTime(*y))) continue;
    // The first match is kept unless a later one fits the row better: for a row starting in 2024,
    // an object from 2020 gives way to one whose Alates equals the row's start. When keyed by
    // name, an equal code replaces it likewise, even after a start date has matched.
    if (!taken) {
      taken = y;
    } else if ((y->Alates() != taken->Alates() && y->Alates() == start) ||
               (key_ == 0 && !code.isEmpty() && taken->Kood() != y->Kood() && y->Kood() == code)) {
      taken = y;
    }
  }
  if (taken) {
    bo = taken;
    return;
  }

  auto yksus = NewImportObjectAs<TBOAllyksus>(QString::fromUtf8("Allüksust ei saa luua"));
  yksus->Name.Set(name);
  yksus->Kood.Set(code);
  yksus->SetParent(parent);
  yksus->Alates.Set(start);
  yksus->Kuni.Set(end);
  // A rejected object stays out of made_, so later rows cannot take it as their parent, and bo
  // remains nullptr.
  if (!ListIfValid(yksus, fields)) return;
  made_.Add(key, yksus);
  bo = yksus;
}

}  // namespace qor
