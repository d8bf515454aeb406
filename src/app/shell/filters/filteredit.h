#pragma once
#include <QFont>
#include <QIcon>
#include <QList>
#include <QObject>
#include <functional>

#include "shell/edits/boedit.h"

namespace qor {

class TFilterEditModel;

// Makes `edit` (a button edit of three buttons) a filter picker: read-only; button 0 "Vali
// filter"; button 1 "Vali parameetrite väärtused", hidden until a filter with parameters is
// chosen, with the parameters' glyph; button 2 "Koosta ad-hoc päring", shown as the text "?";
// each button's caption is its hint.
void SetupFilterEdit(TBOButtonEdit* edit);

// A 16 x 16 button glyph showing a short text in bold (the "?" of the ad hoc buttons).
QIcon TextIcon(const QString& text, const QFont& font);

// A filter edit wired to its window-free model: the edit's buttons and its keys (those of
// every reference edit, shell/edits/boedit.h) run the model's commands; beside it one
// read-only edit per object parameter follows the model's parameters (its button or keys
// open the parameter's picker). The binder belongs to the edit (its child); errors go to
// the window's error display.
class TFilterEditBinder final : public QObject {
  Q_OBJECT
 public:
  // Places a new parameter edit beside the filter edit and answers the object whose deletion
  // removes it again (a toolbar's action, or the edit itself in a layout).
  using TPlaceParamEdit = std::function<QObject*(TBOButtonEdit* paramEdit)>;

  // Sets `edit` up (SetupFilterEdit) and takes over the model's Changed and TextsChanged.
  // The model outlives the edit.
  TFilterEditBinder(TBOButtonEdit* edit, TFilterEditModel& model, TPlaceParamEdit place);

  TBOButtonEdit* Edit() const { return edit_; }
  const QList<TBOButtonEdit*>& ParamEdits() const { return paramEdits_; }
  // Runs button `index` as a click does (`searchText`: a character typed into the edit); a
  // chosen stored filter puts the focus on its first parameter edit.
  void ButtonClick(int index, const QString& searchText = {});
  // The edit and its parameter edits anew from the model / only their texts.
  void Rebuild();
  void ShowTexts();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TBOButtonEdit* edit_;
  TFilterEditModel& model_;
  TPlaceParamEdit place_;
  QList<TBOButtonEdit*> paramEdits_;
  QList<QObject*> placed_;  // what removes each parameter edit
};

}  // namespace qor
