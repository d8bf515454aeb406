/*
 * Lets the user choose which parts of a month's schedule to delete and shows the resulting
 * confirmation text. The constructor hands a TDelGrWizardModel to the base dialog and keeps a
 * reference to it. Each control passes its change to the model inside OnChange, and ShowValues
 * copies the model's values, enabled states and confirmation text back to the controls.
 */
#include "shell/wizards/wizdelgr.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/registers.h"
#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"
#include "shell/wizards/wizardui.h"
#include "views/base/mainwndui.h"
#include "views/wizards/wizdelgr.h"

namespace qor {

// model_ is a reference and has to be bound in the initialiser list, hence the lambda. It runs
// after the base is constructed, so UI() and AttachKuu can be used in it.
TDlgWizDelGrWnd::TDlgWizDelGrWnd(const TWizardLaunch& launch, QWidget* parent)
    : TFBaseKuuWizardDlgWnd(QStringLiteral("TDlgWizDelGrWnd"), parent), model_([&]() -> TDelGrWizardModel& {
        auto model =
            std::make_unique<TDelGrWizardModel>(WizardEnvOf(Session(), UI(), launch), launch.Filter, launch.Alates);
        // Taken before the move, which empties the pointer but leaves the object where it is. The
        // reference is good for as long as the base keeps the model.
        TDelGrWizardModel& kept = *model;
        AttachKuu(std::move(model));
        return kept;
      }()) {
  QGridLayout* grid = SetupLayout();
  grid->addWidget(new QLabel(QStringLiteral("Kustuta:"), TSSetup), 1, 0);
  ChBGraafik = new QCheckBox(QStringLiteral("&Graafik"), TSSetup);
  chbPuudumised = new QCheckBox(QStringLiteral("Puu&dumised"), TSSetup);
  ChBPlaan = new QCheckBox(QStringLiteral("Graafiku &plaan"), TSSetup);
  rbPlaan = new QRadioButton(QStringLiteral("Planeering"), TSSetup);
  CEPlaan = new TBOButtonEdit(1, TSSetup);
  CEPlaan->setReadOnly(true);
  rbKoikPlaanid = new QRadioButton(QStringLiteral("Kõik planeeringud"), TSSetup);
  ChBTasud = new QCheckBox(QStringLiteral("&Lisatasud"), TSSetup);
  for (auto [w, name] : {std::pair<QWidget*, const char*>{ChBGraafik, "ChBGraafik"},
                         {chbPuudumised, "chbPuudumised"},
                         {ChBPlaan, "ChBPlaan"},
                         {rbPlaan, "rbPlaan"},
                         {CEPlaan, "CEPlaan"},
                         {rbKoikPlaanid, "rbKoikPlaanid"},
                         {ChBTasud, "ChBTasud"}})
    w->setObjectName(QLatin1String(name));
  grid->addWidget(ChBGraafik, 1, 1);
  grid->addWidget(chbPuudumised, 2, 1);
  grid->addWidget(ChBPlaan, 3, 1);
  auto* planRow = new QHBoxLayout;
  planRow->addSpacing(20);
  planRow->addWidget(rbPlaan);
  planRow->addWidget(CEPlaan, 1);
  grid->addLayout(planRow, 4, 1);
  // The two radio buttons sit in separate layouts but share the parent TSSetup, and that is what
  // makes them exclude each other.
  auto* allRow = new QHBoxLayout;
  allRow->addSpacing(20);
  allRow->addWidget(rbKoikPlaanid, 1);
  grid->addLayout(allRow, 5, 1);
  grid->addWidget(ChBTasud, 6, 1);
  grid->setRowStretch(7, 1);

  auto* confirm = new QVBoxLayout(TSConfirm);
  LabConfirm = new QLabel(TSConfirm);
  LabConfirm->setObjectName(QStringLiteral("LabConfirm"));
  LabConfirm->setWordWrap(true);
  LabConfirm->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  confirm->addWidget(LabConfirm, 1);

  connect(ChBGraafik, &QCheckBox::toggled, this, OnChange([this] { model_.SetGraafik(ChBGraafik->isChecked()); }));
  connect(chbPuudumised, &QCheckBox::toggled, this,
          OnChange([this] { model_.SetPuudumised(chbPuudumised->isChecked()); }));
  connect(ChBPlaan, &QCheckBox::toggled, this, OnChange([this] { model_.SetPlaan(ChBPlaan->isChecked()); }));
  connect(ChBTasud, &QCheckBox::toggled, this, OnChange([this] { model_.SetTasud(ChBTasud->isChecked()); }));
  // clicked, unlike toggled, is not emitted by setChecked, so ShowValues can tick a radio button
  // without making a choice in the model.
  connect(rbPlaan, &QRadioButton::clicked, this, OnChange([this] { model_.ChooseOnePlan(); }));
  connect(rbKoikPlaanid, &QRadioButton::clicked, this, OnChange([this] { model_.ChooseAllPlans(); }));
  connect(CEPlaan, &TBOButtonEdit::ButtonClicked, this, OnChange([this] { model_.PickPlaneering(); }));
  RefreshValues();
}

void TDlgWizDelGrWnd::ShowValues() {
  // The control pointers are declared before model_ and so are already null while AttachKuu runs;
  // a call that comes that early ends here.
  if (!ChBGraafik) return;
  ChBGraafik->setEnabled(model_.GraafikEnabled());
  ChBGraafik->setChecked(model_.Graafik());
  chbPuudumised->setEnabled(model_.PuudumisedEnabled());
  chbPuudumised->setChecked(model_.Puudumised());
  ChBPlaan->setEnabled(model_.PlaanEnabled());
  ChBPlaan->setChecked(model_.Plaan());
  ChBTasud->setEnabled(model_.TasudEnabled());
  ChBTasud->setChecked(model_.Tasud());
  // One of the radio buttons is then ticked, which unticks the other. Unticking the wrong one
  // would not work, as an exclusive group keeps its ticked button.
  for (QWidget* w :
       {static_cast<QWidget*>(rbPlaan), static_cast<QWidget*>(CEPlaan), static_cast<QWidget*>(rbKoikPlaanid)})
    w->setEnabled(model_.PlanControlsEnabled());
  (model_.OnePlan() ? rbPlaan : rbKoikPlaanid)->setChecked(true);
  // No chosen plan gives an empty field.
  CEPlaan->setText(model_.Planeering() ? model_.Planeering()->GetCaption() : QString());
  LabConfirm->setText(model_.ConfirmText());
}

}  // namespace qor
