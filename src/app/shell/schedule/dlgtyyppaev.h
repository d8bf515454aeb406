#pragma once
#include "model/bofwd.h"
#include "shell/lists/dlgchildlist.h"

class QLineEdit;
class QTabBar;

// The typical day (class 11): "&Nimi", "&Kategooria" and two tabs over the child list,
// "Graafik" (the nested activities, class 10, each in TFDlgTyyppaevaTooWnd) and "Lisatasud"
// (the extra pays, class 38, each in TFDlgBaseLisatasuWnd). Both lists are the day's own:
// what is added, changed or deleted on either tab waits for the day's OK (and is gone after
// Cancel). A user who may not see extra pays gets no tabs, only the activities.
namespace qor {

class TBOButtonEdit;

class TFDlgBOTyyppaevWnd : public TFBaseTooHItemsDlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgBOTyyppaevWnd(vix::opf::IBaseBO bo);

  QTabBar* TabCGrLT = nullptr;
  QLineEdit* ENimi = nullptr;
  TBOButtonEdit* CECategory = nullptr;

  int GetChildBOClass() const override;
  vix::opf::IAnyBOList GetList() override;
  // Stores a typical-day category (anything else clears the field) and shows it.
  void SetCategory(const vix::opf::IBaseBO& category);
  // The tab changed: its child editor and columns, then its list.
  void TabCGrLTChange();

 protected:
  void InitWindow() override;
  void AfterFirstShow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
  QString ChildText(const vix::opf::IBaseBO& child, int column) override;
  vix::opf::IAnyBOList ChildNodes(const vix::opf::IBaseBO& child) override;

 private:
  bool lisatasud() const;
  vix::opf::IBaseBO categ_;  // a typical-day category or nullptr
};

}  // namespace qor
