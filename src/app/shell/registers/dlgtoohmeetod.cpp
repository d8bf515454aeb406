/*
 * Edits a work-hours method together with its day parts, and a single day part in a dialog of its
 * own. In the day part dialog start, end and duration depend on each other: editing a clock
 * recomputes the duration, editing the duration recomputes the end, and showing_ stops one update
 * from setting off the other. The object holds start and duration alone, so the end is worked out
 * again on each load. The method dialog lists the parts through GetList and ChildText and opens
 * them with ChildEditor.
 */
#include "shell/registers/dlgtoohmeetod.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/botnhmeetod.h"
#include "model/ids.h"
#include "shell/base/comnres.h"
#include "shell/edits/boedit.h"
#include "shell/edits/clockedit.h"
#include "shell/registers/dlgboregister.h"
#include "views/base/guitypes.h"
#include "views/registers/registerdlgrules.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

namespace {

// The label is created in the buddy's parent, so the buddy must already have one.
QLabel* buddyLabel(const QString& caption, QWidget* buddy) {
  auto* label = new QLabel(caption, buddy->parentWidget());
  label->setBuddy(buddy);
  return label;
}

}  // namespace

// -- TFDlgBOToopaevaOsaWnd

TFDlgBOToopaevaOsaWnd::TFDlgBOToopaevaOsaWnd(IBaseBO bo)
    : TFBaseBODlgWnd(QStringLiteral("TFDlgBOToopaevaOsaWnd"), std::move(bo)) {
  auto* page = new QVBoxLayout(PnlClient);
  auto* grid = new QGridLayout();
  page->addLayout(grid);
  page->addStretch(1);
  CELiik = new TBOButtonEdit(1, PnlClient);
  CELiik->setObjectName(QStringLiteral("CELiik"));
  LblLiik = buddyLabel(QStringLiteral("&Liik"), CELiik);
  grid->addWidget(LblLiik, 0, 0);
  grid->addWidget(CELiik, 0, 1, 1, 5);
  EAlates = NewClockEdit(PnlClient, "EAlates");
  EKuni = NewClockEdit(PnlClient, "EKuni");
  for (TClockEdit* clock : {EAlates, EKuni}) clock->setMaximumWidth(70);
  EKestus = new QLineEdit(PnlClient);
  EKestus->setObjectName(QStringLiteral("EKestus"));
  EKestus->setAlignment(Qt::AlignCenter);
  EKestus->setMaximumWidth(70);
  SetupTimeEdit(EKestus);
  grid->addWidget(buddyLabel(QStringLiteral("&Alates"), EAlates), 1, 0);
  grid->addWidget(EAlates, 1, 1);
  grid->addWidget(buddyLabel(QStringLiteral("K&uni"), EKuni), 1, 2);
  grid->addWidget(EKuni, 1, 3);
  grid->addWidget(buddyLabel(QStringLiteral("Kestu&s"), EKestus), 1, 4);
  grid->addWidget(EKestus, 1, 5);
  grid->setColumnStretch(6, 1);
  // Typing and a changed minute value both lead to the same handler, so the duration follows
  // whichever way a clock changes. SetMinutes calls in this class are therefore wrapped in
  // showing_.
  for (TClockEdit* clock : {EAlates, EKuni}) {
    connect(clock, &QLineEdit::textEdited, this, [this] { EKellaaegChange(); });
    connect(clock, &TClockEdit::MinutesChanged, this, [this] { EKellaaegChange(); });
  }
  connect(EKestus, &QLineEdit::textEdited, this, [this] { EKestusChange(); });
  // Runs once more when the field is left, so that the end matches the finished text and not just
  // the last keystroke.
  connect(EKestus, &QLineEdit::editingFinished, this, [this] { EKestusChange(); });
  FieldMap.Add(CELiik,
               TFieldMapAttribute::Of<TBOTootundideLiik>(
                   QStringLiteral("FLiik"), [this] { return liik_; }, [this](IBOTootundideLiik v) { SetLiik(v); }));
  resize(420, 110);
}

void TFDlgBOToopaevaOsaWnd::InitWindow() {
  TFBaseBODlgWnd::InitWindow();
  if (IsReadOnly())
    DMComnRes().ApplyReadOnly(*CELiik);
  else
    SetupBOButtonEdit(CELiik);
}

void TFDlgBOToopaevaOsaWnd::AfterFirstShow() {
  TFBaseBODlgWnd::AfterFirstShow();
  if (IsReadOnly()) ShowControlsReadOnly(PnlClient);
}

