/*
 * Reads import setup files, resolves the paths in them, and writes schema.ini sections that
 * describe text sources. TImportSetup keeps the parsed text together with the file's name, because
 * relative paths are taken against that file's folder. WriteSchemaIni reads the folder's present
 * schema.ini, has ReplaceIniSection exchange one section in memory, and saves the whole result.
 */
#include "exchange/importsetup.h"

#include <QFile>
#include <QFileInfo>

#include "exchange/importsource.h"
#include "exchange/textsource.h"
#include "lib/codepage.h"
#include "lib/files.h"
#include "lib/savefile.h"

namespace qor {

namespace {

const QString kDataSource = QStringLiteral("DataSource");

QByteArray ReadWhole(const QString& path, const QString& what) {
  QFile f(path);
  // The size is tested before opening, so an oversized file is never loaded. A missing file
  // reports size 0, passes this test and fails at open with the system's message.
  if (QFileInfo(f).size() > kImportFileMaxBytes)
    throw EImportSourceError(QStringLiteral("Fail \"%1\" on suurem kui 256 MiB").arg(path));
  if (!f.open(QIODevice::ReadOnly))
    throw EImportSourceError(QStringLiteral("%1 \"%2\" ei saa lugeda: %3").arg(what, path, f.errorString()));
  return f.readAll();
}

}  // namespace

TImportSetup TImportSetup::Read(const QString& fileName) {
  return FromBytes(ReadWhole(fileName, QStringLiteral("Seadistusfaili")), fileName);
}

TImportSetup TImportSetup::FromBytes(const QByteArray& bytes, const QString& fileName) {
  TImportSetup setup;
  setup.fileName_ = fileName;
  setup.ini_ = vix::lib::TIniText::FromBytes(bytes, vix::lib::ImportSetupRules);
  return setup;
}

QString TImportSetup::Folder() const { return QFileInfo(fileName_).absolutePath(); }

QString TImportSetup::Obj() const { return TrimBlanks(ini_.ReadString(kDataSource, QStringLiteral("obj"))).toString(); }
QString TImportSetup::Driver() const { return ini_.ReadString(kDataSource, QStringLiteral("driver")); }
QString TImportSetup::Sql() const { return ini_.ReadString(kDataSource, QStringLiteral("SQL")); }
QString TImportSetup::LogPath() const { return SetupPath(ini_.ReadString(kDataSource, QStringLiteral("log"))); }

QString TImportSetup::SrcPath() const {
  const QString src = SetupPath(ini_.ReadString(kDataSource, QStringLiteral("src")));
  // Without a src entry the setup file itself counts as the source.
  return src.isEmpty() ? QFileInfo(fileName_).absoluteFilePath() : src;
}

QStringList TImportSetup::SchemaLines() const { return ini_.Lines(QStringLiteral("schema")); }

QString TImportSetup::SetupPath(const QString& text) const {
  if (text.isEmpty()) return QString();
  QString expanded = vix::lib::ExpandEnvPath(text);
  // An expansion that grows too long is dropped and the text is used as written, variables
  // unexpanded.
  if (expanded.size() > kSetupPathMaxChars) expanded = text;
  return ResolveImportPath(expanded, Folder());
}

// Returns the new bytes and touches no file. Lines outside the section are copied byte for byte
// unless the encoding has to change. For section b in "[a]\r\nx\r\n[b]\r\ny\r\n", the first two
// lines are kept (5 + 3 bytes), so the new section goes in at offset 8 and the old header and y
// are dropped.
QByteArray ReplaceIniSection(const QByteArray& file, const QString& section, const QStringList& lines) {
  const int mark = vix::lib::ByteOrderMarkLength(file);
  if (mark == 2) throw EImportSourceError(QStringLiteral("schema.ini: UTF-16 kodeeringus faili ei saa muuta"));
  QString text = u'[' + section + QStringLiteral("]\r\n");
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  // A lone surrogate could not be encoded faithfully, so it is refused before anything is built.
  if (!text.isValidUtf16())
    throw EImportSourceError(QStringLiteral("schema.ini: sektsiooni [%1] read ei ole kehtiv tekst").arg(section));

  // The file's lines as schema.ini's reader decodes them, beside their bytes: a line break
  // is one character for each byte of it, so the n-th line of each ends at the same break.
  const QString decoded = vix::lib::TIniText::DecodeBytes(file, SchemaIniRules);
  const QString key = TrimBlanks(section).toString().toCaseFolded();
  QByteArray kept = file.left(mark);
  qsizetype at = -1;  // where the section goes in `kept`
  bool inSection = false;
  const qsizetype size = file.size();
  qsizetype pos = mark;
  qsizetype textPos = 0;
  const auto lineEnd = [](const auto& data, qsizetype from) {
    qsizetype end = from;
    while (end < data.size() && data[end] != '\r' && data[end] != '\n') ++end;
    return end;
  };
  // Steps over CR LF as one break and over a lone CR or LF as another; at the end of the data it
  // stays put, which lets the loop finish.
  const auto nextLine = [](const auto& data, qsizetype end) {
    if (end >= data.size()) return end;
    return end + ((data[end] == '\r' && end + 1 < data.size() && data[end + 1] == '\n') ? 2 : 1);
  };
  while (pos < size) {
    const qsizetype end = lineEnd(file, pos);
    const qsizetype textEnd = lineEnd(decoded, textPos);
    const QStringView line = TrimBlanks(QStringView(decoded).mid(textPos, textEnd - textPos));
    if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
      inSection = TrimBlanks(line.mid(1, line.size() - 2)).toString().toCaseFolded() == key;
      // Only the first match sets the place. Further sections of the same name are dropped too,
      // leaving one.
      if (inSection && at < 0) at = kept.size();
    }
    const qsizetype next = nextLine(file, end);
    if (!inSection) kept.append(file.constData() + pos, next - pos);
    pos = next;
    textPos = nextLine(decoded, textEnd);
  }
  if (at < 0) {
    // Without a closing line break the new header would be joined to the last line; an empty file
    // gets no blank line in front.
    if (kept.size() > mark && !kept.endsWith('\n') && !kept.endsWith('\r')) kept += "\r\n";
    at = kept.size();
  }

