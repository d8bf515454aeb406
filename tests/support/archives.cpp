#include "support/archives.h"

#include <archive.h>
#include <archive_entry.h>

#include <QFile>
#include <functional>

namespace vix::test {

namespace {

la_ssize_t AppendTo(archive*, void* out, const void* buf, size_t n) {
  static_cast<QByteArray*>(out)->append(static_cast<const char*>(buf), static_cast<qsizetype>(n));
  return static_cast<la_ssize_t>(n);
}

// Sets the format of `kind`, opens the archive with `open` and writes the members.
bool Write(ArchiveKind kind, const ArchiveMembers& members, const std::function<int(archive*)>& open) {
  archive* a = archive_write_new();
  switch (kind) {
    case ArchiveKind::Zip:
      archive_write_set_format_zip(a);
      break;
    case ArchiveKind::SevenZip:
      archive_write_set_format_7zip(a);
      break;
    case ArchiveKind::TarGz:
      archive_write_set_format_pax_restricted(a);
      archive_write_add_filter_gzip(a);
      break;
  }
  bool ok = open(a) == ARCHIVE_OK;
  for (const auto& [name, data] : members) {
    if (!ok) break;
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, name);
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_entry_set_size(e, data.size());
    ok =
        archive_write_header(a, e) == ARCHIVE_OK && archive_write_data(a, data.constData(), data.size()) == data.size();
    archive_entry_free(e);
  }
  ok = archive_write_close(a) == ARCHIVE_OK && ok;
  archive_write_free(a);
  return ok;
}

}  // namespace

bool WriteArchive(const QString& path, ArchiveKind kind, const ArchiveMembers& members) {
  const QByteArray file = QFile::encodeName(path);
  return Write(kind, members, [&](archive* a) { return archive_write_open_filename(a, file.constData()); });
}

QByteArray ArchiveBytes(ArchiveKind kind, const ArchiveMembers& members) {
  QByteArray bytes;
  if (!Write(kind, members, [&](archive* a) { return archive_write_open(a, &bytes, nullptr, AppendTo, nullptr); }))
    return QByteArray();
  return bytes;
}

}  // namespace vix::test
