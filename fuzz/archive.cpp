#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

#include "fuzzcheck.h"
#include "lib/archivefile.h"
#include "lib/exception.h"

// Archive extraction: the input is an archive file. Extracting a member and loading the
// one ".txt" member either succeed or raise the reader's error; when nothing is extracted
// (an error included) the stream stays untouched. Members are read with a cap of 1 MiB, so
// that a member unpacking to more is refused whole.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const QString path =
      QDir::tempPath() + QStringLiteral("/vix-fuzz-archive-") + QString::number(::getpid()) + QStringLiteral(".zip");
  {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) == static_cast<qint64>(size));
  }
  constexpr qint64 cap = 1024 * 1024;
  const QByteArray mark("mark");
  QByteArray out = mark;
  QBuffer stream(&out);
  stream.open(QIODevice::ReadWrite);
  stream.seek(out.size());
  bool loaded = false;
  try {
    loaded = vix::lib::ExtractArchiveMember(QStringLiteral("a.txt"), path, stream, cap);
  } catch (const vix::Exception&) {
  }
  FUZZ_CHECK(loaded ? out.size() <= mark.size() + cap : out == mark);
  out = mark;
  stream.seek(out.size());
  loaded = false;
  try {
    loaded = vix::lib::LoadFileOrArchiveMember(path, QStringLiteral("txt"), stream, cap) == vix::lib::lfrLoaded;
  } catch (const vix::Exception&) {
  }
  FUZZ_CHECK(loaded ? out.size() <= mark.size() + cap : out == mark);
  QFile::remove(path);
  return 0;
}
