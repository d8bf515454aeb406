#pragma once
#include "shell/base/basedlg.h"
#include "views/base/editrunner.h"

// The base of every business-object edit dialog, and the edit runner as the windows call it.
namespace qor {

// An edit dialog of one object (held for the dialog's life). InitWindow clears the
// controls and captions the window with the object's class caption; each show fills the
// controls from the object (BOToControls), and the first one focuses the first field.
// OK ("Salvesta") closes without writing until SetIsReadOnly is called (the runners
// always call it): off makes OK write the controls into the object (ControlsToBO), check
// it (ValidateBO, when check-on-OK is on) and save it (the runner's save), staying open
// when either fails; on hides OK and captions the cancel button "Sulge".
class TFBaseBODlgWnd : public TFBaseDataDlgWnd, public IBOEditDialog {
  Q_OBJECT
 public:
  // CreateForBO: a dialog without owner for `bo`, check-on-OK on.
  TFBaseBODlgWnd(QString setupKey, vix::opf::IBaseBO bo);

  const vix::opf::IBaseBO& BO() const { return bo_; }
  bool IsReadOnly() const { return readOnly_; }

  // IBOEditDialog.
  void SetIsReadOnly(bool readOnly) override;
  void SetCheckOnOK(bool check) override { checkOnOK_ = check; }
  void SetSaveOnOK(std::function<bool()> save) override { saveOnOK_ = std::move(save); }
  void SetOKCaption(const QString& caption) override;
  bool Execute() override;

  vix::opf::IBaseBO GetCurrentBO() override { return bo_; }

  // Writes the controls into the object (what is typed taken first, TakeTyped: a focused
  // clock edit's text as leaving it would); then closes with OK when check-on-OK is off or
  // ValidateBO accepts, and the runner's save (if any) succeeds; otherwise stays open.
  void ApplyCheckAndClose();
  // Writes the controls into the object (what is typed taken first) and closes with OK,
  // without any check.
  void ApplyAndClose();

 protected:
  virtual void ControlsToBO(const vix::opf::IBaseBO& bo) = 0;
  virtual void BOToControls(const vix::opf::IBaseBO& bo) = 0;
  // The object's own validity: when it is not valid an error "Ei saa andmeid salvestada
  // kuna:\r\n" + the list of failures is shown and the answer is false. Writes nothing.
  virtual bool ValidateBO(const vix::opf::IBaseBO& bo);

  void InitWindow() override;
  void AfterFirstShow() override;
  void ActOKExecute() override;

 private:
  enum class OKMode { Close, ApplyCheck, Apply };
  vix::opf::IBaseBO bo_;
  bool checkOnOK_ = true;
  bool readOnly_ = false;
  OKMode okMode_ = OKMode::Close;
  std::function<bool()> saveOnOK_;

  friend void UseApplyAndClose(TFBaseBODlgWnd& dialog);
};

// Makes OK run ApplyAndClose (for editors that want no check).
void UseApplyAndClose(TFBaseBODlgWnd& dialog);

// An editor class of dialog D (constructed from the object) named `name`.
template <class D>
TBOEditorClass EditorClassOf(const QString& name) {
  TBOEditorClass editor;
  editor.Name = name;
  editor.CreateForBO = [](const vix::opf::IBaseBO& bo) -> std::unique_ptr<IBOEditDialog> {
    return std::make_unique<D>(bo);
  };
  return editor;
}

// The runners with the window environment's data manager and questions.
bool EditBO(const TBOEditorClass& editor, const vix::opf::IBaseBO& bo, bool readOnly);
bool AddNewBO(const vix::opf::TGUID& classGUID, vix::opf::IBaseBO& bo);

}  // namespace qor
