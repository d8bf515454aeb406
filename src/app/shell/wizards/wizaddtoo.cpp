/*
 * Builds the pages of the wizard that enters one activity for several employees and keeps them in
 * step with a TAddTooWizardModel. Input goes one way: a control's signal calls a model setter
 * inside Change, Guarded or OnChange. Output goes the other: ShowValues writes the model's state
 * to the setup and policy pages, and ShowRows and ShowFinalChecks write its rows to the
 * confirmation tree. The window stores no values of its own beyond showingRows_, which marks a
 * tree rebuild in progress. Finish asks the model what to do and either stays, returns to the
 * first page or closes.
 */
#include "shell/wizards/wizaddtoo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTime>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "lib/formatdatetime.h"
#include "model/boisik.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"
#include "shell/edits/clockedit.h"
#include "shell/edits/dateedit.h"
#include "shell/kit/treehelpers.h"
#include "shell/wizards/dlggettegevusdata.h"
#include "shell/wizards/wizardedits.h"
#include "shell/wizards/wizardui.h"
#include "views/base/mainwndui.h"
#include "views/wizards/wizaddtoo.h"

namespace qor {

namespace {

std::unique_ptr<TAddTooWizardModel> NewModel(IWizardUI& ui, const TWizardLaunch& launch) {
  return std::make_unique<TAddTooWizardModel>(WizardEnvOf(Session(), ui, launch), launch.Filter);
}

}  // namespace

// The base is constructed before model_, so UI() and Attach can be called from the initializer.
// model_ is bound to the object before the unique_ptr is moved away; moving the pointer does not
// move the object, so the reference stays valid for as long as the attached model lives.
TFDlgWizAddTooWnd::TFDlgWizAddTooWnd(const TWizardLaunch& launch, QWidget* parent)
    : TFBaseWizardDlgWnd(QStringLiteral("TFDlgWizAddTooWnd"), parent), model_([&]() -> TAddTooWizardModel& {
        auto model = NewModel(UI(), launch);
        TAddTooWizardModel& kept = *model;
        Attach(std::move(model));
        return kept;
      }()) {
  // TSConf is the one page created here. It goes in at index 1 and has to exist before BuildConf
  // puts a layout on it.
  TSConf = new QWidget(PCPages);
  TSConf->setObjectName(QStringLiteral("TSConf"));
  PCPages->insertWidget(1, TSConf);
  BuildSetup();
  BuildConf();
  BuildConfirm();
  // The model asks for data entry through this hook, so the per-employee dialog gets this window
  // as its parent and works on the same model.
  model_.RunDataEntry = [this] { RunTegevusDataEntry(model_, this); };
  // The init capture copies the callback already set before the assignment replaces it, so the
  // earlier listener still runs, and runs first. ChecksChanged below is chained the same way.
  model_.RowsChanged = [this, previous = model_.RowsChanged] {
    if (previous) previous();
    ShowRows();
  };
  model_.ChecksChanged = [this, previous = model_.ChecksChanged] {
    if (previous) previous();
    ShowFinalChecks();
  };
  // Comes last, as ShowValues writes to controls from both BuildSetup and BuildConf.
  RefreshValues();
}

// Translates a page widget to the model's page number, which reject passes to CanCancel; a page
// not listed gives -1.
int TFDlgWizAddTooWnd::PageId(QWidget* page) const {
  if (page == TSSetup) return atpSetup;
  if (page == TSConf) return atpConf;
  if (page == TSItems) return atpItems;
  if (page == TSConfirm) return atpConfirm;
  return -1;
}

// Lays the page out on one grid: row 0 the activity, 1 the date, 2 to 4 the times, 5 the subunit,
// 6 the pay type, 7 the asked code count and 8 the fixed codes, which take the spare height. The
// running row counter starts at 2, so a new line put in after the date shifts the rest by itself.
void TFDlgWizAddTooWnd::BuildSetup() {
  auto* grid = new QGridLayout(TSSetup);
  const auto label = [&](const QString& text, QWidget* buddy, int row) {
    auto* l = new QLabel(text, TSSetup);
    l->setBuddy(buddy);
    grid->addWidget(l, row, 0);
  };
  const auto named = [](QWidget* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
  };
  CEToo = new TBOButtonEdit(1, TSSetup);
  // The text can't be typed: the value changes through ButtonClicked, which picks one, or
  // ClearRequested, which sets nullptr. The subunit and the pay type work alike.
  CEToo->setReadOnly(true);
  named(CEToo, "CEToo");
  label(QStringLiteral("&Tegevus"), CEToo, 0);
  grid->addWidget(CEToo, 0, 1, 1, 3);
  DEKuupaev = new TDateEdit(TSSetup);
  named(DEKuupaev, "DEKuupaev");
  SetupDateEdit(DEKuupaev);
  label(QStringLiteral("&Kuupäev"), DEKuupaev, 1);
  grid->addWidget(DEKuupaev, 1, 1);
  EAlgKell = NewClockEdit(TSSetup, "EAlgKell");
  ELopKell = NewClockEdit(TSSetup, "ELopKell");
  for (TClockEdit* clock : {EAlgKell, ELopKell}) {
    clock->SetAllowEmpty(false);
    clock->setFixedWidth(73);
  }
  EKestus = NewKestusEdit(TSSetup, "EKestus");
  chbAlgKell = new QCheckBox(QStringLiteral("Algkell"), TSSetup);
  chbLopKell = new QCheckBox(QStringLiteral("Lõppkell"), TSSetup);
  chbKestus = new QCheckBox(QStringLiteral("Kestus"), TSSetup);
  named(chbAlgKell, "chbAlgKell");
  named(chbLopKell, "chbLopKell");
  named(chbKestus, "chbKestus");
  int row = 2;
  // Each ask box shares a row with the edit it stands for; row grows after the edit is placed, so
  // both land on the same line.
  for (auto [box, edit] :
       {std::pair<QCheckBox*, QWidget*>{chbAlgKell, EAlgKell}, {chbLopKell, ELopKell}, {chbKestus, EKestus}}) {
    edit->setFixedWidth(73);
    grid->addWidget(box, row, 0);
    grid->addWidget(edit, row++, 1);
  }
  chbYksus = new QCheckBox(QStringLiteral("&Allüksus"), TSSetup);
  CEYksus = new TBOButtonEdit(1, TSSetup);
  CEYksus->setReadOnly(true);
  chbTasu = new QCheckBox(QStringLiteral("Tasuliik"), TSSetup);
  CETasuliik = new TBOButtonEdit(1, TSSetup);
  CETasuliik->setReadOnly(true);
  named(chbYksus, "chbYksus");
  named(CEYksus, "CEYksus");
  named(chbTasu, "chbTasu");
  named(CETasuliik, "CETasuliik");
  grid->addWidget(chbYksus, row, 0);
  grid->addWidget(CEYksus, row++, 1, 1, 3);
  grid->addWidget(chbTasu, row, 0);
  grid->addWidget(CETasuliik, row++, 1, 1, 3);
  chbAnal = new QCheckBox(QStringLiteral("Küsi"), TSSetup);
  SEAKCnt = new QSpinBox(TSSetup);
  named(chbAnal, "chbAnal");
  named(SEAKCnt, "SEAKCnt");
  grid->addWidget(chbAnal, row, 0);
  grid->addWidget(SEAKCnt, row, 1);
  grid->addWidget(new QLabel(QStringLiteral("analüütikakoodi"), TSSetup), row++, 2);
  VTAnal = new QTreeWidget(TSSetup);
  named(VTAnal, "VTAnal");
  VTAnal->setHeaderLabels({QStringLiteral("Nimi"), QStringLiteral("Kood")});
  VTAnal->setRootIsDecorated(false);
  VTAnal->header()->setStretchLastSection(false);
  VTAnal->header()->resizeSection(0, 270);
  VTAnal->header()->resizeSection(1, 100);
  ActAddAK = new QAction(QStringLiteral("Lisa"), this);
  ActAddAK->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  // Ctrl+Insert works while the focus is on TSSetup or a control inside it. This needs the action
  // added to the page itself, as the button merely triggers it.
  ActAddAK->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  TSSetup->addAction(ActAddAK);
  ActDelAK = new QAction(QStringLiteral("Kustuta"), this);
  BtnAddAnal = new QPushButton(TSSetup);
  BtnDelAnal = new QPushButton(TSSetup);
  named(BtnAddAnal, "BtnAddAnal");
  named(BtnDelAnal, "BtnDelAnal");
  // The buttons trigger the actions instead of calling the model, so a click and the shortcut end
  // in the same handler.
  for (auto [button, action] : {std::pair{BtnAddAnal, ActAddAK}, {BtnDelAnal, ActDelAK}}) {
    button->setText(action->text());
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
  }
  auto* buttons = new QVBoxLayout();
  buttons->addWidget(BtnAddAnal);
  buttons->addWidget(BtnDelAnal);
  buttons->addStretch(1);
  grid->addWidget(VTAnal, row, 0, 1, 4);
  grid->addLayout(buttons, row, 4);
  grid->setRowStretch(row, 1);
  grid->setColumnStretch(3, 1);
  connect(ActAddAK, &QAction::triggered, this, [this] {
    Change([this] {
      // When no code was added, the focus goes to the date field.
      if (!model_.AddFixedCode()) DEKuupaev->setFocus();
    });
  });
  connect(ActDelAK, &QAction::triggered, this, [this] {
    // The position is read before the model changes; -1 stands for no current item.
    const int index = VTAnal->currentItem() ? VTAnal->indexOfTopLevelItem(VTAnal->currentItem()) : -1;
    Change([this, index] { model_.RemoveFixedCode(index); });
  });
  connect(VTAnal, &QTreeWidget::currentItemChanged, this, [this] { ActDelAK->setEnabled(VTAnal->currentItem()); });

  connect(CEToo, &TBOButtonEdit::ButtonClicked, this, [this](int) { Change([this] { model_.PickTooliik(); }); });
  connect(CEYksus, &TBOButtonEdit::ButtonClicked, this, [this](int) { Change([this] { model_.PickAllyksus(); }); });
  connect(CETasuliik, &TBOButtonEdit::ButtonClicked, this, [this](int) { Change([this] { model_.PickTasuliik(); }); });
  // Cleared: the work type asked per employee, no fixed subunit or pay type.
  connect(CEToo, &TBOButtonEdit::ClearRequested, this, OnChange([this] { model_.SetTooliik(nullptr); }));
  connect(CEYksus, &TBOButtonEdit::ClearRequested, this, OnChange([this] { model_.SetAllyksus(nullptr); }));
  connect(CETasuliik, &TBOButtonEdit::ClearRequested, this, OnChange([this] { model_.SetTasuliik(nullptr); }));
  connect(DEKuupaev, &TDateEdit::DateChanged, this,
          [this](vix::TIntDate day) { Change([this, day] { model_.SetKuupaev(day); }); });
  connect(EAlgKell, &TClockEdit::MinutesChanged, this,
          [this](std::int32_t m) { Change([this, m] { model_.SetAlgKell(m); }); });
  connect(ELopKell, &TClockEdit::MinutesChanged, this,
          [this](std::int32_t m) { Change([this, m] { model_.SetLopKell(m); }); });
  // The duration is handed over when the edit is left or Enter is pressed, not at each key, so
  // half-typed text does not reach the model. TakeTyped covers the case where the edit is never
  // left.
  connect(EKestus, &QLineEdit::editingFinished, this,
          [this] { Change([this] { model_.KestusLeft(EKestus->text()); }); });
  // Ties a box to one flag of the model's asked set through a member pointer, so a further plain
  // flag needs just one more call. The codes box is not among them, since it stands for a count
  // and goes through SetAskCodes.
  const auto ask = [this](QCheckBox* box, bool TAddTooAsked::*flag) {
    connect(box, &QCheckBox::toggled, this,
            [this, flag](bool on) { Change([this, flag, on] { model_.Asked().*flag = on; }); });
  };
  ask(chbAlgKell, &TAddTooAsked::AlgKell);
  ask(chbLopKell, &TAddTooAsked::LopKell);
  ask(chbKestus, &TAddTooAsked::Kestus);
  ask(chbYksus, &TAddTooAsked::Yksus);
  ask(chbTasu, &TAddTooAsked::Tasuliik);
  connect(chbAnal, &QCheckBox::toggled, this, [this](bool on) { Change([this, on] { model_.SetAskCodes(on); }); });
  connect(SEAKCnt, &QSpinBox::valueChanged, this,
          [this](int n) { Change([this, n] { model_.SetAskedCodeCount(n); }); });
}

// Builds the page with the data entry order and the overlap and fit policies. cbErrAct stays empty
// here because its choices depend on the model's state and are filled in ShowValues.
void TFDlgWizAddTooWnd::BuildConf() {
  auto* grid = new QGridLayout(TSConf);
  grid->addWidget(new QLabel(QStringLiteral("Puuduvaid andmeid küsi järjestades töölepingud"), TSConf), 0, 0);
  CEOrderBy = new TBOButtonEdit(1, TSConf);
  CEOrderBy->setObjectName(QStringLiteral("CEOrderBy"));
  CEOrderBy->setReadOnly(true);
  grid->addWidget(CEOrderBy, 1, 0);
  grid->addWidget(new QLabel(QStringLiteral("Kui graafikus on tegevus mille toimumisaeg kattub siis"), TSConf), 2, 0);
  cbErrAct = new QComboBox(TSConf);
  cbErrAct->setObjectName(QStringLiteral("cbErrAct"));
  grid->addWidget(cbErrAct, 3, 0);
  LabFixAct = new QLabel(QStringLiteral("Kui uus tegevus ei mahu olemasoleva sisse siis"), TSConf);
  LabFixAct->setObjectName(QStringLiteral("LabFixAct"));
  grid->addWidget(LabFixAct, 4, 0);
  cbFixAct = new QComboBox(TSConf);
  cbFixAct->setObjectName(QStringLiteral("cbFixAct"));
  // The captions' order is the meaning of the fit value: the combo's index goes to SetFit
  // unchanged and Fit() comes back as an index.
  cbFixAct->addItems(TAddTooWizardModel::FitCaptions());
  grid->addWidget(cbFixAct, 5, 0);
  grid->setRowStretch(6, 1);
  connect(CEOrderBy, &TBOButtonEdit::ButtonClicked, this, [this](int) { Change([this] { model_.ChooseSortBy(); }); });
  connect(cbErrAct, &QComboBox::currentIndexChanged, this, [this](int index) {
    // The position in the list is not the policy, as the choices vary; the value is taken from the
    // item's data. No selection (-1) becomes atoNone.
    Change([this, index] { model_.SetOverlap(index < 0 ? atoNone : cbErrAct->itemData(index).toInt()); });
  });
  connect(cbFixAct, &QComboBox::currentIndexChanged, this,
          [this](int index) { Change([this, index] { model_.SetFit(index); }); });
}

// Puts the date label at layout position 0 and the tree below it. PageShown relies on this: it
// casts the page's layout to QVBoxLayout and keeps just position 0 when it refills the page.
void TFDlgWizAddTooWnd::BuildConfirm() {
  auto* box = new QVBoxLayout(TSConfirm);
  box->setSpacing(0);
  box->setContentsMargins(0, 0, 0, 4);
  LabInfKuupaev = new QLabel(TSConfirm);
  LabInfKuupaev->setObjectName(QStringLiteral("LabInfKuupaev"));
  box->addWidget(LabInfKuupaev);
  VTFinalList = new QTreeWidget(TSConfirm);
  VTFinalList->setObjectName(QStringLiteral("VTFinalList"));
  InstallSpaceTick(VTFinalList);
  box->addWidget(VTFinalList, 1);
  connect(VTFinalList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    // Setting ticks from code also raises itemChanged, so changes during a rebuild are ignored.
    // Ticks live in column 0 of top-level items; the child nodes are explanations and carry none.
    if (showingRows_ || column != 0 || item->parent()) return;
    const int row = VTFinalList->indexOfTopLevelItem(item);
    // The item's position serves as the model's row index, which holds because ShowRows adds one
    // top-level item per row, in order.
    Guarded([this, row, item] { model_.SetRowChecked(row, item->checkState(0) == Qt::Checked); });
    ShowFinalChecks();  // a refused tick is cleared on the item itself
  });
}

