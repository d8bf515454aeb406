/*
 * Turns a filter tree into a tree of matchers and supplies the matchers that combine others.
 * CompileNode goes down the nodes recursively, hands each term to CompileTerm and joins the
 * results with NOT, AND and OR matchers; the constructor keeps the top one in root_. A test then
 * runs from the top down, with each combining matcher passing the same object to its operands.
 * Because compiling happens in the constructor, a node or term that cannot be compiled raises
 * there and not at the first test. Conditions given as closures are wrapped as matchers, so they
 * can be combined with compiled terms.
 */
#include "schedule/filtertl2blr.h"

#include "lib/exception.h"
#include "model/bofilter.h"
#include "model/filtertlepnode.h"
#include "schedule/filterlistmatchers.h"
#include "schedule/filtertermmatchers.h"

namespace qor {

// Negates the whole answer of its operand, walks included. For a person and a term on contracts,
// NOT over ftoEq A means that no contract is A, while ftoNotEq A is content with one contract that
// differs.
bool TMatchFilterNOT::MatchesIsik(const IBOIsik& isik) { return !matcher_->MatchesIsik(isik); }
bool TMatchFilterNOT::MatchesTooleping(const IBOTooleping& leping) { return !matcher_->MatchesTooleping(leping); }
bool TMatchFilterNOT::MatchesLepinguLisa(const IBOToolepinguLisa& lisa) { return !matcher_->MatchesLepinguLisa(lisa); }
bool TMatchFilterNOT::MatchesGrItem(const IBOGraafikuItem& item) { return !matcher_->MatchesGrItem(item); }
bool TMatchFilterNOT::MatchesLisatasu(const IBOLisatasu& lisatasu) { return !matcher_->MatchesLisatasu(lisatasu); }

// Each side searches by itself, so two terms on contracts may be met by two different contracts of
// the person. The right side is asked only after the left accepts, so a right side that cannot
// answer for this kind of object raises only then.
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

// The right side is asked only when the left refuses, so the order of the operands decides whether
// an error on the right is met.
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
  // An unset closure raises instead of answering False, because a silent False would turn into an
  // acceptance under NOT.
  if (!closure)
    throw vix::Exception(
        QStringLiteral("Can't match: TDelegatedFilterMatcher has no %1 test").arg(QLatin1String(object)));
  return closure(value);
}

template <class Closure>
ITootajaFilterMatcherPtr wrap(Closure TDelegatedFilterMatcher::*member, Closure closure) {
  // Only the closure that member points to is set, so the matcher answers for one kind of object,
  // and tests whose closures stay unset raise.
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

// --- the compiled engine ---

TTootajaFilterEngine::TTootajaFilterEngine(const vix::opf::IFilterNodePtr& node) : root_(CompileNode(node)) {}

ITootajaFilterMatcherPtr TTootajaFilterEngine::CompileNode(const vix::opf::IFilterNodePtr& node) {
  using namespace vix::opf;
  if (!node) throw vix::Exception(QStringLiteral("Unknown node kind"));
  const TFilterNodeKind kind = node->GetKind();
  switch (kind) {
    case fnkTerm:
      return CompileTerm(node);
    case fnkNOT:
    case fnkAND:
    case fnkOR:
      break;
    default:
      throw vix::Exception(QStringLiteral("Unknown node kind"));
  }
  const int count = node->GetCount();
  // Checked before NOT and the groups part ways, so GetChild(0) and children.front() below have an
  // operand to take.
  if (count == 0) throw vix::Exception(QStringLiteral("Node %1 has no operands").arg(FilterNodeKindName(kind)));
  if (kind == fnkNOT) return std::make_shared<TMatchFilterNOT>(CompileNode(node->GetChild(0)));
  std::vector<ITootajaFilterMatcherPtr> children;
  children.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) children.push_back(CompileNode(node->GetChild(i)));
  // One child: the group is that child, as the SQL of the same tree.
  if (count == 1) return children.front();
  if (kind == fnkAND) {
    // The chain grows in the right operand. Four children c0 to c3 give c0 AND ((c1 AND c2) AND
    // c3), which asks them in their order in the tree and stops at the first that refuses.
    auto top = std::make_shared<TMatchFilterAND>(children[0], children[1]);
    for (size_t k = 2; k < children.size(); ++k)
      top->SetRight(std::make_shared<TMatchFilterAND>(top->Right(), children[k]));
    return top;
  }
  auto top = std::make_shared<TMatchFilterOR>(children[0], children[1]);
  for (size_t k = 2; k < children.size(); ++k)
    top->SetRight(std::make_shared<TMatchFilterOR>(top->Right(), children[k]));
  return top;
}

