// Setup files: what they say under the setup rules, the paths they name, and the [schema]
// lines written into schema.ini.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "exchange/impallyksus.h"
#include "exchange/impamet.h"
#include "exchange/impanalkood.h"
#include "exchange/impgraafik.h"
#include "exchange/impisik.h"
#include "exchange/impnamedbo.h"
#include "exchange/importers.h"
#include "exchange/importsetup.h"
#include "exchange/importsource.h"
#include "exchange/imppsaldo.h"
#include "exchange/imptllisa.h"
#include "exchange/imptoolep.h"
#include "exchange/impuksekood.h"
#include "exchange/textsource.h"
#include "exchangefixture.h"
#include "support/expect_throw.h"

namespace qor::test {
namespace {

using vix::test::TempDir;

// Writes the byte-order mark FF FE and then each 16-bit unit with its low byte first, so [ becomes
// 5B 00. The comma in the loop keeps both additions in its body. A character outside the basic
// plane comes as two units and needs no special care.
QByteArray Utf16Le(const QString& text) {
  QByteArray out("\xFF\xFE");
  for (const QChar c : text) out += char(c.unicode() & 0xFF), out += char(c.unicode() >> 8);
  return out;
}

// The bytes are passed in directly, so the cases control encoding and line ends exactly and no
// file has to exist under the path given.
TEST(ImportSetup, WhatSetupFilesSay) {
  const struct {
    const char* name;
    QByteArray bytes;
    const char* obj;  // as read
    // Empty both when obj is missing and when its text names no kind. The match covers the whole
    // name, so ioAmetid is not taken for ioAmet.
    std::optional<TImporditavObjekt> kind;
    const char* sql;
  } cases[] = {
      {"plain", "[DataSource]\r\nobj=ioAmet\r\nSQL=SELECT * FROM a.csv\r\n", "ioAmet", ioAmet, "SELECT * FROM a.csv"},
      {"case of sections, keys and obj", "[datasource]\nOBJ= IOAMET \nsql=x", "IOAMET", ioAmet, "x"},
      {"double quotes", "[DataSource]\nobj=\"ioIsik\"\nSQL=\" SELECT 1 \"", "ioIsik", ioIsik, " SELECT 1 "},
      {"single quotes", "[DataSource]\nobj='ioGraafik'", "ioGraafik", ioGraafik, ""},
      {"the first key and the first section count",
       "[DataSource]\nobj=ioAmet\nobj=ioIsik\n[DataSource]\nobj=ioGraafik\nSQL=teine", "ioAmet", ioAmet, ""},
      {"comment lines, no inline comments",
       "[DataSource]\n;obj=ioIsik\nobj=ioAllyksus\nSQL=SELECT * FROM a.csv ; kommentaar", "ioAllyksus", ioAllyksus,
       "SELECT * FROM a.csv ; kommentaar"},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF[DataSource]\r\nobj=ioUksekood", "ioUksekood", ioUksekood, ""},
      {"UTF-16", Utf16Le("[DataSource]\r\nobj=ioPuhkuseSaldo\r\nSQL=Õ"), "ioPuhkuseSaldo", ioPuhkuseSaldo, "Õ"},
      {"UTF-8 without a mark", "[DataSource]\nSQL=\xC3\x95", "", std::nullopt, "Õ"},
      {"code page 1252", "[DataSource]\nSQL=\xD5", "", std::nullopt, "Õ"},
      {"no member", "[DataSource]\nobj=ioAmetid", "ioAmetid", std::nullopt, ""},
  };
  // Unquoted values lose the blanks around them, while quotes protect them: " SELECT 1 " keeps
  // both. Without a mark, C3 95 is valid UTF-8 and gives Õ; a lone D5 is not, so the text is read
  // as code page 1252 and gives Õ as well.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TImportSetup setup = TImportSetup::FromBytes(c.bytes, "/tmp/imp.ini");
    EXPECT_EQ(setup.Obj(), QString::fromUtf8(c.obj));
    // The name is looked up without regard to letter case, so IOAMET still gives ioAmet although
    // Obj() returns the text as the file had it.
    EXPECT_EQ(ImporditavObjektFromName(setup.Obj()), c.kind);
    EXPECT_EQ(setup.Sql(), QString::fromUtf8(c.sql));
  }
  // [setup]: decimal integers and Booleans 0 and 1; an unreadable value the default.
  const TImportSetup setup =
      TImportSetup::FromBytes("[setup]\nisikuID= 2 \namet=0x1\nUpdate=1\nKustutaGraafik=jah\n", "/tmp/imp.ini");
  // The blanks around 2 are ignored, and neither section nor key depends on letter case.
  EXPECT_EQ(setup.Ini().ReadInteger("Setup", "ISIKUID", 0), 2);
  // The default is -1 so that the three outcomes differ: 0x1 read as hexadecimal would give 1 and
  // its leading digit alone 0.
  EXPECT_EQ(setup.Ini().ReadInteger("setup", "amet", -1), -1);
  EXPECT_TRUE(setup.Ini().ReadBool("setup", "Update", false));
  EXPECT_FALSE(setup.Ini().ReadBool("setup", "KustutaGraafik", false));
}

// A dynamic cast gives null for an unrelated class, so these checks prove the class made for a
// kind and not merely that something was made.
TEST(ImportSetup, ImporterOfEachKind) {
  Session s;
  EXPECT_TRUE(std::dynamic_pointer_cast<TAmetinimiBOImporter>(CreateImporter(ioAmet, s.dm)));
  auto klass = std::dynamic_pointer_cast<TNamedBOImporter>(CreateImporter(ioAnalKlass, s.dm));
  ASSERT_TRUE(klass);
  EXPECT_EQ(klass->ItemClass(), vix::opf::BOClassGUID(31));
  // This importer serves more than one kind of object, so it takes the name of its column from the
  // class it was created for.
  EXPECT_EQ(klass->FieldName(0), QString::fromUtf8("Analüütika klass"));  // the class caption
  auto liik = std::dynamic_pointer_cast<TNamedExBOImporter>(CreateImporter(ioLisatasuLiik, s.dm));
  ASSERT_TRUE(liik);
  EXPECT_EQ(liik->FieldCount(), 2);
  // The code column has no caption of its own: its name is that of the first column with " kood"
  // added.
  EXPECT_EQ(liik->FieldName(1), liik->FieldName(0) + " kood");
  EXPECT_TRUE(liik->IsRequired(1));  // the test database's extra-pay kinds need a code
  EXPECT_TRUE(std::dynamic_pointer_cast<TAnalyytikakoodBOImporter>(CreateImporter(ioAnalKood, s.dm)));
  EXPECT_TRUE(std::dynamic_pointer_cast<TAllyksusBOImporter>(CreateImporter(ioAllyksus, s.dm)));
  EXPECT_TRUE(std::dynamic_pointer_cast<TIsikBOImporter>(CreateImporter(ioIsik, s.dm)));
  EXPECT_TRUE(std::dynamic_pointer_cast<TToolepingBOImporter>(CreateImporter(ioTooleping, s.dm)));
  EXPECT_TRUE(std::dynamic_pointer_cast<TToolepingulisaBOImporter>(CreateImporter(ioLepingulisa, s.dm)));
  EXPECT_TRUE(std::dynamic_pointer_cast<TPuhkuseSaldoBOImporter>(CreateImporter(ioPuhkuseSaldo, s.dm)));
  EXPECT_TRUE(std::dynamic_pointer_cast<TUksekoodImporter>(CreateImporter(ioUksekood, s.dm)));
  const auto graafik = std::dynamic_pointer_cast<TGraafikImporter>(CreateImporter(ioGraafik, s.dm));
  ASSERT_TRUE(graafik);
  EXPECT_TRUE(graafik->IsLiveTarget());
  // The command line imports positions and the later kinds, not the wizard's three.
  EXPECT_FALSE(ImportsOnCommandLine(ioAnalKlass));
  EXPECT_FALSE(ImportsOnCommandLine(ioAnalKood));
  EXPECT_FALSE(ImportsOnCommandLine(ioLisatasuLiik));
  EXPECT_TRUE(ImportsOnCommandLine(ioAmet));
  EXPECT_EQ(ImporditavObjektCaption(ioLepingulisa), QString::fromUtf8("Töölepingulisa"));
}

TEST(ImportSetup, PathsOfTheSetupFile) {
  TempDir dir;
  const QString file = dir.file("alam/imp.ini");
  const TImportSetup plain = TImportSetup::FromBytes("[DataSource]\nlog=logid\\imp.log\nsrc=/abs/in.txt", file);
  // Backslashes are turned into slashes, and a relative path starts from the folder of the setup
  // file, not from the current directory. The absolute src is left alone.
  EXPECT_EQ(plain.LogPath(), dir.path() + "/alam/logid/imp.log");
  EXPECT_EQ(plain.SrcPath(), "/abs/in.txt");
  EXPECT_EQ(TImportSetup::FromBytes("", file).LogPath(), QString());
  // Without a log entry there is no log path at all, but without src the setup file's own path
  // stands in. The schema section named after the setup file, further down, rests on this.
  EXPECT_EQ(TImportSetup::FromBytes("", file).SrcPath(), file);

  // Variables belong to the whole process and remain set after the test, hence names that nothing
  // else is likely to use.
  qputenv("I94_TEMP", dir.path().toUtf8());
  // The folder alam is missing from the result because expansion comes first: the expanded path is
  // absolute and is no longer joined to the setup file's folder.
  EXPECT_EQ(TImportSetup::FromBytes("[DataSource]\nlog=%I94_TEMP%\\imp.log", file).LogPath(), dir.path() + "/imp.log");
  // A name that is not set stays as written.
  EXPECT_EQ(TImportSetup::FromBytes("[DataSource]\nlog=%I94_PUUDUB%/a.log", file).LogPath(),
            dir.path() + "/alam/%I94_PUUDUB%/a.log");
  // An expansion longer than 261 characters is not used: the text as written.
  qputenv("I94_LONG", "/" + QByteArray(299, 'p'));
  // The value has 300 characters and "/a.log" adds 6, so 306 exceeds 261 and the text with its
  // percent signs is used as a relative path.
  EXPECT_EQ(TImportSetup::FromBytes("[DataSource]\nlog=%I94_LONG%/a.log", file).LogPath(),
            dir.path() + "/alam/%I94_LONG%/a.log");
  // Now 251 + 6 = 257 characters fit within the limit, and the expanded path is used.
  qputenv("I94_LONG", "/" + QByteArray(250, 'p'));
  EXPECT_EQ(TImportSetup::FromBytes("[DataSource]\nlog=%I94_LONG%/a.log", file).LogPath(),
            "/" + QString(250, u'p') + "/a.log");
}

TEST(ImportSetup, SchemaLinesReplaceOneSectionOfSchemaIni) {
  Session s;
  TempDir dir;
  const QString data = dir.path() + "/andmed";
  // Another section with 1252 bytes, odd spacing, a comment and LF endings stays byte for byte.
  const QByteArray other = "; p\xE4is\n[a.csv]\nColNameHeader = False\n  Col1=x   Text\n\n";
  // The section occurs twice, as [IN.CSV] and at the end as [in.csv]. The new lines go where the
  // first one stood, and the second has to disappear, or a reader could still meet x=1.
  WriteFile(data, "schema.ini",
            other + "[IN.CSV]\r\nFormat=TabDelimited\r\n; vana\r\n[b.csv]\r\nFormat=CSVDelimited\r\n[in.csv]\r\nx=1");
  // The source is in.txt, yet the section will be called [in.csv]: the extension is replaced by
  // csv. Blanks around the schema lines and the comment between them are not carried over.
  const QString setupFile = WriteFile(dir.path(), "imp.ini",
                                      "[DataSource]\r\nobj=ioAmet\r\nsrc=andmed/in.txt\r\n"
                                      "[schema]\r\n ColNameHeader=True \r\n; kommentaar\r\n"
                                      "Format=Delimited(;)\r\nCol1=\"Ameti nimi\" Text\r\n");
  TAmetinimiBOImporter importer(s.dm);
  // Reading the setup also writes schema.ini, in the folder of the source file and not in that of
  // the setup file.
  importer.ReadSetup(setupFile);
  EXPECT_EQ(ReadFile(data + "/schema.ini"),
            other +
                "[in.csv]\r\nColNameHeader=True\r\nFormat=Delimited(;)\r\nCol1=\"Ameti nimi\" Text\r\n"
                "[b.csv]\r\nFormat=CSVDelimited\r\n");

  // Without src the section is named after the setup file and schema.ini lands beside it.
  const QString own = WriteFile(dir.path(), "kaust/Seadistus.ini", "[schema]\nCharacterSet=1257\n");
  importer.ReadSetup(own);
  EXPECT_EQ(ReadFile(dir.path() + "/kaust/schema.ini"), "[Seadistus.csv]\r\nCharacterSet=1257\r\n");

  // No lines: nothing is written.
  const QString none = WriteFile(dir.path(), "tyhi/imp.ini", "[DataSource]\nobj=ioAmet\n[schema]\n; ainult\n");
  importer.ReadSetup(none);
  EXPECT_FALSE(QFileInfo::exists(dir.path() + "/tyhi/schema.ini"));
  const QByteArray before = ReadFile(data + "/schema.ini");
  // An empty list of lines leaves an existing section as it is; it does not remove it.
  WriteSchemaIni(data + "/in.txt", {});
  EXPECT_EQ(ReadFile(data + "/schema.ini"), before);

  // The section written is what the text source then reads.
  WriteFile(data, "in.csv", "Ameti nimi;Kood\r\nJuht;J\r\n");
  // Kood has no Col line and is named by the header, while the semicolon from the Format line
  // splits the columns. Were the section not found, the rows would not come apart this way.
  EXPECT_EQ(Cells(ReadTextSource(data, "SELECT * FROM in.csv")),
            (QList<QStringList>{{"Ameti nimi", "Kood"}, {"Juht", "J"}}));
}

// Calls the rewriting function on bytes alone. What decides the encoding is the existing content:
// a mark, or else whether the bytes are valid UTF-8.
TEST(ImportSetup, ReplacingASectionKeepsTheFilesEncoding) {
  // A UTF-8 file with a mark keeps it; a section appended after a last line without a break.
  EXPECT_EQ(ReplaceIniSection("\xEF\xBB\xBF[a.csv]\nx=1", "in.csv", {"Col1=Õ Text"}),
            "\xEF\xBB\xBF[a.csv]\nx=1\r\n[in.csv]\r\nCol1=\xC3\x95 Text\r\n");
  // A 1252 file gets 1252 lines; a character 1252 lacks is refused rather than mixed in.
  EXPECT_EQ(ReplaceIniSection("[a.csv]\nx=\xE4\n", "in.csv", {"Col1=Õ Text"}),
            "[a.csv]\nx=\xE4\n[in.csv]\r\nCol1=\xD5 Text\r\n");
  // The byte E4 before a line break is not valid UTF-8, so this file counts as code page 1252,
  // which has Õ but not Ā. Writing Ā as UTF-8 would leave two encodings in one file.
  EXPECT_THROW_MSG(ReplaceIniSection("[a.csv]\nx=\xE4\n", "in.csv", {"Col1=Ā Text"}), EImportSourceError,
                   "schema.ini: sektsiooni [in.csv] read ei mahu faili koodilehele 1252");
  EXPECT_THROW_MSG(ReplaceIniSection(Utf16Le("[a.csv]"), "in.csv", {"x=1"}), EImportSourceError,
                   "schema.ini: UTF-16 kodeeringus faili ei saa muuta");
}

// The rewritten file reads as it was written: the new lines, and every other section's
// lines as they read before (a line that a byte-order mark begins is no section header to
// the reader; a file that was code page 1252 only in the replaced lines).
TEST(ImportSetup, RewrittenSchemaIniReadsBackAsWritten) {
  // In the first two cases a mark before [ makes the line ordinary text: it goes with the section
  // it stands in, or is no match and a new section is appended. Where FF stood in the replaced
  // lines alone, the rest is valid UTF-8 once it is gone. K=C3 A9, read before as two 1252
  // characters, would then read as one, so it is rewritten as C3 83 C2 A9. In the last case the
  // kept E4 holds the file to 1252.
  const struct {
    const char* name;
    QByteArray file;
    QStringList lines;
    QByteArray written;
  } cases[] = {
      {"a line beginning with a mark inside the section",
       "[in.csv]\n\xEF\xBB\xBF[x]\nB=2\n[y]\nC=3\n",
       {"A=1"},
       "[in.csv]\r\nA=1\r\n[y]\nC=3\n"},
      {"a line beginning with a mark after the section",
       "[a]\nk=1\n\xEF\xBB\xBF[in.csv]\nB=2\n",
       {"A=1"},
       "[a]\nk=1\n\xEF\xBB\xBF[in.csv]\nB=2\n[in.csv]\r\nA=1\r\n"},
      {"a second mark at the file's start",
       "\xEF\xBB\xBF\xEF\xBB\xBF[in.csv]\nold\n[b]\nk=v",
       {"A=1"},
       "\xEF\xBB\xBF[in.csv]\r\nA=1\r\n[b]\nk=v"},
      {"1252 only in the replaced lines",
       "[in.csv]\n\xFF\n",
       {QString::fromUtf8("x\xC3\x83\xC2\xA9")},
       "[in.csv]\r\nx\xC3\x83\xC2\xA9\r\n"},
      {"1252 only in the replaced lines, kept lines in 1252",
       "[a]\nK=\xC3\xA9\n[in.csv]\n\xFF\n",
       {QString::fromUtf8("Col1=\xC4\x80 Text")},
       "[a]\nK=\xC3\x83\xC2\xA9\n[in.csv]\r\nCol1=\xC4\x80 Text\r\n"},
      {"1252 kept",
       "[a]\nK=\xE4\n[in.csv]\n\xFF\n",
       {QString::fromUtf8("Col1=\xC3\x95")},
       "[a]\nK=\xE4\n[in.csv]\r\nCol1=\xD5\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray written = ReplaceIniSection(c.file, "in.csv", c.lines);
    EXPECT_EQ(written, c.written);
    // Both versions are parsed with the same rules, so a difference in the lines can come from the
    // rewriting alone.
    const auto before = vix::lib::TIniText::FromBytes(c.file, SchemaIniRules);
    const auto after = vix::lib::TIniText::FromBytes(written, SchemaIniRules);
    // Asking for IN.CSV also shows that the lookup ignores letter case. The lines are compared as
    // decoded text, which catches a wrong encoding that equal bytes would not explain.
    EXPECT_EQ(after.Lines("IN.CSV"), c.lines);
    for (const QString& other : before.Sections()) {
      // The replaced section is left out because its lines are meant to differ; the comparison has
      // to fold case, as the rewriting does when it looks for the section.
      if (other.compare("in.csv", Qt::CaseInsensitive) != 0) {
        EXPECT_EQ(after.Lines(other), before.Lines(other)) << other.toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace qor::test
