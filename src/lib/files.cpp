#include "lib/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

#include "lib/exception.h"

namespace vix::lib {

QString GetTempFolder() {
  QString path = QDir::tempPath();
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return path;
}

QString MakeUniqueTempFileName(const QString& extension, const QString& folder) {
  const QDateTime now = QDateTime::currentDateTime();
  // Local wall-clock time counted as if it were UTC, rounded to the second.
  const QDateTime wall(now.date(), now.time(), Qt::UTC);
  const std::int64_t secs = (wall.toMSecsSinceEpoch() + 500) / 1000;
  return MakeUniqueTempFileName(extension, folder, secs);
}

QString MakeUniqueTempFileName(const QString& extension, const QString& folder, std::int64_t startSeconds) {
  const QString prefix = folder.isEmpty() ? GetTempFolder() : folder;
  std::int64_t n = startSeconds;
  for (int attempt = 0; attempt < 101; ++attempt, --n) {
    const QString name = prefix +
                         QString::number(static_cast<qulonglong>(n), 16).toUpper().rightJustified(8, QLatin1Char('0')) +
                         QLatin1Char('.') + extension;
    const QByteArray path = QFile::encodeName(name);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST) {
      const int err = errno;
      throw vix::Exception(QStringLiteral("Cannot create temporary file \"%1\": %2")
                               .arg(name, QString::fromLocal8Bit(std::strerror(err))));
    }
  }
  throw vix::Exception(QStringLiteral("Failed to create unique filename! (\"%1\", \"%2\")").arg(prefix, extension));
}

QString ExpandEnvPath(const QString& text) {
  QString out;
  int i = 0;
  const int n = text.size();
  while (i < n) {
    const QChar c = text[i];
    if (c != QLatin1Char('%')) {
      out += c;
      ++i;
      continue;
    }
    const int close = text.indexOf(QLatin1Char('%'), i + 1);
    if (close < 0) {
      out += text.mid(i);
      break;
    }
    const QString name = text.mid(i + 1, close - i - 1);
    if (!name.isEmpty() && qEnvironmentVariableIsSet(name.toLocal8Bit().constData())) {
      out += qEnvironmentVariable(name.toLocal8Bit().constData());
      i = close + 1;
    } else {
      out += QLatin1Char('%') + name;  // the closing sign may open the next name
      i = close;
    }
  }
  return out;
}

}  // namespace vix::lib
