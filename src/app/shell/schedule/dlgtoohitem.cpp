/*
 * Keeps the controls of a time-item editor in step with a TTooHItemRules object, which holds the
 * values while the window is open. An edit travels from a control's signal to a setter of the
 * rules, and ShowValues copies the resulting values and enabled states back to the controls.
 * Loading goes through Fill and saving through Write, so the controls are not read on saving,
 * apart from the duration text. The analytics rows are rebuilt by ReloadList, which ends with a
 * refresh because the delete action depends on the focused row.
 */
#include "shell/schedule/dlgtoohitem.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/guid.h"
#include "shell/base/comnres.h"
#include "shell/edits/boedit.h"
#include "shell/edits/clockedit.h"
#include "shell/pickers/comndatadlg.h"

namespace qor {

using vix::opf::IBaseBO;

TFDlgTooHItemWnd::TFDlgTooHItemWnd(QString setupKey, IBaseBO bo, std::unique_ptr<TTooHItemRules> rules)
    : TFBaseBODlgWnd(std::move(setupKey), std::move(bo)), rules_(std::move(rules)) {
  // The rules pointer must not be null: the handlers below and nearly all the methods use it
  // without a test.
  auto* page = new QVBoxLayout(PnlClient);
  Grid = new QGridLayout();
  page->addLayout(Grid);

  CETooliik = new TBOButtonEdit(1, PnlClient);
  CETooliik->setObjectName(QStringLiteral("CETooliik"));
  LblTooliik = FocusLabel(QStringLiteral("&Tegevus"), CETooliik, PnlClient);
  EAlgKell = NewClockEdit(PnlClient, "EAlgKell");
  EAlgKell->setToolTip(QStringLiteral("Tegevuse alguskellaaeg"));
  LblAlgus = FocusLabel(QStringLiteral("&Algus"), EAlgKell, PnlClient);
  CBAlgInt = new QComboBox(PnlClient);
  CBAlgInt->setObjectName(QStringLiteral("CBAlgInt"));
  CBAlgInt->addItems({QStringLiteral("vahetuse päeval"), QStringLiteral("järgmisel päeval")});
  ELopKell = NewClockEdit(PnlClient, "ELopKell");
  LblLopp = FocusLabel(QStringLiteral("&Lõpp"), ELopKell, PnlClient);
  EKestus = new QLineEdit(PnlClient);
  EKestus->setObjectName(QStringLiteral("EKestus"));
  EKestus->setAlignment(Qt::AlignCenter);
  SetupTimeEdit(EKestus);
  LblKestus = FocusLabel(QStringLiteral("&Kestus"), EKestus, PnlClient);
  CETasuliik = new TBOButtonEdit(1, PnlClient);
  CETasuliik->setObjectName(QStringLiteral("CETasuliik"));
  LblTasuliik = FocusLabel(QStringLiteral("Tas&uliik"), CETasuliik, PnlClient);
  CEAllyksus = new TBOButtonEdit(1, PnlClient);
  CEAllyksus->setObjectName(QStringLiteral("CEAllyksus"));
  LblAllyksus = FocusLabel(QStringLiteral("Allüksu&s"), CEAllyksus, PnlClient);
  for (QWidget* w : {static_cast<QWidget*>(EAlgKell), static_cast<QWidget*>(ELopKell), static_cast<QWidget*>(EKestus),
                     static_cast<QWidget*>(CBAlgInt)})
    DMComnRes().ApplyReadOnly(*w);

  // Rows 0 to 4 of four columns are taken here, so a descendant's first free row is 5. Column 3
  // takes the spare width.
  Grid->addWidget(LblTooliik, 0, 0);
  Grid->addWidget(CETooliik, 0, 1, 1, 3);
  Grid->addWidget(LblAlgus, 1, 0);
  Grid->addWidget(EAlgKell, 1, 1);
  Grid->addWidget(CBAlgInt, 1, 2, 1, 2);
  Grid->addWidget(LblLopp, 2, 0);
  Grid->addWidget(ELopKell, 2, 1);
  Grid->addWidget(LblKestus, 2, 2);
  Grid->addWidget(EKestus, 2, 3);
  Grid->addWidget(LblTasuliik, 3, 0);
  Grid->addWidget(CETasuliik, 3, 1, 1, 3);
  Grid->addWidget(LblAllyksus, 4, 0);
  Grid->addWidget(CEAllyksus, 4, 1, 1, 3);
  Grid->setColumnStretch(3, 1);

  PnlAnal = new QWidget(PnlClient);
  PnlAnal->setObjectName(QStringLiteral("PnlAnal"));
  auto* anal = new QGridLayout(PnlAnal);
  anal->setContentsMargins(0, 0, 0, 0);
  VTAnal = new QTreeWidget(PnlAnal);
  VTAnal->setObjectName(QStringLiteral("VTAnal"));
  VTAnal->setHeaderLabels({QStringLiteral("Nimi"), QStringLiteral("Kood")});
  VTAnal->setRootIsDecorated(false);
  VTAnal->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  LblAnal = FocusLabel(QStringLiteral("A&nalüütika"), VTAnal, PnlAnal);
  ActAddAnal = new QAction(QStringLiteral("Lisa analüütika"), this);
  ActAddAnal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  // The action has to be added to the dialog itself for the shortcut to work; the window context
  // then lets Ctrl+Insert act whichever control has the focus.
  ActAddAnal->setShortcutContext(Qt::WindowShortcut);
  addAction(ActAddAnal);
  ActDelAnal = new QAction(QStringLiteral("Kustuta analüütika"), this);
  addAction(ActDelAnal);
  BtnAddAnal = new QToolButton(PnlAnal);
  BtnAddAnal->setDefaultAction(ActAddAnal);
  BtnAddAnal->setIcon(DMComnRes().Glyph(QStringLiteral("BTNSML_NEW")));
  BtnDelAnal = new QToolButton(PnlAnal);
  BtnDelAnal->setDefaultAction(ActDelAnal);
  anal->addWidget(LblAnal, 0, 0);
  anal->addWidget(BtnAddAnal, 0, 2);
  anal->addWidget(BtnDelAnal, 0, 3);
  anal->setColumnStretch(1, 1);
  anal->addWidget(VTAnal, 1, 0, 1, 4);
  page->addWidget(PnlAnal, 1);

  connect(ActAddAnal, &QAction::triggered, this, OnChange([this] { ActAddAnalExecute(); }));
  connect(ActDelAnal, &QAction::triggered, this, OnChange([this] { ActDelAnalExecute(); }));
  // The handler has nothing of its own to do. It is wrapped for the refresh, since ShowValues
  // enables ActDelAnal only while a row is current.
  connect(VTAnal, &QTreeWidget::currentItemChanged, this, OnChange([] {}));
  connect(EAlgKell, &TClockEdit::MinutesChanged, this,
          [this](std::int32_t minutes) { Change([this, minutes] { rules_->SetAlgKell(minutes); }); });
  connect(ELopKell, &TClockEdit::MinutesChanged, this,
          [this](std::int32_t minutes) { Change([this, minutes] { rules_->SetLopKell(minutes); }); });
  // currentIndexChanged also fires when ShowValues sets the index, so the Showing test keeps a
  // displayed value from being written back as an edit.
  connect(CBAlgInt, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!Showing()) rules_->SetAlgInt(index);
  });
  // textEdited reports typing only, not setText, so no Showing test is needed. Each keystroke is
  // stored without a refresh; the other fields follow when editing finishes and KestusLeft runs.
  connect(EKestus, &QLineEdit::textEdited, this, [this](const QString& text) { rules_->SetKestus(text); });
  connect(EKestus, &QLineEdit::editingFinished, this, OnChange([this] {
            rules_->SetKestus(EKestus->text());
            rules_->KestusLeft();
          }));

  // The setter goes through the virtual SetTooliik, so a descendant's override also runs for a
  // value chosen in the edit. The lambdas read rules_ at the time of the call, not now.
  FieldMap.Add(CETooliik, TFieldMapAttribute::Of<TBOTooliik>(
                              QStringLiteral("FTooliik"), [this] { return rules_->Tooliik(); },
                              [this](IBOTooliik v) { SetTooliik(v); })
                              .WithList([this](std::uint16_t) { return rules_->GetTegevusteList(GetDataManager()); }));
  FieldMap.Add(CETasuliik, TFieldMapAttribute::Of<TBOTasuliik>(
                               QStringLiteral("FTasuliik"), [this] { return rules_->Tasuliik(); },
                               [this](IBOTasuliik v) { SetTasuliik(v); }));
  FieldMap.Add(
      CEAllyksus,
      TFieldMapAttribute::Of<TBOAllyksus>(
          QStringLiteral("FYksus"), [this] { return rules_->Allyksus(); }, [this](IBOAllyksus v) { SetAllyksus(v); })
          .WithList([](std::uint16_t) { return TTooHItemRules::GetAllyksusteList(GetDataManager()); }));
  resize(420, 380);
}

