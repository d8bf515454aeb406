#pragma once
#include <QPointer>
#include <memory>
#include <vector>

#include "model/bofwd.h"
#include "shell/pickers/dlgshowbolist.h"
#include "views/filters/filterregister.h"

class QStandardItemModel;

// The register of saved filters ("Filtrid") or of static lists ("Nimekirjad"): the filters
// of one kind under their categories in one column "Nimi", always a tree. The rows, the
// search and the commands are views/filters/filterregister.h (TFilterRegisterModel); this window
// shows its rows and hands it each command. New and edited filters open in the filter editor
// (read-only, with "Sulge", for a filter the user may not change); static lists in the
// static-list dialog through the model's hooks.
namespace qor {

class TFDlgRegListFilterWnd : public TFDlgShowBOListWnd {
  Q_OBJECT
 public:
  // The register over `categories` showing static lists (`staticLists`) or dynamic filters.
  static std::unique_ptr<TFDlgRegListFilterWnd> CreateForList(std::vector<IBOFilterCategory> categories,
                                                              bool staticLists, QWidget* parent = nullptr);
  TFDlgRegListFilterWnd(std::vector<IBOFilterCategory> categories, bool staticLists, QWidget* parent = nullptr);
  ~TFDlgRegListFilterWnd() override;

  TFilterRegisterModel& Register() { return *register_; }
  QStandardItemModel* Rows() const { return rows_; }

  vix::opf::TGUID GetBOClass() override;
  vix::opf::IBaseBO GetCurrentBO() override;
  bool GetIsTreeView() const override { return true; }
  void SetIsTreeView(bool) override {}
  // The model's Reload, then its rows shown (in the order of a header's sort); with no row
  // focused then, the first row is.
  void ReloadList() override;
  void UpdateActions() override;
  void ActAddExecute() override;
  void ActEditExecute() override;
  void ActDeleteExecute() override;
  // The categories and their filters read again.
  void DropGoneBO(const vix::opf::IBaseBO& bo) override;
  // The register's own search over the model (the pop-up over the list, SearchMode's mode).
  void StartFilterSearch(const QString& text);
  void ClearSearchFilter(bool accepted) override;
  // Up and Down move among the visible rows.
  bool SearchKeyDown(TFIncrementalSearchWnd& popup, int key) override;

 protected:
  void AfterFirstShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shows the model's rows: visibility, expansion and the focus.
  void showRows();
  void takeFocus();  // the focused row into the model

  std::unique_ptr<TFilterRegisterModel> register_;
  QStandardItemModel* rows_ = nullptr;
  QPointer<TFIncrementalSearchWnd> popup_;
};

// Edits `filter` in the filter editor offering its own class, with the name and named
// conditions; `readOnly` hides OK and names Cancel "Sulge". True on OK.
bool EditFilterInRegister(const IBOFilter& filter, bool readOnly, QWidget* parent);

}  // namespace qor
