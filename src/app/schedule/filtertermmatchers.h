#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "lib/types.h"
#include "model/filtertlep.h"
#include "opf/bo.h"
#include "opf/filter.h"
#include "opf/variant.h"
#include "schedule/tootajamatcher.h"

// The term matchers of compiled employee filters: one employee term (main object,
// property, operator, value) answered by the object a test is given. TTootajaFilterEngine
// (filtertl2blr.h) makes them; the list and calculated-sum terms are in
// filterlistmatchers.h.
//
// A test that a term cannot answer for its main object, property and operator raises
// vix::Exception "Can't match: <main object>; <property>; <operator>" (member names) when
// it is asked. Text terms have no schedule-item and extra-pay tests, schedule-item terms
// only the schedule-item test: asking the others raises vix::Exception "Abstract Error".
// Nothing is caught: errors of the objects (loads) pass on.
namespace qor {

// True at the first contract of the person, in order, that `test` accepts.
bool AnyLepingOf(const IBOIsik& isik, const std::function<bool(const IBOTooleping&)>& test);
// True at the first annex of the contract, in order, that `test` accepts.
bool AnyLisaOf(const IBOTooleping& leping, const std::function<bool(const IBOToolepinguLisa&)>& test);

// `a` compared with `b` by ftoEq, ftoLT, ftoGT, ftoLTEq, ftoGTEq or ftoNotEq; nullopt for
// any other operator.
template <class T>
std::optional<bool> CompareOrdered(const T& a, const T& b, vix::opf::TFilterTermOperator op) {
  switch (op) {
    case vix::opf::ftoEq:
      return a == b;
    case vix::opf::ftoLT:
      return a < b;
    case vix::opf::ftoGT:
      return a > b;
    case vix::opf::ftoLTEq:
      return a <= b;
    case vix::opf::ftoGTEq:
      return a >= b;
    case vix::opf::ftoNotEq:
      return a != b;
    default:
      return std::nullopt;
  }
}

// What every term matcher holds, and the walks over a person's contracts and annexes.
class TMatchFilterTermCore : public ITootajaFilterMatcher {
 public:
  TMatchFilterTermCore(TFilterMainObject mo, TFilterObjProperty prop, vix::opf::TFilterTermOperator op)
      : MainObject(mo), Prop(prop), Operator(op) {}

  const TFilterMainObject MainObject;
  const TFilterObjProperty Prop;
  const vix::opf::TFilterTermOperator Operator;

 protected:
  [[noreturn]] void CantMatch() const;
  [[noreturn]] static void Abstract();
  // True at the first contract of the person (in order) that MatchesTooleping accepts.
  bool AnyLepingOfIsik(const IBOIsik& isik);
  // True at the first annex of any contract of the person that MatchesLepinguLisa accepts.
  bool AnyLisaOfIsik(const IBOIsik& isik);
  // True at the first annex of the contract that MatchesLepinguLisa accepts.
  bool AnyLisaOfLeping(const IBOTooleping& leping);
};

template <class T>
class TMatchFilterTermBase : public TMatchFilterTermCore {
 public:
  TMatchFilterTermBase(TFilterMainObject mo, TFilterObjProperty prop, vix::opf::TFilterTermOperator op, T value)
      : TMatchFilterTermCore(mo, prop, op), Value(std::move(value)) {}
  const T Value;
};

// Texts of persons, contracts and annexes (fopNimi_1, fopNimi_2, fopIsikukood, fopKood,
// fopUksekood). ftoEq, ftoLT, ftoGT and ftoNotEq compare UTF-16 code units exactly;
// ftoStarting compares the first Length(value) characters without regard to letter case
// (Unicode case folding, so Õ/õ, Ä/ä, Š/š... match); ftoIsNULL and ftoNotNULL test for an
// empty text.
class TMatchFilterTermString : public TMatchFilterTermBase<QString> {
 public:
  using TMatchFilterTermBase::TMatchFilterTermBase;
  bool MatchesIsik(const IBOIsik& isik) override;
  bool MatchesTooleping(const IBOTooleping& leping) override;
  bool MatchesLepinguLisa(const IBOToolepinguLisa& lisa) override;
  bool MatchesGrItem(const IBOGraafikuItem&) override { Abstract(); }
  bool MatchesLisatasu(const IBOLisatasu&) override { Abstract(); }

 private:
  bool Compare(const QString& text) const;
};

// Business-object properties (persons, contracts, annexes, positions, subunits, methods,
// work and pay types, analytics, restrictions): ftoEq/ftoNotEq by IsSameBO (a term
// without a value is equal to a missing object only), ftoIsNULL/ftoNotNULL, subunit
// subtrees by nested-set bounds (ftoContaining/ftoNotContaining), the item's subunit
// against the annex's (ftoLike/ftoNotLike) and analytics codes.
class TMatchFilterTermBO : public TMatchFilterTermBase<vix::opf::IBaseBO> {
 public:
  using TMatchFilterTermBase::TMatchFilterTermBase;
  bool MatchesIsik(const IBOIsik& isik) override;
  bool MatchesTooleping(const IBOTooleping& leping) override;
  bool MatchesLepinguLisa(const IBOToolepinguLisa& lisa) override;
  bool MatchesGrItem(const IBOGraafikuItem& item) override;
  bool MatchesLisatasu(const IBOLisatasu& lisatasu) override;

 private:
  // `x` by the operator; the subtree operators only when `subtree`.
  bool Compare(const vix::opf::IBaseBO& x, bool subtree) const;
  bool CompareCodes(const std::shared_ptr<vix::opf::TBOList>& codes) const;
  // The annex test of the annex valid on `kuupaev` of `leping` (a missing annex is
  // compared as a missing object).
  bool LisaKuupaeval(const IBOTooleping& leping, vix::TIntDate kuupaev, bool subtree);
};

// Schedule-item properties (day types, work-type and pay-type flags, activity class,
// worked and day minutes); only the schedule-item test.
class TMatchFilterTermGrItem : public TMatchFilterTermBase<vix::opf::TVariant> {
 public:
  using TMatchFilterTermBase::TMatchFilterTermBase;
  bool MatchesIsik(const IBOIsik&) override { Abstract(); }
  bool MatchesTooleping(const IBOTooleping&) override { Abstract(); }
  bool MatchesLepinguLisa(const IBOToolepinguLisa&) override { Abstract(); }
  bool MatchesGrItem(const IBOGraafikuItem& item) override;
  bool MatchesLisatasu(const IBOLisatasu&) override { Abstract(); }

 private:
  bool DayType(const IBOGraafikuItem& item, const IBOGraafikuItem& i);
  bool Minutes(const IBOGraafikuItem& item);
};

}  // namespace qor
