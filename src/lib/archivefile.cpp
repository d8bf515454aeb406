#include "lib/archivefile.h"

#include <archive.h>
#include <archive_entry.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <memory>

#include "lib/exception.h"

namespace vix::lib {

namespace {

enum class Format { None, Zip, SevenZip, Tar };

Format formatByName(const QString& fileName) {
  const QString n = QFileInfo(fileName).fileName().toLower();
  if (n.endsWith(QLatin1String(".zip"))) return Format::Zip;
  if (n.endsWith(QLatin1String(".7z"))) return Format::SevenZip;
  static const char* const tars[] = {".tar", ".tar.gz", ".tgz", ".tar.bz2", ".tbz2", ".tar.xz", ".txz"};
  for (const char* t : tars) {
    if (n.endsWith(QLatin1String(t))) return Format::Tar;
  }
  return Format::None;
}

QString normalExtension(const QString& ext) {
  return ext.startsWith(QLatin1Char('.')) ? ext.toLower() : QLatin1Char('.') + ext.toLower();
}

// The extension of the last path element, with its ".", lower case; empty when there is none.
QString extensionOf(const QString& path) {
  const int slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  const int dot = path.lastIndexOf(QLatin1Char('.'));
  return dot > slash ? path.mid(dot).toLower() : QString();
}

struct ArchiveCloser {
  void operator()(archive* a) const { archive_read_free(a); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveCloser>;

[[noreturn]] void archiveError(const QString& file, archive* a) {
  const char* msg = a ? archive_error_string(a) : nullptr;
  throw vix::Exception(QStringLiteral("Cannot read archive \"%1\": %2")
                           .arg(file, msg ? QString::fromUtf8(msg) : QStringLiteral("unknown error")));
}

ArchivePtr openArchive(const QString& file, Format format) {
  ArchivePtr a(archive_read_new());
  if (!a) archiveError(file, nullptr);
  switch (format) {
    case Format::Zip:
      archive_read_support_format_zip(a.get());
      break;
    case Format::SevenZip:
      archive_read_support_format_7zip(a.get());
      break;
    case Format::Tar:
      archive_read_support_format_tar(a.get());
      break;
    case Format::None:
      archive_read_support_format_all(a.get());
      break;
  }
  archive_read_support_filter_all(a.get());
  if (archive_read_open_filename(a.get(), QFile::encodeName(file).constData(), 64 * 1024) != ARCHIVE_OK) {
    archiveError(file, a.get());
  }
  return a;
}

QString entryPath(archive_entry* e) {
  if (const char* u = archive_entry_pathname_utf8(e)) return QString::fromUtf8(u);
  const char* p = archive_entry_pathname(e);
  return p ? QString::fromLocal8Bit(p) : QString();
}

// The member's bytes; more than `maxSize` of them is refused before they are held.
QByteArray readData(const QString& file, archive* a, const QString& path, qint64 maxSize) {
  QByteArray data;
  char buf[64 * 1024];
  for (;;) {
    const la_ssize_t n = archive_read_data(a, buf, sizeof buf);
    if (n < 0) archiveError(file, a);
    if (n == 0) break;
    if (static_cast<qint64>(n) > maxSize - data.size()) {
      throw vix::Exception(QStringLiteral("Cannot read archive \"%1\": member \"%2\" is larger than %3 bytes")
                               .arg(file, path)
                               .arg(maxSize));
    }
    data.append(buf, static_cast<qsizetype>(n));
  }
  return data;
}

// Walks the regular members; `visit` answers false to stop.
void forEachMember(const QString& file, archive* a, const std::function<bool(archive_entry*, const QString&)>& visit) {
  archive_entry* e = nullptr;
  for (;;) {
    const int r = archive_read_next_header(a, &e);
    if (r == ARCHIVE_EOF) return;
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) archiveError(file, a);
    if (archive_entry_filetype(e) != AE_IFREG) continue;
    if (!visit(e, entryPath(e))) return;
  }
}

void writeAll(QIODevice& stream, const QByteArray& data, const QString& file) {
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
  if (extensionOf(fileName) == ext) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
      throw vix::Exception(QStringLiteral("Cannot read file \"%1\": %2").arg(fileName, f.errorString()));
    }
    writeAll(stream, f.readAll(), fileName);
    return lfrLoaded;
  }
  const Format format = formatByName(fileName);
  if (format == Format::None) return lfrNoMatch;
  ArchivePtr a = openArchive(fileName, format);
  int matches = 0;
  QByteArray data;
  forEachMember(fileName, a.get(), [&](archive_entry*, const QString& path) {
    if (extensionOf(path) != ext) return true;
    if (++matches == 1) data = readData(fileName, a.get(), path, maxMemberSize);
    return matches < 2;
  });
  if (matches == 0) return lfrNoMatch;
  if (matches > 1) return lfrManyMatches;
  writeAll(stream, data, fileName);
  return lfrLoaded;
}

bool ExtractArchiveMember(const QString& memberName, const QString& archiveFile, QIODevice& stream,
                          qint64 maxMemberSize) {
  ArchivePtr a = openArchive(archiveFile, Format::None);
  bool found = false;
  QByteArray data;
  forEachMember(archiveFile, a.get(), [&](archive_entry*, const QString& path) {
    if (path.compare(memberName, Qt::CaseInsensitive) != 0) return true;
    data = readData(archiveFile, a.get(), path, maxMemberSize);
    found = true;
    return false;
  });
  if (found) writeAll(stream, data, archiveFile);
  return found;
}

}  // namespace vix::lib
