#include "shell/people/dlgtoolepingulisa.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "model/bopiirangud.h"
#include "model/botnhmeetod.h"
#include "model/registers.h"
#include "shell/base/appcontext.h"
#include "shell/base/comnres.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "views/base/editrunner.h"
#include "views/base/guitypes.h"

namespace qor {

using vix::NoDate;
using vix::opf::IBaseBO;

namespace {

TBOButtonEdit* referenceEdit(const char* name, QWidget* parent) {
  auto* edit = new TBOButtonEdit(1, parent);
  edit->setObjectName(QLatin1String(name));
  return edit;
}

QString codeAndName(const IBaseBO& bo) {
  if (!bo) return {};
  const QString kood = bo->GetPropertyText(QStringLiteral("Kood"));
  const QString name = bo->GetPropertyText(QStringLiteral("Name"));
  return kood.isEmpty() ? name : QLatin1Char('(') + kood + QStringLiteral(") ") + name;
}

}  // namespace

TFDlgBOToolepinguLisaWnd::TFDlgBOToolepinguLisaWnd(const IBaseBO& bo)
    : TFBaseBODlgWnd(QStringLiteral("TFDlgBOToolepinguLisaWnd"), bo),
      rules_(TAnnexRules::OfBO(bo, Session().UserRights)) {
  auto* page = new QVBoxLayout(PnlClient);
  PnlTLInfo = new QWidget(PnlClient);
  PnlTLInfo->setObjectName(QStringLiteral("PnlTLInfo"));
  PnlTLInfo->setAutoFillBackground(true);
  PnlTLInfo->setBackgroundRole(QPalette::ToolTipBase);
  auto* info = new QVBoxLayout(PnlTLInfo);
  LabInfoIsik = new QLabel(PnlTLInfo);
  LabInfoIsik->setObjectName(QStringLiteral("LabInfoIsik"));
  QFont bold = LabInfoIsik->font();
  bold.setBold(true);
  LabInfoIsik->setFont(bold);
  LabInfoTLep = new QLabel(PnlTLInfo);
  LabInfoTLep->setObjectName(QStringLiteral("LabInfoTLep"));
  info->addWidget(LabInfoIsik);
  info->addWidget(LabInfoTLep);
  page->addWidget(PnlTLInfo);

  auto* grid = new QGridLayout();
  page->addLayout(grid);
  EKood = new QLineEdit(PnlClient);
  EKood->setObjectName(QStringLiteral("EKood"));
  DEAlates = new TDateEdit(PnlClient);
  DEAlates->setObjectName(QStringLiteral("DEAlates"));
  DEKuni = new TDateEdit(PnlClient);
  DEKuni->setObjectName(QStringLiteral("DEKuni"));
  CEYksus = referenceEdit("CEYksus", PnlClient);
  CEAmet = referenceEdit("CEAmet", PnlClient);
  grid->addWidget(FocusLabel(QStringLiteral("&Lisa nr"), EKood, PnlClient), 0, 0);
  grid->addWidget(EKood, 0, 1);
  grid->addWidget(FocusLabel(QStringLiteral("&Alates"), DEAlates, PnlClient), 1, 0);
  grid->addWidget(DEAlates, 1, 1);
  grid->addWidget(FocusLabel(QStringLiteral("&Kuni"), DEKuni, PnlClient), 1, 2);
  grid->addWidget(DEKuni, 1, 3);
  grid->addWidget(FocusLabel(QStringLiteral("Allüksu&s"), CEYksus, PnlClient), 2, 0);
  grid->addWidget(CEYksus, 2, 1, 1, 3);
  grid->addWidget(FocusLabel(QStringLiteral("A&met"), CEAmet, PnlClient), 3, 0);
  grid->addWidget(CEAmet, 3, 1, 1, 3);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);

