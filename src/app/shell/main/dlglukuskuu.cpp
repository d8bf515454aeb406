#include "shell/main/dlglukuskuu.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>

#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "shell/base/appcontext.h"
#include "shell/edits/dateedit.h"

namespace qor {

using namespace vix;

TFDlgLukusKuuWnd::TFDlgLukusKuuWnd(QWidget* parent) : TFBaseDlg2BtnWnd(QStringLiteral("TFDlgLukusKuuWnd"), parent) {
  setWindowTitle(QStringLiteral("Graafiku lukustamine"));
  auto* grid = new QGridLayout(PnlClient);
  grid->setContentsMargins(6, 12, 6, 12);
  LabInf = new QLabel(QStringLiteral("Lukusta graafikud etteantud kuupäeva seisuga"), PnlClient);
  LabDate = new QLabel(QStringLiteral("&Kuupäev"), PnlClient);
  DEDate = new TDateEdit(PnlClient);
  DEDate->setObjectName(QStringLiteral("DEDate"));
  LabDate->setBuddy(DEDate);
  grid->addWidget(LabInf, 0, 0, 1, 2);
  grid->addWidget(LabDate, 1, 0);
  grid->addWidget(DEDate, 1, 1);
  grid->setColumnStretch(1, 1);
  connect(DEDate, &TDateEdit::DateChanged, this, &TFDlgLukusKuuWnd::UpdateOK);
  UpdateOK();
}

TIntDate TFDlgLukusKuuWnd::GetDate() const {
  if (DatePicker) return lib::FromQDate(DatePicker->date());
  return DateEditValue(DEDate);
}

void TFDlgLukusKuuWnd::SetDate(TIntDate day) {
  current_ = day == 0 ? NoDate : day;
  if (DatePicker)
    DatePicker->setDate(lib::ToQDate(current_ == NoDate ? WindowToday() : current_));
  else
    SetDateEditValue(DEDate, day);
  UpdateOK();
}

void TFDlgLukusKuuWnd::AfterFirstShow() {
  TFBaseDlg2BtnWnd::AfterFirstShow();
  if (DatePicker) return;  // a later show: already dressed
  SetupDateEdit(DEDate);
  if (Session().UseDatePickers) {
    DatePicker = ReplaceDateEditWithPicker(DEDate);
    DEDate = nullptr;
    DatePicker->setFocus();
    UpdateOK();
  }
}

void TFDlgLukusKuuWnd::UpdateOK() { ActOK->setEnabled(GetDate() != NoDate); }

QString TFDlgLukusKuuWnd::EarlierDateQuestion(TIntDate chosen, TIntDate current) {
  const QString format = QStringLiteral("dd.mm.yyyy");
  return QStringLiteral(
             "Graafikud on lukustatud kuni %1. Uus kuupäev %2 on varasem: graafikud avatakse "
             "nende kuupäevade vahel muutmiseks. Kas jätkata?")
      .arg(lib::FormatDateTime(format, current), lib::FormatDateTime(format, chosen));
}

void TFDlgLukusKuuWnd::ActOKExecute() {
  const TIntDate chosen = GetDate();
  if (chosen == NoDate) return;  // OK is disabled then; Enter on an emptied edit does nothing
  if (current_ != NoDate && chosen < current_ && !WindowQuestions().Confirm(EarlierDateQuestion(chosen, current_)))
    return;
  TFBaseDlg2BtnWnd::ActOKExecute();
}

}  // namespace qor
