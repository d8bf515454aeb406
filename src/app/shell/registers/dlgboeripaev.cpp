/*
 * Edits a special day's date and its four colours, on top of the fields the register dialog base
 * already handles. The constructor builds the controls once; after that, clearing, loading and
 * storing each run the base's step first and then treat the date and the colours. Loading and
 * storing must pair the same combo with the same property, and the names do not help: BkColor
 * belongs to cbGrBColor, while cbBkColor holds HdrBkColor.
 */
#include "shell/registers/dlgboeripaev.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "model/boeripaev.h"
#include "shell/edits/coloredit.h"
#include "shell/edits/dateedit.h"

namespace qor {

namespace {

// clNone is registered as the default value, and ClearControls sets the same value, so a cleared
// combo stands on its default entry. Custom colours are allowed, so the choice is not limited to
// the X11 list.
TColorCombo* ColorCombo(const QString& name, QWidget* parent) {
  auto* combo = new TColorCombo(parent);
  combo->setObjectName(name);
  combo->SetDefaultDescription(QStringLiteral("Süsteemi vaikimisivärvus"));
  combo->SetDefaultValue(clNone);
  combo->AddX11Colors();
  combo->SetAllowCustomColors(true);
  combo->setMaxVisibleItems(20);
  return combo;
}

// A group of two colour combos, "Tekst" on the left half and "Taust" on the right; both
// groups use the same columns, so the lower one lines up with the upper.
QGroupBox* ColorGroup(const QString& name, const QString& caption, TColorCombo*& text, TColorCombo*& back,
                      const QString& textName, const QString& backName, QWidget* parent) {
  // The combos are handed back through the two reference parameters, so the caller's members are
  // set when this returns. The group owns its layout, labels and combos as their Qt parent.
  auto* group = new QGroupBox(caption, parent);
  group->setObjectName(name);
  auto* grid = new QGridLayout(group);
  grid->setHorizontalSpacing(8);
  text = ColorCombo(textName, group);
  back = ColorCombo(backName, group);
  auto* lblText = new QLabel(QStringLiteral("Tekst"), group);
  lblText->setBuddy(text);
  auto* lblBack = new QLabel(QStringLiteral("Taust"), group);
  lblBack->setBuddy(back);
  grid->addWidget(lblText, 0, 0);
  grid->addWidget(text, 0, 1);
  // Column 2 is a fixed gap. Only columns 1 and 4 stretch, with equal factors, so the combos take
  // up the extra width alike.
  grid->addItem(new QSpacerItem(10, 0), 0, 2);
  grid->addWidget(lblBack, 0, 3);
  grid->addWidget(back, 0, 4);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(4, 1);
  return group;
}

}  // namespace

TDlgBOEripaevWnd::TDlgBOEripaevWnd(const vix::opf::IBaseBO& bo)
    : TFDlgBORegisterWnd(QStringLiteral("TDlgBOEripaevWnd"), bo) {
  setWindowTitle(QStringLiteral("Eripäev"));
  DEKuup = new TDateEdit(PnlClient);
  DEKuup->setObjectName(QStringLiteral("DEKuup"));
  SetupDateEdit(DEKuup);
  LblKuup = AddRow(QStringLiteral("&Kuupäev"), DEKuup);
  gbPais = ColorGroup(QStringLiteral("gbPais"), QStringLiteral(" Kalendri päis "), cbTxtColor, cbBkColor,
                      QStringLiteral("cbTxtColor"), QStringLiteral("cbBkColor"), PnlClient);
  gbGraafik = ColorGroup(QStringLiteral("gbGraafik"), QStringLiteral(" Graafiku päevad "), cbGrTColor, cbGrBColor,
                         QStringLiteral("cbGrTColor"), QStringLiteral("cbGrBColor"), PnlClient);
  // The order of these two calls fixes the layout: the header colours go in at index 1, then the
  // schedule colours at index 2, directly after them.
  Page->insertWidget(1, gbPais);
  Page->insertWidget(2, gbGraafik);
  resize(460, 230);
}

void TDlgBOEripaevWnd::ClearControls() {
  TFDlgBORegisterWnd::ClearControls();
  DEKuup->SetDate(vix::NoDate);
  for (TColorCombo* combo : {cbTxtColor, cbBkColor, cbGrTColor, cbGrBColor}) combo->SetColorValue(clNone);
}

void TDlgBOEripaevWnd::BOToControls(const vix::opf::IBaseBO& bo) {
  TFDlgBORegisterWnd::BOToControls(bo);
  // An object of another type, or null, has only its base fields shown; the date and colours stay
  // as they were.
  const auto day = std::dynamic_pointer_cast<TBOEripaev>(bo);
  if (!day) return;
  DEKuup->SetDate(day->Kuupaev());
  cbGrBColor->SetColorValue(day->BkColor());
  cbGrTColor->SetColorValue(day->TxtColor());
  cbBkColor->SetColorValue(day->HdrBkColor());
  cbTxtColor->SetColorValue(day->HdrTxtColor());
}

void TDlgBOEripaevWnd::ControlsToBO(const vix::opf::IBaseBO& bo) {
  TFDlgBORegisterWnd::ControlsToBO(bo);
  const auto day = std::dynamic_pointer_cast<TBOEripaev>(bo);
  if (!day) return;
  // Mirrors BOToControls line for line; a colour added to one must be added to the other, or it is
  // lost between load and save.
  day->Kuupaev.Set(DEKuup->Date());
  day->BkColor.Set(cbGrBColor->ColorValue());
  day->TxtColor.Set(cbGrTColor->ColorValue());
  day->HdrBkColor.Set(cbBkColor->ColorValue());
  day->HdrTxtColor.Set(cbTxtColor->ColorValue());
}

}  // namespace qor
