/*
 * Takes the logged-in user's role, rights and options from the user object once, at construction,
 * and passes store and save requests on to that object.
 */
#include "views/main/currentuser.h"

#include <QSysInfo>

#include "dm/dm.h"
#include "lib/setup.h"
#include "model/administrator.h"
#include "model/sysbo.h"
#include "model/useroptions.h"

namespace qor {

TCurrentUser::TCurrentUser(TDataMngrFireBirdUIB& dm) : user_(dm.CurrentUser()) {
  if (!user_) throw vix::Exception(QStringLiteral("No current user"));
  // Without a role, or with one of another class, role_ stays null and RoleName answers an empty
  // name.
  role_ = std::dynamic_pointer_cast<TBOSysUserRole>(user_->Role());
  rights_ = std::make_unique<TUserRights>(RightsOf(*user_));
  options_ = &user_->Options();
}

TCurrentUser::~TCurrentUser() = default;

QString TCurrentUser::RoleName() const { return role_ ? role_->Name() : QString(); }

std::shared_ptr<vix::lib::ISetupStore> TCurrentUser::Store() const { return user_->SettingsStore(); }

QString TCurrentUser::StatusText() const { return user_->UserName() + QStringLiteral(" : ") + RoleName(); }

void TCurrentUser::Save() { user_->Save(); }

}  // namespace qor
