/*
 * Shows the calculated variables in a list dialog whose rows come from CalcVarRegisterList, and
 * opens the builder to add or change one. After a confirmed builder the list is read again and the
 * variable focused, and the actions are updated in either case.
 */
#include "shell/filters/dlgreglistcalcvar.h"

#include <QAction>

#include "model/bocalcvar.h"
#include "model/ids.h"
#include "opf/dm.h"
#include "shell/base/appcontext.h"
#include "shell/filters/dlgbuildcalcvar.h"
#include "views/filters/calcvarbuilder.h"

namespace qor {

TFDlgRegListCalcVarWnd::TFDlgRegListCalcVarWnd(QWidget* parent) : TFDlgShowBOListWnd(parent) {
  setObjectName(QStringLiteral("FDlgRegListCalcVarWnd"));
  setProperty("Tag", cid::IBOCalcVariable);
  ListProvider = [this](TFBaseDataDlgWnd&) { return CalcVarRegisterList(GetDataManager()); };
  SetColumns({{QStringLiteral("Nimi"), QStringLiteral("Name"), -1}});
  ActKlooni->setVisible(false);
  resize(560, 420);
}

void TFDlgRegListCalcVarWnd::AfterFirstShow() {
  TFDlgShowBOListWnd::AfterFirstShow();
  setWindowTitle(QStringLiteral("Graafiku summad"));
  UpdateActions();
}

void TFDlgRegListCalcVarWnd::UpdateActions() {
  TFDlgShowBOListWnd::UpdateActions();
  ActAdd->setEnabled(CalcVarCanAdd(Session().UserRights.get()));
}

void TFDlgRegListCalcVarWnd::ActAddExecute() {
  // Checked here as well as in UpdateActions, so a call that does not come through the enabled
  // action still respects the right.
  if (!CalcVarCanAdd(Session().UserRights.get())) return;
  const IBOCalcVariable variable = CreateCalcVarWithBuilder(false, this);
  if (variable) {
    variable->Save();  // nothing left unless changed
    ReloadList();
    FocusListBO(variable);
  }
  UpdateActions();
}

void TFDlgRegListCalcVarWnd::ActEditExecute() {
  // The cast gives null with no focused row or an object of another type, and nothing is opened.
  const auto variable = std::dynamic_pointer_cast<TBOCalcVar>(GetCurrentBO());
  if (!variable) return;
  if (ShowCalcVarBuilder(variable, false, this)) {
    ReloadList();
    FocusListBO(variable);
  }
  UpdateActions();
}

}  // namespace qor