void TFDlgBOToopaevaOsaWnd::SetLiik(const IBaseBO& liik) {
  liik_ = std::dynamic_pointer_cast<TBOTootundideLiik>(liik);
  CELiik->setText(liik_ ? liik_->GetCaption() : QString());
}

void TFDlgBOToopaevaOsaWnd::EKellaaegChange() {
  if (showing_) return;
  const std::int32_t start = EAlates->TypedMinutes(), end = EKuni->TypedMinutes();
  // A negative value means that a clock holds no usable time yet; the duration then stays as it
  // was until both ends can be read.
  if (start < 0 || end < 0) return;
  // Without the flag, a change signal from the field written here could start the opposite
  // calculation and overwrite what the user is typing.
  showing_ = true;
  EKestus->setText(KestusText(DayPartKestus(start, end)));
  showing_ = false;
}

void TFDlgBOToopaevaOsaWnd::EKestusChange() {
  if (showing_) return;
  const std::int32_t start = EAlates->TypedMinutes();
  // The end needs both a start and a duration. With either one absent it is left alone, so
  // clearing the duration does not move it.
  if (start < 0 || EKestus->text().trimmed().isEmpty()) return;
  showing_ = true;
  // The text is completed before it is converted, because this also runs in the middle of typing.
  // ControlsToBO converts the same way, so the stored duration comes from the same reading as the
  // end shown.
  EKuni->SetMinutes(DayPartLopp(start, KestusMinutes(CompleteTimeText(EKestus->text()))));
  showing_ = false;
}

void TFDlgBOToopaevaOsaWnd::ClearControls() {
  TFBaseBODlgWnd::ClearControls();
  SetLiik(nullptr);
  // Keeps the handlers out while the three fields are emptied one after another; -1 is the clock's
  // empty state.
  showing_ = true;
  EAlates->SetMinutes(-1);
  EKuni->SetMinutes(-1);
  EKestus->clear();
  showing_ = false;
}

void TFDlgBOToopaevaOsaWnd::BOToControls(const IBaseBO& bo) {
  auto part = std::dynamic_pointer_cast<TBOTooHMaarang>(bo);
  if (!part) return;
  SetLiik(part->Liik());
  showing_ = true;
  EAlates->SetMinutes(part->AlgMinut());
  // A part with neither start nor duration shows an empty field. Once it has a start, even 0 for
  // midnight, a duration of 0 is written out as text.
  EKestus->setText(part->AlgMinut() < 0 && part->Kestus() == 0 ? QString() : KestusText(part->Kestus()));
  showing_ = false;
  // Fills in the end, which the object does not hold. It must come after showing_ is released,
  // since EKestusChange would otherwise return at once.
  EKestusChange();
}

void TFDlgBOToopaevaOsaWnd::ControlsToBO(const IBaseBO& bo) {
  auto part = std::dynamic_pointer_cast<TBOTooHMaarang>(bo);
  if (!part) return;
  part->SetLiik(liik_);
  // The end is not stored, because start and duration determine it. A start that cannot be read is
  // passed on as the negative value it gives.
  part->SetAlgMinut(EAlates->TypedMinutes());
  part->SetKestus(DayPartStoredKestus(KestusMinutes(CompleteTimeText(EKestus->text()))));
}

// -- TFDlgBOTooHMeetodWnd

TFDlgBOTooHMeetodWnd::TFDlgBOTooHMeetodWnd(IBaseBO bo)
    : TFBaseChildListDlgWnd(QStringLiteral("TFDlgBOTooHMeetodWnd"), std::move(bo)) {
  auto* grid = new QGridLayout();
  MainLayout->addLayout(grid);
  ENimi = new QLineEdit(PnlMain);
  ENimi->setObjectName(QStringLiteral("ENimi"));
  grid->addWidget(buddyLabel(QStringLiteral("&Nimi"), ENimi), 0, 0);
  grid->addWidget(ENimi, 0, 1);
  CBMeetod = new QComboBox(PnlMain);
  CBMeetod->setObjectName(QStringLiteral("CBMeetod"));
  for (const auto& [caption, value] : FillTooajaKuuluvusStrings()) CBMeetod->addItem(caption, value);
  grid->addWidget(buddyLabel(QStringLiteral("&Meetod"), CBMeetod), 1, 0);
  grid->addWidget(CBMeetod, 1, 1);
  grid->setColumnStretch(1, 1);
  auto* text = new QLabel(
      QStringLiteral("   Kui vahetus langeb osaliselt riigipühale, siis pühade töötundideks loetakse"), PnlMain);
  text->setWordWrap(true);
  MainLayout->addWidget(text);
  // Both buttons share the parent PnlMain, which makes Qt treat them as one exclusive pair.
  RBPyhaHKoik = new QRadioButton(QStringLiteral("kogu vahetuse töötunnid"), PnlMain);
  RBPyhaHKoik->setObjectName(QStringLiteral("RBPyhaHKoik"));
  RBPyhaHTapne = new QRadioButton(QStringLiteral("ainult püha kuupäeval toimunud töötunnid"), PnlMain);
  RBPyhaHTapne->setObjectName(QStringLiteral("RBPyhaHTapne"));
  MainLayout->addWidget(RBPyhaHKoik);
  MainLayout->addWidget(RBPyhaHTapne);
  // The order here must match the case numbers in ChildText, which gets just the column index.
  SetListColumns({{QStringLiteral("Alates"), 60, true},
                  {QStringLiteral("Kuni"), 60, true},
                  {QStringLiteral("Nimi"), 150, false},
                  {QStringLiteral("Kood"), -1, false},
                  {QStringLiteral("Kestus"), 60, true}});
}

