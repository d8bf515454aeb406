/*
 * Asks for the work data of one employee after another in a single dialog. Build creates widgets
 * only for the fields the model asks for, so a field pointer may be null and users of it must test
 * for that. Edits go to the model through Change, and ShowValues writes the model's values back
 * into the widgets. OK takes over unfinished typing and lets the model decide between closing and
 * showing the employee it now stands on. Entering an empty picker, or a code list with codes still
 * to ask, starts the question by itself.
 */
#include "shell/wizards/dlggettegevusdata.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTime>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/registers.h"
#include "model/tooajaanal.h"
#include "shell/edits/boedit.h"
#include "shell/edits/clockedit.h"
#include "shell/wizards/wizardedits.h"
#include "views/wizards/wizaddtoo.h"

namespace qor {

// The model is held by reference and must outlive the dialog. The widgets have to exist before
// ShowEmployee fills them and sets the focus.
TDlgGetTegevusDataWnd::TDlgGetTegevusDataWnd(TGetTegevusDataModel& model, QWidget* parent)
    : TFBaseDlg2BtnWnd(QStringLiteral("TDlgGetTegevusDataWnd"), parent), model_(model) {
  setWindowTitle(model_.Caption());
  Build();
  ShowEmployee();
}

void TDlgGetTegevusDataWnd::Build() {
  auto* page = new QVBoxLayout(PnlClient);
  auto* head = new QGridLayout();
  page->addLayout(head);
  LabCounter = new QLabel(PnlClient);
  LabCounter->setObjectName(QStringLiteral("LabCounter"));
  PBEmployees = new QProgressBar(PnlClient);
  PBEmployees->setObjectName(QStringLiteral("PBEmployees"));
  PBEmployees->setTextVisible(false);
  PBEmployees->setMaximumHeight(12);
  // At least 1, because a QProgressBar with the range 0 to 0 shows a busy animation instead of a
  // position.
  PBEmployees->setRange(0, std::max(model_.Count(), 1));
  LabNimi = new QLabel(PnlClient);
  LabNimi->setObjectName(QStringLiteral("LabNimi"));
  QFont bold = LabNimi->font();
  bold.setBold(true);
  LabNimi->setFont(bold);
  LabLeping = new QLabel(PnlClient);
  LabLeping->setObjectName(QStringLiteral("LabLeping"));
  head->addWidget(LabCounter, 0, 0);
  head->addWidget(PBEmployees, 0, 1);
  head->addWidget(LabNimi, 1, 0, 1, 2);
  head->addWidget(LabLeping, 2, 0, 1, 2);
  head->setColumnStretch(1, 1);

  auto* grid = new QGridLayout();
  page->addLayout(grid);
  // Counts only the rows really used, so a field that is not asked for leaves no gap.
  int row = 0;
  const auto named = [](QWidget* w, const char* name) { w->setObjectName(QString::fromLatin1(name)); };
  if (model_.Asks(tdfAlgKell)) {
    EAlgKell = NewClockEdit(PnlClient, "EAlgKell");
    EAlgKell->SetAllowEmpty(false);
    EAlgKell->setFixedWidth(73);
    grid->addWidget(FocusLabel(QStringLiteral("&Algkell"), EAlgKell, PnlClient), row, 0);
    grid->addWidget(EAlgKell, row++, 1);
    connect(EAlgKell, &TClockEdit::MinutesChanged, this,
            [this](std::int32_t m) { Change([this, m] { model_.SetAlgKell(m); }); });
  }
  if (model_.Asks(tdfKestus)) {
    // Created here but placed further down, where KestusBesideEnd chooses the cell. Qt's default
    // tab order follows creation, so the duration comes between start and end time.
    EKestus = NewKestusEdit(PnlClient, "EKestus");
    EKestus->setFixedWidth(65);
    connect(EKestus, &QLineEdit::editingFinished, this,
            [this] { Change([this] { model_.KestusLeft(EKestus->text()); }); });
  }
  if (model_.Asks(tdfLopKell)) {
    ELopKell = NewClockEdit(PnlClient, "ELopKell");
    ELopKell->SetAllowEmpty(false);
    ELopKell->setFixedWidth(73);
    grid->addWidget(FocusLabel(QStringLiteral("&Lõpkell"), ELopKell, PnlClient), row, 0);
    grid->addWidget(ELopKell, row, 1);
    // With start, end and duration asked for, the duration shares row 1 with the end time in
    // columns 2 and 3; if it does not belong beside the end, it gets row 2 for itself.
    if (EKestus && model_.KestusBesideEnd()) {
      grid->addWidget(FocusLabel(QStringLiteral("&Kestus"), EKestus, PnlClient), row, 2);
      grid->addWidget(EKestus, row, 3);
    }
    ++row;
    connect(ELopKell, &TClockEdit::MinutesChanged, this,
            [this](std::int32_t m) { Change([this, m] { model_.SetLopKell(m); }); });
  }
  if (EKestus && !model_.KestusBesideEnd()) {
    grid->addWidget(FocusLabel(QStringLiteral("&Kestus"), EKestus, PnlClient), row, 0);
    grid->addWidget(EKestus, row++, 1);
  }
  // Makes one picker row, or returns null and uses no row when the field is not asked for. The
  // cast gives both returns the same type, which the lambda's deduced return type requires. The
  // edit spans columns 1 to 4, past a duration beside the end time, and column 4 takes the spare
  // width.
  const auto picker = [&](TTegevusDataField field, const QString& caption, const char* name,
                          void (TGetTegevusDataModel::*pick)()) {
    if (!model_.Asks(field)) return static_cast<TBOButtonEdit*>(nullptr);
    auto* edit = new TBOButtonEdit(1, PnlClient);
    named(edit, name);
    edit->setReadOnly(true);
    // The filter sees the focus arriving, which lets an empty picker open without a click.
    edit->installEventFilter(this);
    grid->addWidget(FocusLabel(caption, edit, PnlClient), row, 0);
    grid->addWidget(edit, row++, 1, 1, 4);
    connect(edit, &TBOButtonEdit::ButtonClicked, this,
            [this, pick](int) { Change([this, pick] { (model_.*pick)(); }); });
    return edit;
  };
  CETooliik = picker(tdfTooliik, QStringLiteral("&Tegevus"), "CETooliik", &TGetTegevusDataModel::PickTooliik);
  CEYksus = picker(tdfYksus, QStringLiteral("Allük&sus"), "CEYksus", &TGetTegevusDataModel::PickYksus);
  CETasuliik = picker(tdfTasuliik, QStringLiteral("Tas&uliik"), "CETasuliik", &TGetTegevusDataModel::PickTasuliik);
  grid->setColumnStretch(4, 1);
  if (model_.Asks(tdfAnal)) {
    VTAnal = new QTreeWidget(PnlClient);
    named(VTAnal, "VTAnal");
    VTAnal->setHeaderLabels({QStringLiteral("Nimi"), QStringLiteral("Kood")});
    VTAnal->setRootIsDecorated(false);
    // The name column takes the free width instead of the last one, and the code column starts at
    // 100 pixels.
    VTAnal->header()->setStretchLastSection(false);
    VTAnal->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    VTAnal->header()->resizeSection(1, 100);
    VTAnal->setMinimumHeight(110);
    VTAnal->installEventFilter(this);
    VTAnal->setContextMenuPolicy(Qt::ActionsContextMenu);
    ActAddAnal = new QAction(QStringLiteral("Lisa analüütikakood"), VTAnal);
    ActAddAnal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    // Limits the shortcut to the moment when the list itself has the focus, so the same keys in a
    // text field do not change the codes.
    ActAddAnal->setShortcutContext(Qt::WidgetShortcut);
    ActDelAnal = new QAction(QStringLiteral("Kustuta analüütikakood"), VTAnal);
    ActDelAnal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ActDelAnal->setShortcutContext(Qt::WidgetShortcut);
    VTAnal->addAction(ActAddAnal);
    VTAnal->addAction(ActDelAnal);
    page->addWidget(FocusLabel(QStringLiteral("A&nalüütikakoodid"), VTAnal, PnlClient));
    page->addWidget(VTAnal, 1);
    connect(ActAddAnal, &QAction::triggered, this, [this] { Change([this] { model_.AddCode(); }); });
    connect(ActDelAnal, &QAction::triggered, this, [this] {
      // Read before Change, while the item is still there, since ShowValues clears the list.
      // Without a current item the model receives -1.
      const int index = VTAnal->currentItem() ? VTAnal->indexOfTopLevelItem(VTAnal->currentItem()) : -1;
      Change([this, index] { model_.RemoveCode(index); });
    });
  } else {
    page->addStretch(1);
  }
  setMinimumWidth(380);
}

QWidget* TDlgGetTegevusDataWnd::FieldWidget(TTegevusDataField field) const {
  switch (field) {
    case tdfAlgKell:
      return EAlgKell;
    case tdfLopKell:
      return ELopKell;
    case tdfKestus:
      return EKestus;
    case tdfTooliik:
      return CETooliik;
    case tdfYksus:
      return CEYksus;
    case tdfTasuliik:
      return CETasuliik;
    case tdfAnal:
      return VTAnal;
    default:
      return nullptr;
  }
}

void TDlgGetTegevusDataWnd::ShowValues() {
  LabCounter->setText(model_.CounterText());
  // Index counts from 0: the first of five employees shows 1, the last shows 5. The minimum
  // matters once the index passes the end, as QProgressBar ignores a value outside its range.
  PBEmployees->setValue(std::min(model_.Index() + 1, PBEmployees->maximum()));
  LabNimi->setText(model_.Taisnimi());
  LabLeping->setText(model_.LepingText());
  if (EAlgKell) EAlgKell->SetMinutes(model_.AlgKell());
  if (ELopKell) ELopKell->SetMinutes(model_.LopKell());
  // setText also resets the edit's modified flag, so TakeTyped will not take a duration written by
  // the program for one typed by the user.
  if (EKestus) EKestus->setText(TAddTooWizardModel::TimeText(model_.Kestus()));
  if (CETooliik) CETooliik->setText(CaptionOf(model_.Tooliik()));
  if (CEYksus) CEYksus->setText(CaptionOf(model_.Yksus()));
  if (CETasuliik) CETasuliik->setText(CaptionOf(model_.Tasuliik()));
  if (VTAnal) {
    // Remembered by number, as clear deletes the items. If the last of three codes is removed,
    // index 2 is clamped to 1 and the new last code becomes current.
    const int current = VTAnal->currentItem() ? VTAnal->indexOfTopLevelItem(VTAnal->currentItem()) : -1;
    VTAnal->clear();
    const auto codes = model_.Codes();
    // A null code list ends the loop at once and leaves the list empty.
    for (int i = 0; codes && i < codes->GetCount(); ++i) {
      const IBOAnalyytikaKood code = codes->GetItem(i);
      new QTreeWidgetItem(VTAnal, QStringList{code->Name(), code->Kood()});
    }
    if (VTAnal->topLevelItemCount() > 0)
      VTAnal->setCurrentItem(VTAnal->topLevelItem(std::clamp(current, 0, VTAnal->topLevelItemCount() - 1)));
    ActDelAnal->setEnabled(VTAnal->topLevelItemCount() > 0);
  }
}

void TDlgGetTegevusDataWnd::TakeTyped() {
  TFBaseDlg2BtnWnd::TakeTyped();
  // The duration typed and not left yet counts as left.
  if (EKestus && EKestus->isModified()) model_.KestusLeft(EKestus->text());
}

// Refreshes the values before moving the focus, because the event filter looks at the text to
// decide whether a picker is empty. FirstField may be null when the model names a field without a
// widget.
void TDlgGetTegevusDataWnd::ShowEmployee() {
  RefreshValues();
  adjustSize();
  if (QWidget* first = FirstField()) first->setFocus();
}

QWidget* TDlgGetTegevusDataWnd::FirstField() { return FieldWidget(model_.FirstField()); }

bool TDlgGetTegevusDataWnd::eventFilter(QObject* watched, QEvent* event) {
  // The window getting the keyboard back (after a chooser closed) enters no field.
  const auto reason = event->type() == QEvent::FocusIn ? static_cast<QFocusEvent*>(event)->reason() : Qt::NoFocusReason;
  if (event->type() == QEvent::FocusIn && !Showing() && reason != Qt::ActiveWindowFocusReason &&
      reason != Qt::PopupFocusReason) {
    // An empty picker opens when entered; the code list asks the codes still to be asked.
    // (After the focus change: the timer's context is the dialog, so it never outlives it.)
    if (watched == VTAnal && model_.CodesToAsk() > 0) {
      QTimer::singleShot(0, this, [this] { Change([this] { model_.AskCodes(); }); });
    } else if (auto* edit = qobject_cast<TBOButtonEdit*>(watched); edit && edit->text().isEmpty()) {
      QTimer::singleShot(0, this, [edit] {
        // Checked again because the text or the focus may have changed before the timer ran. The
        // signal takes the same path as a click on the button, so the choice reaches the model
        // through Change.
        if (edit->text().isEmpty() && edit->hasFocus()) Q_EMIT edit->ButtonClicked(0);
      });
    }
  }
  // The event is passed on in either case, so the focus change itself goes ahead.
  return TFBaseDlg2BtnWnd::eventFilter(watched, event);
}

void TDlgGetTegevusDataWnd::ActOKExecute() {
  // Must come before Ok, which would otherwise judge the entry without the duration still being
  // typed.
  TakeTyped();
  if (model_.Ok()) {
    accept();
    return;
  }
  // The same dialog goes on in use: its values, size and focus are set for the employee the model
  // now stands on.
  ShowEmployee();
}

void TDlgGetTegevusDataWnd::reject() {
  // Starts as false, so the dialog stays open unless Cancel returns true, also when the guarded
  // step ends before the assignment.
  bool close = false;
  Guarded([&] { close = model_.Cancel(); });
  if (close) TFBaseDlg2BtnWnd::reject();
}

void RunTegevusDataEntry(TAddTooWizardModel& wizard, QWidget* parent) {
  TGetTegevusDataModel model(wizard);
  // With nothing to ask, no dialog appears. Otherwise the dialog is declared after the model and
  // so destroyed before it, which keeps its reference valid.
  if (model.Done()) return;
  TDlgGetTegevusDataWnd dialog(model, parent);
  dialog.exec();
}

}  // namespace qor
