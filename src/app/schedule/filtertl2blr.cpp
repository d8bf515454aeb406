#include "schedule/filtertl2blr.h"

#include "lib/exception.h"

namespace qor {

bool TMatchFilterNOT::MatchesIsik(const IBOIsik& isik) { return !matcher_->MatchesIsik(isik); }
bool TMatchFilterNOT::MatchesTooleping(const IBOTooleping& leping) { return !matcher_->MatchesTooleping(leping); }
bool TMatchFilterNOT::MatchesLepinguLisa(const IBOToolepinguLisa& lisa) { return !matcher_->MatchesLepinguLisa(lisa); }
bool TMatchFilterNOT::MatchesGrItem(const IBOGraafikuItem& item) { return !matcher_->MatchesGrItem(item); }
bool TMatchFilterNOT::MatchesLisatasu(const IBOLisatasu& lisatasu) { return !matcher_->MatchesLisatasu(lisatasu); }

bool TMatchFilterAND::MatchesIsik(const IBOIsik& isik) { return left_->MatchesIsik(isik) && right_->MatchesIsik(isik); }
bool TMatchFilterAND::MatchesTooleping(const IBOTooleping& leping) {
  return left_->MatchesTooleping(leping) && right_->MatchesTooleping(leping);
}
bool TMatchFilterAND::MatchesLepinguLisa(const IBOToolepinguLisa& lisa) {
  return left_->MatchesLepinguLisa(lisa) && right_->MatchesLepinguLisa(lisa);
}
bool TMatchFilterAND::MatchesGrItem(const IBOGraafikuItem& item) {
  return left_->MatchesGrItem(item) && right_->MatchesGrItem(item);
}
bool TMatchFilterAND::MatchesLisatasu(const IBOLisatasu& lisatasu) {
  return left_->MatchesLisatasu(lisatasu) && right_->MatchesLisatasu(lisatasu);
}

bool TMatchFilterOR::MatchesIsik(const IBOIsik& isik) { return left_->MatchesIsik(isik) || right_->MatchesIsik(isik); }
bool TMatchFilterOR::MatchesTooleping(const IBOTooleping& leping) {
  return left_->MatchesTooleping(leping) || right_->MatchesTooleping(leping);
}
bool TMatchFilterOR::MatchesLepinguLisa(const IBOToolepinguLisa& lisa) {
  return left_->MatchesLepinguLisa(lisa) || right_->MatchesLepinguLisa(lisa);
}
bool TMatchFilterOR::MatchesGrItem(const IBOGraafikuItem& item) {
  return left_->MatchesGrItem(item) || right_->MatchesGrItem(item);
}
bool TMatchFilterOR::MatchesLisatasu(const IBOLisatasu& lisatasu) {
  return left_->MatchesLisatasu(lisatasu) || right_->MatchesLisatasu(lisatasu);
}

namespace {

template <class Closure, class Value>
bool callDelegate(const Closure& closure, const Value& value, const char* object) {
  if (!closure)
    throw vix::Exception(
        QStringLiteral("Can't match: TDelegatedFilterMatcher has no %1 test").arg(QLatin1String(object)));
  return closure(value);
}

template <class Closure>
ITootajaFilterMatcherPtr wrap(Closure TDelegatedFilterMatcher::*member, Closure closure) {
  auto matcher = std::make_shared<TDelegatedFilterMatcher>();
  (*matcher).*member = std::move(closure);
  return matcher;
}

}  // namespace

bool TDelegatedFilterMatcher::MatchesIsik(const IBOIsik& value) { return callDelegate(isik, value, "person"); }
bool TDelegatedFilterMatcher::MatchesTooleping(const IBOTooleping& value) {
  return callDelegate(leping, value, "contract");
}
bool TDelegatedFilterMatcher::MatchesLepinguLisa(const IBOToolepinguLisa& value) {
  return callDelegate(lisa, value, "annex");
}
bool TDelegatedFilterMatcher::MatchesGrItem(const IBOGraafikuItem& value) {
  return callDelegate(grItem, value, "schedule item");
}
bool TDelegatedFilterMatcher::MatchesLisatasu(const IBOLisatasu& value) {
  return callDelegate(lisatasu, value, "extra pay");
}

ITootajaFilterMatcherPtr TTootajaFilterEngine::CreateAND(ITootajaFilterMatcherPtr a, ITootajaFilterMatcherPtr b) {
  return std::make_shared<TMatchFilterAND>(std::move(a), std::move(b));
}
ITootajaFilterMatcherPtr TTootajaFilterEngine::CreateOR(ITootajaFilterMatcherPtr a, ITootajaFilterMatcherPtr b) {
  return std::make_shared<TMatchFilterOR>(std::move(a), std::move(b));
}
ITootajaFilterMatcherPtr TTootajaFilterEngine::WrapIsikuMatcher(TCustomIsikuMatcher closure) {
  return wrap(&TDelegatedFilterMatcher::isik, std::move(closure));
}
ITootajaFilterMatcherPtr TTootajaFilterEngine::WrapTooLepinguMatcher(TCustomTooLepinguMatcher closure) {
  return wrap(&TDelegatedFilterMatcher::leping, std::move(closure));
}
ITootajaFilterMatcherPtr TTootajaFilterEngine::WrapLepinguLisaMatcher(TCustomLepinguLisaMatcher closure) {
  return wrap(&TDelegatedFilterMatcher::lisa, std::move(closure));
}
ITootajaFilterMatcherPtr TTootajaFilterEngine::WrapGraafikuMatcher(TCustomGraafikuMatcher closure) {
  return wrap(&TDelegatedFilterMatcher::grItem, std::move(closure));
}
ITootajaFilterMatcherPtr TTootajaFilterEngine::WrapLisatasuMatcher(TCustomLisatasuMatcher closure) {
  return wrap(&TDelegatedFilterMatcher::lisatasu, std::move(closure));
}

}  // namespace qor
