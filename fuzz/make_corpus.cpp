#include <archive.h>
#include <archive_entry.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <utility>
#include <vector>

#include "exchange/importsetup.h"
#include "lib/codepage.h"
#include "lib/setup.h"
#include "model/useroptions.h"
#include "opffixture.h"
#include "pdf/fontttf.h"
#include "sectionfixture.h"
#include "ttfbuild.h"
#include "views/base/clipboardstream.h"
#include "views/lists/vtcolumnlayout.h"

// Writes the seed corpus of every fuzz target with the program's own writers:
//   make_corpus <folder>   ->  <folder>/<target>/seed-<nn>
// (the committed fuzz/corpus is its output).
namespace {

using namespace vix::fuzz;

class Corpus {
 public:
  explicit Corpus(QString root) : root_(std::move(root)) {}
  void Add(const char* target, const QByteArray& bytes) {
    const QString dir = root_ + QLatin1Char('/') + QLatin1String(target);
    QDir().mkpath(dir);
    const int n = counts_[QLatin1String(target)]++;
    QFile f(dir + QStringLiteral("/seed-%1").arg(n, 2, 10, QLatin1Char('0')));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
      qFatal("cannot write %s", qPrintable(f.fileName()));
  }

 private:
  QString root_;
  QHash<QString, int> counts_;
};

QByteArray Utf16Bytes(const QString& text) {
  return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

void SetupSeeds(Corpus& c) {
  vix::lib::TSetupStore empty;
  c.Add("setup_store", empty.SaveToBytes());
  vix::lib::TSetupStore store;
  store.SetInteger(QStringLiteral("Arv"), -42);
  store.SetString(QStringLiteral("Tekst"), QStringLiteral("Tere, õhtust"));
  store.SetBoolean(QStringLiteral("Lipp"), true);
  store.SetBinary(QStringLiteral("Blob"), QByteArray("\x00\x01\x02", 3));
  store.SetDynArray<std::int32_t>(QStringLiteral("Read"), {1, 2, 3});
  store.SetEnumArray(QStringLiteral("Liigid"), {0, 2}, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  auto child = store.GetSubStore(QStringLiteral("Alam"));
  child->SetInteger(QStringLiteral("Arv"), 1);
  child->GetSubStore(QStringLiteral("Sügav"))->SetString(QStringLiteral("S"), QStringLiteral("x"));
  c.Add("setup_store", store.SaveToBytes());
}

void FilterSeeds(Corpus& c) {
  OpfWorld& w = OpfWorld::Get();
  const TGUID item = TTestItem::StaticClass().GUID();
  std::vector<QByteArray> seeds;
  seeds.push_back(SaveFilter(*w.NewFilter(item)));
  seeds.push_back(SaveFilter(*w.SampleFilter()));
  {
    auto f = w.NewFilter(item);
    f->GetRoot()->AddTermAND(item, QStringLiteral("Tekst"), ftoLike, TVariant(QStringLiteral("t%")));
    f->GetRoot()->AddTermAND(item, QStringLiteral("Murd"), ftoLTEq, TVariant(2.5));
    f->GetRoot()->AddTermAND(item, QStringLiteral("Lipp"), ftoEq, TVariant(true));
    f->GetRoot()->AddTermAND(item, QStringLiteral("Viide"), ftoIsNULL, TVariant());
    f->GetRoot()->Negate();
    seeds.push_back(SaveFilter(*f));
  }
  {
    auto f = w.NewFilter(item);
    auto list = std::make_shared<TBaseBOList<TTestItem>>();
    list->Add(GetBOOf<TTestItem>(*w.dm, 3));
    list->Add(GetBOOf<TTestItem>(*w.dm, 4));
    f->GetRoot()->AddTermOR(item, QStringLiteral("ID"), ftoNotIN, TVariant(IAnyBOList(list)));
    f->GetRoot()->AddTermOR(item, QStringLiteral("Suur"), ftoGTEq, TVariant(std::int64_t{1} << 40));
    f->GetRoot()->AddTermOR(item, QStringLiteral("Markus"), ftoNotEq, TVariant(QStringLiteral("x")));
    seeds.push_back(SaveFilter(*f));
  }
  for (const QByteArray& s : seeds) {
    c.Add("filter_stream", s);
    c.Add("filter_sql", s);
  }
}

void BOSeeds(Corpus& c) {
  OpfWorld& w = OpfWorld::Get();
  for (const auto& bo : {std::static_pointer_cast<TBasePersistentBO>(NewBOOf<TTestItem>(*w.dm)),
                         std::static_pointer_cast<TBasePersistentBO>(GetBOOf<TTestItem>(*w.dm, 3))}) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    bo->SaveToStream(out);
    c.Add("bo_stream", bytes);
  }
}

void SectionSeeds(Corpus& c) {
  OpfWorld& w = OpfWorld::Get();
  std::vector<std::shared_ptr<TTestItem>> stored;
  for (int id = 1; id <= 3; ++id) stored.push_back(GetBOOf<TTestItem>(*w.dm, id));
  c.Add("bo_sections", ItemStream(stored));
  auto item = NewBOOf<TTestItem>(*w.dm);
  item->Arv.Set(7);
  item->Tekst.Set(QStringLiteral("viitega"));
  item->Viide.Set(GetBOOf<TTestNamed>(*w.dm, 1));
  c.Add("bo_sections", ItemStream({item}));
}

void ClipboardSeeds(Corpus& c) {
  OpfWorld& w = OpfWorld::Get();
  auto section = std::make_shared<ItemSection>();
  for (int id = 1; id <= 3; ++id) section->AddBO(GetBOOf<TTestItem>(*w.dm, id));
  const QByteArray block = qor::FrameExporterStream(*section);
  c.Add("clipboard", block);
  c.Add("clipboard", block + QByteArray("\xEE\xEE", 2));  // a block longer than its size word
  auto item = NewBOOf<TTestItem>(*w.dm);
  item->Viide.Set(GetBOOf<TTestNamed>(*w.dm, 1));
  auto referring = std::make_shared<ItemSection>();
  referring->AddBO(item);
  c.Add("clipboard", qor::FrameExporterStream(*referring));
}

void ColumnLayoutSeeds(Corpus& c) {
  // Byte 0 and the tags make the header the target reads into (fuzz/column_layout.cpp).
  auto seed = [&](const QByteArray& header, const qor::TVTHeaderState& written) {
    QByteArray stream;
    QBuffer out(&stream);
    out.open(QIODevice::WriteOnly);
    qor::WriteColumnLayout(written, out);
    c.Add("column_layout", header + stream);
  };
  const QByteArray fourColumns("\x04\x00\x01\x02\x07", 5);
  seed(fourColumns, {{7, 120, 0, true}, {2, 80, 1, true}, {0, 40, 2, false}, {1, 0, 3, true}});
  seed(fourColumns, {{2, 300, 1, true}, {9, 50, 0, true}});
  seed(QByteArray("\x01\x05", 2), {{5, 10, 0, true}});  // one column: written with no columns
}

void IdentityListSeeds(Corpus& c) {
  c.Add("identity_list", qor::PackIdentityList({}));
  c.Add("identity_list", qor::PackIdentityList({1, 20, 300, -1, 0x7FFFFFFF}));
}

void TrueTypeSeeds(Corpus& c) {
  using vix::pdf::test::TinyFont;
  c.Add("truetype", TinyFont());
  c.Add("truetype", TinyFont({.format6Map = false, .indexToLocFormat = 1}));
  c.Add("truetype", TinyFont({.cyclicComposite = true}));
  // The PDF writer's subset program of the tiny font (it has a Macintosh map only, which the
  // reader refuses: a start for the mutations of the other tables).
  QTemporaryDir dir;
  const auto face =
      vix::pdf::TTrueTypeFace::OpenFile(vix::pdf::test::WriteTinyFont(dir.path()), QStringLiteral("Tiny"));
  c.Add("truetype", vix::pdf::BuildSubsetProgram(*face, {u'A', u'C'}, {1, 2}).Program);
}

QByteArray ArchiveBytes(int format, int filter, const std::vector<std::pair<const char*, QByteArray>>& members) {
  std::vector<char> buffer(1 << 16);
  std::size_t used = 0;
  archive* a = archive_write_new();
  archive_write_set_format(a, format);
  if (filter != ARCHIVE_FILTER_NONE) archive_write_add_filter(a, filter);
  archive_write_set_options(a, "gzip:!timestamp");  // the same bytes on every run
  archive_write_open_memory(a, buffer.data(), buffer.size(), &used);
  for (const auto& [name, data] : members) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, name);
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_entry_set_size(e, data.size());
    archive_entry_set_mtime(e, 0, 0);
    archive_write_header(a, e);
    archive_write_data(a, data.constData(), data.size());
    archive_entry_free(e);
  }
  archive_write_close(a);
  archive_write_free(a);
  return QByteArray(buffer.data(), static_cast<qsizetype>(used));
}

