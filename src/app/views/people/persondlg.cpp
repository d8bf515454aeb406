/*
 * Supplies the decisions of a person dialog: which fields are open, when a contract can be added
 * or deleted, and whether the person's codes clash with someone else's. The rules are fixed when
 * TPersonDlgRules is built, while the deletion and the duplicate check go to the database on each
 * call.
 */
#include "views/people/persondlg.h"

#include "model/boisik.h"
#include "model/ids.h"
#include "opf/dm.h"
#include "opf/guid.h"
#include "opf/persistentbo.h"
#include "opf/questions.h"
#include "opf/rowgone.h"
#include "schedule/userrights.h"
#include "views/base/dberrortext.h"

namespace qor {

TToolepinguAndmevaljad ShownEmployeeFields(const TUserRights* rights) {
  // Sets every bit from 0 to coltPiirang: were that 3, the mask would be 16 - 1 = 15, four fields.
  // It relies on coltPiirang being the highest field.
  return rights ? rights->TootajaValjad() : TToolepinguAndmevaljad((1U << (coltPiirang + 1)) - 1);
}

TPersonDlgRules::TPersonDlgRules(const TUserRights* rights) {
  const TToolepinguAndmevaljad shown = ShownEmployeeFields(rights);
  IKoodEnabled = shown.contains(coltIsikukood);
  KoodEnabled = shown.contains(coltIsikExtID);
  CanEdit = !rights || rights->TootajateHaldus();
}

// A saved person without the edit right still passes when all three texts are filled in.
bool TPersonDlgRules::AddEnabled(bool saved, const QString& eesnimi, const QString& perenimi,
                                 const QString& isikukood) const {
  if (CanEdit && saved) return true;
  return !eesnimi.isEmpty() && !perenimi.isEmpty() && !isikukood.isEmpty();
}

QString SavePersonFirstQuestion() {
  return QStringLiteral("Enne töölepingu lisamist tuleb isikuandmed salvestada. Kas soovid seda nüüd teha?");
}

QString DeleteContractQuestion(const QString& caption) {
  return QStringLiteral("Kas tõesti soovid töölepingut \"") + caption + QStringLiteral("\" kustutada?");
}

bool DeleteContract(vix::opf::IOPF& dm, vix::opf::IUserQuestions& questions, const vix::opf::IBaseBO& contract) {
  const auto stored = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(contract);
  // ID 0 means there is no row to read or delete.
  if (!stored || stored->GetID() == 0) return false;
  vix::opf::ReadForCommand(contract);  // one another user deleted meanwhile is not asked about
  if (!questions.ConfirmDefaultNo(DeleteContractQuestion(contract->GetCaption()))) return false;
  try {
    stored->Delete();
  } catch (const std::exception& e) {
    if (!ReportDatabaseError(e, dm, questions)) throw;
    return false;
  }
  return true;
}

namespace {

// Another person whose `prop` is `value`, when the column is unique; else nullptr.
IBOIsik OtherWith(vix::opf::IOPF& dm, TBOIsik& person, const QString& prop, const QString& value) {
  // An empty code is no clash, as several persons may lack one.
  if (value.isEmpty()) return nullptr;
  const vix::opf::TGUID cls = vix::opf::BOClassGUID(cid::IBOIsik);
  auto meta = dm.GetMetadata(cls);
  if (!meta || !meta->IsUnique(prop)) return nullptr;
  auto filter = dm.CreateFilterFor(cls);
  filter->GetRoot()->AddTermAND(cls, prop, vix::opf::ftoEq, vix::opf::TVariant(value));
  // Keeps a stored person from being found as their own duplicate.
  filter->GetRoot()->AddTermAND(cls, QStringLiteral("UID"), vix::opf::ftoNotEq,
                                vix::opf::TVariant(std::int32_t{person.GetID()}));
  const vix::opf::IAnyBOList found = filter->Execute();
  if (!found || found->GetCount() == 0) return nullptr;
  // One match is enough, since the message names a single person.
  return std::dynamic_pointer_cast<TBOIsik>(found->GetItem(0));
}

}  // namespace

// The personal code is checked first, so when both codes clash only that one is reported.
QString PersonDuplicateRefusal(vix::opf::IOPF& dm, TBOIsik& person) {
  const QString code = person.Isikukood();
  if (IBOIsik other = OtherWith(dm, person, QStringLiteral("Isikukood"), code))
    return QStringLiteral("Andmeid ei saa salvestada kuna isikukoodiga \"") + code +
           QStringLiteral("\" inimene on juba andmebaasis olemas: ") + other->Taisnimi();
  const QString kood = person.Kood();
  if (IBOIsik other = OtherWith(dm, person, QStringLiteral("Kood"), kood))
    return QStringLiteral("Andmeid ei saa salvestada kuna koodiga \"") + kood +
           QStringLiteral("\" inimene on juba andmebaasis olemas: ") + other->Taisnimi();
  return {};
}

}  // namespace qor
