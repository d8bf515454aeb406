/*
 * Turns a pane class into a new pane widget, returned through the common base type so that callers
 * need none of the concrete pane headers.
 */
#include "shell/monthdetails/subpanes.h"

#include "shell/monthdetails/subdanaltreewnd.h"
#include "shell/monthdetails/subdetailswnd.h"
#include "shell/monthdetails/subdnormh.h"
#include "shell/monthdetails/subdpaevwnd.h"
#include "shell/monthdetails/subdperyh.h"
#include "shell/monthdetails/subdpuhkusesaldo.h"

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
    case spNone:
      break;
  }
  // Reached for spNone and for a value outside the cases, so callers must expect nullptr.
  return nullptr;
}

}  // namespace qor
