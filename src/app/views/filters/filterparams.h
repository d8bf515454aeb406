#pragma once
#include <QRect>
#include <QString>
#include <vector>

#include "opf/filter.h"
#include "opf/variant.h"

// The values of a filter's named parameters while their editors are open (the report
// windows' filter panel, the dialog "Filtri parameetrid"): one pending value per parameter,
// written into the parameters only by ApplyValues, so a cancelled window leaves the filter as
// it was. Qt Core only; the editors are the widget's (shell/filters/filterparamsctrl.h).
namespace qor {

class TFilterParamsValues {
 public:
  // Takes the parameters with their current values as the pending ones.
  explicit TFilterParamsValues(vix::opf::TFilterParameterList parameters);

  int Count() const { return int(params_.size()); }
  // By index 0..Count()-1.
  const vix::opf::TFilterParameter& Param(int index) const { return *params_.at(std::size_t(index)); }
  // The editor's kind: fvkBO a picker edit, fvkText a text edit, fvkNumber a spin edit,
  // fvkDate a date edit; fvkOther has no editor.
  vix::opf::TFilterValueKind Kind(int index) const { return Param(index).GetValueKind(); }
  QString Name(int index) const { return Param(index).GetName(); }
  const vix::opf::TVariant& Value(int index) const { return values_.at(std::size_t(index)); }
  void SetValue(int index, const vix::opf::TVariant& value) { values_.at(std::size_t(index)) = value; }
  // The pending value as an editor shows it: an object's caption, a text, a number, a date
  // "dd.mm.yyyy"; empty for Null.
  QString ValueText(int index) const;

  // Writes every pending value into its parameter (each condition sharing the name): an
  // object, a text, an integer, a date as a date-time value.
  void ApplyValues();

 private:
  vix::opf::TFilterParameterList params_;
  std::vector<vix::opf::TVariant> values_;
};

// Where the parameter editors go in a panel `parentWidth` wide. The label column ends at
// x = max(left - 16, the widest name); from y = 16 down, per parameter with an editor: the
// editor at x + 8, an object or a text reaching 10 pixels short of the right edge and
// stretching with the panel, a number or a date 100 pixels wide; its name right-aligned to
// x and bottom-aligned with the editor; y grows by the editor's height + 8. Widths and
// heights in pixels of the panel's font.
struct TParamEditorRow {
  vix::opf::TFilterValueKind Kind = vix::opf::fvkOther;
  int NameWidth = 0;     // the name's width in the panel's font
  int EditorHeight = 0;  // the editor's natural height
  int LabelHeight = 0;   // the label's natural height
};
struct TParamEditorPlace {
  bool HasEditor = false;  // false for a kind without editor (nothing placed)
  QRect Editor, Label;
  bool Stretch = false;  // anchored to the right edge too
};
struct TParamEditorsLayout {
  int LabelRight = 0;
  std::vector<TParamEditorPlace> Places;  // one per row
  int Height = 16;                        // the final y
};
TParamEditorsLayout LayoutParamEditors(const std::vector<TParamEditorRow>& rows, int left, int parentWidth);

}  // namespace qor
