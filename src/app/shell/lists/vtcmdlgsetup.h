#pragma once
#include <QDialog>
#include <vector>

class QComboBox;
class QDialogButtonBox;
class QListWidget;
class QPushButton;
class QRadioButton;

// The search options of a column manager ("Otsingu seaded"): the search mode, which columns
// a search uses (the focused one, the sort column or the checked ones) and the checked
// columns. OK is enabled when a mode is chosen and, with chosen columns, one is checked.
namespace qor {

class TVTColumnManager;

class TVTColMngrSetupDlg : public QDialog {
  Q_OBJECT
 public:
  // Shows the manager's current options; the list holds the visible columns by index,
  // checked when their tags are among the manager's search column tags.
  TVTColMngrSetupDlg(const TVTColumnManager& manager, QWidget* parent = nullptr);

  // Gives the chosen options to the manager: search mode, column mode and, with column
  // mode 2, the checked columns' tags in list order.
  void Apply(TVTColumnManager& manager) const;

  QComboBox* CBTyyp = nullptr;
  QRadioButton* RBColAct = nullptr;
  QRadioButton* RBColSort = nullptr;
  QRadioButton* RBColSel = nullptr;
  QListWidget* LBVeerud = nullptr;
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;

 private:
  void update();
  std::vector<int> tags_;  // per list row
};

}  // namespace qor
