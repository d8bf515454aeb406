/*
 * Loads a user into form state, keeps the rules that open or lock the controls, and writes the
 * state back on OK. Fill resets everything through Clear and then reads the user; setters and
 * pickers change the members, and Write copies them into a user without saving it. Visibility
 * lives in filter_ and nimekiri_, and each setter clears the other one. The subunit list is the
 * one Fill takes from the user, so its rows change at once and Write leaves it alone. EditSysUser
 * uses none of this state and only wraps the save.
 */
#include "views/security/sysuserdlg.h"

#include <QBuffer>

#include "dm/errors.h"
#include "lib/exception.h"
#include "model/administrator.h"
#include "model/bofilter.h"
#include "model/filtertlepnode.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/filternode.h"
#include "opf/persistentbo.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;
using vix::opf::IFilterNodePtr;

namespace {

// A filter over contract annexes holding `node`: a root's kind and children in a root of its
// own, any other tree as the condition of a new root. An empty root is no filter (nullptr).
vix::opf::IFilterInternalPtr AnnexFilterOf(vix::opf::IOPF& dm, const IFilterNodePtr& node) {
  if (!node) return nullptr;
  // SetRoot below needs the internal interface. A failed cast and a missing filter both end in the
  // exception.
  auto filter = std::dynamic_pointer_cast<vix::opf::IFilterInternal>(
      dm.CreateFilterFor(vix::opf::BOClassGUID(cid::IBOToolepinguLisa)));
  if (!filter) throw vix::Exception(QStringLiteral("Lepingulisade filtrit ei saa luua"));
  if (std::dynamic_pointer_cast<vix::opf::TFilterRootNode>(node)) {
    const auto tree = std::dynamic_pointer_cast<vix::opf::IFilterNodeInternal>(node);
    // Returning nullptr here makes VisibilityText fall back to the text for every employee.
    if (!tree || tree->GetCount() == 0) return nullptr;
    // The root gets only a weak pointer to its filter: the filter holds the root, and a shared
    // pointer back would keep both alive.
    filter->SetRoot(TTootajaFilterRootNode::Adopt(std::weak_ptr<vix::opf::IFilter>(filter), *tree));
  } else {
    filter->GetRoot()->AddAND(node);
  }
  return filter;
}

QStringList CaptionsOf(const IAnyBOList& list) {
  QStringList names;
  if (list) list->AddCaptionsTo(names);
  return names;
}

// A cancelled pick (nullptr), a missing list and an object already listed all leave the list as it
// was.
void AppendPicked(const IBaseBO& picked, const IAnyBOList& list) {
  if (picked && list && !list->Contains(picked)) list->AddBO(picked);
}

// Remove takes the object, not its position, so the row is range-checked and looked up first; -1
// does nothing.
void DeleteRow(const IAnyBOList& list, int row) {
  if (list && row >= 0 && row < list->GetCount()) list->Remove(list->GetItem(row));
}

}  // namespace

// The order must follow TAnal, since a caption's position stands for the enum value: 0 is
// AnalKeelatud, 2 is AnalKoik.
QStringList TSysUserDlgRules::AnalCaptions() {
  return {QStringLiteral("keelatud"), QStringLiteral("lubatud loetletud klassid"),
          QStringLiteral("lubatud kõik klassid")};
}

TSysUserDlgRules::TSysUserDlgRules(vix::opf::IOPF& dm, vix::opf::IUserQuestions& questions, TPick pick)
    : dm_(dm), questions_(questions), pick_(std::move(pick)) {
  BuildUserFilter = [](IFilterNodePtr&) -> bool {
    throw vix::Exception(QStringLiteral("Koosta ad hoc filter: waits on the user filter dialog"));
  };
  Clear();
}

void TSysUserDlgRules::Clear() {
  isNew_ = true;
  admin_ = false;
  role_.reset();
  filter_.reset();
  nimekiri_.reset();
  // A new list replaces the old one instead of emptying it, because after Fill the member points
  // to the user's own list.
  subunits_ = TBOAllyksus::StaticClass().NewList();
  classes_.reset();
  anal_ = AnalKeelatud;
}

