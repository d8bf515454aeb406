/*
 * Resolves each row's name to one object of the class given at construction: a stored one, one
 * made earlier in the pass, or a new one that is validated and listed. The derived importer adds a
 * code column through two hooks, FillNew for a new object and MetAgain for a repeated name.
 * BeginImport must run first to fill the stored index and empty the other.
 */
#include "exchange/impnamedbo.h"

#include "dm/dm.h"
#include "opf/errors.h"

namespace qor {

using vix::opf::IBaseBO;
using vix::opf::TBaseNamedBO;
using vix::opf::TBaseNamedExBO;

TNamedBOImporter::TNamedBOImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager, const vix::opf::TGUID& classGUID)
    : TBaseDataImporter(std::move(dataManager)), class_(classGUID) {
  const QString caption = DataManager().GetClassCaption(classGUID);
  AddField(caption, true, TImpFieldType::ftString, {caption + QStringLiteral(" nimi")});
}

void TNamedBOImporter::BeginImport() {
  TBaseDataImporter::BeginImport();
  made_.Clear();
  stored_.LoadStored(DataManager(), class_, [](TBaseNamedBO& item) { return item.Name(); });
}

void TNamedBOImporter::FillNew(TBaseNamedBO&, const TFieldArray&) {}

void TNamedBOImporter::MetAgain(const std::shared_ptr<TBaseNamedBO>&, const TFieldArray&) {}

void TNamedBOImporter::ImportRow(const TFieldArray& fields, IBaseBO& bo) {
  // Cleared first, so every early return below leaves the row without an object.
  bo = nullptr;
  const QString name = FieldText(fields[0]);
  if (name.isEmpty()) return;
  const auto& stored = stored_.Find(name);
  // A stored object is answered untouched; neither hook runs, so a code in the row does not reach
  // it.
  if (stored.size() == 1) {
    bo = stored.front();
    return;
  }
  if (stored.size() > 1) {
    LogRowError(QStringLiteral("Nimega \"%1\" on %2 kirjet").arg(name).arg(stored.size()), fields);
    return;
  }
  if (const auto& made = made_.Find(name); !made.empty()) {
    MetAgain(made.front(), fields);
    bo = made.front();
    return;
  }
  IBaseBO created;
  auto item = NewImportObject(class_, created) ? std::dynamic_pointer_cast<TBaseNamedBO>(created) : nullptr;
  if (!item)
    throw vix::opf::EOPFError(
        QStringLiteral("Klassi %1 objekt ei ole nimega objekt").arg(DataManager().GetClassCaption(class_)));
  item->Name.Set(name);
  // Runs before validation so that what the hook sets is checked too.
  FillNew(*item, fields);
  if (!ListIfValid(item, fields)) return;
  // Only accepted objects are indexed; a name whose object failed is built and checked again on
  // its next row.
  made_.Add(name, item);
  bo = item;
}

TNamedExBOImporter::TNamedExBOImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager,
                                       const vix::opf::TGUID& classGUID)
    : TNamedBOImporter(std::move(dataManager), classGUID) {
  AddField(FieldName(0) + QStringLiteral(" kood"), IsRequiredColumn(classGUID, QStringLiteral("Kood")),
           TImpFieldType::ftString);
}

void TNamedExBOImporter::FillNew(TBaseNamedBO& item, const TFieldArray& fields) {
  auto* ex = dynamic_cast<TBaseNamedExBO*>(&item);
  const QString code = FieldText(fields[1]);
  if (ex && !code.isEmpty()) ex->Kood.Set(code);
}

void TNamedExBOImporter::MetAgain(const std::shared_ptr<TBaseNamedBO>& item, const TFieldArray& fields) {
  auto ex = std::dynamic_pointer_cast<TBaseNamedExBO>(item);
  const QString code = FieldText(fields[1]);
  // The first code wins: after rows with no code, "L1" and "L2" for one new name, the code is
  // "L1".
  if (!ex || code.isEmpty() || !ex->Kood().isEmpty()) return;
  ex->Kood.Set(code);
  vix::opf::IBOValidityInfoList errors;
  if (ex->IsValid(errors)) return;
  // Emptying the code restores the earlier state, as it was found empty above; the row is logged
  // but still gets the object.
  ex->Kood.Set(QString());
  LogInvalid(errors, fields);
}

}  // namespace qor
