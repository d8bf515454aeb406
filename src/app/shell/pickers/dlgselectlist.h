#pragma once
#include <unordered_map>

#include "shell/lists/baselistdlg.h"

// The check-box list chooser "Palun vali...": the objects of the list provider's list, each
// with a check box (a click on the box or Space toggles it); "Vali kõik" and "Tühista kõik"
// in the list's pop-up menu. With the check-all flag every node starts checked, nodes shown
// later too. OK (enabled when a node is checked) answers a new list of the same kind with
// the checked objects in tree order.
namespace qor {

class TFDlgSelectListWnd : public TFBaseListDlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgSelectListWnd(QWidget* parent = nullptr);

  QAction* pmiCheckAll = nullptr;
  QAction* pmiUncheckAll = nullptr;

  // Shows the dialog modally; true with the checked objects in `result` on OK, else false
  // and nullptr.
  bool Execute(bool checkAll, vix::opf::IAnyBOList& result);

  bool IsChecked(const QModelIndex& index) const;
  void SetChecked(const QModelIndex& index, bool checked);
  // "Vali kõik" (true) or "Tühista kõik" (false): every node; the check-all flag stays on
  // only for "Vali kõik".
  void H_SetChecked(bool checked);
  // The checked objects in tree order, in a new list of the shown list's kind.
  vix::opf::IAnyBOList CheckedList() const;
  void UpdateOK();

 protected:
  void AfterFirstShow() override;
  void ActOKExecute() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool checkAll_ = false;
  // Nodes whose state differs from the check-all flag's default, by object.
  std::unordered_map<const vix::opf::TBaseBO*, bool> states_;
  vix::opf::IAnyBOList answer_;
};

}  // namespace qor
