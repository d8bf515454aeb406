#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "lib/archivefile.h"

// An archive held in memory (report archives and packages): its member list, one member at
// a time extracted by name.
namespace vix::lib {

// The most members an archive in memory may list unless the caller says otherwise.
inline constexpr int DefaultMaxArchiveMembers = 10000;

enum class TArchiveFormat {
  Any,       // whatever format libarchive recognises in the bytes
  Zip,       // only zip
  SevenZip,  // only 7z
};

class TMemoryArchive {
 public:
  // Lists the regular members of `bytes` (kept, implicitly shared) read as `format`;
  // `name` names the archive in error texts. Throws vix::Exception with the archive
  // messages of lib/archiveread.h: Fail when the bytes are no archive of the format or are
  // damaged, TooManyText for a list longer than `maxMembers`.
  TMemoryArchive(QByteArray bytes, TArchiveFormat format, QString name,
                 qint64 maxMemberSize = DefaultMaxArchiveMemberSize, int maxMembers = DefaultMaxArchiveMembers);

  // True when libarchive recognises a format in `bytes` (a damaged archive of a known
  // format included; an empty input counts as an empty archive). Never throws.
  static bool HasKnownFormat(const QByteArray& bytes);

  const QString& Name() const { return name_; }
  // The regular members' paths in archive order (folders are not listed).
  const QStringList& Members() const { return members_; }
  // The bytes of the first member whose path equals `path` (by `cs`); nullopt when there
  // is none. Throws as the constructor, and TooLargeText for a member that declares or
  // holds more than `maxMemberSize` bytes.
  std::optional<QByteArray> Extract(const QString& path, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;

 private:
  QByteArray bytes_;
  TArchiveFormat format_;
  QString name_;
  qint64 maxMemberSize_;
  QStringList members_;
};

}  // namespace vix::lib
