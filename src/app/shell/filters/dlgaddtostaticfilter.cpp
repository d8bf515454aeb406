/*
 * Lets the user tick candidates for a static list, by hand or through a date range. The model
 * holds the checks and the dates, and the widgets mirror them: date changes and the two menu
 * commands alter the model and then call ShowChecks, while a tick in one row goes through
 * itemChanged. Each row carries its model index, which links the two sides. SelectItems runs the
 * dialog and, when it is accepted, reads the dates and the chosen candidates from the model.
 */
#include "shell/filters/dlgaddtostaticfilter.h"

#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

#include "shell/base/appcontext.h"
#include "shell/edits/dateedit.h"
#include "shell/kit/treehelpers.h"
#include "views/filters/addtostaticlist.h"

namespace qor {

using vix::TIntDate;
using vix::opf::IAnyBOList;

TFDlgAddToStaticFilterWnd::TFDlgAddToStaticFilterWnd(IAnyBOList candidates, TIntDate alates, TIntDate kuni,
                                                     QWidget* parent)
    : TFBaseDlg2BtnWnd(QStringLiteral("TFDlgAddToStaticFilterWnd"), parent),
      model_(std::make_unique<TAddToStaticListModel>(std::move(candidates))) {
  setObjectName(QStringLiteral("FDlgAddToStaticFilterWnd"));
  setWindowTitle(QStringLiteral("Lisa nimekirja..."));
  auto* page = new QVBoxLayout(PnlClient);
  auto* dates = new QHBoxLayout;
  DEAlgD = new TDateEdit(PnlClient);
  DEAlgD->setObjectName(QStringLiteral("DEAlgD"));
  DELopD = new TDateEdit(PnlClient);
  DELopD->setObjectName(QStringLiteral("DELopD"));
  SetupDateEdit(DEAlgD);
  SetupDateEdit(DELopD);
  dates->addWidget(FocusLabel(QStringLiteral("&Alates"), DEAlgD, PnlClient));
  dates->addWidget(DEAlgD);
  dates->addSpacing(16);
  dates->addWidget(FocusLabel(QStringLiteral("&Kuni"), DELopD, PnlClient));
  dates->addWidget(DELopD);
  dates->addStretch(1);
  page->addLayout(dates);
  VTList = new QTreeWidget(PnlClient);
  VTList->setObjectName(QStringLiteral("VTList"));
  VTList->setRootIsDecorated(false);
  VTList->setAllColumnsShowFocus(true);
  VTList->setUniformRowHeights(true);
  VTList->setContextMenuPolicy(Qt::CustomContextMenu);
  InstallSpaceTick(VTList);
  page->addWidget(VTList, 1);

  const std::vector<TAddToStaticListColumn> columns = model_->Columns();
  QStringList captions;
  for (const auto& c : columns) captions << c.Caption;
  VTList->setHeaderLabels(captions);
  QHeaderView* header = VTList->header();
  header->setStretchLastSection(false);
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    const int width = columns[static_cast<std::size_t>(i)].Width;
    // A negative width marks a column that takes the space left over; the others start at their
    // given width and can be dragged.
    header->setSectionResizeMode(i, width < 0 ? QHeaderView::Stretch : QHeaderView::Interactive);
    if (width >= 0) header->resizeSection(i, width);
  }
  QList<QTreeWidgetItem*> rows;
  rows.reserve(model_->Count());
  for (int r = 0; r < model_->Count(); ++r) {
    QStringList texts;
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) texts << model_->CellText(r, c);
    auto* item = new QTreeWidgetItem(texts);
    // itemChanged reads this index back to know which candidate the row stands for.
    item->setData(0, Qt::UserRole, r);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    rows << item;
  }
  VTList->addTopLevelItems(rows);

  PopMList = new QMenu(this);
  pmiCheckAll = PopMList->addAction(QStringLiteral("Vali kõik"));
  pmiUncheckAll = PopMList->addAction(QStringLiteral("Tühista kõik"));
  connect(pmiCheckAll, &QAction::triggered, this, [this] {
    model_->CheckAll();
    ShowChecks();
  });
  connect(pmiUncheckAll, &QAction::triggered, this, [this] {
    model_->UncheckAll();
    ShowChecks();
  });
  connect(VTList, &QTreeWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopMList->popup(VTList->viewport()->mapToGlobal(at)); });

  // The given dates check the candidates valid in them; both empty: every candidate.
  DEAlgD->SetDate(alates);
  DELopD->SetDate(kuni);
  if (alates != vix::NoDate || kuni != vix::NoDate) model_->SetDates(alates, kuni);
  ShowChecks();
  // Connected after the dates and checks are filled in, so that the filling is not taken for a
  // change by the user. Otherwise the first date could reach the model while the second edit still
  // held its old one.
  connect(DEAlgD, &TDateEdit::DateChanged, this, [this] { datesChanged(); });
  connect(DELopD, &TDateEdit::DateChanged, this, [this] { datesChanged(); });
  connect(VTList, &QTreeWidget::itemChanged, this, &TFDlgAddToStaticFilterWnd::itemChanged);
  resize(560, 420);
}

