#pragma once
// A test database with the rows the schedule tests build on, sessions as the
// administrator, and the schedule items of a contract as text.
#include "dm/dm.h"
#include "lib/intdate.h"
#include "model/registers.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "support/dmsession.h"
#include "support/items.h"
#include "support/shorthand.h"
#include "support/testdb.h"

namespace qor::test {

// Work types of the tests: 200 work (gives hours), 201 break (no hours), 202 clock-back
// (gives hours, class tlKellTagasi). Analytics codes 300 and 301. Person 400
// "Mari Maasikas" has contracts 500..509, each with one annex 600..609 valid from
// 1 January 2024 without end.
inline constexpr int kToo = 200, kPaus = 201, kKellTagasi = 202;
inline constexpr int kKood1 = 300, kKood2 = 301;
inline constexpr int kLeping = 500, kLisa = 600;

vix::test::TestDatabase& Db();

// A connection and data manager as the administrator.
using Session = SessionOn<Db>;

using vix::test::Day;

// Rows of TAB_Graafik as "UID:Parent:Kuupaev:AlgMinut:Kestus:Tooliik:Flags", by UID.
QStringList GraafikRows(int leping);

// The tree of an item as text: day, start, duration, work type, codes, then the children.
QString Tree(TBOGraafikuItem& item);
QStringList Trees(const vix::opf::TBaseBOList<TBOGraafikuItem>& list);

}  // namespace qor::test