void TFDlgWizAddTooWnd::TakeTyped() {
  TFBaseWizardDlgWnd::TakeTyped();
  // isModified is true only for text the user edited, so a value written by ShowValues is not sent
  // back to the model as if typed.
  if (EKestus && EKestus->isModified()) model_.KestusLeft(EKestus->text());
}

// Writes the model's state to the controls of the setup and policy pages. Returns at once while
// CEToo is null, that is before BuildSetup has run.
void TFDlgWizAddTooWnd::ShowValues() {
  if (!CEToo) return;
  CEToo->setText(CaptionOf(model_.Tegevus()));
  DEKuupaev->SetDate(model_.Kuupaev());
  EAlgKell->SetMinutes(model_.AlgKell());
  ELopKell->SetMinutes(model_.LopKell());
  // setText also clears the edit's modified flag, which TakeTyped checks.
  EKestus->setText(TAddTooWizardModel::TimeText(model_.Kestus()));
  const bool times = model_.TimesEnabled(), extras = model_.ExtrasEnabled();
  for (QWidget* w : std::initializer_list<QWidget*>{EAlgKell, ELopKell, EKestus, chbAlgKell, chbLopKell, chbKestus})
    w->setEnabled(times);
  const TAddTooAsked& asked = model_.Asked();
  chbAlgKell->setChecked(asked.AlgKell);
  chbLopKell->setChecked(asked.LopKell);
  chbKestus->setChecked(asked.Kestus);
  chbYksus->setChecked(asked.Yksus);
  chbTasu->setChecked(asked.Tasuliik);
  for (QWidget* w : std::initializer_list<QWidget*>{chbYksus, chbTasu, chbAnal}) w->setEnabled(extras);
  // A fixed subunit or pay type can be chosen only while it is not asked per employee.
  CEYksus->setEnabled(extras && !asked.Yksus);
  CETasuliik->setEnabled(extras && !asked.Tasuliik);
  CEYksus->setText(CaptionOf(model_.Yksus()));
  CETasuliik->setText(CaptionOf(model_.TasuliikValue()));
  chbAnal->setChecked(asked.AnalCount > 0);
  // The range is set before the value, as the spin box clamps. Going from 0 to 3 asked codes, the
  // old range 0..0 would turn the 3 into 0; with 1..10 set first it stays 3. With nothing asked
  // the box is held at 0 and disabled, so unticking the box, not the spin box, is the way to zero.
  SEAKCnt->setRange(asked.AnalCount > 0 ? 1 : 0, asked.AnalCount > 0 ? 10 : 0);
  SEAKCnt->setValue(asked.AnalCount);
  SEAKCnt->setEnabled(asked.AnalCount > 0);
  {
    // clear() deletes the items, so the current one is remembered by position. With three codes
    // and the last one current (2), removing it leaves a count of 2, the bound check fails and
    // nothing is selected, which also disables deleting.
    const int current = VTAnal->currentItem() ? VTAnal->indexOfTopLevelItem(VTAnal->currentItem()) : -1;
    VTAnal->clear();
    const auto codes = model_.FixedCodes();
    for (int i = 0; codes && i < codes->GetCount(); ++i)
      new QTreeWidgetItem(VTAnal, QStringList{codes->GetItem(i)->Name(), codes->GetItem(i)->Kood()});
    if (current >= 0 && current < VTAnal->topLevelItemCount()) VTAnal->setCurrentItem(VTAnal->topLevelItem(current));
    VTAnal->setEnabled(extras);
    ActAddAK->setEnabled(extras);
    ActDelAK->setEnabled(extras && VTAnal->currentItem());
    BtnAddAnal->setEnabled(ActAddAK->isEnabled());
    BtnDelAnal->setEnabled(ActDelAK->isEnabled());
  }
  CEOrderBy->setText(model_.SortByText());
  CEOrderBy->setToolTip(model_.SortByHint());
  // Refilled each time from the choices the model offers now, with the policy value kept as item
  // data.
  cbErrAct->clear();
  for (int value : model_.OverlapChoices()) {
    cbErrAct->addItem(TAddTooWizardModel::OverlapCaption(value), value);
    if (value == model_.Overlap()) cbErrAct->setCurrentIndex(cbErrAct->count() - 1);
  }
  // A combo box makes its first added item current by itself. If the model's policy is not among
  // the choices, this takes that selection away, so no wrong policy is shown.
  if (cbErrAct->findData(model_.Overlap()) < 0) cbErrAct->setCurrentIndex(-1);
  cbFixAct->setCurrentIndex(model_.Fit());
  cbFixAct->setEnabled(model_.FitEnabled());
  LabFixAct->setEnabled(model_.FitEnabled());
}

