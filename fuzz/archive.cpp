#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

#include "fuzzcheck.h"
#include "lib/archivefile.h"
#include "lib/exception.h"

// Archive extraction: the input is an archive file. Extracting a member and loading the
// one ".txt" member either succeed or raise the reader's error; when nothing is extracted
// the stream stays untouched.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const QString path =
      QDir::tempPath() + QStringLiteral("/vix-fuzz-archive-") + QString::number(::getpid()) + QStringLiteral(".zip");
  {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) == static_cast<qint64>(size));
  }
  const QByteArray mark("mark");
  QByteArray out = mark;
  QBuffer stream(&out);
  stream.open(QIODevice::ReadWrite);
  stream.seek(out.size());
  try {
    if (!vix::lib::ExtractArchiveMember(QStringLiteral("a.txt"), path, stream)) FUZZ_CHECK(out == mark);
  } catch (const vix::Exception&) {
  }
  out = mark;
  stream.seek(out.size());
  try {
    if (vix::lib::LoadFileOrArchiveMember(path, QStringLiteral("txt"), stream) != vix::lib::lfrLoaded)
      FUZZ_CHECK(out == mark);
  } catch (const vix::Exception&) {
  }
  QFile::remove(path);
  return 0;
}
