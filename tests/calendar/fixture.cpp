/*
 * Builds holiday rules and calendars in memory for the calendar tests and holds their shared
 * database. RuleData passes through MakeRule to become a rule object, and EstonianCalendar
 * collects such objects in a TMemKalender, which hands them out when it builds a year.
 */
#include "fixture.h"

namespace qor::test {

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db;
  return db;
}

IBOPyha MakeRule(const RuleData& data) {
  auto rule = std::make_shared<TBOPyha>();
  rule->Name.Set(QString::fromUtf8(data.name));
  rule->SetCalcAlgo(data.algo);
  rule->SetKuu(data.kuu);
  rule->SetPaev(data.paev);
  rule->SetParam(data.param);
  rule->SetLyhendus(data.lyhendus);
  rule->SetAlgAasta(data.algAasta);
  rule->SetLopAasta(data.lopAasta);
  return rule;
}

std::vector<IBOPyha> TMemKalender::LoadKaheAastaPyhad(int aasta) {
  ++loads;
  std::vector<IBOPyha> result;
  // Keeps a rule that is valid in the asked year or the one after it. A rule starting in 2025 is
  // thus returned for 2024, because a holiday on 1 January 2025 can shorten 31 December 2024.
  for (const IBOPyha& r : rules)
    if (r->AlgAasta() <= aasta + 1 && (r->LopAasta() == 0 || r->LopAasta() >= aasta)) result.push_back(r);
  return result;
}

std::vector<RuleData> EstonianRules() {
  return {
      {"Uusaasta", calFixDate, 1, 1, 0},
      {"Iseseisvuspäev", calFixDate, 2, 24, 0, 180},
      {"Suur reede", calEaster, 0, 2, -1},
      {"Ülestõusmispühade 1. püha", calEaster, 0, 0, 0},
      {"Kevadpüha", calFixDate, 5, 1, 0},
      {"Nelipühade 1. püha", calEaster, 0, 49, 1},
      {"Võidupüha", calFixDate, 6, 23, 0, 180},
      {"Jaanipäev", calFixDate, 6, 24, 0},
      {"Taasiseseisvumispäev", calFixDate, 8, 20, 0},
      {"Jõululaupäev", calFixDate, 12, 24, 0, 180},
      {"Esimene jõulupüha", calFixDate, 12, 25, 0},
      {"Teine jõulupüha", calFixDate, 12, 26, 0},
  };
}

std::shared_ptr<TMemKalender> EstonianCalendar() {
  auto k = std::make_shared<TMemKalender>();
  for (const RuleData& s : EstonianRules()) k->rules.push_back(MakeRule(s));
  return k;
}

}  // namespace qor::test