void ArchiveSeeds(Corpus& c) {
  const QByteArray text("Tere\nmaailm\n");
  c.Add("archive", ArchiveBytes(ARCHIVE_FORMAT_ZIP, ARCHIVE_FILTER_NONE, {{"a.txt", text}}));
  c.Add("archive", ArchiveBytes(ARCHIVE_FORMAT_ZIP, ARCHIVE_FILTER_NONE, {{"b.txt", text}, {"A.TXT", text}}));
  c.Add("archive", ArchiveBytes(ARCHIVE_FORMAT_7ZIP, ARCHIVE_FILTER_NONE, {{"a.txt", text}}));
  c.Add("archive", ArchiveBytes(ARCHIVE_FORMAT_TAR_PAX_RESTRICTED, ARCHIVE_FILTER_GZIP, {{"dir/a.txt", text}}));
}

void TextSeeds(Corpus& c) {
  const char* scripts[] = {
      "CREATE TABLE T (A INTEGER);\nINSERT INTO T VALUES (1); -- one\nCOMMIT;\n",
      ("/* head */\nSET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN EXIT; END^\nSET TERM ; ^\n"
       "SELECT 'a;b', \"c;d\" FROM RDB$DATABASE;\nlast statement"),  // one script of two lines
      "EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN X = 1; END;\n\n  \n-- trailing comment\n",
  };
  for (const char* s : scripts) c.Add("script_split", QByteArray(s));
  const char* statements[] = {
      "SELECT * FROM T WHERE A = :A AND B = :b OR C = :a",
      "UPDATE T SET S = ':no' /* :no */ WHERE \":no\" = ? AND X = :X$_1 -- :no\n",
      "EXECUTE BLOCK (P INTEGER = :P) AS DECLARE V INTEGER; BEGIN V = :P; END",
  };
  for (const char* s : statements) c.Add("named_params", QByteArray(s));
  const char* commas[] = {"a, b", "a,,b", "\"x, y\" \"q\"\"uote\" 12", "1,2,-3,$1F,0x10", ""};
  for (const char* s : commas) c.Add("comma_text", Utf16Bytes(QString::fromUtf8(s)));
}

