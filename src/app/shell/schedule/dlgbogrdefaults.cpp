/*
 * Extends the time item dialog with three mode combos and keeps them in step with the rules
 * object. A user's change goes to the rules at once, ShowValues brings the rules' modes back into
 * the combos, and ControlsToBO copies them once more before the base saves its fields. A combo's
 * index is the mode itself, so the caption order must match the mode numbers.
 */
#include "shell/schedule/dlgbogrdefaults.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "opf/dm.h"
#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"
#include "views/schedule/grdefaultsrules.h"

namespace qor {

namespace {

QComboBox* ModeCombo(const QString& name, bool analytics, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->addItems(GrDefaultsModeCaptions(analytics));
  return combo;
}

QGroupBox* ModeGroup(const QString& name, QComboBox* combo, QWidget* parent) {
  auto* group = new QGroupBox(parent);
  group->setObjectName(name);
  auto* layout = new QHBoxLayout(group);
  layout->setContentsMargins(6, 2, 6, 2);
  // The combo was created on the outer panel and moves into the group here, which then owns it.
  combo->setParent(group);
  layout->addWidget(combo, 1);
  return group;
}

vix::opf::IBaseBO LoggedInUser() {
  const auto& dm = Session().DataManager;
  return dm ? dm->GetCurrentUser() : nullptr;
}

}  // namespace

TFDlgBOGrDefaultsWnd::TFDlgBOGrDefaultsWnd(const vix::opf::IBaseBO& bo)
    : TFDlgTooHItemWnd(QStringLiteral("TFDlgBOGrDefaultsWnd"), bo,
                       std::make_unique<TGrDefaultsRules>(bo, [] { return LoggedInUser(); })) {
  cbTasu = ModeCombo(QStringLiteral("cbTasu"), false, PnlClient);
  gbTasu = ModeGroup(QStringLiteral("gbTasu"), cbTasu, PnlClient);
  cbYksus = ModeCombo(QStringLiteral("cbYksus"), false, PnlClient);
  gbYksus = ModeGroup(QStringLiteral("gbYksus"), cbYksus, PnlClient);
  // Each mode right below the value it governs: the pay type's below row 3, the subunit
  // one row down with its mode below it.
  Grid->removeWidget(LblAllyksus);
  Grid->removeWidget(CEAllyksus);
  Grid->addWidget(gbTasu, 4, 1, 1, 3);
  Grid->addWidget(LblAllyksus, 5, 0);
  Grid->addWidget(CEAllyksus, 5, 1, 1, 3);
  Grid->addWidget(gbYksus, 6, 1, 1, 3);

  cbAnal = ModeCombo(QStringLiteral("cbAnal"), true, PnlAnal);
  if (auto* anal = qobject_cast<QGridLayout*>(PnlAnal->layout())) anal->addWidget(cbAnal, 0, 1);

  // Connected only after all three combos exist, because a change in one makes the handler read
  // every one of them.
  for (QComboBox* combo : {cbYksus, cbTasu, cbAnal})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] {
      DefaultsRules().YksusMode = cbYksus->currentIndex();
      DefaultsRules().TasuMode = cbTasu->currentIndex();
      DefaultsRules().AnalMode = cbAnal->currentIndex();
    });
}

TGrDefaultsRules& TFDlgBOGrDefaultsWnd::DefaultsRules() const { return static_cast<TGrDefaultsRules&>(Rules()); }

void TFDlgBOGrDefaultsWnd::ControlsToBO(const vix::opf::IBaseBO& bo) {
  // The modes are set before the base call, so they are already current when the base writes the
  // object.
  DefaultsRules().YksusMode = cbYksus->currentIndex();
  DefaultsRules().TasuMode = cbTasu->currentIndex();
  DefaultsRules().AnalMode = cbAnal->currentIndex();
  TFDlgTooHItemWnd::ControlsToBO(bo);
}

void TFDlgBOGrDefaultsWnd::ShowValues() {
  TFDlgTooHItemWnd::ShowValues();
  if (!cbYksus) return;  // the base shows its values before the combos exist
  // Without the blockers the first change would overwrite modes not yet shown. With stored modes
  // 1, 2, 0 and all combos at 0, setting cbYksus to 1 would run the handler, which writes cbTasu's
  // 0 over the stored 2.
  const QSignalBlocker b1(cbYksus), b2(cbTasu), b3(cbAnal);
  cbYksus->setCurrentIndex(DefaultsRules().YksusMode);
  cbTasu->setCurrentIndex(DefaultsRules().TasuMode);
  cbAnal->setCurrentIndex(DefaultsRules().AnalMode);
  for (QComboBox* combo : {cbYksus, cbTasu, cbAnal}) combo->setEnabled(!Rules().ReadOnly());
}

}  // namespace qor
