/*
 * Builds the page that sets up the export of structured working hours and binds its controls to a
 * TExportTooHStructWizardModel. The constructor creates the model, hands it to the date range
 * base, lays out the controls and connects their signals. Each user change goes through a handler
 * wrapped in OnChange into the model, and ShowValues copies the model's state back to the
 * controls. The model therefore has to exist before the controls, and the controls before
 * RefreshValues.
 */
#include "shell/wizards/wizexptoohstruct.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "exchange/toohstruct.h"
#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"
#include "shell/wizards/wizardui.h"
#include "views/base/mainwndui.h"
#include "views/wizards/wizexptoohstruct.h"

namespace qor {

TDlgWizExportTooHStructWnd::TDlgWizExportTooHStructWnd(const TWizardLaunch& launch, QWidget* parent)
    : TFBaseDlgWizDateRngWnd(QStringLiteral("TDlgWizExportTooHStructWnd"), parent),
      model_([&]() -> TExportTooHStructWizardModel& {
        // The raw reference is taken before the pointer is moved into AttachDateRng, since model
        // is empty after the move. model_ owns nothing and is valid as long as the attached model
        // lives.
        auto model = std::make_unique<TExportTooHStructWizardModel>(WizardEnvOf(Session(), UI(), launch), launch.Filter,
                                                                    launch.Alates, launch.Kuni);
        TExportTooHStructWizardModel& kept = *model;
        AttachDateRng(std::move(model));
        return kept;
      }()) {
  QGridLayout* grid = SetupLayout();
  const auto label = [&](const char* text, QWidget* buddy, int row) {
    auto* l = new QLabel(QString::fromUtf8(text), TSSetup);
    l->setBuddy(buddy);
    grid->addWidget(l, row, 0);
    grid->addWidget(buddy, row, 1);
    return l;
  };
  ceStruct = new TBOButtonEdit(1, TSSetup);
  ceStruct->setObjectName(QStringLiteral("ceStruct"));
  ceStruct->setReadOnly(true);
  label("&Struktuur", ceStruct, 2);
  ceFail = new TBOButtonEdit(1, TSSetup);
  ceFail->setObjectName(QStringLiteral("ceFail"));
  label("&Fail", ceFail, 3);
  cbEcoding = new QComboBox(TSSetup);
  cbEcoding->setObjectName(QStringLiteral("cbEcoding"));
  cbEcoding->setEditable(true);
  cbEcoding->setInsertPolicy(QComboBox::NoInsert);
  cbEcoding->addItems(CodePageItems());
  // addItems selects the first entry by itself, so the choice and the edit text are cleared to
  // start with no code page.
  cbEcoding->setCurrentIndex(-1);
  cbEcoding->clearEditText();
  label("K&odeering", cbEcoding, 4);
  cbKoma = new QComboBox(TSSetup);
  cbKoma->setObjectName(QStringLiteral("cbKoma"));
  cbKoma->addItems(TExportTooHStructWizardModel::KomaItems());
  Label4 = label("Ko&ma", cbKoma, 5);
  const QString hint = QStringLiteral("Mis sümbolit kasutada kümnendkoha eraldajana");
  Label4->setToolTip(hint);
  cbKoma->setToolTip(hint);
  chbSENimi = new QCheckBox(QStringLiteral("Väljasta struktuurielemendi NIMI"), TSSetup);
  chbSENimi->setObjectName(QStringLiteral("chbSENimi"));
  chbSEKood = new QCheckBox(QStringLiteral("Väljasta struktuurielemendi KOOD"), TSSetup);
  chbSEKood->setObjectName(QStringLiteral("chbSEKood"));
  grid->addWidget(chbSENimi, 6, 1);
  grid->addWidget(chbSEKood, 7, 1);
  grid->setRowStretch(8, 1);

  txtConfirm = AddConfirmText("txtConfirm");

  connect(ceStruct, &TBOButtonEdit::ButtonClicked, this, OnChange([this] { model_.ChooseLevels(); }));
  connect(ceFail, &QLineEdit::textEdited, this, OnChange([this] { model_.SetFileName(ceFail->text()); }));
  connect(ceFail, &TBOButtonEdit::ButtonClicked, this, OnChange([this] { model_.BrowseFile(); }));
  // editTextChanged covers both a picked and a typed code page. A text that is not in
  // CodePageItems gives index -1, and the model gets that along with the text itself.
  connect(cbEcoding, &QComboBox::editTextChanged, this, OnChange([this] {
            const QString text = cbEcoding->currentText();
            model_.SetEncoding(int(CodePageItems().indexOf(text)), text);
          }));
  connect(cbKoma, &QComboBox::currentIndexChanged, this,
          OnChange([this] { model_.SetKomaIndex(cbKoma->currentIndex()); }));
  connect(chbSENimi, &QCheckBox::toggled, this, OnChange([this] { model_.SetNimi(chbSENimi->isChecked()); }));
  connect(chbSEKood, &QCheckBox::toggled, this, OnChange([this] { model_.SetKood(chbSEKood->isChecked()); }));
  RefreshValues();
}

void TDlgWizExportTooHStructWnd::ShowValues() {
  // The controls are null until the constructor's body has run, so a refresh that comes while the
  // model is being attached has nothing to fill.
  if (!ceStruct) return;
  ceStruct->setText(model_.LevelsText());
  // setText moves the cursor to the end, so an equal text is left alone; otherwise typing in the
  // middle of a path would jump.
  if (ceFail->text() != model_.FileName()) ceFail->setText(model_.FileName());
  cbKoma->setCurrentIndex(model_.KomaIndex());
  chbSENimi->setChecked(model_.Nimi());
  chbSEKood->setChecked(model_.Kood());
  txtConfirm->setText(model_.ConfirmText());
}

}  // namespace qor