void TSysUserDlgRules::Fill(const std::shared_ptr<TBOSysUser>& user) {
  // Clearing first means that a null user leaves the empty form and nothing of an earlier user
  // remains.
  Clear();
  if (!user) return;
  isNew_ = user->GetID() == 0;
  SetRole(std::dynamic_pointer_cast<TBOSysUserRole>(user->Role()));
  // The user's own filter wins; the static list is looked up only when that filter is absent or
  // has no conditions.
  if (IFilterNodePtr root = user->GetVisibilityFilter(); root && root->GetCount() > 0)
    SetFilter(root);
  else if (const vix::TBOID list = user->StaticFilterID(); list != 0)
    SetNimekiri(vix::opf::GetBOOf<TBOFilter>(dm_, list));
  admin_ = IsAdministrator(*user);
  subunits_ = user->GetAllyksused();
  classes_ = user->Options().AllowedAnalyticsClasses();
  // Write maps these three states back, so the two must change together: no list is AnalKoik, 0
  // classes AnalKeelatud, 3 classes AnalLoetletud.
  anal_ = !classes_ ? AnalKoik : classes_->GetCount() == 0 ? AnalKeelatud : AnalLoetletud;
}

IAnyBOList TSysUserDlgRules::RoleList() const {
  const IAnyBOList all = dm_.GetAllBOsByName(vix::opf::BOClassGUID(cid::IBOSystemRole));
  // The roles are gathered in a separate list, in the order they came, so the list from dm_ is not
  // changed.
  IAnyBOList roles = all->NewEmpty();
  for (const IBaseBO& role : all->Items())
    if (vix::opf::IdOf(role) != AdministratorRoleId) roles->AddBO(role);
  return roles;
}

QString TSysUserDlgRules::RoleText() const { return role_ ? role_->GetCaption() : QString(); }

void TSysUserDlgRules::SetRole(const std::shared_ptr<TBOSysUserRole>& role) { role_ = role; }

bool TSysUserDlgRules::RoleEntersSchedules() const { return role_ && role_->GraafikuSisestamine(); }

QString TSysUserDlgRules::VisibilityText() const {
  if (nimekiri_) return QStringLiteral("Nimekiri: ") + nimekiri_->Name();
  if (filter_) return filter_->GetText(nullptr);
  return AllEmployeesText();
}

void TSysUserDlgRules::SetFilter(const IFilterNodePtr& node) {
  nimekiri_.reset();
  // The node may be the root of the current filter (see BuildFilter); the new filter is built
  // before the old one is replaced.
  filter_ = AnnexFilterOf(dm_, node);
}

void TSysUserDlgRules::SetNimekiri(const std::shared_ptr<TBOFilter>& list) {
  filter_.reset();
  nimekiri_ = list;
}

void TSysUserDlgRules::ChooseList() {
  if (!VisibilityEnabled()) return;
  const vix::opf::TGUID filters = vix::opf::BOClassGUID(cid::IBOFilter);
  vix::opf::IFilterPtr query = dm_.CreateFilterFor(filters);
  query->GetRoot()->AddTermAND(filters, QStringLiteral("IsStaticList"), vix::opf::ftoEq, vix::opf::TVariant(true));
  query->GetRoot()->AddTermAND(filters, QStringLiteral("OwnerID"), vix::opf::ftoIsNULL, vix::opf::TVariant());
  query->AddOrderBy(filters, QStringLiteral("Name"), false);
  const IAnyBOList lists = query->Execute();
  if (!lists || lists->GetCount() == 0) {
    questions_.Message(NoListText());
    return;
  }
  // A cancel fails the cast and keeps the present visibility, be it a filter or a list.
  if (auto chosen = std::dynamic_pointer_cast<TBOFilter>(pick_(lists))) SetNimekiri(chosen);
}

