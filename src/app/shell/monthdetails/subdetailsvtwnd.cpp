/*
 * Builds the layout of two labels over a two-column list and fills it. A descendant's refresh
 * arrives at ShowInfo through RefreshFrom.
 */
#include "shell/monthdetails/subdetailsvtwnd.h"

#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "shell/monthdetails/subdpanelist.h"

namespace qor {

// Descendants choose only the value column's width and the tree decoration. The labels keep their
// natural height and the list, with stretch 1, takes the rest.
TFBaseSubDetailsVTWnd::TFBaseSubDetailsVTWnd(QString setupKey, int valueWidth, bool decorated, QWidget* parent)
    : TFBaseSubDetailsWnd(std::move(setupKey), parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  PnlTop = new QWidget(this);
  PnlTop->setObjectName(QStringLiteral("PnlTop"));
  auto* top = new QVBoxLayout(PnlTop);
  top->setContentsMargins(4, 3, 4, 3);
  top->setSpacing(3);
  LabInf1 = MakeSubDLabel(PnlTop, "LabInf1");
  LabInf2 = MakeSubDLabel(PnlTop, "LabInf2");
  top->addWidget(LabInf1);
  top->addWidget(LabInf2);
  layout->addWidget(PnlTop);
  VTList = MakeSubDPaneList(this, "VTList", valueWidth, decorated);
  layout->addWidget(VTList, 1);
}

// Labels and rows are replaced in one call, so they describe the same state of the model.
void TFBaseSubDetailsVTWnd::ShowInfo(const TSubDLabel& inf1, const TSubDLabel& inf2,
                                     const std::vector<TSubDPaneRow>& rows) {
  ShowSubDLabel(*LabInf1, inf1);
  ShowSubDLabel(*LabInf2, inf2);
  FillSubDPaneList(*VTList, rows);
}

}  // namespace qor
