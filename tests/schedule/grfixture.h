#pragma once
// A test database with the rows the schedule tests build on, sessions as the
// administrator, a shift with a tree of children, and the schedule items of a contract as
// text.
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

// A new shift of contract `leping` from 08:00 on `day` for 480 minutes, of work type 200:
// half an hour of work from its start (its first child) and a break of work type 201 from
// 12:00 for an hour (its second child) holding 20 minutes of work from 12:10 and the
// analytics codes 300 and 301; background colour 255 in its extra data.
IBOGraafikuItem ShiftTree(TDataMngrFireBirdUIB& dm, int leping, vix::TIntDate day);

// Gives `item` extra data of its own with the remark `markused`, and answers the item.
IBOGraafikuItem WithRemark(TDataMngrFireBirdUIB& dm, const IBOGraafikuItem& item, const QString& markused);

// Rows of TAB_Graafik as "UID:Parent:Kuupaev:AlgMinut:Kestus:Tooliik:Flags", by UID.
QStringList GraafikRows(int leping);

// The tree of an item as text: day, start, duration, work type, codes, then the children.
QString Tree(TBOGraafikuItem& item);
QStringList Trees(const vix::opf::TBaseBOList<TBOGraafikuItem>& list);

}  // namespace qor::test
