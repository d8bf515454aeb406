/*
 * Asks which parts of a month's schedule to delete. The dialog shows two boxes over a model: each
 * toggle writes into the model's choice and re-evaluates whether OK may be pressed.
 * AskDeleteMonthSchedule runs it modally and hands the choice out.
 */
#include "shell/month/dlgconfirmdelgr.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace qor {

TDlgConfirmDelGrWnd::TDlgConfirmDelGrWnd(const IBOTooleping& contract, vix::TIntDate firstDay,
                                         const TDeleteMonthChoice& preset, QWidget* parent)
    : TFBaseDlg2BtnWnd(QStringLiteral("TDlgConfirmDelGrWnd"), parent), model_(contract, firstDay, preset) {
  setWindowTitle(TConfirmDelGrModel::Caption());
  ActOK->setText(QStringLiteral("Kustuta"));
  auto* layout = new QVBoxLayout(PnlClient);
  Label1 = new QLabel(TConfirmDelGrModel::Prompt(), PnlClient);
  Label1->setObjectName(QStringLiteral("Label1"));
  LabInfo = new QLabel(model_.Info(), PnlClient);
  LabInfo->setObjectName(QStringLiteral("LabInfo"));
  QFont bold = LabInfo->font();
  bold.setBold(true);
  LabInfo->setFont(bold);
  chbTooVah = new QCheckBox(QStringLiteral("töövahetused"), PnlClient);
  chbTooVah->setObjectName(QStringLiteral("chbTooVah"));
  chbPuudumised = new QCheckBox(QStringLiteral("puudumised"), PnlClient);
  chbPuudumised->setObjectName(QStringLiteral("chbPuudumised"));
  // The boxes take the preset before their signals are connected, so the handlers do not run for
  // it. The model already holds these values.
  chbTooVah->setChecked(model_.Choice().Shifts);
  chbPuudumised->setChecked(model_.Choice().Absences);
  layout->addWidget(Label1);
  layout->addWidget(LabInfo);
  layout->addSpacing(8);
  layout->addWidget(chbTooVah);
  layout->addWidget(chbPuudumised);
  layout->addStretch(1);
  connect(chbTooVah, &QCheckBox::toggled, this, [this](bool on) {
    model_.Choice().Shifts = on;
    UpdateOK();
  });
  connect(chbPuudumised, &QCheckBox::toggled, this, [this](bool on) {
    model_.Choice().Absences = on;
    UpdateOK();
  });
  resize(320, 180);
  // Sets the button's first state, as no toggle has reached a handler yet; a preset with both
  // parts off must open with OK already following the model's rule.
  UpdateOK();
}

void TDlgConfirmDelGrWnd::UpdateOK() { ActOK->setEnabled(model_.OkEnabled()); }

std::optional<TDeleteMonthChoice> AskDeleteMonthSchedule(const IBOTooleping& contract, vix::TIntDate firstDay,
                                                         const TDeleteMonthChoice& preset) {
  TDlgConfirmDelGrWnd dialog(contract, firstDay, preset);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Choice() refers into the dialog's model, so the value is copied into the result before the
  // dialog is destroyed.
  return dialog.Choice();
}

}  // namespace qor
