/*
 * Writes a file whole, choosing the way by what the path names at open(). A regular file or a new
 * name goes through QSaveFile and is replaced at commit(); a device or pipe collects its bytes in
 * a buffer that commit() writes out. Database files and new names under /dev are refused before
 * anything is opened for writing. Callers go through open(), device() and commit() in that order,
 * as SaveFileBytes does.
 */
#include "lib/savefile.h"

#include <sys/stat.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

namespace vix::lib {

namespace {

enum class TFileKind { None, Regular, Folder, Other };

// The kind of what `path` names, links followed.
TFileKind KindOf(const QString& path) {
  struct stat st {};
  // Any failure of stat counts as None, not just a missing file.
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return TFileKind::None;
  if (S_ISREG(st.st_mode)) return TFileKind::Regular;
  return S_ISDIR(st.st_mode) ? TFileKind::Folder : TFileKind::Other;
}

// Whether the regular file `path` starts with a database's header page (IsDatabaseFile).
bool StartsWithHeaderPage(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // Twenty bytes reach just past the version field at bytes 18 and 19.
  const QByteArray head = file.read(20);
  if (head.size() < 20 || head[0] != '\x01') return false;
  const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
  const quint16 pageSize = qFromLittleEndian<quint16>(bytes + 16);
  const quint16 ods = qFromLittleEndian<quint16>(bytes + 18);
  const int major = ods & 0x7FFF;
  // 8192 & 8191 is 0, but so is the result for 0; the lower bound of 1024 below rules that out.
  const bool powerOfTwo = (pageSize & (pageSize - 1)) == 0;
  return pageSize >= 1024 && pageSize <= 32768 && powerOfTwo && (ods & 0x8000) && major >= 8 && major <= 99 &&
         file.size() >= pageSize;
}

// WriteRefusal of `path`, which is of `kind`.
QString RefusalOf(const QString& path, TFileKind kind) {
  if (kind == TFileKind::Regular && StartsWithHeaderPage(path)) return QString::fromUtf8(kDatabaseFileReason);
  // A folder is not refused here; opening the QSaveFile reports it.
  if (kind != TFileKind::None) return {};
  // A new name: where the file would be made, the target of a link that names nothing yet
  // taken as the name.
  const QFileInfo info(path);
  const QString target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
  // Resolving the folder catches /dev reached through a link. The result is empty when the folder
  // does not exist, and opening then gives the reason.
  const QString folder = QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath();
  // The slash in the prefix keeps a folder such as /device from matching.
  if (folder == QLatin1String("/dev") || folder.startsWith(QLatin1String("/dev/")))
    return QString::fromUtf8(kDeviceFolderReason);
  return {};
}

}  // namespace

bool IsDatabaseFile(const QString& path) { return KindOf(path) == TFileKind::Regular && StartsWithHeaderPage(path); }

QString WriteRefusal(const QString& path) { return RefusalOf(path, KindOf(path)); }

// Whether `replacing` is set decides which of the two ways device(), commit() and cancelWriting()
// take.
struct TSaveFile::Impl {
  QString path;
  std::unique_ptr<QSaveFile> replacing;  // a regular file or a new name
  QBuffer direct;                        // a device or a pipe: written at commit
  bool cancelled = false;
  QString error;
};

TSaveFile::TSaveFile(const QString& path) : d(std::make_unique<Impl>()) { d->path = path; }

// Defined here because unique_ptr can delete Impl only where the type is complete.
TSaveFile::~TSaveFile() = default;

bool TSaveFile::open() {
  d->error.clear();
  const TFileKind kind = KindOf(d->path);
  if (kind == TFileKind::Other) return d->direct.open(QIODevice::WriteOnly);
  if (QString refusal = RefusalOf(d->path, kind); !refusal.isEmpty()) {
    d->error = std::move(refusal);
    return false;
  }
  d->replacing = std::make_unique<QSaveFile>(d->path);
  if (d->replacing->open(QIODevice::WriteOnly)) return true;
  d->error = d->replacing->errorString();
  // Dropping the failed writer keeps commit() from using it, which is why its error text is copied
  // first.
  d->replacing.reset();
  return false;
}

QIODevice& TSaveFile::device() {
  if (d->replacing) return *d->replacing;
  return d->direct;
}

bool TSaveFile::commit() {
  if (d->replacing) return d->replacing->commit();
  if (d->cancelled || !d->direct.isOpen()) return false;
  QFile target(d->path);
  const QByteArray& bytes = d->direct.data();
  // Unbuffered passes the bytes on within write(), so a device's failure shows in its result and
  // not in a later flush.
  const bool done = target.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && target.write(bytes) == bytes.size();
  if (!done) d->error = target.errorString();
  // Once closed, the buffer makes a second commit() answer false instead of writing the bytes
  // twice.
  d->direct.close();
  return done;
}

void TSaveFile::cancelWriting() {
  d->cancelled = true;
  if (d->replacing) d->replacing->cancelWriting();
}

QString TSaveFile::errorString() const {
  return d->error.isEmpty() && d->replacing ? d->replacing->errorString() : d->error;
}

QString SaveFileBytes(const QString& path, const QByteArray& bytes) {
  TSaveFile file(path);
  // A short write skips commit(), and the destructor then discards the new file.
  if (file.open() && file.device().write(bytes) == bytes.size() && file.commit()) return {};
  return file.errorString();
}

}  // namespace vix::lib
