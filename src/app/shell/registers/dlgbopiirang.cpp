/*
 * Edits one set of working-time restrictions by copying a TBOPiirangud into two group boxes and
 * back. The constructor builds both boxes below the inherited name row. ClearControls puts in the
 * starting values, BOToControls shows a stored set over them, and ControlsToBO parses the texts
 * back. Each of these three runs the base method first, and the last two leave these fields alone
 * when the object is not a TBOPiirangud. PiirangTimeText and PiirangTimeMinutes do the conversion
 * between stored limits and "h:mm" texts.
 */
#include "shell/registers/dlgbopiirang.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "model/bopiirangud.h"
#include "shell/edits/timeedit.h"
#include "views/registers/piirangdlgrules.h"

namespace qor {

using vix::opf::IBaseBO;

namespace {

QLabel* text(const QString& caption, QWidget* parent) { return new QLabel(caption, parent); }

}  // namespace

TFDlgBOPiirangWnd::TFDlgBOPiirangWnd(IBaseBO bo)
    : TFDlgBORegisterWnd(QStringLiteral("TFDlgBOPiirangWnd"), std::move(bo)) {
  auto timeEdit = [](const char* name, QWidget* parent, bool longHours) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAlignment(Qt::AlignCenter);
    edit->setMaximumWidth(60);
    SetupTimeEdit(edit);
    // The long mask is put on after SetupTimeEdit, so it replaces the ordinary one. Only EmpthTooH
    // and EPaus7d ask for it.
    if (longHours) TTimeEditRules::Of(edit)->SetMask(QString::fromLatin1(PiirangLongTimeMask));
    return edit;
  };
  auto spin = [](const char* name, QWidget* parent, int max) {
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // The range starts at 1, so the box cannot show the stored 0 that means "not defined". That is
    // why ControlsToBO derives the 0 from the empty average time and not from this box.
    edit->setRange(1, max);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFixedWidth(60);
    return edit;
  };
  // Over an n-month period the average working time per d days must not pass h:mm.
  auto* period = new QGroupBox(QStringLiteral(" Perioodi lubatud keskmine tööaeg "), PnlClient);
  auto* pg = new QGridLayout(period);
  EmpthKuid = spin("EmpthKuid", period, 12);
  EmpthDays = spin("EmpthDays", period, 30);
  EmpthTooH = timeEdit("EmpthTooH", period, true);
  pg->addWidget(EmpthKuid, 0, 0);
  pg->addWidget(text(QStringLiteral("kuulise perioodi"), period), 0, 1);
  pg->addWidget(EmpthDays, 0, 2);
  pg->addWidget(text(QStringLiteral("päeva keskmine"), period), 0, 3);
  pg->addWidget(text(QStringLiteral("tööaeg ei tohi ületada"), period), 1, 0, 1, 3, Qt::AlignRight);
  pg->addWidget(EmpthTooH, 1, 3);
  pg->setColumnStretch(4, 1);
  // Per h:mm of a shift a break of h:mm; daily and weekly rest in a row.
  auto* rests = new QGroupBox(QStringLiteral(" Puhkepausid "), PnlClient);
  auto* rg = new QGridLayout(rests);
  EmvTLen = timeEdit("EmvTLen", rests, false);
  EmvPLen = timeEdit("EmvPLen", rests, false);
  EPaus24h = timeEdit("EPaus24h", rests, false);
  EPaus7d = timeEdit("EPaus7d", rests, true);
  rg->addWidget(FocusLabel(QStringLiteral("&Vahetuse iga"), EmvTLen, rests), 0, 0);
  rg->addWidget(EmvTLen, 0, 1);
  rg->addWidget(text(QStringLiteral("tunni kohta paus"), rests), 0, 2);
  rg->addWidget(EmvPLen, 0, 3);
  rg->addWidget(FocusLabel(QStringLiteral("Öö&päevas"), EPaus24h, rests), 1, 0);
  rg->addWidget(EPaus24h, 1, 1);
  rg->addWidget(text(QStringLiteral("järjestikust puhkeaaega"), rests), 1, 2, 1, 2);
  rg->addWidget(FocusLabel(QStringLiteral("Nä&dalas"), EPaus7d, rests), 2, 0);
  rg->addWidget(EPaus7d, 2, 1);
  rg->addWidget(text(QStringLiteral("järjestikust puhkeaaega"), rests), 2, 2, 1, 2);
  rg->setColumnStretch(4, 1);
  // rowCount is read anew for each box, so the rests land in the row below the period. Both span
  // the label and the field column.
  Grid->addWidget(period, Grid->rowCount(), 0, 1, 2);
  Grid->addWidget(rests, Grid->rowCount(), 0, 1, 2);
  resize(420, 290);
}

