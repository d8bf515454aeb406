/*
 * Lets the user tick which reports a role holds, seen from the role or from the report. state_
 * owns the subject, rows, ticks and sort order, and the widgets are refilled from it after a
 * change of kind, subject or sorting. Tree row n is row n of state_, so sorting is done there and
 * not by the tree. filling_ marks signals caused by the dialog's own updates, which the handlers
 * must ignore. Columns have to be built before the rows, because FillTree reads the column count.
 */
#include "shell/security/dlgrolereports.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include "lib/exception.h"
#include "shell/base/appcontext.h"
#include "shell/base/bopicker.h"
#include "shell/edits/boedit.h"
#include "shell/kit/treehelpers.h"

namespace qor {

TFDlgRoleReportsWnd::TFDlgRoleReportsWnd(const std::shared_ptr<vix::opf::IOPF>& dm, vix::opf::IAnyBOList reports,
                                         QWidget* parent)
    : TFBaseDlg2BtnWnd(QStringLiteral("TFDlgRoleReportsWnd"), parent), state_(dm, std::move(reports)) {
  setWindowTitle(QStringLiteral("Rolli aruanded"));
  auto* layout = new QVBoxLayout(PnlClient);
  auto* top = new QHBoxLayout;
  CBObj = new QComboBox(PnlClient);
  CBObj->setObjectName(QStringLiteral("CBObj"));
  CBObj->addItems(TRoleReportsState::KindCaptions());
  CESubj = new TBOButtonEdit(1, PnlClient);
  CESubj->setObjectName(QStringLiteral("CESubj"));
  CESubj->setReadOnly(true);
  top->addWidget(CBObj);
  top->addWidget(CESubj, 1);
  VTList = new QTreeWidget(PnlClient);
  VTList->setObjectName(QStringLiteral("VTList"));
  VTList->setRootIsDecorated(false);
  VTList->header()->setSectionsClickable(true);
  VTList->header()->setSortIndicatorShown(false);
  InstallSpaceTick(VTList);
  layout->addLayout(top);
  layout->addWidget(VTList, 1);
  BuildColumns();
  resize(420, 460);

  // Connected after the captions were added: the first addItems moves the index from -1 to 0, and
  // that signal would otherwise reach KindChanged and open the picker.
  connect(CBObj, &QComboBox::currentIndexChanged, this, [this](int index) { Guarded([&] { KindChanged(index); }); });
  connect(CESubj, &TBOButtonEdit::ButtonClicked, this, [this] { Guarded([this] { PickSubject(); }); });
  connect(VTList, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* item, int column) { Guarded([&] { ItemChanged(item, column); }); });
  connect(VTList->header(), &QHeaderView::sectionClicked, this,
          [this](int column) { Guarded([&] { HeaderClicked(column); }); });
}

void TFDlgRoleReportsWnd::showEvent(QShowEvent* event) {
  TFBaseDlg2BtnWnd::showEvent(event);
  // A show event can come more than once in a window's life; the loading below must happen only
  // the first time, or it would repeat over the user's work.
  if (shown_) return;
  shown_ = true;
  Guarded([this] {
    state_.Show();
    // Without the flag, a Kind other than the index shown would run KindChanged and open the
    // picker while the dialog is still appearing.
    filling_ = true;
    CBObj->setCurrentIndex(static_cast<int>(state_.Kind()));
    filling_ = false;
    CESubj->setText(state_.SubjectText());
    BuildColumns();
    FillTree();
  });
}

// The kind is set first because the columns, rows and pick list are read from state_ afterwards.
// The tree is refilled before the picker opens, so cancelling the picker still leaves columns and
// rows that fit the new kind.
void TFDlgRoleReportsWnd::KindChanged(int index) {
  if (filling_ || index < 0) return;
  state_.SetKind(static_cast<TRoleReportsKind>(index));
  CESubj->clear();
  BuildColumns();
  FillTree();
  PickSubject();
}

