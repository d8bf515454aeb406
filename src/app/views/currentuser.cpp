#include "views/currentuser.h"

#include <QSysInfo>

#include "dm/dm.h"
#include "lib/setup.h"
#include "model/administrator.h"
#include "model/sysbo.h"
#include "model/useroptions.h"

namespace qor {

TCurrentUser::TCurrentUser(TDataMngrFireBirdUIB& dm)
    : user_(dm.CurrentUser()), store_(std::make_shared<vix::lib::TSetupStore>()) {
  if (!user_) throw vix::Exception(QStringLiteral("No current user"));
  role_ = std::dynamic_pointer_cast<TBOSysUserRole>(user_->Role());
  const std::uint32_t flags = role_ ? static_cast<std::uint32_t>(role_->opf_URFlags()) : 0U;
  const std::int32_t days = role_ ? role_->GrEditDays() : 0;
  rights_ = std::make_unique<TUserRights>(IsAdministrator(*user_), flags, days,
                                          TToolepinguAndmevaljad((std::uint32_t{1} << 21) - 1));
  const QByteArray stream = user_->opf_Seaded();
  if (!stream.isEmpty()) store_->LoadFromBytes(stream);
  options_ = std::make_unique<TUserOptions>(
      [store = store_] { return std::static_pointer_cast<vix::lib::ISetupStore>(store); }, dm, user_->GetID(),
      QSysInfo::machineHostName());
}

TCurrentUser::~TCurrentUser() = default;

QString TCurrentUser::RoleName() const { return role_ ? role_->Name() : QString(); }

std::shared_ptr<vix::lib::ISetupStore> TCurrentUser::Store() const { return store_; }

QString TCurrentUser::StatusText() const { return user_->UserName() + QStringLiteral(" : ") + RoleName(); }

void TCurrentUser::Save() {
  user_->opf_Seaded.Set(store_->SaveToBytes());
  user_->Save();
}

}  // namespace qor