void TFDlgTooHItemWnd::SetTooliik(const IBaseBO& tooliik) {
  // The argument is captured by reference, which relies on Change running the function before it
  // returns.
  Change([&] { rules_->SetTooliik(tooliik); });
}

void TFDlgTooHItemWnd::SetTasuliik(const IBaseBO& tasuliik) {
  Change([&] { rules_->SetTasuliik(tasuliik); });
}

void TFDlgTooHItemWnd::SetAllyksus(const IBaseBO& allyksus) {
  Change([&] { rules_->SetAllyksus(allyksus); });
}

void TFDlgTooHItemWnd::SetIsReadOnly(bool readOnly) {
  TFBaseBODlgWnd::SetIsReadOnly(readOnly);
  // The rules must know the state before the closing RefreshValues, because ShowValues works out
  // what is enabled from them.
  rules_->SetReadOnly(readOnly);
  // A work type edit whose "ownPicker" property is true keeps its own picker when the dialog is
  // editable. An unset property reads as false, so the edit is then set up like the other two.
  for (TBOButtonEdit* edit : {CETooliik, CETasuliik, CEAllyksus}) {
    if (readOnly) {
      DMComnRes().ApplyReadOnly(*edit);
    } else if (edit != CETooliik || !CETooliik->property("ownPicker").toBool()) {
      SetupBOButtonEdit(edit);
    }
  }
  ActAddAnal->setVisible(!readOnly);
  ActDelAnal->setVisible(!readOnly);
  // A tool button does not follow the visibility of its default action, so the buttons are hidden
  // separately.
  BtnAddAnal->setVisible(!readOnly);
  BtnDelAnal->setVisible(!readOnly);
  RefreshValues();
}

