#pragma once
// A test database for typical days, template schedules and generation, with sessions as
// the administrator and helpers that build and show their items.
#include <QStringList>
#include <cstdint>

#include "dm/dm.h"
#include "lib/intdate.h"
#include "schedule/botyypgr.h"
#include "schedule/botyyppaev.h"
#include "support/dmsession.h"
#include "support/shorthand.h"
#include "support/testdb.h"
#include "support/tyypitems.h"

namespace qor::test {

// Work types 200 "Töö" (gives hours), 201 "Paus" (no hours), 203 "Puhkus" (tlPuhkus), 204
// "Puudumine" (tlPuudumine). Analytics codes 300, 301. Typical-day categories 110, 111;
// template category 120; extra-pay kind 130; subunit 160. Calendar 140 with the holiday 1
// May shortening the day before by 180 minutes; norm-hours methods 150 (nhmGraafik, calendar
// 140) and 151 (nhmPeatatud). Persons 400 + n each with contract 500 + n and annex 600 + n
// from 1 January 2024 without end, method 150, for n = 0..19.
inline constexpr int kToo = 200, kPaus = 201, kPuhkus = 203, kPuudumine = 204;
inline constexpr int kKood1 = 300, kKood2 = 301;
inline constexpr int kKategooria = 110, kKategooria2 = 111, kGrKategooria = 120, kLisatasuLiik = 130;
inline constexpr int kAllyksus = 160, kMeetodPeatatud = 151;

vix::test::TestDatabase& Db();
using Session = SessionOn<Db>;
using vix::test::Day;

// A new item of a typical day: a shift of `day` (added to its shift list) or, with a
// parent, an activity of it; start from midnight (shift) or from the parent's start.
IBOTyyppaevaItem NewPaevaItem(TDataMngrFireBirdUIB& dm, const IBOTyyppaev& day, int alg, int kestus, int tooliik,
                              const IBOTyyppaevaItem& parent = nullptr);
// An item tree as text: "start+duration wWorkType [codes] {children}".
QString ItemTree(TBaseTooajaItemBO& item);
// The rows of `table` whose `column` is `owner`, counted.
int RowsOf(const QString& table, const QString& column, int owner);
// The last identity the table's generator gave (GEN_<table>; generators keep their values
// when a transaction is rolled back, so this tells which rows a failed save had written).
int LastUidOf(const QString& table);
// The database's refusal of a row whose reference names no row (isc_foreign_key).
inline constexpr std::intptr_t kForeignKeyViolation = 335544466;

}  // namespace qor::test