// Rebuilds the whole tree from the model's rows and asked set: one ticked or unticked item per
// row, with its problems, lengthened shift and deletions as child nodes. Any item pointer held
// from before is dead afterwards.
void TFDlgWizAddTooWnd::ShowRows() {
  if (!VTFinalList) return;
  // Silences the itemChanged handler, as setCheckState below would otherwise report each tick back
  // to the model.
  showingRows_ = true;
  const TAddTooAsked& asked = model_.Asked();
  const QStringList headers = ConfirmationHeaders(asked);
  VTFinalList->clear();
  // An empty last column takes the rest of the width, so the problem, lengthened-shift and
  // delete nodes (spanning every column) are not cut at the content columns' end.
  VTFinalList->setColumnCount(static_cast<int>(headers.size()) + 1);
  VTFinalList->setHeaderLabels(headers + QStringList{QString()});
  VTFinalList->header()->setStretchLastSection(true);
  for (int c = 0; c < headers.size(); ++c) {
    // Columns are told apart by caption because which ones exist depends on the asked fields. The
    // first is 140 wide, the two times 50, the activity 100 and the others 80.
    const bool time = headers[c] == QLatin1String("Alates") || headers[c] == QLatin1String("Kuni");
    VTFinalList->header()->resizeSection(
        c, c == 0 ? 140 : (time ? 50 : (headers[c] == QLatin1String("Tegevus") ? 100 : 80)));
  }
  const auto rightAlign = [&](QTreeWidgetItem* node) {
    for (int c = 1; c < headers.size(); ++c)
      if (headers[c] == QLatin1String("Alates") || headers[c] == QLatin1String("Kuni"))
        node->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  };
  const auto textNode = [](QTreeWidgetItem* parent, const QString& text) {
    // The node is created under its parent first, as spanning takes effect only on an item already
    // in a tree. The tooltip repeats the text for when the window is too narrow.
    auto* node = new QTreeWidgetItem(parent, QStringList{text});
    node->setFirstColumnSpanned(true);
    node->setToolTip(0, text);
    return node;
  };
  const auto texts = [&](const IBOGraafikuItem& item) { return ConfirmationTexts(item, asked); };
  for (const TAddTooRow& r : model_.Rows()) {
    auto* top = new QTreeWidgetItem(VTFinalList, texts(r.Item));
    top->setCheckState(0, r.Checked ? Qt::Checked : Qt::Unchecked);
    rightAlign(top);
    // The row's own message, if there is one, heads the node in place of the general heading; the
    // errors follow under it. A message without errors gives a node with no children.
    if ((r.Vead && r.Vead->GetCount() > 0) || !r.Teade.isEmpty()) {
      auto* problems =
          textNode(top, r.Teade.isEmpty() ? QStringLiteral("Tegevuse valideerimisel leiti järgnevad vead") : r.Teade);
      for (int i = 0; r.Vead && i < r.Vead->GetCount(); ++i) textNode(problems, r.Vead->GetItem(i)->GetMessage());
    }
    // The lengthened activity is shown with the same columns as the row itself, one level deeper,
    // so its times can be compared with those above.
    if (r.Pikendatud) {
      auto* longer = textNode(top, QStringLiteral("Salvestamisele kuulub ka tegevus"));
      rightAlign(new QTreeWidgetItem(longer, texts(r.Pikendatud)));
    }
    if (const QStringList deleted = DeletedCaptions(r); !deleted.isEmpty()) {
      auto* gone = textNode(top, QStringLiteral("Kustutamisele kuuluvad tegevused"));
      for (const QString& caption : deleted) textNode(gone, caption);
    }
  }
  VTFinalList->expandAll();
  // Any return added above this line must reset the flag too, or the user's ticks would be ignored
  // from then on.
  showingRows_ = false;
}

