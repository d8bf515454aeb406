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

// The archive messages (Estonian, as the program shows them):
//   Fail: "Arhiivi "<name>" ei saa lugeda: <reason>", with a member "Arhiivi "<name>" faili
//     "<member>" ei saa lugeda: <reason>", after one "Arhiivi "<name>" ei saa lugeda pärast
//     faili "<member>": <reason>"; the reason is libarchive's; when it gives none, the
//     caller's `known` (CutReason) or else "arhiiv on katkendlik või vigane";
//   TooLargeText: "Arhiivi "<name>" fail "<member>" on suurem kui <max> baiti";
//   TooManyText: "Arhiivis "<name>" on rohkem kui <max> faili".
[[noreturn]] void Fail(const QString& name, archive* a, const QString& known = {});
[[noreturn]] void FailInMember(const QString& name, archive* a, const QString& member, const QString& known = {});
[[noreturn]] void FailAfterMember(const QString& name, archive* a, const QString& member, const QString& known = {});
// What the first bytes `head` (32 are enough) and the whole `size` of an archive tell of it
// being cut short: for a 7z archive (its member list is at its end, so libarchive cannot
// tell) whose start header points past `size`, "arhiiv on poolik (<whole> baidist on alles
// <size>)"; else empty.
QString CutReason(const QByteArray& head, qint64 size);
QString TooLargeText(const QString& name, const QString& member, qint64 maxSize);
QString TooManyText(const QString& name, int maxMembers);

// A reader of `format` (Any: every format libarchive knows) with every decompression filter.
ArchivePtr NewReader(const QString& name, Format format);

// The member's path (UTF-8 when the archive says so, else the local encoding).
QString EntryPath(archive_entry* e);

// The current member's bytes. A member whose header declares more than `maxSize` bytes
// throws TooLargeText before anything is read; one whose data turn out longer (a header
// that lies) throws it as soon as the data pass `maxSize`, before they are held. Damaged
// data throw FailInMember.
QByteArray ReadData(const QString& name, archive* a, archive_entry* e, const QString& path, qint64 maxSize);

// Walks the regular members in archive order; `visit` answers false to stop. Damage throws
// Fail before the first member, FailAfterMember after one (a member's data that the walk
// skips are read too).
// `known` as for Fail.
void ForEachMember(const QString& name, archive* a, const std::function<bool(archive_entry*, const QString&)>& visit,
                   const QString& known = {});

}  // namespace vix::lib::archive_read
