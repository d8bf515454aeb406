#pragma once
#include <QString>

#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bo.h"

namespace vix::opf {
class IOPF;
class IUserQuestions;
}  // namespace vix::opf

// The person dialog (class 1) without a window: which fields the user's role lets the user
// see and change, when a contract may be added, and the check on OK that refuses a
// personal code or code another person already has.
namespace qor {

class TUserRights;

// The employee fields `rights` shows; nullptr (the administrator) shows every field.
TToolepinguAndmevaljad ShownEmployeeFields(const TUserRights* rights);

struct TPersonDlgRules {
  // From the user's rights (nullptr: every field and right).
  explicit TPersonDlgRules(const TUserRights* rights);

  bool IKoodEnabled = true;  // the role shows coltIsikukood
  bool KoodEnabled = true;   // the role shows coltIsikExtID
  bool CanEdit = true;       // TootajateHaldus: without it the dialog only shows

  // "Lisa" (a contract): for a saved person under TootajateHaldus, or when first name, last
  // name and personal code are all filled in.
  bool AddEnabled(bool saved, const QString& eesnimi, const QString& perenimi, const QString& isikukood) const;
};

// The question before a contract is added to a person not saved yet.
QString SavePersonFirstQuestion();
// The question before the contract captioned `caption` is deleted.
QString DeleteContractQuestion(const QString& caption);

// "Kustuta" of a stored contract: read first as the database holds it now (one another user
// deleted raises vix::opf::EOPFRowGoneError, nothing asked), then asks
// DeleteContractQuestion with No as the default; Yes
// deletes it in the database (true). A refusal of the database that ReportDatabaseError
// words (a contract with an annex the user's views do not show) is shown and answers false;
// another error passes on as ReportDatabaseError raises it. A contract not stored yet gives
// false and asks nothing.
bool DeleteContract(vix::opf::IOPF& dm, vix::opf::IUserQuestions& questions, const vix::opf::IBaseBO& contract);

// The check on OK against the database: when the person's personal code is not empty and
// the column of "Isikukood" carries a unique constraint, a filter looks for another person
// (Isikukood equal, UID not equal) and a find gives "Andmeid ei saa salvestada kuna
// isikukoodiga \"<code>\" inimene on juba andmebaasis olemas: <Taisnimi>"; then the same
// for "Kood" ("... kuna koodiga \"<code>\" ..."). Without a constraint no search runs.
// Empty when the person may be saved. The filter's errors pass on.
QString PersonDuplicateRefusal(vix::opf::IOPF& dm, TBOIsik& person);

}  // namespace qor
