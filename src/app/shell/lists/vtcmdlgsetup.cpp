#include "shell/lists/vtcmdlgsetup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/kit/keyboardorder.h"
#include "shell/kit/treehelpers.h"
#include "shell/lists/vtcolumnmanager.h"
#include "views/lists/vtsearch.h"

namespace qor {

TVTColMngrSetupDlg::TVTColMngrSetupDlg(const TVTColumnManager& manager, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Otsingu seaded"));
  setObjectName(QStringLiteral("TVTColMngrSetupDlg"));
  setMinimumSize(290, 290);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("&Tüüp"), this);
  CBTyyp = new QComboBox(this);
  for (int mode = 0; mode < 4; ++mode) CBTyyp->addItem(SearchModeText(mode));
  label->setBuddy(CBTyyp);
  layout->addWidget(label);
  layout->addWidget(CBTyyp);

  auto* group = new QGroupBox(QStringLiteral(" Otsi "), this);
  auto* groupLayout = new QVBoxLayout(group);
  RBColAct = new QRadioButton(QStringLiteral("&Aktiivse veeru järgi"), group);
  RBColSort = new QRadioButton(QStringLiteral("&Sorteeritud veeru järgi"), group);
  RBColSel = new QRadioButton(QStringLiteral("&Valitud veergude järgi"), group);
  LBVeerud = new QListWidget(group);
  // The row the keys reach shows highlighted, as in the lists of the other windows.
  InstallCurrentRowGuard(LBVeerud);
  for (QWidget* w : std::initializer_list<QWidget*>{RBColAct, RBColSort, RBColSel, LBVeerud}) groupLayout->addWidget(w);
  layout->addWidget(group, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  BtnOK = new QPushButton(QStringLiteral("OK"), this);
  BtnOK->setDefault(true);
  BtnCancel = new QPushButton(QStringLiteral("Tühista"), this);
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  layout->addLayout(buttons);
  connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  SpreadAltLetters(this);  // "&OK", and "Tühista" a letter "&Tüüp" leaves it

  // The visible columns in index order.
  if (const QTreeView* tree = manager.Tree()) {
    const QAbstractItemModel* model = tree->model();
    const std::vector<int>& ids = manager.SearchColumnIds();
    const TVTHeaderState state = manager.HeaderState();
    for (std::size_t i = 0; i < state.size(); ++i) {
      if (!state[i].Visible) continue;
      auto* item = new QListWidgetItem(model->headerData(static_cast<int>(i), Qt::Horizontal).toString(), LBVeerud);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(std::find(ids.begin(), ids.end(), state[i].Tag) != ids.end() ? Qt::Checked : Qt::Unchecked);
      tags_.push_back(state[i].Tag);
    }
  }
  CBTyyp->setCurrentIndex(manager.SearchMode());
  (manager.ColumnMode() == 1 ? RBColSort : manager.ColumnMode() == 2 ? RBColSel : RBColAct)->setChecked(true);

  for (QRadioButton* rb : {RBColAct, RBColSort, RBColSel})
    connect(rb, &QRadioButton::toggled, this, [this] { update(); });
  connect(CBTyyp, &QComboBox::currentIndexChanged, this, [this] { update(); });
  connect(LBVeerud, &QListWidget::itemChanged, this, [this] { update(); });
  update();
}

void TVTColMngrSetupDlg::update() {
  LBVeerud->setEnabled(RBColSel->isChecked());
  bool anyChecked = false;
  for (int i = 0; i < LBVeerud->count(); ++i) anyChecked = anyChecked || LBVeerud->item(i)->checkState() == Qt::Checked;
  BtnOK->setEnabled(CBTyyp->currentIndex() >= 0 && (!RBColSel->isChecked() || anyChecked));
}

void TVTColMngrSetupDlg::Apply(TVTColumnManager& manager) const {
  manager.SetSearchMode(CBTyyp->currentIndex());
  const int columnMode = RBColSort->isChecked() ? 1 : RBColSel->isChecked() ? 2 : 0;
  manager.SetColumnMode(columnMode);
  if (columnMode != 2) return;
  std::vector<int> tags;
  for (int i = 0; i < LBVeerud->count(); ++i)
    if (LBVeerud->item(i)->checkState() == Qt::Checked) tags.push_back(tags_[static_cast<std::size_t>(i)]);
  manager.SetSearchColumnIds(std::move(tags));
}

}  // namespace qor