void FormatSeeds(Corpus& c) {
  auto seed = [&](int mode, double value, const char* picture) {
    QByteArray bytes(1, static_cast<char>(mode));
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    bytes.append(picture);
    c.Add("format", bytes);
  };
  auto daySeed = [&](int mode, std::int32_t day, const char* picture) {
    QByteArray bytes(1, static_cast<char>(mode));
    bytes.append(reinterpret_cast<const char*>(&day), sizeof day);
    bytes.append(4, '\0');
    bytes.append(picture);
    c.Add("format", bytes);
  };
  seed(0, 1234.5678, "#,##0.00;(0.00);'zero'");
  seed(0, -0.000123, "0.###E+000");
  seed(1, 45000.75, "dddd d. mmmm yyyy hh:nn:ss.zzz am/pm");
  seed(1, -1.25, "c t tt ddddd dddddd \"lit\" /:");
  daySeed(2, 45000, "dd.mm.yyyy ddd mmm yy");
  seed(3, 1e20, "");
  seed(4, 3.0, "%d|%-10.3f|%s|%*d|%1:x|%%");
}

void ReportSeeds(Corpus& c) {
  const QByteArray definition =
      "[report]\r\nver=1 ; versioon\r\nid=0x3E9\r\nname=\"Kuu; graafik\"\r\ncategory='Graafikud'\r\n"
      "engine=rePDF\r\nscript=r.pas\r\n[query]\r\nBO=VIX_BO_LepinguLisa\r\nkind=Standard\r\n"
      "dateFilter=required.month\r\nOnNoRecords=Continue\r\norder=Nimi@VIX_BO_Isik.Perenimi}{Kood@Kood\r\n"
      "param=\"A B\", Arv, Lipp, Isik, Kuu, Loend, Fail, Oma, Puudub\r\npwc=FDlgX.TFDlgXWnd\r\n"
      "[A B]\r\ntype=rptString\r\nmax=10\r\nmin=2\r\n[Arv]\r\ntype=rptInteger\r\nmax=5\r\nmin=9\r\n"
      "[Lipp]\r\ntype=rptBoolean\r\ndefault=1\r\n[Isik]\r\ntype=rptBOList\r\nBO=VIX_BO_Isik\r\n"
      "default=VIX_HANDLE_CALC_TooH,3\r\n[Kuu]\r\ntype=rptMonth\r\ndefault=-2\r\n[Loend]\r\n"
      "type=rptCheckList\r\nitems=a@1}{b@2\r\n[Fail]\r\ntype=rptFileName\r\nitems=PDF|*.pdf\r\ndefault=2\r\n"
      "[Oma]\r\ntype=rptCustom\r\nitems=crpkHStruct\r\n[uses]\r\nr.pas=1\r\nvix_comn.css=0\r\n";
  c.Add("report_definition", definition);
  c.Add("report_definition", "\xEF\xBB\xBF" + QStringLiteral("[report]\nname=Töötunnid\n[query]\nparam=X\n[X]\n"
                                                             "type=rptDate\ndefault=8")
                                                  .toUtf8());
  const QString utf16 = QStringLiteral("[report]\nname=Ülevaade\n[query]\nparam=Y\n[Y]\ntype=rptBogus");
  c.Add("report_definition", "\xFF\xFE" + Utf16Bytes(utf16));
  c.Add("report_definition", "[report]\nname=T\xF6\xF6\n[query]\ndateFilter=None.Date\nkind=Custom");

  const auto members = [](std::initializer_list<std::pair<const char*, QByteArray>> list) {
    QByteArray bytes;
    for (const auto& [name, data] : list) bytes += QByteArray(name) + '\0' + data + '\0';
    return bytes;
  };
  c.Add("report_registration",
        members({{"r.ini", "[report]\nid=21\nname=Test\ncategory=Registrid\n[uses]\nvix_comn.css=0\nx.pas=1\n"},
                 {"vix_comn.css", "body{}"},
                 {"x.pas", "unit x;"},
                 {"pkg/q.js", "sort();"},
                 {"pkg/q.ini", "[report]\nid=0\nname=Q\n[uses]\nq.js=1\n../y.css=0\n"},
                 {"postrrs.sql", "INSERT INTO T VALUES (1);"}}));
  c.Add("report_registration", members({{"../x.pas", "x"}, {"a/b.ini", "[report]\nname=B"}, {"e.ini", "[report]"}}));
  c.Add("report_registration", ArchiveBytes(ARCHIVE_FORMAT_7ZIP, ARCHIVE_FILTER_NONE,
                                            {{"s.ini", "[report]\nname=S\n[uses]\ns.dws=1"}, {"s.dws", "x"}}));
}

