#include "schedule/graafikugaobjekt.h"

#include <utility>

namespace qor {

TGraafikuSummad::TGraafikuSummad(IGraafikugaObjektPtr owner, vix::TIntDate alates, vix::TIntDate kuni)
    : owner_(std::move(owner)), alates_(alates), kuni_(kuni) {}

void TGraafikuSummad::Reset() {
  norm_.reset();
  tooluus_.reset();
  yletunnid_.reset();
}

int TGraafikuSummad::CountGrItems(int kind, ITootajaFilterMatcher* matcher) {
  return owner_->CountGrItems(kind, alates_, kuni_, matcher);
}

INormtunnid TGraafikuSummad::GetNormtooaeg() {
  if (!norm_) norm_ = owner_->GetNormtooaeg(alates_, kuni_);
  return *norm_;
}

ITootunnid TGraafikuSummad::GetTooluusiTunnid() {
  if (!tooluus_) tooluus_ = owner_->GetTooluusiTunnid(alates_, kuni_);
  return *tooluus_;
}

ITootunnid TGraafikuSummad::GetTootunnid(ITootajaFilterMatcher* matcher) {
  return owner_->GetTootunnid(alates_, kuni_, matcher);
}

ITootunnid TGraafikuSummad::GetPyhadeTunnid(ITootajaFilterMatcher* matcher) {
  return owner_->GetPyhadeTunnid(alates_, kuni_, matcher);
}

IYletunnid TGraafikuSummad::GetYletunnid() {
  if (!yletunnid_) {
    const INormtunnid norm = GetNormtooaeg();
    if (!norm) return nullptr;
    yletunnid_ = owner_->GetYletunnid(alates_, kuni_, norm);
  }
  return *yletunnid_;
}

ITootunnid TGraafikuSummad::GetPlaneeritudTunnid(ITootajaFilterMatcher* matcher) {
  return owner_->GetPlaneeritudTunnid(alates_, kuni_, matcher);
}

ILisatasudeSumma TGraafikuSummad::GetLisatatasudeSumma(ITootajaFilterMatcher* matcher) {
  return owner_->GetLisatatasudeSumma(alates_, kuni_, matcher);
}

}  // namespace qor
