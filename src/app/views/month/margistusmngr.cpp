/*
 * Sorts one user's markings by class into two tabs and tracks which of them are active. rows_ is a
 * working copy of the shown tab only: its ticks and order reach active_ through KeepTicks, which
 * SetTab and Finish run before anything else reads active_. Both lists and the rows share the same
 * marking objects, so they are compared by pointer. Add and Edit need their editor callbacks set
 * beforehand.
 */
#include "views/month/margistusmngr.h"

#include <algorithm>

#include "lib/exception.h"
#include "model/bomargistus.h"
#include "model/ids.h"
#include "model/strconstee.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "opf/persistentbo.h"
#include "opf/questions.h"

namespace qor {

using vix::opf::IAnyBOList;

IAnyBOList LoadOwnMarkings(vix::opf::IOPF& dm, vix::TBOID userID) {
  const vix::opf::TGUID cls = vix::opf::BOClassGUID(cid::IBOMargistus);
  auto filter = dm.CreateFilterFor(cls);
  filter->GetRoot()->AddTermAND(cls, QStringLiteral("OwnerID"), vix::opf::ftoEq, vix::opf::TVariant(userID));
  filter->AddOrderBy(cls, QStringLiteral("Name"), false);
  return filter->Execute();
}

namespace {

// Answers -1 for any class but 3 and 8; callers must test for it before the cast to size_t, which
// would turn -1 into a huge index.
int TabOfClass(std::int32_t boClass) { return boClass == 3 ? 0 : boClass == 8 ? 1 : -1; }

bool Contains(const std::vector<IBOMargistus>& list, const IBOMargistus& m) {
  return std::find(list.begin(), list.end(), m) != list.end();
}

}  // namespace

TMarkingsManagerModel::TMarkingsManagerModel(vix::opf::IOPF& dm, TUserOptions& options, vix::TBOID userID,
                                             vix::opf::IUserQuestions& questions)
    : dm_(dm), options_(options), questions_(questions), own_(LoadOwnMarkings(dm, userID)) {
  for (const auto& bo : own_->Items())
    if (auto m = std::dynamic_pointer_cast<TBOMargistus>(bo); m && TabOfClass(m->BOClass()) >= 0)
      all_[std::size_t(TabOfClass(m->BOClass()))].push_back(m);
  // The options may answer no list at all; both tabs then start with nothing ticked.
  if (const IAnyBOList active = options_.ActiveMarkings())
    for (const auto& bo : active->Items())
      if (auto m = std::dynamic_pointer_cast<TBOMargistus>(bo); m && TabOfClass(m->BOClass()) >= 0) {
        // The active list holds the objects of its own load: take the tab's object of the same identity.
        auto& all = all_[std::size_t(TabOfClass(m->BOClass()))];
        const auto it =
            std::find_if(all.begin(), all.end(), [&](const IBOMargistus& a) { return a->GetID() == m->GetID(); });
        // An active marking without a counterpart among the user's own is left out here, so Finish
        // will not store it again.
        if (it != all.end()) active_[std::size_t(TabOfClass(m->BOClass()))].push_back(*it);
      }
  // With tab_ at -1 the KeepTicks inside SetTab returns at once. At 0 it would copy the still
  // empty rows_ over the active markings just collected for the first tab.
  tab_ = -1;
  SetTab(0);
}

void TMarkingsManagerModel::KeepTicks() {
  if (tab_ < 0) return;
  auto& active = active_[std::size_t(tab_)];
  active.clear();
  for (const auto& row : rows_)
    if (row.Ticked) active.push_back(row.Marking);
}

void TMarkingsManagerModel::SetTab(int tab) {
  if (tab < 0 || tab >= kTabs) return;
  // Must run while rows_ and tab_ still describe the tab being left. Rows A unticked, B and C
  // ticked give the active list B, C; on return the tab shows B, C, A.
  KeepTicks();
  tab_ = tab;
  rows_.clear();
  const auto& active = active_[std::size_t(tab)];
  for (const auto& m : active) rows_.push_back({m, true});
  for (const auto& m : all_[std::size_t(tab)])
    if (!Contains(active, m)) rows_.push_back({m, false});
  Focused = rows_.empty() ? -1 : 0;
}

void TMarkingsManagerModel::SetTicked(int row, bool ticked) {
  if (row >= 0 && row < int(rows_.size())) rows_[std::size_t(row)].Ticked = ticked;
}

void TMarkingsManagerModel::Add() {
  if (!NewMarking) throw vix::Exception(QStringLiteral("Märgistus: waits on the marking editor"));
  IBOMargistus m = NewMarking(tab_ == 0);
  if (!m) return;
  // An unnamed marking is not saved here, yet it joins the lists like a named one and can be among
  // those Finish hands to the options.
  if (!m->Name().isEmpty()) m->Save();
  // The full list needs it too: SetTab rebuilds the rows from the lists, and an unticked marking
  // is found only there.
  All().push_back(m);
  rows_.push_back({m, true});
  Focused = int(rows_.size()) - 1;
}

void TMarkingsManagerModel::Edit() {
  if (!CanEdit()) return;
  if (!EditMarking) throw vix::Exception(QStringLiteral("Märgistus: waits on the marking editor"));
  const IBOMargistus m = rows_[std::size_t(Focused)].Marking;
  const bool ok = EditMarking(*m, m->BOClass() == 3);
  // The name is read after the editor closes, so a marking that was first named there counts as
  // named.
  if (m->Name().isEmpty()) return;
  if (ok)
    m->Save();
  else
    m->Refresh();
}

void TMarkingsManagerModel::Delete() {
  if (!CanEdit()) return;
  const IBOMargistus m = rows_[std::size_t(Focused)].Marking;
  if (!questions_.Confirm(QStringLiteral("Kas soovid märgistuse \"%1\" kustutada?").arg(RowCaption(*m)))) return;
  // Comes before the lists are touched, so an exception leaves rows and lists as they were.
  m->Delete();
  rows_.erase(rows_.begin() + Focused);
  for (auto* list : {&all_[std::size_t(tab_)], &active_[std::size_t(tab_)]})
    list->erase(std::remove(list->begin(), list->end(), m), list->end());
  // The row after the deleted one takes over the focus. Deleting the last of three rows moves
  // Focused from 2 to 1; deleting the only row gives -1.
  if (Focused >= int(rows_.size())) Focused = int(rows_.size()) - 1;
}

IAnyBOList TMarkingsManagerModel::Finish() {
  KeepTicks();
  IAnyBOList result = own_->NewEmpty();
  for (int tab : {1, 0})
    for (const auto& m : active_[std::size_t(tab)]) result->AddBO(m);
  options_.SetActiveMarkings(result);
  return result;
}

QString TMarkingsManagerModel::RowCaption(TBOMargistus& marking) {
  if (!marking.Name().isEmpty()) return marking.Name();
  const auto node = marking.FilterExpression();
  return node ? node->GetDisplayText(nullptr) : QString();
}

QString TMarkingsManagerModel::ColumnCaption(TBOMargistus& marking) {
  return GetToolepinguAndmevaliNimi(marking.Veerg());
}

}  // namespace qor
