#pragma once
#include <QString>
#include <memory>

#include "schedule/userrights.h"

namespace vix::lib {
class TSetupStore;
class ISetupStore;
}  // namespace vix::lib

namespace qor {

class TDataMngrFireBirdUIB;
class TBOSysUser;
class TBOSysUserRole;
class TUserOptions;

// The logged-in user as the main window needs it: the rights of the user's role, the user's
// settings store (read from the user's settings stream once and kept for the session) with the options over it, and
// the save that writes the store back into the user's row.
//
// The rights come from the user's role (RightsOf), the store and options from the user
// object, which writes the store back when it is saved.
class TCurrentUser {
 public:
  explicit TCurrentUser(TDataMngrFireBirdUIB& dm);
  ~TCurrentUser();

  TBOSysUser& User() const { return *user_; }
  // The role's name; empty without a role.
  QString RoleName() const;
  const TUserRights& Rights() const { return *rights_; }
  // The user's settings store: one object for the whole session, the same after every save.
  std::shared_ptr<vix::lib::ISetupStore> Store() const;
  TUserOptions& Options() const { return *options_; }
  // "<user name> : <role name>" as the status bar shows it.
  QString StatusText() const;
  // Writes the settings store into the user's settings stream and saves the user.
  void Save();

 private:
  std::shared_ptr<TBOSysUser> user_;
  std::shared_ptr<TBOSysUserRole> role_;
  std::unique_ptr<TUserRights> rights_;
  TUserOptions* options_ = nullptr;
};

}  // namespace qor
