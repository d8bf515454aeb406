// The command line: both forms, names in any case, values taken whatever they look like,
// and everything else kept as leftovers.
#include "start/optionparser.h"

#include <gtest/gtest.h>

#include "start/login.h"

namespace qor {
namespace {

QString show(const std::optional<QString>& v) { return v ? u'[' + *v + u']' : QStringLiteral("-"); }

TEST(ProgramOptions, FormsCaseAndLeftovers) {
  struct Case {
    QStringList args;
    const char* db;
    const char* user;
    const char* pasw;
    const char* cmd;
    QStringList leftovers;
  };
  const Case cases[] = {
      {{"db=server:base"}, "[server:base]", "-", "-", "-", {}},
      {{"DB", "server:base"}, "[server:base]", "-", "-", "-", {}},
      {{"Db=server:base"}, "[server:base]", "-", "-", "-", {}},
      {{"db:server"}, "-", "-", "-", "-", {"db:server"}},
      {{"dbx=1"}, "-", "-", "-", "-", {"dbx=1"}},
      {{"--db=x"}, "-", "-", "-", "-", {"--db=x"}},
      {{"-db", "x"}, "-", "-", "-", "-", {"-db", "x"}},
      // "name value" takes the next argument whatever it looks like.
      {{"user", "pasw=b"}, "-", "[pasw=b]", "-", "-", {}},
      {{"x", "USER=a", "create", "Pasw", "b", "y"}, "-", "[a]", "[b]", "-", {"x", "create", "y"}},
      {{"db=a", "db=b"}, "[b]", "-", "-", "-", {}},
      // The last argument without a value: present, empty.
      {{"db=a", "cmd"}, "[a]", "-", "-", "[]", {}},
      {{"cmd=", "user="}, "-", "[]", "-", "[]", {}},
      {{"cmd=%TEMP%/imp.ini"}, "-", "-", "-", "[%TEMP%/imp.ini]", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    const TProgramOptions o = ParseProgramOptions(c.args);
    EXPECT_EQ(show(o.Database), QString::fromUtf8(c.db));
    EXPECT_EQ(show(o.User), QString::fromUtf8(c.user));
    EXPECT_EQ(show(o.Password), QString::fromUtf8(c.pasw));
    EXPECT_EQ(show(o.CommandFile), QString::fromUtf8(c.cmd));
    EXPECT_EQ(o.Leftovers, c.leftovers);
  }
  EXPECT_FALSE(ParseProgramOptions({"cmd"}).CommandMode());
  EXPECT_TRUE(ParseProgramOptions({"cmd=x.ini"}).CommandMode());
  EXPECT_TRUE(ParseProgramOptions({"sm=AD"}).SecurityAD());
  EXPECT_FALSE(ParseProgramOptions({"sm=ad"}).SecurityAD());
}

// The short form and the parser's own prefixes ("-o value", "-ovalue", "--name=value").
TEST(OptionParser, ShortFormsAndPrefixes) {
  struct Case {
    QStringList args;
    const char* value;
    QStringList leftovers;
  };
  const Case cases[] = {
      {{"-ofile"}, "[file]", {}},
      {{"-o", "file"}, "[file]", {}},
      {{"-O", "file"}, "[file]", {}},  // short form not case-sensitive here
      {{"a", "-o"}, "[]", {"a"}},
      {{"--out=file"}, "[file]", {}},
      {{"--OUT", "file"}, "-", {"--OUT", "file"}},  // long form case-sensitive here
      {{"out=file"}, "-", {"out=file"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    TOptionParser parser(c.args);
    auto* out = parser.AddOption(std::make_unique<TStringOption>(QChar(u'o'), QStringLiteral("out"), false, true));
    parser.Parse();
    EXPECT_EQ(out->Present ? u'[' + out->Value + u']' : QStringLiteral("-"), QString::fromUtf8(c.value));
    EXPECT_EQ(parser.Leftovers, c.leftovers);
    EXPECT_EQ(parser.OptionByName(QStringLiteral("out")), out);
    EXPECT_EQ(parser.OptionByName(QStringLiteral("OUT")), nullptr);
  }
}

}  // namespace
}  // namespace qor
