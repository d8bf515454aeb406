#pragma once
#include "shell/pickers/dlgshowbolist.h"
#include "views/registers/workkindregister.h"

// The work-kind registers of the main window: work kinds, shifts and absence kinds.
namespace qor {

// The register window of the work kinds of a kind mask (views/registers/workkindregister.h: which
// register, its columns, caption and list); the list is read again by name with the focus
// kept. A new work kind starts with the register's defaults before its editor opens.
class TFDlgRegListToodWnd : public TFDlgShowBOListWnd {
  Q_OBJECT
 public:
  // `editor`: the register's own editor (shifts, absence kinds); nullptr keeps the editor of
  // class 7.
  TFDlgRegListToodWnd(const TWorkKindRegisterArgs& args, const TBOEditorClass* editor, QWidget* parent = nullptr);

  TWorkKindRegisterKind Kind() const { return kind_; }
  const TWorkKindRegisterArgs& Args() const { return args_; }

  bool NewBO(const vix::opf::TGUID& classGUID, vix::opf::IBaseBO& bo) override;

 protected:
  void AfterFirstShow() override;

 private:
  TWorkKindRegisterArgs args_;
  TWorkKindRegisterKind kind_;
  const TBOEditorClass* ownEditor_;
};

}  // namespace qor
