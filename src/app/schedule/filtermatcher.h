#pragma once
#include <memory>

#include "model/bofwd.h"

// The question every working-time count asks of an object: does it satisfy a condition
// (an employee filter, an hour kind, a work type)?
namespace qor {

// Five tests, in this order: person, contract, annex, schedule item, extra pay. A matcher
// that has no answer for a kind of object raises when asked about it. Implementations
// keep no state that a test changes, so one matcher serves any number of counts.
class ITootajaFilterMatcher {
 public:
  virtual ~ITootajaFilterMatcher() = default;
  virtual bool MatchIsik(const IBOIsik& isik) = 0;
  virtual bool MatchTooleping(const IBOTooleping& leping) = 0;
  virtual bool MatchToolepinguLisa(const IBOToolepinguLisa& lisa) = 0;
  virtual bool MatchGraafikuItem(const IBOGraafikuItem& item) = 0;
  virtual bool MatchLisatasu(const IBOLisatasu& lisatasu) = 0;
};
using ITootajaFilterMatcherPtr = std::shared_ptr<ITootajaFilterMatcher>;

}  // namespace qor
