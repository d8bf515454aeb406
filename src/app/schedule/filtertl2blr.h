#pragma once
#include <functional>

#include "opf/filter.h"
#include "schedule/tootajamatcher.h"

// The employee-filter engine: employee conditions answered by objects in memory. The
// combinators here (NOT, AND, OR and the delegated matcher) are what the compiled trees,
// the analytics combinations and the counts build their chains from.
namespace qor {

// The negation of one matcher's tests.
class TMatchFilterNOT : public ITootajaFilterMatcher {
 public:
  explicit TMatchFilterNOT(ITootajaFilterMatcherPtr matcher) : matcher_(std::move(matcher)) {}
  bool MatchesIsik(const IBOIsik& isik) override;
  bool MatchesTooleping(const IBOTooleping& leping) override;
  bool MatchesLepinguLisa(const IBOToolepinguLisa& lisa) override;
  bool MatchesGrItem(const IBOGraafikuItem& item) override;
  bool MatchesLisatasu(const IBOLisatasu& lisatasu) override;

 private:
  ITootajaFilterMatcherPtr matcher_;
};

// Left's test, and only when it is true the right's.
class TMatchFilterAND : public ITootajaFilterMatcher {
 public:
  TMatchFilterAND(ITootajaFilterMatcherPtr left, ITootajaFilterMatcherPtr right)
      : left_(std::move(left)), right_(std::move(right)) {}
  bool MatchesIsik(const IBOIsik& isik) override;
  bool MatchesTooleping(const IBOTooleping& leping) override;
  bool MatchesLepinguLisa(const IBOToolepinguLisa& lisa) override;
  bool MatchesGrItem(const IBOGraafikuItem& item) override;
  bool MatchesLisatasu(const IBOLisatasu& lisatasu) override;
  // The right matcher; the compiler chains further children through it.
  const ITootajaFilterMatcherPtr& Right() const { return right_; }
  void SetRight(ITootajaFilterMatcherPtr right) { right_ = std::move(right); }

 private:
  ITootajaFilterMatcherPtr left_, right_;
};

// Left's test, and only when it is false the right's.
class TMatchFilterOR : public ITootajaFilterMatcher {
 public:
  TMatchFilterOR(ITootajaFilterMatcherPtr left, ITootajaFilterMatcherPtr right)
      : left_(std::move(left)), right_(std::move(right)) {}
  bool MatchesIsik(const IBOIsik& isik) override;
  bool MatchesTooleping(const IBOTooleping& leping) override;
  bool MatchesLepinguLisa(const IBOToolepinguLisa& lisa) override;
  bool MatchesGrItem(const IBOGraafikuItem& item) override;
  bool MatchesLisatasu(const IBOLisatasu& lisatasu) override;
  const ITootajaFilterMatcherPtr& Right() const { return right_; }
  void SetRight(ITootajaFilterMatcherPtr right) { right_ = std::move(right); }

 private:
  ITootajaFilterMatcherPtr left_, right_;
};

using TCustomIsikuMatcher = std::function<bool(const IBOIsik&)>;
using TCustomTooLepinguMatcher = std::function<bool(const IBOTooleping&)>;
using TCustomLepinguLisaMatcher = std::function<bool(const IBOToolepinguLisa&)>;
using TCustomGraafikuMatcher = std::function<bool(const IBOGraafikuItem&)>;
using TCustomLisatasuMatcher = std::function<bool(const IBOLisatasu&)>;

// Answers one test by a closure. Asking any other test raises vix::Exception
// "Can't match: TDelegatedFilterMatcher has no <object> test".
class TDelegatedFilterMatcher : public ITootajaFilterMatcher {
 public:
  TCustomIsikuMatcher isik;
  TCustomTooLepinguMatcher leping;
  TCustomLepinguLisaMatcher lisa;
  TCustomGraafikuMatcher grItem;
  TCustomLisatasuMatcher lisatasu;

  bool MatchesIsik(const IBOIsik& value) override;
  bool MatchesTooleping(const IBOTooleping& value) override;
  bool MatchesLepinguLisa(const IBOToolepinguLisa& value) override;
  bool MatchesGrItem(const IBOGraafikuItem& value) override;
  bool MatchesLisatasu(const IBOLisatasu& value) override;
};

// An employee filter tree compiled to matchers (the term matchers are in
// filtertermmatchers.h and filterlistmatchers.h); each test is the compiled root's.
// The class functions give the combinators over two given matchers and the delegated
// matchers.
class TTootajaFilterEngine : public ITootajaFilterMatcher {
 public:
  // Compiles `node`: a tree's root or any node in it. Raises what CompileNode raises; a
  // saved list term executes its filter now (its errors pass on).
  explicit TTootajaFilterEngine(const vix::opf::IFilterNodePtr& node);

  bool MatchesIsik(const IBOIsik& isik) override { return root_->MatchesIsik(isik); }
  bool MatchesTooleping(const IBOTooleping& leping) override { return root_->MatchesTooleping(leping); }
  bool MatchesLepinguLisa(const IBOToolepinguLisa& lisa) override { return root_->MatchesLepinguLisa(lisa); }
  bool MatchesGrItem(const IBOGraafikuItem& item) override { return root_->MatchesGrItem(item); }
  bool MatchesLisatasu(const IBOLisatasu& lisatasu) override { return root_->MatchesLisatasu(lisatasu); }

  // A term: CompileTerm. NOT: the negation of its child. AND, OR: the children in order,
  // chained a AND ((b AND c) AND d), so they are asked from left to right and the chain
  // stops at the first False (True for OR); a group of one child is that child's matcher.
  // Raises vix::Exception "Unknown node kind" for another kind (an empty root, a parameter
  // node) and "Node <kind> has no operands" for a NOT, AND or OR node without children.
  static ITootajaFilterMatcherPtr CompileNode(const vix::opf::IFilterNodePtr& node);
  // The matcher of one employee term by its property. Raises vix::Exception
  // "Ei oska kompileerida: <the term's debug text>" for a property without a matcher
  // (fopKoormus, fopNormPH, fopYleHPerLen, fopYleHPAlgKuu, fopPlaan, unknown ones, dates of
  // persons, contracts and annexes) and for a node that is no employee term; what the
  // list and calculated-sum matchers raise passes on.
  static ITootajaFilterMatcherPtr CompileTerm(const vix::opf::IFilterNodePtr& term);

  static ITootajaFilterMatcherPtr CreateAND(ITootajaFilterMatcherPtr a, ITootajaFilterMatcherPtr b);
  static ITootajaFilterMatcherPtr CreateOR(ITootajaFilterMatcherPtr a, ITootajaFilterMatcherPtr b);
  static ITootajaFilterMatcherPtr WrapIsikuMatcher(TCustomIsikuMatcher closure);
  static ITootajaFilterMatcherPtr WrapTooLepinguMatcher(TCustomTooLepinguMatcher closure);
  static ITootajaFilterMatcherPtr WrapLepinguLisaMatcher(TCustomLepinguLisaMatcher closure);
  static ITootajaFilterMatcherPtr WrapGraafikuMatcher(TCustomGraafikuMatcher closure);
  static ITootajaFilterMatcherPtr WrapLisatasuMatcher(TCustomLisatasuMatcher closure);

 private:
  ITootajaFilterMatcherPtr root_;
};

}  // namespace qor
