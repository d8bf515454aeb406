#pragma once
#include <optional>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/bolist.h"
#include "schedule/filtertermmatchers.h"

// The term matchers of saved lists (fopNimekiri) and of calculated sums (fopCalc).
namespace qor {

// A saved filter or static list as a term. The saved filter is executed once, when the
// matcher is made (later changes of the list are not seen); the identities of its persons,
// contracts and annexes are taken on first need, the other classes through
// ConvertBOListWithEngine, sorted, and looked up by binary search. Members' periods in a
// static list are not looked at. "In" is: ftoIN the identity is found, ftoNotIN it is not
// found (an empty set: True), any other operator False. By main object: fmoIsik tests the
// person, fmoTooleping the contract, fmoLepLisa the annex; a test of another object goes
// to that object through its person, contract or annexes (any contract of a person, any
// annex of a contract; items and extra pays by their contract). Other main objects: False.
class TMatchFilterNimekiri : public ITootajaFilterMatcher {
 public:
  // `filter` nullptr stands for a list that selects nothing. Errors of the filter's
  // execution pass on.
  TMatchFilterNimekiri(TFilterMainObject mo, vix::opf::TFilterTermOperator op, const IBOFilter& filter);

  const TFilterMainObject MainObject;
  const vix::opf::TFilterTermOperator Operator;

  bool MatchesIsik(const IBOIsik& isik) override;
  bool MatchesTooleping(const IBOTooleping& leping) override;
  bool MatchesLepinguLisa(const IBOToolepinguLisa& lisa) override;
  bool MatchesGrItem(const IBOGraafikuItem& item) override;
  bool MatchesLisatasu(const IBOLisatasu& lisatasu) override;

  // The sorted identities of the list's persons (class 1), contracts (2) or annexes (3).
  const std::vector<vix::TBOID>& LoadPersonIDs() { return Load(0, 1); }
  const std::vector<vix::TBOID>& LoadContractIDs() { return Load(1, 2); }
  const std::vector<vix::TBOID>& LoadAnnexIDs() { return Load(2, 3); }

 private:
  const std::vector<vix::TBOID>& Load(int slot, int classID);
  bool In(const std::vector<vix::TBOID>& ids, vix::TBOID id) const;

  IBOFilter filter_;
  vix::opf::IAnyBOList list_;
  std::optional<std::vector<vix::TBOID>> ids_[3];
};

// A calculated sum of the day compared with an amount. The value is an array: kind (1
// percent of the second variable, 2 minutes), amount (Currency), first variable, and for
// kind 1 the second. Only the schedule-item test of fmoPaev answers (other main objects:
// False): a and b are the minutes of the item's contract on the item's day that each
// variable's condition accepts (0 without variable or answer); kind 1 compares
// a * 100 / b rounded to four decimals (0 when a or b is 0), kind 2 a, other kinds 0.
// The person, contract, annex and extra-pay tests raise vix::Exception
// "Ei saa kasutada <isikuga|töölepinguga|töölepingulisaga|lisatasuga>: TMatchCompareCalc".
class TMatchCompareCalc : public ITootajaFilterMatcher {
 public:
  // Raises vix::Exception "TMatchCompareCalc Value must be array" for another value.
  TMatchCompareCalc(TFilterMainObject mo, vix::opf::TFilterTermOperator op, const vix::opf::TVariant& value);

  const TFilterMainObject MainObject;
  const vix::opf::TFilterTermOperator Operator;

  bool MatchesIsik(const IBOIsik& isik) override;
  bool MatchesTooleping(const IBOTooleping& leping) override;
  bool MatchesLepinguLisa(const IBOToolepinguLisa& lisa) override;
  bool MatchesGrItem(const IBOGraafikuItem& item) override;
  bool MatchesLisatasu(const IBOLisatasu& lisatasu) override;

 private:
  std::int32_t kind_ = 0;
  vix::Currency amount_;
  IBOCalcVariable first_, second_;
};

}  // namespace qor
