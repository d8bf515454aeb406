#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bo.h"
#include "opf/filter.h"

namespace vix::opf {
class IOPF;
}

// The quick search of persons, contracts or contract annexes ("Otsi Töölepingut..."),
// without a window: the fields the user fills in, which of them the user's role lets the
// user fill, the choice lists, and the employee filter the filled fields make (one term per
// filled field, ANDed in field order). The dialog (shell/filters/dlgquickgrfilter.h) shows
// this state and hands every control change to it.
namespace qor {

// The items of the contract-date choice ("&Tööleping"), by index.
enum TQuickTLDate : int {
  qtdNone,          // ""
  qtdKehtib,        // "kehtib kuupäeval"
  qtdEiKehti,       // "ei kehti kuupäeval"
  qtdAlgEnne,       // "alguskuupäev enne"
  qtdAlgPeale,      // "alguskuupäev peale"
  qtdLopEnne,       // "lõppkuupäev enne"
  qtdLopPeale,      // "lõppkuupäev peale"
  qtdLopMaaramata,  // "lõppkuupäev on määramata"
  qtdPuudub         // "puudub" (persons only)
};

// What the user filled in. Texts count as filled when not empty after trimming; the plan
// choice is an index into QuickPlaanItems (-1: none); the load choice an index into
// QuickKoormusItems (0: none); the date is a day (vix::NoDate: empty).
struct TQuickGrFilterFields {
  QString Eesnimi, Perenimi, Isikukood, Kood, LepNr;
  vix::opf::IBaseBO Amet, Yksus;
  int Plaan = -1;
  int TLDate = qtdNone;
  vix::TIntDate Date = vix::NoDate;
  int Koormus = 0;
  double KoormusValue = 0;
};

// The fields in the order of the expression and of the setting "Focused".
const QStringList& QuickGrFilterFieldNames();  // EENimi ... cbKoormus

// "planeering ei erine graafikust" ... (the plan choice, each with its operator).
QStringList QuickPlaanItems();
vix::opf::TFilterTermOperator QuickPlaanOperator(int index);
// The contract-date choice: the empty item, the seven conditions, "puudub" only for persons
// (class 1).
QStringList QuickTLDateItems(int classId);
// "", "on", "ei ole", "suurem kui", "väiksem kui".
QStringList QuickKoormusItems();

// Whether the user may fill the field of that name: the field the role must show
// (EENimi coltEesnimi, EPNimi coltPerenimi, EIKood coltIsikukood, EKood coltIsikExtID,
// ETLNr coltLepKood, CEAmet coltAmet, CEYksus coltAllyksus, cbKoormus coltKoormus); the
// contract date always; the plan choice only with plan conditions.
bool QuickFieldEnabled(const QString& field, const TToolepinguAndmevaljad& shown, bool planConditions);
// The date edit takes a date for the items "kehtib kuupäeval" to "lõppkuupäev peale".
bool QuickDateEnabled(int tlDate);
// The load's value is asked while a load item other than the empty one is chosen.
inline bool QuickKoormusValueEnabled(int koormus) { return koormus > 0; }

// The employee term (or small tree) of one filled field, nullptr when the field is empty;
// a field it does not build raises vix::Exception "Unimplemented: " + the field's name.
vix::opf::IFilterNodePtr QuickGrFilterTerm(const QString& field, const TQuickGrFilterFields& fields);
// The terms of every filled field ANDed in field order; nullptr when nothing is filled.
vix::opf::IFilterNodePtr QuickGrFilterExpression(const TQuickGrFilterFields& fields);

// The name of the first filled field (the setting "Focused"); "$" when none is.
QString QuickFirstFilledField(const TQuickGrFilterFields& fields);

// Raises vix::Exception "Tundmatu BO class: <id>" unless `classId` is 1, 2 or 3.
void CheckQuickSearchClass(int classId);
// A new unsaved filter of the class holding the expression of `fields`; nullptr when
// nothing is filled.
IBOFilter QuickGrFilter(vix::opf::IOPF& dm, int classId, const TQuickGrFilterFields& fields);

}  // namespace qor
