#include <QStringList>

#include "exchange/importsetup.h"
#include "exchange/importsource.h"
#include "exchange/textsource.h"
#include "fuzzcheck.h"
#include "lib/errors.h"

// The import's readers of outside bytes. The input is up to three parts separated by NUL
// bytes: a setup file, a schema.ini and a data file "in.csv".
// - The setup file is read by the setup rules; its driver text is parsed or refused with
//   EImportSourceError; its SQL text is parsed as a text query or refused so, and a parsed
//   table has no "#" left; its [schema] lines replace the section [in.csv] of the
//   schema.ini part, after which that section reads back as exactly those lines and every
//   other section as it read before.
// - The data file is read by the section [in.csv] of the (rewritten) schema.ini: refused
//   with EImportSourceError or EConvertError, or a table of at most 4096 columns whose
//   rows hold no more values than columns, whose lines ascend, and whose values are of
//   their column's kind (or empty), a text value never empty.
namespace {

using namespace qor;

QList<QByteArray> Parts(const QByteArray& input) {
  QList<QByteArray> parts;
  qsizetype from = 0;
  while (parts.size() < 2) {
    const qsizetype nul = input.indexOf('\0', from);
    if (nul < 0) break;
    parts << input.mid(from, nul - from);
    from = nul + 1;
  }
  parts << input.mid(from);
  while (parts.size() < 3) parts << QByteArray();
  return parts;
}

void CheckTable(const TImportTable& table, const TTextFileSchema& schema) {
  FUZZ_CHECK(table.ColumnCount() <= kImportMaxColumns);
  int line = 0;
  for (int r = 0; r < table.RowCount(); ++r) {
    FUZZ_CHECK(table.RowLine(r) > line);
    line = table.RowLine(r);
    for (int c = 0; c < table.ColumnCount(); ++c) {
      const TImportValue& v = table.Value(r, c);
      const auto def = schema.Columns.find(c + 1);
      const TImportValueKind type = def == schema.Columns.end() ? TImportValueKind::Text : def->second.Type;
      FUZZ_CHECK(v.Kind == TImportValueKind::Empty || v.Kind == type);
      if (v.Kind == TImportValueKind::Text) FUZZ_CHECK(!v.Text.isEmpty());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QList<QByteArray> parts = Parts(vix::fuzz::Bytes(data, size));
  const TImportSetup setup = TImportSetup::FromBytes(parts[0], QStringLiteral("/fuzz/imp.ini"));
  (void)setup.Obj();
  (void)setup.LogPath();
  (void)setup.SrcPath();
  try {
    (void)ParseImportDriver(setup.Driver());
  } catch (const EImportSourceError&) {
  }
  (void)BeginsWithSelect(setup.Sql());
  try {
    const TTextQuery query = ParseTextQuery(setup.Sql());
    FUZZ_CHECK(!query.Table.contains(u'#'));
    FUZZ_CHECK(query.AllColumns != !query.Columns.empty());
    try {
      CheckTableName(query.Table);
      FUZZ_CHECK(!query.Table.contains(u'/') && !query.Table.contains(u'\\') && query.Table != QLatin1String(".."));
    } catch (const EImportSourceError&) {
    }
  } catch (const EImportSourceError&) {
  }

  QByteArray schemaIni = parts[1];
  if (const QStringList lines = setup.SchemaLines(); !lines.isEmpty()) {
    try {
      schemaIni = ReplaceIniSection(parts[1], QStringLiteral("in.csv"), lines);
      const vix::lib::TIniText before = vix::lib::TIniText::FromBytes(parts[1], SchemaIniRules);
      const vix::lib::TIniText after = vix::lib::TIniText::FromBytes(schemaIni, SchemaIniRules);
      FUZZ_CHECK(after.Lines(QStringLiteral("IN.CSV")) == lines);
      for (const QString& other : before.Sections())
        if (other.toCaseFolded() != QStringLiteral("in.csv")) FUZZ_CHECK(after.Lines(other) == before.Lines(other));
    } catch (const EImportSourceError&) {
    }
  }
  try {
    const TTextFileSchema schema =
        ReadTextFileSchema(vix::lib::TIniText::FromBytes(schemaIni, SchemaIniRules), QStringLiteral("in.csv"));
    CheckTable(ReadDelimitedText(parts[2], schema, QStringLiteral("in.csv")), schema);
  } catch (const EImportSourceError&) {
  } catch (const vix::lib::EConvertError&) {
  }
  return 0;
}