  // The encoding the rewritten file will be read in: UTF-8 when what stays is (a file that
  // was code page 1252 only in the lines replaced is then written whole in UTF-8, its
  // characters as they were read), else code page 1252.
  const bool fileUtf8 = vix::lib::ReadsAsUtf8(file);
  if (fileUtf8 || vix::lib::IsValidUtf8(kept)) {
    if (fileUtf8) return kept.left(at) + text.toUtf8() + kept.mid(at);
    // The halves are converted separately because at counts bytes of the old encoding: a code page
    // 1252 "ä" is one byte but takes two in UTF-8, so the offset would no longer fit afterwards.
    return vix::lib::FromCp1252(kept.left(at)).toUtf8() + text.toUtf8() + vix::lib::FromCp1252(kept.mid(at)).toUtf8();
  }
  bool lossless = true;
  const QByteArray added = vix::lib::EncodeCodePage(text, vix::lib::kCpWestern, &lossless);
  // Refuses the change rather than writing substitutes for characters the code page lacks.
  if (!lossless)
    throw EImportSourceError(
        QStringLiteral("schema.ini: sektsiooni [%1] read ei mahu faili koodilehele 1252").arg(section));
  return kept.left(at) + added + kept.mid(at);
}

void WriteSchemaIni(const QString& srcPath, const QStringList& lines) {
  // No lines means nothing to describe; an existing schema.ini is left as it is.
  if (lines.isEmpty()) return;
  const QFileInfo src(srcPath);
  const QString folder = src.absolutePath();
  // Only the last suffix is replaced: a source "a.b.txt" gives the section "a.b.csv".
  const QString section = src.completeBaseName() + QStringLiteral(".csv");
  const TFolderFile target = SchemaIniOfFolder(folder);
  const QByteArray old = target.Exists ? ReadWhole(target.Path, QStringLiteral("Faili")) : QByteArray();
  const QByteArray bytes = ReplaceIniSection(old, section, lines);
  if (const QString error = vix::lib::SaveFileBytes(target.Path, bytes); !error.isEmpty())
    throw EImportSourceError(QStringLiteral("Faili \"%1\" ei saa kirjutada: %2").arg(target.Path, error));
}

}  // namespace qor
