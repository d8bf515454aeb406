/*
 * Asks for parameter values in editors created at the first show and passes them on when OK is
 * pressed. The values object is built from the parameter list and shared by reference with the
 * controller, which creates the editors and applies their contents; Cancel never reaches
 * ApplyValues.
 */
#include "shell/filters/dlgfilterparams.h"

#include <QFrame>

#include "shell/filters/filterparamsctrl.h"
#include "views/filters/filterparams.h"

namespace qor {

// The controller refers to *values_, so values_ must stay declared before controller_: built
// first, destroyed last.
TFDlgFilterParamsWnd::TFDlgFilterParamsWnd(vix::opf::TFilterParameterList parameters, QWidget* parent)
    : TFBaseDlg2BtnWnd(QStringLiteral("TFDlgFilterParamsWnd"), parent),
      values_(std::make_unique<TFilterParamsValues>(std::move(parameters))),
      controller_(std::make_unique<TFilterParamsController>(*values_)) {
  setObjectName(QStringLiteral("FDlgFilterParamsWnd"));
  setWindowTitle(QStringLiteral("Filtri parameetrid"));
  resize(360, 120);
}

TFDlgFilterParamsWnd::~TFDlgFilterParamsWnd() = default;

std::unique_ptr<TFDlgFilterParamsWnd> TFDlgFilterParamsWnd::CreateForParams(vix::opf::TFilterParameterList parameters,
                                                                            QWidget* parent) {
  return std::unique_ptr<TFDlgFilterParamsWnd>(new TFDlgFilterParamsWnd(std::move(parameters), parent));
}

QList<QWidget*> TFDlgFilterParamsWnd::Editors() const { return controller_->Editors(); }

void TFDlgFilterParamsWnd::AfterFirstShow() {
  TFBaseDlg2BtnWnd::AfterFirstShow();
  // Without this guard another run would add a second set of editors.
  if (built_) return;
  built_ = true;
  // The height outside the client panel. With 120 for the dialog and 80 for the panel it is 40;
  // editors returning 100 then give 100 + 40 + 8 = 148.
  const int frame = height() - PnlClient->height();
  const int editors = controller_->CreateEditors(PnlClient, 0);
  resize(width(), editors + frame + 8);
  for (QWidget* editor : controller_->Editors())
    if (editor && editor->focusPolicy() != Qt::NoFocus) {
      editor->setFocus();
      break;
    }
}

void TFDlgFilterParamsWnd::ActOKExecute() {
  controller_->ApplyValues();
  TFBaseDlg2BtnWnd::ActOKExecute();
}

void TFDlgFilterParamsWnd::resizeEvent(QResizeEvent* event) {
  TFBaseDlg2BtnWnd::resizeEvent(event);
  // The object and text editors stretch with the panel, 10 pixels short of its right edge.
  for (QWidget* editor : controller_->Editors())
    if (editor && editor->property("AnchorRight").toBool())
      editor->resize(std::max(20, PnlClient->width() - 10 - editor->x()), editor->height());
}

bool TFDlgFilterParamsWnd::Execute(QWidget* parent, vix::opf::TFilterParameterList& parameters) {
  std::unique_ptr<TFDlgFilterParamsWnd> dialog = CreateForParams(parameters, parent);
  return dialog->exec() == QDialog::Accepted;
}

}  // namespace qor
