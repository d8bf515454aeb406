/*
 * Turns each row into a position by first settling the parent its structure names, then looking
 * for a single existing position that agrees with it, and making a new one only when none does.
 * Two indexes by name carry the state: one filled from the database at the start of a pass, the
 * other growing with each new position so that later rows can match it or name it as parent.
 * BeginImport must therefore run before the first row.
 */
#include "exchange/impamet.h"

#include "dm/dm.h"
#include "opf/errors.h"

namespace qor {

using vix::opf::IBaseBO;

namespace {

bool SameText(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

}  // namespace

TAmetinimiBOImporter::TAmetinimiBOImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager)
    : TBaseDataImporter(std::move(dataManager)) {
  AddField(QStringLiteral("Ameti nimi"), true, TImpFieldType::ftString);
  AddField(QStringLiteral("Ameti kood"), IsRequiredColumn(TBOAmet::StaticClass().GUID(), QStringLiteral("Kood")),
           TImpFieldType::ftString);
  AddField(QStringLiteral("Ameti struktuur"), false, TImpFieldType::ftString);
}

void TAmetinimiBOImporter::BeginImport() {
  TBaseDataImporter::BeginImport();
  made_.Clear();
  stored_.LoadStored(DataManager(), [](TBOAmet& amet) { return amet.Name(); });
}

void TAmetinimiBOImporter::ImportRow(const TFieldArray& fields, IBaseBO& bo) {
  bo = nullptr;
  const QString name = FieldText(fields[0]);
  if (name.isEmpty()) return;
  const bool codeMapped = HasColumn(fields[1]);
  const bool structureMapped = HasColumn(fields[2]);

  IBOAmet parent;
  if (const QString structure = FieldText(fields[2]); !structure.isEmpty()) {
    const auto& inPass = made_.Find(structure);
    if (inPass.size() > 1) {
      LogRowError(QStringLiteral("Rohkem kui 1 potentsiaalne ylemstruktuur nimega \"%1\"").arg(structure), fields);
      return;
    }
    if (inPass.size() == 1) {
      parent = inPass.front();
    } else {
      const auto& stored = stored_.Find(structure);
      // Zero and several are both refused, since either leaves the parent undecided; with two
      // stored namesakes the message ends in 2.
      if (stored.size() != 1) {
        LogRowError(QStringLiteral("Struktuuri kindlakstegemine ebaonnestus; vasteid nimele \"%1\": %2")
                        .arg(structure)
                        .arg(stored.size()),
                    fields);
        return;
      }
      parent = stored.front();
    }
  }

  const QString code = FieldText(fields[1]);
  const auto matches = [&](const IBOAmet& amet) {
    if (!SameText(amet->Name(), name)) return false;
    if (codeMapped && !SameText(amet->Kood(), code)) return false;
    // Parents are compared as objects. A mapped but empty structure leaves parent null, so only a
    // position without a parent matches.
    return !structureMapped || amet->Parent().get() == parent.get();
  };
  const auto single = [&](const std::vector<IBOAmet>& candidates) -> IBOAmet {
    IBOAmet found;
    for (const IBOAmet& amet : candidates) {
      if (!matches(amet)) continue;
      // Two matches count as none, so the search moves on to the next index or step.
      if (found) return nullptr;  // several: no match
      found = amet;
    }
    return found;
  };
  const auto& stored = stored_.Find(name);
  if (IBOAmet found = single(stored)) {
    bo = found;
    return;
  }
  if (IBOAmet found = single(made_.Find(name))) {
    bo = found;
    return;
  }
  // With both columns mapped, stored namesakes don't block the row: they differ in code or parent,
  // or are ambiguous, and a new position follows.
  if (!stored.empty() && (!codeMapped || !structureMapped)) {
    LogRowError(QStringLiteral("Nimega \"%1\" on %2 ametit").arg(name).arg(stored.size()), fields);
    return;
  }

  auto amet = NewImportObjectAs<TBOAmet>(QStringLiteral("Ametinimetust ei saa luua"));
  amet->Name.Set(name);
  amet->Kood.Set(code);
  amet->SetParent(parent);
  // Indexed only after validation, so a refused position can't become a later row's parent.
  if (!ListIfValid(amet, fields)) return;
  made_.Add(name, amet);
  bo = amet;
}

}  // namespace qor
