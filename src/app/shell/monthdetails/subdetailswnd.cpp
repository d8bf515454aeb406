/*
 * Fetches the user and system settings a sub-detail pane works with, and embeds the pane.
 */
#include "shell/monthdetails/subdetailswnd.h"

#include "lib/exception.h"
#include "model/sysbo.h"
#include "opf/dm.h"

namespace qor {

TFBaseSubDetailsWnd::TFBaseSubDetailsWnd(QString setupKey, QWidget* parent)
    : TFBaseEmbeddableWnd(std::move(setupKey), parent) {
  vix::opf::IOPF& dm = GetDataManager();
  user_ = std::dynamic_pointer_cast<TBOSysUser>(dm.GetCurrentUser());
  // User() dereferences the pointer without a test, so construction stops here; missing system
  // settings only leave SystemSetup() null.
  if (!user_) throw vix::Exception(QStringLiteral("No current user"));
  systemSetup_ = std::dynamic_pointer_cast<TBOSysSetup>(dm.GetSystemSetup());
}

TFBaseSubDetailsWnd::~TFBaseSubDetailsWnd() = default;

void TFBaseSubDetailsWnd::Embed(QWidget* host) {
  CreateEmbedded(host);
  setMinimumWidth(0);
}

}  // namespace qor