  GBNormH = new QGroupBox(QStringLiteral(" Normtunnid "), PnlClient);
  auto* norm = new QGridLayout(GBNormH);
  CENormHM = referenceEdit("CENormHM", GBNormH);
  SEKoormus = new QDoubleSpinBox(GBNormH);
  SEKoormus->setObjectName(QStringLiteral("SEKoormus"));
  SEKoormus->setLocale(QLocale(QLocale::Estonian, QLocale::Estonia));
  SEKoormus->setDecimals(4);
  SEKoormus->setRange(0, 99);
  SEKoormus->setSingleStep(0.25);
  SEKoormus->setAlignment(Qt::AlignCenter);
  ENormPH = new QLineEdit(GBNormH);
  ENormPH->setObjectName(QStringLiteral("ENormPH"));
  ENormPH->setAlignment(Qt::AlignCenter);
  EKestus = new QLineEdit(GBNormH);
  EKestus->setObjectName(QStringLiteral("EKestus"));
  EKestus->setAlignment(Qt::AlignCenter);
  EKestus->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"(0?(0|[1-9]+\d*)(:[0-5]\d)?)")), EKestus));
  EKestus->hide();
  LabNormPH = FocusLabel(QStringLiteral("&Normpäev"), ENormPH, GBNormH);
  norm->addWidget(FocusLabel(QStringLiteral("Meet&od"), CENormHM, GBNormH), 0, 0);
  norm->addWidget(CENormHM, 0, 1, 1, 3);
  norm->addWidget(FocusLabel(QStringLiteral("Koorm&us"), SEKoormus, GBNormH), 1, 0);
  norm->addWidget(SEKoormus, 1, 1);
  norm->addWidget(LabNormPH, 1, 2);
  norm->addWidget(ENormPH, 1, 3);
  norm->addWidget(EKestus, 1, 3);
  norm->setColumnStretch(1, 1);
  norm->setColumnStretch(3, 1);
  page->addWidget(GBNormH);

  GBTooH = new QGroupBox(QStringLiteral(" Töötunnid "), PnlClient);
  auto* tooh = new QGridLayout(GBTooH);
  CETooHM = referenceEdit("CETooHM", GBTooH);
  SEYleHPer = new QSpinBox(GBTooH);
  SEYleHPer->setObjectName(QStringLiteral("SEYleHPer"));
  SEYleHPer->setRange(1, 12);
  SEYleHPer->setAlignment(Qt::AlignCenter);
  CBYleHPAlgKuu = new QComboBox(GBTooH);
  CBYleHPAlgKuu->setObjectName(QStringLiteral("CBYleHPAlgKuu"));
  CBYleHPAlgKuu->setMaxVisibleItems(12);
  CEPiirang = referenceEdit("CEPiirang", GBTooH);
  tooh->addWidget(FocusLabel(QStringLiteral("Mee&tod"), CETooHM, GBTooH), 0, 0);
  tooh->addWidget(CETooHM, 0, 1, 1, 2);
  tooh->addWidget(FocusLabel(QStringLiteral("Ületundide pe&riood"), SEYleHPer, GBTooH), 1, 0);
  tooh->addWidget(SEYleHPer, 1, 1);
  tooh->addWidget(CBYleHPAlgKuu, 1, 2);
  tooh->addWidget(FocusLabel(QStringLiteral("&Piirang"), CEPiirang, GBTooH), 2, 0);
  tooh->addWidget(CEPiirang, 2, 1, 1, 2);
  tooh->setColumnStretch(2, 1);
  page->addWidget(GBTooH);
  page->addStretch(1);

  FieldMap.Add(CEYksus, TFieldMapAttribute::Of<TBOAllyksus>(
                            QStringLiteral("FYksus"),
                            [this] { return std::dynamic_pointer_cast<TBOAllyksus>(values_.Allyksus); },
                            [this](IBOAllyksus v) { SetAllyksus(v); }));
  FieldMap.Add(CEAmet, TFieldMapAttribute::Of<TBOAmet>(
                           QStringLiteral("FAmet"), [this] { return std::dynamic_pointer_cast<TBOAmet>(values_.Amet); },
                           [this](IBOAmet v) { SetAmet(v); }));
  FieldMap.Add(CENormHM, TFieldMapAttribute::Of<TBONormtundideMeetod>(
                             QStringLiteral("FNormHM"),
                             [this] { return std::dynamic_pointer_cast<TBONormtundideMeetod>(values_.NormHMeetod); },
                             [this](IBONormtundideMeetod v) { SetNormHMeetod(v); }));
  FieldMap.Add(CETooHM, TFieldMapAttribute::Of<TBOTootundideMeetod>(
                            QStringLiteral("FTooHM"),
                            [this] { return std::dynamic_pointer_cast<TBOTootundideMeetod>(values_.TooHMeetod); },
                            [this](IBOTootundideMeetod v) { SetTooHMeetod(v); }));
  FieldMap.Add(CEPiirang, TFieldMapAttribute::Of<TBOPiirangud>(
                              QStringLiteral("FPiirang"),
                              [this] { return std::dynamic_pointer_cast<TBOPiirangud>(values_.Piirang); },
                              [this](IBOPiirangud v) { SetPiirang(v); }));

  connect(SEYleHPer, &QSpinBox::valueChanged, this, [this](int period) {
    if (Showing()) return;
    values_.YleHPeriood = period;
    values_.AlgkuuIndex = 0;
    FillAlgkuu();
  });
  connect(CBYleHPAlgKuu, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!Showing()) values_.AlgkuuIndex = index;
  });
  connect(DEAlates, &TDateEdit::DateChanged, this, OnChange([this] { StartDateChanged(values_); }));
  resize(520, 430);
}

