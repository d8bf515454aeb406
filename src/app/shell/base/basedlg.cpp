#include "shell/base/basedlg.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "lib/exception.h"
#include "lib/intdate.h"
#include "lib/setup.h"
#include "opf/dm.h"
#include "shell/base/appcontext.h"
#include "shell/base/comnres.h"
#include "shell/edits/boedit.h"
#include "shell/edits/coloredit.h"
#include "shell/edits/dateedit.h"
#include "shell/edits/numberedit.h"
#include "shell/kit/keyboardorder.h"

namespace qor {

using namespace vix;
using namespace vix::opf;

TFBaseDlgWnd::TFBaseDlgWnd(QString setupKey, QWidget* parent) : TFBaseChildWnd(std::move(setupKey), parent) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  PnlClient = new QWidget(this);
  PnlClient->setObjectName(QStringLiteral("PnlClient"));
  PnlClient->setContentsMargins(6, 0, 6, 0);
  layout->addWidget(PnlClient, 1);

  PnlButtons = new QFrame(this);
  PnlButtons->setObjectName(QStringLiteral("PnlButtons"));
  PnlButtons->setFixedHeight(41);
  auto* panel = new QVBoxLayout(PnlButtons);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->setSpacing(0);
  auto* bevel = new QFrame(PnlButtons);
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  panel->addWidget(bevel);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(6, 0, 6, 0);
  row->addStretch(1);
  panel->addLayout(row, 1);
  layout->addWidget(PnlButtons);

  ActOK = new QAction(QStringLiteral("Sulge"), this);
  ActOK->setObjectName(QStringLiteral("ActOK"));
  connect(ActOK, &QAction::triggered, this, [this] {
    Guarded([this] {
      if (TypedDatesAreDates() && TypedNumbersAreNumbers()) ActOKExecute();
    });
  });
  BtnOK = AddButton(ActOK);
  BtnOK->setObjectName(QStringLiteral("BtnOK"));
  BtnOK->setDefault(true);
}

QPushButton* TFBaseDlgWnd::AddButton(QAction* action, QPushButton* before) {
  auto* button = new QPushButton(action->text(), PnlButtons);
  auto sync = [button, action] {
    SetButtonCaption(button, action->text());
    button->setEnabled(action->isEnabled());
    button->setVisible(action->isVisible());
  };
  sync();
  connect(action, &QAction::changed, button, sync);
  connect(button, &QPushButton::clicked, action, &QAction::trigger);
  auto* row = static_cast<QBoxLayout*>(PnlButtons->layout()->itemAt(1)->layout());
  const int at = before ? row->indexOf(before) : -1;
  row->insertWidget(at, button);
  return button;
}

void TFBaseDlgWnd::AddCancel(const std::function<void()>& execute) {
  ActCancel = new QAction(QStringLiteral("Tühista"), this);
  ActCancel->setObjectName(QStringLiteral("ActCancel"));
  connect(ActCancel, &QAction::triggered, this, [execute] { Guarded(execute); });
  BtnCancel = AddButton(ActCancel);
  BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
}

void TFBaseDlgWnd::showEvent(QShowEvent* event) {
  if (!tabOrderSet_) {
    // The buttons were made before the descendants' controls: taking the button panel out
    // and putting it back moves it to the end of the tab order, so that the dialog opens
    // with its first control focused.
    tabOrderSet_ = true;
    layout()->removeWidget(PnlButtons);
    PnlButtons->setParent(nullptr);
    PnlButtons->setParent(this);
    layout()->addWidget(PnlButtons);
    PnlButtons->show();
  }
  TFBaseChildWnd::showEvent(event);
}

