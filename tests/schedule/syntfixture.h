#pragma once
// The test database of the synthesis tests (rule sets and the synthesis of schedules).
#include "support/testdb.h"

namespace qor::test {

// Work types 200 work, 201 break (no hours), 220 shift (class tlVahetus, gives hours), 230
// vacation (class tlPuhkus, gives hours); pay type 210; subunit 160; analytics class 100
// with codes 300 and 301; calculated variables 700 and 701 (the match rules' hours), 702
// (the split's hours) and 703 (for a condition of the test's own), none with a condition
// stored; plan names 151
// "Sünteesi plaan" and 152 "Sünteesi logi"; person 800 with contracts 900..902, each with
// one annex (910..912) from 1 January 2025 on the work-hours method 700 of the
// day-and-night seed.
vix::test::TestDatabase& SynthesisDb();

}  // namespace qor::test
