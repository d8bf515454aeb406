#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "model/bofwd.h"

namespace vix::opf {
class IOPF;
class IUserQuestions;
}  // namespace vix::opf

// The register of saved employee filters ("Filtrid") or of static lists ("Nimekirjad")
// without its window: the filters of one kind under their categories, the register's search,
// and its commands. The widget (shell/filters/dlgreglistfilter.h) shows the rows and hands
// each command here; the dialogs the commands open come in as hooks.
namespace qor {

class TSysBOSysUser;

// Every filter category (class 20), by name: what "Filtrid" and "Nimekirjad" show.
std::vector<IBOFilterCategory> FilterCategoriesByName(vix::opf::IOPF& dm);

// One category and the filters of the kind shown in it, in the category's list order.
struct TFilterRegisterRow {
  IBOFilterCategory Category;
  std::vector<IBOFilter> Filters;
  std::vector<bool> FilterVisible;  // per filter: hidden by the search
  bool Visible = false;             // holds a filter of the kind shown (and, searching, a match)
  bool Expanded = false;
};

class TFilterRegisterModel {
 public:
  // The dialogs the commands open. A hook answering a filter answers nullptr on Cancel.
  // NewStaticList: a new static list, saved by its dialog. EditStaticList: the list edited in
  // its dialog (which saves it and gates it by the user's right itself); true on OK.
  // NewFilter: a new dynamic filter built in the filter editor, not saved. EditFilter: a
  // dynamic filter in the filter editor, read-only when `readOnly`; true on OK (the filter
  // then holds the edit, not saved). Unset static-list hooks raise vix::Exception
  // "<command>: waits on the static list dialog"; the filter hooks "<command>: waits on the
  // filter editor".
  std::function<IBOFilter()> NewStaticList;
  std::function<bool(const IBOFilter& list)> EditStaticList;
  std::function<IBOFilter()> NewFilter;
  std::function<bool(const IBOFilter& filter, bool readOnly)> EditFilter;

  // `categories` the filter categories to show (in that order); `staticLists` the kind shown;
  // `user` the logged-in user, whose right decides what may change.
  TFilterRegisterModel(std::vector<IBOFilterCategory> categories, bool staticLists,
                       std::shared_ptr<TSysBOSysUser> user);

  bool StaticLists() const { return staticLists_; }
  const std::vector<TFilterRegisterRow>& Rows() const { return rows_; }
  // The categories given (also those not shown).
  const std::vector<IBOFilterCategory>& Categories() const { return categories_; }

  // Reads every category's filters again (nothing read is kept) and rebuilds the rows with
  // every row of the kind shown visible; the focused filter stays focused when still listed,
  // and a single visible category is expanded. A failed read leaves the rows as they were.
  void Reload();

  // The focused row: a filter (nullptr on a category row or none) and its category.
  IBOFilter Focused;
  IBOFilterCategory FocusedCategory;
  void Focus(const IBOFilter& filter);

  // The register's search (vix search modes 0..3: by start in 0 and 2, "contains" in 1 and
  // 3; views/lists/vtsearch.h): a filter is visible when its name matches; the categories of
  // matching filters are shown and expanded, the others hidden; the first match is focused
  // (nothing when none matches). An empty text is ClearSearch.
  void Search(int mode, const QString& text);
  // Every category holding a filter of the kind and every such filter visible again; the
  // expansion and the focus stay.
  void ClearSearch();

  // Whether the user may change (save, delete) `filter`: TBOFilter::CanEdit.
  bool MayChange(const IBOFilter& filter) const;
  bool CanAdd() const { return true; }
  bool CanEdit() const { return Focused != nullptr; }
  // Delete: a focused filter that the user may change.
  bool CanDelete() const;

  // "Lisa uus": a new list or filter; a filter is saved at once. The rows are read again and
  // the new one is focused; false on Cancel (nothing changes).
  bool Add();
  // "Muuda" on the focused filter, read first as the database holds it now (a filter
  // another user deleted raises vix::opf::EOPFRowGoneError and no dialog opens). A list: its
  // dialog; Cancel re-reads the list from the database. A filter: the filter editor,
  // read-only when the user may not change it; OK
  // saves it (only a filter the user may change: a read-only edit is never saved). After an
  // OK the rows are read again and the filter stays focused. A refused save re-reads the
  // filter (the edit is lost) and passes the error on.
  bool Edit();
  // "Kustuta" on the focused filter the user may change, read first as the database holds it
  // now (one another user deleted raises vix::opf::EOPFRowGoneError, nothing asked), after the question
  // "Kas tõesti soovid kirjet "<name>" kustutada?"; the rows are read again. A refusal of the
  // database passes on and leaves the rows as they were.
  bool Delete(vix::opf::IUserQuestions& questions);

 private:
  std::vector<TFilterRegisterRow> readRows() const;
  void showAll();
  void expandSingle();

  std::vector<IBOFilterCategory> categories_;
  bool staticLists_;
  std::shared_ptr<TSysBOSysUser> user_;
  std::vector<TFilterRegisterRow> rows_;
};

}  // namespace qor
