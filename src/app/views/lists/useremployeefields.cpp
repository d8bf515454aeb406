/*
 * Applies the user's rights to the employee lists. Field texts are answered by casting the object
 * to its concrete class and asking the rights object, and register columns are filtered by the set
 * of fields the same rights give. Null rights mean no restriction, both for the texts and for the
 * columns.
 */
#include "views/lists/useremployeefields.h"

#include <algorithm>

#include "model/boisik.h"
#include "model/ids.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/userrights.h"

namespace qor {

using vix::opf::IBaseBO;

// `rights` must not be null, as the methods use it unchecked; EmployeeFieldTextsOf tests it before
// constructing.
TUserEmployeeFieldTexts::TUserEmployeeFieldTexts(std::shared_ptr<const TUserRights> rights)
    : rights_(std::move(rights)) {}

TToolepinguAndmevaljad TUserEmployeeFieldTexts::TootajaValjad() { return rights_->TootajaValjad(); }

QString TUserEmployeeFieldTexts::PersonFieldText(const IBaseBO& person, TToolepinguAndmevali field) {
  // A null object and one of another class both fail the cast and give an empty text, without the
  // rights being asked.
  auto isik = std::dynamic_pointer_cast<TBOIsik>(person);
  return isik ? rights_->PersonFieldText(*isik, field) : QString();
}

QString TUserEmployeeFieldTexts::ContractFieldText(const IBaseBO& contract, TToolepinguAndmevali field) {
  auto leping = std::dynamic_pointer_cast<TBOTooleping>(contract);
  return leping ? rights_->ContractFieldText(*leping, field) : QString();
}

QString TUserEmployeeFieldTexts::AnnexFieldText(const IBaseBO& annex, TToolepinguAndmevali field) {
  auto lisa = std::dynamic_pointer_cast<TBOToolepinguLisa>(annex);
  return lisa ? rights_->AnnexFieldText(*lisa, field) : QString();
}

std::shared_ptr<IEmployeeFieldTexts> EmployeeFieldTextsOf(std::shared_ptr<const TUserRights> rights) {
  if (!rights) return nullptr;
  return std::make_shared<TUserEmployeeFieldTexts>(std::move(rights));
}

std::optional<TToolepinguAndmevali> EmployeeFieldOfColumn(int classId, const QString& propName) {
  struct Entry {
    int classId;
    const char16_t* prop;
    TToolepinguAndmevali field;
  };
  // The class is part of the key because one path stands for different fields: "Kood" is
  // coltIsikExtID for a person, coltLepKood for a contract and coltLisaKood for an annex.
  static constexpr Entry kColumns[] = {
      {cid::IBOIsik, u"Eesnimi", coltEesnimi},
      {cid::IBOIsik, u"Perenimi", coltPerenimi},
      {cid::IBOIsik, u"Isikukood", coltIsikukood},
      {cid::IBOIsik, u"Kood", coltIsikExtID},
      {cid::IBOTooleping, u"Isik", coltNimi},
      {cid::IBOTooleping, u"Kood", coltLepKood},
      {cid::IBOTooleping, u"Alates", coltLepAlates},
      {cid::IBOTooleping, u"Kuni", coltLepKuni},
      {cid::IBOToolepinguLisa, u"Tooleping.Isik", coltNimi},
      {cid::IBOToolepinguLisa, u"Kood", coltLisaKood},
      {cid::IBOToolepinguLisa, u"Alates", coltLisaAlates},
      {cid::IBOToolepinguLisa, u"Kuni", coltLisaKuni},
  };
  for (const Entry& e : kColumns)
    if (e.classId == classId && propName.compare(QString::fromUtf16(e.prop), Qt::CaseInsensitive) == 0) return e.field;
  return std::nullopt;
}

std::vector<TRegisterColumn> VisibleRegisterColumns(int classId, std::vector<TRegisterColumn> columns,
                                                    const TUserRights* rights) {
  if (!rights) return columns;
  const TToolepinguAndmevaljad shown = rights->TootajaValjad();
  std::erase_if(columns, [&](const TRegisterColumn& c) {
    const auto field = EmployeeFieldOfColumn(classId, c.PropName);
    // A column that shows no employee field gives nullopt and stays whatever the role; "Isikukood"
    // of a person goes when the role's set lacks coltIsikukood.
    return field && !shown.contains(*field);
  });
  return columns;
}

}  // namespace qor
