#include "shell/month/subpanes.h"

#include "shell/month/subdetailswnd.h"
#include "shell/month/subdpaevwnd.h"

namespace qor {

TFBaseSubDetailsWnd* MakeSubDetailsPane(TSubPaneClass pane, QWidget* host) {
  switch (pane) {
    case spPaev:
      return new TFSubDPaevWnd(host);
    case spSumTooH:
      return nullptr;
    case spLTasu:
      return nullptr;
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
