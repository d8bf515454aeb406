/*
 * Edits one activity of an entry routine with rules_ as the single store of its values. User
 * changes go from the signal handlers into rules_, and ShowValues paints the controls back from
 * it, including which of them are enabled. BOToControls fills rules_ from the object and
 * ControlsToBO writes it back. The three object setters pass their argument to the rules inside
 * Change, so a button edit's text is output only and is not read back.
 */
#include "shell/schedule/dlgborutiinitoo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "model/registers.h"
#include "shell/base/comnres.h"
#include "shell/edits/boedit.h"
#include "shell/edits/clockedit.h"
#include "views/schedule/rutiinitoorules.h"
#include "views/schedule/toohitemrules.h"

namespace qor {

using vix::opf::IBaseBO;

TFDlgBORutiiniTooWnd::TFDlgBORutiiniTooWnd(const IBaseBO& bo)
    : TFBaseBODlgWnd(QStringLiteral("TFDlgBORutiiniTooWnd"), bo) {
  auto* page = new QVBoxLayout(PnlClient);
  auto* grid = new QGridLayout();
  page->addLayout(grid);
  page->addStretch(1);

  CEToo = new TBOButtonEdit(1, PnlClient);
  CEToo->setObjectName(QStringLiteral("CEToo"));
  LblToo = FocusLabel(QStringLiteral("&Tegevus"), CEToo, PnlClient);
  CBAlgus = new QComboBox(PnlClient);
  CBAlgus->setObjectName(QStringLiteral("CBAlgus"));
  // Each row carries its enum value as item data. The change handler reads currentData and
  // ShowValues looks the row up with findData, so the rows may be reordered without changing what
  // a choice means.
  for (const auto& [value, caption] : RutiiniTooAlgusItems()) CBAlgus->addItem(caption, static_cast<int>(value));
  CBAlgus->setMaxVisibleItems(CBAlgus->count());
  EAlgus = NewClockEdit(PnlClient, "EAlgus");
  LblAlgus = FocusLabel(QStringLiteral("&Algus"), EAlgus, PnlClient);
  CBLopp = new QComboBox(PnlClient);
  CBLopp->setObjectName(QStringLiteral("CBLopp"));
  for (const auto& [value, caption] : RutiiniTooLoppItems()) CBLopp->addItem(caption, static_cast<int>(value));
  CBLopp->setMaxVisibleItems(CBLopp->count());
  EKestus = new QLineEdit(PnlClient);
  EKestus->setObjectName(QStringLiteral("EKestus"));
  SetupTimeEdit(EKestus);
  LblKestus = FocusLabel(QStringLiteral("&Kestus"), EKestus, PnlClient);
  chbYksus = new QCheckBox(QStringLiteral("A&llüksus"), PnlClient);
  chbYksus->setObjectName(QStringLiteral("chbYksus"));
  CEYksus = new TBOButtonEdit(1, PnlClient);
  CEYksus->setObjectName(QStringLiteral("CEYksus"));
  chbTasu = new QCheckBox(QStringLiteral("Tas&uliik"), PnlClient);
  chbTasu->setObjectName(QStringLiteral("chbTasu"));
  CETasu = new TBOButtonEdit(1, PnlClient);
  CETasu->setObjectName(QStringLiteral("CETasu"));
  chbAnal = new QCheckBox(QStringLiteral("Kü&si"), PnlClient);
  chbAnal->setObjectName(QStringLiteral("chbAnal"));
  SEAnalCnt = new QSpinBox(PnlClient);
  SEAnalCnt->setObjectName(QStringLiteral("SEAnalCnt"));
  LblAnalCnt = new QLabel(QStringLiteral("analüütikakoodi"), PnlClient);
  CETingimus = new QLineEdit(PnlClient);
  CETingimus->setObjectName(QStringLiteral("CETingimus"));
  LblTingimus = FocusLabel(QStringLiteral("Tingimu&s"), CETingimus, PnlClient);
  // Neither of these two widgets joins the grid below. Without hide() they would appear at the
  // panel's top left corner, over the laid-out controls, once the panel is shown.
  CETingimus->hide();
  LblTingimus->hide();

  grid->addWidget(LblToo, 0, 0);
  grid->addWidget(CEToo, 0, 1, 1, 3);
  grid->addWidget(LblAlgus, 1, 0);
  grid->addWidget(CBAlgus, 1, 1, 1, 2);
  grid->addWidget(EAlgus, 1, 3);
  grid->addWidget(LblKestus, 2, 0);
  grid->addWidget(CBLopp, 2, 1, 1, 2);
  grid->addWidget(EKestus, 2, 3);
  grid->addWidget(chbYksus, 3, 0);
  grid->addWidget(CEYksus, 3, 1, 1, 3);
  grid->addWidget(chbTasu, 4, 0);
  grid->addWidget(CETasu, 4, 1, 1, 3);
  grid->addWidget(chbAnal, 5, 0);
  grid->addWidget(SEAnalCnt, 5, 1);
  grid->addWidget(LblAnalCnt, 5, 2, 1, 2);
  grid->setColumnStretch(2, 1);

  connect(CBAlgus, &QComboBox::currentIndexChanged, this,
          OnChange([this] { rules_.SetAlgusRule(static_cast<TRutiiniTooAlgus>(CBAlgus->currentData().toInt())); }));
  connect(CBLopp, &QComboBox::currentIndexChanged, this,
          OnChange([this] { rules_.SetLoppRule(static_cast<TRutiiniTooLopp>(CBLopp->currentData().toInt())); }));
  // Showing() filters out the changes raised while ShowValues paints, so only the user's edits
  // reach the rules. The check box handlers below follow the same pattern.
  connect(EAlgus, &TClockEdit::MinutesChanged, this, [this](std::int32_t minutes) {
    if (!Showing()) rules_.Algus = minutes;
  });
  // No Showing() test is needed here, because textEdited is raised by the user's typing and not by
  // the setText in ShowValues.
  connect(EKestus, &QLineEdit::textEdited, this, [this](const QString& text) { rules_.Kestus = text; });
  connect(chbYksus, &QCheckBox::toggled, this, [this](bool on) {
    if (!Showing()) rules_.KysiYksus = on;
  });
  connect(chbTasu, &QCheckBox::toggled, this, [this](bool on) {
    if (!Showing()) rules_.KysiTasu = on;
  });
  connect(chbAnal, &QCheckBox::toggled, this, OnChange([this] { rules_.SetKysiAnal(chbAnal->isChecked()); }));
  // The count is taken only while the ask box is on. With the box off the spin box has an upper
  // bound of 0, so its number must not replace the count held in rules_.
  connect(SEAnalCnt, &QSpinBox::valueChanged, this, [this](int value) {
    if (!Showing() && rules_.KysiAnal) rules_.AnalCnt = value;
  });

  FieldMap.Add(CEToo, TFieldMapAttribute::Of<TBOTooliik>(
                          QStringLiteral("FTooliik"), [this] { return rules_.Tooliik; },
                          [this](IBOTooliik v) { SetTooliik(v); }));
  FieldMap.Add(CETasu, TFieldMapAttribute::Of<TBOTasuliik>(
                           QStringLiteral("FTasuliik"), [this] { return rules_.Tasuliik; },
                           [this](IBOTasuliik v) { SetTasuliik(v); }));
  FieldMap.Add(CEYksus, TFieldMapAttribute::Of<TBOAllyksus>(
                            QStringLiteral("FYksus"), [this] { return rules_.Allyksus; },
                            [this](IBOAllyksus v) { SetAllyksus(v); }));
  resize(460, 260);
}

// The cast turns a null pointer or an object of another type into null, and the rules then receive
// null. SetAllyksus and SetTasuliik work the same way with their own types.
void TFDlgBORutiiniTooWnd::SetTooliik(const IBaseBO& tooliik) {
  Change([&] { rules_.SetTooliik(std::dynamic_pointer_cast<TBOTooliik>(tooliik)); });
}

void TFDlgBORutiiniTooWnd::SetAllyksus(const IBaseBO& allyksus) {
  Change([&] { rules_.SetAllyksus(std::dynamic_pointer_cast<TBOAllyksus>(allyksus)); });
}

void TFDlgBORutiiniTooWnd::SetTasuliik(const IBaseBO& tasuliik) {
  Change([&] { rules_.SetTasuliik(std::dynamic_pointer_cast<TBOTasuliik>(tasuliik)); });
}

// The base class goes first because ShowValues, run by RefreshValues at the end, asks IsReadOnly()
// to decide what may be enabled. The loop only prepares the three button edits for the new mode.
void TFDlgBORutiiniTooWnd::SetIsReadOnly(bool readOnly) {
  TFBaseBODlgWnd::SetIsReadOnly(readOnly);
  for (TBOButtonEdit* edit : {CEToo, CEYksus, CETasu}) {
    if (readOnly)
      DMComnRes().ApplyReadOnly(*edit);
    else
      SetupBOButtonEdit(edit);
  }
  RefreshValues();
}

void TFDlgBORutiiniTooWnd::ShowValues() {
  CEToo->setText(rules_.Tooliik ? rules_.Tooliik->Name() : QString());
  CEYksus->setText(rules_.Allyksus ? rules_.Allyksus->Name() : QString());
  CETasu->setText(rules_.Tasuliik ? rules_.Tasuliik->Name() : QString());
  // A value without a row makes findData return -1, which leaves the combo with nothing selected.
  CBAlgus->setCurrentIndex(CBAlgus->findData(static_cast<int>(rules_.AlgusRule)));
  CBLopp->setCurrentIndex(CBLopp->findData(static_cast<int>(rules_.LoppRule)));
  CBAlgus->setEnabled(rules_.StartRuleEnabled());
  const bool algus = rules_.StartRuleEnabled();
  EAlgus->setEnabled(rules_.AlgusEnabled());
  LblAlgus->setEnabled(algus);
  EAlgus->SetMinutes(rules_.Algus);
  EKestus->setEnabled(rules_.KestusEnabled());
  LblKestus->setEnabled(algus);
  EKestus->setText(rules_.Kestus);
  chbYksus->setChecked(rules_.KysiYksus);
  chbTasu->setChecked(rules_.KysiTasu);
  chbAnal->setChecked(rules_.KysiAnal);
  SEAnalCnt->setEnabled(rules_.KysiAnal);
  // The range has to be set before the value, since a spin box clamps what it is given. If the ask
  // box was off, the range still ends at 0: setting a count of 3 first would store 0, while
  // widening the range to 9 first keeps the 3.
  SEAnalCnt->setRange(rules_.AnalCntMinimum(), rules_.KysiAnal ? 9 : 0);
  SEAnalCnt->setValue(rules_.AnalCnt);
  // This step stays last, as read-only mode has to override the enabled states that were just set
  // from the rules.
  if (IsReadOnly())
    for (QWidget* w : std::initializer_list<QWidget*>{CEToo, CBAlgus, EAlgus, CBLopp, EKestus, chbYksus, CEYksus,
                                                      chbTasu, CETasu, chbAnal, SEAnalCnt})
      w->setEnabled(false);
  else
    for (QWidget* w : std::initializer_list<QWidget*>{CEToo, chbYksus, CEYksus, chbTasu, CETasu, chbAnal})
      w->setEnabled(true);
}

void TFDlgBORutiiniTooWnd::ClearControls() {
  rules_.Clear();
  RefreshValues();
}

void TFDlgBORutiiniTooWnd::BOToControls(const IBaseBO& bo) {
  rules_.Fill(bo);
  RefreshValues();
}

// The duration is read from the edit once more, because a text put there by code raises no
// textEdited and so would not have reached rules_ through the handler.
void TFDlgBORutiiniTooWnd::ControlsToBO(const IBaseBO& bo) {
  rules_.Kestus = EKestus->text();
  rules_.Write(bo);
}

}  // namespace qor
