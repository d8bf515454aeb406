/*
 * Maps employee fields to property paths, so that one field can be read from a person, a contract
 * or an annex. The three public text methods differ only in the path column they hand to the
 * shared lookup, which asks the object for the property's text. The remaining functions tell, by
 * class or field, which fields are allowed, which are shown by default and how their columns are
 * laid out.
 */
#include "views/lists/employeefields.h"

#include "model/ids.h"
#include "views/base/guitypes.h"

namespace qor {

using vix::opf::IBaseBO;

namespace {

constexpr int kFieldCount = 21;

// The property path of each field from a person, from a contract and from an annex (empty:
// the object has no such field).
struct FieldPaths {
  const char16_t* person;
  const char16_t* contract;
  const char16_t* annex;
};
// Indexed by the field's enum value, so the rows must stay in the order of TToolepinguAndmevali; a
// row added or moved on one side only would show another field's text.
constexpr FieldPaths kPaths[kFieldCount] = {
    {u"", u"", u""},  // coltNimi: composed below
    {u"Eesnimi", u"Isik.Eesnimi", u"Tooleping.Isik.Eesnimi"},
    {u"Perenimi", u"Isik.Perenimi", u"Tooleping.Isik.Perenimi"},
    {u"Isikukood", u"Isik.Isikukood", u"Tooleping.Isik.Isikukood"},
    {u"Kood", u"Isik.Kood", u"Tooleping.Isik.Kood"},
    {u"", u"Kood", u"Tooleping.Kood"},
    {u"", u"Alates", u"Tooleping.Alates"},
    {u"", u"Kuni", u"Tooleping.Kuni"},
    {u"", u"", u"Kood"},
    {u"", u"", u"Alates"},
    {u"", u"", u"Kuni"},
    {u"", u"", u"Amet"},
    {u"", u"", u"Allyksus"},
    {u"", u"", u"TooHMeetod"},
    {u"", u"", u"NormHMeetod"},
    {u"", u"", u"NormpaevaH"},
    {u"", u"", u"Koormus"},
    {u"", u"", u"YleHPeriood"},
    {u"", u"", u"YleHPerAlgkuu"},
    {u"", u"Uksekood", u"Tooleping.Uksekood"},
    {u"", u"", u"Piirangud"},
};

// `path` is a pointer to member that picks the table column, and the composed name passes it on to
// read both of its parts from the same kind of object.
QString text(const IBaseBO& bo, TToolepinguAndmevali field, const char16_t* FieldPaths::*path) {
  if (!bo || field >= kFieldCount) return {};
  if (field == coltNimi) {
    const QString first = text(bo, coltEesnimi, path);
    const QString last = text(bo, coltPerenimi, path);
    // The space is added even when a part is empty, so a person with only the last name "Tamm"
    // gives " Tamm".
    return first + QLatin1Char(' ') + last;
  }
  const QString name = QString::fromUtf16(kPaths[field].*path);
  // An empty path ends here, without asking the object for a property it does not have.
  return name.isEmpty() ? QString() : bo->GetPropertyText(name);
}

}  // namespace

TToolepinguAndmevaljad TAllEmployeeFieldTexts::TootajaValjad() {
  // One bit per field: 1 << 21 less one sets bits 0 to 20, the whole table.
  return TToolepinguAndmevaljad((std::uint32_t{1} << kFieldCount) - 1);
}

QString TAllEmployeeFieldTexts::PersonFieldText(const IBaseBO& person, TToolepinguAndmevali field) {
  return text(person, field, &FieldPaths::person);
}

QString TAllEmployeeFieldTexts::ContractFieldText(const IBaseBO& contract, TToolepinguAndmevali field) {
  return text(contract, field, &FieldPaths::contract);
}

QString TAllEmployeeFieldTexts::AnnexFieldText(const IBaseBO& annex, TToolepinguAndmevali field) {
  return text(annex, field, &FieldPaths::annex);
}

TToolepinguAndmevaljad AllowedEmployeeFields(int classId) {
  TToolepinguAndmevaljad set;
  auto range = [&](int from, int to) {
    for (int f = from; f <= to; ++f) set.insert(static_cast<TToolepinguAndmevali>(f));
  };
  switch (classId) {
    case cid::IBOIsik:
      range(0, 4);
      break;
    case cid::IBOTooleping:
      // Takes the person's fields 0 to 4 and the contract's own 5 to 7; coltUksekood is row 19,
      // outside the range, and is added singly.
      range(0, 7);
      set.insert(coltUksekood);
      break;
    case cid::IBOToolepinguLisa:
      // Stops at 18 and adds the last row singly, which leaves out coltUksekood although the table
      // has an annex path for it.
      range(0, 18);
      set.insert(coltPiirang);
      break;
    default:
      break;
  }
  return set;
}

std::vector<TToolepinguAndmevali> DefaultEmployeeFieldOrder(int classId) {
  switch (classId) {
    case cid::IBOIsik:
      return {coltEesnimi, coltPerenimi, coltIsikukood, coltIsikExtID};
    case cid::IBOTooleping:
      return {coltEesnimi, coltPerenimi, coltIsikukood, coltLepKood, coltLepAlates, coltLepKuni};
    case cid::IBOToolepinguLisa:
      // Each field listed must also be in the class's set from AllowedEmployeeFields, as these
      // nine are.
      return {coltEesnimi,  coltPerenimi, coltIsikukood, coltLisaKood, coltLisaAlates,
              coltLisaKuni, coltAmet,     coltAllyksus,  coltKoormus};
    default:
      return {};
  }
}

bool IsRightAlignedField(TToolepinguAndmevali field) {
  switch (field) {
    case coltLepAlates:
    case coltLepKuni:
    case coltLisaAlates:
    case coltLisaKuni:
    case coltNormpaev:
    case coltKoormus:
    case coltYleHPeriood:
      return true;
    default:
      return false;
  }
}

QString EmployeeFieldWidthSample(TToolepinguAndmevali field) {
  switch (field) {
    case coltIsikukood:
      // Eleven digits, for measuring the column; fields without a sample get an empty text.
      return QStringLiteral("00000000000");
    case coltLepAlates:
    case coltLepKuni:
    case coltLisaAlates:
    case coltLisaKuni:
      return DayWidthSample();
    default:
      return {};
  }
}

}  // namespace qor
