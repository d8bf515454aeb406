#pragma once
#include <memory>

#include "shell/base/basedlg.h"

#ifndef Q_MOC_RUN
#include "views/month/creategroups.h"
#endif

class QLabel;
class QLineEdit;
class QTreeWidget;

namespace qor {

// "Koosta grupeering" over the window-free TCreateGroupsModel (views/month/creategroups.h): PnlTop
// with "&Grupeeringu nimi" EName, the remaining rows VTList with check boxes, OK captioned
// "Lisa grupp" (enabled when a group was added or a row is ticked) and "Tühista". The
// questions are the program's.
class TFDlgCreateGroupsWnd final : public TFBaseDlg2BtnWnd {
  Q_OBJECT
 public:
  TFDlgCreateGroupsWnd(const vix::opf::IAnyBOList& items, TAddGroupCallback callback = {}, QWidget* parent = nullptr);
  ~TFDlgCreateGroupsWnd() override;

  QWidget* PnlTop = nullptr;
  QLabel* LabGName = nullptr;
  QLineEdit* EName = nullptr;
  QTreeWidget* VTList = nullptr;

  TCreateGroupsModel& Model() const { return *model_; }

 protected:
  void ActOKExecute() override;

 private:
  void ShowRows();
  void UpdateOK();

  std::unique_ptr<TCreateGroupsModel> model_;
  bool showing_ = false;
};

// CreateGroupingDlg: the dialog over `rows`; the new grouping named from EName when it
// closed with OK, else nullptr (the grouping dropped).
IBOGrupp CreateGroupingDlg(const vix::opf::IAnyBOList& rows);

}  // namespace qor
