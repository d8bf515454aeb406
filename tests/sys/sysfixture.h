#pragma once
// The test database of the system manager's tests: a work type, a person with three
// contracts, a role and two reports; a progress display that cancels on a chosen check.
#include "dm/dm.h"
#include "opf/progress.h"
#include "support/dmsession.h"
#include "support/testdb.h"

namespace qor::test {

// Work type 200 (work). Person 400 with contracts 500, 501, 502 (annexes 600..602) valid
// from 1 January 2024; annexes 600 and 602 have the positions 700 and 701. Role 21 "Lugeja". Report category 800;
// reports 900, 901; shared part 850.
inline constexpr int kToo = 200, kIsik = 400, kLeping = 500, kRoll = 21;

vix::test::TestDatabase& Db();
using Session = SessionOn<Db>;

// Answers "cancelled" from its n-th IsCancelled on (1: the first).
class CancelAt : public vix::opf::TLogProgress {
 public:
  explicit CancelAt(int n) : n_(n) {}
  bool IsCancelled() override { return ++calls_ >= n_; }

 private:
  int n_;
  int calls_ = 0;
};

// The contracts as a list, loaded in `dm`.
vix::opf::IAnyBOList Contracts(TDataMngrFireBirdUIB& dm, std::initializer_list<int> ids);

}  // namespace qor::test
