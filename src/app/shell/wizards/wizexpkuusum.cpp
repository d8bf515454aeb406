#include "shell/wizards/wizexpkuusum.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"
#include "shell/wizards/wizardui.h"
#include "views/common/mainwndui.h"
#include "views/wizards/wizexpkuusum.h"

namespace qor {

TFDlgWizExportKuuSumWnd::TFDlgWizExportKuuSumWnd(const TWizardLaunch& launch, QWidget* parent)
    : TFBaseKuuWizardDlgWnd(QStringLiteral("TFDlgWizExportKuuSumWnd"), parent),
      model_([&]() -> TExportKuuSumWizardModel& {
        auto model = std::make_unique<TExportKuuSumWizardModel>(WizardEnvOf(AppContext(), UI(), launch), launch.Filter,
                                                                launch.Alates);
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

  auto* confirm = new QVBoxLayout(TSConfirm);
  TxtConfirm = new QLabel(TSConfirm);
  TxtConfirm->setObjectName(QStringLiteral("TxtConfirm"));
  TxtConfirm->setWordWrap(true);
  TxtConfirm->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  confirm->addWidget(TxtConfirm, 1);

  const auto change = [this](const std::function<void()>& step) {
    return [this, step] {
      if (showing_) return;
      Guarded(step);
      ShowValues();
      UpdateStepActions();
    };
  };
  connect(CEFile, &QLineEdit::textEdited, this, change([this] { model_.SetFileName(CEFile->text()); }));
  connect(CEFile, &TBOButtonEdit::ButtonClicked, this, change([this] { model_.BrowseFile(); }));
  connect(CBFilter, &QComboBox::currentIndexChanged, this,
          change([this] { model_.SetFilterChoice(CBFilter->currentIndex()); }));
  connect(CEYksus, &TBOButtonEdit::ButtonClicked, this, change([this] { model_.PickAllyksus(); }));
  ShowValues();
}

void TFDlgWizExportKuuSumWnd::ShowValues() {
  if (!CEFile) return;
  showing_ = true;
  if (CEFile->text() != model_.FileName()) CEFile->setText(model_.FileName());
  CBFilter->setCurrentIndex(model_.FilterChoice());
  LabYksus->setVisible(model_.YksusVisible());
  CEYksus->setVisible(model_.YksusVisible());
  CEYksus->setText(model_.AllyksusText());
  TxtConfirm->setText(model_.ConfirmText());
  showing_ = false;
}

}  // namespace qor
