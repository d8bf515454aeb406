/*
 * Two dates and an hours text are edited here in one of two modes, chosen by rangeContract_.
 * Without it the fields pass through the base dialog to and from the edited object; with it
 * ExecuteForRange presets them and OK hands them to SetRangeNorm. Both modes turn minutes into
 * text by NormMinutesText and text back into minutes by NormTextMinutes.
 */
#include "shell/people/dlgsetnormh.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "lib/exception.h"
#include "shell/base/appcontext.h"
#include "shell/edits/dateedit.h"
#include "views/people/absencedays.h"
#include "views/people/annexrules.h"

namespace qor {

using vix::NoDate;
using vix::TIntDate;
using vix::opf::IBaseBO;

TFDlgSetNormHWnd::TFDlgSetNormHWnd(const IBaseBO& bo) : TFBaseBODlgWnd(QStringLiteral("TFDlgSetNormHWnd"), bo) {
  auto* grid = new QGridLayout(PnlClient);
  DEAlates = new TDateEdit(PnlClient);
  DEAlates->setObjectName(QStringLiteral("DEAlates"));
  DEKuni = new TDateEdit(PnlClient);
  DEKuni->setObjectName(QStringLiteral("DEKuni"));
  ENormH = new QLineEdit(PnlClient);
  ENormH->setObjectName(QStringLiteral("ENormH"));
  ENormH->setAlignment(Qt::AlignCenter);
  // Takes whole hours with an optional two-digit minute part up to 59: 8, 08:30 and 168 match,
  // 8:60 does not.
  ENormH->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"(0?(0|[1-9]+\d*)(:[0-5]\d)?)")), ENormH));
  grid->addWidget(FocusLabel(QStringLiteral("&Alates"), DEAlates, PnlClient), 0, 0);
  grid->addWidget(DEAlates, 0, 1);
  grid->addWidget(FocusLabel(QStringLiteral("&Kuni"), DEKuni, PnlClient), 1, 0);
  grid->addWidget(DEKuni, 1, 1);
  grid->addWidget(FocusLabel(QStringLiteral("&Normtunnid"), ENormH, PnlClient), 2, 0);
  grid->addWidget(ENormH, 2, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(3, 1);
  resize(260, 140);
}

void TFDlgSetNormHWnd::InitWindow() {
  SetupDateEdit(DEAlates);
  SetupDateEdit(DEKuni);
  TFBaseBODlgWnd::InitWindow();
  setWindowTitle(QStringLiteral("Normtunnid"));
}

void TFDlgSetNormHWnd::ClearControls() {
  if (rangeContract_) return;  // the range mode keeps its presets
  ENormH->clear();
  DEAlates->SetDate(NoDate);
  DEKuni->SetDate(NoDate);
}

// An object that yields no assignment values leaves the fields as they are.
void TFDlgSetNormHWnd::BOToControls(const IBaseBO& bo) {
  const std::optional<TNormAssignment> values = NormAssignmentOf(bo);
  if (!values) return;
  DEAlates->SetDate(values->Alates);
  DEKuni->SetDate(values->Kuni);
  ENormH->setText(NormMinutesText(values->Minutes));
}

void TFDlgSetNormHWnd::ControlsToBO(const IBaseBO& bo) {
  SetNormAssignment(bo, TNormAssignment{DEAlates->Date(), DEKuni->Date(), NormTextMinutes(ENormH->text())});
}

void TFDlgSetNormHWnd::ActOKExecute() {
  if (rangeContract_)
    ActOKRangeExecute();
  else
    TFBaseBODlgWnd::ActOKExecute();
}

void TFDlgSetNormHWnd::ActOKRangeExecute() {
  try {
    SetRangeNorm(*rangeContract_, DEAlates->Date(), DEKuni->Date(), NormTextMinutes(ENormH->text()));
  } catch (const vix::Exception& e) {
    // Returning before accept leaves the typed values on screen for another try. Only a
    // vix::Exception is handled this way; other exceptions pass on to the caller.
    WindowQuestions().Error(e.message());
    return;
  }
  accept();
}

bool TFDlgSetNormHWnd::ExecuteForRange(const IBOTooleping& contract, TIntDate alates, int minutes, TIntDate kuni,
                                       QWidget* parent) {
  TFDlgSetNormHWnd dialog(nullptr);
  // The flags are passed along because setParent without them would make the dialog a child widget
  // embedded in the parent.
  if (parent) dialog.setParent(parent, dialog.windowFlags());
  // Must be set before Execute, since ClearControls and ActOKExecute choose the mode by it.
  dialog.rangeContract_ = contract;
  dialog.DEAlates->SetDate(alates);
  dialog.DEKuni->SetDate(kuni);
  dialog.ENormH->setText(NormMinutesText(minutes));
  dialog.SetIsReadOnly(false);
  return dialog.Execute();
}

}  // namespace qor
