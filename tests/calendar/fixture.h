#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "dm/dm.h"
#include "lib/intdate.h"
#include "model/bokalender.h"
#include "support/dmsession.h"
#include "support/shorthand.h"
#include "support/testdb.h"

// Shared helpers of the calendar tests: a calendar whose rules live in memory (no
// database) and a session on a throw-away embedded database as the administrator.
namespace qor::test {

using vix::test::Day;

struct RuleData {
  const char* name;
  TCalcAlgoLiik algo;
  int kuu;
  int paev;
  int param;
  int lyhendus = 0;
  int algAasta = 2000;
  int lopAasta = 0;
};

// A rule object without a data manager.
IBOPyha MakeRule(const RuleData& data);

// A calendar answering its year rules from memory; counts how often rules were asked for
// (once per year built).
class TMemKalender : public TBOKalender {
 public:
  std::vector<IBOPyha> rules;
  int loads = 0;

 protected:
  std::vector<IBOPyha> LoadKaheAastaPyhad(int aasta) override;
};

// A calendar with the public holidays of Estonia: 24 February, 23 June and 24 December
// shorten the day before by three hours.
std::shared_ptr<TMemKalender> EstonianCalendar();
std::vector<RuleData> EstonianRules();

// The test program's database (created on first use).
vix::test::TestDatabase& Db();

// A session of the administrator on the test program's database (created on first use).
using Session = SessionOn<Db>;

}  // namespace qor::test
