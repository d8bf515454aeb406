// INI texts: values by the report definitions' rules and the platform's, encodings,
// integers, and the order of keys.
#include "lib/initext.h"

#include <gtest/gtest.h>

#include "lib/codepage.h"

using vix::lib::TIniText;

namespace {

// One line read under two sets of rules. The report rules cut comments and remove quotes, while
// the platform rules only trim the ends.
struct ValueCase {
  const char* line;  // the line under [s] with the key k
  const char* report;
  const char* platform;
};

// The report rules look for the comment first and for quotes afterwards. In k='a;b' the ";"
// therefore cuts the value to 'a, which no longer has a closing quote and keeps its opening one.
// Double quotes do protect the ";". A single quote character alone is not a pair and stays.
TEST(IniText, ValuesByTheRules) {
  const ValueCase cases[] = {
      {"k=1 ; aruande versiooni number", "1", "1 ; aruande versiooni number"},
      {"k=\"a;b\"", "a;b", "\"a;b\""},
      {"k=\"a;b\" ; comment", "a;b", "\"a;b\" ; comment"},
      {"k='q'", "q", "'q'"},
      {"k='a;b'", "'a", "'a;b'"},  // single quotes do not protect a ";"
      {"k=\"x'", "\"x'", "\"x'"},  // not one pair of the same quote
      {"k=\"\"", "", "\"\""},
      {"k=\"", "\"", "\""},
      {"k=  a = b  ", "a = b", "a = b"},
      {"k=;", "", ";"},
      {"k=\t\x0f a b\x01", "a b", "a b"},  // control characters are trimmed too
      {"k=\xC2\xA0"
       "a",
       "\xC2\xA0"
       "a",
       "\xC2\xA0"
       "a"},                      // a no-break space is not
      {"k", "<none>", "<none>"},  // no "=": no key
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.line);
    const QString text = QStringLiteral("[s]\r\n") + QString::fromUtf8(c.line);
    const QString none = QStringLiteral("<none>");
    EXPECT_EQ(TIniText::FromText(text, vix::lib::ReportDefinitionRules).ReadString("s", "k", none),
              QString::fromUtf8(c.report));
    EXPECT_EQ(TIniText::FromText(text, vix::lib::PlatformIniRules).ReadString("s", "k", none),
              QString::fromUtf8(c.platform));
  }
}

TEST(IniText, SectionsKeysCommentsAndOrder) {
  // The text mixes LF, CRLF and a lone CR on purpose; each of them ends a line.
  const TIniText ini = TIniText::FromText(QStringLiteral("x=before any section\n"
                                                         " ; a comment line\n"
                                                         "[Report]\n"
                                                         "Name = Ülevaade\r\n"
                                                         ";name=commented out\r"
                                                         "[USES]\n"
                                                         "b.css=0\n"
                                                         "A.pas=1\n"
                                                         "b.CSS=7\n"  // the first one stays
                                                         "[ Õ ]\n"
                                                         "[report]\n"  // joins the first one
                                                         "id=3\n"),
                                          vix::lib::ReportDefinitionRules);
  // A section without keys is listed too, and a repeated one keeps the place and spelling of its
  // first heading.
  EXPECT_EQ(ini.Sections(), (QStringList{"Report", "USES", "Õ"}));
  EXPECT_EQ(ini.ReadString("REPORT", "name"), QStringLiteral("Ülevaade"));
  // The id stands under the second [report] heading but is found, because under these rules both
  // headings fill one section.
  EXPECT_EQ(ini.ReadInteger("report", "ID", 0), 3);
  // Keys keep the order of the text and the spelling of their first appearance; b.CSS adds no
  // third key.
  EXPECT_EQ(ini.Keys("uses"), (QStringList{"b.css", "A.pas"}));
  EXPECT_EQ(ini.ReadInteger("uses", "B.css", -1), 0);
  EXPECT_TRUE(ini.SectionExists(QStringLiteral("õ")));  // Estonian letters fold too
  // The x line stands before the first heading and must not slip into that section.
  EXPECT_FALSE(ini.ValueExists("report", "x"));
  EXPECT_EQ(ini.ReadString("missing", "name", QStringLiteral("d")), QStringLiteral("d"));
  EXPECT_TRUE(ini.Keys("missing").isEmpty());
}

TEST(IniText, IntegersAndBooleans) {
  const TIniText ini = TIniText::FromText(QStringLiteral("[s]\nhex=0x15\ndollar=$1F\nneg= -4 \nbad=abc\nempty=\n"
                                                         "big=99999999999\nyes=2\nno=0\nword=true"),
                                          vix::lib::ReportDefinitionRules);
  // 0x15 is 21 and $1F is 31: both hex forms are read here, unlike under the import rules.
  EXPECT_EQ(ini.ReadInteger("s", "hex", 0), 21);
  EXPECT_EQ(ini.ReadInteger("s", "dollar", 0), 31);
  EXPECT_EQ(ini.ReadInteger("s", "neg", 0), -4);
  // 77 is stored nowhere in the text, so getting it back proves that the default was used. Words,
  // empty values and numbers beyond 32 bits all fall back to it without an error.
  EXPECT_EQ(ini.ReadInteger("s", "bad", 77), 77);
  EXPECT_EQ(ini.ReadInteger("s", "empty", 77), 77);
  EXPECT_EQ(ini.ReadInteger("s", "big", 77), 77);
  EXPECT_EQ(ini.ReadInteger("s", "missing", 77), 77);
  // A number other than zero counts as true, not just 1.
  EXPECT_TRUE(ini.ReadBool("s", "yes", false));
  EXPECT_FALSE(ini.ReadBool("s", "no", true));
  EXPECT_TRUE(ini.ReadBool("s", "word", true));  // unreadable: the default
  EXPECT_FALSE(ini.ReadBool("s", "word", false));
}

