#include "views/people/personsregister.h"

#include "lib/exception.h"
#include "model/boisik.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "opf/questions.h"
#include "opf/rowgone.h"
#include "views/base/dberrortext.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

bool TPersonsRegister::Search(const TQuickSearch& quickSearch) {
  const IAnyBOList found = FindPersonsByQuickSearch(quickSearch);
  if (!found) return false;
  auto persons = std::make_shared<vix::opf::TBaseBOList<TBOIsik>>();
  for (int i = 0; i < found->GetCount(); ++i)
    if (auto isik = std::dynamic_pointer_cast<TBOIsik>(found->GetItem(i))) persons->Add(isik);
  if (persons->GetCount() == 0) {
    questions_.Message(QStringLiteral("Tingimusele vastavad isikud puuduvad."));
    return false;
  }
  vix::opf::ReloadBOs(dm_, persons);
  list_ = persons;
  return true;
}

void TPersonsRegister::Reload() {
  if (!list_) return;
  for (const IBaseBO& gone : vix::opf::ReloadBOs(dm_, list_)) list_->Remove(gone);
}

IBaseBO TPersonsRegister::Add(const TEditPerson& edit) {
  if (!edit) throw vix::Exception(QStringLiteral("Puudub editori class [TFDlgIsikuteRegisterWnd]"));
  IBOIsik person = vix::opf::NewBOOf<TBOIsik>(dm_);
  if (!person || !edit(person)) return nullptr;
  if (!list_) list_ = std::make_shared<vix::opf::TBaseBOList<TBOIsik>>();
  list_->AddBO(person);
  return person;
}

bool TPersonsRegister::Delete(const IBaseBO& person, const QString& text) {
  auto bo = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(person);
  if (!bo) return false;
  vix::opf::ReadForCommand(person);  // one another user deleted meanwhile is not asked about
  if (!questions_.Confirm(QStringLiteral("Kas tõesti soovid isikut \"") + text + QStringLiteral("\" kustutada?")))
    return false;
  try {
    bo->Delete();
  } catch (const std::exception& e) {
    if (!ReportDatabaseError(e, dm_, questions_)) throw;
    return false;
  }
  if (list_) list_->Remove(person);
  return true;
}

}  // namespace qor
