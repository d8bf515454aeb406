#pragma once
#include <QString>
#include <functional>
#include <vector>

#include "model/bofwd.h"
#include "opf/bolist.h"
#include "opf/filter.h"
#include "views/base/qorutils.h"

namespace vix::opf {
class IOPF;
class IUserQuestions;
}  // namespace vix::opf

// The persons register ("Töötajad") without a window. It never loads the whole table: its
// list holds what the quick contract search found (nullptr until a search finds someone)
// and the persons added in the window. It keeps the search that filled it, to run again.
namespace qor {

class TPersonsRegister {
 public:
  // Runs an edit dialog on a new person: true on OK (the editor saved it).
  using TEditPerson = std::function<bool(const vix::opf::IBaseBO& person)>;

  TPersonsRegister(vix::opf::IOPF& dm, vix::opf::IUserQuestions& questions) : dm_(dm), questions_(questions) {}

  // The persons shown; nullptr before any.
  const vix::opf::IAnyBOList& List() const { return list_; }

  // The quick search: Cancel changes nothing (false); a search finding nobody shows
  // "Tingimusele vastavad isikud puuduvad." and keeps the list and the search before it
  // (false); otherwise a new list of the found persons, read as the database holds them now,
  // replaces it and the search is kept for Reload (true). Without the search raises
  // AskQuickSearch's error.
  bool Search(const TQuickSearch& quickSearch);

  // "Värskenda nimekirja": the last search's criteria run again (no dialog asked), so the
  // persons another user added since and that the search finds join the list and those he
  // deleted leave it; the persons added in the window since that search stay (after the
  // found ones) while they exist. Every person as the database holds it now (the ones an
  // editor holds or with unsaved changes keep theirs). Before any search only the added
  // persons are read again. A new list replaces the one shown (List()), whose objects stay
  // as they were listed; the search's errors pass on and leave the list as it was. Nothing
  // without a list.
  void Reload();

  // "Lisa uus": a new person edited by `edit`; on OK appended (to a new list when there is
  // none) and answered; on Cancel dropped (nullptr). Without an editor raises
  // vix::Exception "Puudub editori class [TFDlgIsikuteRegisterWnd]".
  vix::opf::IBaseBO Add(const TEditPerson& edit);

  // "Kustuta": the person read as the database holds it now (a person another user deleted
  // raises vix::opf::EOPFRowGoneError, nothing asked: vix::opf::ReadForCommand), then asks
  // "Kas tõesti soovid isikut \"<text>\" kustutada?"; Yes deletes the person
  // in the database and, once that succeeded, takes it off the list (true). A refused
  // delete leaves the list as it was: a refusal that ReportDatabaseError words (a person
  // with a contract or annex the user's views do not show) is shown and answers false;
  // another error passes on as ReportDatabaseError raises it.
  bool Delete(const vix::opf::IBaseBO& person, const QString& text);

 private:
  vix::opf::IOPF& dm_;
  vix::opf::IUserQuestions& questions_;
  vix::opf::IAnyBOList list_;
  vix::opf::IFilterPtr search_;           // the search that filled the list, nullptr before one
  std::vector<vix::opf::IBaseBO> added_;  // the persons added in the window since that search
};

}  // namespace qor
