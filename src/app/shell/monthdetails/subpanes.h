#pragma once
#include "views/monthdetails/grdetails.h"

class QWidget;

namespace qor {

class TFBaseSubDetailsWnd;

// Makes the sub-detail pane of class `pane` as a child of `host`; nullptr for spNone.
TFBaseSubDetailsWnd* MakeSubDetailsPane(TSubPaneClass pane, QWidget* host);

}  // namespace qor
