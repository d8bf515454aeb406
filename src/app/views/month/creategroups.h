#pragma once
#include <QString>
#include <functional>
#include <vector>

#include "model/bofwd.h"
#include "opf/bolist.h"

namespace vix::opf {
class IOPF;
class IUserQuestions;
}  // namespace vix::opf

// The grouping dialog "Koosta grupeering" without a window: the shown rows split into named
// sub-groups of a new grouping (class 43), or handed group by group to a callback. The
// widget (shell/month/dlgcreategroups.h) shows the remaining rows with check boxes. Qt
// Core only.
namespace qor {

// Takes each group's members and its name (the callback variant of the dialog).
using TAddGroupCallback = std::function<void(const vix::opf::IAnyBOList& members, const QString& name)>;

class TCreateGroupsModel {
 public:
  // Over `items` (nullptr: none). Without a callback a new grouping collects the
  // sub-groups; with one, each group goes to the callback instead. The data manager and the
  // questions outlive the model.
  TCreateGroupsModel(vix::opf::IOPF& dm, vix::opf::IUserQuestions& questions, const vix::opf::IAnyBOList& items,
                     TAddGroupCallback callback = {});
  TCreateGroupsModel(const TCreateGroupsModel&) = delete;
  TCreateGroupsModel& operator=(const TCreateGroupsModel&) = delete;

  static QString Caption() { return QStringLiteral("Koosta grupeering"); }

  // EName "&Grupeeringu nimi".
  const QString& Name() const { return name_; }
  void SetName(const QString& name) { name_ = name; }

  // The remaining rows (those in no group yet), in the order given, with their ticks. A
  // row's text is its caption, for an annex after the person's full name and ", ".
  int RowCount() const { return int(remaining_.size()); }
  QString RowText(int row) const;
  vix::opf::IBaseBO RowItem(int row) const;
  bool Checked(int row) const;
  // Out of range does nothing.
  void SetChecked(int row, bool checked);

  // "Lisa grupp" is enabled when a group was added or a row is ticked.
  bool OkEnabled() const;
  // "Lisa grupp": the ticked rows (every remaining row when none is ticked) form a group
  // named by the question "Alamgrupi nimi" (default "Grupp " + the raised number); with a
  // callback, an empty Name asks "Grupi nimi" into Name, the callback gets the members and
  // the name and Name is emptied. A cancelled question gives the members back to the
  // remaining rows (ticks kept) and the number back. True when no row remains: the dialog
  // closes with OK.
  bool AddGroup();
  // The dialog closed: with OK the grouping named from Name; otherwise nothing (the new
  // grouping is dropped unsaved). nullptr with a callback.
  IBOGrupp Close(bool ok);
  // Whether a group was added.
  bool GroupAdded() const { return added_; }

  // The remaining rows or their ticks changed.
  std::function<void()> RowsChanged;

 private:
  struct TRow {
    vix::opf::IBaseBO Item;
    bool Checked = false;
    bool Grouped = false;
  };
  std::vector<std::size_t> Members() const;
  bool AskName(const QString& title, QString& name);
  void Notify() const;

  vix::opf::IOPF& dm_;
  vix::opf::IUserQuestions& questions_;
  TAddGroupCallback callback_;
  IBOGrupp grouping_;
  std::vector<TRow> rows_;
  std::vector<std::size_t> remaining_;  // indexes into rows_
  QString name_;
  int number_ = 0;
  bool added_ = false;
};

}  // namespace qor