int TFDlgBOTooHMeetodWnd::GetChildBOClass() const { return cid::IBOTooHMaarang; }

const TBOEditorClass* TFDlgBOTooHMeetodWnd::ChildEditor() const {
  // Static because the caller receives a pointer: the editor class is built on the first call and
  // stays valid afterwards.
  static const TBOEditorClass editor = EditorClassOf<TFDlgBOToopaevaOsaWnd>(QStringLiteral("TFDlgBOToopaevaOsaWnd"));
  return &editor;
}

IAnyBOList TFDlgBOTooHMeetodWnd::GetList() {
  auto method = std::dynamic_pointer_cast<TBOTootundideMeetod>(BO());
  return method ? IAnyBOList(method->GetPaevaOsad()) : nullptr;
}

QString TFDlgBOTooHMeetodWnd::ChildText(const IBaseBO& child, int column) {
  auto part = std::dynamic_pointer_cast<TBOTooHMaarang>(child);
  if (!part) return {};
  switch (column) {
    case 0:
      return ClockText(part->AlgMinut());
    case 1:
      // The end is derived: a part starting at minute 480 (08:00) and lasting 510 minutes gives
      // 990, which is 16:30.
      return ClockText(part->AlgMinut() + part->Kestus());
    case 2:
      return part->Liik() ? part->Liik()->Name() : QString();
    case 3:
      return part->Liik() ? part->Liik()->Kood() : QString();
    case 4:
      return MinutesToText(part->Kestus());
    default:
      return {};
  }
}

void TFDlgBOTooHMeetodWnd::AfterFirstShow() {
  TFBaseChildListDlgWnd::AfterFirstShow();
  if (IsReadOnly()) ShowControlsReadOnly(PnlMain);
}

void TFDlgBOTooHMeetodWnd::ClearControls() {
  TFBaseChildListDlgWnd::ClearControls();
  ENimi->clear();
  CBMeetod->setCurrentIndex(-1);
  RBPyhaHKoik->setChecked(true);
}

void TFDlgBOTooHMeetodWnd::BOToControls(const IBaseBO& bo) {
  auto method = std::dynamic_pointer_cast<TBOTootundideMeetod>(bo);
  if (!method) return;
  // The limit is set before the text because QLineEdit cuts text to its current maximum. When no
  // positive limit is known, 32767, the widget's own default, applies.
  ENimi->setMaxLength(TextMaxLength(bo, QStringLiteral("Name")) > 0 ? TextMaxLength(bo, QStringLiteral("Name"))
                                                                    : 32767);
  ENimi->setText(method->Name());
  CBMeetod->setCurrentIndex(CBMeetod->findData(static_cast<int>(method->TooajaKuuluvus())));
  // A checked button of an exclusive pair ignores setChecked(false), so both calls are needed: the
  // one that passes true moves the choice. With a stored false and RBPyhaHTapne checked, this line
  // does nothing and the next one switches over.
  RBPyhaHTapne->setChecked(method->TapsedPyhaTunnid());
  RBPyhaHKoik->setChecked(!method->TapsedPyhaTunnid());
  ReloadList();
}

void TFDlgBOTooHMeetodWnd::ControlsToBO(const IBaseBO& bo) {
  auto method = std::dynamic_pointer_cast<TBOTootundideMeetod>(bo);
  if (!method) return;
  method->Name.Set(ENimi->text());
  // A stored value without a combo item loads as index -1; skipping it here keeps that value in
  // the object.
  if (CBMeetod->currentIndex() >= 0)
    method->TooajaKuuluvus.Set(static_cast<TTooajaKuuluvus>(CBMeetod->currentData().toInt()));
  method->TapsedPyhaTunnid.Set(RBPyhaHTapne->isChecked());
}

}  // namespace qor
