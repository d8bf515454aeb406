#pragma once
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

// Archive files for tests, written with libarchive.
namespace vix::test {

using ArchiveMembers = std::vector<std::pair<const char*, QByteArray>>;
enum class ArchiveKind { Zip, SevenZip, TarGz };

// Writes the archive `path` of `kind` holding `members` (name and content); false when
// libarchive refused the file, a header or the data.
bool WriteArchive(const QString& path, ArchiveKind kind, const ArchiveMembers& members);

// The bytes of such an archive; empty when libarchive refused a header or the data.
QByteArray ArchiveBytes(ArchiveKind kind, const ArchiveMembers& members);

}  // namespace vix::test