void TFDlgRoleReportsWnd::PickSubject() {
  const vix::opf::IBaseBO chosen = PickBOFromList(state_.PickList(), QString(), nullptr, state_.Subject());
  // Leaving the picker without a choice keeps the present subject, its text and the rows.
  if (!chosen) return;
  state_.SetSubject(chosen);
  CESubj->setText(state_.SubjectText());
  FillTree();
}

void TFDlgRoleReportsWnd::BuildColumns() {
  const std::vector<TRoleReportsState::TColumn> columns = state_.Columns();
  QStringList captions;
  for (const auto& c : columns) captions << c.Caption;
  VTList->clear();
  VTList->setColumnCount(static_cast<int>(columns.size()));
  VTList->setHeaderLabels(captions);
  QHeaderView* header = VTList->header();
  header->setStretchLastSection(columns.size() == 1);
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    // A width of 0 asks for a column fitted to its contents; another value, say 120, becomes the
    // starting width in pixels and the user can drag it. A single column is stretched across the
    // list.
    if (columns[i].Width == 0) {
      header->setSectionResizeMode(i, QHeaderView::ResizeToContents);
    } else {
      header->setSectionResizeMode(i, QHeaderView::Interactive);
      header->resizeSection(i, columns[i].Width);
    }
  }
}

void TFDlgRoleReportsWnd::FillTree() {
  // The items belong to the tree from their creation, so setting their text, flags and tick emits
  // itemChanged; the flag keeps ItemChanged from writing these back to state_.
  filling_ = true;
  VTList->clear();
  const int columns = VTList->columnCount();
  for (int row = 0; row < state_.RowCount(); ++row) {
    auto* item = new QTreeWidgetItem(VTList);
    for (int c = 0; c < columns; ++c) item->setText(c, state_.Text(row, c));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, state_.Checked(row) ? Qt::Checked : Qt::Unchecked);
  }
  QHeaderView* header = VTList->header();
  // The arrow only reports the order held by state_. A negative SortColumn means no sorting, and
  // the arrow is hidden.
  header->setSortIndicatorShown(state_.SortColumn() >= 0);
  if (state_.SortColumn() >= 0)
    header->setSortIndicator(state_.SortColumn(), state_.SortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
  filling_ = false;
}

void TFDlgRoleReportsWnd::ItemChanged(QTreeWidgetItem* item, int column) {
  if (filling_ || column != 0) return;
  const int row = VTList->indexOfTopLevelItem(item);
  state_.SetChecked(row, item->checkState(0) == Qt::Checked);
  filling_ = true;
  // The tick is read back because state_ has the last word: if it did not accept the change, the
  // box returns to its former state. The flag stops this correction from entering the handler
  // again.
  item->setCheckState(0, state_.Checked(row) ? Qt::Checked : Qt::Unchecked);
  filling_ = false;
}

void TFDlgRoleReportsWnd::HeaderClicked(int column) {
  // Remembered as texts because FillTree deletes the items and the sort moves rows, so neither a
  // pointer nor a row number would find the row again.
  const std::vector<QStringList> current = RowTextsOfCurrent(VTList);  // stays current after the sort
  state_.SortBy(column);
  FillTree();
  FocusRowWithTexts(VTList, current);
}

void TFDlgRoleReportsWnd::ActOKExecute() {
  // Comes before the base step, so an exception here means that the base step is not reached.
  state_.Ok();
  TFBaseDlg2BtnWnd::ActOKExecute();
}

void TFDlgRoleReportsWnd::reject() {
  // The base reject stands outside the guarded step and tests no result, so closing does not
  // depend on how Cancel went.
  Guarded([this] { state_.Cancel(); });
  TFBaseDlg2BtnWnd::reject();
}

void ShowRoleReportsDlg(QWidget* parent, const vix::opf::IAnyBOList& reports) {
  // The dialog and its state live on the stack until exec returns. The result is not needed, as
  // ActOKExecute and reject have already told the state what to do.
  TFDlgRoleReportsWnd dlg(Session().DataManager, reports, parent);
  dlg.exec();
}

}  // namespace qor