void TFDlgBOToolepinguLisaWnd::InitWindow() {
  // Without the right to manage contracts the references take no keys and have no buttons.
  if (rules_.Manages())
    for (TBOButtonEdit* e : {CEYksus, CEAmet, CENormHM, CETooHM, CEPiirang}) SetupBOButtonEdit(e);
  SetupDateEdit(DEAlates);
  SetupDateEdit(DEKuni);
  SetupTimeEdit(ENormPH);
  const struct {
    QWidget* control;
    TToolepinguAndmevali field;
  } gates[] = {{EKood, coltLisaKood},     {DEAlates, coltLisaAlates},   {DEKuni, coltLisaKuni},
               {CEYksus, coltAllyksus},   {CEAmet, coltAmet},           {CENormHM, coltNormHMeetod},
               {SEKoormus, coltKoormus},  {ENormPH, coltNormpaev},      {EKestus, coltNormpaev},
               {CETooHM, coltTooHMeetod}, {SEYleHPer, coltYleHPeriood}, {CBYleHPAlgKuu, coltYleHPerAlgkuu},
               {CEPiirang, coltPiirang}};
  for (const auto& g : gates) g.control->setEnabled(rules_.Shown(g.field));
  TFBaseBODlgWnd::InitWindow();
  if (rules_.Manages() && rules_.Annex()) EKood->setMaxLength(rules_.KoodMaxLength());
}

void TFDlgBOToolepinguLisaWnd::SetIsReadOnly(bool readOnly) {
  const bool ro = readOnly || !rules_.Manages();
  TFBaseBODlgWnd::SetIsReadOnly(ro);
  for (QLineEdit* e : {EKood, ENormPH, EKestus}) e->setReadOnly(ro);
  DEAlates->setReadOnly(ro);
  DEKuni->setReadOnly(ro);
  SEKoormus->setReadOnly(ro);
  SEYleHPer->setReadOnly(ro);
  if (ro) {
    CBYleHPAlgKuu->setEnabled(false);
    for (TBOButtonEdit* e : {CEYksus, CEAmet, CENormHM, CETooHM, CEPiirang}) {
      for (int i = 0; i < e->ButtonCount(); ++i) e->Button(i)->setVisible(false);
      DMComnRes().ApplyReadOnly(*e);
    }
  }
}

void TFDlgBOToolepinguLisaWnd::SetSaveOnOK(std::function<bool()> save) {
  // With an earlier annex to end, both are saved together in the contract's transaction.
  TFBaseBODlgWnd::SetSaveOnOK([this, save = std::move(save)] {
    if (!rules_.PendingEnd()) return save ? save() : true;
    return RunShowingRefusals([this] { rules_.Save(); }, TEditContext{GetDataManager(), WindowQuestions()});
  });
}

bool TFDlgBOToolepinguLisaWnd::Execute() {
  const bool ok = TFBaseBODlgWnd::Execute();
  if (!ok) rules_.DropPendingEnd();
  return ok;
}