void TSysUserDlgRules::BuildFilter() {
  if (!VisibilityEnabled()) return;
  // Starts as nullptr when a static list or every employee is shown. The dialog replaces it
  // through the reference, and it is used only on a confirm.
  IFilterNodePtr node = Filter();
  if (BuildUserFilter(node)) SetFilter(node);
}

QStringList TSysUserDlgRules::SubunitNames() const { return CaptionsOf(subunits_); }

bool TSysUserDlgRules::AddSubunitEnabled() const {
  // Either right is enough here, while the analytics controls open only with GraafikuSisestamine.
  return !admin_ && role_ && (role_->GraafikuSisestamine() || role_->LisatasudeSisestamine());
}

void TSysUserDlgRules::AddSubunit() {
  if (!AddSubunitEnabled()) return;
  AppendPicked(pick_(dm_.GetAllBOsByName(vix::opf::BOClassGUID(cid::IBOAllyksus))), subunits_);
}

void TSysUserDlgRules::DeleteSubunit(int row) {
  // Looser than adding: rows can still be removed when the role has neither entry right.
  if (SubunitsEnabled()) DeleteRow(subunits_, row);
}

void TSysUserDlgRules::SetAnal(TAnal item) {
  // Set before the test below, because AnalListEnabled reads it. Existing classes are kept, so
  // changing to AnalKoik and back brings them back.
  anal_ = item;
  if (AnalListEnabled() && !classes_) classes_ = TBOAnalyytikaKlass::StaticClass().NewList();
}

QStringList TSysUserDlgRules::AnalClassNames() const {
  return anal_ == AnalLoetletud ? CaptionsOf(classes_) : QStringList();
}

void TSysUserDlgRules::AddAnalClass() {
  if (!AddAnalEnabled()) return;
  AppendPicked(pick_(dm_.GetAllBOsByName(vix::opf::BOClassGUID(cid::IBOAnalyytikaKlass))), classes_);
}

void TSysUserDlgRules::DeleteAnalClass(int row) {
  if (AnalListEnabled()) DeleteRow(classes_, row);
}

// The server is not reached here; the values only go into the user object.
void TSysUserDlgRules::Write(TBOSysUser& user, const QString& userName, const QString& password) const {
  user.UserName.Set(userName);
  user.Password.Set(password);
  user.Role.Set(role_);
  QByteArray stream;
  if (filter_) {
    QBuffer buffer(&stream);
    buffer.open(QIODevice::WriteOnly);
    filter_->SaveToStream(buffer);
  }
  // Set without a filter too: the empty stream then replaces a filter the user had before. The 0
  // below does the same for the list.
  user.opf_Filter.Set(stream);
  user.StaticFilterID.Set(nimekiri_ ? nimekiri_->GetID() : 0);
  user.QuotedIdentifiers.Set(true);
  // The empty list is the default and forbids all classes. With AnalLoetletud and 3 classes but a
  // role without schedule entry, it stays empty and the 3 classes are not written; nullptr allows
  // every class.
  IAnyBOList allowed = TBOAnalyytikaKlass::StaticClass().NewList();
  if (RoleEntersSchedules() && anal_ == AnalLoetletud && classes_) allowed = classes_;
  if (RoleEntersSchedules() && anal_ == AnalKoik) allowed = nullptr;
  user.Options().SetAllowedAnalyticsClasses(allowed);
}

// Ends with a line break, so the server's message starts on its own line.
QString UserSaveRefusedText() {
  return QStringLiteral(
      "Kasutaja andmete salvestamine ebaõnnestus - tõenäoliselt on sellise nimega kasutaja serveris juba "
      "olemas.\r\n\r\nAlgne veateade:\r\n");
}

bool EditSysUser(const TBOEditorClass& editor, const IBaseBO& bo, bool readOnly, const TEditContext& context) {
  return EditBOSavingWith(editor, bo, readOnly, context, [](vix::opf::TBasePersistentBO& user) {
    try {
      user.Save();
    } catch (const EUIBGSecError& e) {
      throw vix::Exception(UserSaveRefusedText() + e.message());
    }
  });
}

}  // namespace qor