// Scripts: byte 0 picks code (0) or template (1).
void ScriptSeeds(Corpus& c) {
  auto seed = [&](int kind, const char* source) {
    c.Add("script_run", QByteArray(1, static_cast<char>(kind)) + source);
  };
  seed(0,
       "type TDay = (Mon, Tue); TRec = record a: Integer; s: String; end;\n"
       "const N = 3; Names: array[0..1] of String = ('x', 'y');\n"
       "var r: TRec; var days: set of TDay := [Tue]; var list: array of TRec;\n"
       "function F(n: Integer; const s: String = 'd'): String;\n"
       "begin if n <= 0 then Exit(s); Result := F(n - 1, s + IntToStr(n)); end;\n"
       "procedure P(var x: Integer; out y: String); begin x += 1; y := 'o'; end;\n"
       "SetLength(list, N); list[1].s := F(N); P(r.a, r.s);\n"
       "for var d in days do case d of Mon: Print('m'); Tue: Print('t'); end;\n"
       "var v: Variant := Null; PrintLn(VarIsNull(v + 1));\n"
       "PrintLn(Format('%d %s %.2f', [r.a, list[1].s, 1.5]) + Names[1]);\n"
       "while r.a < 10 do begin Inc(r.a); if r.a = 5 then break; end;\n");
  seed(1,
       "<table><?pas {$I inc} for var i := 1 to 3 do begin ?><tr><td><?pas= i * incValue ?></td></tr>"
       "<?pas end; ?></table><style><?pas {$F inc} ?></style>\n");
  seed(0,
       "var s: String; var i: Integer; for i := 1 to 100 do s += HtmlEncode('<' + Chr(64 + i mod 26) + '>');\n"
       "PrintLn(Copy(s, 3, 10) + StrJoin(StrSplit('a,b', ','), ';') + FormatDateTime('dd.mm.yyyy', Now));\n");
  seed(0, "function R(n: Integer): Integer; begin Result := R(n + 1); end; R(0);");
}

