/*
 * Keeps a register's categories with their filters as a tree and runs add, edit and delete on the
 * focused filter. Reload builds the rows anew from the database, while Search changes flags and
 * focus on the rows at hand. Focused and FocusedCategory are set together, and Focused is what
 * Edit and Delete act on. Add and Edit open their dialogs through hooks; after a change they
 * reload first and then focus, because Focus looks through the new rows.
 */
#include "views/filters/filterregister.h"

#include "lib/exception.h"
#include "model/bofilter.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "opf/questions.h"
#include "opf/rowgone.h"
#include "views/base/registertables.h"
#include "views/lists/vtsearch.h"

namespace qor {

namespace {

template <class Hook>
const Hook& Required(const Hook& hook, const char* command, const char* dialog) {
  if (!hook)
    throw vix::Exception(QString::fromUtf8(command) + QStringLiteral(": waits on the ") + QLatin1String(dialog));
  return hook;
}

}  // namespace

std::vector<IBOFilterCategory> FilterCategoriesByName(vix::opf::IOPF& dm) {
  std::vector<IBOFilterCategory> categories;
  const vix::opf::IAnyBOList all = dm.GetAllBOsByName(vix::opf::BOClassGUID(cid::IBOFilterCategory));
  for (const vix::opf::IBaseBO& bo : all->Items())
    if (auto c = std::dynamic_pointer_cast<TBOFilterCategory>(bo)) categories.push_back(c);
  return categories;
}

TFilterRegisterModel::TFilterRegisterModel(std::vector<IBOFilterCategory> categories, bool staticLists,
                                           std::shared_ptr<TSysBOSysUser> user)
    : categories_(std::move(categories)), staticLists_(staticLists), user_(std::move(user)) {}

// A category without matching filters still gets a row, which showAll then hides. The data manager
// comes from the first category, hence the test for an empty list.
std::vector<TFilterRegisterRow> TFilterRegisterModel::readRows() const {
  std::vector<TFilterRegisterRow> rows;
  rows.reserve(categories_.size());
  // What the database holds now, of the categories and of their filters.
  if (!categories_.empty())
    ReloadCategories(*categories_.front()->GetDataManager(),
                     std::vector<ICategory>(categories_.begin(), categories_.end()));
  for (const IBOFilterCategory& category : categories_) {
    TFilterRegisterRow row;
    row.Category = category;
    if (const vix::opf::IAnyBOList filters = category->GetFilters())
      for (const vix::opf::IBaseBO& bo : filters->Items())
        if (auto filter = std::dynamic_pointer_cast<TBOFilter>(bo); filter && filter->IsStaticList() == staticLists_)
          row.Filters.push_back(filter);
    rows.push_back(std::move(row));
  }
  return rows;
}

void TFilterRegisterModel::Reload() {
  std::vector<TFilterRegisterRow> rows = readRows();  // before anything changes
  // The old focus is kept aside because the fields are cleared before Focus runs, and Focus sets
  // them only when it finds the filter; one that is gone from the new rows leaves no focus.
  const IBOFilter focused = Focused;
  rows_ = std::move(rows);
  showAll();
  Focused = nullptr;
  FocusedCategory = nullptr;
  if (focused) Focus(focused);
  expandSingle();
}

void TFilterRegisterModel::showAll() {
  for (TFilterRegisterRow& row : rows_) {
    row.FilterVisible.assign(row.Filters.size(), true);
    row.Visible = !row.Filters.empty();
  }
}

void TFilterRegisterModel::expandSingle() {
  TFilterRegisterRow* single = nullptr;
  int visible = 0;
  for (TFilterRegisterRow& row : rows_)
    if (row.Visible) {
      ++visible;
      single = &row;
    }
  if (visible == 1) single->Expanded = true;
}

// A filter read again may be another object, so an equal identity also counts, but only above 0.
// Without a match the focus stays as it was.
void TFilterRegisterModel::Focus(const IBOFilter& filter) {
  for (TFilterRegisterRow& row : rows_)
    for (const IBOFilter& f : row.Filters)
      if (f == filter || (filter && f->GetID() == filter->GetID() && filter->GetID() > 0)) {
        Focused = f;
        FocusedCategory = row.Category;
        row.Expanded = true;
        return;
      }
}

void TFilterRegisterModel::Search(int mode, const QString& text) {
  if (text.isEmpty()) {
    ClearSearch();
    return;
  }
  const TVTSearchMatcher matcher(mode, text);
  IBOFilter first;
  IBOFilterCategory firstCategory;
  for (TFilterRegisterRow& row : rows_) {
    // A category shows again only through a match, while Expanded is never cleared here. With no
    // match at all the focus becomes null, so Edit and Delete do nothing.
    row.Visible = false;
    for (std::size_t i = 0; i < row.Filters.size(); ++i) {
      const bool match = matcher.Matches(row.Filters[i]->GetCaption());
      row.FilterVisible[i] = match;
      if (!match) continue;
      row.Visible = row.Expanded = true;
      if (!first) {
        first = row.Filters[i];
        firstCategory = row.Category;
      }
    }
  }
  Focused = first;
  FocusedCategory = firstCategory;
}

void TFilterRegisterModel::ClearSearch() { showAll(); }

bool TFilterRegisterModel::MayChange(const IBOFilter& filter) const {
  return filter && user_ && filter->CanEdit(*user_);
}

bool TFilterRegisterModel::CanDelete() const { return MayChange(Focused); }

// Null from the hook means nothing was created and ends the command before the reload. Only the
// filter editor's result is saved here; the static list is taken as returned.
bool TFilterRegisterModel::Add() {
  IBOFilter created;
  if (staticLists_) {
    created = Required(NewStaticList, "Lisa uus", "static list dialog")();
  } else {
    created = Required(NewFilter, "Lisa uus", "filter editor")();
    if (created) created->Save();
  }
  if (!created) return false;
  Reload();
  Focus(created);
  return true;
}

bool TFilterRegisterModel::Edit() {
  const IBOFilter filter = Focused;
  if (!filter) return false;
  bool ok = false;
  if (filter->IsStaticList()) {  // its editor reads it again as it opens
    ok = Required(EditStaticList, "Muuda", "static list dialog")(filter);
    if (!ok) {
      filter->Refresh();  // what the dialog changed goes
      return false;
    }
  } else {
    vix::opf::ReadForCommand(filter);  // the editor shows what the database holds now
    // Asked after the read, so the right is judged on the current data. Without it the editor
    // opens read-only and nothing is saved, whatever it returns.
    const bool mayChange = MayChange(filter);
    ok = Required(EditFilter, "Muuda", "filter editor")(filter, !mayChange);
    if (!ok || !mayChange) return false;
    // A failed save must not leave the edits in the object the rows hold, so it is refreshed
    // before the error goes on to the caller.
    try {
      filter->Save();
    } catch (...) {
      filter->Refresh();
      throw;
    }
  }
  Reload();
  Focus(filter);
  return true;
}

bool TFilterRegisterModel::Delete(vix::opf::IUserQuestions& questions) {
  const IBOFilter filter = Focused;
  if (!CanDelete()) return false;
  vix::opf::ReadForCommand(filter);  // one another user deleted meanwhile is not asked about
  if (!questions.Confirm(QStringLiteral("Kas tõesti soovid kirjet \"") + filter->GetCaption() +
                         QStringLiteral("\" kustutada?")))
    return false;
  filter->Delete();
  // Cleared first, so Reload does not try to focus the deleted filter.
  Focused = nullptr;
  FocusedCategory = nullptr;
  Reload();
  return true;
}

}  // namespace qor
