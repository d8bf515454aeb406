#pragma once
#include <memory>

#include "shell/lists/dlgchildlist.h"
#include "views/people/persondlg.h"

class QLabel;
class QLineEdit;

// The person dialog (class 1): "&Eesnimi", "&Perenimi", "&Isikukood" and "&Kood", with the
// person's contracts below ("Lepingu nr", "Alates", "Kuni", "Kirjeldus"). A field the role
// hides is disabled, left empty and never written back. Contracts open in the contract
// screen (class 2), which saves them itself; "Lisa" on a person not saved yet asks to save
// the person first, and a person saved so stays saved even when the dialog is cancelled.
// Without TootajateHaldus the dialog only shows: no OK, "Sulge", and "Muuda" reads "Ava".
// The check on OK refuses a personal code or code another person has when its column is
// unique (views/people/persondlg.h).
namespace qor {

class IEmployeeFieldTexts;

class TFDlgBOIsikTLLWnd : public TFBaseChildListDlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgBOIsikTLLWnd(vix::opf::IBaseBO bo);
  ~TFDlgBOIsikTLLWnd() override;

  QLineEdit *EENimi = nullptr, *EPNimi = nullptr, *EIKood = nullptr, *EKood = nullptr;

  int GetChildBOClass() const override;
  vix::opf::IAnyBOList GetList() override;
  // "Lisa" and "Muuda": a new contract (after the save question for a new person) or the
  // focused one in the contract screen; re-read, shown and focused after.
  void ActAddChildExecute() override;
  void UpdateActions() override;
  // Read-only (or without TootajateHaldus) the four edits take no input.
  void SetIsReadOnly(bool readOnly) override;

 protected:
  void InitWindow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
  bool ValidateBO(const vix::opf::IBaseBO& bo) override;
  QString ChildText(const vix::opf::IBaseBO& child, int column) override;

 private:
  void EditContract(const vix::opf::IBaseBO& contract);
  void DeleteContract();
  TPersonDlgRules rules_;
  std::shared_ptr<IEmployeeFieldTexts> texts_;
};

}  // namespace qor