namespace {

// The object a term's value holds; nullptr for no object, a list or another kind of value.
vix::opf::IBaseBO objectOf(const vix::opf::TVariant& value) {
  if (value.VarType() != vix::opf::varUnknown || value.IsBOList()) return nullptr;
  return value.ToBO();
}

}  // namespace

ITootajaFilterMatcherPtr TTootajaFilterEngine::CompileTerm(const vix::opf::IFilterNodePtr& node) {
  using namespace vix::opf;
  const auto term = std::dynamic_pointer_cast<ITootajaFilterTerm>(node);
  const auto valued = std::dynamic_pointer_cast<IFilterTerm>(node);
  auto refuse = [&]() -> ITootajaFilterMatcherPtr {
    throw vix::Exception(QStringLiteral("Ei oska kompileerida: ") + node->GetDebugText());
  };
  // Both interfaces are needed: one gives the main object, property and operator, the other the
  // value.
  if (!term || !valued) return refuse();
  const TFilterMainObject mo = term->GetMainObject();
  const TFilterObjProperty prop = term->GetProp();
  const TFilterTermOperator op = term->GetOperator();
  const TVariant value = valued->GetValue();
  switch (prop) {
    case fopNimi_1:
    case fopNimi_2:
    case fopIsikukood:
    case fopKood:
    case fopUksekood: {
      QString text;
      // Numbers become digits, so the value 12 is compared as the text "12". An empty value leaves
      // the text empty, and ftoEq then matches objects whose text is empty.
      if (value.IsString())
        text = value.ToString();
      else if (!value.IsEmptyOrNull())
        text = value.IsOrdinal() ? QString::number(value.ToInt64()) : QString::number(value.ToDouble());
      return std::make_shared<TMatchFilterTermString>(mo, prop, op, text);
    }
    case fopKuupaev:
    case fopAlates:
    case fopKuni:
      // Refused while compiling, whereas the next group of properties is taken with any main
      // object and raises only when a test finds no case for it.
      if (mo != fmoGrItem && mo != fmoGrVahetus && mo != fmoGrToo) return refuse();
      return std::make_shared<TMatchFilterTermGrItem>(mo, prop, op, value);
    case fopAnnabTooH:
    case fopVotabNormH:
    case fopYleH:
    case fopTooliigiKlass:
    case fopTooH:
      return std::make_shared<TMatchFilterTermGrItem>(mo, prop, op, value);
    case fopNimekiri:
      return std::make_shared<TMatchFilterNimekiri>(mo, op, std::dynamic_pointer_cast<TBOFilter>(objectOf(value)));
    case fopCalc:
      return std::make_shared<TMatchCompareCalc>(mo, op, value);
    case fopIsik:
    case fopTooleping:
    case fopLepingulisa:
    case fopAmet:
    case fopAllyksus:
    case fopTooHMeetod:
    case fopNormHMeetod:
    case fopTooliik:
    case fopTasuliik:
    case fopAnalyytika:
    case fopPiirang:
      // A value that is not a single object arrives as nullptr, and ftoEq then accepts only where
      // the property is missing.
      return std::make_shared<TMatchFilterTermBO>(mo, prop, op, objectOf(value));
    default:
      return refuse();
  }
}

}  // namespace qor
