/*
 * Makes the pane window for a pane class, one window type per class, and hands it the host widget.
 */
#include "shell/month/subpanes.h"

#include "shell/month/subdanaltreewnd.h"
#include "shell/month/subdetailswnd.h"
#include "shell/month/subdnormh.h"
#include "shell/month/subdpaevwnd.h"
#include "shell/month/subdperyh.h"
#include "shell/month/subdpuhkusesaldo.h"

namespace qor {

TFBaseSubDetailsWnd* MakeSubDetailsPane(TSubPaneClass pane, QWidget* host) {
  switch (pane) {
    case spPaev:
      return new TFSubDPaevWnd(host);
    case spSumTooH:
      return new TFSubDSumTooHWnd(host);
    case spLTasu:
      return new TFSubDLTasuWnd(host);
    case spNormH:
      return new TFSubDNormHWnd(host);
    case spPerYH:
      return new TFSubDPerYHWnd(host);
    case spPuhkuseSaldo:
      return new TFSubDPuhkuseSaldoWnd(host);
    // Falls through to the same null as a value outside the cases, so the caller has to test the
    // result.
    case spNone:
      break;
  }
  return nullptr;
}

}  // namespace qor
