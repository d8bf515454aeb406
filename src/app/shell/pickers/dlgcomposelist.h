#pragma once
#include <functional>

#include "shell/lists/baselistdlg.h"

class QToolBar;

// "Koosta nimekiri": composes a list of objects of one class (the values of the list
// operators of a filter condition). The rows are the dialog's own copy of the list; "Lisa"
// appends what the caller's closure answers, or one object of the class picked and not yet
// listed; "Kustuta" removes the focused row; OK needs at least one object. The columns come
// from the class's column manager, its layout under "VTList" of the window's settings.
namespace qor {

// The objects to add to `current` (nullptr or an empty list: none).
using TOnAddItemsClosure = std::function<vix::opf::IAnyBOList(const vix::opf::IAnyBOList& current)>;

class TDlgComposeListWnd : public TFBaseListDlgWnd {
  Q_OBJECT
 public:
  explicit TDlgComposeListWnd(QWidget* parent = nullptr);

  // Edits a copy of `list` (nullptr: nullptr at once); OK gives the composed list, Cancel nullptr.
  static vix::opf::IAnyBOList Execute(const vix::opf::IAnyBOList& list, const TOnAddItemsClosure& addItems = {},
                                      QWidget* parent = nullptr);
  // The same over a new empty list of the class from the data manager.
  static vix::opf::IAnyBOList ExecuteForClass(int classId, QWidget* parent = nullptr);

  QToolBar* ToolBar = nullptr;
  QAction* ActAdd = nullptr;
  QAction* ActDel = nullptr;

  // Starts the dialog on a copy of `list`; shows it with exec().
  void SetItems(const vix::opf::IAnyBOList& list, TOnAddItemsClosure addItems);
  const vix::opf::IAnyBOList& Items() const { return items_; }
  // The composed list after OK; nullptr before and after Cancel.
  const vix::opf::IAnyBOList& Answer() const { return answer_; }

  bool GetIsTreeView() const override { return false; }
  void SetIsTreeView(bool) override {}

  void ActAddExecute();
  void ActDelExecute();
  void UpdateActions();

 protected:
  void InitWindow() override;
  void AfterFirstShow() override;
  void SaveSettings(vix::lib::ISetupStore& store) override;
  void ActOKExecute() override;

 private:
  vix::opf::IAnyBOList items_;
  vix::opf::IAnyBOList answer_;
  TOnAddItemsClosure addItems_;
};

}  // namespace qor
