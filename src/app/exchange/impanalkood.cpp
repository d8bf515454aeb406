/*
 * Makes one new analytics code from each accepted row, linking it to a class that is looked up by
 * name or made on the spot. The constructor reads the stored classes, ClassOf adds to the second
 * list as rows need new ones, and ExtraList hands that second list out separately from the codes.
 * BeginImport empties only the new classes, so the stored ones serve later passes as they were
 * first read.
 */
#include "exchange/impanalkood.h"

#include "dm/dm.h"
#include "exchange/impshared.h"
#include "opf/errors.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

TAnalyytikakoodBOImporter::TAnalyytikakoodBOImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager)
    : TBaseDataImporter(std::move(dataManager)) {
  AddField(QStringLiteral("Nimi"), true, TImpFieldType::ftString,
           {QString::fromUtf8("Analüütikakoodi nimi"), QStringLiteral("Analyytikakoodi nimi")});
  AddField(QStringLiteral("Kood"), IsRequiredColumn(TBOAnalyytikaKood::StaticClass().GUID(), QStringLiteral("Kood")),
           TImpFieldType::ftString);
  AddField(QStringLiteral("Klass"), true, TImpFieldType::ftString,
           {QString::fromUtf8("Analüütikaklass"), QStringLiteral("Analyytikaklass")});
  AddField(QStringLiteral("Alates"), false, TImpFieldType::ftDate, {QStringLiteral("kasutusel alates")});
  AddField(QStringLiteral("Kuni"), false, TImpFieldType::ftDate, {QStringLiteral("kasutusel kuni")});
  const IAnyBOList all = DataManager().GetAllBOs(TBOAnalyytikaKlass::StaticClass().GUID());
  for (const IBaseBO& bo : all->Items())
    if (auto klass = std::dynamic_pointer_cast<TBOAnalyytikaKlass>(bo)) loaded_.push_back(klass);
}

void TAnalyytikakoodBOImporter::BeginImport() {
  TBaseDataImporter::BeginImport();
  created_.clear();
}

IBOAnalyytikaKlass TAnalyytikakoodBOImporter::ClassOf(const QString& name) {
  if (name.isEmpty()) return nullptr;
  // Stored classes are searched first, so a new class is made only when neither list has the name;
  // two rows naming "Projekt" and "projekt" share one class.
  for (const auto* list : {&loaded_, &created_})
    for (const IBOAnalyytikaKlass& klass : *list)
      if (imp::SameText(klass->Name(), name)) return klass;
  auto klass = NewImportObjectAs<TBOAnalyytikaKlass>(QString::fromUtf8("Analüütikaklassi ei saa luua"));
  klass->Name.Set(name);
  vix::opf::IBOValidityInfoList errors;
  // An invalid class is not remembered, so the next row with the same name tries again and is
  // refused in the same way.
  if (!klass->IsValid(errors)) return nullptr;
  // Listed before the row's code is validated, so the class stays on the list even when that code
  // is then refused.
  created_.push_back(klass);
  return klass;
}

void TAnalyytikakoodBOImporter::ImportRow(const TFieldArray& fields, IBaseBO& bo) {
  bo = nullptr;
  const QString name = FieldText(fields[0]);
  if (name.isEmpty()) return;
  const IBOAnalyytikaKlass klass = ClassOf(FieldText(fields[2]));
  if (!klass) {
    LogRowError(QStringLiteral("Klass peab olema maaratud"), fields);
    return;
  }
  auto kood = NewImportObjectAs<TBOAnalyytikaKood>(QString::fromUtf8("Analüütikakoodi ei saa luua"));
  kood->Name.Set(name);
  kood->Category.Set(klass);
  // An unmapped column leaves the new code's own value untouched, while a mapped empty one sets an
  // empty value.
  if (HasColumn(fields[1])) kood->Kood.Set(FieldText(fields[1]));
  if (HasColumn(fields[3])) kood->Alates.Set(FieldDate(fields[3]));
  if (HasColumn(fields[4])) kood->Kuni.Set(FieldDate(fields[4]));
  if (ListIfValid(kood, fields)) bo = kood;
}

IAnyBOList TAnalyytikakoodBOImporter::ExtraList(int index) const {
  if (index != 0 || created_.empty()) return nullptr;
  IAnyBOList out = std::make_shared<vix::opf::TBOList>(vix::opf::IID_IBaseBO);
  for (const IBOAnalyytikaKlass& klass : created_) out->AddBO(klass);
  return out;
}

}  // namespace qor
