#include "views/people/personsregister.h"

#include <algorithm>
#include <memory>

#include "lib/exception.h"
#include "model/boisik.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "opf/questions.h"
#include "opf/rowgone.h"
#include "views/base/dberrortext.h"
#include "views/lists/keptrow.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

namespace {

using TPersonsList = vix::opf::TBaseBOList<TBOIsik>;

// The persons of `found` (a search's result; nullptr: none) in a new persons list.
std::shared_ptr<TPersonsList> PersonsOf(const IAnyBOList& found) {
  auto persons = std::make_shared<TPersonsList>();
  for (int i = 0; found && i < found->GetCount(); ++i)
    if (auto isik = std::dynamic_pointer_cast<TBOIsik>(found->GetItem(i))) persons->Add(isik);
  return persons;
}

}  // namespace

bool TPersonsRegister::Search(const TQuickSearch& quickSearch) {
  const vix::opf::IFilterPtr search = AskQuickSearch(quickSearch);
  if (!search) return false;
  const std::shared_ptr<TPersonsList> persons = PersonsOf(search->Execute());
  if (persons->GetCount() == 0) {
    questions_.Message(QStringLiteral("Tingimusele vastavad isikud puuduvad."));
    return false;
  }
  vix::opf::ReloadBOs(dm_, persons);
  list_ = persons;
  search_ = search;
  added_.clear();
  return true;
}

void TPersonsRegister::Reload() {
  if (!list_) return;
  // The persons shown unloaded first: the search, reading whole rows, reads them anew in its
  // one query, and only what it did not read (the persons added here) is loaded after it.
  vix::opf::UnloadBOs(list_);
  if (search_) search_->SetIDsOnly(false);
  const std::shared_ptr<TPersonsList> persons = PersonsOf(search_ ? search_->Execute() : nullptr);
  const int found = persons->GetCount();
  for (const IBaseBO& person : added_) {
    bool listed = false;
    for (int i = 0; i < found && !listed; ++i) listed = IsSameRow(persons->GetItem(i), person);
    if (!listed) persons->AddBO(person);
  }
  for (const IBaseBO& gone : vix::opf::LoadUnloadedBOs(dm_, persons)) {
    persons->Remove(gone);
    std::erase(added_, gone);
  }
  list_ = persons;
}

IBaseBO TPersonsRegister::Add(const TEditPerson& edit) {
  if (!edit) throw vix::Exception(QStringLiteral("Puudub editori class [TFDlgIsikuteRegisterWnd]"));
  IBOIsik person = vix::opf::NewBOOf<TBOIsik>(dm_);
  if (!person || !edit(person)) return nullptr;
  if (!list_) list_ = std::make_shared<TPersonsList>();
  list_->AddBO(person);
  added_.push_back(person);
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
  std::erase(added_, person);
  return true;
}

}  // namespace qor
