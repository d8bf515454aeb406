#pragma once
#include <memory>

#include "opf/bolist.h"
#include "shell/base/basedlg.h"
#include "views/security/rolereports.h"

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace qor {

class TBOButtonEdit;

// "Rolli aruanded": which roles may run which reports. CBObj chooses the kind of subject
// ("Roll", "Aruanne"); CESubj (read-only) shows the subject, its button picks one with the
// list picker; VTList lists the reports of a role or the roles of a report, ticked where
// the role holds the report. The rules are TRoleReportsState's (views/security/rolereports.h): a
// tick changes the role's report list, a header click sorts, OK writes every role's
// reports, Cancel (and closing) reads every role again.
class TFDlgRoleReportsWnd : public TFBaseDlg2BtnWnd {
  Q_OBJECT
 public:
  // `reports`: the reports offered; nullptr: every report.
  TFDlgRoleReportsWnd(const std::shared_ptr<vix::opf::IOPF>& dm, vix::opf::IAnyBOList reports,
                      QWidget* parent = nullptr);

  TRoleReportsState& State() { return state_; }
  // CESubj's button: the picker over the roles or the dialog's reports; a choice becomes the
  // subject and the tree is filled again.
  void PickSubject();

  QComboBox* CBObj = nullptr;
  TBOButtonEdit* CESubj = nullptr;
  QTreeWidget* VTList = nullptr;

 public Q_SLOTS:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void ActOKExecute() override;

 private:
  void KindChanged(int index);
  void BuildColumns();
  void FillTree();
  void ItemChanged(QTreeWidgetItem* item, int column);
  void HeaderClicked(int column);

  TRoleReportsState state_;
  bool shown_ = false;
  bool filling_ = false;
};

// Opens the dialog modally over `parent` with the data manager of the program context.
void ShowRoleReportsDlg(QWidget* parent, const vix::opf::IAnyBOList& reports);

}  // namespace qor
