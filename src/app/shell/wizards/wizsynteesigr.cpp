/*
 * Builds the setup and confirmation pages of a wizard that synthesizes a schedule plan over a date
 * range from a plan, a log and rules. The base supplies the range edits and receives the model,
 * which the constructor makes first and then uses by reference. The four read-only edits change
 * only through their buttons: a click runs a pick on the model, and ShowValues writes the captions
 * back.
 */
#include "shell/wizards/wizsynteesigr.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "model/registers.h"
#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "shell/wizards/wizardedits.h"
#include "shell/wizards/wizardui.h"
#include "views/base/mainwndui.h"
#include "views/wizards/wizsynteesigr.h"

namespace qor {

TDlgWizSynteesiGrWnd::TDlgWizSynteesiGrWnd(const TWizardLaunch& launch, QWidget* parent)
    : TFBaseDlgWizDateRngWnd(QStringLiteral("TDlgWizSynteesiGrWnd"), parent), model_([&]() -> TSynteesiGrWizardModel& {
        auto model = std::make_unique<TSynteesiGrWizardModel>(WizardEnvOf(Session(), UI(), launch), launch.Filter,
                                                              launch.Alates, launch.Kuni);
        TSynteesiGrWizardModel& kept = *model;
        AttachDateRng(std::move(model));
        return kept;
      }()) {
  QGridLayout* grid = SetupLayout();
  int row = 2;
  // Puts a captioned picker edit on the next free row. It captures row by reference, so each call
  // moves the position on for the next one and for the controls added after it.
  const auto addEdit = [&](const QString& caption, const char* name) {
    auto* label = new QLabel(caption, TSSetup);
    auto* edit = new TBOButtonEdit(1, TSSetup);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    ++row;
    return edit;
  };
  ceDestPlan = addEdit(QStringLiteral("&Sünteesi"), "ceDestPlan");
  ceSrcPlan = addEdit(QStringLiteral("&Planeering"), "ceSrcPlan");
  ceSrcLogi = addEdit(QStringLiteral("&Logi"), "ceSrcLogi");
  ceRules = addEdit(QStringLiteral("&Reeglid"), "ceRules");
  auto* labConflict = new QLabel(QStringLiteral("K&ui sünteesitava planeeringu graafik on juba olemas siis"), TSSetup);
  cbOnConflict = new QComboBox(TSSetup);
  cbOnConflict->setObjectName(QStringLiteral("cbOnConflict"));
  // Filled before its signal is connected, so the list's first selection is not taken for a user's
  // choice.
  cbOnConflict->addItems(TSynteesiGrWizardModel::OnConflictItems());
  labConflict->setBuddy(cbOnConflict);
  grid->addWidget(labConflict, row++, 0, 1, 2);
  grid->addWidget(cbOnConflict, row++, 1);
  // Starting from row 2, the four edits take rows 2 to 5, the conflict label row 6 and its list
  // row 7, which leaves row 8 to stretch.
  grid->setRowStretch(row, 1);

  txtConfirm = AddConfirmText("txtConfirm");

  connect(ceDestPlan, &TBOButtonEdit::ButtonClicked, this, OnChange([this] { model_.PickDestSnapshotName(); }));
  connect(ceSrcPlan, &TBOButtonEdit::ButtonClicked, this, OnChange([this] { model_.PickSrcPlan(); }));
  connect(ceSrcLogi, &TBOButtonEdit::ButtonClicked, this, OnChange([this] { model_.PickSrcLogi(); }));
  connect(ceRules, &TBOButtonEdit::ButtonClicked, this, OnChange([this] { model_.PickSynRule(); }));
  connect(cbOnConflict, &QComboBox::currentIndexChanged, this,
          OnChange([this] { model_.SetOnConflict(cbOnConflict->currentIndex()); }));
  // The range's edits change the setup page's completeness.
  for (TDateEdit* edit : {DEAlates, DEKuni})
    connect(edit, &TDateEdit::DateChanged, this, [this](vix::TIntDate) { UpdateStepActions(); });
  // Comes last, when the edits, the list and the confirmation text all exist.
  RefreshValues();
}

void TDlgWizSynteesiGrWnd::ShowValues() {
  // cbOnConflict is made after the four edits, so finding it set means they can be filled as well.
  if (!cbOnConflict) return;
  ceDestPlan->setText(CaptionOf(model_.DestSnapshotName()));
  ceSrcPlan->setText(CaptionOf(model_.SrcPlan()));
  ceSrcLogi->setText(CaptionOf(model_.SrcLogi()));
  // The rules come from the model as a ready text, unlike the three above, whose captions are
  // taken from the chosen objects.
  ceRules->setText(model_.SynRuleCaption());
  cbOnConflict->setCurrentIndex(model_.OnConflict());
  txtConfirm->setText(model_.ConfirmText());
}

}  // namespace qor
