/*
 * Keeps one core context in a function-local static that exists from first use, lets it be filled
 * once, and hands out references to that same object.
 */
#include "model/corecontext.h"

#include "lib/exception.h"

namespace qor {

namespace {

// The flag is separate because a context whose members are all null still counts as installed.
struct TInstalled {
  TCoreContext context;
  bool installed = false;
};

TInstalled& Installed() {
  static TInstalled installed;
  return installed;
}

}  // namespace

void InstallCoreContext(TCoreContext context) {
  TInstalled& slot = Installed();
  if (slot.installed)
    throw vix::Exception(
        QStringLiteral("InstallCoreContext: the program's core context is installed already and does not change"));
  slot.context = std::move(context);
  slot.installed = true;
}

bool CoreContextInstalled() { return Installed().installed; }

const TCoreContext& CoreContext() { return Installed().context; }

}  // namespace qor
