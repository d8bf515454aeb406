/*
 * Edits one marking by putting a toolbar for name, colours and column above the inherited
 * condition builder. LoadMarking fills the controls from the marking, the user works on the
 * controls alone, and SaveMarking writes everything back after OK. The two free functions wrap
 * this in a modal run, one for an existing marking and one for a marking made on the spot.
 */
#include "shell/month/dlgbuildmargistus.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "lib/exception.h"
#include "model/bomargistus.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "shell/base/appcontext.h"
#include "shell/edits/coloredit.h"
#include "views/filters/filtereditor.h"

namespace qor {

namespace {

constexpr int kLabelWidth = 60;
constexpr int kRowHeight = 28;

}  // namespace

TFDlgBuildMargistusWnd::TFDlgBuildMargistusWnd(bool employeeMarking, QWidget* parent)
    : TFBaseDlgBuildFilterWnd(parent, QStringLiteral("TFDlgBuildMargistusWnd")), employee_(employeeMarking) {
  setObjectName(QStringLiteral("FDlgBuildMargistusWnd"));
  setWindowTitle(employeeMarking ? QStringLiteral("Märgista töötajad") : QStringLiteral("Märgistus"));
  // The condition builder asks for its objects and properties through these two hooks. They are
  // set in the constructor, so they are in place before LoadMarking loads an expression. The flag
  // is captured by value.
  OnGetMainObjects = [employeeMarking](TFilterMainObjects& objects) { objects = MarkingMainObjects(employeeMarking); };
  OnGetObjectProps = [](TFilterMainObject mo, TFilterObjProperties& props) { props = MarkingProperties(mo); };

  PnlToolbar = new QWidget(PnlClient);
  PnlToolbar->setObjectName(QStringLiteral("PnlToolbar"));
  // Three rows of 28 make 84 pixels for an employee marking; without the column row it is 56.
  PnlToolbar->setFixedHeight(employeeMarking ? 3 * kRowHeight : 2 * kRowHeight);
  ENimi = new QLineEdit(PnlToolbar);
  ENimi->setObjectName(QStringLiteral("ENimi"));
  Label1 = FocusLabel(QStringLiteral("&Nimi"), ENimi, PnlToolbar);
  colorBck = new TColorCombo(PnlToolbar);
  colorBck->setObjectName(QStringLiteral("colorBck"));
  Label2 = FocusLabel(QStringLiteral("Taust"), colorBck, PnlToolbar);
  colorTxt = new TColorCombo(PnlToolbar);
  colorTxt->setObjectName(QStringLiteral("colorTxt"));
  LabTxt = FocusLabel(QStringLiteral("T&ekst"), colorTxt, PnlToolbar);
  LabTxt->setObjectName(QStringLiteral("LabTxt"));
  CBVeerg = new QComboBox(PnlToolbar);
  CBVeerg->setObjectName(QStringLiteral("CBVeerg"));
  CBVeerg->addItems(MarkingColumnCaptions());
  LabVeerg = FocusLabel(QStringLiteral("&Veerg"), CBVeerg, PnlToolbar);
  // The column box is hidden for schedule markings, yet LoadMarking and SaveMarking still pass its
  // index through.
  CBVeerg->setVisible(employeeMarking);
  LabVeerg->setVisible(employeeMarking);
  const QPalette palette = QApplication::palette();
  SetupColorCombo(colorBck);
  colorBck->SetDefaultValue(kColorWindow);
  // The default entries show the palette's own base and text colours, while the stored values are
  // the kColorWindow and kColorWindowText constants.
  colorBck->SetDefaultColor(palette.color(QPalette::Base));
  colorBck->AddX11Colors();
  SetupColorCombo(colorTxt);
  colorTxt->SetDefaultValue(kColorWindowText);
  colorTxt->SetDefaultColor(palette.color(QPalette::Text));
  colorTxt->AddX11Colors();
  // Relies on the inherited client layout being a QBoxLayout; index 0 puts the toolbar above the
  // conditions.
  static_cast<QBoxLayout*>(PnlClient->layout())->insertWidget(0, PnlToolbar);
  // The toolbar has no layout of its own. Its resize events, caught by the filter, are what place
  // the controls.
  PnlToolbar->installEventFilter(this);
  resize(560, 360);
}

bool TFDlgBuildMargistusWnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PnlToolbar && event->type() == QEvent::Resize) PnlToolbarResize();
  return TFBaseDlgBuildFilterWnd::eventFilter(watched, event);
}

void TFDlgBuildMargistusWnd::PnlToolbarResize() {
  const int width = PnlToolbar->width();
  const int h = kRowHeight - 4;
  // The name takes what the label column leaves: a toolbar 400 wide gives a field at x 60, 340
  // wide and 24 high. Below 60 the width stops at 0 rather than turning negative.
  ENimi->setGeometry(kLabelWidth, 0, std::max(0, width - kLabelWidth), h);
  Label1->setGeometry(0, 0, kLabelWidth - 4, h);
  const TMarkingToolbarLayout layout = MarkingToolbarLayout(ENimi->x(), ENimi->width());
  const int y = kRowHeight;
  Label2->setGeometry(0, y, kLabelWidth - 4, h);
  colorBck->setGeometry(ENimi->x(), y, layout.ComboWidth, h);
  colorTxt->setGeometry(layout.TxtLeft, y, layout.ComboWidth, h);
  const int labWidth = LabTxt->sizeHint().width() + 4;
  // The text label is set by its right edge, so a longer caption grows to the left, away from the
  // colour box beside it.
  LabTxt->setGeometry(layout.LabTxtRight - labWidth, y, labWidth, h);
  LabVeerg->setGeometry(0, 2 * kRowHeight, kLabelWidth - 4, h);
  CBVeerg->setGeometry(ENimi->x(), 2 * kRowHeight, ENimi->width(), h);
}

void TFDlgBuildMargistusWnd::LoadMarking(TBOMargistus& marking) {
  ENimi->setText(marking.Name());
  colorBck->SetColorValue(marking.ColorBck());
  colorTxt->SetColorValue(marking.ColorTxt());
  CBVeerg->setCurrentIndex(int(marking.Veerg()));
  LoadExpression(marking.FilterExpression());
  // A marking whose expression loads no conditions starts with the bfoAll operator.
  if (Model().Count() == 0) SetItemOp(bfoAll);
}

void TFDlgBuildMargistusWnd::SaveMarking(TBOMargistus& marking) const {
  ApplyMarking(marking, BuildExpression(), ENimi->text(), colorBck->ColorValue(), colorTxt->ColorValue(),
               CBVeerg->currentIndex());
}

bool RunMarkingEditorDlg(TBOMargistus& marking, bool employeeMarking, QWidget* parent) {
  TFDlgBuildMargistusWnd dialog(employeeMarking, parent);
  dialog.LoadMarking(marking);
  // Leaving before SaveMarking is what keeps the marking unchanged on Cancel.
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.SaveMarking(marking);
  return true;
}

IBOMargistus NewMarkingDlg(bool employeeMarking, QWidget* parent) {
  const auto& dm = Session().DataManager;
  if (!dm) throw vix::Exception(QStringLiteral("Andmehaldur puudub"));
  // With no current user, or one that is not a persistent object, the marking is made for user ID
  // 0.
  const auto user = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(dm->GetCurrentUser());
  IBOMargistus marking = NewMarkingObject(*dm, employeeMarking, user ? user->GetID() : 0);
  if (RunMarkingEditorDlg(*marking, employeeMarking, parent)) return marking;
  marking->Refresh();
  return nullptr;
}

}  // namespace qor
