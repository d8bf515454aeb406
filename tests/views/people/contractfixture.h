#pragma once
// The database of the contract screen's tests: person 400 with a contract without annexes
// (500, from 2024-01-01), one with fixed-norm annexes 2018-01-01..2019-12-31 and
// 2021-01-01..2021-12-31 (501), one with an open-ended annex from 2023-01-01 (502, annex
// 621); a vacation (01.07-14.07.2024) and a sick leave of the person; vacation kinds 211 and
// 213, sickness kind 212, a work kind 210; norm methods 310 (by schedule) and 313 (fixed);
// and a trigger that refuses an annex coded "KEELD".
#include "model/enums.h"
#include "schedule/userrights.h"
#include "support/dmsession.h"
#include "support/testdb.h"

namespace qor::test {

inline constexpr int kIsikC = 400, kLepTyhi = 500, kLepFix = 501, kLepLahtine = 502, kLisaLahtine = 621;
inline constexpr int kPuhkusC = 800, kHaiguslehtC = 810;
inline constexpr int kNormGraafik = 310, kNormFix = 313;

vix::test::TestDatabase& ContractDb();
using ContractSession = SessionOn<ContractDb>;

// Every employee field but those left out.
TToolepinguAndmevaljad FieldsWithout(std::initializer_list<TToolepinguAndmevali> hidden);
// A role's rights: the flags given (rf... members), the fields.
std::shared_ptr<const TUserRights> RoleRights(std::initializer_list<TRoleFlag> flags,
                                              TToolepinguAndmevaljad fields = FieldsWithout({}));

}  // namespace qor::test