TEST(IniText, DecodesByByteOrderMarkElseCodePage1252) {
  const QString text = QStringLiteral("[Töötaja]\nnimi=ü€");
  // Each array starts with its byte-order mark, the same two bytes in opposite order.
  QByteArray utf16le("\xFF\xFE"), utf16be("\xFE\xFF");
  // Splits each UTF-16 unit by hand: the euro sign U+20AC becomes AC 20 in the first array and 20
  // AC in the second.
  for (const QChar c : text) {
    utf16le += char(c.unicode() & 0xFF);
    utf16le += char(c.unicode() >> 8);
    utf16be += char(c.unicode() >> 8);
    utf16be += char(c.unicode() & 0xFF);
  }
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + text.toUtf8()},
      {"UTF-16 LE", utf16le},
      {"UTF-16 BE", utf16be},
      {"code page 1252", QByteArray("[T\xF6\xF6taja]\nnimi=\xFC\x80")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TIniText ini = TIniText::FromBytes(c.bytes, vix::lib::ReportDefinitionRules);
    // The names are asked for in another letter case than the text has, so decoding must come
    // before the comparison of names; a wrongly read "ö" would not be found.
    EXPECT_EQ(ini.ReadString(QStringLiteral("töötaja"), "NIMI"), QStringLiteral("ü€"));
  }
  // UTF-8 without a mark is read as code page 1252, byte by byte.
  EXPECT_EQ(vix::lib::DecodeByByteOrderMark("\xC3\xBC"), QStringLiteral("Ã¼"));
  // The undefined bytes keep their numbers; an odd last byte of UTF-16 is dropped.
  EXPECT_EQ(vix::lib::FromCp1252("\x81\x9D"), QStringLiteral("\u0081\u009D"));
  // The length 5 is given because the text holds a NUL. After the mark, 61 00 makes "a" and the
  // lone 62 is dropped. The literal is split since "a" is a hex digit and would otherwise be taken
  // into the \xFE escape.
  EXPECT_EQ(vix::lib::DecodeByByteOrderMark(QByteArray("\xFF\xFE"
                                                       "a\0b",
                                                       5)),
            QStringLiteral("a"));
}

TEST(IniText, ImportSetupRules) {
  const TIniText ini = TIniText::FromBytes("[s]\nk= \"a b\" \nn=0x10\nm= -7 \n; c\nlone line\n[S]\nk=second\nx=1\n",
                                           vix::lib::ImportSetupRules);
  // The blanks around the value go first, then the pair of quotes.
  EXPECT_EQ(ini.ReadString("s", "k"), "a b");
  EXPECT_FALSE(ini.ValueExists("s", "x"));     // a repeated section is skipped whole
  EXPECT_EQ(ini.ReadInteger("s", "n", 5), 5);  // decimal only
  EXPECT_EQ(ini.ReadInteger("s", "m", 5), -7);
  // Lines are trimmed at the ends but otherwise left as written, quotes included. The comment is
  // left out, a line without "=" is kept, and nothing comes from the repeated section.
  EXPECT_EQ(ini.Lines("S"), (QStringList{"k= \"a b\"", "n=0x10", "m= -7", "lone line"}));
  // Without a mark: UTF-8 when valid, else code page 1252.
  EXPECT_EQ(TIniText::FromBytes("[s]\nk=\xC3\xB5", vix::lib::ImportSetupRules).ReadString("s", "k"),
            QString::fromUtf8("õ"));
  // F5 alone is no valid UTF-8, so the whole text is read as code page 1252, where F5 is the same
  // letter.
  EXPECT_EQ(TIniText::FromBytes("[s]\nk=\xF5", vix::lib::ImportSetupRules).ReadString("s", "k"),
            QString::fromUtf8("õ"));
}

// Right-looking lead bytes are not enough. C0 AF and E0 80 AF are longer forms of a one-byte
// character, ED A0 80 is the surrogate U+D800, and F4 90 80 80 is U+110000, just beyond the last
// code point. A cut sequence, a stray continuation byte and a lead byte followed by plain text
// fail as well.
TEST(IniText, ValidUtf8) {
  const struct {
    const char* bytes;
    bool valid;
  } cases[] = {
      {"", true},          {"a\xC3\xB5", true},     {"\xF0\x9F\x98\x80", true}, {"\xC3", false},
      {"\xC0\xAF", false}, {"\xE0\x80\xAF", false}, {"\xED\xA0\x80", false},    {"\xF4\x90\x80\x80", false},
      {"\x80", false},     {"\xC3\x28", false},
  };
  for (const auto& c : cases) EXPECT_EQ(vix::lib::IsValidUtf8(QByteArray(c.bytes)), c.valid) << c.bytes;
}

}  // namespace
