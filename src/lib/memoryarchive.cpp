/*
 * Lists the members of an archive whose bytes sit in memory and extracts them by path. The
 * constructor walks the whole archive once to collect the paths, so a damaged archive shows up
 * there. Extract opens a new reader over the same bytes, because a libarchive reader only moves
 * forward.
 */
#include "lib/memoryarchive.h"

#include <archive.h>

#include "lib/archiveread.h"
#include "lib/exception.h"

namespace vix::lib {

namespace {

using namespace archive_read;

Format FormatOf(TArchiveFormat format) {
  switch (format) {
    case TArchiveFormat::Zip:
      return Format::Zip;
    case TArchiveFormat::SevenZip:
      return Format::SevenZip;
    case TArchiveFormat::Any:
      break;
  }
  return Format::Any;
}

ArchivePtr Open(const QByteArray& bytes, TArchiveFormat format, const QString& name) {
  ArchivePtr a = NewReader(name, FormatOf(format));
  // libarchive reads straight from this memory without copying it, so the bytes must outlive the
  // reader and stay unchanged.
  if (archive_read_open_memory(a.get(), bytes.constData(), static_cast<size_t>(bytes.size())) != ARCHIVE_OK)
    Fail(name, a.get(), CutReason(bytes.left(32), bytes.size()));
  return a;
}

}  // namespace

TMemoryArchive::TMemoryArchive(QByteArray bytes, TArchiveFormat format, QString name, qint64 maxMemberSize,
                               int maxMembers)
    : bytes_(std::move(bytes)), format_(format), name_(std::move(name)), maxMemberSize_(maxMemberSize) {
  // From here on only the fields are used, as the parameters were moved from.
  ArchivePtr a = Open(bytes_, format_, name_);
  ForEachMember(
      name_, a.get(),
      [&](archive_entry*, const QString& path) {
        // Checked before adding: with a limit of 2 the third path throws.
        if (members_.size() >= maxMembers) throw vix::Exception(TooManyText(name_, maxMembers));
        members_ << path;
        return true;
      },
      CutReason(bytes_.left(32), bytes_.size()));
}

bool TMemoryArchive::HasKnownFormat(const QByteArray& bytes) {
  // Opening chooses the format: it fails only when no format bids for the bytes.
  ArchivePtr a(archive_read_new());
  if (!a) return false;
  archive_read_support_format_all(a.get());
  archive_read_support_filter_all(a.get());
  return archive_read_open_memory(a.get(), bytes.constData(), static_cast<size_t>(bytes.size())) == ARCHIVE_OK;
}

std::optional<QByteArray> TMemoryArchive::Extract(const QString& path, Qt::CaseSensitivity cs) const {
  ArchivePtr a = Open(bytes_, format_, name_);
  std::optional<QByteArray> data;
  ForEachMember(
      name_, a.get(),
      [&](archive_entry* e, const QString& member) {
        if (member.compare(path, cs) != 0) return true;
        data = ReadData(name_, a.get(), e, member, maxMemberSize_);
        // Ends the walk at the first match, so a later member of the same path is not read.
        return false;
      },
      CutReason(bytes_.left(32), bytes_.size()));
  return data;
}

}  // namespace vix::lib
