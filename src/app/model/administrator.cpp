#include "model/administrator.h"

#include "model/ids.h"
#include "model/sysbo.h"
#include "opf/text.h"

namespace qor {

bool IsAdministrator(TSysBOSysUser& user) {
  return vix::opf::sameTextAscii(user.UserName(), QString::fromUtf16(AdministratorUserName));
}

}  // namespace qor
