#pragma once
// The report fixture database of the PDF report tests: a small company in March 2016 (1
// March a Tuesday) whose schedules, plans, groupings, special days and sums the reports
// print. Each report's tests read the same rows; a report that needs more adds a script to
// ReportFixtureScripts (and its identities below), never changes the rows others read.
#include <QStringList>

#include "lib/types.h"
#include "support/dmsession.h"
#include "support/testdb.h"

namespace qor::test::report {

// Days of March 2016 and the month's first and last day.
constexpr vix::TIntDate kMar1 = 42430;
constexpr vix::TIntDate March(int day) { return kMar1 + day - 1; }
constexpr vix::TIntDate kMar31 = March(31);

// Subunits.
constexpr int kKassa = 101, kLadu = 102;  // "Kassa" (K01), "Ladu" (L01)
// Norm-hours method 330 "Fikseeritud" (nhmFix, calendar 300 "Eesti" without holidays);
// work-hours method 700 "Algus" of the day-and-night seed (hour kinds 600, 601).
constexpr int kFixedNorm = 330, kHoursByStart = 700;
// Work types: shifts (tlVahetus) "Päev" P 8:00 540 min, "Õhtu" P 14:00 480 (see
// ReportSession), "Öö" Ö 22:00 480
// (all give hours); activities (tlToo) "Lõuna" L (no hours), "Koolitus" without code
// (hours), "Koosolek" K (no hours); "Puhkus" PH (tlPuhkus, colour (153, 204, 255), no hours).
constexpr int kPaev = 200, kOhtu = 201, kOo = 202, kLouna = 203, kKoolitus = 204, kKoosolek = 205, kPuhkus = 206;
constexpr std::int32_t kPuhkusColour = 0xFFCC99;
// Persons (codes E7..E11), their contracts (L-1..L-5) and annexes (Kati's in two, below),
// all counting norms by the fixed method and hours by start, monthly overtime periods:
//   Mari Maasikas, from 1.1.2015 in Kassa, fixed norm 40:00 in March: 07.03 Päev with a Lõuna
//     child 12:00-12:30, 08.03 Õhtu, 10.03 Öö, Puhkus 14.03-18.03 (a root each day, 8:00 480),
//     21.03 Koolitus 9:00-13:00 and 13:00-15:00 (both booked to Ladu), 24.03 Koosolek 10-11;
//   Jaan Tamm, from 15.3.2016 in Ladu, fixed norm 20:00 in March: 15.03 Päev;
//   Kati Kask (Kassa), Peeter Puu (Ladu), Liis Lepp (Kassa), from 1.1.2016, norm day 160:00
//     a month: one Päev on 01.03 each.
constexpr int kMari = 910, kJaan = 911, kKati = 912, kPeeter = 913, kLiis = 914;  // annexes
constexpr int kMariContract = 900, kJaanContract = 901, kKatiContract = 902;
// Calculated variables: the seeded 1 to 10 (2 renamed "Normtunnid (programm)"); 1002
// "Normtunnid" (cvkNormH), 1003 "Ületunnid" (cvkKuuYleH), 1030 "Õhtutasud" (cvkRaha of the
// extra pays).
constexpr int kTooH = 1, kNormH = 1002, kYleH = 1003, kLisatasud = 1030;
// Plan name 150 "Suvi": March saved for Mari (08.03 Päev 8:00-17:00 in place of Õhtu, the
// rest as her schedule) and for Jaan (as his schedule).
constexpr int kSuvi = 150;
// Special day 60 "Naistepäev" on 08.03.
// Grouping 70 "Rühmad": "A" {Mari, Kati}, "B" {Jaan}; grouping 75 "Muud": "X" {Liis}.
constexpr int kGrouping = 70, kOtherGrouping = 75;
// 200 annexes 7001..7200 (persons "R1".."R200", contracts 6001..6200) from 1.1.2016 in Kassa
// like Kati's: Päev on 1, 3, 5, 7, 9 March, Öö on 2, 4, 6, 8, 10 March, and an extra pay
// "Õhtutasu" (kind 500) of 10.00 on 2 March each.
constexpr int kCrowdFirst = 7001, kCrowdCount = 200;
// The overtime-period reports' rows (later reports read the same rows):
//   Kati Kask's contract L-3 (902) from 1.1.2015 in two annexes with three-month overtime
//     periods from January: 912 "3a" (Kassa) to 14.03.2016 and 915 "3b" (Ladu) from 15.03.2016; fixed
//     norms of 40:00 for January, February and 1-14 March 2016 on "3a" and of 0:00 for 15-31
//     March on "3b"; Päev on 4 to 8 January, 1 to 4 February (and 1 March), Öö on 22 March;
//     the extra pays "Öötasu" (501, ÖT) of 7,50 on 05.03 and on 20.03 without subunit;
//   Liis Lepp's contract and annex from 1.1.2015, with three-month overtime periods from
//     November;
//   the sum 1010 "Lisatasud" (cvkRaha of the extra pays; the seeded 10 is renamed
//   "Lisatasud (programm)").
constexpr int kLisatasudSum = 1010;  // Kati's contract and annex "3b": kKatiContract, kKati3b
constexpr int kCrowdFirstContract = 6001;
// Extra pay (the extra-pay reports; later reports read the same rows):
//   Kati's contract L-3 has two annexes: 912 "3a" (Kassa) to 14.03.2016 and 915 "3b" (Ladu)
//     from 15.03.2016;
//   kinds 500 "Õhtutasu" (no code, the crowd's), 501 "Öötasu" (ÖT), 502 "Nõudetasu" (NT),
//     503 "Preemia" (no code);
//   March 2016: Mari NT 10,00 on 03.03 (Kassa, 60 min) and -10,00 on 04.03 (Kassa, 0 min),
//     ÖT 12,50 on 10.03 (no subunit, 120 min); Jaan NT 5,00 on 16.03 (Ladu, 30 min) and
//     Preemia 100,00 on 31.03 (no subunit, 0 min); Kati ÖT 7,50 on 05.03 and on 20.03 (no
//     subunit, 0 min), one in each annex.
constexpr int kKati3b = 915;
constexpr int kOhtutasu = 500, kOotasu = 501, kNoudetasu = 502, kPreemia = 503;
// The contract month schedule (contract L-4 of Peeter): his annex counts the norm "E kuni R"
// (331), 8:00 a day; shifts 01.03 Päev, 02.03 Õhtu, 03.03 Päev with a Lõuna child
// 12:00-12:30, 04.03 Öö with a Lõuna child 01:00-02:00, 06.03 an Õhtu 20:00-00:30 with a
// Lõuna child 00:00-00:30 and a Päev dated 06.03 from 01:00 the next morning for 120
// minutes; the current plan (1) confirmed for his March (changed: its own 01.03 Päev
// 8:00-16:00). Contract 950 "L-16" of Tiit Tuisk (E16) from 1.1.2016 has no annex.
constexpr int kPeeterContract = 903, kNoAnnexContract = 950;
// The hours-structure reports' rows (later reports read the same rows):
//   the sum 1 has the code "TH"; 1008 "Vahetused" (VH, cvkRootCount of the items whose work
//     type gives hours);
//   Liis Lepp's second contract L-6 (905) with annex 916 in Ladu, both 1.11.2015-31.12.2015:
//     Päev on 2 to 7 and Öö on 9 to 14 November, Päev on 1 to 8 and Öö on 10 to 17 December.
constexpr int kVahetused = 1008;
constexpr int kLiisLadu = 916, kLiisLaduContract = 905;
// The worked-hours reports by subunit, pay type and analytics (later reports read the same
// rows): the pay type 160 "Lisatöö" (LT) on Jaan's 15.03 Päev; Peeter's Preemia of 50,00 on
// 25.04.2016 booked to Kassa (his annex is in Ladu: the extra pay is his only link to Kassa).
constexpr int kLisatoo = 160;
constexpr vix::TIntDate kApr1 = 42461, kApr30 = 42490;
// The registers: Toomas Tuul (E17) has contract 951 "L-9" from 01.02.2016 to 30.04.2016
// without annexes; Urve Uus (E18) contract 952 "L-8" of 2016 whose only annex (918) starts
// 01.06.2016; the shift "Öö pikk" (ÖP) from 22:00 for 600 minutes.
constexpr int kToomasContract = 951, kUrveContract = 952, kOoPikk = 207;
// The restriction reports: restrictions 1601 "Piirang A" (daily rest 660, weekly rest 2160,
// continuous work 360 with breaks of 30, reference period 4 months / 7 days / 2400), 1602
// "Piirang C" (reference period 1 month / 7 days / 600, the other limits 0) and 1603
// "Piirang 0" (as A with continuous work 0); Peeter's annex (913) has A and ends 31.03.2016,
// his second annex 917 has C from 01.04.2016; Kati's "3a" has C and "3b" A; Liis's annex
// has A, and she works a Päev with a Lõuna child 12:00-12:30 every day from 20.12.2015 to
// 16.01.2016.
constexpr int kPiirangA = 1601, kPiirangC = 1602, kPiirang0 = 1603, kPeeter2 = 917;

// The scripts of the fixture, in order (after the product's own and the day-and-night seed).
QStringList ReportFixtureScripts();
// The test program's fixture database, made on first use.
vix::test::TestDatabase& ReportDb();
// A session on it. The database keeps work type codes unique, so "Õhtu" is stored as "Õ";
// the session gives it Päev's code "P" in memory (as a database from before unique codes may
// hold them), so that two shifts share a mark.
struct ReportSession : SessionOn<ReportDb> {
  ReportSession();
  explicit ReportSession(const QString& user);

 private:
  void ShareCodes();
};

// The annexes of `ids` as a list, in that order.
vix::opf::IAnyBOList AnnexList(vix::opf::IOPF& dm, std::initializer_list<int> ids);
vix::opf::IAnyBOList AnnexList(vix::opf::IOPF& dm, const std::vector<int>& ids);
// The contracts of `ids` as a list, in that order (the query rows of contract reports).
vix::opf::IAnyBOList ContractList(vix::opf::IOPF& dm, const std::vector<int>& ids);

}  // namespace qor::test::report
