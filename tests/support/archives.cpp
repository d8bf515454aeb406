#include "support/archives.h"

#include <archive.h>
#include <archive_entry.h>

#include <QFile>

namespace vix::test {

bool WriteArchive(const QString& path, ArchiveKind kind, const ArchiveMembers& members) {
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
  bool ok = archive_write_open_filename(a, QFile::encodeName(path).constData()) == ARCHIVE_OK;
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
  archive_write_close(a);
  archive_write_free(a);
  return ok;
}

}  // namespace vix::test
