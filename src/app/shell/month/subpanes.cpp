#include "shell/month/subpanes.h"

#include "shell/month/subdanaltreewnd.h"
#include "shell/month/subdetailswnd.h"

namespace qor {

TFBaseSubDetailsWnd* MakeSubDetailsPane(TSubPaneClass pane, QWidget* host) {
  (void)host;
  switch (pane) {
    case spPaev:
      return nullptr;
    case spSumTooH:
      return new TFSubDSumTooHWnd(host);
    case spLTasu:
      return new TFSubDLTasuWnd(host);
    case spNormH:
      return nullptr;
    case spPerYH:
      return nullptr;
    case spPuhkuseSaldo:
      return nullptr;
    case spNone:
      break;
  }
  return nullptr;
}

}  // namespace qor