// Import sources: a setup file, NUL, a schema.ini the import wrote, NUL, a data file.
void ImportSeeds(Corpus& c) {
  auto seed = [&](const QByteArray& setup, const QStringList& schema, const QByteArray& file) {
    c.Add("import_source",
          setup + '\0' + qor::ReplaceIniSection(QByteArray(), QStringLiteral("in.csv"), schema) + '\0' + file);
  };
  seed(
      "[DataSource]\r\nobj=ioAmet\r\ndriver=Provider=Text;Data Source=\"andmed\"\r\nSQL=SELECT * FROM in#csv\r\n"
      "log=%TEMP%\\imp.log\r\n",
      {QStringLiteral("ColNameHeader=True"), QStringLiteral("Format=Delimited(;)")},
      "Ameti nimi;Ameti kood;Ameti struktuur\r\nJuht;J;\r\n\"M\xC3\xBC\xC3\xBCja; \"\"A\"\"\";M;Juht\r\n");
  seed("[DataSource]\nobj=ioGraafik\nSQL=SELECT [Alghetk], Kestus AS kestus, `Summa` s FROM in.csv;\n[schema]\nx=1\n",
       {QStringLiteral("CharacterSet=1257"), QStringLiteral("DecimalSymbol=,"),
        QStringLiteral("DateTimeFormat=dd.mm.yyyy hh:nn"), QStringLiteral("Col1=Alghetk DateTime"),
        QStringLiteral("Col2=Kestus Integer"), QStringLiteral("Col3=Summa Currency Width 10")},
       "Alghetk,Kestus,Summa\r\n14.03.2024 08:30,480,\"1,50\"\r\n,,\r\n" +
           vix::lib::EncodeCodePage(QString::fromUtf8("01.04.2024 22:00,-15,\"Õ\"\r"), vix::lib::kCpBaltic));
  seed("\xEF\xBB\xBF[DataSource]\r\ndriver=Provider=Database\r\nSQL=/* x */ SELECT Name FROM TAB_Amet\r\n",
       {QStringLiteral("ColNameHeader=False"), QStringLiteral("Format=TabDelimited"),
        QStringLiteral("TextDelimiter=none"), QStringLiteral("Col2=\"Teine veerg\" Text")},
       "a\tb\tc\n\"d\te\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_corpus <folder>\n");
    return 2;
  }
  Corpus c(QString::fromLocal8Bit(argv[1]));
  SetupSeeds(c);
  FilterSeeds(c);
  BOSeeds(c);
  SectionSeeds(c);
  ArchiveSeeds(c);
  TextSeeds(c);
  FormatSeeds(c);
  ReportSeeds(c);
  ScriptSeeds(c);
  ClipboardSeeds(c);
  ColumnLayoutSeeds(c);
  IdentityListSeeds(c);
  TrueTypeSeeds(c);
  ImportSeeds(c);
  return 0;
}
