#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "opf/bo.h"
#include "opf/bolist.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "opf/questions.h"
#include "views/base/editrunner.h"

// The user dialog ("Kasutaja") without its window: the role and what it opens, what the
// user may see (every employee, a shared static list or a filter of his own), the subunits
// he may assign, the analytics classes he may enter, what OK writes into the user, and
// the dialog's own runner, which words the server's refusals of user management.
namespace qor {

class TBOFilter;
class TBOSysUser;
class TBOSysUserRole;

class TSysUserDlgRules {
 public:
  // The items of "Ana&lüütika", in the list's order.
  enum TAnal { AnalKeelatud, AnalLoetletud, AnalKoik };

  // The text of the visibility edit when the user sees every employee.
  static QString AllEmployeesText() { return QStringLiteral("kõik töötajad"); }
  // The information shown by "Vali nimekiri" when no shared static list exists.
  static QString NoListText() { return QStringLiteral("Ühtegi sobivat nimekirja ei ole."); }
  static QStringList AnalCaptions();

  // Chooses one object of a list (the register picker); nullptr on cancel.
  using TPick = std::function<vix::opf::IBaseBO(const vix::opf::IAnyBOList& list)>;
  // The user filter dialog ("Kautaja filter") on the current filter (nullptr: none): true
  // with the built filter in `node` when confirmed.
  using TBuildUserFilter = std::function<bool(vix::opf::IFilterNodePtr& node)>;

  // `dm` and `questions` outlive the rules. BuildUserFilter raises "Koosta ad hoc filter:
  // waits on the user filter dialog" until a window gives it the dialog.
  TSysUserDlgRules(vix::opf::IOPF& dm, vix::opf::IUserQuestions& questions, TPick pick);

  TBuildUserFilter BuildUserFilter;

  // A new empty form: no role, every employee, no subunit, "keelatud".
  void Clear();
  // The user's name (editable only for a new user), role, visibility, subunits (the
  // user's own list, edited in place) and analytics option ("grAK": none "lubatud kõik
  // klassid", an empty list "keelatud", else "lubatud loetletud klassid" and the list).
  // The administrator's role, visibility and subunits are locked.
  void Fill(const std::shared_ptr<TBOSysUser>& user);

  bool UserNameEnabled() const { return isNew_; }
  bool IsAdmin() const { return admin_; }

  // "&Roll": every role but the administrator's, by name.
  vix::opf::IAnyBOList RoleList() const;
  std::shared_ptr<TBOSysUserRole> Role() const { return role_; }
  QString RoleText() const;
  bool RoleEnabled() const { return !admin_; }
  void SetRole(const std::shared_ptr<TBOSysUserRole>& role);
  // The role enters schedules: the analytics controls open.
  bool RoleEntersSchedules() const;

  // "Õigus &näha": the text (and hint): "kõik töötajad", "Nimekiri: " + the list's name, or
  // the filter's text.
  QString VisibilityText() const;
  bool VisibilityEnabled() const { return !admin_; }
  vix::opf::IFilterNodePtr Filter() const { return filter_ ? filter_->GetRoot() : nullptr; }
  std::shared_ptr<TBOFilter> Nimekiri() const { return nimekiri_; }
  // A filter (a root, or a tree of conditions that becomes a root's condition; nullptr or
  // an empty root: none) clears the list, a list clears the filter. Filter() answers the root.
  void SetFilter(const vix::opf::IFilterNodePtr& node);
  void SetNimekiri(const std::shared_ptr<TBOFilter>& list);
  // Backspace or Delete: every employee.
  void ClearVisibility() { SetFilter(nullptr); }
  // Button 0 "Vali nimekiri": the shared static lists (IsStaticList, no owner); none shows
  // NoListText and changes nothing, else the picker's choice becomes the list (a cancel
  // changes nothing).
  void ChooseList();
  // Button 1 "Koosta ad hoc filter": the user filter dialog on the current filter; a
  // confirmed filter replaces the visibility.
  void BuildFilter();

  // "&Allüksused": the names of the user's subunits in list order.
  QStringList SubunitNames() const;
  bool SubunitsEnabled() const { return !admin_; }
  // The list's commands "Lisa Allüksus" and "Kustuta Allüksus" exist: not for the
  // administrator, whose list has no popup at all.
  bool SubunitCommandsShown() const { return !admin_; }
  // "Lisa Allüksus": with a role that enters schedules or extra pay (never for the
  // administrator); the picked subunit is appended when it is not listed yet.
  bool AddSubunitEnabled() const;
  void AddSubunit();
  // "Kustuta Allüksus": the row's subunit leaves the list (nothing for a row outside it).
  void DeleteSubunit(int row);

  TAnal Anal() const { return anal_; }
  bool AnalEnabled() const { return RoleEntersSchedules(); }
  // The list of classes: open for "lubatud loetletud klassid" (its list made empty when
  // there was none).
  bool AnalListEnabled() const { return AnalEnabled() && anal_ == AnalLoetletud; }
  void SetAnal(TAnal item);
  QStringList AnalClassNames() const;
  bool AddAnalEnabled() const { return AnalListEnabled(); }
  void AddAnalClass();
  void DeleteAnalClass(int row);

  // What OK writes: UserName, Password (as typed; empty keeps the server's password),
  // Role, the filter (opf_Filter) or list (StaticFilterID), QuotedIdentifiers, and the
  // analytics option: the list for "lubatud loetletud klassid" and none (every class) for
  // "lubatud kõik klassid" when the role enters schedules, otherwise an empty list
  // (stored as the single identity 0: no class).
  void Write(TBOSysUser& user, const QString& userName, const QString& password) const;

 private:
  vix::opf::IOPF& dm_;
  vix::opf::IUserQuestions& questions_;
  TPick pick_;
  bool isNew_ = true;
  bool admin_ = false;
  std::shared_ptr<TBOSysUserRole> role_;
  // The visibility filter over contract annexes, made once per SetFilter; nullptr: none.
  vix::opf::IFilterInternalPtr filter_;
  std::shared_ptr<TBOFilter> nimekiri_;
  vix::opf::IAnyBOList subunits_;
  vix::opf::IAnyBOList classes_;
  TAnal anal_ = AnalKeelatud;
};

// The start of the error shown when the server refuses a user's save; the server's message
// follows it.
QString UserSaveRefusedText();

// The user dialog's runner: EditBO whose save shows a refusal of the server's user
// management (EUIBGSecError) as UserSaveRefusedText() + the server's message (which holds
// no password) and answers false for that save, so the dialog stays open with the user's
// input; other errors are shown as EditBO shows them.
bool EditSysUser(const TBOEditorClass& editor, const vix::opf::IBaseBO& bo, bool readOnly, const TEditContext& context);

}  // namespace qor
