/*
 * Turns the fields of a quick search into an employee filter. QuickGrFilterTerm makes one
 * condition from one named field, or null when that field is empty; QuickGrFilterExpression walks
 * the field names in their fixed order and joins the conditions with AND, and QuickGrFilter puts
 * the result into a new TBOFilter for the class searched. The item lists for the combos stand
 * beside the code that reads their row numbers, so a list and its operators must change together.
 */
#include "views/filters/quickgrfilter.h"

#include <memory>

#include "lib/exception.h"
#include "model/bofilter.h"
#include "model/filtertlepnode.h"
#include "model/ids.h"
#include "opf/dm.h"
#include "opf/guid.h"

namespace qor {

using vix::opf::IFilterNodePtr;
using vix::opf::TFilterTermOperator;
using vix::opf::TVariant;

namespace {

// The default Null value serves the operators that compare with nothing, such as the null tests
// and ftoNotExists.
IFilterNodePtr Term(TFilterMainObject mo, TFilterObjProperty prop, TFilterTermOperator op,
                    const TVariant& value = TVariant::Null()) {
  return std::make_shared<TTootajaFilterNode>(mo, value, op, prop);
}

// Matches by the beginning of the text: " Ma " finds what starts with "Ma". A text of blanks alone
// counts as an empty field.
IFilterNodePtr TextTerm(TFilterMainObject mo, TFilterObjProperty prop, const QString& text) {
  const QString t = text.trimmed();
  return t.isEmpty() ? nullptr : Term(mo, prop, vix::opf::ftoStarting, TVariant(t));
}

IFilterNodePtr DateTerm(int item, vix::TIntDate date) {
  const TVariant d(std::int32_t{date});
  auto kuni = [&](TFilterTermOperator op) { return Term(fmoTooleping, fopKuni, op, d); };
  auto alates = [&](TFilterTermOperator op) { return Term(fmoTooleping, fopAlates, op, d); };
  switch (item) {
    // Joins the end test with its open-end alternative first and adds the start test last. For day
    // 100 the terms are end >= 100, no end, and start <= 100, so a contract that starts or ends on
    // that very day still counts as valid.
    case qtdKehtib: {
      IFilterNodePtr node = kuni(vix::opf::ftoGTEq);
      node->AddOR(Term(fmoTooleping, fopKuni, vix::opf::ftoIsNULL));
      node->AddAND(alates(vix::opf::ftoLTEq));
      return node;
    }
    // The mirror of the case above: >= becomes <, "is null" becomes "not null", <= becomes >, and
    // AND and OR change places.
    case qtdEiKehti: {
      IFilterNodePtr node = kuni(vix::opf::ftoLT);
      node->AddAND(Term(fmoTooleping, fopKuni, vix::opf::ftoNotNULL));
      node->AddOR(alates(vix::opf::ftoGT));
      return node;
    }
    case qtdAlgEnne:
      return alates(vix::opf::ftoLT);
    case qtdAlgPeale:
      return alates(vix::opf::ftoGT);
    case qtdLopEnne:
      return kuni(vix::opf::ftoLT);
    case qtdLopPeale:
      return kuni(vix::opf::ftoGT);
    case qtdLopMaaramata:
      return Term(fmoTooleping, fopKuni, vix::opf::ftoIsNULL);
    // Asks about the person, not the contract, since there is no contract whose dates could be
    // compared.
    case qtdPuudub:
      return Term(fmoIsik, fopTooleping, vix::opf::ftoNotExists);
    // Any other item, such as the empty first row, gives no term, so the date field counts as not
    // filled.
    default:
      return nullptr;
  }
}

}  // namespace

// The order decides the order of the terms in the expression and which field QuickFirstFilledField
// reports. Each name needs a branch in QuickGrFilterTerm, otherwise both loops over this list
// raise.
const QStringList& QuickGrFilterFieldNames() {
  static const QStringList names{QStringLiteral("EENimi"),   QStringLiteral("EPNimi"),   QStringLiteral("EIKood"),
                                 QStringLiteral("EKood"),    QStringLiteral("ETLNr"),    QStringLiteral("CEAmet"),
                                 QStringLiteral("CEYksus"),  QStringLiteral("CBTLDate"), QStringLiteral("CBPlaan"),
                                 QStringLiteral("cbKoormus")};
  return names;
}

QStringList QuickPlaanItems() {
  return {QStringLiteral("planeering ei erine graafikust"), QStringLiteral("planeering erineb graafikust"),
          QStringLiteral("planeering ei ole kinnitatud"), QStringLiteral("planeering on kinnitatud")};
}

// Parallel to QuickPlaanItems: row 0 is ftoEq, row 2, not confirmed, is ftoIsNULL. The index is
// not checked here; it must be 0..3, which QuickGrFilterTerm tests before calling.
TFilterTermOperator QuickPlaanOperator(int index) {
  static constexpr TFilterTermOperator ops[] = {vix::opf::ftoEq, vix::opf::ftoNotEq, vix::opf::ftoIsNULL,
                                                vix::opf::ftoNotNULL};
  return ops[index];
}

QStringList QuickTLDateItems(int classId) {
  QStringList items{QString(),
                    QStringLiteral("kehtib kuupäeval"),
                    QStringLiteral("ei kehti kuupäeval"),
                    QStringLiteral("alguskuupäev enne"),
                    QStringLiteral("alguskuupäev peale"),
                    QStringLiteral("lõppkuupäev enne"),
                    QStringLiteral("lõppkuupäev peale"),
                    QStringLiteral("lõppkuupäev on määramata")};
  // Appended last, so the rows before it keep the same numbers for every class.
  if (classId == cid::IBOIsik) items << QStringLiteral("puudub");
  return items;
}

QStringList QuickKoormusItems() {
  return {QString(), QStringLiteral("on"), QStringLiteral("ei ole"), QStringLiteral("suurem kui"),
          QStringLiteral("väiksem kui")};
}

bool QuickFieldEnabled(const QString& field, const TToolepinguAndmevaljad& shown, bool planConditions) {
  static const std::pair<const char*, TToolepinguAndmevali> gated[] = {
      {"EENimi", coltEesnimi}, {"EPNimi", coltPerenimi}, {"EIKood", coltIsikukood}, {"EKood", coltIsikExtID},
      {"ETLNr", coltLepKood},  {"CEAmet", coltAmet},     {"CEYksus", coltAllyksus}, {"cbKoormus", coltKoormus}};
  // These fields follow the visibility of their column. The names are compared case-sensitively,
  // and "cbKoormus" differs in case from its neighbours.
  for (const auto& [name, column] : gated)
    if (field == QLatin1String(name)) return shown.contains(column);
  if (field == QLatin1String("CBPlaan")) return planConditions;
  // Reached by CBTLDate, which depends on no column, and by any name not listed above.
  return true;
}

// Needs the items that compare with a date to have consecutive ordinals. DateTerm builds
// qtdLopMaaramata and qtdPuudub without using the date.
bool QuickDateEnabled(int tlDate) { return tlDate >= qtdKehtib && tlDate <= qtdLopPeale; }

IFilterNodePtr QuickGrFilterTerm(const QString& field, const TQuickGrFilterFields& f) {
  if (field == QLatin1String("EENimi")) return TextTerm(fmoIsik, fopNimi_1, f.Eesnimi);
  if (field == QLatin1String("EPNimi")) return TextTerm(fmoIsik, fopNimi_2, f.Perenimi);
  if (field == QLatin1String("EIKood")) return TextTerm(fmoIsik, fopIsikukood, f.Isikukood);
  if (field == QLatin1String("EKood")) return TextTerm(fmoIsik, fopKood, f.Kood);
  if (field == QLatin1String("ETLNr")) return TextTerm(fmoTooleping, fopKood, f.LepNr);
  if (field == QLatin1String("CEAmet"))
    return f.Amet ? Term(fmoLepLisa, fopAmet, vix::opf::ftoEq, TVariant(f.Amet)) : nullptr;
  if (field == QLatin1String("CEYksus"))
    return f.Yksus ? Term(fmoLepLisa, fopAllyksus, vix::opf::ftoEq, TVariant(f.Yksus)) : nullptr;
  if (field == QLatin1String("CBPlaan"))
    return f.Plaan >= 0 && f.Plaan < QuickPlaanItems().size()
               ? Term(fmoTooleping, fopPlaan, QuickPlaanOperator(f.Plaan))
               : nullptr;
  if (field == QLatin1String("cbKoormus")) {
    static constexpr TFilterTermOperator ops[] = {vix::opf::ftoEq, vix::opf::ftoNotEq, vix::opf::ftoGT,
                                                  vix::opf::ftoLT};
    // Row 0 is the empty item and means no condition. The test also keeps the index below inside
    // ops: row 3, "suurem kui", reads ops[2], ftoGT.
    if (f.Koormus < 1 || f.Koormus > 4) return nullptr;
    return Term(fmoLepLisa, fopKoormus, ops[f.Koormus - 1], TVariant(f.KoormusValue));
  }
  if (field == QLatin1String("CBTLDate")) return DateTerm(f.TLDate, f.Date);
  // A name without a branch raises instead of passing for an empty field, which would silently
  // widen the search.
  throw vix::Exception(QStringLiteral("Unimplemented: ") + field);
}

IFilterNodePtr QuickGrFilterExpression(const TQuickGrFilterFields& fields) {
  // Stays null while no field is filled; the first term found becomes the expression and the later
  // ones are added to it. First name "Ma" with load row 3 and 0.5 gives: name starts with "Ma" AND
  // load > 0.5.
  IFilterNodePtr expression;
  for (const QString& field : QuickGrFilterFieldNames()) {
    IFilterNodePtr term = QuickGrFilterTerm(field, fields);
    if (!term) continue;
    if (expression)
      expression->AddAND(term);
    else
      expression = term;
  }
  return expression;
}

QString QuickFirstFilledField(const TQuickGrFilterFields& fields) {
  for (const QString& field : QuickGrFilterFieldNames()) {
    // The date choice counts as filled by its item alone.
    if (QuickGrFilterTerm(field, fields)) return field;
  }
  // Not a field name, so it cannot be confused with a filled field.
  return QStringLiteral("$");
}

void CheckQuickSearchClass(int classId) {
  if (classId != cid::IBOIsik && classId != cid::IBOTooleping && classId != cid::IBOToolepinguLisa)
    throw vix::Exception(QStringLiteral("Tundmatu BO class: ") + QString::number(classId));
}

IBOFilter QuickGrFilter(vix::opf::IOPF& dm, int classId, const TQuickGrFilterFields& fields) {
  // Comes first, so a class that cannot be searched raises even when all fields are empty.
  CheckQuickSearchClass(classId);
  IFilterNodePtr expression = QuickGrFilterExpression(fields);
  // Nothing filled gives no filter at all, not one that matches everything; the caller has to
  // handle nullptr.
  if (!expression) return nullptr;
  // The query is not executed here; it supplies a root node for the class, under which the
  // expression is placed and which the new filter then receives.
  auto query = dm.CreateFilterFor(vix::opf::BOClassGUID(classId));
  query->GetRoot()->AddAND(expression);
  IBOFilter filter = vix::opf::NewBOOf<TBOFilter>(dm);
  filter->BOClassID.Set(classId);
  filter->SetFilterExpression(query->GetRoot());
  return filter;
}

}  // namespace qor