void TFDlgBOPiirangWnd::ClearControls() {
  TFDlgBORegisterWnd::ClearControls();
  // These defaults are also what a set without a defined period shows, because BOToControls skips
  // counts of 0.
  EmpthKuid->setValue(PiirangNewKuid);
  EmpthDays->setValue(PiirangNewDays);
  for (QLineEdit* e : {EmpthTooH, EmvTLen, EmvPLen, EPaus24h, EPaus7d}) e->clear();
}

void TFDlgBOPiirangWnd::BOToControls(const IBaseBO& bo) {
  TFDlgBORegisterWnd::BOToControls(bo);
  auto p = std::dynamic_pointer_cast<TBOPiirangud>(bo);
  if (!p) return;
  // A stored set keeps its counts; a new one (0: not defined) shows the defaults.
  if (p->MaxPerLKTHPerLen() > 0) EmpthKuid->setValue(p->MaxPerLKTHPerLen());
  // A count of 0 leaves the box untouched. The default therefore appears only if ClearControls has
  // run before; otherwise the value of the object shown earlier would stay.
  if (p->MaxPerLKTHPerDays() > 0) EmpthDays->setValue(p->MaxPerLKTHPerDays());
  EmpthTooH->setText(PiirangTimeText(p->MaxPerLubatudKeskmineTooH()));
  EmvTLen->setText(PiirangTimeText(p->MaxPidevToovahetus()));
  EmvPLen->setText(PiirangTimeText(p->MaxPidevTooVahPaus()));
  EPaus24h->setText(PiirangTimeText(p->NoutavPaus24h()));
  EPaus7d->setText(PiirangTimeText(p->NoutavPaus7d()));
}

void TFDlgBOPiirangWnd::ControlsToBO(const IBaseBO& bo) {
  TFDlgBORegisterWnd::ControlsToBO(bo);
  auto p = std::dynamic_pointer_cast<TBOPiirangud>(bo);
  if (!p) return;
  p->MaxPerLubatudKeskmineTooH.Set(PiirangTimeMinutes(EmpthTooH->text()));
  p->MaxPidevToovahetus.Set(PiirangTimeMinutes(EmvTLen->text()));
  p->MaxPidevTooVahPaus.Set(PiirangTimeMinutes(EmvPLen->text()));
  p->NoutavPaus24h.Set(PiirangTimeMinutes(EPaus24h->text()));
  p->NoutavPaus7d.Set(PiirangTimeMinutes(EPaus7d->text()));
  // Without an average time the period is not defined: its counts are stored as 0 too, as
  // the set's validation asks (all three set or none).
  const bool period = p->MaxPerLubatudKeskmineTooH() != 0;
  // The average has to be stored before this, as `period` is read back from the object. With 4
  // months, 7 days and an empty average, the object gets 0, 0 and 0; with the average filled in,
  // the 4 and the 7 are stored.
  p->MaxPerLKTHPerLen.Set(period ? EmpthKuid->value() : 0);
  p->MaxPerLKTHPerDays.Set(period ? EmpthDays->value() : 0);
}

}  // namespace qor
