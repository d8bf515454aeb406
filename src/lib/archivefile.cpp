/*
 * Copies a plain file, or one member of an archive read through libarchive, into a stream.
 * LoadFileOrArchiveMember goes by the file name and an extension, ExtractArchiveMember by the
 * archive's content and a member path. Both collect the member in memory while ForEachMember walks
 * the archive, and write only after the walk, so an error on the way leaves the stream untouched.
 */
#include "lib/archivefile.h"

#include <archive.h>
#include <archive_entry.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "lib/archiveread.h"
#include "lib/exception.h"

namespace vix::lib {

namespace {

using namespace archive_read;

// Any means no known archive suffix: "Data.TAR.GZ" gives Tar, but "notes.gz" gives Any.
Format formatByName(const QString& fileName) {
  const QString n = QFileInfo(fileName).fileName().toLower();
  if (n.endsWith(QLatin1String(".zip"))) return Format::Zip;
  if (n.endsWith(QLatin1String(".7z"))) return Format::SevenZip;
  static const char* const tars[] = {".tar", ".tar.gz", ".tgz", ".tar.bz2", ".tbz2", ".tar.xz", ".txz"};
  for (const char* t : tars) {
    if (n.endsWith(QLatin1String(t))) return Format::Tar;
  }
  return Format::Any;
}

// "TXT" and ".txt" both become ".txt". The result always has a dot, so it never equals the empty
// answer of extensionOf for a name without one.
QString normalExtension(const QString& ext) {
  return ext.startsWith(QLatin1Char('.')) ? ext.toLower() : QLatin1Char('.') + ext.toLower();
}

// The extension of the last path element, with its ".", lower case; empty when there is none.
QString extensionOf(const QString& path) {
  // A dot in a folder name must not count: in "v1.2/readme" the dot is at 2 and the slash at 4, so
  // the answer is empty.
  const int slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  const int dot = path.lastIndexOf(QLatin1Char('.'));
  return dot > slash ? path.mid(dot).toLower() : QString();
}

// CutReason of the file's first bytes and size.
QString cutReason(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return CutReason(f.read(32), f.size());
}

ArchivePtr openArchive(const QString& file, Format format) {
  ArchivePtr a = NewReader(file, format);
  if (archive_read_open_filename(a.get(), QFile::encodeName(file).constData(), 64 * 1024) != ARCHIVE_OK) {
    Fail(file, a.get(), cutReason(file));
  }
  return a;
}

void writeAll(QIODevice& stream, const QByteArray& data, const QString& file) {
  // A short write counts as a failure too, not just -1.
  if (stream.write(data) != data.size()) {
    throw vix::Exception(QStringLiteral("Cannot copy \"%1\" into the stream: %2").arg(file, stream.errorString()));
  }
}

}  // namespace

int LoadFileOrArchiveMember(const QString& fileName, const QString& extension, QIODevice& stream,
                            qint64 maxMemberSize) {
  const QFileInfo info(fileName);
  if (!info.exists() || info.isDir()) return lfrNotFound;
  const QString ext = normalExtension(extension);
  // Tested before the archive suffixes, so asking for "zip" on "a.zip" copies the archive itself.
  if (extensionOf(fileName) == ext) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
      throw vix::Exception(QStringLiteral("Cannot read file \"%1\": %2").arg(fileName, f.errorString()));
    }
    writeAll(stream, f.readAll(), fileName);
    return lfrLoaded;
  }
  const Format format = formatByName(fileName);
  if (format == Format::Any) return lfrNoMatch;
  ArchivePtr a = openArchive(fileName, format);
  int matches = 0;
  QByteArray data;
  ForEachMember(
      fileName, a.get(),
      [&](archive_entry* e, const QString& path) {
        if (extensionOf(path) != ext) return true;
        // Only the first match is unpacked; a second one just raises the count to 2 and stops the
        // walk.
        if (++matches == 1) data = ReadData(fileName, a.get(), e, path, maxMemberSize);
        return matches < 2;
      },
      cutReason(fileName));
  if (matches == 0) return lfrNoMatch;
  if (matches > 1) return lfrManyMatches;
  writeAll(stream, data, fileName);
  return lfrLoaded;
}

bool ExtractArchiveMember(const QString& memberName, const QString& archiveFile, QIODevice& stream,
                          qint64 maxMemberSize) {
  ArchivePtr a = openArchive(archiveFile, Format::Any);
  bool found = false;
  QByteArray data;
  ForEachMember(
      archiveFile, a.get(),
      [&](archive_entry* e, const QString& path) {
        // The whole path is compared, so "a.txt" does not match "docs/a.txt".
        if (path.compare(memberName, Qt::CaseInsensitive) != 0) return true;
        data = ReadData(archiveFile, a.get(), e, path, maxMemberSize);
        found = true;
        return false;
      },
      cutReason(archiveFile));
  // The flag, not the data, decides: an empty member is found as well.
  if (found) writeAll(stream, data, archiveFile);
  return found;
}

}  // namespace vix::lib
