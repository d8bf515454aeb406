#include "shell/main/namedregisters.h"

#include "lib/exception.h"
#include "shell/base/appcontext.h"
#include "shell/filters/dlgreglistcalcvar.h"
#include "shell/filters/dlgreglistfilter.h"
#include "views/filters/filterregister.h"
#include "views/main/mainmenu.h"

namespace qor {

void ShowNamedRegisterWindow(QWidget* parent, const QString& itemName) {
  if (itemName == u"miregFilter" || itemName == u"miregNimekirjad") {
    const auto& dm = Session().DataManager;
    if (!dm) throw vix::Exception(QStringLiteral("The register windows need a data manager"));
    auto window =
        TFDlgRegListFilterWnd::CreateForList(FilterCategoriesByName(*dm), itemName == u"miregNimekirjad", parent);
    window->exec();
    return;
  }
  if (itemName == u"miregGrSum") {
    TFDlgRegListCalcVarWnd window(parent);
    window.exec();
    return;
  }
  RaiseNotInProgramYet(NamedRegisterWindow(itemName));
}

}  // namespace qor