// Brings the ticks in line with the model. ShowOnItemsInPlace gets the row count, a setter for one
// item's tick and ShowRows as the way to build the list anew.
void TFDlgWizAddTooWnd::ShowFinalChecks() {
  if (!VTFinalList) return;
  const std::vector<TAddTooRow>& rows = model_.Rows();
  ShowOnItemsInPlace(
      VTFinalList, static_cast<int>(rows.size()), showingRows_,
      [&](QTreeWidgetItem* item, int row) {
        item->setCheckState(0, rows[static_cast<std::size_t>(row)].Checked ? Qt::Checked : Qt::Unchecked);
      },
      [this] { ShowRows(); });
}

// Prepares the page just entered. The date and the fixed value labels are rewritten only when
// TSConfirm is reached going forward, while the tree is rebuilt on each showing of that page.
void TFDlgWizAddTooWnd::PageShown(QWidget* page, bool forward) {
  if (page == TSConfirm && forward) {
    LabInfKuupaev->setText(vix::lib::FormatIntDate(QStringLiteral("dddd, d. mmmm yyyy"), model_.Kuupaev()));
    // One label per fixed value: the first 6 pixels under the date, each further one directly
    // under the one before; the list 4 pixels under the last and 4 above the page's bottom.
    auto* box = static_cast<QVBoxLayout*>(TSConfirm->layout());
    // Empties the layout down to the date label. takeAt gives up the layout item but not its
    // widget, so the old labels are deleted here as well. The tree is spared: it remains a child
    // of the page and is added again below, after the new labels.
    while (box->count() > 1) {
      QLayoutItem* item = box->takeAt(1);
      if (item->widget() && item->widget() != VTFinalList) delete item->widget();
      delete item;
    }
    const QStringList fixed = model_.FixedValueTexts();
    if (!fixed.isEmpty()) box->addSpacing(6);
    for (const QString& text : fixed) {
      auto* label = new QLabel(text, TSConfirm);
      label->setObjectName(QStringLiteral("LabInfFixed"));
      box->addWidget(label);
    }
    box->addSpacing(4);
    box->addWidget(VTFinalList, 1);
  }
  TFBaseWizardDlgWnd::PageShown(page, forward);
  RefreshValues();
  // Comes after the base's handling and RefreshValues, so the tree shows the rows the model holds
  // at the end of them.
  if (page == TSConfirm) ShowRows();
}

// Carries out the model's verdict: fsStay shows the rows again on the same page, fsNext returns to
// TSSetup for another activity, and fsClose accepts the dialog.
void TFDlgWizAddTooWnd::Finish() {
  Guarded([this] {
    switch (model_.FinishAdd()) {
      case TAddTooWizardModel::fsStay:
        ShowRows();
        return;
      // Goes back one page at a time through the Back action, not by a jump. The loop ends only at
      // TSSetup, so each step must bring the wizard nearer to it.
      case TAddTooWizardModel::fsNext:
        while (CurrentPage() != TSSetup) ActBackExecute();
        RefreshValues();
        return;
      case TAddTooWizardModel::fsClose:
        accept();
        return;
    }
  });
}

// The model can refuse the cancel, depending on the page; the window then stays open.
void TFDlgWizAddTooWnd::reject() {
  if (model_.CanCancel(PageId(CurrentPage()))) TFBaseWizardDlgWnd::reject();
}

}  // namespace qor
