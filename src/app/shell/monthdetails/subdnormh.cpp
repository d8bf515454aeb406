/*
 * Shows the norm model's three labels and its rows; a refresh updates the model and then copies
 * everything to the widgets through Show.
 */
#include "shell/monthdetails/subdnormh.h"

#include <QGridLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/sysbo.h"
#include "shell/base/appcontext.h"
#include "shell/monthdetails/subdpanelist.h"
#include "views/monthdetails/subdnormh.h"

namespace qor {

// The base is constructed before model_, so User() is already set when the model takes the user's
// rights.
TFSubDNormHWnd::TFSubDNormHWnd(QWidget* parent)
    : TFBaseSubDetailsWnd(QStringLiteral("TFSubDNormHWnd"), parent),
      model_(std::make_unique<TSubDNormHModel>(RightsOf(User()), Session().TimeFormat)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  PnlNHM = new QWidget(this);
  PnlNHM->setObjectName(QStringLiteral("PnlNHM"));
  auto* top = new QGridLayout(PnlNHM);
  top->setContentsMargins(4, 3, 4, 3);
  top->setVerticalSpacing(3);
  LabNHM = MakeSubDLabel(PnlNHM, "LabNHM");
  LabNPH = MakeSubDLabel(PnlNHM, "LabNPH");
  LabKoormus = MakeSubDLabel(PnlNHM, "LabKoormus");
  // The method label spans both grid columns; the norm day and the load share the row below it,
  // the load pushed to the right edge.
  top->addWidget(LabNHM, 0, 0, 1, 2);
  top->addWidget(LabNPH, 1, 0);
  top->addWidget(LabKoormus, 1, 1, Qt::AlignRight);
  layout->addWidget(PnlNHM);
  VTList = MakeSubDPaneList(this, "VTList", 60, false);
  layout->addWidget(VTList, 1);
}

TFSubDNormHWnd::~TFSubDNormHWnd() = default;

void TFSubDNormHWnd::RefreshPane() {
  // Set before the refresh, so the texts follow the session's present format and not the one from
  // construction.
  model_->SetTimeFormat(Session().TimeFormat);
  RefreshShowing(*model_, [this] { Show(); });
}

void TFSubDNormHWnd::Show() {
  ShowSubDLabel(*LabNHM, model_->LabNHM());
  ShowSubDLabel(*LabNPH, model_->LabNPH());
  ShowSubDLabel(*LabKoormus, model_->LabKoormus());
  FillSubDPaneList(*VTList, model_->Rows());
}

}  // namespace qor
