/*
 * Edits work kinds: a general dialog for a TBOTooliik, and two derived ones for shifts and
 * absences. The pay type, check boxes and colour wait in the controls until ControlsToBO, while
 * analytics codes are added to and removed from the object's list at once, with ReloadList
 * redrawing the tree after each change. The shift dialog keeps start, end and duration in times_
 * and uses showing_ to keep its own updates from being taken as input. The absence dialog reuses
 * the base controls, hides those it does not need and overwrites the related properties after the
 * base has written its own.
 */
#include "shell/registers/dlgbotooliik.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/registers.h"
#include "model/tooajaanal.h"
#include "shell/base/comnres.h"
#include "shell/edits/boedit.h"
#include "shell/edits/clockedit.h"
#include "shell/edits/coloredit.h"
#include "shell/pickers/comndatadlg.h"
#include "views/base/guitypes.h"
#include "views/registers/workkindregister.h"

namespace qor {

using vix::opf::IBaseBO;

// -- TFDlgBOTooliikWnd

TFDlgBOTooliikWnd::TFDlgBOTooliikWnd(QString setupKey, IBaseBO bo)
    : TFDlgBORegisterExWnd(std::move(setupKey), std::move(bo)) {
  LblKood->setText(QStringLiteral("&Tähis"));
  CETasuliik = new TBOButtonEdit(1, PnlClient);
  CETasuliik->setObjectName(QStringLiteral("CETasuliik"));
  LblTasuliik = AddRow(QStringLiteral("Ta&suliik"), CETasuliik);
  ChBTooH = new QCheckBox(QStringLiteral("Tegevus läheb kirja töötundidena"), PnlClient);
  ChBTooH->setObjectName(QStringLiteral("ChBTooH"));
  // The check boxes carry their own caption, so they go into the field column without AddRow.
  Grid->addWidget(ChBTooH, Grid->rowCount(), 1);
  ChBNegNormH = new QCheckBox(QStringLiteral("Tegevus vähendab normtunde"), PnlClient);
  ChBNegNormH->setObjectName(QStringLiteral("ChBNegNormH"));
  Grid->addWidget(ChBNegNormH, Grid->rowCount(), 1);
  CBVarv = new TColorCombo(PnlClient);
  CBVarv->setObjectName(QStringLiteral("CBVarv"));
  CBVarv->SetDefaultDescription(QStringLiteral("Süsteemi vaikimisivärvus"));
  CBVarv->SetDefaultValue(clNone);
  CBVarv->AddX11Colors();
  CBVarv->SetAllowCustomColors(true);
  CBVarv->setMaxVisibleItems(20);
  LblVarv = AddRow(QStringLiteral("&Värv"), CBVarv);

  // The label, buttons and tree share one panel, so a derived dialog can hide the whole analytics
  // part by hiding this widget.
  PnlAnal = new QWidget(PnlClient);
  PnlAnal->setObjectName(QStringLiteral("PnlAnal"));
  auto* anal = new QGridLayout(PnlAnal);
  anal->setContentsMargins(0, 0, 0, 0);
  VTAnal = new QTreeWidget(PnlAnal);
  VTAnal->setObjectName(QStringLiteral("VTAnal"));
  VTAnal->setHeaderLabels({QStringLiteral("Nimi"), QStringLiteral("Kood")});
  VTAnal->setRootIsDecorated(false);
  VTAnal->setAllColumnsShowFocus(true);
  VTAnal->setSelectionBehavior(QAbstractItemView::SelectRows);
  VTAnal->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  LblAnal = new QLabel(QStringLiteral("Analüüti&ka"), PnlAnal);
  LblAnal->setBuddy(VTAnal);
  ActAddAnal =
      new QAction(DMComnRes().Glyph(QStringLiteral("BTNSML_NEW")), QStringLiteral("Lisa analüütikakood"), this);
  ActAddAnal->setStatusTip(QStringLiteral("Lisa tööliigile analüütikakood"));
  ActAddAnal->setToolTip(ActAddAnal->statusTip());
  ActAddAnal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  // Adding the action to the window makes its shortcut work anywhere in the dialog, not just
  // through the menu. It also means that hiding the panel does not switch the shortcut off.
  addAction(ActAddAnal);
  ActDelAnal = new QAction(style()->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Kustuta analüütikakood"), this);
  ActDelAnal->setStatusTip(QStringLiteral("Kustuta tööliigilt valitud analüütikakood"));
  ActDelAnal->setToolTip(ActDelAnal->statusTip());
  ActDelAnal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  addAction(ActDelAnal);
  PMAnal = new QMenu(this);
  PMAnal->addAction(ActAddAnal);
  PMAnal->addSeparator();
  PMAnal->addAction(ActDelAnal);
  VTAnal->setContextMenuPolicy(Qt::CustomContextMenu);
  BtnAddAnal = new QToolButton(PnlAnal);
  BtnAddAnal->setDefaultAction(ActAddAnal);
  BtnDelAnal = new QToolButton(PnlAnal);
  BtnDelAnal->setDefaultAction(ActDelAnal);
  anal->addWidget(LblAnal, 0, 0);
  anal->addWidget(BtnAddAnal, 0, 2);
  anal->addWidget(BtnDelAnal, 0, 3);
  anal->setColumnStretch(1, 1);
  anal->addWidget(VTAnal, 1, 0, 1, 4);
  // Takes the place of the stretch, so the tree gets the height that is left.
  AddBelow(PnlAnal);

  connect(ActAddAnal, &QAction::triggered, this, [this] { Guarded([this] { ActAddAnalExecute(); }); });
  connect(ActDelAnal, &QAction::triggered, this, [this] { Guarded([this] { ActDelAnalExecute(); }); });
  connect(VTAnal, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // A right click makes the row under the pointer current, so that Delete acts on the row
    // clicked. On empty space the current row stays. The delete action is refreshed before the
    // menu opens and shows its state.
    if (QTreeWidgetItem* item = VTAnal->itemAt(at)) VTAnal->setCurrentItem(item);
    ActDelAnalUpdate();
    PMAnal->popup(VTAnal->viewport()->mapToGlobal(at));
  });
  connect(VTAnal, &QTreeWidget::currentItemChanged, this, [this] { ActDelAnalUpdate(); });
  // The state of the delete action depends on the current row and on the focus, so both changes
  // trigger the update. Passing `this` as the context ends the connection to the application
  // object when the dialog is destroyed.
  connect(qApp, &QApplication::focusChanged, this, [this] { ActDelAnalUpdate(); });
  FieldMap.Add(CETasuliik, TFieldMapAttribute::Of<TBOTasuliik>(
                               QStringLiteral("FTasuliik"), [this] { return tasuliik_; },
                               [this](IBOTasuliik v) { SetBOTasuliik(v); }));
  resize(420, 420);
}

void TFDlgBOTooliikWnd::InitWindow() {
  TFDlgBORegisterExWnd::InitWindow();
  if (IsReadOnly()) {
    DMComnRes().ApplyReadOnly(*CETasuliik);
    // Hiding the actions takes them out of the menu; ActAddAnalExecute and ActDelAnalExecute test
    // IsReadOnly themselves as well.
    ActAddAnal->setVisible(false);
    ActDelAnal->setVisible(false);
  } else {
    SetupBOButtonEdit(CETasuliik);
  }
}

void TFDlgBOTooliikWnd::SetBOTasuliik(const IBaseBO& tasuliik) {
  // An object that is not a TBOTasuliik becomes null, which empties the edit; ControlsToBO then
  // stores no pay type.
  tasuliik_ = std::dynamic_pointer_cast<TBOTasuliik>(tasuliik);
  CETasuliik->setText(tasuliik_ ? tasuliik_->GetCaption() : QString());
}

void TFDlgBOTooliikWnd::ActAddAnalExecute() {
  auto kind = std::dynamic_pointer_cast<TBOTooliik>(BO());
  if (!kind || IsReadOnly()) return;
  auto code = std::dynamic_pointer_cast<TBOAnalyytikaKood>(PickAnalyticsCode(QString(), vix::NoDate));
  if (!code) return;
  // The code goes straight into the object's list. ControlsToBO does not touch the codes, so there
  // is no later step that would write them.
  kind->Analyytika()->Add(code);
  ReloadList();
  // ReloadList adds the rows in list order, so the index in the list is also the row in the tree.
  // This makes the code just picked the current row.
  const int index = kind->Analyytika()->IndexOf(code);
  if (index >= 0) VTAnal->setCurrentItem(VTAnal->topLevelItem(index));
}

void TFDlgBOTooliikWnd::ActDelAnalExecute() {
  auto kind = std::dynamic_pointer_cast<TBOTooliik>(BO());
  QTreeWidgetItem* current = VTAnal->currentItem();
  if (!kind || !current || IsReadOnly()) return;
  const auto codes = kind->Analyytika();
  const int index = VTAnal->indexOfTopLevelItem(current);
  // Relies on the same match of tree rows and list positions; the bounds test covers a list that
  // has become shorter than the tree. The removed code is no longer found by ReloadList, which
  // then makes the first row current.
  if (index >= 0 && index < codes->GetCount()) codes->Remove(codes->GetItem(index));
  ReloadList();
}

void TFDlgBOTooliikWnd::ActDelAnalUpdate() {
  const QWidget* focus = QApplication::focusWidget();
  // The button itself counts as a valid focus. Otherwise tabbing from the tree to the button would
  // disable it the moment it was reached.
  ActDelAnal->setEnabled(!IsReadOnly() && VTAnal->currentItem() && (focus == VTAnal || focus == BtnDelAnal));
}

void TFDlgBOTooliikWnd::ReloadList() {
  auto kind = std::dynamic_pointer_cast<TBOTooliik>(BO());
  const QTreeWidgetItem* current = VTAnal->currentItem();
  // The ID is copied out before the tree is cleared, because clear() deletes the items and leaves
  // `current` dangling. With no current row the text is empty and matches no ID.
  const QString focused = current ? current->data(0, Qt::UserRole).toString() : QString();
  {
    // Without the blocker, each change of the current row during the rebuild would run
    // ActDelAnalUpdate on a half-filled tree. It is called once at the end instead, after the
    // block has ended.
    const QSignalBlocker block(VTAnal);
    VTAnal->clear();
    const auto codes = kind ? kind->Analyytika() : nullptr;
    for (int i = 0; codes && i < codes->GetCount(); ++i) {
      const IBOAnalyytikaKood code = codes->GetItem(i);
      auto* node = new QTreeWidgetItem(VTAnal, QStringList{code->Name(), code->Kood()});
      node->setData(0, Qt::UserRole, QString::number(code->GetID()));
      if (node->data(0, Qt::UserRole).toString() == focused) VTAnal->setCurrentItem(node);
    }
    // Reached without a current row when there was none before or its code is gone. The first row
    // is then taken, so a filled list has a current row.
    if (!VTAnal->currentItem() && VTAnal->topLevelItemCount() > 0) VTAnal->setCurrentItem(VTAnal->topLevelItem(0));
  }
  ActDelAnalUpdate();
}

void TFDlgBOTooliikWnd::ClearControls() {
  TFDlgBORegisterExWnd::ClearControls();
  SetBOTasuliik(nullptr);
  ChBTooH->setChecked(true);
  ChBNegNormH->setChecked(false);
  CBVarv->SetColorValue(CBVarv->DefaultValue());
  VTAnal->clear();
}

void TFDlgBOTooliikWnd::BOToControls(const IBaseBO& bo) {
  TFDlgBORegisterExWnd::BOToControls(bo);
  auto kind = std::dynamic_pointer_cast<TBOTooliik>(bo);
  if (!kind) return;
  SetBOTasuliik(kind->Tasuliik());
  ChBTooH->setChecked(kind->AnnabTooH());
  ChBNegNormH->setChecked(kind->VahendabNormH());
  CBVarv->SetColorValue(kind->Color());
  // ReloadList takes the codes from BO() and not from the `bo` given here.
  ReloadList();
}

void TFDlgBOTooliikWnd::ControlsToBO(const IBaseBO& bo) {
  TFDlgBORegisterExWnd::ControlsToBO(bo);
  auto kind = std::dynamic_pointer_cast<TBOTooliik>(bo);
  if (!kind) return;
  // Writes the general kind. The derived dialogs call this method first and then set their own
  // Liik, so the order of those calls matters.
  kind->Liik.Set(tlToo);
  kind->Tasuliik.Set(tasuliik_);
  kind->AnnabTooH.Set(ChBTooH->isChecked());
  kind->VahendabNormH.Set(ChBNegNormH->isChecked());
  kind->Color.Set(CBVarv->ColorValue());
}

// -- TFDlgVahetusWnd

TFDlgVahetusWnd::TFDlgVahetusWnd(IBaseBO bo) : TFDlgBOTooliikWnd(QStringLiteral("TFDlgVahetusWnd"), std::move(bo)) {
  ChBTooH->setText(QStringLiteral("Vahetus läheb kirja töötundidena"));
  ChBNegNormH->setText(QStringLiteral("Vahetus vähendab normtunde"));
  EAlgKell = NewClockEdit(PnlClient, "EAlgKell");
  EAlgKell->setMaximumWidth(80);
  EAlgKell->setToolTip(QStringLiteral("Vahetuse alguskellaaeg"));
  LblAlgKell = AddRow(QStringLiteral("&Algus"), EAlgKell);
  ELopKell = NewClockEdit(PnlClient, "ELopKell");
  ELopKell->setMaximumWidth(80);
  LblLopKell = AddRow(QStringLiteral("&Lõpp"), ELopKell);
  // A duration may pass a day (up to 36:00 once left): a duration mask, not a clock's.
  EKestus = new QLineEdit(PnlClient);
  EKestus->setObjectName(QStringLiteral("EKestus"));
  EKestus->setAlignment(Qt::AlignCenter);
  EKestus->setMaximumWidth(80);
  EKestus->setValidator(
      new QRegularExpressionValidator(QRegularExpression(TimeInputMask(tikDuration, vix::lib::tfTime)), EKestus));
  LblKestus = AddRow(QStringLiteral("K&estus"), EKestus);
  // textEdited fires for typing only, but MinutesChanged is a signal of the clock edit itself, so
  // ClockEdited checks showing_ to ignore one that arises while the dialog fills the clocks.
  for (TClockEdit* clock : {EAlgKell, ELopKell}) {
    connect(clock, &QLineEdit::textEdited, this, [this] { ClockEdited(); });
    connect(clock, &TClockEdit::MinutesChanged, this, [this] { ClockEdited(); });
  }
  // While typing, the duration is only remembered as it stands. The calculation waits for
  // editingFinished, so a half-typed value does not move the end time.
  connect(EKestus, &QLineEdit::textEdited, this, [this](const QString& text) { times_.Kestus = text; });
  connect(EKestus, &QLineEdit::editingFinished, this, [this] { KestusLeft(); });
}

void TFDlgVahetusWnd::InitWindow() {
  TFDlgBOTooliikWnd::InitWindow();
  setWindowTitle(QStringLiteral("Vahetus"));
}

void TFDlgVahetusWnd::ClockEdited() {
  if (showing_) return;
  // Both clocks are read on every edit, whichever one changed, and ClocksChanged then works on the
  // pair. Nothing is written back to the clocks, which would disturb the typing.
  times_.AlgKell = EAlgKell->TypedMinutes();
  times_.LopKell = ELopKell->TypedMinutes();
  times_.ClocksChanged();
  // The clocks keep what is typed in them; only the duration follows.
  showing_ = true;
  if (EKestus->text() != times_.Kestus) EKestus->setText(times_.Kestus);
  showing_ = false;
}

void TFDlgVahetusWnd::KestusLeft() {
  if (showing_) return;
  times_.Kestus = EKestus->text();
  // The duration has been left, so it now leads: the end clock and the duration text are shown
  // again from times_. The start clock is not rewritten.
  times_.KestusLeft();
  ShowTimes();
}

void TFDlgVahetusWnd::ShowTimes() {
  showing_ = true;
  auto show = [](QLineEdit* edit, const QString& text) {
    // setText moves the cursor to the end and clears the undo history, so an unchanged text is
    // left alone.
    if (edit->text() != text) edit->setText(text);
  };
  ELopKell->SetMinutes(times_.LopKell);
  show(EKestus, times_.Kestus);
  showing_ = false;
}

void TFDlgVahetusWnd::ClearControls() {
  TFDlgBOTooliikWnd::ClearControls();
  times_ = TShiftTimes();
  // Raised around the three changes so that ClockEdited cannot write half-cleared values into the
  // fresh times_. A clock takes -1 for no time.
  showing_ = true;
  EAlgKell->SetMinutes(-1);
  ELopKell->SetMinutes(-1);
  EKestus->clear();
  showing_ = false;
}

void TFDlgVahetusWnd::BOToControls(const IBaseBO& bo) {
  TFDlgBOTooliikWnd::BOToControls(bo);
  // Only the start and the duration are stored; the end clock is filled from what TShiftTimes::Of
  // makes of the two. ControlsToBO accordingly writes no end time.
  if (auto kind = std::dynamic_pointer_cast<TBOTooliik>(bo)) times_ = TShiftTimes::Of(kind->AlgMinut(), kind->Kestus());
  showing_ = true;
  EAlgKell->SetMinutes(times_.AlgKell);
  ELopKell->SetMinutes(times_.LopKell);
  EKestus->setText(times_.Kestus);
  showing_ = false;
}

void TFDlgVahetusWnd::ControlsToBO(const IBaseBO& bo) {
  TFDlgBOTooliikWnd::ControlsToBO(bo);
  auto kind = std::dynamic_pointer_cast<TBOTooliik>(bo);
  if (!kind) return;
  // The start and the duration are read from the fields again, so the stored values do not depend
  // on an edit signal having come before.
  times_.AlgKell = EAlgKell->TypedMinutes();
  times_.Kestus = EKestus->text();
  kind->Liik.Set(tlVahetus);
  kind->AlgMinut.Set(times_.AlgMinut());
  kind->Kestus.Set(times_.KestusMinutes());
}

// -- TFDlgPuudumineWnd

TFDlgPuudumineWnd::TFDlgPuudumineWnd(IBaseBO bo)
    : TFDlgBOTooliikWnd(QStringLiteral("TFDlgPuudumineWnd"), std::move(bo)) {
  CBLiik = new QComboBox(PnlClient);
  CBLiik->setObjectName(QStringLiteral("CBLiik"));
  // The entries follow AbsenceKinds() one by one, so a combo index is also an index into that
  // list. ShowKind and ControlsToBO both depend on this.
  for (const TAbsenceKind& k : AbsenceKinds()) CBLiik->addItem(k.Caption);
  // In the pay type's place, which is hidden with the hour boxes and the analytics.
  int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
  // The cell is looked up and not assumed, so rows added to the base dialog above it do no harm.
  // Both widgets then share the cell, with the pay type edit hidden below.
  Grid->getItemPosition(Grid->indexOf(CETasuliik), &row, &column, &rowSpan, &columnSpan);
  Grid->addWidget(CBLiik, row, column);
  LblTasuliik->setText(QStringLiteral("&Liik"));
  LblTasuliik->setBuddy(CBLiik);
  for (QWidget* w :
       {static_cast<QWidget*>(CETasuliik), static_cast<QWidget*>(ChBTooH), static_cast<QWidget*>(ChBNegNormH), PnlAnal})
    w->hide();
  // Hiding the panel is not enough, as both actions also belong to the window with their
  // shortcuts. ActDelAnalUpdate does not enable the delete action again, since it wants the focus
  // on the tree or its button, and both are hidden.
  ActAddAnal->setEnabled(false);
  ActDelAnal->setEnabled(false);
  // The base constructor gave up the stretch for the analytics panel. With that panel hidden, a
  // new one keeps the rows at the top.
  Page->addStretch(1);
  // activated fires only when the user picks an entry, so the norm box is preset on a choice and
  // not when a stored absence is shown.
  connect(CBLiik, &QComboBox::activated, this, [this](int index) { ShowKind(index, true); });
  resize(380, 150);
}

void TFDlgPuudumineWnd::InitWindow() {
  TFDlgBOTooliikWnd::InitWindow();
  setWindowTitle(QStringLiteral("Puudumine"));
  adjustSize();
}

void TFDlgPuudumineWnd::ShowKind(int index, bool setNormBox) {
  const auto& kinds = AbsenceKinds();
  // An index outside the list changes nothing, which also covers -1.
  if (index < 0 || index >= static_cast<int>(kinds.size())) return;
  const QSignalBlocker block(CBLiik);
  CBLiik->setCurrentIndex(index);
  // The default colour belongs to the kind, so it changes with every selection. The norm box
  // follows only on request; loading passes false to keep the stored flag.
  CBVarv->SetDefaultValue(kinds[static_cast<std::size_t>(index)].DefaultColor);
  if (setNormBox) ChBNegNormH->setChecked(kinds[static_cast<std::size_t>(index)].VahendabNormH);
}

void TFDlgPuudumineWnd::ClearControls() {
  TFDlgBOTooliikWnd::ClearControls();
  ShowKind(0, false);
  // The base has already set the colour, but from the default in force before ShowKind. Setting it
  // again takes the default of kind 0. The two check boxes below likewise reverse what the base
  // has just set.
  CBVarv->SetColorValue(CBVarv->DefaultValue());
  ChBTooH->setChecked(false);
  ChBNegNormH->setChecked(true);
}

void TFDlgPuudumineWnd::BOToControls(const IBaseBO& bo) {
  auto kind = std::dynamic_pointer_cast<TBOTooliik>(bo);
  // A work kind of another kind is refused before anything is shown.
  if (kind) ShowKind(AbsenceKindIndex(kind->Liik()), false);
  // Runs after ShowKind, so the stored colour is set when the default colour of its kind is
  // already in place.
  TFDlgBOTooliikWnd::BOToControls(bo);
}

void TFDlgPuudumineWnd::ControlsToBO(const IBaseBO& bo) {
  TFDlgBOTooliikWnd::ControlsToBO(bo);
  auto kind = std::dynamic_pointer_cast<TBOTooliik>(bo);
  const int index = CBLiik->currentIndex();
  if (!kind || index < 0) return;
  // Replaces the general kind the base has just written. Start 0 with a duration of MinutesPerDay
  // makes the absence fill the whole day, and AnnabTooH is fixed to false because its check box is
  // hidden here.
  kind->Liik.Set(AbsenceKinds()[static_cast<std::size_t>(index)].Liik);
  kind->AlgMinut.Set(0);
  kind->Kestus.Set(MinutesPerDay);
  kind->AnnabTooH.Set(false);
  kind->VahendabNormH.Set(ChBNegNormH->isChecked());
  kind->Color.Set(CBVarv->ColorValue());
}

}  // namespace qor
