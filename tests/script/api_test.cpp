#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "rep/script/script.h"
#include "runcase.h"

// The library's C++ face: item bytes and their decoding, the output's bytes, the host's
// cancel callback, clock and enumerations, the limits of a run and of a compilation.
namespace vix::script::test {
namespace {

TEST(ScriptSource, TemplateBytesComeOutUnchanged) {
  // A string of character codes writes its line break as it is.
  EXPECT_EQ(RunBytes("Print('it''s'#13#10'x');", SourceKind::Code), QByteArray("it's\r\nx"));
  // CR LF, a UTF-8 letter and a byte-order mark: the mark is dropped, the rest is kept.
  const QByteArray utf8 = "<p>\xC3\xA4</p>\r\n<?pas Print('\xC3\xB5'); ?>\r\nend";
  EXPECT_EQ(RunBytes(utf8, SourceKind::Template), QByteArray("<p>\xC3\xA4</p>\r\n\xC3\xB5\r\nend"));
  EXPECT_EQ(RunBytes("\xEF\xBB\xBF" + utf8, SourceKind::Template), QByteArray("<p>\xC3\xA4</p>\r\n\xC3\xB5\r\nend"));
}

TEST(ScriptSource, ItemsDecodedByMarkElseUtf8ElseCodePage1252) {
  struct Case {
    const char* what;
    QByteArray bytes;
    QByteArray output;
  };
  const Case cases[] = {
      {"UTF-8", "\xC3\xA4\xE2\x82\xAC", "\xC3\xA4\xE2\x82\xAC"},
      {"code page 1252", "\xE4 \x80\x9A", "\xC3\xA4 \xE2\x82\xAC\xC5\xA1"},
      {"UTF-16 LE", QByteArray("\xFF\xFE\xE4\x00\xAC\x20", 6), "\xC3\xA4\xE2\x82\xAC"},
      {"UTF-16 BE", QByteArray("\xFE\xFF\x00\xE4\x20\xAC", 6), "\xC3\xA4\xE2\x82\xAC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RunBytes(c.bytes, SourceKind::Template), c.output);
  }
}

TEST(ScriptRun, CancelCallbackStopsAnEndlessLoop) {
  int asked = 0;
  const CaseRun run = RunSource("Print('x'); while True do ;", SourceKind::Code, {}, [&] { return ++asked == 3; });
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(run.output, QStringLiteral("x"));
  EXPECT_EQ(run.messages, QStringLiteral("main:1:13: runtime error: run cancelled"));
}

TEST(ScriptRun, NoExceptHandlerCatchesTheCancelOrTheLimits) {
  // A handler that swallows every exception inside the endless loop, a finally part that
  // writes: the cancel still ends the run, the finally part runs on the way out.
  int asked = 0;
  const CaseRun run = RunSource("try while True do try var z := 0; z := 1 div z; except end; finally Print('f'); end;",
                                SourceKind::Code, {}, [&] { return ++asked == 2; });
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(run.output, QStringLiteral("f"));
  EXPECT_TRUE(run.messages.endsWith(QStringLiteral("runtime error: run cancelled"))) << run.messages.toStdString();

  const CompileResult c = Compile(
      {QStringLiteral("main"), "while True do try Print('abcd'); except on E: Exception do ; end;", SourceKind::Code});
  ASSERT_TRUE(c.ok());
  OutputBuffer out(10);
  const RunResult r = vix::script::Run(*c.program, out);
  ASSERT_EQ(r.messages.size(), 1);
  EXPECT_EQ(r.messages[0].text, QStringLiteral("output limit exceeded"));
}

TEST(ScriptRun, OutputStopsAtItsLimitKeepingWhatCameBefore) {
  const CompileResult c = Compile({QStringLiteral("main"), "while True do Print('abcd');", SourceKind::Code});
  ASSERT_TRUE(c.ok());
  OutputBuffer out(10);
  const RunResult r = vix::script::Run(*c.program, out);
  EXPECT_EQ(out.bytes(), QByteArray("abcdabcd"));
  ASSERT_EQ(r.messages.size(), 1);
  EXPECT_EQ(r.messages[0].toString(), QStringLiteral("main:1:15: runtime error: output limit exceeded"));
}

TEST(ScriptRun, AllocationLimitStopsAGrowingString) {
  const CompileResult c =
      Compile({QStringLiteral("main"), "var s := 'x'; while True do s := s + s;", SourceKind::Code});
  ASSERT_TRUE(c.ok());
  OutputBuffer out;
  RunOptions options;
  options.allocationLimit = 1 << 20;
  const RunResult r = vix::script::Run(*c.program, out, options);
  ASSERT_EQ(r.messages.size(), 1);
  EXPECT_EQ(r.messages[0].text, QStringLiteral("allocation limit exceeded"));
}

TEST(ScriptRun, NowWithoutAClockIsAnError) {
  const CompileResult c = Compile({QStringLiteral("main"), "PrintLn(Now);", SourceKind::Code});
  ASSERT_TRUE(c.ok());
  OutputBuffer out;
  const RunResult r = vix::script::Run(*c.program, out);
  ASSERT_EQ(r.messages.size(), 1);
  EXPECT_EQ(r.messages[0].toString(), QStringLiteral("main:1:9: runtime error: the host gives no clock"));
}

TEST(ScriptRun, OneProgramRunsManyTimesFromItsStart) {
  const CompileResult c = Compile(
      {QStringLiteral("main"),
       "var n: Integer; var a: array of Integer; n += 1; SetLength(a, n + 1); Print(Length(a));", SourceKind::Code});
  ASSERT_TRUE(c.ok());
  for (int k = 0; k < 2; ++k) {
    OutputBuffer out;
    EXPECT_TRUE(vix::script::Run(*c.program, out).ok());
    EXPECT_EQ(out.bytes(), QByteArray("2"));
  }
}

TEST(ScriptCompile, HostEnumerationsByPlainAndQualifiedName) {
  CompileOptions options;
  options.enums.push_back({QStringLiteral("TTegevuseLiik"), {QStringLiteral("tlToo"), QStringLiteral("tlPuhkus")}});
  const CompileResult c = Compile({QStringLiteral("main"),
                                   "var k := TTegevuseLiik.tlPuhkus; PrintLn(Ord(k)); PrintLn(k = tlPuhkus); "
                                   "for var x in TTegevuseLiik do Print(x);",
                                   SourceKind::Code},
                                  options);
  ASSERT_TRUE(c.ok()) << MessagesText(c.messages).toStdString();
  OutputBuffer out;
  EXPECT_TRUE(vix::script::Run(*c.program, out).ok());
  EXPECT_EQ(out.text(), QStringLiteral("1\nTrue\ntlTootlPuhkus"));
}

TEST(ScriptCompile, AtMostAHundredMessages) {
  QByteArray source;
  for (int k = 0; k < 150; ++k) source += "x" + QByteArray::number(k) + " := 1;\n";
  const CompileResult c = Compile({QStringLiteral("main"), source, SourceKind::Code});
  ASSERT_EQ(c.messages.size(), 100);
  EXPECT_EQ(c.messages.front().toString(), QStringLiteral("main:1:1: error: undeclared identifier \"x0\""));
  EXPECT_EQ(c.messages.back().toString(), QStringLiteral("main:100:1: error: undeclared identifier \"x99\""));
  EXPECT_FALSE(c.ok());
}

TEST(ScriptCompile, DeepNestingIsOneError) {
  const QByteArray source = "var x := " + QByteArray(5000, '(') + "1" + QByteArray(5000, ')') + ";";
  const CompileResult c = Compile({QStringLiteral("main"), source, SourceKind::Code});
  ASSERT_EQ(c.messages.size(), 1);
  EXPECT_EQ(c.messages[0].text, QStringLiteral("nesting too deep"));
}

}  // namespace
}  // namespace vix::script::test
