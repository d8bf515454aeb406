/*
 * Keeps edited parameter values apart from the parameters until they are applied, and computes
 * where their editors go. values_ runs parallel to params_, one entry each; LayoutParamEditors
 * shares no state with it.
 */
#include "views/filters/filterparams.h"

#include <algorithm>

#include "opf/filternode.h"

namespace qor {

using vix::opf::TVariant;

TFilterParamsValues::TFilterParamsValues(vix::opf::TFilterParameterList parameters) : params_(std::move(parameters)) {
  values_.reserve(params_.size());
  for (const auto& p : params_) values_.push_back(p->GetValue());
}

QString TFilterParamsValues::ValueText(int index) const {
  const TVariant& value = Value(index);
  if (value.IsEmptyOrNull()) return {};
  if (value.IsString()) return value.ToString();  // as typed, without the condition's quotes
  return vix::opf::FilterValueText(value);
}

void TFilterParamsValues::ApplyValues() {
  for (std::size_t i = 0; i < params_.size(); ++i) params_[i]->SetValue(values_[i]);
}

TParamEditorsLayout LayoutParamEditors(const std::vector<TParamEditorRow>& rows, int left, int parentWidth) {
  TParamEditorsLayout layout;
  int x = left - 16;
  for (const TParamEditorRow& row : rows) x = std::max(x, row.NameWidth);
  layout.LabelRight = x;
  int y = 16;
  for (const TParamEditorRow& row : rows) {
    TParamEditorPlace place;
    switch (row.Kind) {
      case vix::opf::fvkBO:
      case vix::opf::fvkText:
        place.Stretch = true;
        break;
      case vix::opf::fvkNumber:
      case vix::opf::fvkDate:
        break;
      // A row without an editor still adds an empty place, so Places[i] belongs to rows[i], and y
      // does not move.
      default:
        layout.Places.push_back(place);
        continue;
    }
    place.HasEditor = true;
    // With parentWidth 300 and x 84 a stretching editor starts at 92 and is 300 - 10 - 92 = 198
    // wide; in a very narrow panel it keeps 20 pixels and may pass the right edge.
    const int width = place.Stretch ? std::max(20, parentWidth - 10 - (x + 8)) : 100;
    place.Editor = QRect(x + 8, y, width, row.EditorHeight);
    place.Label = QRect(x - row.NameWidth, y + row.EditorHeight - row.LabelHeight, row.NameWidth, row.LabelHeight);
    layout.Places.push_back(place);
    y += row.EditorHeight + 8;
  }
  layout.Height = y;
  return layout;
}

}  // namespace qor
