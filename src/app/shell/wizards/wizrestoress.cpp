/*
 * Builds the setup and confirmation pages of a wizard that restores a month's schedule from a
 * saved plan, optionally saving the current schedule as a plan first. The model is created before
 * the controls, goes to the base, and is used here through a reference. Each control's signal
 * leads to one model call, and ShowValues brings the resulting state back, including which
 * controls are enabled. The signals are connected only after both pages are complete.
 */
#include "shell/wizards/wizrestoress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "model/registers.h"
#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"
#include "shell/wizards/wizardui.h"
#include "views/base/mainwndui.h"
#include "views/wizards/wizrestoress.h"

namespace qor {

TDlgWizRestoreSnapshotWnd::TDlgWizRestoreSnapshotWnd(const TWizardLaunch& launch, QWidget* parent)
    : TFBaseKuuWizardDlgWnd(QStringLiteral("TDlgWizRestoreSnapshotWnd"), parent),
      model_([&]() -> TRestoreSnapshotWizardModel& {
        auto model = std::make_unique<TRestoreSnapshotWizardModel>(WizardEnvOf(Session(), UI(), launch), launch.Filter,
                                                                   launch.Alates);
        // Taken while the pointer still owns the model; after the move below, model is null.
        TRestoreSnapshotWizardModel& kept = *model;
        AttachKuu(std::move(model));
        return kept;
      }()) {
  QGridLayout* grid = SetupLayout();
  auto* labRestore = new QLabel(QStringLiteral("&Taasta graafik planeeringust"), TSSetup);
  CERestore = new TBOButtonEdit(1, TSSetup);
  CERestore->setObjectName(QStringLiteral("CERestore"));
  CERestore->setReadOnly(true);
  labRestore->setBuddy(CERestore);
  chbSaveCurGr = new QCheckBox(QStringLiteral("Enne taastamist &salvesta olemasolev graafik planeeringuna"), TSSetup);
  chbSaveCurGr->setObjectName(QStringLiteral("chbSaveCurGr"));
  CESave = new TBOButtonEdit(1, TSSetup);
  CESave->setObjectName(QStringLiteral("CESave"));
  CESave->setReadOnly(true);
  auto* labMissing = new QLabel(QStringLiteral("kui töölepingul antud planeering &puudub siis"), TSSetup);
  cbActMissing = new QComboBox(TSSetup);
  cbActMissing->setObjectName(QStringLiteral("cbActMissing"));
  // Filling the list before the connections below keeps the automatic step to index 0 from
  // reaching the model as a choice. The same holds for cbOlemasAct.
  cbActMissing->addItems(TRestoreSnapshotWizardModel::ActMissingItems());
  labMissing->setBuddy(cbActMissing);
  labOlemas = new QLabel(QStringLiteral("kui töölepingul on see planeering juba &olemas siis"), TSSetup);
  labOlemas->setObjectName(QStringLiteral("labOlemas"));
  cbOlemasAct = new QComboBox(TSSetup);
  cbOlemasAct->setObjectName(QStringLiteral("cbOlemasAct"));
  cbOlemasAct->addItems(TRestoreSnapshotWizardModel::OlemasActItems());
  labOlemas->setBuddy(cbOlemasAct);
  grid->addWidget(labRestore, 1, 0, 1, 2);
  grid->addWidget(CERestore, 2, 1);
  grid->addWidget(chbSaveCurGr, 3, 0, 1, 2);
  grid->addWidget(CESave, 4, 1);
  grid->addWidget(labMissing, 5, 0, 1, 2);
  grid->addWidget(cbActMissing, 6, 1);
  grid->addWidget(labOlemas, 7, 0, 1, 2);
  grid->addWidget(cbOlemasAct, 8, 1);
  // The controls end at row 8, so row 9 takes the spare height.
  grid->setRowStretch(9, 1);

  auto* confirm = new QVBoxLayout(TSConfirm);
  txtConfirm = new QLabel(TSConfirm);
  txtConfirm->setObjectName(QStringLiteral("txtConfirm"));
  txtConfirm->setWordWrap(true);
  txtConfirm->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  confirm->addWidget(txtConfirm, 1);

  connect(CERestore, &TBOButtonEdit::ButtonClicked, this, OnChange([this] { model_.PickRestoreSnapshot(); }));
  connect(CESave, &TBOButtonEdit::ButtonClicked, this, OnChange([this] { model_.PickSaveToSnapshot(); }));
  // The handlers take no argument from the signal and read the control when they run, so one form
  // of lambda fits the clicks, the tick and both lists.
  connect(chbSaveCurGr, &QCheckBox::toggled, this,
          OnChange([this] { model_.SetSaveCurGr(chbSaveCurGr->isChecked()); }));
  connect(cbActMissing, &QComboBox::currentIndexChanged, this,
          OnChange([this] { model_.SetActMissing(cbActMissing->currentIndex()); }));
  connect(cbOlemasAct, &QComboBox::currentIndexChanged, this,
          OnChange([this] { model_.SetOlemasAct(cbOlemasAct->currentIndex()); }));
  RefreshValues();
}

void TDlgWizRestoreSnapshotWnd::ShowValues() {
  // CERestore is the first control made, so this covers only calls from before the building
  // starts. The steps between its creation and the final RefreshValues must not lead here, as the
  // later pointers would still be null.
  if (!CERestore) return;
  CERestore->setText(model_.RestoreSnapshot() ? model_.RestoreSnapshot()->GetCaption() : QString());
  chbSaveCurGr->setChecked(model_.SaveCurGr());
  CESave->setText(model_.SaveToSnapshot() ? model_.SaveToSnapshot()->GetCaption() : QString());
  // These three matter only when the current schedule is saved first, so they follow that tick;
  // cbActMissing concerns the plan being restored and stays out of the list. The casts give the
  // braced list one element type.
  for (QWidget* w :
       {static_cast<QWidget*>(CESave), static_cast<QWidget*>(labOlemas), static_cast<QWidget*>(cbOlemasAct)})
    w->setEnabled(model_.SaveCurGr());
  cbActMissing->setCurrentIndex(model_.ActMissing());
  cbOlemasAct->setCurrentIndex(model_.OlemasAct());
  txtConfirm->setText(model_.ConfirmText());
}

}  // namespace qor