void TFDlgTooHItemWnd::ActAddAnalExecute() {
  // Without a code list there is nothing to add to, so the picker is not opened. A null choice
  // from it leaves the list as it was.
  if (!rules_->Codes()) return;
  if (IBaseBO code = PickAnalyticsCode(QString(), rules_->CodeDate())) {
    rules_->AddCode(code);
    ReloadList();
  }
}

void TFDlgTooHItemWnd::ActDelAnalExecute() {
  const auto codes = rules_->Codes();
  QTreeWidgetItem* current = VTAnal->currentItem();
  if (!codes || !current) return;
  // Rows are created in list order, so the row index is also the code's index: the third row,
  // index 2, removes GetItem(2). Sorting the tree would break this.
  const int index = VTAnal->indexOfTopLevelItem(current);
  if (index >= 0 && index < codes->GetCount()) rules_->RemoveCode(codes->GetItem(index));
  ReloadList();
}

void TFDlgTooHItemWnd::ClearControls() {
  rules_->Clear();
  RefreshValues();
}

void TFDlgTooHItemWnd::BOToControls(const IBaseBO&) {
  // Fill takes no object, as the rules already work over their own. ReloadList ends in
  // RefreshValues, so the other fields are shown too.
  rules_->Fill();
  ReloadList();
}

void TFDlgTooHItemWnd::ControlsToBO(const IBaseBO&) {
  // Takes the text as it stands now, so a duration still being typed is in the rules before Write.
  rules_->SetKestus(EKestus->text());
  rules_->Write();
}

void TFDlgTooHItemWnd::ReloadList() {
  const auto codes = rules_->Codes();
  const QTreeWidgetItem* current = VTAnal->currentItem();
  // The key is copied before clear() deletes the rows. It joins code and name with a line break,
  // so the empty key of an unfocused list matches no row. If two rows have the same texts, the
  // last one gets the focus.
  const QString focused = current ? current->text(1) + QLatin1Char('\n') + current->text(0) : QString();
  // Clearing and refilling would otherwise run the current-row handler in mid-build; the refresh
  // at the end replaces it.
  const QSignalBlocker block(VTAnal);
  VTAnal->clear();
  for (int i = 0; codes && i < codes->GetCount(); ++i) {
    const IBOAnalyytikaKood code = codes->GetItem(i);
    auto* node = new QTreeWidgetItem(VTAnal, QStringList{code->Name(), code->Kood()});
    if (node->text(1) + QLatin1Char('\n') + node->text(0) == focused) VTAnal->setCurrentItem(node);
  }
  RefreshValues();
}

void TFDlgTooHItemWnd::ShowValues() {
  const TTooHItemRules& r = *rules_;
  CETooliik->setText(r.Tooliik() ? r.Tooliik()->Name() : QString());
  CETasuliik->setText(r.Tasuliik() ? r.Tasuliik()->Name() : QString());
  CEAllyksus->setText(r.Allyksus() ? r.Allyksus()->Name() : QString());
  EAlgKell->SetMinutes(r.AlgKell());
  ELopKell->SetMinutes(r.LopKell());
  CBAlgInt->setCurrentIndex(r.AlgInt());
  // setText moves the cursor to the end, so an unchanged text is left alone.
  if (EKestus->text() != r.Kestus()) EKestus->setText(r.Kestus());
  // TasuliikEnabled governs more than the pay type: the subunit and adding analytics codes follow
  // it as well.
  const bool times = r.TimesEnabled(), other = r.TasuliikEnabled();
  for (QWidget* w : {static_cast<QWidget*>(EAlgKell), static_cast<QWidget*>(ELopKell), static_cast<QWidget*>(EKestus),
                     static_cast<QWidget*>(CBAlgInt)})
    w->setEnabled(times);
  for (QWidget* w :
       {static_cast<QWidget*>(CETasuliik), static_cast<QWidget*>(CEAllyksus), static_cast<QWidget*>(LblTasuliik),
        static_cast<QWidget*>(LblAllyksus), static_cast<QWidget*>(LblAnal)})
    w->setEnabled(other);
  CETooliik->setEnabled(!r.ReadOnly());
  ActAddAnal->setEnabled(other);
  // Deleting asks only for an editable item and a focused row, so it does not depend on `other`.
  ActDelAnal->setEnabled(!r.ReadOnly() && VTAnal->currentItem() != nullptr);
}

}  // namespace qor
