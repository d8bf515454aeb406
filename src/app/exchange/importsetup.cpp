#include "exchange/importsetup.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "exchange/importsource.h"
#include "exchange/textsource.h"
#include "lib/codepage.h"
#include "lib/files.h"

namespace qor {

namespace {

const QString kDataSource = QStringLiteral("DataSource");

QByteArray ReadWhole(const QString& path, const QString& what) {
  QFile f(path);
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
  return src.isEmpty() ? QFileInfo(fileName_).absoluteFilePath() : src;
}

QStringList TImportSetup::SchemaLines() const { return ini_.Lines(QStringLiteral("schema")); }

QString TImportSetup::SetupPath(const QString& text) const {
  if (text.isEmpty()) return QString();
  QString expanded = vix::lib::ExpandEnvPath(text);
  if (expanded.size() > kSetupPathMaxChars) expanded = text;
  return ResolveImportPath(expanded, Folder());
}

QByteArray ReplaceIniSection(const QByteArray& file, const QString& section, const QStringList& lines) {
  const int mark = vix::lib::ByteOrderMarkLength(file);
  if (mark == 2) throw EImportSourceError(QStringLiteral("schema.ini: UTF-16 kodeeringus faili ei saa muuta"));
  const bool utf8 = mark == 3 || vix::lib::IsValidUtf8(file);
  const auto decode = [&](const char* data, qsizetype size) {
    return utf8 ? QString::fromUtf8(data, size) : vix::lib::FromCp1252(QByteArray(data, size));
  };
  QString text = u'[' + section + QStringLiteral("]\r\n");
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  if (!text.isValidUtf16())
    throw EImportSourceError(QStringLiteral("schema.ini: sektsiooni [%1] read ei ole kehtiv tekst").arg(section));
  QByteArray added;
  if (utf8) {
    added = text.toUtf8();
  } else {
    bool lossless = true;
    added = vix::lib::EncodeCodePage(text, vix::lib::kCpWestern, &lossless);
    if (!lossless)
      throw EImportSourceError(
          QStringLiteral("schema.ini: sektsiooni [%1] read ei mahu faili koodilehele 1252").arg(section));
  }

  const QString key = TrimBlanks(section).toString().toCaseFolded();
  QByteArray out = file.left(mark);
  bool inSection = false;
  bool written = false;
  const qsizetype size = file.size();
  qsizetype pos = mark;
  while (pos < size) {
    qsizetype end = pos;
    while (end < size && file[end] != '\r' && file[end] != '\n') ++end;
    qsizetype next = end;
    if (next < size) next += (file[next] == '\r' && next + 1 < size && file[next + 1] == '\n') ? 2 : 1;
    const QString decoded = decode(file.constData() + pos, end - pos);
    const QStringView line = TrimBlanks(decoded);
    if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
      inSection = TrimBlanks(line.mid(1, line.size() - 2)).toString().toCaseFolded() == key;
      if (inSection && !written) {
        out += added;
        written = true;
      }
    }
    if (!inSection) out.append(file.constData() + pos, next - pos);
    pos = next;
  }
  if (!written) {
    if (out.size() > mark && !out.endsWith('\n') && !out.endsWith('\r')) out += "\r\n";
    out += added;
  }
  return out;
}

void WriteSchemaIni(const QString& srcPath, const QStringList& lines) {
  if (lines.isEmpty()) return;
  const QFileInfo src(srcPath);
  const QString folder = src.absolutePath();
  const QString section = src.completeBaseName() + QStringLiteral(".csv");
  const QString existing = FindFileInFolder(folder, QStringLiteral("schema.ini"));
  const QString target = existing.isEmpty() ? folder + QStringLiteral("/schema.ini") : existing;
  const QByteArray old = existing.isEmpty() ? QByteArray() : ReadWhole(existing, QStringLiteral("Faili"));
  const QByteArray bytes = ReplaceIniSection(old, section, lines);
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
    throw EImportSourceError(QStringLiteral("Faili \"%1\" ei saa kirjutada: %2").arg(target, out.errorString()));
}

}  // namespace qor