void TFDlgBOToolepinguLisaWnd::SetAllyksus(const IBaseBO& bo) {
  Change([&] { values_.Allyksus = std::dynamic_pointer_cast<TBOAllyksus>(bo); });
}
void TFDlgBOToolepinguLisaWnd::SetAmet(const IBaseBO& bo) {
  Change([&] { values_.Amet = std::dynamic_pointer_cast<TBOAmet>(bo); });
}
void TFDlgBOToolepinguLisaWnd::SetNormHMeetod(const IBaseBO& bo) {
  Change([&] { values_.NormHMeetod = std::dynamic_pointer_cast<TBONormtundideMeetod>(bo); });
}
void TFDlgBOToolepinguLisaWnd::SetTooHMeetod(const IBaseBO& bo) {
  Change([&] { values_.TooHMeetod = std::dynamic_pointer_cast<TBOTootundideMeetod>(bo); });
}
void TFDlgBOToolepinguLisaWnd::SetPiirang(const IBaseBO& bo) {
  Change([&] { values_.Piirang = std::dynamic_pointer_cast<TBOPiirangud>(bo); });
}

void TFDlgBOToolepinguLisaWnd::FillAlgkuu() {
  const QSignalBlocker block(CBYleHPAlgKuu);
  const TAlgkuuList list = YleHPerAlgkuuItems(values_.YleHPeriood, values_.Alates);
  CBYleHPAlgKuu->clear();
  CBYleHPAlgKuu->addItems(list.Items);
  CBYleHPAlgKuu->setEnabled(list.Enabled && rules_.Shown(coltYleHPerAlgkuu) && !IsReadOnly());
  values_.AlgkuuIndex = ShownAlgkuuIndex(list, values_.AlgkuuIndex);
  CBYleHPAlgKuu->setCurrentIndex(values_.AlgkuuIndex);
}

void TFDlgBOToolepinguLisaWnd::TakeTyped() {
  TFBaseBODlgWnd::TakeTyped();
  values_.Kood = EKood->text();
  values_.Alates = DEAlates->Date();
  values_.Kuni = DEKuni->Date();
  values_.Koormus = SEKoormus->value();
  values_.YleHPeriood = SEYleHPer->value();
  values_.AlgkuuIndex = CBYleHPAlgKuu->currentIndex();
  values_.NormMinutes =
      IsFixedNormMethod(values_.NormHMeetod) ? NormTextMinutes(EKestus->text()) : NormTextMinutes(ENormPH->text());
}

void TFDlgBOToolepinguLisaWnd::ShowValues() {
  const TAnnexValues& v = values_;
  EKood->setText(v.Kood);
  if (DEAlates->Date() != v.Alates) DEAlates->SetDate(v.Alates);
  if (DEKuni->Date() != v.Kuni) DEKuni->SetDate(v.Kuni);
  CEYksus->setText(codeAndName(v.Allyksus));
  CEAmet->setText(codeAndName(v.Amet));
  CENormHM->setText(v.NormHMeetod ? v.NormHMeetod->GetCaption() : QString());
  CETooHM->setText(v.TooHMeetod ? v.TooHMeetod->GetCaption() : QString());
  CEPiirang->setText(v.Piirang ? v.Piirang->GetCaption() : QString());
  SEKoormus->setValue(v.Koormus);
  const bool fixed = IsFixedNormMethod(v.NormHMeetod);
  EKestus->setVisible(fixed);
  ENormPH->setVisible(!fixed);
  LabNormPH->setText(fixed ? QStringLiteral("&Normkuu") : QStringLiteral("&Normpäev"));
  LabNormPH->setBuddy(fixed ? EKestus : ENormPH);
  ENormPH->setText(MinutesToClockText(v.NormMinutes));
  EKestus->setText(NormMinutesText(v.NormMinutes));
  SEYleHPer->setValue(v.YleHPeriood);
  FillAlgkuu();
}

void TFDlgBOToolepinguLisaWnd::ClearControls() {
  LabInfoIsik->clear();
  LabInfoTLep->clear();
  values_ = TAnnexRules::Cleared();
  RefreshValues();
}

void TFDlgBOToolepinguLisaWnd::BOToControls(const IBaseBO&) {
  if (!rules_.Annex()) return;
  LabInfoIsik->setText(rules_.PersonLine());
  LabInfoTLep->setText(rules_.ContractLine());
  values_ = rules_.Read();
  RefreshValues();
}

void TFDlgBOToolepinguLisaWnd::ControlsToBO(const IBaseBO&) {
  TakeTyped();
  rules_.Write(values_);
}

bool TFDlgBOToolepinguLisaWnd::ValidateBO(const IBaseBO& bo) {
  if (!rules_.CheckOpenEnded(WindowQuestions())) return false;
  return TFBaseBODlgWnd::ValidateBO(bo);
}

}  // namespace qor
