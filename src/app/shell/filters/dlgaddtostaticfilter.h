#pragma once
#include <memory>

#include "shell/base/basedlg.h"

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

// "Lisa nimekirja...": the candidates of a static list with a check each below the dates
// "&Alates" and "&Kuni"; the rules are views/filters/addtostaticlist.h (TAddToStaticListModel).
namespace qor {

class TAddToStaticListModel;

class TFDlgAddToStaticFilterWnd : public TFBaseDlg2BtnWnd {
  Q_OBJECT
 public:
  TFDlgAddToStaticFilterWnd(vix::opf::IAnyBOList candidates, vix::TIntDate alates, vix::TIntDate kuni,
                            QWidget* parent = nullptr);
  ~TFDlgAddToStaticFilterWnd() override;

  // The dialog over `candidates` with the dates; on OK the checked candidates with the
  // dates in `alates` and `kuni`, on Cancel nullptr (the dates as they were).
  static vix::opf::IAnyBOList SelectItems(const vix::opf::IAnyBOList& candidates, vix::TIntDate& alates,
                                          vix::TIntDate& kuni, QWidget* parent = nullptr);

  TDateEdit* DEAlgD = nullptr;
  TDateEdit* DELopD = nullptr;
  QTreeWidget* VTList = nullptr;
  QMenu* PopMList = nullptr;
  QAction* pmiCheckAll = nullptr;
  QAction* pmiUncheckAll = nullptr;

  TAddToStaticListModel& Model() { return *model_; }
  // The rows' check boxes and OK from the model.
  void ShowChecks();

 protected:
  void ActOKExecute() override;

 private:
  void datesChanged();
  void itemChanged(QTreeWidgetItem* item, int column);
  std::unique_ptr<TAddToStaticListModel> model_;
};

}  // namespace qor
