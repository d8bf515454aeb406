#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;

// Writing a file whole: the one way the program writes the files a user names or that it
// replaces (logs, exports, schema.ini, report pages, configuration files). A new file or a
// regular one is written into a new file beside it that replaces it only when complete; a
// device or a pipe is written to as it is, never replaced; a database file is never written.
namespace vix::lib {

// Whether `path` (links followed) is a regular file that starts with a Firebird database's
// header page: page type 1 in byte 0, the page size (little-endian 16 bits at byte 16) a
// power of two from 1024 to 32768, the on-disk structure version (16 bits at byte 18) with
// the Firebird flag 0x8000 and a major version from 8 to 99, and the file at least a page
// long. False for anything else: a missing or unreadable file, a device, a pipe (which are
// not read, so nothing waits on them).
bool IsDatabaseFile(const QString& path);

// What a database file refused by TSaveFile gives as its reason.
inline constexpr const char* kDatabaseFileReason = "see on andmebaasi fail";
// What a new file in the devices' folder refused by TSaveFile gives as its reason.
inline constexpr const char* kDeviceFolderReason = "seadmete kausta /dev ei looda uusi faile";

// Why TSaveFile would not write `path`, or the empty text: a database file
// (kDatabaseFileReason), or a name that is not there yet in /dev or a folder below it, links
// followed (kDeviceFolderReason: a device that is there is written to; nothing is made
// beside the system's devices).
QString WriteRefusal(const QString& path);

// A file written whole, as QSaveFile writes one, with two differences:
// - an existing `path` (links followed) that is neither a regular file nor a folder (a
//   device such as /dev/null, a FIFO, a socket) is written to directly: what device()
//   receives is kept in memory and written to it by commit() (nothing when cancelled), so
//   the node stays as it was and no file is made beside it;
// - what WriteRefusal refuses (a database file, a new name in /dev) is refused: open()
//   answers false with errorString() its reason, and nothing is written.
// Any other path, a regular file (a link to one: the file it names) or a new name, is
// written into a new file of its folder that commit() renames over it; without a commit,
// or after cancelWriting(), the old file stays as it was and the new one is removed.
class TSaveFile {
 public:
  explicit TSaveFile(const QString& path);
  ~TSaveFile();
  TSaveFile(const TSaveFile&) = delete;
  TSaveFile& operator=(const TSaveFile&) = delete;

  // Opens for writing; false with errorString() when the file cannot be written (refused
  // as above, or the system's reason).
  bool open();
  // Where the contents go; valid after a successful open().
  QIODevice& device();
  // Puts the contents in place; false with errorString() when that failed or after
  // cancelWriting() (the old file kept, the device given nothing).
  bool commit();
  // Drops what was written: commit() then writes nothing.
  void cancelWriting();
  QString errorString() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

// Writes `bytes` as the file `path` through TSaveFile; the empty text when done, else the
// reason it was not.
QString SaveFileBytes(const QString& path, const QByteArray& bytes);

}  // namespace vix::lib
