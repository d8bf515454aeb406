#pragma once
#include "shell/schedule/dlgtoohitem.h"
#include "views/schedule/grtooedit.h"

class QPlainTextEdit;
class QSplitter;

// The schedule activity dialog (class 8): the time item's controls, the remarks, the
// work-kind picker of its own, the auto-completer's defaults on the first kind, the nesting
// into the enclosing shift or activity, the overlap and clock-change questions on OK.
// Its edits run through EditGrToo and EditNewGrItem (views/schedule/grtooedit.h).
namespace qor {

class TGrTooRules;

class TFDlgGrTooWnd : public TFDlgTooHItemWnd, public IGrTooEditDialog {
  Q_OBJECT
 public:
  explicit TFDlgGrTooWnd(const vix::opf::IBaseBO& bo);

  QSplitter* SplitterAnal = nullptr;
  QWidget* PnlMarkused = nullptr;
  QPlainTextEdit* EMarkused = nullptr;

  TGrTooRules& GrRules() const;

  // The work-kind picker with the columns of TGrTooRules::TooliikPickerColumns over the work
  // types of the kind filter (GetTegevusteList): a chosen kind goes to SetTooliik and the
  // focus moves on. `searchText` (trimmed) is the first search (none: the key typed into the
  // work-kind edit).
  void PickTooliik(const QString& searchText);
  void SetTooliik(const vix::opf::IBaseBO& tooliik) override;
  void SetIsReadOnly(bool readOnly) override;

  // IGrTooEditDialog.
  vix::opf::IBOList<TBOGraafikuItem> OverlapList() const override { return overlap_; }
  void SetRoutineItem(const IBOSisestusRutiiniToo& routineItem) override { routineItem_ = routineItem; }

  // The editor class: the dialog with its own EditBO (EditGrToo).
  static TBOEditorClass EditorClass();
  // The edit of a new item made by an entry routine (EditNewGrItem with this editor).
  static bool EditNewGrItem(const IBOGraafikuItem& item, const IBOSisestusRutiiniToo& routineItem);

 protected:
  void AfterFirstShow() override;
  // An entry routine's item: the time its routine asks first (start, end or duration).
  QWidget* FirstField() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  bool ValidateBO(const vix::opf::IBaseBO& bo) override;
  void ShowValues() override;

 private:
  vix::opf::IBOList<TBOGraafikuItem> overlap_;
  IBOSisestusRutiiniToo routineItem_;
};

}  // namespace qor
