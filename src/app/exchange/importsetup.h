#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "lib/initext.h"

// The import setup file: what to import ([DataSource] obj), from where (driver, SQL), where
// the log goes (log), which file the [schema] lines describe (src), and the importer's
// options ([setup]). Read by the setup rules (vix::lib::ImportSetupRules).
namespace qor {

class TImportSetup {
 public:
  TImportSetup() = default;
  // Reads the file; one that cannot be read raises EImportSourceError
  // "Seadistusfaili \"" + file + "\" ei saa lugeda: " + reason.
  static TImportSetup Read(const QString& fileName);
  // The setup of `bytes` as if read from `fileName` (paths are taken against its folder).
  static TImportSetup FromBytes(const QByteArray& bytes, const QString& fileName);

  const QString& FileName() const { return fileName_; }
  // The setup file's folder, against which relative paths are taken.
  QString Folder() const;
  const vix::lib::TIniText& Ini() const { return ini_; }

  // [DataSource] obj, trimmed.
  QString Obj() const;
  QString Driver() const;
  QString Sql() const;
  // [DataSource] log as a path (SetupPath); empty: no log.
  QString LogPath() const;
  // [DataSource] src as a path (SetupPath); without it the setup file's own path.
  QString SrcPath() const;
  // The lines of [schema]: every line that is no comment, trimmed, in order.
  QStringList SchemaLines() const;

  // A path of the setup file: %NAME% references expanded (a result longer than 261
  // characters means the text as written), "\" read as "/", a relative path taken against
  // the setup file's folder. Empty stays empty.
  QString SetupPath(const QString& text) const;

 private:
  QString fileName_;
  vix::lib::TIniText ini_;
};

// The longest expanded path a setup file may name; a longer expansion is not used.
inline constexpr int kSetupPathMaxChars = 261;

// schema.ini text with the section `section` (found without regard to case, every
// occurrence, its lines seen as schema.ini's reader decodes them) erased and written again
// with `lines`, in place of its first occurrence or at the end; every other byte as it was.
// The new lines end with CR LF and are written in the encoding the file will be read in:
// UTF-8 when the bytes that stay are valid UTF-8 or there are none (a byte-order mark kept;
// a file that was code page 1252 only in the lines replaced is written whole in UTF-8, its
// other characters unchanged); else code page 1252. A file in UTF-16, lines holding a lone
// surrogate, or lines that code page 1252 cannot hold in a 1252 file raise
// EImportSourceError.
QByteArray ReplaceIniSection(const QByteArray& file, const QString& section, const QStringList& lines);

// Writes the [schema] lines of a setup file: `lines` become the section named by the file
// name of `srcPath` with its extension replaced by ".csv" in schema.ini of the folder of
// `srcPath` (created when missing). The file is written through vix::lib::TSaveFile (a
// temporary file in that folder renamed, never half-written). Nothing happens without lines.
void WriteSchemaIni(const QString& srcPath, const QStringList& lines);

}  // namespace qor
