#pragma once
// The database of the static list tests: Mari Tamm (701) with an open contract from 2020
// (711, annex 721 "A-21"); Jaan Tammik (702) with a contract of 2023 that ended on
// 31.12.2023 (712, annex 722 "A-22"); Juta Kask (703) without contracts; 40 more persons
// (7101..7140, "E<n> P<n>") with an open contract each (7201..7240); the filter category
// 780 "Nimekirjad".
#include "lib/types.h"
#include "support/dmsession.h"
#include "support/testdb.h"

namespace qor::test {

namespace staticlist {
inline constexpr vix::TIntDate kJan1 = 45292, kJan31 = 45322;  // 01.01.2024, 31.01.2024
inline constexpr int kMari = 701, kJaan = 702, kJuta = 703;
inline constexpr int kLepMari = 711, kLepJaan = 712, kLisaMari = 721, kLisaJaan = 722;
inline constexpr int kCategory = 780;
}  // namespace staticlist

vix::test::TestDatabase& StaticListDb();
using StaticListSession = SessionOn<StaticListDb>;

}  // namespace qor::test
