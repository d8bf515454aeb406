#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

struct archive;
struct archive_entry;

// What the archive readers of this library share over libarchive (not for other libraries).
namespace vix::lib::archive_read {

enum class Format { Any, Zip, SevenZip, Tar };

struct Closer {
  void operator()(archive* a) const;
};
using ArchivePtr = std::unique_ptr<archive, Closer>;

// Throws vix::Exception "Cannot read archive "<name>": <libarchive's reason>".
[[noreturn]] void Fail(const QString& name, archive* a);

// A reader of `format` (Any: every format libarchive knows) with every decompression filter.
ArchivePtr NewReader(const QString& name, Format format);

// The member's path (UTF-8 when the archive says so, else the local encoding).
QString EntryPath(archive_entry* e);

// The current member's bytes; more than `maxSize` of them throws "Cannot read archive
// "<name>": member "<path>" is larger than <maxSize> bytes" before they are held.
QByteArray ReadData(const QString& name, archive* a, const QString& path, qint64 maxSize);

// Walks the regular members in archive order; `visit` answers false to stop. Damage throws Fail.
void ForEachMember(const QString& name, archive* a, const std::function<bool(archive_entry*, const QString&)>& visit);

}  // namespace vix::lib::archive_read
