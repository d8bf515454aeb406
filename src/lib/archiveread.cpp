#include "lib/archiveread.h"

#include <archive.h>
#include <archive_entry.h>

#include "lib/exception.h"

namespace vix::lib::archive_read {

void Closer::operator()(archive* a) const { archive_read_free(a); }

void Fail(const QString& name, archive* a) {
  const char* msg = a ? archive_error_string(a) : nullptr;
  throw vix::Exception(QStringLiteral("Cannot read archive \"%1\": %2")
                           .arg(name, msg ? QString::fromUtf8(msg) : QStringLiteral("unknown error")));
}

ArchivePtr NewReader(const QString& name, Format format) {
  ArchivePtr a(archive_read_new());
  if (!a) Fail(name, nullptr);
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
    case Format::Any:
      archive_read_support_format_all(a.get());
      break;
  }
  archive_read_support_filter_all(a.get());
  return a;
}

QString EntryPath(archive_entry* e) {
  if (const char* u = archive_entry_pathname_utf8(e)) return QString::fromUtf8(u);
  const char* p = archive_entry_pathname(e);
  return p ? QString::fromLocal8Bit(p) : QString();
}

QByteArray ReadData(const QString& name, archive* a, const QString& path, qint64 maxSize) {
  QByteArray data;
  char buf[64 * 1024];
  for (;;) {
    const la_ssize_t n = archive_read_data(a, buf, sizeof buf);
    if (n < 0) Fail(name, a);
    if (n == 0) break;
    if (static_cast<qint64>(n) > maxSize - data.size()) {
      throw vix::Exception(QStringLiteral("Cannot read archive \"%1\": member \"%2\" is larger than %3 bytes")
                               .arg(name, path)
                               .arg(maxSize));
    }
    data.append(buf, static_cast<qsizetype>(n));
  }
  return data;
}

void ForEachMember(const QString& name, archive* a, const std::function<bool(archive_entry*, const QString&)>& visit) {
  archive_entry* e = nullptr;
  for (;;) {
    const int r = archive_read_next_header(a, &e);
    if (r == ARCHIVE_EOF) return;
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) Fail(name, a);
    if (archive_entry_filetype(e) != AE_IFREG) continue;
    if (!visit(e, EntryPath(e))) return;
  }
}

}  // namespace vix::lib::archive_read
