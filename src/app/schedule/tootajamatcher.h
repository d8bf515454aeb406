#pragma once
#include <memory>

#include "model/bofwd.h"

// The employee-filter matcher: the in-memory test of an employee condition.
namespace qor {

// Five tests of one condition, each over one kind of object. The hour-kind matchers
// (matchers.h), the compiled employee filters and the analytics combinations implement
// it; a test that a matcher does not answer raises vix::Exception (the message is the
// implementation's). Every working-time count takes one; nullptr means the count's default.
class ITootajaFilterMatcher {
 public:
  virtual ~ITootajaFilterMatcher() = default;
  virtual bool MatchesIsik(const IBOIsik& isik) = 0;
  virtual bool MatchesTooleping(const IBOTooleping& leping) = 0;
  virtual bool MatchesLepinguLisa(const IBOToolepinguLisa& lisa) = 0;
  virtual bool MatchesGrItem(const IBOGraafikuItem& item) = 0;
  virtual bool MatchesLisatasu(const IBOLisatasu& lisatasu) = 0;
};
using ITootajaFilterMatcherPtr = std::shared_ptr<ITootajaFilterMatcher>;

}  // namespace qor
