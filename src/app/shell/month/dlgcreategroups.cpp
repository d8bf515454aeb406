/*
 * Builds a grouping step by step: the user ticks rows, names the result and presses OK, which has
 * the model add a group from the ticks. ShowRows redraws the list from the model after each
 * attempt, and the dialog closes once the model reports it is done. CreateGroupingDlg then has the
 * model finish or drop the grouping.
 */
#include "shell/month/dlgcreategroups.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "shell/base/appcontext.h"

namespace qor {

TFDlgCreateGroupsWnd::TFDlgCreateGroupsWnd(const vix::opf::IAnyBOList& items, TAddGroupCallback callback,
                                           QWidget* parent)
    : TFBaseDlg2BtnWnd(QStringLiteral("TFDlgCreateGroupsWnd"), parent),
      model_(std::make_unique<TCreateGroupsModel>(GetDataManager(), WindowQuestions(), items, std::move(callback))) {
  setWindowTitle(TCreateGroupsModel::Caption());
  ActOK->setText(QStringLiteral("Lisa grupp"));
  auto* layout = new QVBoxLayout(PnlClient);
  PnlTop = new QWidget(PnlClient);
  PnlTop->setObjectName(QStringLiteral("PnlTop"));
  auto* top = new QHBoxLayout(PnlTop);
  top->setContentsMargins(0, 0, 0, 0);
  EName = new QLineEdit(PnlTop);
  EName->setObjectName(QStringLiteral("EName"));
  LabGName = FocusLabel(QStringLiteral("&Grupeeringu nimi"), EName, PnlTop);
  LabGName->setObjectName(QStringLiteral("LabGName"));
  top->addWidget(LabGName);
  top->addWidget(EName, 1);
  VTList = new QTreeWidget(PnlClient);
  VTList->setObjectName(QStringLiteral("VTList"));
  VTList->setHeaderHidden(true);
  VTList->setRootIsDecorated(false);
  layout->addWidget(PnlTop);
  layout->addWidget(VTList, 1);
  // textEdited fires for typing but not for setText, so ShowRows can write the model's name into
  // the field without an echo.
  connect(EName, &QLineEdit::textEdited, this, [this](const QString& text) { model_->SetName(text); });
  connect(VTList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
    // Changes made while ShowRows fills the list are not the user's ticks and must not reach the
    // model.
    if (showing_) return;
    model_->SetChecked(VTList->indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked);
    UpdateOK();
  });
  resize(360, 400);
  ShowRows();
}

TFDlgCreateGroupsWnd::~TFDlgCreateGroupsWnd() = default;

// List items are added in model order, so an item's top-level index is its model row. The tick
// handler depends on this; sorting the list would break it.
void TFDlgCreateGroupsWnd::ShowRows() {
  showing_ = true;
  VTList->clear();
  QList<QTreeWidgetItem*> rows;
  for (int i = 0; i < model_->RowCount(); ++i) {
    auto* item = new QTreeWidgetItem({model_->RowText(i)});
    item->setCheckState(0, model_->Checked(i) ? Qt::Checked : Qt::Unchecked);
    rows << item;
  }
  VTList->addTopLevelItems(rows);
  if (!rows.isEmpty()) VTList->setCurrentItem(rows.first());
  EName->setText(model_->Name());
  showing_ = false;
  UpdateOK();
}

void TFDlgCreateGroupsWnd::UpdateOK() { ActOK->setEnabled(model_->OkEnabled()); }

// The name goes in before AddGroup. The rows are shown again whatever the result, since the model
// may have changed them; on false the dialog stays open for the next group.
void TFDlgCreateGroupsWnd::ActOKExecute() {
  if (!model_->OkEnabled()) return;
  model_->SetName(EName->text());
  const bool done = model_->AddGroup();
  ShowRows();
  if (done) accept();
}

IBOGrupp CreateGroupingDlg(const vix::opf::IAnyBOList& rows) {
  TFDlgCreateGroupsWnd dialog(rows);
  const bool ok = dialog.exec() == QDialog::Accepted;
  // Close is called for Cancel too, so the model can settle both outcomes while the dialog still
  // lives.
  return dialog.Model().Close(ok);
}

}  // namespace qor
