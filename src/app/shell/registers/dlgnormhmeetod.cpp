/*
 * Fills, shows and stores the fields of one norm-hours method. The widgets hold the values being
 * edited, except for the calendar: its edit shows just a caption, while kalender_ keeps the object
 * that ControlsToBO stores. Picking a method runs CBMeetodChange, which passes the choice and both
 * ticks to NormHMeetodBoxes and shows the answer. Loading calls it by hand once the stored ticks
 * are in place, because those ticks are input to the rule.
 */
#include "shell/registers/dlgnormhmeetod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

#include "model/bokalender.h"
#include "model/botnhmeetod.h"
#include "shell/base/comnres.h"
#include "shell/edits/boedit.h"
#include "views/registers/registerdlgrules.h"

namespace qor {

using vix::opf::IBaseBO;

TFDlgBONormHMeetodWnd::TFDlgBONormHMeetodWnd(IBaseBO bo)
    : TFDlgBORegisterWnd(QStringLiteral("TFDlgBONormHMeetodWnd"), std::move(bo)) {
  CEKalender = new TBOButtonEdit(1, PnlClient);
  CEKalender->setObjectName(QStringLiteral("CEKalender"));
  LblKalender = AddRow(QStringLiteral("&Kalender"), CEKalender);
  CBMeetod = new QComboBox(PnlClient);
  CBMeetod->setObjectName(QStringLiteral("CBMeetod"));
  // Each item carries its enum value as data; load and save go by that value, so the order of the
  // captions is free.
  for (const auto& [caption, value] : FillNormHMeetodStrings()) CBMeetod->addItem(caption, value);
  LblMeetod = AddRow(QStringLiteral("&Meetod"), CBMeetod);
  // "&Puhkus" [days] "päeva"
  auto* days = new QWidget(PnlClient);
  auto* row = new QHBoxLayout(days);
  row->setContentsMargins(0, 0, 0, 0);
  SEPPaevi = new QSpinBox(days);
  SEPPaevi->setObjectName(QStringLiteral("SEPPaevi"));
  SEPPaevi->setRange(0, 366);
  row->addWidget(SEPPaevi);
  row->addWidget(new QLabel(QStringLiteral("päeva"), days));
  row->addStretch(1);
  LblPPaevi = AddRow(QStringLiteral("&Puhkus"), days);
  // The row's widget is the container, so the label is tied to the spin box itself for its
  // shortcut key to land there.
  LblPPaevi->setBuddy(SEPPaevi);
  ChBPyhEelLyh = new QCheckBox(QStringLiteral("Pühadeelne lühendus ka siis kui vahetus lõppeb riigipühal"), PnlClient);
  ChBPyhEelLyh->setObjectName(QStringLiteral("ChBPyhEelLyh"));
  Grid->addWidget(ChBPyhEelLyh, Grid->rowCount(), 0, 1, 2);
  chbPyhLyhMax = new QCheckBox(QStringLiteral("Pühadeelne lühendus ei ületa antud tööpäeva töötunde"), PnlClient);
  chbPyhLyhMax->setObjectName(QStringLiteral("chbPyhLyhMax"));
  Grid->addWidget(chbPyhLyhMax, Grid->rowCount(), 0, 1, 2);
  // Connected once the combo is filled and both boxes exist: the first addItem makes index 0
  // current, and the handler would then reach through box pointers that are still null.
  connect(CBMeetod, &QComboBox::currentIndexChanged, this, [this] { CBMeetodChange(); });
  FieldMap.Add(CEKalender, TFieldMapAttribute::Of<TBOKalender>(
                               QStringLiteral("FKalender"), [this] { return kalender_; },
                               [this](IBOKalender v) { SetKalender(v); }));
  resize(440, 220);
}

void TFDlgBONormHMeetodWnd::InitWindow() {
  TFDlgBORegisterWnd::InitWindow();
  if (IsReadOnly())
    DMComnRes().ApplyReadOnly(*CEKalender);
  else
    SetupBOButtonEdit(CEKalender);
}

void TFDlgBONormHMeetodWnd::SetKalender(const IBaseBO& kalender) {
  kalender_ = std::dynamic_pointer_cast<TBOKalender>(kalender);
  CEKalender->setText(kalender_ ? kalender_->GetCaption() : QString());
}

void TFDlgBONormHMeetodWnd::CBMeetodChange() {
  // Without a chosen item the rule gets -1. Read-only can just take the enabled state away; the
  // ticks follow the rule either way.
  const TNormHMeetodBoxes boxes =
      NormHMeetodBoxes(CBMeetod->currentData().isValid() ? CBMeetod->currentData().toInt() : -1,
                       ChBPyhEelLyh->isChecked(), chbPyhLyhMax->isChecked());
  ChBPyhEelLyh->setEnabled(boxes.PyhEelLyhEnabled && !IsReadOnly());
  ChBPyhEelLyh->setChecked(boxes.PyhEelLyhChecked);
  chbPyhLyhMax->setEnabled(boxes.PyhLyhMaxEnabled && !IsReadOnly());
  chbPyhLyhMax->setChecked(boxes.PyhLyhMaxChecked);
}

void TFDlgBONormHMeetodWnd::ClearControls() {
  TFDlgBORegisterWnd::ClearControls();
  SetKalender(nullptr);
  ChBPyhEelLyh->setChecked(true);
  chbPyhLyhMax->setChecked(false);
  SEPPaevi->setValue(28);
}

void TFDlgBONormHMeetodWnd::BOToControls(const IBaseBO& bo) {
  TFDlgBORegisterWnd::BOToControls(bo);
  auto method = std::dynamic_pointer_cast<TBONormtundideMeetod>(bo);
  if (!method) return;
  SetKalender(method->Kalender());
  {
    // Blocked so that the handler does not judge the new method by the ticks of the previous
    // content. A value the combo lacks gives index -1, which shows no method.
    const QSignalBlocker block(CBMeetod);
    CBMeetod->setCurrentIndex(CBMeetod->findData(static_cast<int>(method->Meetod())));
  }
  ChBPyhEelLyh->setChecked(method->PyhaEelLyhendaAlati());
  chbPyhLyhMax->setChecked(method->PyhaLyhMaxTooH());
  SEPPaevi->setValue(method->PuhkusePaevi());
  CBMeetodChange();
}

void TFDlgBONormHMeetodWnd::ControlsToBO(const IBaseBO& bo) {
  TFDlgBORegisterWnd::ControlsToBO(bo);
  auto method = std::dynamic_pointer_cast<TBONormtundideMeetod>(bo);
  if (!method) return;
  method->Kalender.Set(kalender_);
  // With no method shown, the object keeps the one it has.
  if (CBMeetod->currentIndex() >= 0) method->Meetod.Set(static_cast<TNormHMeetod>(CBMeetod->currentData().toInt()));
  method->PuhkusePaevi.Set(SEPPaevi->value());
  method->PyhaEelLyhendaAlati.Set(ChBPyhEelLyh->isChecked());
  method->PyhaLyhMaxTooH.Set(chbPyhLyhMax->isChecked());
}

}  // namespace qor