// Defined here because the header only declares TAddToStaticListModel, and unique_ptr needs the
// complete type to delete it.
TFDlgAddToStaticFilterWnd::~TFDlgAddToStaticFilterWnd() = default;

void TFDlgAddToStaticFilterWnd::ShowChecks() {
  // setCheckState makes the tree emit itemChanged, which would send each redrawn box to the model
  // as if the user had ticked it.
  const QSignalBlocker block(VTList);
  // Position r in the tree is row r of the model because the rows were added in model order.
  for (int r = 0; r < VTList->topLevelItemCount(); ++r)
    VTList->topLevelItem(r)->setCheckState(0, model_->Checked(r) ? Qt::Checked : Qt::Unchecked);
  ActOK->setEnabled(model_->CanOK());
}

void TFDlgAddToStaticFilterWnd::datesChanged() {
  // Both dates are passed on even when both are empty, so clearing them reaches the model too,
  // unlike in the constructor.
  model_->SetDates(DEAlgD->Date(), DELopD->Date());
  ShowChecks();
}

void TFDlgAddToStaticFilterWnd::itemChanged(QTreeWidgetItem* item, int column) {
  // The check boxes are in column 0, so a change in another column says nothing about the choice.
  if (column != 0 || !item) return;
  const int row = item->data(0, Qt::UserRole).toInt();
  if (item->checkState(0) == Qt::Checked) {
    Guarded([&] { model_->UserCheck(row, WindowQuestions()); });
  } else {
    model_->Uncheck(row);
  }
  // The box already shows what the user clicked, but the model has the last word: the box is set
  // from Checked again, with the signals blocked so that this does not call itemChanged once more.
  const QSignalBlocker block(VTList);
  item->setCheckState(0, model_->Checked(row) ? Qt::Checked : Qt::Unchecked);
  ActOK->setEnabled(model_->CanOK());
}

void TFDlgAddToStaticFilterWnd::ActOKExecute() {
  // With nothing acceptable chosen the base is not called and the dialog stays as it is.
  if (!model_->CanOK()) return;
  TFBaseDlg2BtnWnd::ActOKExecute();
}

IAnyBOList TFDlgAddToStaticFilterWnd::SelectItems(const IAnyBOList& candidates, TIntDate& alates, TIntDate& kuni,
                                                  QWidget* parent) {
  TFDlgAddToStaticFilterWnd dialog(candidates, alates, kuni, parent);
  // The dialog works on its own copies of the dates, and the caller's are written only after this
  // test.
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  alates = dialog.Model().Alates();
  kuni = dialog.Model().Kuni();
  return dialog.Model().Chosen();
}

}  // namespace qor
