/*
 * Manages a user's markings on two tabs, adapting an inherited list dialog. Commands run on the
 * model, which calls back into the marking editor, and ReloadList then rebuilds the visible rows.
 * Ticks and focus flow the other way, from the view into the model, except while the list is being
 * filled. ShowMarkingsManager runs the dialog and takes the result from the model's Finish.
 */
#include "shell/month/dlgmargistusmngr.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTabBar>
#include <QToolBar>
#include <QTreeView>

#include "lib/exception.h"
#include "model/bomargistus.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "shell/base/appcontext.h"
#include "shell/edits/colors.h"
#include "shell/kit/treehelpers.h"
#include "shell/month/dlgbuildmargistus.h"

namespace qor {

namespace {

// Used while the dialog's members are being initialised, so without a data manager the constructor
// throws and no window appears.
vix::opf::IOPF& ContextDm() {
  const auto& dm = Session().DataManager;
  if (!dm) throw vix::Exception(QStringLiteral("Andmehaldur puudub"));
  return *dm;
}

}  // namespace

TFDlgMargistusMngrWnd::TFDlgMargistusMngrWnd(TUserOptions& options, vix::TBOID userID, QWidget* parent)
    : TFDlgOrderBOListWnd(parent),
      model_(std::make_unique<TMarkingsManagerModel>(ContextDm(), options, userID, WindowQuestions())) {
  setObjectName(QStringLiteral("FDlgMargistusMngrWnd"));
  setWindowTitle(QStringLiteral("Märgistused"));
  // The model starts the editors through these hooks, which makes this dialog the parent of the
  // editor windows.
  model_->NewMarking = [this](bool employee) { return NewMarkingDlg(employee, this); };
  model_->EditMarking = [this](TBOMargistus& m, bool employee) { return RunMarkingEditorDlg(m, employee, this); };

  ActMoveUp->setVisible(false);
  ActMoveDown->setVisible(false);
  // The inherited add and delete handlers are taken off first; otherwise one click would run both
  // those and the ones connected below.
  disconnect(ActAddItem, &QAction::triggered, this, nullptr);
  disconnect(ActDelItem, &QAction::triggered, this, nullptr);
  ActAddItem->setToolTip(QStringLiteral("Lisa"));
  ActDelItem->setToolTip(QStringLiteral("Kustuta"));
  ActEditItm = new QAction(QStringLiteral("Muuda"), this);
  ActEditItm->setObjectName(QStringLiteral("ActEditItm"));
  ActEditItm->setToolTip(QStringLiteral("Muuda andmeid"));
  addAction(ActEditItm);
  ToolBar->addAction(ActEditItm);
  // With OK hidden, the window is left by this one button, renamed to "close". Ticks go to the
  // model as they are made.
  if (ActCancel) ActCancel->setText(QStringLiteral("Sulge"));
  if (ActOK) ActOK->setVisible(false);

  tcTyyp = new QTabBar(PnlClient);
  tcTyyp->setObjectName(QStringLiteral("tcTyyp"));
  tcTyyp->addTab(QStringLiteral("Töötajad"));
  tcTyyp->addTab(QStringLiteral("Graafikud"));
  if (auto* layout = qobject_cast<QBoxLayout*>(PnlClient->layout())) layout->insertWidget(1, tcTyyp);

  rows_ = new QStandardItemModel(this);
  rows_->setHorizontalHeaderLabels({QStringLiteral("Nimi"), QStringLiteral("Veerg")});
  VTList->setModel(rows_);
  VTList->setRootIsDecorated(false);
  VTList->setHeaderHidden(false);
  VTList->setSelectionMode(QAbstractItemView::SingleSelection);
  VTList->header()->resizeSection(0, 258);
  VTList->header()->resizeSection(1, 120);
  InstallSpaceTick(VTList);

  connect(ActAddItem, &QAction::triggered, this, [this] {
    // Command and reload sit in one guarded step: if the command throws, the reload is skipped and
    // the list stays as it was.
    Guarded([this] {
      model_->Add();
      ReloadList();
    });
  });
  connect(ActDelItem, &QAction::triggered, this, [this] {
    Guarded([this] {
      model_->Delete();
      ReloadList();
    });
  });
  connect(ActEditItm, &QAction::triggered, this, [this] {
    Guarded([this] {
      model_->Edit();
      ReloadList();
    });
  });
  connect(tcTyyp, &QTabBar::currentChanged, this, [this](int tab) { Guarded([this, tab] { TabChanged(tab); }); });
  connect(rows_, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
    // Only column 0 carries a check box. Its row number is used directly as the model's row.
    if (!filling_ && item->column() == 0) model_->SetTicked(item->row(), item->checkState() == Qt::Checked);
  });
  // The selection model is fetched after setModel, which gives the view a new one; a connection
  // made earlier would watch the old one.
  connect(VTList->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
    if (filling_) return;
    model_->Focused = index.isValid() ? index.row() : -1;
    UpdateActions();
  });
  resize(440, 360);
  ReloadList();
}

TFDlgMargistusMngrWnd::~TFDlgMargistusMngrWnd() = default;

void TFDlgMargistusMngrWnd::AfterFirstShow() {
  // Calls TFBaseListDlgWnd's version by name, so an override in the direct base
  // TFDlgOrderBOListWnd would not run here.
  TFBaseListDlgWnd::AfterFirstShow();
  ActIsTreeList->setVisible(false);
  ReloadList();
}

void TFDlgMargistusMngrWnd::TabChanged(int tab) {
  model_->SetTab(tab);
  ReloadList();
}

void TFDlgMargistusMngrWnd::ReloadList() {
  // Removing and adding rows moves the view's current row and changes items. The flag keeps those
  // signals from overwriting the model's focus and ticks, which are still needed further down.
  filling_ = true;
  rows_->removeRows(0, rows_->rowCount());
  for (const auto& row : model_->Rows()) {
    TBOMargistus& m = *row.Marking;
    auto* name = new QStandardItem(TMarkingsManagerModel::RowCaption(m));
    name->setEditable(false);
    name->setCheckable(true);
    name->setCheckState(row.Ticked ? Qt::Checked : Qt::Unchecked);
    auto* column = new QStandardItem(TMarkingsManagerModel::ColumnCaption(m));
    column->setEditable(false);
    for (QStandardItem* item : {name, column}) {
      // A colour that does not convert to a valid QColor leaves the view's normal painting for
      // that part.
      if (const QColor bck = ToQColor(m.ColorBck()); bck.isValid()) item->setBackground(bck);
      if (const QColor txt = ToQColor(m.ColorTxt()); txt.isValid()) item->setForeground(txt);
    }
    rows_->appendRow({name, column});
  }
  VTList->setColumnHidden(1, !model_->ShowsColumn());
  // The focus is restored from the model while the flag is still set; -1 means no focused row.
  if (model_->Focused >= 0) VTList->setCurrentIndex(rows_->index(model_->Focused, 0));
  filling_ = false;
  UpdateActions();
}

void TFDlgMargistusMngrWnd::UpdateActions() {
  ActEditItm->setEnabled(model_->CanEdit());
  ActDelItem->setEnabled(model_->CanEdit());
}

vix::opf::IAnyBOList ShowMarkingsManager(TUserOptions& options, QWidget* parent) {
  const auto user = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(ContextDm().GetCurrentUser());
  TFDlgMargistusMngrWnd dialog(options, user ? user->GetID() : 0, parent);
  dialog.exec();
  // Finish runs however the dialog was closed; exec's result is not looked at.
  return dialog.Markings().Finish();
}

}  // namespace qor
