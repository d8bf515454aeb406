#pragma once
#include <memory>

#include "model/bofwd.h"
#include "shell/lists/dlgchildlist.h"

class QActionGroup;
class QComboBox;
class QLineEdit;
class QTreeView;

// "Nimekiri": a static list (a saved filter of class 0 with IsStaticList) with its name
// "&Nimi", category "&Kategooria" (its second button makes a new one), member class
// "&Objektid" and members, each with its dates. The members show in VTList under the column
// manager of their class (TIsikSFICM, TLepingSFICM, TLepLisaSFICM), its layout under
// "VTList" of the window's settings. "Lisa" adds through the way its drop-down has checked
// ("Vali filter", "Koosta ad hoc päring", "Lihtsustatud päring"); "Kustuta" takes the
// focused member off; "Määra kuupäevad" edits the focused member's dates in "Vali
// kuupäevad" and saves them at once. A list the user may not change opens read-only: the
// name read-only, the category without buttons, OK hidden, "Sulge", and no command. The
// rules are views/filters/staticlist.h (TStaticListRules).
namespace qor {

class TStaticListRules;
class TVTColumnManager;
class TBOButtonEdit;

class TFDlgStaticFilterWnd : public TFBaseChildListDlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgStaticFilterWnd(vix::opf::IBaseBO bo);
  ~TFDlgStaticFilterWnd() override;

  // A new static list from the data manager edited in this dialog and saved on OK: with
  // `withOKCaption` through EditBOEx (OK reads "OK") with the save run on OK, else through
  // EditBO. nullptr when cancelled.
  static IBOFilter BuildNew(bool withOKCaption);

  QLineEdit* EName = nullptr;
  TBOButtonEdit* CECategory = nullptr;
  QComboBox* CBBOClass = nullptr;
  QTreeView* VTMembers = nullptr;  // "VTList"
  QMenu* PopMAdd = nullptr;
  QAction* MIValiFilter = nullptr;
  QAction* MIAdHoc = nullptr;
  QAction* MILihtsustatud = nullptr;

  TStaticListRules& Rules() { return *rules_; }
  TVTColumnManager* ColumnManager() const { return columns_.get(); }
  // The focused member; nullptr when none.
  IBOStaticFilterItem FocusedMember() const;

  int GetChildBOClass() const override;
  vix::opf::IAnyBOList GetList() override;
  void ReloadList() override;
  void ActAddChildExecute() override;
  void ActEdiChildExecute() override;
  void ActDelChildExecute() override;
  void UpdateActions() override;
  void SetIsReadOnly(bool readOnly) override;

 protected:
  void InitWindow() override;
  void AfterFirstShow() override;
  void SaveSettings(vix::lib::ISetupStore& store) override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
  QString ChildText(const vix::opf::IBaseBO& child, int column) override;
  const TBOEditorClass* ChildEditor() const override;

 private:
  void showClasses();
  void classChosen(int index);
  void makeColumns();
  void setCategory(const IBOFilterCategory& category);
  std::unique_ptr<TStaticListRules> rules_;
  std::unique_ptr<TVTColumnManager> columns_;
  IBOFilterCategory category_;
  QActionGroup* addWays_ = nullptr;
};

}  // namespace qor
