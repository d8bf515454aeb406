/*
 * Collects the file name, the filter choice and, where it applies, the unit for a month's sum
 * export. TExportKuuSumWizardModel belongs to the base dialog and is reached here through a
 * reference; controls change it inside OnChange, and ShowValues writes its state back.
 */
#include "shell/wizards/wizexpkuusum.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"
#include "shell/wizards/wizardui.h"
#include "views/base/mainwndui.h"
#include "views/wizards/wizexpkuusum.h"

namespace qor {

TFDlgWizExportKuuSumWnd::TFDlgWizExportKuuSumWnd(const TWizardLaunch& launch, QWidget* parent)
    : TFBaseKuuWizardDlgWnd(QStringLiteral("TFDlgWizExportKuuSumWnd"), parent),
      model_([&]() -> TExportKuuSumWizardModel& {
        auto model = std::make_unique<TExportKuuSumWizardModel>(WizardEnvOf(Session(), UI(), launch), launch.Filter,
                                                                launch.Alates);
        // The reference is taken before the pointer is moved to the base, which then decides how
        // long model_ stays valid.
        TExportKuuSumWizardModel& kept = *model;
        AttachKuu(std::move(model));
        return kept;
      }()) {
  QGridLayout* grid = SetupLayout();
  LabFail = new QLabel(QStringLiteral("&Fail"), TSSetup);
  CEFile = new TBOButtonEdit(1, TSSetup);
  CEFile->setObjectName(QStringLiteral("CEFile"));
  LabFail->setBuddy(CEFile);
  Label2 = new QLabel(QStringLiteral("&Ekspordi"), TSSetup);
  CBFilter = new QComboBox(TSSetup);
  CBFilter->setObjectName(QStringLiteral("CBFilter"));
  // The items' order matters: the chosen index itself goes to SetFilterChoice.
  CBFilter->addItems(TExportKuuSumWizardModel::FilterItems());
  Label2->setBuddy(CBFilter);
  LabYksus = new QLabel(QStringLiteral("&Allüksus"), TSSetup);
  LabYksus->setObjectName(QStringLiteral("LabYksus"));
  CEYksus = new TBOButtonEdit(1, TSSetup);
  CEYksus->setObjectName(QStringLiteral("CEYksus"));
  CEYksus->setReadOnly(true);
  LabYksus->setBuddy(CEYksus);
  grid->addWidget(LabFail, 1, 0);
  grid->addWidget(CEFile, 1, 1);
  grid->addWidget(Label2, 2, 0);
  grid->addWidget(CBFilter, 2, 1);
  grid->addWidget(LabYksus, 3, 0);
  grid->addWidget(CEYksus, 3, 1);
  grid->setRowStretch(4, 1);

  TxtConfirm = AddConfirmText("TxtConfirm");

  connect(CEFile, &QLineEdit::textEdited, this, OnChange([this] { model_.SetFileName(CEFile->text()); }));
  connect(CEFile, &TBOButtonEdit::ButtonClicked, this, OnChange([this] { model_.BrowseFile(); }));
  // Connected after addItems, which already selects the first item; connected earlier, that would
  // overwrite the model's choice.
  connect(CBFilter, &QComboBox::currentIndexChanged, this,
          OnChange([this] { model_.SetFilterChoice(CBFilter->currentIndex()); }));
  connect(CEYksus, &TBOButtonEdit::ButtonClicked, this, OnChange([this] { model_.PickAllyksus(); }));
  // The field is read-only, so clearing it is a request of its own, passed on as a null unit.
  connect(CEYksus, &TBOButtonEdit::ClearRequested, this, OnChange([this] { model_.SetAllyksus(nullptr); }));
  RefreshValues();
}

void TFDlgWizExportKuuSumWnd::ShowValues() {
  // CEFile is still null while AttachKuu runs in the initialiser list.
  if (!CEFile) return;
  // setText moves the cursor to the end, so an equal text is left alone; otherwise a refresh
  // during typing in the middle of the name would make the cursor jump.
  if (CEFile->text() != model_.FileName()) CEFile->setText(model_.FileName());
  CBFilter->setCurrentIndex(model_.FilterChoice());
  LabYksus->setVisible(model_.YksusVisible());
  CEYksus->setVisible(model_.YksusVisible());
  CEYksus->setText(model_.AllyksusText());
  TxtConfirm->setText(model_.ConfirmText());
}

}  // namespace qor
