#include "shell/base/bodlg.h"

#include <QAction>
#include <QPushButton>

#include "opf/dm.h"
#include "opf/validity.h"
#include "shell/base/appcontext.h"

namespace qor {

TFBaseBODlgWnd::TFBaseBODlgWnd(QString setupKey, vix::opf::IBaseBO bo)
    : TFBaseDataDlgWnd(std::move(setupKey), nullptr), bo_(std::move(bo)) {}

void TFBaseBODlgWnd::SetIsReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  ActOK->setEnabled(!readOnly);
  ActOK->setVisible(!readOnly);
  BtnOK->setVisible(!readOnly);
  BtnOK->setDefault(!readOnly);
  BtnOK->setAutoDefault(!readOnly);
  ActCancel->setText(readOnly ? QStringLiteral("Sulge") : QStringLiteral("Tühista"));
  if (!readOnly) okMode_ = OKMode::ApplyCheck;
}

void TFBaseBODlgWnd::SetOKCaption(const QString& caption) { ActOK->setText(caption); }

bool TFBaseBODlgWnd::Execute() { return exec() == QDialog::Accepted; }

void UseApplyAndClose(TFBaseBODlgWnd& dialog) { dialog.okMode_ = TFBaseBODlgWnd::OKMode::Apply; }

void TFBaseBODlgWnd::ActOKExecute() {
  if (readOnly_) return;
  switch (okMode_) {
    case OKMode::Close:
      TFBaseDataDlgWnd::ActOKExecute();
      break;
    case OKMode::ApplyCheck:
      ApplyCheckAndClose();
      break;
    case OKMode::Apply:
      ApplyAndClose();
      break;
  }
}

void TFBaseBODlgWnd::ApplyCheckAndClose() {
  TakeTyped();  // a clock typed and not yet left (OK by its key) counts as left
  ControlsToBO(bo_);
  if (checkOnOK_ && !ValidateBO(bo_)) return;
  if (saveOnOK_ && !saveOnOK_()) return;
  accept();
}

void TFBaseBODlgWnd::ApplyAndClose() {
  TakeTyped();
  ControlsToBO(bo_);
  if (saveOnOK_ && !saveOnOK_()) return;
  accept();
}

bool TFBaseBODlgWnd::ValidateBO(const vix::opf::IBaseBO& bo) {
  vix::opf::IBOValidityInfoList errors;
  if (bo->IsValid(errors)) return true;
  WindowQuestions().Error(QStringLiteral("Ei saa andmeid salvestada kuna:\r\n") +
                          (errors ? errors->GetText() : QString()));
  return false;
}

void TFBaseBODlgWnd::InitWindow() {
  TFBaseDataDlgWnd::InitWindow();
  ClearControls();
  if (bo_) setWindowTitle(bo_->GetClassCaption());
}

void TFBaseBODlgWnd::AfterFirstShow() {
  TFBaseDataDlgWnd::AfterFirstShow();
  BOToControls(bo_);
}

bool EditBO(const TBOEditorClass& editor, const vix::opf::IBaseBO& bo, bool readOnly) {
  return EditBO(editor, bo, readOnly, TEditContext{TFBaseWnd::GetDataManager(), WindowQuestions()});
}

bool AddNewBO(const vix::opf::TGUID& classGUID, vix::opf::IBaseBO& bo) {
  if (!EditorClassForBO(classGUID)) {
    bo.reset();
    return false;
  }
  return AddNewBO(classGUID, bo, TEditContext{TFBaseWnd::GetDataManager(), WindowQuestions()});
}

}  // namespace qor
