#include "views/filterparams.h"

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

}  // namespace qor
