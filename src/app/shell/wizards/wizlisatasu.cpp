/*
 * Builds the pages of a wizard that assigns an extra pay to contracts, and links their controls to
 * the model that holds the entered values. The constructor attaches the model to the base, inserts
 * the conditions page among the base's pages, runs the three builders and then has the controls
 * filled. From then on the handlers write to the model, and ShowValues copies the model back to
 * the setup and conditions pages. The value labels of the confirmation page take another path:
 * PageShown fills them when that page is reached going forward.
 */
#include "shell/wizards/wizlisatasu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "model/bocalcvar.h"
#include "model/registers.h"
#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "shell/edits/numberedit.h"
#include "shell/wizards/wizardedits.h"
#include "shell/wizards/wizardui.h"
#include "views/base/fieldmap.h"
#include "views/base/guitypes.h"
#include "views/base/mainwndui.h"
#include "views/wizards/wizlisatasu.h"

namespace qor {

namespace {

std::unique_ptr<TLisatasuWizardModel> NewModel(IWizardUI& ui, const TWizardLaunch& launch) {
  auto model = std::make_unique<TLisatasuWizardModel>(WizardEnvOf(Session(), ui, launch), launch.Filter, launch.Alates);
  // The session's time format is set here, before the window can read any text from the model.
  model->SetTimeFormat(Session().TimeFormat);
  return model;
}

}  // namespace

TFDlgWizLisatasuWnd::TFDlgWizLisatasuWnd(const TWizardLaunch& launch, QWidget* parent)
    : TFBaseWizardDlgWnd(QStringLiteral("TFDlgWizLisatasuWnd"), parent), model_([&]() -> TLisatasuWizardModel& {
        auto model = NewModel(UI(), launch);
        // model_ is bound to the object, not to the pointer, so it stays valid after the ownership
        // moves to Attach. The base is already constructed at this point, so its UI() and Attach
        // can be called.
        TLisatasuWizardModel& kept = *model;
        Attach(std::move(model));
        return kept;
      }()) {
  TSTingimus = new QWidget(PCPages);
  TSTingimus->setObjectName(QStringLiteral("TSTingimus"));
  // Index 2 makes this the third page. PageId compares pointers, so it does not depend on the
  // position.
  PCPages->insertWidget(2, TSTingimus);
  BuildSetup();
  BuildTingimus();
  BuildConfirm();
  // The model can send the focus to the date without knowing the widget. The callback captures
  // this, so it must not be called once the window is gone.
  model_.FocusDate = [this] { DEDate->setFocus(); };
  RefreshValues();
}

// Translates a page widget to the model's page number; a widget that is none of these four gives
// -1.
int TFDlgWizLisatasuWnd::PageId(QWidget* page) const {
  if (page == TSSetup) return ltpSetup;
  if (page == TSItems) return ltpItems;
  if (page == TSTingimus) return ltpTingimus;
  if (page == TSConfirm) return ltpConfirm;
  return -1;
}

void TFDlgWizLisatasuWnd::BuildSetup() {
  auto* grid = new QGridLayout(TSSetup);
  const auto named = [](QWidget* w, const char* name) { w->setObjectName(QString::fromLatin1(name)); };
  int row = 0;
  const auto add = [&](const QString& caption, QWidget* edit, bool wide = true) {
    // The label and its edit share a row, because row moves on only in the second call. The empty
    // alignment lets a wide edit fill the cell, while AlignLeft keeps a narrow one at its own
    // width.
    grid->addWidget(FocusLabel(caption, edit, TSSetup), row, 0);
    grid->addWidget(edit, row++, 1, wide ? Qt::Alignment() : Qt::AlignLeft);
  };
  DEDate = new TDateEdit(TSSetup);
  named(DEDate, "DEDate");
  SetupDateEdit(DEDate);
  add(QStringLiteral("&Kuupäev"), DEDate, false);
  CETasu = new TBOButtonEdit(1, TSSetup);
  named(CETasu, "CETasu");
  add(QStringLiteral("&Tasuliik"), CETasu);
  CEYksus = new TBOButtonEdit(1, TSSetup);
  named(CEYksus, "CEYksus");
  add(QStringLiteral("&Allüksus"), CEYksus);
  ESumma = new QLineEdit(TSSetup);
  named(ESumma, "ESumma");
  ESumma->setFixedWidth(100);
  new TNumberFieldRules(ESumma, TimeInputMask(tikDecimal, vix::lib::tfTime), true);
  add(QStringLiteral("&Summa"), ESumma, false);
  // The hours as ParseTimeToMinutes reads them, "h:mm", whatever the user's format.
  ETooH = new QLineEdit(TSSetup);
  named(ETooH, "ETooH");
  ETooH->setFixedWidth(100);
  ETooH->setValidator(
      new QRegularExpressionValidator(QRegularExpression(TimeInputMask(tikDuration, vix::lib::tfTime)), ETooH));
  CBTooHLiik = new QComboBox(TSSetup);
  named(CBTooHLiik, "CBTooHLiik");
  // The items go in before the signal is connected: the first item added to an empty combo box
  // moves the index from -1 to 0, and that would otherwise overwrite the model's choice.
  CBTooHLiik->addItems(TLisatasuWizardModel::TooHLiikCaptions());
  auto* hours = new QHBoxLayout;
  hours->addWidget(ETooH);
  hours->addWidget(CBTooHLiik);
  hours->addStretch(1);
  grid->addWidget(FocusLabel(QStringLiteral("T&unnid"), ETooH, TSSetup), row, 0);
  grid->addLayout(hours, row++, 1);
  CETooHTingimus = new TBOButtonEdit(1, TSSetup);
  named(CETooHTingimus, "CETooHTingimus");
  CETooHTingimus->setReadOnly(true);
  // The label is kept as a member because ShowValues hides it together with its edit.
  LabTooHTingimus = FocusLabel(QStringLiteral("Tingi&mus"), CETooHTingimus, TSSetup);
  LabTooHTingimus->setObjectName(QStringLiteral("LabTooHTingimus"));
  grid->addWidget(LabTooHTingimus, row, 0);
  grid->addWidget(CETooHTingimus, row++, 1);
  grid->setColumnStretch(1, 1);
  // The date, kind, subunit and amount take rows 0 to 3, the hours row 4 and the condition row 5,
  // so the stretch falls on the empty row 6 and holds the form at the top.
  grid->setRowStretch(row, 1);

  // The kind and the subunit: the reference edits' pickers (a typed character searches).
  const auto shown = [this] {
    RefreshValues();
    UpdateStepActions();
  };
  // Each entry gives the edit a getter and a setter on the model. The setter captures shown by
  // copy, since the local lambda is gone when BuildSetup returns, and calls it after the model has
  // the new value.
  FieldMap.Add(CETasu, TFieldMapAttribute::Of<TBOLisatasuLiik>(
                           QStringLiteral("FTasu"), [this] { return model_.Tasuliik(); },
                           [this, shown](IBOLisatasuLiik v) {
                             model_.SetTasuliik(v);
                             shown();
                           }));
  FieldMap.Add(CEYksus, TFieldMapAttribute::Of<TBOAllyksus>(
                            QStringLiteral("FYksus"), [this] { return model_.Yksus(); },
                            [this, shown](IBOAllyksus v) {
                              model_.SetYksus(v);
                              shown();
                            }));
  SetupBOButtonEdit(CETasu);
  SetupBOButtonEdit(CEYksus);
  connect(DEDate, &TDateEdit::DateChanged, this,
          [this](vix::TIntDate day) { Change([this, day] { model_.SetKuupaev(day); }); });
  // The typed texts go straight to the model, without Change, so typing does not itself ask for
  // the edits to be filled again.
  connect(ESumma, &QLineEdit::textChanged, this, [this](const QString& text) { model_.SetSummaText(text); });
  connect(ETooH, &QLineEdit::textChanged, this, [this](const QString& text) { model_.SetTooHText(text); });
  connect(CBTooHLiik, &QComboBox::currentIndexChanged, this,
          [this](int index) { Change([this, index] { model_.SetTooHLiik(index); }); });
  connect(CETooHTingimus, &TBOButtonEdit::ButtonClicked, this,
          [this](int) { Change([this] { model_.PickTingimus(); }); });
}

void TFDlgWizLisatasuWnd::BuildTingimus() {
  auto* box = new QVBoxLayout(TSTingimus);
  GBTooH = new QGroupBox(QStringLiteral("Lisa valitud töölepingutest lisatasu neile millel"), TSTingimus);
  GBTooH->setObjectName(QStringLiteral("GBTooH"));
  auto* tooH = new QVBoxLayout(GBTooH);
  ChBOnTooH = new QCheckBox(QStringLiteral("on sel kuupäeval töötunde"), GBTooH);
  ChBOnTooH->setObjectName(QStringLiteral("ChBOnTooH"));
  ChBNoTooH = new QCheckBox(QStringLiteral("ei ole sel kuupäeval töötunde"), GBTooH);
  ChBNoTooH->setObjectName(QStringLiteral("ChBNoTooH"));
  tooH->addWidget(ChBOnTooH);
  tooH->addWidget(ChBNoTooH);
  box->addWidget(GBTooH);
  GBTasu =
      new QGroupBox(QStringLiteral("Kui töölepingul on juba sellel päeval sama tasuliigiga lisatasu siis"), TSTingimus);
  GBTasu->setObjectName(QStringLiteral("GBTasu"));
  auto* tasu = new QVBoxLayout(GBTasu);
  // The three buttons share GBTasu as parent, which alone makes them exclusive; there is no button
  // group.
  RBReplace = new QRadioButton(QStringLiteral("asenda olemasolev lisatasu uuega"), GBTasu);
  RBReplace->setObjectName(QStringLiteral("RBReplace"));
  RBAdd = new QRadioButton(QStringLiteral("lisa talle see lisatasu veelkord"), GBTasu);
  RBAdd->setObjectName(QStringLiteral("RBAdd"));
  RBSkip = new QRadioButton(QStringLiteral("ära lisa talle seda lisatasu"), GBTasu);
  RBSkip->setObjectName(QStringLiteral("RBSkip"));
  tasu->addWidget(RBReplace);
  tasu->addWidget(RBAdd);
  tasu->addWidget(RBSkip);
  box->addWidget(GBTasu);
  box->addStretch(1);
  connect(ChBOnTooH, &QCheckBox::toggled, this, [this](bool on) { Change([this, on] { model_.SetOnTooH(on); }); });
  connect(ChBNoTooH, &QCheckBox::toggled, this, [this](bool on) { Change([this, on] { model_.SetNoTooH(on); }); });
  // The first element is spelled out as a pair so that the type of the other braced ones can be
  // deduced. The lambda copies policy, as the list does not outlive the loop.
  for (auto [button, policy] : {std::pair{RBReplace, ltoReplace}, {RBAdd, ltoAdd}, {RBSkip, ltoSkip}})
    connect(button, &QRadioButton::toggled, this, [this, policy](bool on) {
      // One choice sends two signals. Going from RBReplace to RBSkip, the first button reports off
      // and is ignored, and the second reports on and stores ltoSkip.
      if (on) Change([this, policy] { model_.SetOlemas(policy); });
    });
}

void TFDlgWizLisatasuWnd::BuildConfirm() {
  auto* grid = new QGridLayout(TSConfirm);
  int row = 0;
  // Adds a caption and an empty value label on the next row and returns the label, which PageShown
  // later fills.
  const auto pair = [&](const QString& caption, const char* name) {
    auto* value = new QLabel(TSConfirm);
    value->setObjectName(QString::fromLatin1(name));
    grid->addWidget(FocusLabel(caption, value, TSConfirm), row, 0);
    grid->addWidget(value, row++, 1);
    return value;
  };
  InfKuup = pair(QStringLiteral("&Kuupäev"), "InfKuup");
  InfTasu = pair(QStringLiteral("&Tasuliik"), "InfTasu");
  InfYksus = pair(QStringLiteral("&Allüksus"), "InfYksus");
  InfSumma = pair(QStringLiteral("&Summa"), "InfSumma");
  InfTooH = pair(QStringLiteral("T&unnid"), "InfTooH");
  // The five pairs fill rows 0 to 4; row 5 stays empty as an 8 pixel gap, the text spans both
  // columns of row 6 and row 7 takes the spare height.
  grid->setRowMinimumHeight(row++, 8);
  TxtTingimus = new QLabel(TSConfirm);
  TxtTingimus->setObjectName(QStringLiteral("TxtTingimus"));
  TxtTingimus->setWordWrap(true);
  TxtTingimus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  grid->addWidget(TxtTingimus, row++, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(row, 1);
}

void TFDlgWizLisatasuWnd::ShowValues() {
  // TxtTingimus is the last control the builders make, so once it exists the others used below do
  // too. An earlier call returns at once.
  if (!TxtTingimus) return;
  DEDate->SetDate(model_.Kuupaev());
  CETasu->setText(CaptionOf(model_.Tasuliik()));
  CEYksus->setText(CaptionOf(model_.Yksus()));
  // setText moves the cursor to the end and drops the selection even for an equal text, so the
  // edit is written only when it differs from the model.
  if (ESumma->text() != model_.SummaText()) ESumma->setText(model_.SummaText());
  if (ETooH->text() != model_.TooHText()) ETooH->setText(model_.TooHText());
  CBTooHLiik->setCurrentIndex(model_.TooHLiik());
  ETooH->setEnabled(model_.TooHEnabled());
  LabTooHTingimus->setVisible(model_.TingimusVisible());
  CETooHTingimus->setVisible(model_.TingimusVisible());
  CETooHTingimus->setText(model_.TingimusText());
  ChBOnTooH->setChecked(model_.OnTooH());
  ChBNoTooH->setChecked(model_.NoTooH());
  const std::pair<QRadioButton*, int> policies[] = {{RBReplace, ltoReplace}, {RBAdd, ltoAdd}, {RBSkip, ltoSkip}};
  // Ticking the matching button unticks its siblings. If no policy matches, the buttons stay as
  // they are.
  for (auto [button, policy] : policies)
    if (model_.Olemas() == policy) button->setChecked(true);
}

// The base handles the page first. The labels are read from the model on each forward arrival, so
// changes made on earlier pages show up; arriving backwards leaves them untouched.
void TFDlgWizLisatasuWnd::PageShown(QWidget* page, bool forward) {
  TFBaseWizardDlgWnd::PageShown(page, forward);
  if (page == TSConfirm && forward) {
    InfKuup->setText(model_.InfKuup());
    InfTasu->setText(model_.InfTasu());
    InfYksus->setText(model_.InfYksus());
    InfSumma->setText(model_.InfSumma());
    InfTooH->setText(model_.InfTooH());
    TxtTingimus->setText(model_.TxtTingimus());
  }
}

}  // namespace qor
