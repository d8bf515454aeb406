#include <gtest/gtest.h>

#include <QString>
#include <ostream>

#include "casefile.h"
#include "runcase.h"

// Every case of the script files under tests/script/cases: compiled and run, its output and
// messages compared with the ones written in the file.
namespace vix::script::test {

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.file.toStdString() << ":" << c.line; }

namespace {

class ScriptCases : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptCases, RunAsWritten) {
  const ScriptCase& c = GetParam();
  SCOPED_TRACE(QStringLiteral("%1.cases:%2 %3").arg(c.file).arg(c.line).arg(c.title).toStdString());
  const CaseRun run = RunSource(c.script, c.isTemplate ? SourceKind::Template : SourceKind::Code, c.items);
  EXPECT_EQ(run.messages.toStdString(), c.messages.toStdString());
  if (c.output) {
    EXPECT_EQ(run.output.toStdString(), c.output->toStdString());
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ScriptCases, ::testing::ValuesIn(LoadCaseDir(QStringLiteral(VIX_SCRIPT_CASES))),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) {
                           return QStringLiteral("%1_%2").arg(info.param.file).arg(info.param.line).toStdString();
                         });

}  // namespace
}  // namespace vix::script::test
