/*
 * Builds the setup and confirmation pages of a wizard that confirms a month's schedule plan, and
 * ties their controls to a window-free model. The constructor creates the model first, hands it to
 * the base and keeps only a reference. User actions write to the model, and ShowValues copies the
 * model's state back into the controls. The closing ShowValues call therefore has to stay after
 * all the controls are made.
 */
#include "shell/wizards/wizkinnitaplaan.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/registers.h"
#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"
#include "shell/wizards/wizardui.h"
#include "views/base/mainwndui.h"
#include "views/wizards/wizkinnitaplaan.h"

namespace qor {

namespace {

std::unique_ptr<TKinnitaPlaanWizardModel> NewModel(IWizardUI& ui, const TWizardLaunch& launch) {
  return std::make_unique<TKinnitaPlaanWizardModel>(WizardEnvOf(Session(), ui, launch), launch.Filter, launch.Alates);
}

}  // namespace

TFDlgWizKinnitaPlaanWnd::TFDlgWizKinnitaPlaanWnd(const TWizardLaunch& launch, QWidget* parent)
    : TFBaseKuuWizardDlgWnd(QStringLiteral("TFDlgWizKinnitaPlaanWnd"), parent),
      model_([&]() -> TKinnitaPlaanWizardModel& {
        auto model = NewModel(UI(), launch);
        // The reference is taken before the move, since the unique_ptr is null afterwards.
        TKinnitaPlaanWizardModel& kept = *model;
        AttachKuu(std::move(model));
        return kept;
      }()) {
  QGridLayout* grid = SetupLayout();
  auto* labNimi = new QLabel(QStringLiteral("&Nimi"), TSSetup);
  CESnapshot = new TBOButtonEdit(1, TSSetup);
  CESnapshot->setObjectName(QStringLiteral("CESnapshot"));
  CESnapshot->setReadOnly(true);
  labNimi->setBuddy(CESnapshot);
  grid->addWidget(labNimi, 1, 0);
  grid->addWidget(CESnapshot, 1, 1);
  auto* labAction = new QLabel(QStringLiteral("Kui töölepingul on juba graafiku planeering kinnitatud siis"), TSSetup);
  RBSkip = new QRadioButton(QStringLiteral("jäta olemasolev planeering kehtima"), TSSetup);
  RBOverride = new QRadioButton(QStringLiteral("kinnita olemasolev graafik uue planeeringuna"), TSSetup);
  chbDelGr = new QCheckBox(QStringLiteral("Peale planeeringu kinnitamist kustuta graafik"), TSSetup);
  RBSkip->setObjectName(QStringLiteral("RBSkip"));
  RBOverride->setObjectName(QStringLiteral("RBOverride"));
  chbDelGr->setObjectName(QStringLiteral("chbDelGr"));
  grid->addWidget(labAction, 2, 0, 1, 2);
  grid->addWidget(RBSkip, 3, 1);
  grid->addWidget(RBOverride, 4, 1);
  grid->addWidget(chbDelGr, 5, 0, 1, 2);
  grid->setRowStretch(6, 1);
  // The enabled state is read from the model once, here; ShowValues later updates the tick but not
  // this.
  chbDelGr->setEnabled(model_.DelGrEnabled());

  auto* confirm = new QVBoxLayout(TSConfirm);
  TxtConfirm = new QLabel(TSConfirm);
  TxtConfirm->setObjectName(QStringLiteral("TxtConfirm"));
  TxtConfirm->setWordWrap(true);
  TxtConfirm->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  confirm->addWidget(TxtConfirm, 1);

  connect(CESnapshot, &TBOButtonEdit::ButtonClicked, this, [this](int) {
    Guarded([this] {
      // If the pick throws, the refresh after it is skipped and the controls keep what they
      // showed.
      model_.PickSnapshotName();
      ShowValues();
    });
  });
  // One connection serves both radio buttons: they share a parent, so Qt makes them exclusive, and
  // picking RBOverride unticks RBSkip, which arrives as SetSkip(false).
  connect(RBSkip, &QRadioButton::toggled, this, [this](bool on) { model_.SetSkip(on); });
  connect(chbDelGr, &QCheckBox::toggled, this, [this](bool on) { model_.SetDelGr(on); });
  ShowValues();
}

void TFDlgWizKinnitaPlaanWnd::ShowValues() {
  // A call that comes before the radio buttons are made has nothing to fill yet.
  if (!RBSkip) return;
  CESnapshot->setText(model_.SnapshotName() ? model_.SnapshotName()->GetCaption() : QString());
  (model_.Skip() ? RBSkip : RBOverride)->setChecked(true);
  chbDelGr->setChecked(model_.DelGr());
  TxtConfirm->setText(model_.ConfirmText());
}

}  // namespace qor