bool TFBaseDlgWnd::focusNextPrevChild(bool next) {
  QWidget* to = NextTabStop(this, focusWidget(), next);
  if (!to) return TFBaseChildWnd::focusNextPrevChild(next);
  to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

void TFBaseDlgWnd::KeyboardReady() {
  TFBaseChildWnd::KeyboardReady();
  TNumberFieldRules::Dress(this);
  SpreadAltLetters(this);
  FocusFirstField();
}

QWidget* TFBaseDlgWnd::FirstField() { return qor::FirstField(PnlClient); }

void TFBaseDlgWnd::FocusFirstField() {
  QWidget* first = FirstField();
  if (!first && BtnOK->isVisible() && BtnOK->isEnabled()) first = BtnOK;
  if (!first) first = NextTabStop(this, nullptr, true);
  if (first) first->setFocus(Qt::TabFocusReason);
}

void TFBaseDlgWnd::ActOKExecute() { accept(); }

bool TFBaseDlgWnd::TypedDatesAreDates() {
  for (TDateEdit* edit : findChildren<TDateEdit*>()) {
    if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly() || !edit->HoldsNoDate()) continue;
    WindowQuestions().Error(QStringLiteral("Kuupäev \"") + edit->text() + QStringLiteral("\" ei ole korrektne"));
    edit->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

bool TFBaseDlgWnd::TypedNumbersAreNumbers() {
  for (TNumberFieldRules* rules : findChildren<TNumberFieldRules*>()) {
    QWidget* field = rules->Field();
    const auto* edit = qobject_cast<const QLineEdit*>(field);
    const auto* box = qobject_cast<const QAbstractSpinBox*>(field);
    if (!field->isVisible() || !field->isEnabled() || (edit && edit->isReadOnly()) || (box && box->isReadOnly()))
      continue;
    const QString refusal = rules->Refusal();
    if (refusal.isEmpty()) continue;
    WindowQuestions().Error(refusal);
    field->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

TIntDate TFBaseDlgWnd::DateEditValue(const TDateEdit* edit) {
  const TIntDate day = edit->Date();
  return day == -700000 || day == -699999 ? NoDate : day;  // the empty markers of stored edits
}

void TFBaseDlgWnd::SetDateEditValue(TDateEdit* edit, TIntDate day) {
  if (day == NoDate || day == 0)
    edit->clear();  // also a date typed in part, which SetDate would keep
  else
    edit->SetDate(day);
}

void TFBaseDlgWnd::SetupDateEdit(TDateEdit* edit) { DMComnRes().ApplyDateEdit(*edit); }

QLabel* TFBaseDlgWnd::FocusLabel(const QString& caption, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setBuddy(buddy);
  return label;
}

QDateEdit* TFBaseDlgWnd::ReplaceDateEditWithPicker(TDateEdit* edit) {
  QWidget* parent = edit->parentWidget();
  auto* picker = new QDateEdit(parent);
  picker->setCalendarPopup(true);
  OpenCalendarByKeys(picker);
  picker->setLocale(QLocale(QLocale::Estonian, QLocale::Estonia));
  picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  const TIntDate day = edit->Date();
  picker->setDate(lib::ToQDate(day == NoDate ? WindowToday() : day));
  picker->setGeometry(edit->geometry());
  picker->setObjectName(edit->objectName());
  if (parent && parent->layout()) delete parent->layout()->replaceWidget(edit, picker);
  QWidget::setTabOrder(edit, picker);
  if (parent)
    for (QLabel* label : parent->findChildren<QLabel*>())
      if (label->buddy() == edit) label->setBuddy(picker);
  if (edit->isVisibleTo(parent)) picker->show();
  delete edit;
  return picker;
}

void TFBaseDlgWnd::SetupBOButtonEdit(TBOButtonEdit* edit) {
  edit->setReadOnly(true);
  if (edit->ButtonCount() == 2) edit->Button(1)->setIcon(DMComnRes().Glyph(QStringLiteral("BTNSML_NEW")));
  connect(edit, &TBOButtonEdit::ButtonClicked, this,
          [this, edit](int index) { Guarded([&] { CEBtnClick_SelectBO(edit, index); }); });
  connect(edit, &TBOButtonEdit::ClearRequested, this,
          [this, edit] { Guarded([&] { KeyDown_SetNIL(edit, Qt::Key_Delete); }); });
}

void TFBaseDlgWnd::SetupColorCombo(TColorCombo* combo) {
  combo->SetDefaultDescription(QStringLiteral("Vaikimisivärv"));
  combo->SetDefaultColor(QColor());
  combo->SetAllowCustomColors(true);
}

void TFBaseDlgWnd::SetupYearSpinEdit(QSpinBox* edit) {
  edit->setRange(1900, 2100);
  edit->setAlignment(Qt::AlignCenter);
  edit->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  edit->setFixedWidth(80);
}

// -- TFBaseDlg2BtnWnd

TFBaseDlg2BtnWnd::TFBaseDlg2BtnWnd(QString setupKey, QWidget* parent) : TFBaseDlgWnd(std::move(setupKey), parent) {
  ActOK->setText(QStringLiteral("OK"));
  AddCancel([this] { reject(); });
}

// -- TFBaseDataDlgWnd

TFBaseDataDlgWnd::TFBaseDataDlgWnd(QString setupKey, QWidget* parent) : TFBaseDlgWnd(std::move(setupKey), parent) {
  ActOK->setText(QStringLiteral("Salvesta"));
  AddCancel([this] { ActCancelExecute(); });
}

void TFBaseDataDlgWnd::ActCancelExecute() { reject(); }

bool TFBaseDataDlgWnd::NewBO(const TGUID& classGUID, IBaseBO& bo) { return GetDataManager().NewBO(classGUID, bo); }

TGUID TFBaseDataDlgWnd::GetBOClass() {
  if (IBaseBO current = GetCurrentBO()) return current->GetBOClass().GUID();
  if (IAnyBOList list = GetList()) return list->GetElementGUID();
  return {};
}

IAnyBOList TFBaseDataDlgWnd::GetList() { return ListProvider ? ListProvider(*this) : nullptr; }

}  // namespace qor
