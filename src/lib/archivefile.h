#pragma once
#include <QString>
#include <QtGlobal>

class QIODevice;

// Reading a file that may come packed in an archive (zip, 7z, tar and compressed tar).
namespace vix::lib {

// The largest archive member read into memory unless the caller says otherwise.
inline constexpr qint64 DefaultMaxArchiveMemberSize = qint64{256} * 1024 * 1024;

enum TLoadFileResult {
  lfrLoaded = 0,       // the file or its one member is in the stream
  lfrNotFound = 1,     // the file does not exist
  lfrNoMatch = -1,     // not an archive by its name, or no member with the extension
  lfrManyMatches = 2,  // the archive holds more than one member with the extension
};

// Loads `fileName` into `stream` at its position when the file's own extension is `extension`
// (compared without regard to case; the leading "." may be given or left out). Otherwise, when
// the name is that of an archive (.zip, .7z, .tar, .tar.gz, .tgz, .tar.bz2, .tbz2, .tar.xz,
// .txz), looks for members whose name has that extension and loads the member when there is
// exactly one. The stream is written only when the answer is lfrLoaded.
// Throws vix::Exception with the archive messages of lib/archiveread.h ("Arhiivi "<file>" ei
// saa lugeda: <reason>", naming the member where one is known) when the archive is damaged or
// not of the kind its name says, "Cannot read file "<file>": <reason>" for a file that cannot be
// opened, and "Cannot copy "<file>" into the stream: <reason>" when writing the stream fails.
// A member whose header declares more than `maxMemberSize` bytes is refused before it is
// read, one that unpacks to more as soon as it passes them: "Arhiivi "<file>" fail "<path>" on
// suurem kui <maxMemberSize> baiti" (the stream is then untouched).
int LoadFileOrArchiveMember(const QString& fileName, const QString& extension, QIODevice& stream,
                            qint64 maxMemberSize = DefaultMaxArchiveMemberSize);

// Writes the first member of the archive `archiveFile` (any format the reader knows, found by
// its content) whose path equals `memberName` without regard to case into `stream`; false when
// there is none (the stream is then untouched). Throws as LoadFileOrArchiveMember.
bool ExtractArchiveMember(const QString& memberName, const QString& archiveFile, QIODevice& stream,
                          qint64 maxMemberSize = DefaultMaxArchiveMemberSize);

}  // namespace vix::lib
